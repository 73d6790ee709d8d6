/*
 * Turns stored shop carts into what the order list, viewer and editor show, and turns an edit back
 * into a cart to send. The column descriptions are built from one set of constants, so the three
 * screens share their keys and most labels. rewrite makes a display copy with extra "__" fields,
 * and saveMerge goes the other way, starting from the stored cart so that display values stay out
 * of it. ZTShopOrderLogs reads a cart's log entries and works out which one is expanded after a
 * tap.
 */
#include "core/shop/zt_shop_order_records.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "protocol/client/client.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_shop_order_records {

// One column: its key in the cart, the input type that shows it and its label in two languages.
// Plain character pointers let the constants below be constexpr.
struct OrderField
{
    const char *name;
    const char *inputType;
    const char *english;
    const char *dutch;
};

// The cart's columns as the list and the viewer describe them.
constexpr OrderField kOrderId{"orderId", "TextInput", "Order id", "Order id"};
constexpr OrderField kUserName{"userName", "TextInput", "User", "Gebruiker"};
constexpr OrderField kProductionPath{"productionPath", "TextInput", "Production folder",
                                     "Productie folder"};
constexpr OrderField kCreatedAt{"createdAt", "PersistTime", "Last modified", "Laatste bewerking"};
constexpr OrderField kReference{"reference", "TextInput", "Reference", "Referentie"};
// The key must stay equal to kAddressText: rewrite stores the display text under it and saveMerge
// looks for it.
constexpr OrderField kAddress{"__address", "TextArea", "Delivery address", "Afleveradres"};
constexpr OrderField kFinalized{"finalized", "CheckBox", "Finalized", "Afgerond"};
constexpr OrderField kProcessed{"processed", "CheckBox", "Processed", "Verwerkt"};

// The fields in order, sorted by their place ("Z01", "Z02", ...).
QList<CorvaneMetadataDefinition> definitionsOf(std::initializer_list<OrderField> fields)
{
    QList<CorvaneMetadataDefinition> out;
    for (const OrderField &f : fields) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.name = QString::fromLatin1(f.name);
        // The size is read before the append, so the first field gets "Z01". The leading zero
        // keeps text order equal to list order: "Z09" comes before "Z10".
        d.sortKey = u"Z%1"_s.arg(out.size() + 1, 2, 10, QLatin1Char('0'));
        d.inputType = QString::fromLatin1(f.inputType);
        // Everything but a check box is described as text, the "PersistTime" column included.
        d.valueType = d.inputType == u"CheckBox" ? u"bool"_s : u"String"_s;
        JsonBlob label;
        label.setField(u"en_US"_s, JsonValue(QString::fromUtf8(f.english)));
        label.setField(u"nl_NL"_s, JsonValue(QString::fromUtf8(f.dutch)));
        d.label = std::move(label);
        out.append(std::move(d));
    }
    return out;
}

// The columns Save never takes from the form, and the keys only the display has.
bool neverSent(const QString &key)
{
    // "address" is listed because saveMerge rebuilds it from kAddressText, and kTransformed only
    // marks a display copy.
    static const QStringList fixed{
        u"id"_s,        u"customerId"_s, u"version"_s,
        u"orderId"_s,   u"createdAt"_s,  u"updatedAt"_s,
        u"createdBy"_s, u"updatedBy"_s,  u"metadataDefinitionIds"_s,
        u"address"_s,   u"userId"_s,     ZTShopOrderRecords::kTransformed};
    // Fields the editor shows as disabled are held back too, even if they turn up among the dirty
    // keys.
    return fixed.contains(key) || ZTShopOrderRecords::editorDisabledFields().contains(key);
}

} // namespace zt_shop_order_records

using namespace zt_shop_order_records;

const QString ZTShopOrderRecords::kAddressText = u"__address"_s;
const QString ZTShopOrderRecords::kTransformed = u"__isTransformed"_s;

// "name" and "active" have no column in listDefinitions; rewrite adds the ids of their stored
// definitions to the cart instead.
const QStringList &ZTShopOrderRecords::listFields()
{
    static const QStringList fields{u"name"_s,           u"orderId"_s,   u"userName"_s,
                                    u"productionPath"_s, u"createdAt"_s, u"active"_s,
                                    u"reference"_s,      u"finalized"_s, u"processed"_s};
    return fields;
}

QList<CorvaneMetadataDefinition> ZTShopOrderRecords::listDefinitions()
{
    return definitionsOf(
        {kOrderId, kUserName, kProductionPath, kCreatedAt, kReference, kFinalized, kProcessed});
}

QList<CorvaneMetadataDefinition> ZTShopOrderRecords::editorDefinitions()
{
    return definitionsOf({kProductionPath,
                          kReference,
                          kAddress,
                          kFinalized,
                          kProcessed,
                          {"sendProcessedMail", "CheckBox", "Send mail after processing",
                           "Stuur mail na verwerking"},
                          {"userName", "TextInput", "Username", "Gebruikersnaam"}});
}

QList<CorvaneMetadataDefinition> ZTShopOrderRecords::viewerDefinitions()
{
    return definitionsOf({kOrderId, kUserName, kProductionPath, kCreatedAt, kReference, kAddress,
                          kFinalized, kProcessed});
}

const QStringList &ZTShopOrderRecords::editorDisabledFields()
{
    static const QStringList fields{u"name"_s, u"active"_s, u"productionPath"_s, u"reference"_s,
                                    u"userName"_s};
    return fields;
}

