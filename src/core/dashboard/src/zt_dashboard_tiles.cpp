/*
 * Fetches and holds the figures of the dashboard's tiles and decides what the campaign header
 * shows. The base class ties a poller to each tile's refresh() and asks for an extra pass when the
 * signed-in user or the effective customer changes. The refreshes that call the server are
 * coroutines: they take the customer first, wait for the answer, check that the tile still exists
 * and is not disposed, and only then store figures and signal. The tile for all customers spreads
 * its calls over a few workers that share one round object.
 */
#include "core/dashboard/zt_dashboard_tiles.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/client_call/zt_server_calls.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace zt {

namespace {

using Pass = ZTTilePoller::Pass;

// The effective customer of a user who is signed in and valid, else none.
std::optional<qint64> signedInCustomer(const ZTDashboardServices &services)
{
    const ZTUserInfoModel *user = services.userInfo;
    // Without a wrapper, a user model or a valid signed-in user there is nothing to ask for, and
    // the callers report a skipped pass instead of a failure.
    if (!services.server || !user || !user->isSignedIn() || !user->isValid())
        return std::nullopt;
    return user->customerId();
}

QCoro::Task<CallResult<qint64>> countUsers(Client *client, qint64 customerId)
{
    // The lambda captures the client pointer and the id by value because the task returned here
    // can run on after this function has ended.
    return ZTClientCallMixin::doClientCall(
        [client, customerId] { return client->corvaneUserPersister.countByCustomerId(customerId); },
        QStringLiteral("Count the users of customer %1").arg(customerId));
}

QCoro::Task<CallResult<qint64>> countPresent(Client *client, qint64 customerId)
{
    return ZTClientCallMixin::doClientCall(
        [client, customerId] { return client->corvaneChat.getUserCount(customerId); },
        QStringLiteral("Count the logged-in users of customer %1").arg(customerId));
}

} // namespace

// ---- the base

ZTDashboardTile::ZTDashboardTile(ZTDashboardServices services, ZTTileTiming timing, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_poller(
          timing, [this] { return refresh(); }, this)
    , m_viewer(viewer())
{
    // The model may be missing; the tile then never hears of a user change and its viewer stays
    // the default one.
    if (m_services.userInfo)
        connect(m_services.userInfo, &ZTChangeNotifier::changed, this,
                &ZTDashboardTile::userChanged);
    connect(&m_poller, &ZTTilePoller::passed, this, [this] {
        // The flag is cleared before the refresh is asked for, so one change leads to one extra
        // pass and not to an endless chain.
        if (std::exchange(m_stale, false))
            m_poller.refreshNow();
    });
}

ZTDashboardTile::Viewer ZTDashboardTile::viewer() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!user)
        return {};
    return {
        .signedIn = user->isSignedIn(), .valid = user->isValid(), .customerId = user->customerId()};
}

void ZTDashboardTile::userChanged()
{
    const Viewer now = viewer();
    // The model can signal changes that do not touch sign-in, validity or customer; these must not
    // cause server calls.
    if (now == m_viewer)
        return;
    m_viewer = now;
    // The poller ignores refreshNow while a refresh runs, and that refresh may already have read
    // the former customer. The change is therefore remembered and served when the pass ends.
    if (m_poller.isRefreshing())
        m_stale = true;
    else
        m_poller.refreshNow();
}

ZTDashboardTile::~ZTDashboardTile()
{
    // The derived part of the tile, and with it refresh(), is already gone here, so the poller
    // must not start another pass.
    m_poller.dispose();
}

QString ZTDashboardTile::figure(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("--");
}

void ZTDashboardTile::setFailure(const QString &text)
{
    // Refreshes report their outcome on each pass, so an unchanged text is dropped here to keep
    // failureChanged for real changes.
    if (m_failure == text)
        return;
    m_failure = text;
    Q_EMIT failureChanged();
}

// ---- users of the customer

ZTUserCountTile::ZTUserCountTile(ZTDashboardServices services, ZTTileTiming timing, QObject *parent)
    : ZTDashboardTile(std::move(services), timing, parent)
{}

QString ZTUserCountTile::usersLine(const SharedText &texts) const
{
    // There is no number to choose a word form by, so the word is asked for with 2 and put after
    // the dashes.
    if (!m_users)
        return QStringLiteral("-- ") + texts.user(2);
    return texts.userCount(*m_users);
}

QString ZTUserCountTile::loggedInLine(const SharedText &texts) const
{
    // The cast is unchecked: callers must pass a CorvaneText, as for the other lines that use
    // dashboard texts.
    return static_cast<const CorvaneText &>(texts).dashboardLoggedIn(figure(m_loggedIn));
}

