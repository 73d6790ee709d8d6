#pragma once

#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;
class CustomersStore;
class ZTEventBus;
class MetadataDefinitionsStore;

// What the order list, its editor and its viewer show of a shop cart, and what a save sends.
// The store's carts are never changed: every rewrite is made on a copy.
struct ZTShopOrderRecords
{
    ZT_DECLARE_LOGGER("ZTShopOrderRecords")

    // The display-only key of the address's text (the cart's "address" blob is a column, so
    // the form edits its "value" under a key of its own).
    static const QString kAddressText;
    // Set on a copy once it has been rewritten for display.
    static const QString kTransformed;

    // The list's nine columns, in order.
    static const QStringList &listFields();
    // The list's columns described as definitions ("Z01".."Z07"; "name" and "active" have none).
    static QList<CorvaneMetadataDefinition> listDefinitions();
    // The editor's seven fields and the viewer's eight.
    static QList<CorvaneMetadataDefinition> editorDefinitions();
    static QList<CorvaneMetadataDefinition> viewerDefinitions();
    // Shown in the editor but not editable.
    static const QStringList &editorDisabledFields();

    // The address's "value" as lines ("<br>" a line break); empty when there is none.
    static QString addressText(const JsonBlob &address);
    // The stored address with its "value" set to the text; its other keys kept.
    static JsonBlob addressWith(const JsonBlob &stored, const QString &text);

    struct Lookups
    {
        // Whether the customers store holds the cart's customer.
        std::function<bool(qint64 customerId)> customerKnown;
        // The id of the definition of that name, none when the store has none.
        std::function<std::optional<qint64>(const QString &name)> definitionId;
        // A name without definition is logged as a warning (the editor's), else skipped.
        bool warnAbsent = false;
    };
    static Lookups lookupsOf(const CustomersStore *customers,
                             const MetadataDefinitionsStore *definitions, bool warnAbsent);

    // The copy shown: an empty order id reads "n.v.t." for a known customer and "--" for
    // one not known; the "active" and "name" definitions are listed once each; the address as
    // text; marked as rewritten. A copy already marked comes back as it is.
    static CorvaneShopCart rewrite(const CorvaneShopCart &cart, const Lookups &lookups);

    // What Save sends: the stored cart (its version too) with the edited values of the dirty
    // keys merged in. Display-only keys, the disabled fields and the rewrite's changes never
    // reach it; the address text goes into the address's "value".
    static CorvaneShopCart saveMerge(const CorvaneShopCart &stored, const IDatabaseObject &edited,
                                     const QStringList &dirtyKeys);
};

// The processing logs the viewer shows under the cart: one panel each, at most one open.
struct ZTShopOrderLogs
{
    struct Entry
    {
        QString name;
        QString text; // Markdown
        bool expanded = false;
    };

    // The cart's logs in the server's order; none for a cart without an id, and none (logged,
    // not reported) when the call fails.
    static QCoro::Task<QList<Entry>> fetch(QPointer<Client> client, qint64 customerId,
                                           std::optional<qint64> cartId);
    // A tap on a header: a closed panel opens and every other closes; the open one closes.
    static QList<Entry> tapped(QList<Entry> entries, qsizetype index);
};

} // namespace zt
