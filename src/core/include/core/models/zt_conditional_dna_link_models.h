#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class ICampaignWeek;
struct ZTDnaLinkSources;
class ZTEventBus;
class ZTUserInfoModel;

// The user persister's read and write of one user record, through the call wrapper.
class IUserRecordAccess
{
public:
    virtual ~IUserRecordAccess() = default;
    virtual QCoro::Task<CallResult<std::optional<CorvaneUser>>> findById(qint64 customerId,
                                                                         qint64 id) = 0;
    // False when the server refused the record (another version, say).
    virtual QCoro::Task<CallResult<bool>> update(CorvaneUser user) = 0;
};

// Over the program's client, which outlives it.
class UserRecordAccess final : public IUserRecordAccess
{
public:
    explicit UserRecordAccess(Client &client)
        : m_client(client)
    {}
    QCoro::Task<CallResult<std::optional<CorvaneUser>>> findById(qint64 customerId,
                                                                 qint64 id) override;
    QCoro::Task<CallResult<bool>> update(CorvaneUser user) override;

private:
    Client &m_client;
};

// What the branch queries read, from the screen's stores (a folders store for the manager's
// list only, a campaign when the screen has one).
ZTDnaLinkSources dnaLinkSourcesOf(FilesStore &files, FoldersStore *folders,
                                  const ICampaignWeek *campaign);

// Whether the signed-in campaign user acts for more than one branch, and a revision that counts
// changes of his branch files. A decision is kept while the user record, its links definition
// or the campaign role is missing; it is worked out again after each user-info change (a
// debounced notification), a branch file's change notifies at once.
class ZTConditionalDnaLinkModel : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTConditionalDnaLinkModel")
    ~ZTConditionalDnaLinkModel() override;

    bool hasMultipleDnaLinks() const { return m_multiple; }
    int revision() const { return m_revision; }
    ZTUserInfoModel &userInfo() const { return m_userInfo; }
    ZTEventBus &bus() const { return m_bus; }
    void dispose() override;

    // Handlers, public for tests.
    void update();
    void ON_FileChanged(qint64 id, qint64 parentId);
    void EB_UserInfoModel(const UserInfoModelEvent &event);

protected:
    ZTConditionalDnaLinkModel(ZTEventBus &bus, ZTUserInfoModel &userInfo, FilesStore *files,
                              bool forManagers);

private:
    void scheduleUpdate();

    ZTEventBus &m_bus;
    ZTUserInfoModel &m_userInfo;
    bool m_forManagers;
    bool m_multiple = false;
    int m_revision = 0;
    ZTSubscription m_filesListener;
};

class ZTConditionalDnaLinkUserModel;
class ZTConditionalDnaLinkManagerModel;

// Makes a branch the user's active one: a fetched copy of his record with the link set, saved
// version-checked. A refused or failed save is reported and fires no dashboard update.
class ZTConditionalDnaLinkUserController final
{
public:
    explicit ZTConditionalDnaLinkUserController(ZTConditionalDnaLinkUserModel &model)
        : m_model(model)
    {}
    // True when the choice was saved; an id that is no record id does nothing.
    QCoro::Task<bool> setActiveDnaLink(qint64 id);

private:
    ZTConditionalDnaLinkUserModel &m_model;
};

// A manager's branch in memory only (the user-info model's own copy of his record); 0 or
// another id that is no record id: no branch.
class ZTConditionalDnaLinkManagerController final
{
public:
    explicit ZTConditionalDnaLinkManagerController(ZTConditionalDnaLinkManagerModel &model)
        : m_model(model)
    {}
    QCoro::Task<bool> setActiveDnaLink(qint64 id);

private:
    ZTConditionalDnaLinkManagerModel &m_model;
};

// The condition for campaign users who are no managers.
class ZTConditionalDnaLinkUserModel final : public ZTConditionalDnaLinkModel
{
    Q_OBJECT
public:
    ZTConditionalDnaLinkUserModel(IUserRecordAccess &users, ZTEventBus &bus,
                                  ZTUserInfoModel &userInfo, FilesStore *files);
    ZTConditionalDnaLinkUserController &controller() { return m_controller; }
    IUserRecordAccess &users() const { return m_users; }

private:
    IUserRecordAccess &m_users;
    ZTConditionalDnaLinkUserController m_controller;
};

// The condition for campaign managers; making it lets the manager act for branches.
class ZTConditionalDnaLinkManagerModel final : public ZTConditionalDnaLinkModel
{
    Q_OBJECT
public:
    ZTConditionalDnaLinkManagerModel(ZTEventBus &bus, ZTUserInfoModel &userInfo, FilesStore *files);
    ZTConditionalDnaLinkManagerController &controller() { return m_controller; }
    void doSetUserDnaLinkField(qint64 id);

private:
    ZTConditionalDnaLinkManagerController m_controller;
};

} // namespace zt
