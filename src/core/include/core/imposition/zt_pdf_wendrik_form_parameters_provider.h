#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_pdflib_tokens/pdflib_enums.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/results/results.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class Client;
class IMetadataDefinitionLookup;
struct ZTComponentContext;

// What a chip of the mapping board carries while it is dragged: the list it leaves and its
// field.
struct PdfWendrikDragInfo
{
    QString sourceKey;
    QString fieldName;
    friend bool operator==(const PdfWendrikDragInfo &, const PdfWendrikDragInfo &) = default;
};

// The counts a mapping's status shows: chosen fields against blocks.
struct PdfWendrikMappingCounts
{
    int fields = 0;
    int blocks = 0;
    friend bool operator==(const PdfWendrikMappingCounts &,
                           const PdfWendrikMappingCounts &) = default;
};

// The field mapping of a PDF template with blocks: which data fields take part and which one
// fills each block. The stored value is a JSON object whose first key "_source_" lists the
// chosen fields not yet placed (sorted), followed by one list per block. The blocks and the
// offered fields come from the server (the template's blocks, then its record's definitions);
// the stored value and that answer may arrive in either order and give the same mapping: the
// stored keys, then an empty list for every block the stored value lacks. Used on the UI thread.
class PdfWendrikFormParametersProvider final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PdfWendrikFormParametersProvider")
    static const QString sourceKey; // "_source_"

    struct Options
    {
        QPointer<Client> client;
        // The customer's definitions, outliving the provider; none: only "name" and "active".
        const IMetadataDefinitionLookup *definitions = nullptr;
        qint64 customerId = 0;
        qint64 fileId = 0;
    };

    // The options of a mapping of that file for the signed-in user's customer, over the
    // context's client and definitions.
    static Options optionsFor(const ZTComponentContext &context, qint64 fileId);

    // Asks for the template's blocks at once (without a client, nothing is asked).
    explicit PdfWendrikFormParametersProvider(Options options, QObject *parent = nullptr);
    ~PdfWendrikFormParametersProvider() override;

    const QList<CorvanePdfBlockDim> &blocks() const { return m_blocks; }
    // The offered fields, sorted; empty until the blocks answered.
    const QStringList &fieldNames() const { return m_fieldNames; }
    // The fields held in the mapping's lists, in mapping order.
    const QStringList &selectedFields() const { return m_selected; }
    // The block's kind; undefined for "_source_", an unknown block or an unknown kind.
    pdflib::BlockSubType subTypeOf(const QString &key) const;
    // The mapping's keys, "_source_" first.
    QStringList keys() const;
    QStringList fieldsOf(const QString &key) const;
    // The blocks' answer and the record's fetch have both settled (answered or failed).
    bool isLoaded() const { return m_loaded; }

    // Loads a stored mapping; a text that does not look like a JSON object is ignored.
    // Listeners hear of it after the debounce.
    void setValue(const QString &stored);
    // A copy of the mapping (nothing of it is shared with the provider).
    JsonMapPtr toJson() const;
    QString toJsonText() const;
    bool isSelectedField(const QString &name) const { return m_selected.contains(name); }
    // Chooses a field (into "_source_") or drops it from every list.
    void doToggleField(const QString &name);
    // A chip dropped on the column of targetKey. A block takes one field: onto a taken block,
    // the field goes back where it came from.
    void drop(const QString &targetKey, const PdfWendrikDragInfo &info);
    // "<chosen fields> / <blocks>".
    QString getStatus() const;
    PdfWendrikMappingCounts counts() const;

    // The counts of a stored value without any call (list cells): empty for a text that does
    // not look like a JSON object.
    static PdfWendrikMappingCounts countsOf(const QString &stored);

Q_SIGNALS:
    void loadedChanged();

private:
    using Entry = std::pair<QString, QStringList>;
    struct Shared;
    static QCoro::Task<> load(QPointer<PdfWendrikFormParametersProvider> self,
                              std::shared_ptr<Shared> shared);
    void takeBlocks(const QList<CorvanePdfBlockDim> &blocks);
    void takeDefinitions(const QList<qint64> &ids);
    QStringList *listOf(const QString &key);
    void addMissingBlocks();
    void sortSource();
    void collectSelected();

    std::shared_ptr<Shared> m_shared;
    QList<CorvanePdfBlockDim> m_blocks;
    QStringList m_fieldNames;
    QStringList m_selected;
    QHash<QString, pdflib::BlockSubType> m_subTypes;
    QList<Entry> m_mapping;
    bool m_loaded = false;
};

} // namespace zt
