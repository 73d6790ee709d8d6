/*
 * Works out which fields and action columns a record list shows, and in what order, for a table, a
 * grid or a single tile. fieldsToRender builds the field names; tableColumns and gridColumns turn
 * such a list into column descriptions, with action columns placed around the fields. System
 * fields depend on the records themselves: Seen keeps a summary per record id and running counts
 * per field, fed by the provider's change listener and by the list's ids. Those counts hold
 * because a listed record's old summary is subtracted before its new one is added.
 */
#include "widgets/lists/zt_record_list_columns.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/metadata/input_types.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/field_value.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_renderer.h"

#include <QHash>

#include <bit>

namespace zt {

namespace {

using ListColumn = ZTRecordListColumnKind;
// Besides being a default for transformIds, this is the field whose column the grid freezes at the
// start.
const QString kColumnsFieldName = QStringLiteral("name");

// Asked for again at each use rather than stored, so labels follow a change of the current texts.
QString columnsLocale()
{
    return WidgetsText::current().regionalLocaleName();
}

// The first occurrence of a name fixes its place: appending b, a, c to a list holding a gives a,
// b, c.
void appendDistinctColumns(QStringList &out, const QStringList &names)
{
    for (const QString &name : names) {
        if (!out.contains(name))
            out.append(name);
    }
}

// Title, width, sorting and freezing keep their defaults here; callers that need them set them on
// the returned column.
ZTRecordListColumn listActionColumn(ListColumn kind, const QString &name)
{
    ZTRecordListColumn column;
    column.kind = kind;
    column.name = name;
    column.alignment = Qt::AlignCenter;
    return column;
}

// A field column with its definition and title, or none when neither header shows it.
std::optional<ZTRecordListColumn> listFieldColumn(const QString &name,
                                                  const ZTRecordListParams &params,
                                                  const ZTRecordListColumnContext &context,
                                                  bool table)
{
    ZTRecordListColumn column;
    column.name = name;
    column.fieldName = name;
    if (auto definition = ZTRecordListColumns::definitionOf(name, params, context)) {
        // A definition without user groups is open to all, and without an admits callback no group
        // check is made.
        const QList<qint64> groups = definition->userGroupIds.value_or(QList<qint64>());
        if (!groups.isEmpty() && context.admits && !context.admits(groups))
            return std::nullopt;
        column.kind = ListColumn::field;
        // A custom columnLabel applies to the table header alone; the grid takes the short label
        // even when one is set.
        column.title = table && params.display.columnLabel
                           ? params.display.columnLabel(*definition)
                           : ZTRecordListColumns::shortLabel(*definition, context);
        // Moved last, because the title above is still computed from the definition.
        column.definition = std::move(definition);
        return column;
    }
    // A name with neither a stored nor a fake definition is treated as a system field, and is
    // dropped when it has no translated title.
    column.kind = ListColumn::systemField;
    column.title = ZTRecordListColumns::translateSystemField(name);
    if (ZTRecordListColumns::isMarkerTitle(column.title))
        return std::nullopt;
    return column;
}

} // namespace

// Returns a reference to the cached list, whose contents are replaced at the next rebuild, so a
// caller that keeps the names must copy them. Order is fixed fields, fields, fake definitions,
// then system fields: fixed a with fields b, a and fake c gives a, b, c first.
const QStringList &ZTRecordListColumns::fieldsToRender(const ZTRecordListParams &params,
                                                       IRecordProviderBase &provider,
                                                       const QList<qint64> &unfiltered)
{
    QStringList base;
    appendDistinctColumns(base, params.fixedFields);
    appendDistinctColumns(base, params.fields);
    for (const CorvaneMetadataDefinition &fake : params.fakeMetadataDefinitions)
        appendDistinctColumns(base, {fake.name});
    // The hash covers the inputs that shape the list, including the order of the unfiltered ids.
    // An input added to the steps below must be added here too, or a stale list would be returned.
    size_t hash = qHashMulti(0, base, params.showSystemFields, params.hiddenFields);
    hash = qHashRange(unfiltered.cbegin(), unfiltered.cend(), hash);
    // The changed flag is needed beside the hash: a record can gain or lose a system field while
    // the ids and parameters stay the same.
    if (m_made && hash == m_hash && !(m_seen && m_seen->changed))
        return m_fields;
    m_hash = hash;
    m_made = true;
    ++m_builds;

    QStringList fields = base;
    if (params.showSystemFields) {
        // The system fields the active records' metadata hold ("fileType" is a column: below).
        if (m_heardProvider != &provider) {
            // Counts belong to one provider, so another provider starts with an empty Seen. The
            // listener shares ownership of the Seen it was made with, so a late call for the
            // earlier provider cannot alter the new counts.
            m_heardProvider = &provider;
            m_seen = std::make_shared<Seen>();
            m_changes =
                provider.addChangedListener([seen = m_seen, from = &provider](qint64 id, qint64) {
                    // The record is looked up through a plain pointer, so the provider must be
                    // alive whenever this callback runs. A null result means the record is no
                    // longer stored.
                    const auto record = from->findObjectById(id);
                    seen->heard(id, record.get());
                });
        }
        // Cleared before listing, so that a change reported while the ids are being read still
        // forces a rebuild on the next call.
        m_seen->changed = false;
        // The list's unfiltered ids are the parent's records: asking the store for them again
        // would walk the whole folder a second time at every report.
        m_seen->list(unfiltered, provider);
        QStringList system;
        const QStringList &names = SystemTypes::instance().fieldNames();
        // Position i in the names is bit i of a record's summary and slot i of the counts, hence
        // the limit of 64.
        for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
            if (m_seen->holding[size_t(i)] > 0)
                system.append(names.at(i));
        }
        // Sorting first brings equal names together, which std::unique needs to remove them.
        // "fileType" is added afterwards and so stays behind the sorted names.
        std::sort(system.begin(), system.end());
        system.erase(std::unique(system.begin(), system.end()), system.end());
        if (m_seen->fileTypes > 0)
            system.append(QStringLiteral("fileType"));
        fields.append(system);
    }
    // A system field that was also asked for by name keeps its earlier place. Hidden fields are
    // removed last, so hiding wins even over fixed fields.
    QStringList distinct;
    appendDistinctColumns(distinct, fields);
    distinct.removeIf([&](const QString &name) { return params.hiddenFields.contains(name); });
    m_fields = std::move(distinct);
    Logger::get(QStringLiteral("ZTRecordList"))
        .log(Level::FINEST, QStringLiteral("Fields to render: ") + m_fields.join(u", "));
    return m_fields;
}

