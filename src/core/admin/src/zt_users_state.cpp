/*
 * Keeps the users list's group filter and its last reported paging, and loads the folders and
 * files that go with it. start copies the groups once and then runs fetchMasterData; later changes
 * of ticks or operation both end in updateUserGroupsFilter, which hands the list a new predicate.
 * The export ids and the drawer gates are worked out on demand from the list's current selection.
 */
#include "core/admin/zt_users_state.h"

#include "core/admin/zt_list_app_state.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

ZTUsersState::ZTUsersState(ZTListAppState &list, ZTUsersServices services, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_services(std::move(services))
{}

ZTUsersState::~ZTUsersState() = default;

QCoro::Task<> ZTUsersState::start()
{
    if (m_started)
        co_return;
    // Set before the first suspension, so a second start during the fetch returns at once instead
    // of fetching again.
    m_started = true;
    if (const UserGroupsStore *groups = m_list.services().userGroups)
        m_groups = ZTUserGroupsFilter::copiesOf(groups->find());
    co_await fetchMasterData();
}

QCoro::Task<> ZTUsersState::fetchMasterData()
{
    QPointer<FilesStore> files = m_services.files;
    QPointer<FoldersStore> folders = m_services.folders;
    const ZTUserInfoModel *user = m_list.services().userInfo;
    if (!files || !folders)
        co_return;
    const qsizetype held = files->length();
    const bool mayFetchOne = user && (user->isAdministrator() || user->isManager());
    // With no files held the fetch goes on for everybody, with one file just for an administrator
    // or manager, and with two or more for nobody.
    if (held > 1 || (held == 1 && !mayFetchOne))
        co_return;
    // This object and the stores can be destroyed while the coroutine is suspended, so they are
    // held weakly and tested after each wait before they are used again.
    QPointer<ZTUsersState> self(this);
    const QString dnaName =
        m_services.configuration ? m_services.configuration->folderDna() : QStringLiteral("DNA");
    co_await folders->fetch();
    if (!self || !files || !folders)
        co_return;
    // Emitted once the folders are in, even if no file fetch follows; a completed file fetch emits
    // it a second time.
    Q_EMIT masterDataArrived();
    const RecordPtr<CorvaneFolder> dna = folders->findByName(dnaName);
    // Files are fetched only when the folder exists, has an id and none of its files is held yet.
    if (!dna || !dna->id || !files->findObjectIds(*dna->id).isEmpty())
        co_return;
    co_await files->fetch(*dna->id);
    if (self)
        Q_EMIT masterDataArrived();
}

const QList<BooleanOperation> &ZTUsersState::offeredOperations()
{
    static const QList<BooleanOperation> operations{BooleanOperation::all, BooleanOperation::not_,
                                                    BooleanOperation::any};
    return operations;
}

void ZTUsersState::ON_UserGroupsFilterChanged(const QList<CorvaneUserGroup> &groups)
{
    ZTTracerMixin::trace(logger());
    // The selector hands back the owner's own list: only another list is taken over.
    if (&groups != &m_groups)
        m_groups = groups;
    updateUserGroupsFilter();
}

void ZTUsersState::ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation operation)
{
    ZTTracerMixin::trace(logger());
    m_operation = operation;
    updateUserGroupsFilter();
}

void ZTUsersState::updateUserGroupsFilter()
{
    // The predicate owns a copy of the ids and the operation, so each change has to build and set
    // a new one. It is set before the signal, so listeners find the new filter in place.
    m_list.filtering().setOwnFilter(
        ZTUserGroupsFilter::keep(m_operation, ZTUserGroupsFilter::selectedIds(m_groups)));
    Q_EMIT groupFilterChanged();
}

void ZTUsersState::ON_UsersPagingChanged(const QList<qint64> &unfiltered,
                                         const QList<qint64> &filtered, const QList<qint64> &page)
{
    logger().log(Level::FINEST, QStringLiteral("unfiltered: %1, filtered: %2, page: %3")
                                    .arg(unfiltered.size())
                                    .arg(filtered.size())
                                    .arg(page.size()));
    m_unfiltered = unfiltered;
    m_filtered = filtered;
}

QList<qint64> ZTUsersState::spreadsheetExportIds() const
{
    const QList<qint64> &selected = m_list.selectedRecordIds();
    // A selection wins over the filter; without one, the export covers the filtered users of all
    // pages, as last reported.
    return selected.isEmpty() ? m_filtered : selected;
}

ZTUsersDrawerGates ZTUsersState::gates() const
{
    return ZTUsersDrawerGates::of(m_list.selectedRecordIds().size(), m_list.services().userInfo);
}

} // namespace zt
