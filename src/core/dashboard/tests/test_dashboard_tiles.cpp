#include "dashboard_world.h"

#include "core/dashboard/zt_dashboard_tiles.h"
#include "l10n/corvane_text.h"
#include "protocol/chat/chat_records.h"
#include "test_server/answer_sequence.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt::dashboard_test {
namespace {

// Long enough that no timer fires during a test: each pass is asked for.
const ZTTileTiming kAsked{.firstDelay = std::chrono::hours(1), .interval = std::chrono::hours(1)};

class DashboardTilesTest : public DashboardWorldTest
{
protected:
    const CorvaneText &texts() { return CorvaneText::current(); }

    template <class Tile>
    void refreshOnce(Tile &tile)
    {
        const int before = tile.poller().passes();
        tile.refreshNow();
        ASSERT_TRUE(waitUntil([&] { return tile.poller().passes() == before + 1; }));
    }
};

TEST_F(DashboardTilesTest, UserTileReadsDashesUntilAnsweredThenFollowsTheChatRoom)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    ZTUserCountTile tile(services(), kAsked);
    EXPECT_EQ(tile.usersLine(texts()), u"-- Users"_s);
    EXPECT_EQ(tile.loggedInLine(texts()), u"-- Logged in"_s);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_EQ(tile.usersLine(texts()), u"5 Users"_s);
    EXPECT_EQ(tile.loggedInLine(texts()), u"0 Logged in"_s);

    m_served->side.enter(kRq, kSemUser, u"Sem Centrum"_s);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_EQ(tile.loggedInLine(texts()), u"1 Logged in"_s);
    EXPECT_EQ(runTask(ZTUserCountTile::presentNames(services(), kRq)),
              QStringList{u"Sem Centrum"_s});
    EXPECT_TRUE(runTask(ZTUserCountTile::presentNames(services(), 2)).isEmpty()); // refused
}

TEST_F(DashboardTilesTest, AFailedRefreshKeepsTheFiguresUntilTheNextSuccess)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    m_served->uploads.extraBytesUsed[kRq] = 1'234'567'890;
    ZTStorageTile tile(services(), kAsked);
    EXPECT_EQ(tile.capacityLine(texts()), u"100.0 GB Available"_s);
    EXPECT_EQ(tile.usedLine(texts()), u"-- In use"_s);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_EQ(tile.usedLine(texts()), u"1.2 GB In use"_s);

    m_server.setAnswerSequence(u"corvaneStorage"_s, u"getStorageUsed"_s,
                               {HttpReply{500, "{}", {}}});
    m_served->uploads.extraBytesUsed[kRq] = 999;
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_TRUE(tile.hasFailed());
    EXPECT_EQ(tile.usedLine(texts()), u"1.2 GB In use"_s);
    EXPECT_TRUE(tile.poller().isArmed());
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_FALSE(tile.hasFailed());
    EXPECT_EQ(tile.usedLine(texts()), u"999 B In use"_s);
}

TEST_F(DashboardTilesTest, SignedOutPassCallsNothingAndArmsAgain)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    m_session.signedIn = false;
    ZTUserCountTile tile(services(), kAsked);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_TRUE(m_server.calls(u"corvaneUserPersister"_s, u"countByCustomerId"_s).isEmpty());
    EXPECT_TRUE(tile.poller().isArmed());
    EXPECT_EQ(tile.usersLine(texts()), u"-- Users"_s);
}

// Whom the figures are for changes (the sign-in ends, root acts for another customer): the
// tile refreshes at once instead of after its interval; a notification that changes neither
// asks nothing.
TEST_F(DashboardTilesTest, RefreshesAtOnceWhenTheUserOrTheCustomerActedForChanges)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRoot, std::nullopt));
    m_session.signedIn = false;
    ZTUserCountTile tile(services(), kAsked);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    EXPECT_FALSE(tile.users().has_value());

    m_session.signedIn = true;
    m_user->notifyListeners();
    ASSERT_TRUE(waitUntil([&] { return tile.users().has_value(); }));
    const int passes = tile.poller().passes();
    m_user->notifyListeners();
    drainMicrotasks();
    EXPECT_FALSE(tile.poller().isRefreshing());
    EXPECT_EQ(tile.poller().passes(), passes);

    const RecordPtr<CorvaneCustomer> rq = runTask(m_customers->fetchById(kRq));
    ASSERT_TRUE(rq);
    m_user->setImpersonateFor(rq);
    ASSERT_TRUE(waitUntil([&] { return tile.poller().passes() > passes && tile.users() == 5; }));
    EXPECT_EQ(m_server.calls(u"corvaneUserPersister"_s, u"countByCustomerId"_s)
                  .last()
                  .argument(u"customerId")
                  .toInt(),
              kRq);
}