// Adds a summary to the totals with sign 1 and takes it out with -1. The summary taken out must be
// exactly the one added before, or the totals drift. A record that is not stored contributes
// nothing either way.
void ZTRecordListColumns::Seen::count(const SystemFieldsSeen &seen, qint64 sign)
{
    if (!seen.stored)
        return;
    if (seen.active) {
        // Visits the set bits from lowest to highest, clearing one per round: for binary 1010 it
        // updates slot 1, then 1000 remains and slot 3 follows.
        for (quint64 bits = seen.present; bits; bits &= bits - 1)
            holding[size_t(std::countr_zero(bits))] += sign;
    }
    // Outside the active check, so an inactive record with a file type still brings up the
    // "fileType" column.
    if (seen.fileType)
        fileTypes += sign;
}

// Brings the summary of one record up to date after a change; null stands for a record that is
// gone. Totals move only for listed records, while others are just remembered so that listOne need
// not read them again.
void ZTRecordListColumns::Seen::heard(qint64 id, const IDatabaseObject *record)
{
    changed = true;
    if (record) {
        // One look-up, which adds a record heard for the first time (a folder streaming in).
        const qsizetype known = records.size();
        SystemFieldsSeen &at = records[id];
        SystemFieldsSeen seen = systemFieldsOf(*record);
        seen.stored = true;
        // An unchanged size means the id was known, so its old summary is swapped for the new one
        // in the totals. A new id is stored without being counted until the list contains it.
        if (records.size() == known) {
            seen.listed = at.listed;
            if (seen.listed) {
                count(at, -1);
                count(seen, 1);
            }
        }
        // The reference is still valid because nothing was inserted into the hash since it was
        // taken.
        at = seen;
        return;
    }
    const auto at = records.find(id);
    if (at == records.end()) {
        if (record) {
            SystemFieldsSeen seen = systemFieldsOf(*record);
            seen.stored = true;
            records.insert(id, seen);
        }
        return;
    }
    // Nothing was counted for an unlisted record, so its entry can go without touching the totals.
    if (!record && !at->listed) {
        records.erase(at);
        return;
    }
    SystemFieldsSeen seen = record ? systemFieldsOf(*record) : SystemFieldsSeen();
    seen.stored = record != nullptr;
    // Keeping the listed flag on a record that has gone lets it be counted again if it returns:
    // its empty summary subtracts nothing, and the new one is added.
    seen.listed = at->listed;
    if (seen.listed) {
        count(*at, -1);
        count(seen, 1);
    }
    *at = seen;
}

