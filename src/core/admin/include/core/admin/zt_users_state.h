#pragma once

#include "core/admin/zt_users_rules.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QObject>
#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class FilesStore;
class FoldersStore;
class ZTCustomerConfiguration;
class ZTListAppState;

// What the users list reads beyond the template's services; each may be missing.
struct ZTUsersServices
{
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    const ZTCustomerConfiguration *configuration = nullptr; // names the DNA folder
};

// What the users list adds to the template's state: the toolbar's user-group filter (copies of
// the cached groups ticked by "__selected", the operation; neither is saved), the ids the
// list last reported before and after its filters, the drawer's gates and the master data it
// fetches when attached. The store's records are never marked.
class ZTUsersState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersApp")

    ZTUsersState(ZTListAppState &list, ZTUsersServices services, QObject *parent = nullptr);
    ~ZTUsersState() override;

    ZTListAppState &list() const { return m_list; }
    // Once: the group copies, and the top folders (then the DNA folder's files) when the files
    // store holds none, or one for an administrator or a manager.
    QCoro::Task<> start();

    // ---- the user-group filter (filter 3 of the list)
    // The owner's copies the selector ticks; they live as long as the state.
    QList<CorvaneUserGroup> &groupCopies() { return m_groups; }
    BooleanOperation groupOperation() const { return m_operation; }
    static const QList<BooleanOperation> &offeredOperations();
    void ON_UserGroupsFilterChanged(const QList<CorvaneUserGroup> &groups);
    void ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation operation);

    // ---- the list's report
    void ON_UsersPagingChanged(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                               const QList<qint64> &page);
    const QList<qint64> &unfilteredIds() const { return m_unfiltered; }
    const QList<qint64> &filteredIds() const { return m_filtered; }
    // The spreadsheet export's ids: the selection, else the filtered ids.
    QList<qint64> spreadsheetExportIds() const;

    ZTUsersDrawerGates gates() const;

Q_SIGNALS:
    void groupFilterChanged();
    // The folders or the DNA files arrived.
    void masterDataArrived();

private:
    void updateUserGroupsFilter();
    QCoro::Task<> fetchMasterData();

    ZTListAppState &m_list;
    ZTUsersServices m_services;
    QList<CorvaneUserGroup> m_groups;
    BooleanOperation m_operation = BooleanOperation::any;
    QList<qint64> m_unfiltered;
    QList<qint64> m_filtered;
    bool m_started = false;
};

} // namespace zt
