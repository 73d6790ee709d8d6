#pragma once

// moc cannot parse the subscription header; the classes it reads need none of it.
#ifndef Q_MOC_RUN
#include "pkg_core/zt_microtask_stream.h"
#endif
#include "widgets/lists/zt_record_list_params.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class IMetadataDefinitionLookup;
class IRecordProviderBase;
class ZTCustomerCallbackProviders;

// What a column of a record list shows.
enum class ZTRecordListColumnKind {
    check,        // the row's check box (table, several selectable)
    lock,         // the record's lock
    thumbnail,    // a file's thumbnail
    field,        // a metadata field
    systemField,  // a field the system fills
    reset,        // a user's sign-in block (administrators, users)
    childFolders, // a folder's subfolders
    download,
    content,
    info,
    edit,
    duplicate,
    remove,
    actions, // the row menu
};

struct ZTRecordListColumn
{
    ZTRecordListColumnKind kind = ZTRecordListColumnKind::field;
    // The column's name in its view ("lock", "fileThumbnail", a field's name, ...).
    QString name;
    // The field of a field or system field column.
    QString fieldName;
    QString title;
    std::optional<CorvaneMetadataDefinition> definition = std::nullopt;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool sortable = false;
    bool frozenStart = false;
    bool frozenEnd = false;
    double width = 0; // 0: from the content
    double minimumWidth = 0;

    bool isAction() const
    {
        return kind != ZTRecordListColumnKind::field && kind != ZTRecordListColumnKind::systemField;
    }
};

// What the column rules read besides the parameters.
struct ZTRecordListColumnContext
{
    const IMetadataDefinitionLookup *definitions = nullptr;
    const ZTCustomerCallbackProviders *callbacks = nullptr;
    // Whether a definition's user groups admit the signed-in user; none: every group does.
    std::function<bool(const QList<qint64> &groupIds)> admits = {};
    bool administrator = false;
    bool usersStore = false;
    bool foldersStore = false;
};

// The column rules of a record list, without a window: which fields are columns, their titles
// and alignment, which action columns each view gets, and the sort state.
class ZTRecordListColumns final
{
public:
    // The field names every view draws, remade only when the fixed, chosen or fake fields, the
    // system-field switch or the unfiltered ids change. The system fields are those the active
    // records among the unfiltered ids (the parent's records in the store) hold.
    const QStringList &fieldsToRender(const ZTRecordListParams &params,
                                      IRecordProviderBase &provider,
                                      const QList<qint64> &unfiltered);
    // The field names last made.
    const QStringList &fields() const { return m_fields; }
    // How often the list was made anew (tests).
    int builds() const { return m_builds; }

    // A system field's title; a name that is none gives the marker "** <name> **".
    static QString translateSystemField(const QString &name);
    static bool isMarkerTitle(const QString &title);
    // The definition of a column name: stored, else fake; none: a system field or nothing.
    static std::optional<CorvaneMetadataDefinition>
    definitionOf(const QString &name, const ZTRecordListParams &params,
                 const ZTRecordListColumnContext &context);
    // A definition's short label in the current language.
    static QString shortLabel(const CorvaneMetadataDefinition &definition,
                              const ZTRecordListColumnContext &context);
    // The labels of a combo box definition's options ("objects" of its settings) in the current
    // language; none for another input type.
    static QStringList optionLabels(const CorvaneMetadataDefinition &definition);

    // The columns of each view, in order. Table: check box, lock, thumbnail, fields, then the
    // actions (one menu column with actionsInMenu). Grid: lock, thumbnail and "name" frozen at
    // the start, the fields, then reset and subfolders, and the actions frozen at the end
    // (never a menu).
    static QList<ZTRecordListColumn> tableColumns(const ZTRecordListParams &params,
                                                  const QStringList &fields,
                                                  const ZTRecordListColumnContext &context);
    static QList<ZTRecordListColumn> gridColumns(const ZTRecordListParams &params,
                                                 const QStringList &fields,
                                                 const ZTRecordListColumnContext &context);
    // The action cells of a tile header, in order, by the tile's kind.
    enum class TileKind { generic, file, shop };
    static TileKind tileKindOf(const ZTRecordListParams &params, EntityClass records);
    static QList<ZTRecordListColumnKind> tileActions(const ZTRecordListParams &params,
                                                     TileKind kind, const IDatabaseObject &record,
                                                     bool administrator);

    // The number of table columns before the first field column that a sort counts (lock and
    // thumbnail, each when shown).
    static int sortOffset(const ZTRecordListParams &params);
    // The column list's entry that column index, less the offset, names; empty outside it.
    static QString orderByOf(const QStringList &fields, int column, int offset);
    // Compares two records by a field's sort value (an absent or empty value as "@").
    static int compareBy(const IDatabaseObject &a, const IDatabaseObject &b, const QString &field,
                         bool ascending);

    // The definition ids a record is drawn with: its own, then those of the transform fields.
    static QList<qint64> transformIds(const IDatabaseObject &record,
                                      const ZTRecordListParams &params,
                                      const IMetadataDefinitionLookup *definitions);

private:
    // Per record, which system fields it holds (a bit per name) and whether it has a file type,
    // read when the provider stores it: a growing folder is read record by record as its
    // chunks are stored, not all at once in the turn that reports the page.
    struct SystemFieldsSeen
    {
        quint64 present = 0;
        bool active = false;
        bool fileType = false;
        bool stored = false; // the provider held the record when it was last read
        bool listed = false; // among the ids the counts are of
    };
    using SeenRecords = QHash<qint64, SystemFieldsSeen>;
    // The counts of the listed records: per system field, the active ones holding it, and those
    // with a file type. Kept as records are stored and ids listed, so a report of a growing
    // folder reads only the ids it adds, not the whole folder again.
    struct Seen
    {
        SeenRecords records;
        QList<qint64> listed;
        std::array<qint64, 64> holding{};
        qint64 fileTypes = 0;
        bool changed = false; // a record was stored or removed since the last list was made

        void count(const SystemFieldsSeen &seen, qint64 sign);
        // The provider stored (record) or removed (none) the record of that id.
        void heard(qint64 id, const IDatabaseObject *record);
        // The counts become those of these ids.
        void list(const QList<qint64> &ids, IRecordProviderBase &provider);
        void listOne(qint64 id, IRecordProviderBase &provider);
    };
    static SystemFieldsSeen systemFieldsOf(const IDatabaseObject &record);

    QStringList m_fields;
    size_t m_hash = 0;
    bool m_made = false;
    int m_builds = 0;
    // What was read of the records the provider stored since the list first asked (also those
    // listed elsewhere: kept until they outnumber the listed ones), shared with the provider's
    // change listener, which reads a stored record again and forgets a removed one. A change
    // heard makes the list again, also for the same ids.
    const IRecordProviderBase *m_heardProvider = nullptr;
    std::shared_ptr<Seen> m_seen;
    ZTSubscription m_changes;
};

} // namespace zt