// Counts an id the list now contains, reading the store only when no summary is known yet. An id
// that is not stored still gets a listed entry, so heard can count it once it arrives.
void ZTRecordListColumns::Seen::listOne(qint64 id, IRecordProviderBase &provider)
{
    auto at = records.find(id);
    if (at == records.end()) {
        // Stored before the list first asked, or not stored (yet).
        const auto record = provider.findObjectById(id);
        SystemFieldsSeen seen = record ? systemFieldsOf(*record) : SystemFieldsSeen();
        seen.stored = record != nullptr;
        at = records.insert(id, seen);
    } else if (at->listed) {
        // Already counted, so an id that occurs twice in the list adds to the totals once.
        return;
    }
    at->listed = true;
    count(*at, 1);
}

// Makes the totals match the given ids with as few record reads as possible. Summaries of ids that
// left are kept for reuse up to a limit: with 100 ids, unlisted ones are dropped once more than
// 1224 records are held.
void ZTRecordListColumns::Seen::list(const QList<qint64> &ids, IRecordProviderBase &provider)
{
    // Qt lists share their data until one is written to, and the copy kept in listed holds on to
    // that data. The same pointer and size therefore mean the same ids, without comparing them.
    if (ids.constData() == listed.constData() && ids.size() == listed.size())
        return;
    // A growing list keeps the ids counted before in their order: only the added ones are read.
    std::vector<qint64> added;
    // Walks the old list inside the new one. From 1, 2, 3 to 1, 9, 2, 3 all three old ids are
    // matched in order and only 9 is added.
    qsizetype at = 0;
    for (const qint64 id : ids) {
        if (at < listed.size() && listed.at(at) == id)
            ++at;
        else
            added.push_back(id);
    }
    // Some old id is missing or has moved, as from 1, 2, 3 to 2, 3. All listed records are then
    // taken out and the new ids counted afresh, mostly from remembered summaries.
    if (at != listed.size()) {
        for (const qint64 id : std::as_const(listed)) {
            const auto seen = records.find(id);
            // A repeated id was already taken out at its first occurrence, and subtracting it
            // again would spoil the totals.
            if (seen == records.end() || !seen->listed)
                continue;
            count(*seen, -1);
            seen->listed = false;
        }
        added.assign(ids.cbegin(), ids.cend());
    }
    for (const qint64 id : added)
        listOne(id, provider);
    listed = ids;
    // Records listed elsewhere are forgotten once they outnumber the listed ones.
    if (records.size() > 2 * ids.size() + 1024)
        records.removeIf([](const SeenRecords::iterator &it) { return !it->listed; });
}

// Reduces a record to one bit per system field that has a value, plus its active and file type
// flags. The stored and listed flags are left for the caller to set.
ZTRecordListColumns::SystemFieldsSeen
ZTRecordListColumns::systemFieldsOf(const IDatabaseObject &record)
{
    const QStringList &names = SystemTypes::instance().fieldNames();
    Q_ASSERT(names.size() <= 64);
    SystemFieldsSeen seen;
    seen.active = record.active;
    seen.fileType = !record.getString(QStringLiteral("fileType")).isEmpty();
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        const QString &name = names.at(i);
        // "fileType" has its own flag and is kept out of the bits, or its column would be added
        // twice over. The 1 is widened to 64 bits before the shift, since higher positions would
        // overflow an int.
        if (name != u"fileType" && !isNone(record.getField(name)))
            seen.present |= quint64(1) << i;
    }
    return seen;
}

// A title equal to the name counts as untranslated and is wrapped, so abc becomes "** abc **".
// isMarkerTitle recognises this form, and both must change together.
QString ZTRecordListColumns::translateSystemField(const QString &name)
{
    const QString title = ZTMetadataRenderer::translateSystemField(name);
    if (title == name)
        return QStringLiteral("** ") + name + QStringLiteral(" **");
    return title;
}