// The text sits under "value" with "<br>" as its line break: "a<br>b" becomes two lines. A missing
// or non-text value gives an empty string.
QString ZTShopOrderRecords::addressText(const JsonBlob &address)
{
    const JsonValue value = address.getField(u"value");
    if (!value.isString())
        return {};
    QString text = value.toString();
    text.replace(u"<br>"_s, u"\n"_s);
    return text;
}

// Only "value" is replaced, so other fields of the stored address survive. Newlines go in as
// typed, and addressText leaves them as they are when it reads them back.
JsonBlob ZTShopOrderRecords::addressWith(const JsonBlob &stored, const QString &text)
{
    JsonBlob address = stored; // a copy: the stored blob stays as it is
    address.setField(u"value"_s, JsonValue(text));
    return address;
}

ZTShopOrderRecords::Lookups
ZTShopOrderRecords::lookupsOf(const CustomersStore *customers,
                              const MetadataDefinitionsStore *definitions, bool warnAbsent)
{
    Lookups lookups;
    lookups.warnAbsent = warnAbsent;
    // The lambdas keep the bare store pointers, so the stores must outlive the lookups. Without a
    // customers store no customer is known.
    lookups.customerKnown = [customers](qint64 id) {
        return customers && customers->findById(id) != nullptr;
    };
    lookups.definitionId = [definitions](const QString &name) -> std::optional<qint64> {
        if (!definitions)
            return std::nullopt;
        const auto found = definitions->findByName(name);
        // A definition that is found but has no id yet counts as absent.
        return found && found->id ? found->id : std::nullopt;
    };
    return lookups;
}

CorvaneShopCart ZTShopOrderRecords::rewrite(const CorvaneShopCart &cart, const Lookups &lookups)
{
    CorvaneShopCart shown = cart;
    // A cart that was rewritten before comes back unchanged, so a second pass does no harm.
    if (shown.getBoolean(kTransformed))
        return shown;
    QList<qint64> ids = shown.metadataDefinitionIds.value_or(QList<qint64>{});
    const bool known = lookups.customerKnown && lookups.customerKnown(shown.customerId);
    // An unknown customer hides the order id even when the cart has one; "n.v.t." is for a known
    // customer whose cart has an empty id.
    if (!known)
        shown.orderId = u"--"_s;
    else if (shown.orderId.isEmpty())
        shown.orderId = u"n.v.t."_s;
    for (const QString &name : {u"active"_s, u"name"_s}) {
        const std::optional<qint64> id =
            lookups.definitionId ? lookups.definitionId(name) : std::nullopt;
        if (!id) {
            if (lookups.warnAbsent)
                logger().log(Level::WARNING, name + u" is absent"_s);
            continue;
        }
        // The cart may list the definition already, and an id must not appear twice.
        if (!ids.contains(*id))
            ids.append(*id);
    }
    shown.metadataDefinitionIds = std::move(ids);
    // The display text goes into a field of its own; shown.address keeps the stored form.
    shown.setField(kAddressText, addressText(shown.address));
    shown.setField(kTransformed, true);
    return shown;
}

// Fields that are not dirty keep their stored value. With the dirty keys "__address", "finalized"
// and "orderId", the address is rebuilt, finalized is copied from the edit and orderId is skipped.
CorvaneShopCart ZTShopOrderRecords::saveMerge(const CorvaneShopCart &stored,
                                              const IDatabaseObject &edited,
                                              const QStringList &dirtyKeys)
{
    CorvaneShopCart sent = stored;
    for (const QString &key : dirtyKeys) {
        // The display key is translated here; without this branch it would be sent as a field of
        // its own.
        if (key == kAddressText) {
            sent.address = addressWith(stored.address, edited.getString(kAddressText));
            continue;
        }
        if (neverSent(key))
            continue;
        sent.setField(key, edited.getField(key));
    }
    return sent;
}

QCoro::Task<QList<ZTShopOrderLogs::Entry>>
ZTShopOrderLogs::fetch(QPointer<Client> client, qint64 customerId, std::optional<qint64> cartId)
{
    QList<Entry> entries;
    // Without a client or an id above 0 no call is made and the list is empty.
    if (!client || !cartId || *cartId <= 0)
        co_return entries;
    const qint64 id = *cartId;
    const CallResult<JsonBlob> logs = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, id] {
            return client->corvaneShopCartPersister.findShopCartLogsById(customerId, id);
        },
        u"findShopCartLogsById(%1)"_s.arg(id));
    // A call that failed looks to the caller like a cart without logs.
    if (!logs.isAnswered())
        co_return entries;
    for (const auto &[name, text] : logs.value().data())
        entries.append({.name = name, .text = text.isString() ? text.toString() : QString()});
    co_return entries;
}

QList<ZTShopOrderLogs::Entry> ZTShopOrderLogs::tapped(QList<Entry> entries, qsizetype index)
{
    if (index < 0 || index >= entries.size())
        return entries;
    // Read before the loop closes every entry, so that a tap on the open entry closes it. With
    // entry 0 open, a tap on 0 leaves all closed, and a tap on 2 leaves only 2 open.
    const bool open = !entries.at(index).expanded;
    for (Entry &entry : entries)
        entry.expanded = false;
    entries[index].expanded = open;
    return entries;
}

} // namespace zt
