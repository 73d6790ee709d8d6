#pragma once

#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>

namespace zt {

// A grid column's minimum width and width.
struct ZTColumnWidth
{
    double minimum = 200;
    double width = 200;
};

// Draws a field's cell instead of the cell face of its type; none: the type's face. Called only
// for rows shown.
using ZTRecordListCellOverride = std::function<std::optional<ZTMetadataCell>(
    const ZTMetadataSettings &, const CorvaneMetadataDefinition &, const QString &tag)>;

// What a click on a record's cell or menu entry, or on the list, asks for.
enum class ZTRecordListAction {
    info,
    edit,
    duplicate,
    remove,
    content,
    download,
    childFolders,
    resetLoginAttempts,
    // An edit session asked for the record after the one it edits.
    editNext,
    // A click on the list outside the records, and on the empty-list animation.
    tap,
    emptyTap,
};

// What an owner's action is handed.
struct ZTRecordListActionArgs
{
    // The list itself.
    QWidget *context = nullptr;
    // The record; 0 for a click on the list.
    qint64 id = 0;
    // The record's name and the viewer kind of that name.
    QString name = {};
    QString kind = {};
};

// One action of an owner: what it does, and for which records its cell or menu entry is
// offered (none: every record).
struct ZTRecordListActionEntry
{
    std::function<void(const ZTRecordListActionArgs &)> run = {};
    std::function<bool(const IDatabaseObject &)> offeredFor = {};
};

// The owner's table of actions. An action without an entry is not offered and does nothing;
// the parameters' show flags still decide which cells a view has.
class ZTRecordListActions
{
public:
    using Entry = ZTRecordListActionEntry;

    ZTRecordListActions() = default;
    ZTRecordListActions(std::initializer_list<std::pair<ZTRecordListAction, Entry>> entries)
        : m_entries(entries)
    {}

    // A later entry for the same action replaces the earlier one.
    void set(ZTRecordListAction action, Entry entry)
    {
        for (auto &[kind, held] : m_entries) {
            if (kind == action) {
                held = std::move(entry);
                return;
            }
        }
        m_entries.append({action, std::move(entry)});
    }
    bool has(ZTRecordListAction action) const
    {
        const Entry *entry = find(action);
        return entry && entry->run;
    }
    bool offers(ZTRecordListAction action, const IDatabaseObject &record) const
    {
        const Entry *entry = find(action);
        return entry && entry->run && (!entry->offeredFor || entry->offeredFor(record));
    }
    // Whether a test of records is given for the action (a cell then shows it disabled).
    bool limits(ZTRecordListAction action) const
    {
        const Entry *entry = find(action);
        return entry && entry->offeredFor;
    }
    // Runs the action's entry; false without one.
    bool run(ZTRecordListAction action, const ZTRecordListActionArgs &args) const
    {
        const Entry *entry = find(action);
        if (!entry || !entry->run)
            return false;
        entry->run(args);
        return true;
    }

private:
    const Entry *find(ZTRecordListAction action) const
    {
        for (const auto &[kind, entry] : m_entries) {
            if (kind == action)
                return &entry;
        }
        return nullptr;
    }

    QList<std::pair<ZTRecordListAction, Entry>> m_entries;
};

// How an owner draws what the list cannot know; each may be absent.
// An action icon on a box: 26 by 26 with corners of 5, filled and bordered in the box's colour,
// the icon (24) in its own; a disabled one is dimmed and does not act.
struct ZTRecordListIconFace
{
    QColor box;
    QColor icon;
    bool disabled = false;
};

struct ZTRecordListDisplay
{
    // The count text of the status message and of the empty-list animation; none: the number.
    std::function<QString(const QWidget *context, int count)> countLabel = {};
    // Table column titles of definitions; none: the customer's short label.
    std::function<QString(const CorvaneMetadataDefinition &)> columnLabel = {};
    // A row's tint; none: the row's own colour.
    std::function<std::optional<QColor>(const IDatabaseObject &)> rowColor = {};
    // Draws a field's cell instead of its type's face.
    ZTRecordListCellOverride cell = {};
    // A record whose thumbnail is drawn dimmed (an inactive record's always is).
    std::function<bool(const IDatabaseObject &)> thumbnailDimmed = {};
    // An action's icon drawn on a filled box of its own; none: the list's own icon.
    std::function<std::optional<ZTRecordListIconFace>(ZTRecordListAction, const IDatabaseObject &)>
        iconFace = {};
    // The pointer went onto a record's thumbnail (its picture's global rectangle) or off it
    // (none), in the table.
    std::function<void(qint64 id, std::optional<QRect> thumbnail)> thumbnailHover = {};
};

// What an owner decides about a record list. What the list reports (its page, its selection)
// are the list's signals.
struct ZTRecordListParams
{
    std::optional<qint64> parentId = std::nullopt;
    // Names the list in status messages and in edit-next requests.
    QString componentId = {};
    ViewType viewType = ViewType::table;
    // False while the owner still loads: a spinner instead of records.
    bool ready = true;
    // Shown above the records (and above the empty-list animation); the list takes it over.
    QPointer<QWidget> toolbar = {};
    // Records per page; 0: all on one page.
    int pageSize = 10;
    int pageLinks = 5;
    bool showInactive = false;
    bool readOnly = false;
    bool selectable = true;
    bool multipleSelect = false;
    QList<qint64> defaultSelection = {};
    QStringList fixedFields = {QStringLiteral("name")};
    QStringList fields = {};
    QStringList hiddenFields = {};
    // The definitions every listed record is drawn with; empty: "active" and "name".
    QStringList transformFields = {QStringLiteral("active"), QStringLiteral("name")};
    QList<CorvaneMetadataDefinition> fakeMetadataDefinitions = {};
    bool showSystemFields = false;
    bool showFileType = true;
    // Grid columns, and the least width of a table column of that field.
    QHash<QString, ZTColumnWidth> columnWidths = {};
    std::optional<QColor> headerColor = std::nullopt;
    // The table's largest row height, the grid's row height (at least 42).
    std::optional<double> rowHeight = std::nullopt;
    double thumbnailSize = 42;
    QString rootFolder = {};
    bool showHeader = true;
    bool sortable = true;
    bool sortAscending = true;
    bool showLock = false;
    bool showThumbnail = false;
    bool showContent = false;
    bool showDownload = false;
    bool showInfo = false;
    bool showEdit = false;
    bool showDuplicate = false;
    bool showDelete = false;
    bool actionsInMenu = false;
    ZTRecordListActions actions = {};
    ZTRecordListDisplay display = {};

    // The pager's quiet time before it filters and sorts again.
    std::chrono::milliseconds pagerDebounce{150};
    // How many rows of the page the column widths look at.
    int measureRows = 200;
};

} // namespace zt