bool ZTRecordListColumns::isMarkerTitle(const QString &title)
{
    return title.startsWith(u"**") && title.endsWith(u"**");
}

// A stored definition wins over a fake one of the same name, and among fakes the first match wins.
// The result is a copy, so callers may move from it.
std::optional<CorvaneMetadataDefinition>
ZTRecordListColumns::definitionOf(const QString &name, const ZTRecordListParams &params,
                                  const ZTRecordListColumnContext &context)
{
    if (context.definitions) {
        if (const auto stored = context.definitions->findDefinitionByName(name))
            return *stored;
    }
    for (const CorvaneMetadataDefinition &fake : params.fakeMetadataDefinitions) {
        if (fake.name == name)
            return fake;
    }
    return std::nullopt;
}

QString ZTRecordListColumns::shortLabel(const CorvaneMetadataDefinition &definition,
                                        const ZTRecordListColumnContext &context)
{
    // The callback's answer is used as it is, with no fallback to the name when it is empty.
    if (context.callbacks && context.callbacks->shortLabelProvider) {
        const ZTHookContext hook{.texts = &WidgetsText::current(), .locale = columnsLocale()};
        return context.callbacks->shortLabelProvider(hook, definition);
    }
    const QString label = translationFromJsonString(definition.label, columnsLocale());
    return label.isEmpty() ? definition.name : label;
}

// Gives the translated labels in the order of the settings. Another input type, or settings
// without an "objects" list, gives an empty result; entries that are not maps are skipped, so
// positions may differ from those in the settings.
QStringList ZTRecordListColumns::optionLabels(const CorvaneMetadataDefinition &definition)
{
    QStringList labels;
    if (definition.inputType != u"ComboBox")
        return labels;
    const JsonList *objects = definition.settings.data().value(u"objects").listIf();
    if (!objects)
        return labels;
    const QString locale = columnsLocale();
    for (const JsonValue &object : *objects) {
        if (const JsonMapPtr option = object.toMap())
            labels.append(
                translationFromJsonString(fieldValueFromJson(option->value(u"label")), locale));
    }
    return labels;
}

int ZTRecordListColumns::sortOffset(const ZTRecordListParams &params)
{
    return (params.showLock ? 1 : 0) + (params.showThumbnail ? 1 : 0);
}

// With an offset of 2, column 3 gives the second field. A column before the fields, or past their
// end, gives an empty string, because value() accepts an index out of range.
QString ZTRecordListColumns::orderByOf(const QStringList &fields, int column, int offset)
{
    return fields.value(column - offset);
}

// Negating the result reverses the order while equal values stay at 0 in both directions.
int ZTRecordListColumns::compareBy(const IDatabaseObject &a, const IDatabaseObject &b,
                                   const QString &field, bool ascending)
{
    const int order = a.getSortCompareValue(field).compare(b.getSortCompareValue(field));
    return ascending ? order : -order;
}

// Starts from the record's own ids and adds those of the transform fields not yet present. With
// own id 5 and stored definitions 5 for "active" and 7 for "name", the default fields give 5, 7.
QList<qint64> ZTRecordListColumns::transformIds(const IDatabaseObject &record,
                                                const ZTRecordListParams &params,
                                                const IMetadataDefinitionLookup *definitions)
{
    QList<qint64> ids = record.metadataDefinitionIds.value_or(QList<qint64>());
    const QStringList names = params.transformFields.isEmpty()
                                  ? QStringList{QStringLiteral("active"), kColumnsFieldName}
                                  : params.transformFields;
    for (const QString &name : names) {
        const auto stored = definitions ? definitions->findDefinitionByName(name) : nullptr;
        if (stored) {
            if (stored->id.value_or(0) > 0 && !ids.contains(*stored->id))
                ids.append(*stored->id);
            // A stored definition settles the name even when its id was not added, so a fake of
            // that name is not consulted.
            continue;
        }
        for (const CorvaneMetadataDefinition &fake : params.fakeMetadataDefinitions) {
            if (fake.name != name)
                continue;
            const qint64 id = fake.id.value_or(0);
            // Fakes contribute ids of zero or below, and a missing id counts as 0; stored
            // definitions contribute positive ones.
            if (id <= 0 && !ids.contains(id))
                ids.append(id);
            break;
        }
    }
    return ids;
}