QCoro::Task<Pass> ZTUserCountTile::refresh()
{
    const std::optional<qint64> customerId = signedInCustomer(m_services);
    if (!customerId)
        co_return Pass::skipped;
    // The tile can be destroyed while a call is awaited. After each co_await this pointer is
    // tested before any member is touched.
    QPointer<ZTUserCountTile> self(this);
    Client *client = &m_services.server->client();
    const CallResult<qint64> users = co_await countUsers(client, *customerId);
    if (!self || self->poller().isDisposed())
        co_return Pass::failed;
    // A failed first count ends the pass before the second call. The text is emptied when the
    // result carries no failure record, yet the pass still counts as failed.
    if (!users) {
        setFailure(users.failure() ? users.failure()->text : QString());
        co_return Pass::failed;
    }
    // The id copied at the start is used again, so both figures belong to one customer even if the
    // user switches between the calls.
    const CallResult<qint64> present = co_await countPresent(client, *customerId);
    if (!self || self->poller().isDisposed())
        co_return Pass::failed;
    if (!present) {
        setFailure(present.failure() ? present.failure()->text : QString());
        co_return Pass::failed;
    }
    // Both figures are stored together once both calls have succeeded. If the second one fails,
    // the old pair stays and no new user count stands beside an old logged-in count.
    m_users = *users;
    m_loggedIn = *present;
    setFailure({});
    Q_EMIT figuresChanged();
    co_return Pass::answered;
}

QStringList ZTUserCountTile::namesOf(const QList<CorvaneChatUser> &users)
{
    QStringList names;
    for (const CorvaneChatUser &user : users) {
        // The test comes before the append, so exactly 25 users give 25 names, while 26 or more
        // give 25 names and "...".
        if (names.size() == kListedNames) {
            names.append(QStringLiteral("..."));
            break;
        }
        names.append(user.userName);
    }
    return names;
}

QCoro::Task<QStringList> ZTUserCountTile::presentNames(ZTDashboardServices services,
                                                       qint64 customerId)
{
    // This works without a tile: the coroutine holds its own copy of the services, and a missing
    // server gives an empty list.
    if (!services.server)
        co_return QStringList();
    Client *client = &services.server->client();
    const CallResult<std::optional<CorvaneChatUsers>> answer =
        co_await ZTClientCallMixin::doClientCall(
            [client, customerId] { return client->corvaneChat.getUsers(customerId); },
            QStringLiteral("List the logged-in users of customer %1").arg(customerId));
    co_return answer ? namesOf(answer->users) : QStringList();
}

// ---- every other customer

ZTAllUserCountTile::ZTAllUserCountTile(ZTDashboardServices services, ZTTileTiming timing,
                                       QObject *parent)
    : ZTDashboardTile(std::move(services), timing, parent)
{}

QList<ZTAllUserCountTile::Card> ZTAllUserCountTile::listedCards() const
{
    QList<Card> listed;
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!m_services.customers || !user)
        return listed;
    const std::optional<qint64> own = user->customerId();
    for (const RecordPtr<CorvaneCustomer> &customer : m_services.customers->find()) {
        // The customer acted for is left out, as are inactive customers and records without an id,
        // which could not be counted.
        if (!customer || !customer->id || customer->id == own || !customer->active)
            continue;
        listed.append(
            {.customerId = *customer->id, .name = customer->name, .users = {}, .loggedIn = {}});
    }
    // Names compare by character code, so "Zeta" comes before "alpha". Customers of equal name
    // keep the order in which the store lists them.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Card &a, const Card &b) { return a.name < b.name; });
    return listed;
}

