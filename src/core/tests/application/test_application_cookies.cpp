/*
 * Runs the application's cookie calls against a test server and checks where each value ends up:
 * in the local store, in the server's settings or in the cache. Before sign-in, or without a valid
 * user, values stay local and the server is asked nothing; for a valid user the server's record
 * counts and the cache spares repeated look-ups. The tests of overlapping work hold a server call
 * open, start another save or read meanwhile, and then release held calls until everything has
 * finished. Failures are switched on per server method to see what the caller, the cache and the
 * local copy are left with.
 */
#include "cookie_fixture.h"

namespace zt::cookie_test {

namespace {

// A name that gets no local copy while a user is signed in, so a local value found under it then
// would be a mistake.
const QString kListSetting = QStringLiteral("zt-users-app-acme-desktop");

TEST_F(CookieTest, BeforeSignInCookiesAreLocalAndAfterItTheyAreTheServers)
{
    set(kListSetting, QStringLiteral("{\"viewtype\":\"list\"}"));
    EXPECT_EQ(get(kListSetting), QStringLiteral("{\"viewtype\":\"list\"}"));
    EXPECT_EQ(local(kListSetting), QStringLiteral("{\"viewtype\":\"list\"}"));
    // A name that was never written reads as an empty string, not as an error.
    EXPECT_EQ(get(QStringLiteral("never.written")), QString());
    EXPECT_EQ(allSettingCalls(), 0);

    signInUser();
    EXPECT_TRUE(m_app->isValidUser());
    // The local value is not the signed-in user's.
    EXPECT_EQ(get(kListSetting), QString());
    // The look-up found no record, so the read gave an empty string and did not fall back to the
    // local value saved above.
    EXPECT_EQ(settingCalls(QStringLiteral("findByName")), 1);
    const JsonMapPtr asked =
        m_server.calls(kSettingPersister, QStringLiteral("findByName")).first().arguments;
    // The record is looked up by customer, user and name together; without one of the three,
    // another user's setting could be found.
    EXPECT_EQ(asked->value(u"customerId").toInt(), kCustomer);
    EXPECT_EQ(asked->value(u"userId").toInt(), kUserId);
    EXPECT_EQ(asked->value(u"name").toString(), kListSetting);
}

TEST_F(CookieTest, FirstSaveInsertsSecondUpdatesAndACachedReadAsksNothing)
{
    signInUser();
    set(kListSetting, QStringLiteral("one"));
    EXPECT_EQ(settingCalls(QStringLiteral("insert")), 1);
    EXPECT_EQ(stored(kListSetting), QStringLiteral("one"));
    // The new record has to be marked active as well as hold the value.
    const JsonMapPtr inserted = m_settings.find(kCustomer, kUserId, kListSetting);
    EXPECT_TRUE(inserted->value(u"active").toBool());

    set(kListSetting, QStringLiteral("two"));
    // The counts run on from the first save: insert still stands at 1, so the second save can only
    // have gone out as the update counted next.
    EXPECT_EQ(settingCalls(QStringLiteral("insert")), 1);
    EXPECT_EQ(settingCalls(QStringLiteral("update")), 1);
    EXPECT_EQ(m_settings.countOf(kCustomer, kUserId, kListSetting), 1);
    EXPECT_EQ(stored(kListSetting), QStringLiteral("two"));
    // Nothing local while signed in.
    EXPECT_EQ(local(kListSetting), std::nullopt);

    // With the recorded calls dropped, the zero below speaks for the read alone and not for the
    // two saves.
    m_server.clearRequests();
    EXPECT_EQ(get(kListSetting), QStringLiteral("two"));
    EXPECT_EQ(allSettingCalls(), 0);
}

TEST_F(CookieTest, AReadFromTheServerIsCachedUntilSignOut)
{
    // The record exists on the server before sign-in, so the value can only reach the cache
    // through a read.
    seedSetting(kListSetting, QStringLiteral("stored"));
    signInUser();
    EXPECT_EQ(get(kListSetting), QStringLiteral("stored"));
    EXPECT_EQ(get(kListSetting), QStringLiteral("stored"));
    EXPECT_EQ(settingCalls(QStringLiteral("findByName")), 1);

    signOut();
    EXPECT_FALSE(m_app->isValidUser());
    // Sign-out has to empty the cache, or the next user could be given the previous user's values.
    EXPECT_FALSE(m_app->isCached(kListSetting));
    EXPECT_EQ(get(kListSetting), QString()); // local again: nothing there
    signInUser();
    EXPECT_EQ(get(kListSetting), QStringLiteral("stored"));
    EXPECT_EQ(settingCalls(QStringLiteral("findByName")), 1);
}

TEST_F(CookieTest, LanguageAndWindowNamesAreAlsoKeptLocally)
{
    struct Case
    {
        QString name;
        bool local;
    };
    // The pair userlocale and userlocale.x shows that the locale name must match in full: a longer
    // name that starts with it goes to the server only.
    const QList<Case> cases = {
        {QStringLiteral("window.width"), true},      {QStringLiteral("window.dx"), true},
        {QStringLiteral("userlocale"), true},        {QStringLiteral("userlocale.x"), false},
        {QStringLiteral("last.login.email"), false}, {kListSetting, false},
    };
    signInUser();
    for (const Case &c : cases) {
        set(c.name, QStringLiteral("v-") + c.name);
        // Each name reaches the server; the local copy comes on top of that record and does not
        // replace it.
        EXPECT_EQ(stored(c.name), QStringLiteral("v-") + c.name) << c.name.toStdString();
        // has_value() tells a missing local copy from one that holds an empty text.
        EXPECT_EQ(local(c.name).has_value(), c.local) << c.name.toStdString();
    }
    // Program start reads the local copy before anyone signs in.
    signOut();
    EXPECT_EQ(get(QStringLiteral("window.width")), QStringLiteral("v-window.width"));
}

TEST_F(CookieTest, AUserOfCustomerZeroIsNoValidUserAndStaysLocal)
{
    // The argument is the customer id. Zero makes the user invalid even though a sign-in took
    // place, so saves and reads go the local way.
    signInUser(0);
    EXPECT_FALSE(m_app->isValidUser());
    set(kListSetting, QStringLiteral("here"));
    EXPECT_EQ(get(kListSetting), QStringLiteral("here"));
    EXPECT_EQ(local(kListSetting), QStringLiteral("here"));
    EXPECT_EQ(allSettingCalls(), 0);
}

TEST_F(CookieTest, ASignedOutSessionIsNoValidUser)
{
    signInUser();
    // Only the session's flag changes here and signOut() is not called, so validity has to follow
    // the flag at the moment of each call.
    m_session.signedIn = false;
    EXPECT_FALSE(m_app->isValidUser());
    set(kListSetting, QStringLiteral("here"));
    EXPECT_EQ(allSettingCalls(), 0);
    EXPECT_EQ(local(kListSetting), QStringLiteral("here"));
}

TEST_F(CookieTest, OverlappingSavesOfANewNameInsertOnceAndTheLatestValueWins)
{
    signInUser();
    // Each findByName now waits at the server until releaseHeld() lets it go, which keeps the
    // first save open while the second one starts.
    m_settings.switches.hold = {QStringLiteral("findByName")};
    const auto first = start(m_app->setCookie(kListSetting, QStringLiteral("first")));
    const auto second = start(m_app->setCookie(kListSetting, QStringLiteral("second")));
    ASSERT_TRUE(until([this] { return m_records.heldCount() == 1; }));
    // Gives the second save time to act. Without this, the checks below could pass only because it
    // had not run yet.
    settle();
    // The second save waits for the first: it has asked nothing yet.
    EXPECT_EQ(m_records.heldCount(), 1);
    EXPECT_EQ(settingCalls(QStringLiteral("findByName")), 1);

    // Release is repeated because the hold is still on: a findByName that arrives after one
    // release is held again and would otherwise never finish.
    ASSERT_TRUE(until([&] {
        m_records.releaseHeld();
        return first->done && second->done;
    }));
    EXPECT_FALSE(first->error);
    EXPECT_FALSE(second->error);
    // The first save finds no record and inserts; the second runs after it and updates. Had both
    // looked up at once, both would have found nothing and inserted, leaving two records for one
    // name.
    EXPECT_EQ(settingCalls(QStringLiteral("insert")), 1);
    EXPECT_EQ(settingCalls(QStringLiteral("update")), 1);
    EXPECT_EQ(m_settings.countOf(kCustomer, kUserId, kListSetting), 1);
    EXPECT_EQ(stored(kListSetting), QStringLiteral("second"));
    // The hold is lifted and the calls are forgotten, so the last read shows that the cache holds
    // "second", the value stored last.
    m_settings.switches.hold.clear();
    m_server.clearRequests();
    EXPECT_EQ(get(kListSetting), QStringLiteral("second"));
    EXPECT_EQ(allSettingCalls(), 0);
}

// A read while a save of the name is under way waits for it: the cached value is an old one.
TEST_F(CookieTest, AReadDuringASaveOfTheNameGivesTheSavedValue)
{
    signInUser();
    set(kListSetting, QStringLiteral("old")); // cached
    // The name has a record already, so the save goes out as an update. Holding that call keeps
    // "old" in place while the read starts.
    m_settings.switches.hold = {QStringLiteral("update")};
    const auto held = start(m_app->setCookie(kListSetting, QStringLiteral("new")));
    ASSERT_TRUE(until([this] { return m_records.heldCount() == 1; }));
    // This lets later calls pass, but the update already held stays held until releaseHeld().
    m_settings.switches.hold.clear();
    auto value = std::make_shared<QString>();
    // The lambda captures nothing and takes its arguments by value, so the coroutine keeps its own
    // copies across the co_await. A captured value would live in the lambda object instead, which
    // a suspended coroutine does not keep alive.
    const auto readInto = [](CorvaneApplicationImpl *app, QString name,
                             std::shared_ptr<QString> out) -> QCoro::Task<> {
        *out = co_await app->getCookie(name);
    };
    const auto read = start(readInto(&*m_app, kListSetting, value));
    // The read gets its chance to finish early; only after this does "not done" mean that it is
    // really waiting.
    settle();
    EXPECT_FALSE(read->done) << "not the cached value while the save runs";
    ASSERT_TRUE(until([&] {
        m_records.releaseHeld();
        return held->done && read->done;
    }));
    EXPECT_EQ(*value, QStringLiteral("new"));
}

TEST_F(CookieTest, SavesOfDifferentNamesDoNotWaitForEachOther)
{
    signInUser();
    set(QStringLiteral("warm"), QStringLiteral("x")); // the cache is no longer empty
    m_settings.switches.hold = {QStringLiteral("insert")};
    const auto held = start(m_app->setCookie(kListSetting, QStringLiteral("a")));
    ASSERT_TRUE(until([this] { return m_records.heldCount() == 1; }));
    // The hold is lifted before the second name is saved, so its insert passes while the first one
    // is still held.
    m_settings.switches.hold.clear();
    set(QStringLiteral("other-desktop"), QStringLiteral("b"));
    // The other save has ended and this one has not, so the waiting is kept per name and not for
    // all saves together.
    EXPECT_FALSE(held->done);
    EXPECT_EQ(stored(QStringLiteral("other-desktop")), QStringLiteral("b"));
}

TEST_F(CookieTest, AFailedInsertIsReportedNotCachedAndTheLocalCopyStays)
{
    signInUser();
    // The listener has to exist before the failing saves, or their error events would go unheard.
    Heard<SimpleErrorEvent> errors(m_bus);
    m_settings.switches.fail = {QStringLiteral("insert")};
    // One name lives on the server only and the other also has a local copy, so the same failure
    // is seen with and without one.
    for (const QString &name : {kListSetting, QStringLiteral("window.height")}) {
        // A failed insert reaches the user as an error event, not as an exception to the caller.
        EXPECT_NO_THROW(set(name, QStringLiteral("lost")));
        drainMicrotasks();
        EXPECT_FALSE(m_app->isCached(name));
        EXPECT_EQ(stored(name), std::nullopt);
    }
    EXPECT_EQ(errors.events.size(), 2);
    // The local copy holds the new value although the server refused it.
    EXPECT_EQ(local(QStringLiteral("window.height")), QStringLiteral("lost"));
    EXPECT_EQ(local(kListSetting), std::nullopt);
    m_settings.switches.fail.clear();
    // Nothing was cached for the lost value, so this read finds no record and gives an empty
    // string.
    EXPECT_EQ(get(kListSetting), QString());
}

TEST_F(CookieTest, AFailedUpdateIsReportedAndTheCacheKeepsTheStoredValue)
{
    seedSetting(kListSetting, QStringLiteral("old"));
    signInUser();
    // This read puts "old" in the cache, which the failed update must leave alone.
    EXPECT_EQ(get(kListSetting), QStringLiteral("old"));
    Heard<SimpleErrorEvent> errors(m_bus);
    m_settings.switches.fail = {QStringLiteral("update")};
    EXPECT_NO_THROW(set(kListSetting, QStringLiteral("new")));
    drainMicrotasks();
    EXPECT_EQ(errors.events.size(), 1);
    EXPECT_EQ(stored(kListSetting), QStringLiteral("old"));
    m_server.clearRequests();
    // Served from the cache without a call. Had the save changed the cache before the server
    // agreed, this would show "new", a value that was never stored.
    EXPECT_EQ(get(kListSetting), QStringLiteral("old"));
    EXPECT_EQ(allSettingCalls(), 0);
}

TEST_F(CookieTest, AFailedLookUpFailsTheReadAndTheSave)
{
    signInUser();
    set(QStringLiteral("warm"), QStringLiteral("x"));
    m_settings.switches.fail = {QStringLiteral("findByName")};
    // Unlike a failed insert or update, a failed look-up throws. It leaves open whether a record
    // exists, so an empty result would mislead the reader and an insert could make a second
    // record.
    EXPECT_ANY_THROW(get(kListSetting));
    EXPECT_ANY_THROW(set(kListSetting, QStringLiteral("v")));
    EXPECT_EQ(settingCalls(QStringLiteral("insert")), 1); // only the warm-up's
    // The name's turn was given back: the next save runs.
    m_settings.switches.fail.clear();
    set(kListSetting, QStringLiteral("v"));
    EXPECT_EQ(stored(kListSetting), QStringLiteral("v"));
}

TEST_F(CookieTest, ASaveThatEndsAfterSignOutCachesNothing)
{
    signInUser();
    set(QStringLiteral("warm"), QStringLiteral("x"));
    // Keeps the insert under way while the user signs out, so the save ends in a session that no
    // longer has that user.
    m_settings.switches.hold = {QStringLiteral("insert")};
    const auto held = start(m_app->setCookie(kListSetting, QStringLiteral("late")));
    ASSERT_TRUE(until([this] { return m_records.heldCount() == 1; }));
    signOut();
    m_settings.switches.hold.clear();
    ASSERT_TRUE(until([&] {
        m_records.releaseHeld();
        return held->done;
    }));
    // A value cached this late would survive the emptying at sign-out and be there for whoever
    // signs in next.
    EXPECT_FALSE(m_app->isCached(kListSetting));
}

TEST_F(CookieTest, TheBeforeUnloadHandlerLivesFromSignInToSignOutAndTheLabelsStay)
{
    EXPECT_EQ(m_app->beforeUnloadHandler(), nullptr);
    signInUser();
    const BeforeUnloadHandler *handler = m_app->beforeUnloadHandler();
    ASSERT_NE(handler, nullptr);
    m_bus.fire(SignedInEvent{});
    drainMicrotasks();
    // A second signed-in event must keep the same object; comparing the pointers would show a new
    // one.
    EXPECT_EQ(m_app->beforeUnloadHandler(), handler);

    m_app->labels().set(QStringLiteral("nl_NL"), QStringLiteral("x"));
    m_app->labelNames().append(QStringLiteral("files"));
    signOut();
    EXPECT_EQ(m_app->beforeUnloadHandler(), nullptr);
    // Labels and label names do not belong to the user, so sign-out leaves them as they were.
    EXPECT_EQ(m_app->labels().value(u"nl_NL").toString(), QStringLiteral("x"));
    EXPECT_EQ(m_app->labelNames(), QStringList{QStringLiteral("files")});
}

} // namespace

} // namespace zt::cookie_test