QList<ZTRecordListColumn>
ZTRecordListColumns::tableColumns(const ZTRecordListParams &params, const QStringList &fields,
                                  const ZTRecordListColumnContext &context)
{
    QList<ZTRecordListColumn> columns;
    if (params.multipleSelect)
        columns.append(listActionColumn(ListColumn::check, QStringLiteral("check")));
    if (params.showLock)
        columns.append(listActionColumn(ListColumn::lock, QStringLiteral("lock")));
    if (params.showThumbnail)
        columns.append(listActionColumn(ListColumn::thumbnail, QStringLiteral("fileThumbnail")));
    const QString first = fields.isEmpty() ? kColumnsFieldName : fields.first();
    for (const QString &name : fields) {
        std::optional<ZTRecordListColumn> column = listFieldColumn(name, params, context, true);
        if (!column)
            continue;
        // Compared with the first requested name, not the first column that is shown: if that
        // field is dropped, no later one takes over the left alignment.
        const bool leading = column->kind == ListColumn::field && name == first;
        column->alignment = (leading ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        column->sortable = params.showHeader;
        columns.append(std::move(*column));
    }
    if (context.usersStore && context.administrator)
        columns.append(listActionColumn(ListColumn::reset, QStringLiteral("reset")));
    if (context.foldersStore)
        columns.append(listActionColumn(ListColumn::childFolders, QStringLiteral("childfolders")));
    // The single menu column stands in for all the buttons below, so the method ends here.
    if (params.actionsInMenu) {
        ZTRecordListColumn menu = listActionColumn(ListColumn::actions, QStringLiteral("actions"));
        menu.title = WidgetsText::current().recordListActions();
        columns.append(menu);
        return columns;
    }
    // The order of the rows is the order of the columns. Download needs both its display flag and
    // the action itself.
    const struct
    {
        bool shown;
        ListColumn kind;
        const char16_t *name;
    } trailing[] = {
        {params.showDownload && params.actions.has(ZTRecordListAction::download),
         ListColumn::download, u"filedownload"},
        {params.showContent, ListColumn::content, u"filecontent"},
        {params.showInfo, ListColumn::info, u"iteminfo"},
        {params.showEdit, ListColumn::edit, u"itemedit"},
        {params.showDuplicate, ListColumn::duplicate, u"itemduplicate"},
        {params.showDelete, ListColumn::remove, u"deleteitem"},
    };
    for (const auto &action : trailing) {
        if (action.shown)
            columns.append(listActionColumn(action.kind, QString::fromUtf16(action.name)));
    }
    return columns;
}

// Follows the same column order as the table but adds widths and frozen edges, and uses other
// names for most action columns. actionsInMenu has no effect here.
QList<ZTRecordListColumn> ZTRecordListColumns::gridColumns(const ZTRecordListParams &params,
                                                           const QStringList &fields,
                                                           const ZTRecordListColumnContext &context)
{
    // Configured widths are looked up by column name, so renaming a column detaches its setting.
    // Without one, the fallback serves as both width and minimum.
    const auto widthOf = [&](const QString &name, double fallback) {
        return params.columnWidths.value(name, ZTColumnWidth{fallback, fallback});
    };
    const auto sized = [&](ListColumn kind, const QString &name, double fallback) {
        ZTRecordListColumn column = listActionColumn(kind, name);
        const ZTColumnWidth width = widthOf(name, fallback);
        column.width = width.width;
        column.minimumWidth = width.minimum;
        return column;
    };
    QList<ZTRecordListColumn> columns;
    if (params.multipleSelect) {
        ZTRecordListColumn check = listActionColumn(ListColumn::check, QStringLiteral("check"));
        check.frozenStart = true;
        columns.append(check);
    }
    if (params.showLock) {
        ZTRecordListColumn lock = sized(ListColumn::lock, QStringLiteral("resourceLockIcon"), 34);
        lock.frozenStart = true;
        columns.append(lock);
    }
    if (params.showThumbnail) {
        ZTRecordListColumn thumb =
            listActionColumn(ListColumn::thumbnail, QStringLiteral("fileThumbnail"));
        // The thumbnail follows the row height but never goes below 42: a height of 60 gives 60,
        // and 30 gives 42.
        thumb.width = thumb.minimumWidth = std::max(42.0, params.rowHeight.value_or(42));
        thumb.frozenStart = true;
        columns.append(thumb);
    }
    for (const QString &name : fields) {
        std::optional<ZTRecordListColumn> column = listFieldColumn(name, params, context, false);
        if (!column)
            continue;
        const ZTColumnWidth width = widthOf(name, 200);
        column->width = width.width;
        column->minimumWidth = width.minimum;
        // The definition is set for this kind alone, so it must not be read for system fields,
        // which also stay outside the sorting and freezing set here.
        if (column->kind == ListColumn::field) {
            column->sortable = params.sortable;
            column->frozenStart = name == kColumnsFieldName;
            // An unknown input type yields an empty value type and so falls back to left
            // alignment; types whose value type contains "bool" are centred.
            const IMetadataType *type = InputTypes::instance().find(column->definition->inputType);
            const QString valueType = type ? type->valueType() : QString();
            column->alignment = (valueType.contains(u"bool", Qt::CaseInsensitive) ? Qt::AlignHCenter
                                                                                  : Qt::AlignLeft) |
                                Qt::AlignVCenter;
        }
        columns.append(std::move(*column));
    }
    if (context.usersStore && context.administrator)
        columns.append(sized(ListColumn::reset, QStringLiteral("resetUserLoginAttemptsIcon"), 34));
    if (context.foldersStore)
        columns.append(
            sized(ListColumn::childFolders, QStringLiteral("folderChildItemsIndicator"), 34));
    const struct
    {
        bool shown;
        ListColumn kind;
        const char16_t *name;
    } trailing[] = {
        {params.showDownload && params.actions.has(ZTRecordListAction::download),
         ListColumn::download, u"fileDownloadIcon"},
        {params.showContent, ListColumn::content, u"fileContentIcon"},
        {params.showInfo, ListColumn::info, u"itemInfoIcon"},
        {params.showEdit, ListColumn::edit, u"itemEditIcon"},
        {params.showDuplicate, ListColumn::duplicate, u"itemDuplicateIcon"},
        {params.showDelete, ListColumn::remove, u"itemDeleteIcon"},
    };
    for (const auto &action : trailing) {
        if (!action.shown)
            continue;
        ZTRecordListColumn column = sized(action.kind, QString::fromUtf16(action.name), 34);
        // Keeps these buttons in view at the end; the reset and child folder columns scroll with
        // the fields.
        column.frozenEnd = true;
        columns.append(column);
    }
    return columns;
}

// The shop view matters for file records alone; other records get the generic tile in any view.
ZTRecordListColumns::TileKind ZTRecordListColumns::tileKindOf(const ZTRecordListParams &params,
                                                              EntityClass records)
{
    if (records != EntityClass::CorvaneFile)
        return TileKind::generic;
    return params.viewType == ViewType::shop ? TileKind::shop : TileKind::file;
}

// Lists the actions of one tile in display order. Generic and file tiles share the buttons after
// the switch, while a shop tile returns early with at most the content action.
QList<ZTRecordListColumnKind> ZTRecordListColumns::tileActions(const ZTRecordListParams &params,
                                                               TileKind kind,
                                                               const IDatabaseObject &record,
                                                               bool administrator)
{
    QList<ListColumn> out;
    switch (kind) {
    case TileKind::shop:
        // The name is lowered first, so "Report.PDF" qualifies too.
        if (params.showContent && record.name.toLower().endsWith(u".pdf"))
            out.append(ListColumn::content);
        return out;
    case TileKind::generic:
        if (params.showLock)
            out.append(ListColumn::lock);
        if (administrator && record.klass() == EntityClass::CorvaneUser)
            out.append(ListColumn::reset);
        break;
    case TileKind::file:
        out.append(ListColumn::thumbnail);
        if (params.showDownload && params.actions.has(ZTRecordListAction::download))
            out.append(ListColumn::download);
        if (params.showContent)
            out.append(ListColumn::content);
        if (params.showLock)
            out.append(ListColumn::lock);
        // As in the table, the menu replaces the separate info, edit, duplicate and delete
        // buttons, but download and content stay beside it.
        if (params.actionsInMenu) {
            out.append(ListColumn::actions);
            return out;
        }
        break;
    }
    if (params.showInfo)
        out.append(ListColumn::info);
    if (params.showEdit)
        out.append(ListColumn::edit);
    if (params.showDuplicate)
        out.append(ListColumn::duplicate);
    if (params.showDelete)
        out.append(ListColumn::remove);
    return out;
}

} // namespace zt