namespace {

// What the workers of one refresh share.
struct AllUserRound
{
    // Places in the card list that no worker has taken yet.
    QList<int> queue;
    // Workers still at work; the one that brings this to zero completes the round.
    int running = 0;
    // Counts single calls, not customers: each card adds two to answered and failed together.
    int answered = 0;
    int failed = 0;
    QString failure;
    ZTCompletion done;
};

// One worker: takes the next card, makes its two calls in turn and repeats until the queue is
// empty. It holds the round by shared pointer and the ids by value, so it needs nothing from the
// tile to finish.
QCoro::Task<> countAllUserCards(
    QPointer<ZTAllUserCountTile> tile, Client *client, std::shared_ptr<AllUserRound> round,
    std::function<void(int, std::optional<qint64>, std::optional<qint64>, qint64)> store,
    QList<qint64> customerIds)
{
    while (tile && !round->queue.isEmpty()) {
        // Nothing is awaited between the emptiness test and this line, so two workers cannot take
        // the same place.
        const int index = round->queue.takeFirst();
        const qint64 customerId = customerIds.at(index);
        const CallResult<qint64> users = co_await countUsers(client, customerId);
        if (!tile)
            break;
        const CallResult<qint64> present = co_await countPresent(client, customerId);
        if (!tile)
            break;
        for (const auto *result : {&users, &present}) {
            if (result->isFailed()) {
                ++round->failed;
                round->failure = result->failure()->text;
            } else {
                ++round->answered;
            }
        }
        // A refused or failed count reads "--": the server decides who may see a customer.
        store(index, users.toOptional(), present.toOptional(), customerId);
    }
    // This is reached on every way out of the loop, also when the tile is gone; otherwise the
    // refresh waiting for the round would never resume.
    if (--round->running == 0)
        round->done.complete();
}

} // namespace

QCoro::Task<Pass> ZTAllUserCountTile::refresh()
{
    if (!signedInCustomer(m_services))
        co_return Pass::skipped;
    QPointer<ZTAllUserCountTile> self(this);
    QList<Card> listed = listedCards();
    bool same = listed.size() == m_cards.size();
    // Place, id and name must all match. A new, removed, renamed or reordered customer has the
    // cards made again, while an unchanged list keeps them and only their figures are updated.
    for (qsizetype i = 0; same && i < listed.size(); ++i)
        same = listed[i].customerId == m_cards[i].customerId && listed[i].name == m_cards[i].name;
    if (!same) {
        // Figures known from the former list are carried over by customer id, so only new
        // customers start at "--".
        QHash<qint64, Card> before;
        for (const Card &card : m_cards)
            before.insert(card.customerId, card);
        for (Card &card : listed) {
            if (const auto it = before.constFind(card.customerId); it != before.cend()) {
                card.users = it->users;
                card.loggedIn = it->loggedIn;
            }
        }
        m_cards = std::move(listed);
        Q_EMIT cardsChanged();
    }
    // With no cards no worker would start, and nothing would complete the round awaited below.
    if (m_cards.isEmpty()) {
        setFailure({});
        co_return Pass::answered;
    }
    auto round = std::make_shared<AllUserRound>();
    QList<qint64> ids;
    for (int i = 0; i < m_cards.size(); ++i) {
        round->queue.append(i);
        ids.append(m_cards[i].customerId);
    }
    // Each worker has one call in flight at a time.
    const int workers = std::min<int>(kCallsInFlight, int(m_cards.size()));
    // The full number is set before the first worker starts. A worker that ended at once would
    // otherwise bring the count to zero while others were still to come. Ten customers give 4
    // workers, two customers give 2.
    round->running = workers;
    auto store = [self](int index, std::optional<qint64> users, std::optional<qint64> present,
                        qint64 customerId) {
        // An answer is stored only if its place still holds the customer it was asked for;
        // otherwise a figure could land on another customer's card.
        if (!self || self->poller().isDisposed() || index >= self->m_cards.size() ||
            self->m_cards[index].customerId != customerId)
            return;
        Card &card = self->m_cards[index];
        // Unchanged figures send no signal, so a steady pass redraws no card.
        if (card.users == users && card.loggedIn == present)
            return;
        card.users = users;
        card.loggedIn = present;
        Q_EMIT self->cardChanged(index);
    };
    Client *client = &m_services.server->client();
    for (int w = 0; w < workers; ++w)
        detach(countAllUserCards(self, client, round, store, ids), "counting a customer's users");
    co_await round->done;
    if (!self || self->poller().isDisposed())
        co_return Pass::failed;
    // The pass fails only when no call was answered. With 3 customers there are 6 calls: 5
    // failures and 1 answer still clear the failure text, while 6 failures show the one recorded
    // last.
    if (round->answered == 0 && round->failed > 0) {
        setFailure(round->failure);
        co_return Pass::failed;
    }
    setFailure({});
    co_return Pass::answered;
}

// ---- storage

ZTStorageTile::ZTStorageTile(ZTDashboardServices services, ZTTileTiming timing, QObject *parent)
    : ZTDashboardTile(std::move(services), timing, parent)
{}

QString ZTStorageTile::capacityLine(const SharedText &texts) const
{
    // The capacity is a constant, so this line is complete before the first answer; only the used
    // line starts with "--".
    return static_cast<const CorvaneText &>(texts).dashboardAvailable(
        IntExtension::formatBytes(kCapacity));
}

