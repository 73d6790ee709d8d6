/*
 * Prepares the application after a sign-in: it makes sure that a customer and the user's own
 * record exist, then fills the stores and loads the configuration. schedule() starts a timer that
 * leads to run(), and after a successful run two more timers announce the sign-in and, for a user
 * who already had a record, consider development data. Each load carries a ticket, and goesOn()
 * tests it after the waits, so a sign-out, cancel() or newer load ends the old one. A failed step
 * of the user record signs the device out instead of going on half prepared.
 */
#include "core/session/zt_sign_in_bootstrap.h"

#include "core/application/corvane_application_impl.h"
#include "core/composition/zt_provide_core.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/events/app_events.h"
#include "core/models/maintenance_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/session/zt_session_manager.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/user_groups_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"

#include <QPointer>

namespace zt {

namespace {

// The part of the e-mail from its first "@" on (all of it without one), lower-cased.
QString mailDomainOf(const QString &email)
{
    // The "@" stays in the result, so a domain is compared as a whole: "@example.org" does not
    // match a customer with "ample.org". Text without "@" can match no customer, since the other
    // side of the comparison starts with one.
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return (at < 0 ? email : email.mid(at)).toLower();
}

// Whether the bootstrap of that load may go on: no sign-out, no disconnection since, and the
// bootstrap lives. The session manager outlives the bootstrap.
bool goesOn(const ZTLatestLoad::Ticket &ticket, const ZTSessionManager &session)
{
    // The ticket is tested first, so callers can use this right after a wait, before they touch
    // the bootstrap's members.
    return ticket && session.hasSignedInAccount();
}

} // namespace

ZTSignInBootstrapDeps ZTSignInBootstrapDeps::fromScope(const ZTProvider &scope,
                                                       const ZTCoreDeps &deps)
{
    return ZTSignInBootstrapDeps{
        .client = deps.client,
        .sessionManager = deps.sessionManager,
        .bus = deps.bus,
        .userInfo = scope.read<ZTUserInfoModel>(),
        .customers = scope.read<CustomersStore>(),
        .metadataDefinitions = scope.read<MetadataDefinitionsStore>(),
        .folders = scope.read<FoldersStore>(),
        .userGroups = scope.read<UserGroupsStore>(),
        .files = scope.read<FilesStore>(),
        .application = scope.read<CorvaneApplicationImpl>(),
        .customerConfiguration = scope.read<ZTCustomerConfiguration>(),
        .fontAvailability = scope.read<ZTFontAvailabilityModel>(),
        .desktopConfiguration = scope.read<ZTDesktopConfigurationModel>(),
        .maintenance = scope.read<ZTMaintenanceModel>(),
        .shopCart = scope.read<ShopCartStore>(),
    };
}

void signOutAndDisconnect(ZTSessionManager &sessionManager, Client &client)
{
    // Neither task is awaited. QCoro tasks start at once, so the account is already cleared and
    // the server sign-out begun when the connection is told to close. The order therefore matters.
    detach(sessionManager.signOutThisDevice(), "sign out");
    detach(client.statusConnection().close(), "close the connection");
}

ZTSignInBootstrap::ZTSignInBootstrap(Deps deps, Options options, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_options(std::move(options))
{
    // Single-shot, because a repeating timer would start a new load or fire the event at every
    // interval.
    for (QTimer *timer : {&m_bootstrapTimer, &m_signedInTimer, &m_developmentTimer})
        timer->setSingleShot(true);
    m_bootstrapTimer.setInterval(m_options.delays.bootstrap);
    m_signedInTimer.setInterval(m_options.delays.signedIn);
    m_developmentTimer.setInterval(m_options.delays.developmentData);
    // The ticket is drawn when the timer fires and not in schedule(), so an earlier load keeps
    // running until the new one really begins.
    connect(&m_bootstrapTimer, &QTimer::timeout, this,
            [this] { detach(run(m_load.start()), "bootstrap"); });
    connect(&m_signedInTimer, &QTimer::timeout, this, [this] {
        // The user may have signed out during the delay; the event must not announce a session
        // that has ended.
        if (m_deps.sessionManager.hasSignedInAccount())
            m_deps.bus.fire(SignedInEvent{});
    });
    // Uses the ticket of the load that started the timer, so a newer load makes this one drop out
    // in doEnsureDevelopmentData().
    connect(&m_developmentTimer, &QTimer::timeout, this,
            [this] { detach(doEnsureDevelopmentData(m_developmentFor), "development data"); });
}

ZTSignInBootstrap::~ZTSignInBootstrap() = default;

void ZTSignInBootstrap::schedule()
{
    // Starting a running QTimer restarts it, so several calls in quick succession lead to one
    // load.
    m_bootstrapTimer.start();
}

void ZTSignInBootstrap::cancel()
{
    // The ticket stops a load that is waiting for an answer, the timers stop what has not begun.
    // Both are needed, as stopping a timer does not reach a coroutine already started.
    m_load.drop();
    m_bootstrapTimer.stop();
    m_signedInTimer.stop();
    m_developmentTimer.stop();
}

// Ends the attempt for the user: the step is logged and shown as an error, then the device is
// signed out. That also makes goesOn() fail, and the callers return false directly afterwards.
void ZTSignInBootstrap::failUserRecordStep(const QString &step)
{
    logger().log(Level::WARNING, QStringLiteral("sign-in stopped: ") + step);
    m_deps.bus.fire(SimpleErrorEvent{CorvaneText::current().signInStepFailed(step), std::nullopt});
    signOutAndDisconnect(m_deps.sessionManager, m_deps.client);
}

QCoro::Task<void> ZTSignInBootstrap::run(Ticket ticket)
{
    // The ticket stops a load cancelled or overtaken meanwhile; `self` guards the count of
    // bootstraps under way.
    QPointer<ZTSignInBootstrap> self(this);
    const ZTSessionManager &session = m_deps.sessionManager;
    if (!goesOn(ticket, session))
        co_return;
    ++m_runs;
    // Comes before the user record, whose customer is looked up by mail domain; on an empty server
    // there would be none to find. A failure here is no obstacle and the load goes on.
    co_await doEnsureDefaultCustomer();
    bool ready = false;
    if (goesOn(ticket, session))
        ready = co_await doEnsureCorvaneUserRecord(ticket);
    if (!self)
        co_return;
    // Lowered before the ticket is tested, so a cancelled or overtaken load is taken off the count
    // too. An early return above this line would leave it too high; with the bootstrap gone there
    // is no count left.
    --m_runs;
    if (!ready || !goesOn(ticket, session))
        co_return;
    m_signedInTimer.start();
    m_deps.maintenance.resetMaintenance();
    // The lambda takes the client and not this, as the bootstrap may be destroyed while the call
    // is waiting.
    Client *client = &m_deps.client;
    const auto maintenance =
        co_await doClientCall([client] { return client->corvanePublicApi.getMaintenanceMode(); },
                              QStringLiteral("get maintenance mode"));
    // Maintenance was reset before the question, so a failed call leaves it reset and does not
    // stop the sign-in. The signed-in timer is already running and does not wait for this answer.
    if (maintenance.isAnswered() && goesOn(ticket, session))
        m_deps.maintenance.setMaintenance(maintenance.value());
}

QCoro::Task<void> ZTSignInBootstrap::doEnsureDefaultCustomer()
{
    trace(logger());
    QPointer<ZTSignInBootstrap> self(this);
    Client *client = &m_deps.client;
    const auto empty =
        co_await doClientCall([client] { return client->corvanePublicApi.isEmpty(); },
                              QStringLiteral("checking if there are any customers"));
    // A failed question is not taken as "empty": the default customer is inserted after a clear
    // yes and in no other case.
    if (!self || !empty.isAnswered() || !empty.value())
        co_return;
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.active = true;
    customer.createdAt = ZTDateTime::now();
    customer.updatedAt = customer.createdAt;
    customer.customerId = 0;
    customer.name = QStringLiteral("ZelmoTarrowin");
    customer.version = 0;
    // The domain that the next step compares with the user's e-mail, so a user with the maker's
    // domain is assigned to this customer.
    customer.emailDomain = m_options.makerMailDomain;
    customer.sortKey = QString();
    // The pointer refers to a local in the coroutine frame, which stays in place until the awaited
    // insert has ended.
    const CorvaneCustomer *record = &customer;
    const auto id = co_await doClientCall(
        [client, record] { return client->corvaneCustomerPersister.insert(*record); },
        QStringLiteral("creating default customer"));
    if (id.isAnswered())
        logger().log(Level::FINEST, QStringLiteral("default customer created"));
}

// Finds or makes the user's record, then fills the models and stores from it. Returns true when
// the load ran to its end and still counts. False has two causes: a failed step, already reported,
// or a load that no longer counts, which stays silent. After the waits the ticket is tested before
// the result, so an outdated load shows no error.
QCoro::Task<bool> ZTSignInBootstrap::doEnsureCorvaneUserRecord(Ticket ticket)
{
    trace(logger());
    const ZTSessionManager &session = m_deps.sessionManager;
    Client *client = &m_deps.client;
    const std::optional<AuthUserInfo> account = m_deps.sessionManager.signedInUser();
    // Without an account id there is nothing to look the record up by, so the load ends without a
    // message.
    if (!account || !account->id)
        co_return false;
    const qint64 authId = *account->id;

    QList<CorvaneCustomer> customers;
    // The stream callback fills the local list through a pointer. A stream that fails part way
    // stops the sign-in, since a match missing from an incomplete list would put the user under
    // the wrong customer.
    QList<CorvaneCustomer> *into = &customers;
    const auto listed = co_await doClientStream(
        [client] { return client->corvaneCustomerPersister.find(); },
        QStringLiteral("collecting customers"),
        [into](const CorvaneCustomer &customer) { into->append(customer); });
    if (!goesOn(ticket, session))
        co_return false;
    if (listed.isFailed()) {
        failUserRecordStep(QStringLiteral("collecting customers"));
        co_return false;
    }

    // Used for the first look-up and for both reads after a write. Not a coroutine itself, so the
    // inner lambda's copies are all the call needs.
    const auto fetchUser = [client, authId](QString description) {
        return doClientCall(
            [client, authId] { return client->corvaneUserPersister.findByAuthId(authId); },
            std::move(description));
    };
    auto found = co_await fetchUser(QStringLiteral("fetching user by auth id"));
    if (!goesOn(ticket, session))
        co_return false;
    // A failed look-up is no answer "none": inserting then could make a second record.
    if (found.isFailed()) {
        failUserRecordStep(QStringLiteral("fetching user by auth id"));
        co_return false;
    }
    std::optional<CorvaneUser> user = std::move(found).toOptional();
    if (!user) {
        const QString domain = mailDomainOf(account->email.value_or(QString()));
        const CorvaneCustomer *match = nullptr;
        for (const CorvaneCustomer &customer : customers) {
            // Case is ignored on both sides: the domain "Example.org" is compared as
            // "@example.org". The first customer in the list's order wins, and one without a
            // domain is passed over.
            if (customer.emailDomain &&
                domain == QLatin1Char('@') + customer.emailDomain->toLower()) {
                match = &customer;
                break;
            }
        }
        const std::optional<qint64> matchId = match ? match->id : std::nullopt;
        // The definitions are needed below to find ids by name. They are fetched for the matched
        // customer just when the store is empty, as the full fetch comes after the user is set.
        if (matchId && m_deps.metadataDefinitions.length() == 0) {
            co_await m_deps.metadataDefinitions.fetchForCustomer(*matchId);
            if (!goesOn(ticket, session))
                co_return false;
        }
        QList<qint64> definitionIds;
        for (const QString &name :
             {QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("email")}) {
            // A name without a definition is left out, so the list can hold fewer than three ids
            // and may be empty.
            if (const auto definition = m_deps.metadataDefinitions.findByName(name);
                definition && definition->id)
                definitionIds.append(*definition->id);
        }
        CorvaneUser created = CorvaneUser::empty();
        created.active = true;
        created.createdAt = ZTDateTime::now();
        created.updatedAt = created.createdAt;
        // Without a matching customer the record gets customer id 0 and the sign-in goes on.
        created.customerId = matchId.value_or(0);
        created.name = QString();
        created.version = 0;
        created.userInfo = authId;
        created.metadataDefinitionIds = definitionIds;
        const CorvaneUser *record = &created;
        const auto inserted = co_await doClientCall(
            [client, record] { return client->corvaneUserPersister.insert(*record); },
            QStringLiteral("creating user record"));
        if (!goesOn(ticket, session))
            co_return false;
        // An answered insert can still report refusal through an id of 0 or less, so both have to
        // be tested.
        if (!inserted.isAnswered() || inserted.value() <= 0) {
            failUserRecordStep(QStringLiteral("creating user record"));
            co_return false;
        }
        // The insert returns an id, while name and email are set as fields on a full record. So
        // the new record is read, updated, and read once more to go on with what the server
        // stored.
        auto again = co_await fetchUser(QStringLiteral("fetching user after creation"));
        if (!goesOn(ticket, session))
            co_return false;
        // Unlike the first look-up, finding nothing is an error here, since the record was just
        // made. Testing isAnswered() covers that as well as a failed call.
        if (!again.isAnswered()) {
            failUserRecordStep(QStringLiteral("fetching user after creation"));
            co_return false;
        }
        CorvaneUser named = std::move(again).value();
        named.setField(QStringLiteral("name"), FieldValue(account->userName.value_or(QString())));
        named.setField(QStringLiteral("email"), FieldValue(account->email.value_or(QString())));
        const CorvaneUser *update = &named;
        const auto updated = co_await doClientCall(
            [client, update] { return client->corvaneUserPersister.update(*update); },
            QStringLiteral("updating user with name and email"));
        if (!goesOn(ticket, session))
            co_return false;
        if (!updated.isAnswered() || !updated.value()) {
            failUserRecordStep(QStringLiteral("updating user with name and email"));
            co_return false;
        }
        auto last = co_await fetchUser(QStringLiteral("fetching user after creation"));
        if (!goesOn(ticket, session))
            co_return false;
        if (!last.isAnswered()) {
            failUserRecordStep(QStringLiteral("fetching user after creation"));
            co_return false;
        }
        user = std::move(last).value();
    } else {
        // Reached when the user already had a record; a first sign-in does not start this timer.
        // The ticket is kept so that the delayed step belongs to this load.
        m_developmentFor = ticket;
        m_developmentTimer.start();
    }

    const RecordPtr<CorvaneUser> record = std::make_shared<const CorvaneUser>(std::move(*user));
    // The user is set before the fetches that follow, and the ticket is tested between them, so a
    // sign-out stops the row at the next step and no further store is filled.
    co_await m_deps.userInfo.set(record);
    if (!goesOn(ticket, session))
        co_return false;
    co_await m_deps.metadataDefinitions.fetch();
    if (!goesOn(ticket, session))
        co_return false;
    co_await m_deps.folders.fetch();
    if (!goesOn(ticket, session))
        co_return false;
    co_await fetchShopCartData();
    if (!goesOn(ticket, session))
        co_return false;
    co_await m_deps.userGroups.fetch();
    if (!goesOn(ticket, session))
        co_return false;
    co_await m_deps.customers.fetchById(record->customerId);
    if (!goesOn(ticket, session))
        co_return false;
    // Has to follow the fetches of user groups and customer above, which supply what the user
    // model works from.
    m_deps.userInfo.refreshUserGroups();
    if (m_deps.userInfo.isDnaUser()) {
        FilesStore *files = &m_deps.files;
        // The user's own link record has to be in the files store first, because the linked ids
        // are then collected from that store. The records behind those ids are fetched one by one.
        co_await files->fetchById(m_deps.userInfo.getUserDnaLinkRecordId());
        if (!goesOn(ticket, session))
            co_return false;
        ZTDnaLinkSources sources;
        sources.files = files;
        sources.fetchFileById = [files](qint64 id) { return files->fetchById(id); };
        const QList<qint64> ids =
            co_await m_deps.userInfo.getUserDnaLinksRecordIdsFromFilesStore(sources);
        for (qint64 id : ids) {
            if (!goesOn(ticket, session))
                co_return false;
            co_await files->fetchById(id);
        }
        if (!goesOn(ticket, session))
            co_return false;
    }
    // Fired once the stores are filled, so a handler that turns to them finds this user's data.
    m_deps.bus.fire(UserInfoEvent{&m_deps.userInfo, record});
    // A customer being impersonated takes precedence over the user's own. When neither is set, the
    // configuration is loaded without a customer name.
    const RecordPtr<CorvaneCustomer> &acting = m_deps.userInfo.impersonateFor()
                                                   ? m_deps.userInfo.impersonateFor()
                                                   : m_deps.userInfo.customer();
    LoadConfigurationOptions load;
    if (acting)
        load.customerName = acting->name;
    co_await m_deps.desktopConfiguration.loadConfiguration(
        m_deps.client, m_deps.bus, m_deps.application, m_deps.userInfo,
        m_deps.customerConfiguration, m_deps.fontAvailability, m_deps.metadataDefinitions, load);
    // Loading the configuration was one more wait, so the load may have lost its right to go on
    // meanwhile; run() then does not announce the sign-in.
    co_return goesOn(ticket, session);
}

QCoro::Task<void> ZTSignInBootstrap::fetchShopCartData()
{
    // The user's open shop cart, found or made, with its lines.
    co_await m_deps.shopCart.fetch();
}

// Creates development data for a customer that has no folders yet. It runs after its own delay,
// apart from run(), and a failed question about the run mode leaves everything as it is.
QCoro::Task<void> ZTSignInBootstrap::doEnsureDevelopmentData(Ticket ticket)
{
    trace(logger());
    const ZTSessionManager &session = m_deps.sessionManager;
    if (!goesOn(ticket, session))
        co_return;
    Client *client = &m_deps.client;
    const auto runMode =
        co_await doClientCall([client] { return client->corvaneApplication.runMode(); },
                              QStringLiteral("fetching run mode"));
    if (!goesOn(ticket, session) || !runMode.isAnswered())
        co_return;
    const std::optional<qint64> customerId = m_deps.userInfo.customerId();
    // All conditions are read after the wait, so they reflect the present state. Impersonation
    // rules it out, because the data would go to a customer other than the user's own, and one
    // existing folder is enough to leave the customer alone.
    if (runMode.value() == QLatin1String("production") || !m_deps.userInfo.isNotImpersonating() ||
        m_deps.folders.length() != 0 || !customerId || *customerId <= 0)
        co_return;
    const qint64 id = *customerId;
    // The lambda captures nothing and gets its values as arguments, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda, which is gone after this
    // statement while the detached task is still running.
    detach(
        [](Client *c, qint64 customer) -> QCoro::Task<void> {
            co_await c->corvaneCustomerPersister.createDevelopmentData(customer);
        }(client, id),
        "createDevelopmentData");
}

} // namespace zt
