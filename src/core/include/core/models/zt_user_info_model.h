#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/i_record_provider.h"
#include "core/stores/i_store_user_info.h"
#include "core/theme/zt_theme.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_server_utils/entity_class.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/client/auth_records.h"
#include "protocol/messages/push_messages_fwd.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <variant>

namespace zt {

class Client;
class ICampaignWeek;
class IConfigurationCustomer;
class IMetaParameterSource;
class IUserSession;
class ZTEventBus;
class ZTThemeModel;

// One element of a group test: a built-in group, a group name, or a group record id (as a
// number or as its text).
class ZTUserGroupRef final
{
public:
    ZTUserGroupRef(UserGroup group)
        : m_value(group)
    {}
    ZTUserGroupRef(QString nameOrId)
        : m_value(std::move(nameOrId))
    {}
    ZTUserGroupRef(qint64 id)
        : m_value(id)
    {}
    ZTUserGroupRef(int id)
        : m_value(qint64(id))
    {}

    // The group's name, the trimmed text, or the id as text.
    QString text() const;

private:
    std::variant<UserGroup, QString, qint64> m_value;
};

// What the branch-link queries read of the screen's stores. The files store is reached through
// its record interface and two calls of its own.
struct ZTDnaLinkSources
{
    const IRecordProvider<CorvaneFile> *files = nullptr;
    // The files store's fetchById (loads the record when it is not cached).
    std::function<QCoro::Task<RecordPtr<CorvaneFile>>(qint64 id)> fetchFileById;
    // The files store's fetch of one folder; for the manager's list only.
    std::function<QCoro::Task<QList<RecordPtr<CorvaneFile>>>(qint64 folderId)> fetchFolder;
    // The folders store's folder of that name; for the manager's list only.
    std::function<RecordPtr<CorvaneFolder>(const QString &name)> findFolderByName;
    // The campaign model, when the screen has one.
    const ICampaignWeek *campaign = nullptr;
};

// The one app-wide model of who is signed in: the user's record, the own customer, the
// customer worked for (root users only), the sign-in account record and the user's groups,
// from which every role test is answered. Role tests decide what is shown; the server decides
// what is allowed. Records from the server and the stores are never edited: the acting links of
// a manager go into the model's own copy of the user record.
class ZTUserInfoModel final : public ZTChangeNotifier,
                              public IStoreUserInfo,
                              public ZTTracerMixin,
                              public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserInfoModel")

    struct Options
    {
        // The delay of the notification after the manager's branch list was written.
        int managerLinksDebounceMs = ZTChangeNotifier::kDefaultDebounceMs;
    };

    // Calls the user-groups store's fetch.
    using StoreFetch = std::function<QCoro::Task<void>()>;

    // The theme model may be null: the chosen theme is then only signalled.
    ZTUserInfoModel(Client &client, IUserSession &session, ZTEventBus &bus,
                    IConfigurationCustomer &configuration, ZTThemeModel *themeModel,
                    const IRecordProvider<CorvaneCustomer> &customers, Options options,
                    QObject *parent = nullptr);
    ZTUserInfoModel(Client &client, IUserSession &session, ZTEventBus &bus,
                    IConfigurationCustomer &configuration, ZTThemeModel *themeModel,
                    const IRecordProvider<CorvaneCustomer> &customers, QObject *parent = nullptr);
    ~ZTUserInfoModel() override;

    // Set once by the root controller after it made the stores; before that no group and no
    // branch definition is known.
    void setUserGroupsStore(const IRecordProvider<CorvaneUserGroup> *store, StoreFetch fetch = {});
    void setMetadataDefinitionsStore(const IRecordProvider<CorvaneMetadataDefinition> *store);
    // The customer configuration's metadata field names ("metaUserDnaLink", ...).
    void setMetaParameterSource(const IMetaParameterSource *source);

    // Replaces the user and everything derived from it. The very object already held changes
    // nothing; an equal new object refreshes everything. No record, an inactive one or a
    // blocked account signs this device out.
    QCoro::Task<void> set(RecordPtr<CorvaneUser> user);

    const std::optional<AuthUserInfo> &userInfo() const { return m_userInfo; }
    // The model's own user record: the record given to set, or its copy with acting links.
    const RecordPtr<CorvaneUser> &user() const { return m_user; }
    const RecordPtr<CorvaneCustomer> &customer() const { return m_customer; }
    const RecordPtr<CorvaneCustomer> &impersonateFor() const { return m_impersonateFor; }
    // Starts working for another customer; the own customer (or none) ends it. Fires
    // UserIsImpersonatingEvent and notifies in either case.
    void setImpersonateFor(RecordPtr<CorvaneCustomer> customer);

