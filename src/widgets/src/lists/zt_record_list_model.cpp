/*
 * Shows the current page of a paging model to Qt views as a table, one row for each id on the
 * page. Cell contents are made by the owner's cell maker when first asked for, and kept in a side
 * table by row with the record version and selection last seen there. Notices from the paging
 * model, the provider and the selection are compared with that table, so that rows which did not
 * change are not signalled. A row passes through an optional page-local order before it becomes an
 * id, so ids are looked up with idAt and not straight from the page.
 */
#include "widgets/lists/zt_record_list_model.h"

#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/logging.h"

#include <algorithm>
#include <numeric>

namespace zt {

namespace {

// Rows shown at once stay far below this; past it the side table starts again.
constexpr qsizetype kModelEntryBound = 4'000;

Logger &recordListModelLogger()
{
    return Logger::get(QStringLiteral("ZTRecordList"));
}

} // namespace

ZTRecordListModel::ZTRecordListModel(ZTPagingModel &paging, IRecordProviderBase &provider,
                                     ZTSelectedItemsModelCore *selection, QObject *parent)
    : QAbstractTableModel(parent)
    , m_paging(&paging)
    , m_provider(provider)
    , m_selection(selection)
{
    connect(&paging, &ZTChangeNotifier::changed, this, &ZTRecordListModel::onPage);
    connect(&provider.notifier(), &ZTChangeNotifier::changed, this, &ZTRecordListModel::onChanged);
    if (selection)
        connect(selection, &ZTChangeNotifier::changed, this, &ZTRecordListModel::onSelection);
    // The count and hash of the page as it is now, so that a first notice for the same ids does
    // not reset the model in onPage.
    m_rowCount = int(paging.pageIds().size());
    m_hash = pageHash();
}

ZTRecordListModel::~ZTRecordListModel() = default;

void ZTRecordListModel::setColumns(QList<ZTRecordListColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    endResetModel();
}

// The pointer leads into m_columns and holds until the next setColumns. An index out of range
// gives null, so callers may pass a view's column unchecked.
const ZTRecordListColumn *ZTRecordListModel::columnAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? &m_columns[column] : nullptr;
}

int ZTRecordListModel::columnOf(ZTRecordListColumnKind kind) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].kind == kind)
            return i;
    }
    return -1;
}

