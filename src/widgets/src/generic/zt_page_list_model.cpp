/*
 * Presents the ids of the current page as a Qt list model, with a record version and a selected
 * flag for each row. Ids, versions and flags are cached in three parallel lists and compared with
 * their sources when the paging, the provider or the selection notifies. A different id list
 * resets the model; otherwise dataChanged goes out just for the rows that differ.
 */
#include "widgets/generic/zt_page_list_model.h"

#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/list_extension.h"

namespace zt {

ZTPageListModel::ZTPageListModel(ZTPagingModel &paging, IRecordProviderBase &provider,
                                 ZTSelectedItemsModelCore *selection, QObject *parent)
    : QAbstractListModel(parent)
    , m_paging(&paging)
    , m_provider(provider)
    , m_selection(selection)
{
    connect(&paging, &ZTChangeNotifier::changed, this, &ZTPageListModel::onPage);
    connect(&provider.notifier(), &ZTChangeNotifier::changed, this, &ZTPageListModel::onVersions);
    // The selection is optional; without it the rows report false for SelectedRole.
    if (selection)
        connect(selection, &ZTChangeNotifier::changed, this, &ZTPageListModel::onSelection);
    m_ids = paging.pageIdList();
    for (const qint64 id : std::as_const(m_ids)) {
        m_versions.append(versionOf(id));
        m_selected.append(selection && selection->isSelected(id));
    }
}

int ZTPageListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant ZTPageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case IdRole:
        return m_ids[index.row()];
    case VersionRole:
        return m_versions[index.row()];
    case SelectedRole:
        return m_selected[index.row()];
    default:
        return {};
    }
}

QHash<int, QByteArray> ZTPageListModel::roleNames() const
{
    return {{IdRole, "id"}, {VersionRole, "version"}, {SelectedRole, "selected"}};
}

qint64 ZTPageListModel::versionOf(qint64 id) const
{
    const auto record = m_provider.findObjectById(id);
    // A record that is not found counts as version 0, so when it turns up with version 3 the row
    // is signalled as changed.
    return record ? record->version : 0;
}

void ZTPageListModel::onPage()
{
    if (!m_paging)
        return;
    const QList<qint64> ids = m_paging->pageIdList();
    if (!ListExtension::equalElements(ids, m_ids)) {
        // The three lists must change together inside the reset, because data() reads them with
        // the same row number.
        beginResetModel();
        m_ids = ids;
        m_versions.clear();
        m_selected.clear();
        for (const qint64 id : std::as_const(m_ids)) {
            m_versions.append(versionOf(id));
            m_selected.append(m_selection && m_selection->isSelected(id));
        }
        endResetModel();
        return;
    }
    // With the same ids a reset is avoided, as it would cost the views their current item and
    // selection.
    onVersions();
}

void ZTPageListModel::onVersions()
{
    for (int row = 0; row < m_ids.size(); ++row) {
        const qint64 version = versionOf(m_ids[row]);
        if (version == m_versions[row])
            continue;
        // The cache is updated before the signal, because a view may call data() from its slot.
        m_versions[row] = version;
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {VersionRole});
    }
}

void ZTPageListModel::onSelection()
{
    for (int row = 0; row < m_ids.size(); ++row) {
        const bool selected = m_selection && m_selection->isSelected(m_ids[row]);
        // When the selection moves from row 2 to row 5, two rows are signalled and the rest stay
        // quiet.
        if (selected == m_selected[row])
            continue;
        m_selected[row] = selected;
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {SelectedRole});
    }
}

} // namespace zt
