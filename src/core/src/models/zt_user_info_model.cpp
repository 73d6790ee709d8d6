/*
 * Keeps the signed-in user with user info, customer, an optional impersonated customer and the
 * effective group names, and answers permission and branch-link questions from them. A
 * UserInfoEvent leads to set(), which fetches the missing parts one after the other and ends in
 * doUpdateAll(); a SignedOutEvent leads to doClear(). Entity pushes run through onPush() to
 * doUpdate(), which refetches what the push touches. m_given is the record last handed to set(),
 * while m_user can be an edited clone of it, made by editOwnUser(). Code that resumes after a wait
 * has to expect that the model is gone or the user has changed.
 */
#include "core/models/zt_user_info_model.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/i_campaign_week.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_session.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_server_utils/customer_name_util.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/endpoints/meta_parameter_source.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

namespace zt {

namespace {

QString rootCustomerName()
{
    return QStringLiteral("ZelmoTarrowin");
}

QString number(qint64 value)
{
    return QString::number(value);
}

// "{a, b}"
QString setText(const QStringList &names)
{
    return QLatin1Char('{') + names.join(QStringLiteral(", ")) + QLatin1Char('}');
}

void appendDistinct(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list.append(value);
}

// A link value as a record id: an integer above 0, or a text of one; else 0.
qint64 recordIdOf(const FieldValue &value)
{
    if (const auto *i = std::get_if<qint64>(&value))
        return isRecordId(std::optional<qint64>(*i)) ? *i : 0;
    if (const auto *text = std::get_if<QString>(&value))
        return toRecordId(*text);
    return 0;
}

// The elements of a list value, each read as a record id; the ones that are none are dropped.
QList<qint64> recordIdsOf(const FieldValue &value)
{
    QList<qint64> ids;
    const auto keep = [&ids](qint64 id) {
        if (id > 0)
            ids.append(id);
    };
    if (const auto *ints = std::get_if<QList<qint64>>(&value)) {
        for (qint64 id : *ints)
            keep(id);
    } else if (const auto *texts = std::get_if<QStringList>(&value)) {
        for (const QString &text : *texts)
            keep(toRecordId(text));
    } else if (const auto *json = std::get_if<JsonValue>(&value); json && json->isList()) {
        for (const JsonValue &element : *json->toList()) {
            if (element.isInt())
                keep(element.toInt());
            else if (const QString *text = element.stringIf())
                keep(toRecordId(*text));
        }
    }
    return ids;
}

// The texts of a list value, integers written as text; none when the value is no list.
std::optional<QStringList> textsOf(const FieldValue &value)
{
    QStringList texts;
    if (const auto *list = std::get_if<QStringList>(&value))
        return *list;
    // isValidForUsers() looks for both the user name and the user id in this one list, so ids are
    // compared as text.
    if (const auto *ints = std::get_if<QList<qint64>>(&value)) {
        for (qint64 i : *ints)
            texts.append(number(i));
        return texts;
    }
    if (const auto *json = std::get_if<JsonValue>(&value); json && json->isList()) {
        for (const JsonValue &element : *json->toList()) {
            if (element.isInt())
                texts.append(number(element.toInt()));
            else if (const QString *text = element.stringIf())
                texts.append(*text);
        }
        return texts;
    }
    return std::nullopt;
}

// Takes the definition off the record's list, which is made present either way.
void removeDefinition(CorvaneUser &record, const RecordPtr<CorvaneMetadataDefinition> &definition)
{
    if (definition)
        record.removeMetadataDefinitionId(*definition);
    else if (!record.metadataDefinitionIds)
        record.metadataDefinitionIds.emplace();
}

// True once the task ended, so that a latest query can wait for it.
QCoro::Task<bool> whenDone(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

template <class T>
RecordPtr<T> shared(CallResult<std::optional<T>> &&result)
{
    // A result that tests false becomes a null record. Callers that want to keep their old record
    // when a call fails therefore check isFailed() before they come here.
    if (!result)
        return nullptr;
    return std::make_shared<const T>(std::move(result).value());
}

template <class T>
void sortBySortString(QList<RecordPtr<T>> &records)
{
    // The stable sort leaves records that compare equal in the order they were found.
    std::stable_sort(
        records.begin(), records.end(),
        [](const RecordPtr<T> &a, const RecordPtr<T> &b) { return a->compareTo(*b) < 0; });
}

template <class T>
QList<qint64> idsOf(const QList<RecordPtr<T>> &records)
{
    QList<qint64> ids;
    for (const RecordPtr<T> &record : records)
        ids.append(record->id.value_or(0));
    return ids;
}

} // namespace

QString ZTUserGroupRef::text() const
{
    // All three forms end as one text: the id 17 becomes "17", which isValidForUserGroups() later
    // looks up to get the group's name.
    if (const auto *group = std::get_if<UserGroup>(&m_value))
        return userGroupName(*group);
    if (const auto *text = std::get_if<QString>(&m_value))
        return text->trimmed();
    return number(std::get<qint64>(m_value));
}

ZTUserInfoModel::ZTUserInfoModel(Client &client, IUserSession &session, ZTEventBus &bus,
                                 IConfigurationCustomer &configuration, ZTThemeModel *themeModel,
                                 const IRecordProvider<CorvaneCustomer> &customers, QObject *parent)
    : ZTUserInfoModel(client, session, bus, configuration, themeModel, customers, Options(), parent)
{}

ZTUserInfoModel::ZTUserInfoModel(Client &client, IUserSession &session, ZTEventBus &bus,
                                 IConfigurationCustomer &configuration, ZTThemeModel *themeModel,
                                 const IRecordProvider<CorvaneCustomer> &customers, Options options,
                                 QObject *parent)
    : ZTChangeNotifier(parent)
    , m_client(client)
    , m_session(session)
    , m_bus(bus)
    , m_configuration(configuration)
    , m_themeModel(themeModel)
    , m_customers(customers)
    , m_options(options)
{
    // Each handler registered here has its counterpart in unregisterHandlers(). One added only
    // here would stay on the bus after dispose().
    EventBusExtension::registerHandler(bus, this, &ZTUserInfoModel::EB_SignedOut);
    EventBusExtension::registerHandler(bus, this, &ZTUserInfoModel::EB_UserInfo);
    EventBusExtension::registerHandler(bus, this, &ZTUserInfoModel::EB_EntityCreated);
    EventBusExtension::registerHandler(bus, this, &ZTUserInfoModel::EB_EntityChanged);
    EventBusExtension::registerHandler(bus, this, &ZTUserInfoModel::EB_EntityDeleted);
    m_handlersRegistered = true;
}

ZTUserInfoModel::~ZTUserInfoModel()
{
    unregisterHandlers();
}

std::optional<qint64> ZTUserInfoModel::userId() const
{
    return m_user ? m_user->id : std::nullopt;
}

void ZTUserInfoModel::unregisterHandlers()
{
    // Both dispose() and the destructor come through here; the flag makes the second pass do
    // nothing.
    if (!m_handlersRegistered)
        return;
    m_handlersRegistered = false;
    EventBusExtension::unregisterHandler(this, &ZTUserInfoModel::EB_SignedOut);
    EventBusExtension::unregisterHandler(this, &ZTUserInfoModel::EB_UserInfo);
    EventBusExtension::unregisterHandler(this, &ZTUserInfoModel::EB_EntityCreated);
    EventBusExtension::unregisterHandler(this, &ZTUserInfoModel::EB_EntityChanged);
    EventBusExtension::unregisterHandler(this, &ZTUserInfoModel::EB_EntityDeleted);
}

void ZTUserInfoModel::dispose()
{
    unregisterHandlers();
    ZTChangeNotifier::dispose();
}

void ZTUserInfoModel::setUserGroupsStore(const IRecordProvider<CorvaneUserGroup> *store,
                                         StoreFetch fetch)
{
    // Only the pointer is kept, so the store has to live as long as it is set here; null means no
    // groups are known. The effective names are not worked out again at this point: that takes
    // refreshUserGroups() or another update.
    m_userGroups = store;
    m_fetchUserGroups = std::move(fetch);
}

void ZTUserInfoModel::setMetadataDefinitionsStore(
    const IRecordProvider<CorvaneMetadataDefinition> *store)
{
    m_metadataDefinitions = store;
}

void ZTUserInfoModel::setMetaParameterSource(const IMetaParameterSource *source)
{
    m_metaSource = source;
}

// --- the user ---------------------------------------------------------------------------

QCoro::Task<void> ZTUserInfoModel::set(RecordPtr<CorvaneUser> user)
{
    // The comparison is with the record as it was given, not with m_user, which may be an edited
    // clone by now. Handing in the same record again thus fetches nothing and keeps the local
    // edits.
    if (user.get() == m_given.get())
        co_return;
    // Drops the waits of an earlier set() before the new user is stored, so that a late answer for
    // the previous user cannot fill in this one's info or customer.
    dropSteps();
    // Each undefined set of group names is told once per user signed in.
    if (!user || !m_user || user->id != m_user->id)
        m_warnedUndefinedGroups.clear();
    m_given = user;
    m_user = user;

    // Each wait below gives nothing once a later set or a clear began, or the model went; the
    // calls themselves run on.
    if (!user || !user->active) {
        // Cleared before the wait, so isActive() already gives false while the sign-out call is
        // running. Listeners hear of it afterwards, through doUpdateAll().
        clearAccount();
        if (co_await m_signOutStep.ask(whenDone(doSignOutThisDevice())))
            doUpdateAll();
        co_return;
    }

    const qint64 authId = user->userInfo.value_or(0);
    auto info = co_await m_userInfoStep.ask(doClientCall(
        [this, authId] { return m_client.corvaneUserPersister.findUserInfoByAuthId(authId); },
        QStringLiteral("Fetch user info for authId ") + number(authId), reporter()));
    if (!info)
        co_return;
    // Without user info the loading still goes on, but isActive() stays false because it needs
    // m_userInfo.
    m_userInfo = std::move(*info).toOptional();
    if (m_userInfo && m_userInfo->blocked) {
        // A blocked account is signed out like an inactive one. m_user is kept here, so hasUser()
        // can be true while isActive() is false.
        clearAccount();
        if (co_await m_signOutStep.ask(whenDone(doSignOutThisDevice())))
            doUpdateAll();
        co_return;
    }

    const qint64 ownCustomerId = user->customerId;
    // A filled customer store answers at once, and that branch leaves the configuration and the
    // impersonation alone. Only with an empty store is the customer fetched and the configured
    // name read or written.
    if (m_customers.isEmpty()) {
        auto own = co_await m_customerStep.ask(doClientCall(
            [this, ownCustomerId] {
                return m_client.corvaneCustomerPersister.findById(ownCustomerId);
            },
            QStringLiteral("Fetch customer for customerId ") + number(ownCustomerId), reporter()));
        if (!own)
            co_return;
        // Has to be stored before isRootUser() is asked below, which reads the name of m_customer.
        m_customer = shared(std::move(*own));
        const QString configured = m_configuration.customer();
        // For a root user the configured name is a customer to impersonate, and if none is found
        // the impersonation stays as it was. In the other cases the configuration takes over the
        // name of the own customer, or an empty one when there is none.
        if (isRootUser() && !configured.isEmpty()) {
            auto other = co_await m_customerStep.ask(doClientCall(
                [this, &configured] {
                    return m_client.corvaneCustomerPersister.findByNameIgnoreCase(configured);
                },
                QStringLiteral("Fetch customer for name ") + configured, reporter()));
            if (!other)
                co_return;
            if (RecordPtr<CorvaneCustomer> found = shared(std::move(*other)))
                setImpersonateFor(std::move(found));
        } else {
            m_configuration.setCustomer(m_customer ? m_customer->name : QString());
        }
    } else {
        m_customer = m_customers.findById(ownCustomerId);
    }
    doUpdateAll();
}

void ZTUserInfoModel::dropSteps()
{
    m_userInfoStep.drop();
    m_customerStep.drop();
    m_signOutStep.drop();
}

void ZTUserInfoModel::clearAccount()
{
    // m_user is left alone: set() has stored the new one already, and doClear() resets it itself.
    m_userInfo.reset();
    m_customer.reset();
    m_impersonateFor.reset();
}

void ZTUserInfoModel::doUpdateAll()
{
    // Theme and groups come first, so that listeners find them up to date when they are told.
    doUpdateCustomerTheme();
    doUpdateUserGroups();
    notifyListeners();
}

QCoro::Task<void> ZTUserInfoModel::doClear()
{
    // The session is gone already: only the model forgets.
    dropSteps();
    // Forgotten as well, or else signing in again with the same record object would make set()
    // return without loading anything.
    m_given.reset();
    m_user.reset();
    m_warnedUndefinedGroups.clear();
    clearAccount();
    doUpdateAll();
    co_return;
}

QCoro::Task<void> ZTUserInfoModel::doSignOutThisDevice()
{
    // The call holds the session itself and not the model, so it does not reach through a model
    // that went while the call was running.
    IUserSession &session = m_session;
    co_await doClientCall([&session] { return session.signOutThisDevice(); },
                          QStringLiteral("Sign out this device"), reporter());
}

void ZTUserInfoModel::setImpersonateFor(RecordPtr<CorvaneCustomer> customer)
{
    // Impersonating the own customer is the same as not impersonating: for a user of customer 5,
    // passing customer 5 stores null. Passing null ends an impersonation.
    if (customer && m_user && customer->id == std::optional<qint64>(m_user->customerId))
        customer.reset();
    m_impersonateFor = std::move(customer);
    // Updated before the event goes out, since its receivers get this model and can read theme and
    // groups from it.
    doUpdateCustomerTheme();
    doUpdateUserGroups();
    m_bus.fire(UserIsImpersonatingEvent{this});
    notifyListeners();
}

void ZTUserInfoModel::doUpdateCustomerTheme()
{
    // The impersonated customer decides first, then the own one. With neither, for instance after
    // doClear(), the configured name picks the theme.
    const RecordPtr<CorvaneCustomer> &effective = m_impersonateFor ? m_impersonateFor : m_customer;
    const ZTTheme theme =
        effective ? ZTThemes::forCustomer(normalizeCustomerName(effective->name))
                  : ZTThemes::forCustomer(normalizeCustomerName(m_configuration.customer()),
                                          ZTTheme::ZelmoTarrowin);
    // The theme model is optional; the signal below goes out with or without it.
    if (m_themeModel)
        m_themeModel->setTheme(theme);
    Q_EMIT themeChosen(theme);
}

void ZTUserInfoModel::notifyListeners()
{
    // Every notification also goes to the bus, ahead of the direct listeners. An update that
    // resumes after dispose() no longer fires the bus event.
    if (!isDisposed())
        m_bus.fire(UserInfoModelEvent{this});
    ZTChangeNotifier::notifyListeners();
}

// --- groups -----------------------------------------------------------------------------

QList<RecordPtr<CorvaneUserGroup>> ZTUserInfoModel::allUserGroups() const
{
    QList<RecordPtr<CorvaneUserGroup>> groups;
    if (!m_userGroups)
        return groups;
    // An id whose record can no longer be found is left out, so callers can use each group without
    // a null check.
    for (qint64 id : m_userGroups->findIds({})) {
        if (auto group = m_userGroups->findById(id))
            groups.append(std::move(group));
    }
    return groups;
}

RecordPtr<CorvaneUserGroup> ZTUserInfoModel::userGroupById(qint64 id) const
{
    if (!m_userGroups)
        return nullptr;
    return m_userGroups->findById(id);
}

QStringList ZTUserInfoModel::collectUserGroups(QString (*field)(const CorvaneUserGroup &)) const
{
    // Debug groups are added first, by name, and then the user's own groups by id, active ones
    // only. Values are kept once: two groups with different names but the same description give
    // two names and one description. The name list and the description list therefore do not match
    // up by index.
    QStringList out;
    if (!m_debugUserGroups.isEmpty()) {
        finest(logger(), QStringLiteral("debugUserGroups: ") + setText(m_debugUserGroups));
        for (const RecordPtr<CorvaneUserGroup> &group : allUserGroups()) {
            if (group->active && m_debugUserGroups.contains(group->name))
                appendDistinct(out, field(*group));
        }
    }
    if (m_user && m_user->userGroupIds) {
        for (qint64 id : *m_user->userGroupIds) {
            const auto group = userGroupById(id);
            if (group && group->active)
                appendDistinct(out, field(*group));
        }
    }
    return out;
}

bool ZTUserInfoModel::doUpdateUserGroups()
{
    QStringList effective =
        collectUserGroups([](const CorvaneUserGroup &group) { return group.name; });
    QStringList pretty =
        collectUserGroups([](const CorvaneUserGroup &group) { return group.description; });
    // Compared before the new lists are moved in. A changed order counts as a change too, and
    // refreshUserGroups() notifies only when this is true.
    const bool changed = effective != m_effectiveUserGroups || pretty != m_prettyUserGroups;
    m_effectiveUserGroups = std::move(effective);
    m_prettyUserGroups = std::move(pretty);
    return changed;
}

void ZTUserInfoModel::refreshUserGroups()
{
    if (doUpdateUserGroups())
        notifyListeners();
}

void ZTUserInfoModel::setDebugUserGroups(const QStringList &names)
{
    // An empty list switches the debug groups off, and isValidForUserGroups() goes back to the
    // user's own groups.
    m_debugUserGroups.clear();
    for (const QString &name : names)
        appendDistinct(m_debugUserGroups, name);
    doUpdateUserGroups();
    notifyListeners();
}

// --- tests ------------------------------------------------------------------------------

std::optional<qint64> ZTUserInfoModel::customerId() const
{
    if (m_impersonateFor)
        return m_impersonateFor->id;
    if (m_user)
        return m_user->customerId;
    return std::nullopt;
}

bool ZTUserInfoModel::hasUser() const
{
    return m_user && m_user->id.has_value();
}

bool ZTUserInfoModel::isSignedIn() const
{
    return m_session.isSignedIn();
}

bool ZTUserInfoModel::isActive() const
{
    const RecordPtr<CorvaneCustomer> &effective = m_impersonateFor ? m_impersonateFor : m_customer;
    // Any part that is not loaded yet counts as inactive, so this stays false until set() has
    // brought in both customer and user info.
    return effective && effective->active && m_user && m_user->active && m_userInfo &&
           !m_userInfo->blocked;
}

bool ZTUserInfoModel::isRootUser() const
{
    // While a customer is impersonated this is true whatever the own customer is called, so the
    // root shortcuts in the tests below stay open.
    return m_impersonateFor || isOnRootScaffold();
}

bool ZTUserInfoModel::isOnRootScaffold() const
{
    return m_customer && m_customer->name == rootCustomerName();
}

bool ZTUserInfoModel::isManager() const
{
    return isValidForUserGroups({UserGroup::manager}, false);
}

bool ZTUserInfoModel::isAdministrator() const
{
    return isValidForUserGroups({UserGroup::admin}, false);
}

bool ZTUserInfoModel::isUploader() const
{
    return isValidForUserGroups({UserGroup::uploader}, false);
}

bool ZTUserInfoModel::isCampaign() const
{
    return isValidForUserGroups({UserGroup::campaign}, false);
}

bool ZTUserInfoModel::isValidForUserGroups(const QList<ZTUserGroupRef> &groups,
                                           bool validWhenNoGroups) const
{
    // With debug groups set, a root user is tested like anyone else. An empty request then goes on
    // too and ends at validWhenNoGroups.
    if ((isRootUser() || groups.isEmpty()) && m_debugUserGroups.isEmpty())
        return true;
    QStringList names;
    for (const ZTUserGroupRef &group : groups) {
        QString text = group.text();
        // An id is replaced by its group's name: "17" becomes "editors" if group 17 is active and
        // has that name. For an inactive group the text turns empty and is dropped below; for an
        // unknown id "17" stays and ends up among the undefined names.
        if (isRecordId(std::optional<QString>(text))) {
            if (const auto byId = userGroupById(toRecordId(text)))
                text = byId->active ? byId->name : QString();
        }
        if (!text.trimmed().isEmpty())
            appendDistinct(names, text);
    }
    // Reached with a filled request as well, for instance when it holds only ids of inactive
    // groups.
    if (names.isEmpty())
        return validWhenNoGroups;

    // Inactive groups are included, so asking for one by name gives no warning. Without debug
    // groups it does not match either, because collectUserGroups() leaves inactive groups out.
    QStringList storeNames;
    for (const RecordPtr<CorvaneUserGroup> &group : allUserGroups())
        storeNames.append(group->name);
    QStringList defined;
    QStringList undefined;
    for (const QString &name : std::as_const(names))
        (storeNames.contains(name) ? defined : undefined).append(name);

    if (!m_debugUserGroups.isEmpty())
        return std::any_of(defined.cbegin(), defined.cend(), [this](const QString &name) {
            return m_debugUserGroups.contains(name);
        });
    // Only a request without a single known name is warned about; one known name is enough to
    // leave the unknown ones unmentioned.
    if (defined.isEmpty()) {
        // The screens ask at every rebuild: each set is told once per sign-in.
        const QString text = setText(undefined);
        if (!m_warnedUndefinedGroups.contains(text)) {
            m_warnedUndefinedGroups.insert(text);
            logger().log(Level::WARNING, QStringLiteral("Undefined user-groups: ") + text);
        }
        return false;
    }
    return std::any_of(defined.cbegin(), defined.cend(), [this](const QString &name) {
        return m_effectiveUserGroups.contains(name);
    });
}

bool ZTUserInfoModel::isValidForUser(const IDatabaseObject &record) const
{
    if (isRootUser())
        return true;
    // A record whose name is no user link is not tied to a user and is open to everybody.
    if (!isUserLink(record.name))
        return true;
    if (!m_user || !m_user->id)
        return false;
    try {
        return recordIdFromUserLink(record.name) == *m_user->id;
    } catch (const std::exception &) {
        return false; // a link without a readable id names nobody
    }
}

bool ZTUserInfoModel::isValidForUsers(const FieldValue &users) const
{
    if (isRootUser())
        return true;
    // A value that is no list, or an empty list, restricts nobody. Otherwise the user name or the
    // id has to be in it; user 42 matches both the number 42 and the text "42".
    const std::optional<QStringList> texts = textsOf(users);
    if (!texts || texts->isEmpty())
        return true;
    if (m_userInfo && m_userInfo->userName && texts->contains(*m_userInfo->userName))
        return true;
    return m_user && m_user->id && texts->contains(number(*m_user->id));
}

// --- branch links -----------------------------------------------------------------------

QString ZTUserInfoModel::metaName(const QString &key, const QString &fallback) const
{
    // The field name can come from the meta parameters; without a source or with an empty value
    // the fallback applies.
    const QString name = m_metaSource ? m_metaSource->metaValue(key) : QString();
    return name.isEmpty() ? fallback : name;
}

QString ZTUserInfoModel::userDnaLinkField() const
{
    return metaName(QStringLiteral("metaUserDnaLink"), QStringLiteral("userShopDnaLink"));
}

QString ZTUserInfoModel::userDnaLinksField() const
{
    return metaName(QStringLiteral("metaUserDnaLinks"), QStringLiteral("userShopDnaLinks"));
}

RecordPtr<CorvaneMetadataDefinition> ZTUserInfoModel::findDefinition(const QString &inputType,
                                                                     const QString &fieldName) const
{
    if (!m_metadataDefinitions)
        return nullptr;
    FindIdsQuery<CorvaneMetadataDefinition> query;
    // The input type has to fit as well, so a field of the same name but another type is passed
    // over.
    query.filter = [&](const CorvaneMetadataDefinition &definition) {
        return definition.active && definition.inputType == inputType &&
               definition.name == fieldName;
    };
    for (qint64 id : m_metadataDefinitions->findIds(query)) {
        if (auto definition = m_metadataDefinitions->findById(id))
            return definition;
    }
    return nullptr;
}

RecordPtr<CorvaneMetadataDefinition> ZTUserInfoModel::getUserDnaLinkMetadataDefinition() const
{
    return findDefinition(QStringLiteral("DnaLink"), userDnaLinkField());
}

RecordPtr<CorvaneMetadataDefinition> ZTUserInfoModel::getUserDnaLinksMetadataDefinition() const
{
    return findDefinition(QStringLiteral("DnaLinks"), userDnaLinksField());
}

RecordPtr<CorvaneMetadataDefinition>
ZTUserInfoModel::getDnaFiliaalClosedDateMetadataDefinition() const
{
    return findDefinition(QStringLiteral("DateInput"),
                          metaName(QStringLiteral("metaDnaFiliaalClosedDate"),
                                   QStringLiteral("dna_filiaal_closed_date")));
}

bool ZTUserInfoModel::carries(const CorvaneUser &record,
                              const RecordPtr<CorvaneMetadataDefinition> &definition) const
{
    // A definition that was not found counts as not carried, so without a definitions store no
    // user carries a link.
    return definition && record.hasMetadataDefinitionId(*definition);
}

bool ZTUserInfoModel::isDnaUser() const
{
    if (isRootUser())
        return true;
    if (!m_user || !m_user->id)
        return false;
    return carries(*m_user, getUserDnaLinkMetadataDefinition());
}

qint64 ZTUserInfoModel::getUserDnaLinkRecordId() const
{
    // isDnaUser() is true for every root user, even one without a link, so the record is tested
    // again before its field is read. The result 0 means no link.
    if (!isDnaUser() || !m_user || !carries(*m_user, getUserDnaLinkMetadataDefinition()))
        return 0;
    return recordIdOf(m_user->getField(userDnaLinkField()));
}

// The list links of the own record, when it is a branch user's that carries the list.
QList<qint64> ZTUserInfoModel::linkedIdsOfList() const
{
    // Other than for root users, both definitions are needed: isDnaUser() asks for the single link
    // and carries() for the list. A user with only the list gets nothing here, while
    // isValidDnaUser() does look at it.
    if (!isDnaUser() || !m_user || !carries(*m_user, getUserDnaLinksMetadataDefinition()))
        return {};
    return recordIdsOf(m_user->getField(userDnaLinksField()));
}

QList<qint64> ZTUserInfoModel::getUserDnaLinksRecordIds(const ZTDnaLinkSources &sources) const
{
    QList<qint64> ids;
    if (!sources.files)
        return ids;
    for (qint64 id : linkedIdsOfList()) {
        if (sources.files->findById(id))
            ids.append(id);
    }
    return ids;
}

QCoro::Task<QList<qint64>>
ZTUserInfoModel::getUserDnaLinksRecordIdsFromFilesStore(ZTDnaLinkSources sources)
{
    // The sources are taken by value because the coroutine still uses them after a wait, when a
    // caller's object could be gone.
    QList<qint64> ids;
    if (!sources.fetchFileById)
        co_return ids;
    // The ids are read once, before the first wait, so a user that is swapped in meanwhile does
    // not alter this run.
    for (qint64 id : linkedIdsOfList()) {
        if (co_await sources.fetchFileById(id))
            ids.append(id);
    }
    co_return ids;
}

QCoro::Task<QList<qint64>> ZTUserInfoModel::getUserDnaLinksRecordIdsSorted(ZTDnaLinkSources sources)
{
    QList<RecordPtr<CorvaneFile>> files;
    if (!sources.fetchFileById)
        co_return QList<qint64>();
    for (qint64 id : linkedIdsOfList()) {
        const RecordPtr<CorvaneFile> file = co_await sources.fetchFileById(id);
        // Inactive files are dropped here, unlike in the two unsorted variants, which only ask
        // whether the file exists.
        if (file && file->active)
            files.append(file);
    }
    sortBySortString(files);
    co_return idsOf(files);
}

QCoro::Task<QList<qint64>>
ZTUserInfoModel::getManagerDnaLinksRecordIdsSorted(ZTDnaLinkSources sources)
{
    QList<qint64> ids;
    if (!isManager() || !sources.campaign || !sources.campaign->hasSelectedWeekFolder() ||
        !sources.findFolderByName || !sources.files)
        co_return ids;
    const auto folder = sources.findFolderByName(QStringLiteral("DNA"));
    if (!folder || !folder->id)
        co_return ids;
    const qint64 folderId = *folder->id;
    QList<RecordPtr<CorvaneFile>> files;
    FindIdsQuery<CorvaneFile> inFolder;
    inFolder.parentId = folderId;
    for (qint64 id : sources.files->findIds(inFolder)) {
        if (auto file = sources.files->findById(id))
            files.append(std::move(file));
    }
    // The server is asked only when the store holds no file of the folder. The model is used again
    // afterwards, hence the guard around the wait.
    if (files.isEmpty() && sources.fetchFolder) {
        QPointer<ZTUserInfoModel> self(this);
        files = co_await sources.fetchFolder(folderId);
        if (!self)
            co_return ids;
    }
    // Keeps the files whose name is a whole number from 1 up: "12" and " 7 " stay, while "0", "-3"
    // and "info" go.
    files.removeIf([](const RecordPtr<CorvaneFile> &file) {
        bool ok = false;
        const qint64 value = file->name.trimmed().toLongLong(&ok);
        return !ok || value < 1;
    });
    sortBySortString(files);
    ids = idsOf(files);
    const QString field = userDnaLinksField();
    // The query also writes its result into the own user's list field, even an empty one, and so
    // leads to a notification, debounced so that calls in quick succession are told together. The
    // field counts for linkedIdsOfList() only if the user also carries the list definition, which
    // doImpersonateManagerForDnaFilialen() can add.
    editOwnUser([&](CorvaneUser &user) { user.setField(field, FieldValue(ids)); });
    notifyListenersDebounced(m_options.managerLinksDebounceMs);
    co_return ids;
}

bool ZTUserInfoModel::isValidDnaUser(const ZTDnaLinkSources &sources) const
{
    if (isRootUser())
        return true;
    if (!m_user || !m_user->id)
        return false;
    // Collects the single link and the list links independently, so either is enough. At least one
    // of them has to be an active file in the store; without a store the answer is no.
    QList<qint64> candidates;
    if (carries(*m_user, getUserDnaLinkMetadataDefinition())) {
        if (const qint64 id = recordIdOf(m_user->getField(userDnaLinkField())))
            candidates.append(id);
    }
    if (carries(*m_user, getUserDnaLinksMetadataDefinition()))
        candidates.append(recordIdsOf(m_user->getField(userDnaLinksField())));
    if (!sources.files)
        return false;
    return std::any_of(candidates.cbegin(), candidates.cend(), [&](qint64 id) {
        const auto file = sources.files->findById(id);
        return file && file->active;
    });
}

QString ZTUserInfoModel::dnaClosedDate(const ZTDnaLinkSources &sources) const
{
    if (!m_user || !carries(*m_user, getUserDnaLinkMetadataDefinition()))
        return QStringLiteral("--");
    const qint64 branchId = recordIdOf(m_user->getField(userDnaLinkField()));
    if (branchId == 0)
        return QStringLiteral("--");
    // Stands in for a closing date that is not known, while "--" means there is no link. It is
    // midnight in local time because the result is formatted in local time: at UTC-5 the value 0
    // would come out as 31 December 1969.
    const qint64 unknown =
        QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
    qint64 closedAt = unknown;
    if (sources.files) {
        const auto file = sources.files->findById(branchId);
        const RecordPtr<CorvaneMetadataDefinition> closedDate =
            getDnaFiliaalClosedDateMetadataDefinition();
        if (file && closedDate && file->hasMetadataDefinitionId(*closedDate)) {
            const FieldValue value = file->getField(closedDate->name);
            if (const auto *ms = std::get_if<qint64>(&value))
                closedAt = *ms;
        }
    }
    return DateTimeExtension::toFormattedDate(
        QDateTime::fromMSecsSinceEpoch(closedAt, Qt::LocalTime));
}

bool ZTUserInfoModel::isImpersonatingManagerForDnaFilialen(const CorvaneUser *record) const
{
    if (!isManager())
        return false;
    // Without a record the question is about the own user; carrying either of the two definitions
    // is enough.
    const CorvaneUser *subject = record ? record : m_user.get();
    if (!subject)
        return false;
    return carries(*subject, getUserDnaLinkMetadataDefinition()) ||
           carries(*subject, getUserDnaLinksMetadataDefinition());
}

void ZTUserInfoModel::editOwnUser(const std::function<void(CorvaneUser &)> &edit)
{
    if (!m_user)
        return;
    // The edit is made on a clone that then replaces m_user, so others who hold the old record,
    // m_given among them, see no change. Nothing is sent to the server here, and the edits last
    // until set() stores another record or doClear() runs.
    auto copy = std::make_shared<CorvaneUser>(m_user->clone());
    edit(*copy);
    m_user = std::move(copy);
}

void ZTUserInfoModel::doImpersonateManagerForDnaFilialen()
{
    if (!isManager() || !m_user)
        return;
    const auto single = getUserDnaLinkMetadataDefinition();
    const auto list = getUserDnaLinksMetadataDefinition();
    editOwnUser([&](CorvaneUser &user) {
        for (const auto &definition : {single, list}) {
            // A definition that is missing or has no usable id is skipped, since the user's list
            // refers to definitions by id.
            if (definition && isRecordId(definition->id))
                user.addMetadataDefinitionId(*definition);
        }
    });
    notifyListeners();
}

void ZTUserInfoModel::doImpersonateDnaFiliaal(qint64 recordId)
{
    if (!isManager() || !m_user)
        return;
    const QString field = userDnaLinkField();
    // Sets only the link value; it takes effect once the user also carries the definition. A
    // recordId of 0 reads back as no link.
    editOwnUser([&](CorvaneUser &user) { user.setField(field, FieldValue(recordId)); });
    notifyListeners();
}

void ZTUserInfoModel::doCancelImpersonateManagerForDnaFilialen(CorvaneUser &record)
{
    if (!isManager())
        return;
    // Works on the caller's record directly and leaves m_user as it is. The link values stay in
    // their fields, but without the definitions carries() fails and they are no longer read.
    removeDefinition(record, getUserDnaLinkMetadataDefinition());
    removeDefinition(record, getUserDnaLinksMetadataDefinition());
    notifyListeners();
}

void ZTUserInfoModel::doCancelImpersonateManagerForDnaFilialen()
{
    if (!isManager() || !m_user)
        return;
    editOwnUser([this](CorvaneUser &user) {
        removeDefinition(user, getUserDnaLinkMetadataDefinition());
        removeDefinition(user, getUserDnaLinksMetadataDefinition());
    });
    notifyListeners();
}

// --- bus handlers and pushes ------------------------------------------------------------

void ZTUserInfoModel::EB_SignedOut(const SignedOutEvent &)
{
    trace(logger());
    detach(doClear(), "clearing the user info");
}

void ZTUserInfoModel::EB_UserInfo(const UserInfoEvent &event)
{
    trace(logger());
    detach(set(event.user), "setting the user info");
}

void ZTUserInfoModel::EB_EntityCreated(const CorvaneEntityCreated &message)
{
    // The parts of the message are handed over as values, because onPush() can still be running
    // after this handler has returned and the message is gone.
    detach(onPush(message.className, message.id, message.toString()), "user info push");
}

void ZTUserInfoModel::EB_EntityChanged(const CorvaneEntityChanged &message)
{
    detach(onPush(message.className, message.id, message.toString()), "user info push");
}

void ZTUserInfoModel::EB_EntityDeleted(const CorvaneEntityDeleted &message)
{
    detach(onPush(message.className, message.id, message.toString()), "user info push");
}

QCoro::Task<void> ZTUserInfoModel::onPush(QString className, qint64 id, QString jsonText)
{
    const bool record = className == entityClassName(EntityClass::CorvaneUser) ||
                        className == entityClassName(EntityClass::CorvaneCustomer);
    const bool group = className == entityClassName(EntityClass::CorvaneUserGroup);
    if (!record && !group)
        co_return;
    QPointer<ZTUserInfoModel> self(this);
    // The handlers start this detached and nobody waits for its outcome, so whatever the fetch or
    // the update throws is caught and logged here.
    try {
        if (record) {
            trace(logger(), jsonText);
        } else if (m_fetchUserGroups) {
            // The groups are fetched before doUpdate() runs, because it works out the names from
            // what the store holds at that moment.
            co_await m_fetchUserGroups();
            if (!self)
                co_return;
        }
        co_await doUpdate(className, id);
    } catch (const std::exception &error) {
        if (self)
            warning(logger(), QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> ZTUserInfoModel::doUpdate(QString className, qint64 id)
{
    QPointer<ZTUserInfoModel> self(this);
    RecordPtr<CorvaneUser> eventUser = m_given;
    if (className == entityClassName(EntityClass::CorvaneUser)) {
        // Pushes about other users are ignored, as are all user pushes while nobody is signed in.
        if (!m_user || m_user->id != std::optional<qint64>(id))
            co_return;
        const qint64 ownCustomerId = m_user->customerId;
        auto fetched = co_await doClientCall(
            [this, ownCustomerId, id] {
                return m_client.corvaneUserPersister.findById(ownCustomerId, id);
            },
            QStringLiteral("Fetch user for id ") + number(id), reporter());
        // A failed refetch is no answer: the user stays, and the failure was reported.
        if (!self || fetched.isFailed())
            co_return;
        // A fetch that succeeds but finds no record gives null, and set() answers null by clearing
        // the account and signing out this device. A push about the deletion of the own user takes
        // this path.
        eventUser = shared(std::move(fetched));
        co_await set(eventUser);
        if (!self)
            co_return;
        if (eventUser) {
            co_await doRefreshOwnCustomer();
            if (!self)
                co_return;
            doUpdateUserGroups();
        }
    } else if (className == entityClassName(EntityClass::CorvaneCustomer)) {
        // Only a push about the customer being impersonated gets past this test.
        if (!m_impersonateFor || m_impersonateFor->id != std::optional<qint64>(id))
            co_return;
        auto fetched = co_await doClientCall(
            [this, id] { return m_client.corvaneCustomerPersister.findById(id); },
            QStringLiteral("Fetch customer for id ") + number(id), reporter());
        if (!self || fetched.isFailed())
            co_return;
        // If the customer no longer exists this becomes null, which ends the impersonation.
        m_impersonateFor = shared(std::move(fetched));
        doUpdateUserGroups();
    } else if (className == entityClassName(EntityClass::CorvaneUserGroup)) {
        doUpdateUserGroups();
    } else {
        co_return;
    }
    // This model listens to the same event, so it comes back through EB_UserInfo() to set(). As
    // the event carries the record that m_given already holds, set() returns at once instead of
    // loading everything again.
    m_bus.fire(UserInfoEvent{this, eventUser});
    notifyListeners();
}

QCoro::Task<void> ZTUserInfoModel::doRefreshOwnCustomer()
{
    if (!m_user)
        co_return;
    const qint64 ownCustomerId = m_user->customerId;
    // The same choice as in set(): a filled store answers directly, otherwise the server is asked.
    if (!m_customers.isEmpty()) {
        m_customer = m_customers.findById(ownCustomerId);
        co_return;
    }
    QPointer<ZTUserInfoModel> self(this);
    auto own = co_await doClientCall(
        [this, ownCustomerId] { return m_client.corvaneCustomerPersister.findById(ownCustomerId); },
        QStringLiteral("Fetch customer for customerId ") + number(ownCustomerId), reporter());
    // A failed call keeps the customer known so far, whereas a successful one without a record
    // clears it.
    if (self && !own.isFailed())
        m_customer = shared(std::move(own));
}

// --- failures ---------------------------------------------------------------------------

// Failed calls are told to the user through the error report; the call itself was logged by
// the wrapper.
OnCallError ZTUserInfoModel::reporter()
{
    // A failure can arrive after the model is gone. The report needs the model's bus, so in that
    // case it is left out.
    QPointer<ZTUserInfoModel> self(this);
    return [self](const CallFailure &failure) -> QCoro::Task<void> {
        if (self)
            ZTErrorHandlingMixin::doReportErrorResult(self->m_bus, failure);
        co_return;
    };
}

} // namespace zt