TEST_F(DashboardTilesTest, ADisposedTileDropsALateAnswer)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    auto tile = std::make_unique<ZTUserCountTile>(services(), kAsked);
    bool changed = false;
    QObject::connect(tile.get(), &ZTDashboardTile::figuresChanged, [&] { changed = true; });
    tile->refreshNow();
    tile->dispose();
    ASSERT_TRUE(waitUntil([&] { return !tile->poller().isRefreshing(); }));
    EXPECT_FALSE(tile->poller().isArmed());
    EXPECT_EQ(tile->usersLine(texts()), u"-- Users"_s);
    EXPECT_FALSE(changed);
}

TEST_F(DashboardTilesTest, AllUserTileListsTheOtherActiveCustomersByName)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRoot, std::nullopt));
    m_served->side.enter(kRq, kSemUser, u"Sem Centrum"_s);
    ZTAllUserCountTile tile(services(), kAsked);
    ASSERT_NO_FATAL_FAILURE(refreshOnce(tile));
    QStringList names;
    for (const ZTAllUserCountTile::Card &card : tile.cards())
        names.append(card.name);
    // Not the own customer (ZelmoTarrowin), not the inactive Oldevaart.
    EXPECT_EQ(names, (QStringList{u"Porvelt"_s, u"Rq"_s, u"Wendrik"_s}));
    const ZTAllUserCountTile::Card &rq = tile.cards().at(1);
    EXPECT_EQ(rq.users, 5);
    EXPECT_EQ(rq.loggedIn, 1);
    EXPECT_FALSE(tile.hasFailed());
}

TEST_F(DashboardTilesTest, AnotherCustomersCountReadsDashes)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    // rik sees only Rq in his store; the server refuses a count of Porvelt all the same.
    const CallResult<qint64> refused = runTask(ZTClientCallMixin::doClientCall(
        [this] { return m_client->corvaneUserPersister.countByCustomerId(2); }));
    ASSERT_TRUE(refused.isFailed());
    EXPECT_EQ(refused.failure()->statusCode, 403);
    EXPECT_EQ(ZTDashboardTile::figure(refused.toOptional()), u"--"_s);
}

TEST(DashboardTileTexts, ListsTwentyFiveNamesAndThenDots)
{
    for (const int present : {0, 1, 25, 26, 30}) {
        QList<CorvaneChatUser> users;
        for (int i = 0; i < present; ++i) {
            CorvaneChatUser user;
            user.userName = u"user %1"_s.arg(i);
            users.append(user);
        }
        const QStringList names = ZTUserCountTile::namesOf(users);
        EXPECT_EQ(names.size(), present > 25 ? 26 : present) << present;
        if (present > 25)
            EXPECT_EQ(names.last(), u"..."_s);
        if (present > 0)
            EXPECT_EQ(names.first(), u"user 0"_s);
    }
}

TEST(DashboardTileTexts, GreetsByTheHour)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const CorvaneText &texts = CorvaneText::current();
    struct Case
    {
        QTime time;
        const char *greeting;
    };
    for (const Case &c :
         {Case{QTime(11, 59), "Good morning"}, Case{QTime(12, 0), "Good afternoon"},
          Case{QTime(17, 59), "Good afternoon"}, Case{QTime(18, 0), "Good evening"}}) {
        ZTDashboardServices services;
        services.clock = [c] { return QDateTime(QDate(2027, 2, 22), c.time); };
        const ZTCampaignHeaderModel header(services, kAsked);
        EXPECT_EQ(header.greeting(texts), QString::fromUtf8(c.greeting)) << c.greeting;
    }
    QLocale::setDefault(before);
}

TEST_F(DashboardTilesTest, HeaderShowsBesideTheGreetingWhatTheRoleHas)
{
    using Beside = ZTCampaignHeaderModel::Beside;
    struct Case
    {
        DemoAccount account;
        Beside beside;
    };
    for (const Case &c : {Case{kRik, Beside::managerSelector}, Case{kUma, Beside::userName},
                          Case{kSem, Beside::userSelector}}) {
        ASSERT_NO_FATAL_FAILURE(signInAs(c.account));
        const ZTCampaignHeaderModel header(services(), kAsked);
        EXPECT_EQ(header.beside(), c.beside) << c.account.email;
    }
    // Without the stores' top folder (the customer names another) there is no header, not
    // even for a manager.
    m_configuration.folderDna = [] { return u"Winkels"_s; };
    EXPECT_EQ(ZTCampaignHeaderModel(services(), kAsked).beside(), Beside::hidden);
    m_configuration.reset();
}

} // namespace
} // namespace zt::dashboard_test