void ZTRecordListModel::setCellMaker(CellMaker maker)
{
    m_maker = std::move(maker);
    // The entries stay and lose just their cells: their id, version and selection are still needed
    // by onChanged and onSelection to notice later changes.
    for (RowEntry &e : m_rows) {
        e.made = false;
        e.cells.clear();
    }
    if (m_rowCount > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

// Drops the cells even when the record's version is the same, which onChanged would pass over. An
// id that is not on the page does nothing.
void ZTRecordListModel::refreshRecord(qint64 id)
{
    const int row = rowOf(id);
    if (row < 0 || m_columns.isEmpty())
        return;
    if (const auto found = m_rows.find(row); found != m_rows.end()) {
        found->made = false;
        found->cells.clear();
    }
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

// The hash depends on order: a page of 5, 7 and one of 7, 5 have the same count, but onPage still
// sees them as different pages.
size_t ZTRecordListModel::pageHash() const
{
    if (!m_paging)
        return 0;
    const std::span<const qint64> ids = m_paging->pageIds();
    return qHashRange(ids.begin(), ids.end(), size_t(ids.size()));
}

// Turns a shown row into a place on the page. With m_order {2, 0, 1}, row 0 is the page's third
// id. An empty order means the page's own order; the row then comes back unchecked, and idAt does
// the range test.
int ZTRecordListModel::pageRow(int row) const
{
    if (!m_order.empty())
        return row >= 0 && size_t(row) < m_order.size() ? m_order[size_t(row)] : -1;
    return row;
}

// Gives 0 for a row outside the page or a paging model that is gone; recordAt reads that 0 as no
// record.
qint64 ZTRecordListModel::idAt(int row) const
{
    if (!m_paging)
        return 0;
    const std::span<const qint64> ids = m_paging->pageIds();
    const int at = pageRow(row);
    return at >= 0 && size_t(at) < ids.size() ? ids[size_t(at)] : 0;
}

std::shared_ptr<const IDatabaseObject> ZTRecordListModel::recordAt(int row) const
{
    const qint64 id = idAt(row);
    return id ? m_provider.findObjectById(id) : nullptr;
}

bool ZTRecordListModel::isSelectedAt(int row) const
{
    return m_selection && m_selection->isSelected(idAt(row));
}

int ZTRecordListModel::rowOf(qint64 id) const
{
    for (int row = 0; row < m_rowCount; ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

// Makes the entry when a row is first looked at, with the version and selection of that moment as
// the base for later comparisons. The reference holds only until the table is next inserted into
// or cleared, so it is not to be kept.
ZTRecordListModel::RowEntry &ZTRecordListModel::entry(int row) const
{
    auto found = m_rows.find(row);
    if (found == m_rows.end()) {
        if (m_rows.size() >= kModelEntryBound)
            m_rows.clear();
        RowEntry fresh;
        fresh.id = idAt(row);
        const auto record = m_provider.findObjectById(fresh.id);
        // A record that is not in the store counts as version -2. onChanged uses the same number,
        // so a row that stays missing is not signalled again at each change.
        fresh.version = record ? record->version : -2;
        fresh.selected = m_selection && m_selection->isSelected(fresh.id);
        found = m_rows.insert(row, std::move(fresh));
    }
    return *found;
}

const QHash<QString, ZTMetadataCell> *ZTRecordListModel::cellsAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    RowEntry &e = entry(row);
    const auto record = m_provider.findObjectById(e.id);
    if (!record)
        return nullptr;
    if (!e.made) {
        // The version is taken anew together with the cells, so that the two belong to the same
        // state of the record.
        e.version = record->version;
        e.cells.clear();
        // Set before the maker runs: one that throws leaves the row with no cells and is not
        // called again at each paint, but once the entry is next marked as not made.
        e.made = true;
        if (m_maker) {
            ++m_facesMade;
            try {
                e.cells = m_maker(*record, row);
            } catch (const std::exception &error) {
                recordListModelLogger().log(Level::WARNING,
                                            QStringLiteral("cells of %1 not made: %2")
                                                .arg(e.id)
                                                .arg(QString::fromUtf8(error.what())));
            }
        }
    }
    return &e.cells;
}

// Null for an action column, a record that is gone, or a field the maker gave no cell for; callers
// treat these alike.
const ZTMetadataCell *ZTRecordListModel::cellAt(int row, int column) const
{
    const ZTRecordListColumn *spec = columnAt(column);
    if (!spec || spec->isAction())
        return nullptr;
    const QHash<QString, ZTMetadataCell> *cells = cellsAt(row);
    if (!cells)
        return nullptr;
    const auto found = cells->constFind(spec->fieldName);
    return found == cells->constEnd() ? nullptr : &*found;
}

int ZTRecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ZTRecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ZTRecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    entry(index.row()); // so that its later changes are signalled
    const ZTRecordListColumn *spec = columnAt(index.column());
    switch (role) {
    case IdRole:
        return idAt(index.row());
    case SelectedRole:
        return isSelectedAt(index.row());
    case Qt::TextAlignmentRole:
        return spec ? QVariant::fromValue(spec->alignment) : QVariant();
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const ZTMetadataCell *cell = cellAt(index.row(), index.column());
        if (!cell)
            return QString();
        return role == Qt::DisplayRole ? cell->text : cell->tooltip;
    }
    // The check column follows the selection. Another column shows a box only if its cell has a
    // checked value; an invalid variant means no box at all.
    case Qt::CheckStateRole: {
        if (spec && spec->kind == ZTRecordListColumnKind::check)
            return isSelectedAt(index.row()) ? Qt::Checked : Qt::Unchecked;
        const ZTMetadataCell *cell = cellAt(index.row(), index.column());
        if (cell && cell->checked)
            return *cell->checked ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    default:
        return {};
    }
}

QVariant ZTRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const ZTRecordListColumn *spec = columnAt(section);
    if (!spec)
        return {};
    if (role == Qt::DisplayRole)
        return spec->title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags ZTRecordListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Moves no rows: the request goes out as a signal, and the model changes when the owner answers
// it.
void ZTRecordListModel::sort(int column, Qt::SortOrder order)
{
    const ZTRecordListColumn *spec = columnAt(column);
    if (spec && spec->sortable)
        Q_EMIT sortRequested(column, order == Qt::AscendingOrder);
}

// Sorts just the ids of this page by building m_order; the paging model is not touched. An empty
// field brings the page's own order back. Values b, A, c in ascending order give m_order {1, 0,
// 2}, as case is ignored.
void ZTRecordListModel::sortPage(const QString &field, bool ascending)
{
    beginResetModel();
    m_pageSortField = field;
    m_order.clear();
    m_rows.clear();
    if (!field.isEmpty() && m_paging) {
        const std::span<const qint64> ids = m_paging->pageIds();
        // The values are read once beforehand, so that the comparisons do not go to the provider.
        // A missing record sorts as an empty text.
        std::vector<QString> values(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            const auto record = m_provider.findObjectById(ids[i]);
            values[i] = record ? record->getString(field) : QString();
        }
        m_order.resize(ids.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        // Descending order turns the comparison round, not the result, so equal values keep their
        // page order both ways.
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            const int order = values[size_t(a)].compare(values[size_t(b)], Qt::CaseInsensitive);
            return ascending ? order < 0 : order > 0;
        });
    }
    endResetModel();
}

void ZTRecordListModel::onPage()
{
    if (!m_paging)
        return;
    const int count = int(m_paging->pageIds().size());
    const size_t hash = pageHash();
    // Other ids need a reset. With the same ids in the same order the notice is handled as a
    // change of records.
    if (count != m_rowCount || hash != m_hash) {
        beginResetModel();
        m_rowCount = count;
        m_hash = hash;
        m_rows.clear();
        if (!m_pageSortField.isEmpty()) {
            // sortPage opens a reset of its own, and resets do not nest, so this one is closed
            // first.
            endResetModel();
            sortPage(m_pageSortField, true);
            return;
        }
        m_order.clear();
        endResetModel();
        return;
    }
    onChanged();
}

// Visits just the rows that have been looked at. A row without an entry has shown nobody anything,
// and takes its version when first asked for.
void ZTRecordListModel::onChanged()
{
    const int last = int(m_columns.size()) - 1;
    if (last < 0)
        return;
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        const auto record = m_provider.findObjectById(it->id);
        const qint64 version = record ? record->version : -2;
        if (version == it->version)
            continue;
        it->made = false;
        it->version = version;
        Q_EMIT dataChanged(index(it.key(), 0), index(it.key(), last));
    }
}

void ZTRecordListModel::onSelection()
{
    const int last = int(m_columns.size()) - 1;
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        const bool selected = m_selection && m_selection->isSelected(it->id);
        if (selected == it->selected)
            continue;
        // Kept up to date even when there are no columns to signal. The cells stay as they are,
        // and just SelectedRole is announced.
        it->selected = selected;
        if (last >= 0)
            Q_EMIT dataChanged(index(it.key(), 0), index(it.key(), last), {SelectedRole});
    }
}

} // namespace zt