    // Distinct names and descriptions of the user's active groups (plus active debug groups).
    const QStringList &effectiveUserGroups() const { return m_effectiveUserGroups; }
    const QStringList &prettyUserGroups() const { return m_prettyUserGroups; }
    const QStringList &debugUserGroups() const { return m_debugUserGroups; }
    // Replaces the groups a root user tests the system as; recomputes and notifies.
    void setDebugUserGroups(const QStringList &names);
    // Recomputes both group lists, without notification; answers whether they changed.
    bool doUpdateUserGroups();
    // Recomputes both group lists and notifies when they changed: for a caller that filled the
    // groups store itself (the sign-in start), so controls built before see the groups.
    void refreshUserGroups();

    // Fires UserInfoModelEvent (unless disposed), then notifies the listeners.
    void notifyListeners() override;
    // Unregisters the bus handlers and silences the notifier.
    void dispose() override;

    std::optional<qint64> customerId() const override;
    std::optional<qint64> userId() const override;
    std::optional<QString> userName() const override
    {
        return m_userInfo ? m_userInfo->userName : std::nullopt;
    }
    bool seesAllUsers() const override
    {
        return !isNotImpersonating() || isAdministrator() || isManager();
    }
    bool hasCustomer() const { return customerId().has_value(); }
    bool hasUser() const;
    bool isValid() const { return hasCustomer() && hasUser(); }
    bool isInvalid() const { return !isValid(); }
    bool isSignedIn() const override;
    bool isNotSignedIn() const { return !isSignedIn(); }
    bool isActive() const;
    bool isNotActive() const { return !isActive(); }
    bool isNotImpersonating() const { return !m_impersonateFor; }
    bool isRootUser() const;
    bool isOnRootScaffold() const;
    bool isRootUserWithoutDebugGroups() const
    {
        return isRootUser() && m_debugUserGroups.isEmpty();
    }

    bool isManager() const;
    bool isAdministrator() const;
    bool isUploader() const;
    bool isCampaign() const;
    bool isNotManager() const { return !isManager(); }
    bool isNotUploader() const { return !isUploader(); }
    bool isNotCampaign() const { return !isCampaign(); }
    bool isValidForUserGroups(const QList<ZTUserGroupRef> &groups,
                              bool validWhenNoGroups = true) const;
    bool isNotValidForUserGroups(const QList<ZTUserGroupRef> &groups) const
    {
        return !isValidForUserGroups(groups);
    }
    // False only for a record whose name is another user's link ("#user:<id>;").
    bool isValidForUser(const IDatabaseObject &record) const;
    // Whether a list of user names and ids admits this user; an empty list or a value that is
    // no list admits everyone.
    bool isValidForUsers(const FieldValue &users) const;

    // The branch-link definitions, or null when the customer defines none.
    RecordPtr<CorvaneMetadataDefinition> getUserDnaLinkMetadataDefinition() const;
    RecordPtr<CorvaneMetadataDefinition> getUserDnaLinksMetadataDefinition() const;
    RecordPtr<CorvaneMetadataDefinition> getDnaFiliaalClosedDateMetadataDefinition() const;

    bool isDnaUser() const;
    qint64 getUserDnaLinkRecordId() const;
    // The linked ids whose files are cached (no server call).
    QList<qint64> getUserDnaLinksRecordIds(const ZTDnaLinkSources &sources) const;
    // The ids of the user record's list of links as they stand, none looked up.
    QList<qint64> getUserDnaLinksOfRecord() const { return linkedIdsOfList(); }
    // The linked ids that exist, each loaded into the files store.
    QCoro::Task<QList<qint64>> getUserDnaLinksRecordIdsFromFilesStore(ZTDnaLinkSources sources);
    // The ids of the linked active branch files, in sort-string order.
    QCoro::Task<QList<qint64>> getUserDnaLinksRecordIdsSorted(ZTDnaLinkSources sources);
    // A manager's links to all branches of the customer (the "DNA" folder's files), also
    // written into the model's own user record.
    QCoro::Task<QList<qint64>> getManagerDnaLinksRecordIdsSorted(ZTDnaLinkSources sources);
    bool isValidDnaUser(const ZTDnaLinkSources &sources) const;
    bool isNotValidDnaUser(const ZTDnaLinkSources &sources) const
    {
        return !isValidDnaUser(sources);
    }
    // "yyyy-MM-dd" of the branch's closing date; 1970-01-01 (local) when unknown; "--" without
    // a branch link.
    QString dnaClosedDate(const ZTDnaLinkSources &sources) const;