QString ZTStorageTile::usedLine(const SharedText &texts) const
{
    return static_cast<const CorvaneText &>(texts).dashboardInUse(
        m_used ? IntExtension::formatBytes(*m_used) : QStringLiteral("--"));
}

QCoro::Task<Pass> ZTStorageTile::refresh()
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!m_services.server || !user || !user->isSignedIn() || !user->customerId())
        co_return Pass::skipped;
    // The id is copied before the call, as the user may act for another customer by the time the
    // answer comes.
    const qint64 customerId = *user->customerId();
    QPointer<ZTStorageTile> self(this);
    Client *client = &m_services.server->client();
    const CallResult<qint64> used = co_await ZTClientCallMixin::doClientCall(
        [client, customerId] {
            return client->corvaneStorage.getStorageUsed(customerId, std::nullopt);
        },
        QStringLiteral("Get storage used for customer %1").arg(customerId));
    if (!self || self->poller().isDisposed())
        co_return Pass::failed;
    if (!used) {
        setFailure(used.failure() ? used.failure()->text : QString());
        co_return Pass::failed;
    }
    // Reached on success only, so after a failure the last known size stays on show beside the
    // failure text.
    m_used = *used;
    setFailure({});
    Q_EMIT figuresChanged();
    co_return Pass::answered;
}

// ---- the campaign header

ZTCampaignHeaderModel::ZTCampaignHeaderModel(ZTDashboardServices services, ZTTileTiming timing,
                                             QObject *parent)
    : ZTDashboardTile(std::move(services), timing, parent)
{}

QString ZTCampaignHeaderModel::greetingAt(int hour, const SharedText &texts)
{
    const auto &own = static_cast<const CorvaneText &>(texts);
    // Hours 0 to 11 are morning, 12 to 17 afternoon and 18 to 23 evening, so 11:59 still reads as
    // morning and 12:00 as afternoon.
    if (hour < 12)
        return own.dashboardGoodMorning();
    if (hour < 18)
        return own.dashboardGoodAfternoon();
    return own.dashboardGoodEvening();
}

QString ZTCampaignHeaderModel::greeting(const SharedText &texts) const
{
    // A caller can hand in an empty clock, and calling an empty std::function throws, so the
    // system time stands in.
    const QDateTime now = m_services.clock ? m_services.clock() : QDateTime::currentDateTime();
    return greetingAt(now.time().hour(), texts);
}

bool ZTCampaignHeaderModel::shouldRender() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    const FoldersStore *folders = m_services.folders;
    if (!user || !folders ||
        !user->isValidForUserGroups({QStringLiteral("admin"), QStringLiteral("dev"),
                                     QStringLiteral("manager"), QStringLiteral("campaign"),
                                     QStringLiteral("uploader")},
                                    false))
        return false;
    const ZTCustomerConfiguration *configuration = m_services.configuration;
    // Without a customer configuration the two folders are looked up by these fixed names.
    const QString campaign =
        configuration ? configuration->folderCampaign() : QStringLiteral("Campagnes");
    const QString dna = configuration ? configuration->folderDna() : QStringLiteral("DNA");
    // Both folders must be found and active; one missing or inactive folder hides the whole
    // header.
    for (const QString &name : {campaign, dna}) {
        const RecordPtr<CorvaneFolder> folder = folders->findByName(name);
        if (!folder || !folder->active)
            return false;
    }
    return true;
}

ZTCampaignHeaderModel::Beside ZTCampaignHeaderModel::beside() const
{
    if (!shouldRender())
        return Beside::hidden;
    const ZTUserInfoModel *user = m_services.userInfo;
    // shouldRender has already ruled out a null user. The uploader role is tested first here, so a
    // user who is also a manager gets the name and not the selector.
    if (user->isUploader())
        return userName().isEmpty() ? Beside::greetingOnly : Beside::userName;
    return user->isManager() ? Beside::managerSelector : Beside::userSelector;
}

QString ZTCampaignHeaderModel::userName() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    // A missing name and an empty one read the same, and beside() then shows the greeting alone.
    return user ? user->userName().value_or(QString()) : QString();
}

// Answers on every pass, signed in or not, and never sets a failure. With the default interval of
// 15 minutes the greeting can lag: after a pass at 11:50 the next one comes at about 12:05.
QCoro::Task<Pass> ZTCampaignHeaderModel::refresh()
{
    // No call: the pass only draws the greeting again.
    Q_EMIT figuresChanged();
    co_return Pass::answered;
}

} // namespace zt