    // Acting as branches, for managers, in memory only (the model's own user record).
    bool isImpersonatingManagerForDnaFilialen(const CorvaneUser *record = nullptr) const;
    void doImpersonateManagerForDnaFilialen();
    void doImpersonateDnaFiliaal(qint64 recordId);
    // Removes the acting links from the caller's own copy of a user record.
    void doCancelImpersonateManagerForDnaFilialen(CorvaneUser &record);
    // Removes them from the model's own user record.
    void doCancelImpersonateManagerForDnaFilialen();

Q_SIGNALS:
    // The customer's theme, chosen after every change of the user or the impersonation.
    void themeChosen(ZTTheme theme);

private:
    void EB_SignedOut(const SignedOutEvent &event);
    void EB_UserInfo(const UserInfoEvent &event);
    void EB_EntityCreated(const CorvaneEntityCreated &message);
    void EB_EntityChanged(const CorvaneEntityChanged &message);
    void EB_EntityDeleted(const CorvaneEntityDeleted &message);
    void unregisterHandlers();

    QCoro::Task<void> onPush(QString className, qint64 id, QString jsonText);
    QCoro::Task<void> doUpdate(QString className, qint64 id);
    QCoro::Task<void> doClear();
    QCoro::Task<void> doSignOutThisDevice();
    QCoro::Task<void> doRefreshOwnCustomer();
    void clearAccount();
    // No step of an earlier call of set goes on.
    void dropSteps();
    void doUpdateAll();
    void doUpdateCustomerTheme();
    QStringList collectUserGroups(QString (*field)(const CorvaneUserGroup &)) const;
    QList<RecordPtr<CorvaneUserGroup>> allUserGroups() const;
    RecordPtr<CorvaneUserGroup> userGroupById(qint64 id) const;
    RecordPtr<CorvaneMetadataDefinition> findDefinition(const QString &inputType,
                                                        const QString &fieldName) const;
    QString metaName(const QString &key, const QString &fallback) const;
    QString userDnaLinkField() const;
    QString userDnaLinksField() const;
    QList<qint64> linkedIdsOfList() const;
    bool carries(const CorvaneUser &record, const RecordPtr<CorvaneMetadataDefinition> &d) const;
    // Edits a new copy of the model's user record, which then replaces it.
    void editOwnUser(const std::function<void(CorvaneUser &)> &edit);
    // The onError of every call: reports the failure on the bus.
    OnCallError reporter();

    Client &m_client;
    IUserSession &m_session;
    ZTEventBus &m_bus;
    IConfigurationCustomer &m_configuration;
    ZTThemeModel *m_themeModel = nullptr;
    const IRecordProvider<CorvaneCustomer> &m_customers;
    Options m_options;
    const IRecordProvider<CorvaneUserGroup> *m_userGroups = nullptr;
    StoreFetch m_fetchUserGroups;
    const IRecordProvider<CorvaneMetadataDefinition> *m_metadataDefinitions = nullptr;
    const IMetaParameterSource *m_metaSource = nullptr;

    std::optional<AuthUserInfo> m_userInfo;
    RecordPtr<CorvaneUser> m_given; // the object given to set, for the identity test
    RecordPtr<CorvaneUser> m_user;
    RecordPtr<CorvaneCustomer> m_customer;
    RecordPtr<CorvaneCustomer> m_impersonateFor;
    QStringList m_effectiveUserGroups;
    QStringList m_debugUserGroups;
    QStringList m_prettyUserGroups;
    // The sets of undefined group names told since this user signed in.
    mutable QSet<QString> m_warnedUndefinedGroups;
    // The steps of the latest call of set: an older one stops when a newer one began, or the
    // model cleared.
    ZTLatestQuery<CallResult<std::optional<AuthUserInfo>>> m_userInfoStep{this, "user info"};
    ZTLatestQuery<CallResult<std::optional<CorvaneCustomer>>> m_customerStep{this,
                                                                             "user's customer"};
    ZTLatestQuery<bool> m_signOutStep{this, "signing out an inactive user"};
    bool m_handlersRegistered = false;
};

} // namespace zt
