/*
 * Checks how ZTCookieSettings names, loads and saves a set of settings for the customer being
 * worked for. A name is built from a prefix and the customer, then tagged for the client, and the
 * tagged name is the key in the store. Whatever is set before a load acts as the defaults, and a
 * load may replace it. Saves can wait on a ZTCompletion, so the tests also fix which of several
 * overlapping saves wins. Before sign-in the same calls work on local storage.
 */
#include "../application/cookie_fixture.h"
#include "core/mixins/zt_cookie_settings.h"

namespace zt::cookie_test {

namespace {

class CookieSettingsTest : public CookieTest
{
protected:
    // Runs the load to its end before returning. Tests that have to look at a load or save halfway
    // use start instead.
    JsonObjectV2 load(ZTCookieSettings &settings) { return runTask(settings.load(*m_app)); }
    void save(ZTCookieSettings &settings) { runTask(settings.save(*m_app)); }
};

TEST_F(CookieSettingsTest, TheNameCarriesTheWorkingCustomerAndTheClientTag)
{
    EXPECT_EQ(ZTCookieSettings::workingCustomerName(nullptr), QStringLiteral("default"));
    // Known to no one yet.
    EXPECT_EQ(ZTCookieSettings::nameFor(QStringLiteral("zt-users-app-"), m_model.get()),
              QStringLiteral("zt-users-app-default"));
    signInUser();
    EXPECT_EQ(ZTCookieSettings::nameFor(QStringLiteral("zt-users-app-"), m_model.get()),
              QStringLiteral("zt-users-app-acme"));
    // The customer worked for takes precedence over the user's own, so the name changes from acme
    // to other without a new sign-in.
    m_model->setImpersonateFor(std::make_shared<const CorvaneCustomer>(
        user_info_test::makeCustomer(4, QStringLiteral("other"))));
    EXPECT_EQ(ZTCookieSettings::nameFor(QStringLiteral("zt-users-app-"), m_model.get()),
              QStringLiteral("zt-users-app-other"));

    ZTCookieSettings settings;
    // The name is set without the client tag, and settingName adds it. Stored texts in these tests
    // are therefore found under the name plus "-desktop".
    settings.setName(QStringLiteral("zt-users-app-other"));
    EXPECT_EQ(settings.settingName(), QStringLiteral("zt-users-app-other-desktop"));
}

TEST_F(CookieSettingsTest, AFirstLoadKeepsTheDefaultsAndASaveIsReadBackPerCustomer)
{
    signInUser();
    ZTCookieSettings settings;
    settings.setName(ZTCookieSettings::nameFor(QStringLiteral("zt-users-app-"), m_model.get()));
    // Set before the load, so this is a default. Nothing is stored yet, and the load must keep it
    // and still report itself as loaded.
    settings.settings().set(QStringLiteral("showInactive"), true);
    EXPECT_FALSE(settings.isLoaded());
    const JsonObjectV2 loaded = load(settings);
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_TRUE(loaded.getBoolean(u"showInactive"));

    settings.settings().set(QStringLiteral("viewtype"), QStringLiteral("grid"));
    save(settings);
    EXPECT_EQ(stored(QStringLiteral("zt-users-app-acme-desktop")),
              QStringLiteral("{\"showInactive\":true,\"viewtype\":\"grid\"}"));

    ZTCookieSettings again;
    // Passes on the untagged name; the result of settingName would get the client tag a second
    // time and point at another entry.
    again.setName(settings.name());
    EXPECT_EQ(load(again).getString(u"viewtype"), QStringLiteral("grid"));

    // Working for another customer reads that customer's settings.
    m_model->setImpersonateFor(std::make_shared<const CorvaneCustomer>(
        user_info_test::makeCustomer(4, QStringLiteral("other"))));
    ZTCookieSettings other;
    other.setName(ZTCookieSettings::nameFor(QStringLiteral("zt-users-app-"), m_model.get()));
    // The fallback list appears only if viewtype is absent, so the grid saved for acme has not
    // leaked into the other customer's settings.
    EXPECT_EQ(load(other).getString(u"viewtype", QStringLiteral("list")), QStringLiteral("list"));
}

// A save takes the settings as they are when asked and stores them once its turn has come;
// one asked for later carries newer settings, so an earlier one still waiting is dropped.
TEST_F(CookieSettingsTest, AWaitingSaveStoresWhatWasAskedUnlessALaterSaveCame)
{
    signInUser();
    ZTCookieSettings settings;
    settings.setName(QStringLiteral("zt-users-app-acme"));
    load(settings);
    const QString name = QStringLiteral("zt-users-app-acme-desktop");
    // The completion is passed by value while the test completes its own copy, which works because
    // copies of a ZTCompletion share one state.
    const auto saveAfter = [&](const QString &view, ZTCompletion after) {
        settings.settings().set(QStringLiteral("viewtype"), view);
        return start(settings.save(*m_app, std::move(after)));
    };
    const auto storedView = [&]() -> QString {
        const std::optional<QString> text = stored(name);
        return text ? JsonObjectV2::fromJsonString(*text).getString(u"viewtype") : QString();
    };

    ZTCompletion first;
    const auto grid = saveAfter(QStringLiteral("grid"), first);
    // Changed after the save was asked for but before it may run: the store must still receive
    // grid, not list.
    settings.settings().set(QStringLiteral("viewtype"), QStringLiteral("list"));
    // Gives the waiting save every chance to run, so that the two checks below mean it is really
    // held back and not merely not started.
    drainMicrotasks();
    EXPECT_FALSE(grid->done);
    EXPECT_EQ(storedView(), QString());
    first.complete();
    ASSERT_TRUE(until([&] { return grid->done; }));
    EXPECT_EQ(storedView(), QStringLiteral("grid"));

    ZTCompletion older;
    ZTCompletion newer;
    const auto tile = saveAfter(QStringLiteral("tile"), older);
    const auto table = saveAfter(QStringLiteral("table"), newer);
    // Completed in reverse order. The tile save gets its turn last and still has to finish, but
    // without writing, or it would put older settings over table.
    newer.complete();
    ASSERT_TRUE(until([&] { return table->done; }));
    older.complete();
    ASSERT_TRUE(until([&] { return tile->done; }));
    EXPECT_EQ(storedView(), QStringLiteral("table"));

    // One that need not wait goes at once, and still outdates the one waiting.
    ZTCompletion waiting;
    const auto shop = saveAfter(QStringLiteral("shop"), waiting);
    settings.settings().set(QStringLiteral("viewtype"), QStringLiteral("form"));
    save(settings);
    EXPECT_EQ(storedView(), QStringLiteral("form"));
    waiting.complete();
    ASSERT_TRUE(until([&] { return shop->done; }));
    EXPECT_EQ(storedView(), QStringLiteral("form"));

    // The application ending while a save waits (the program closing): the save ends quietly.
    ZTCompletion closing;
    const auto late = saveAfter(QStringLiteral("grid"), closing);
    // The application goes before the completion is triggered, so the save resumes without one and
    // must still come to an end.
    m_app.reset();
    closing.complete();
    ASSERT_TRUE(until([&] { return late->done; }));
}

TEST_F(CookieSettingsTest, TheLoadedFlagIsFalseWhileALoadRuns)
{
    seedSetting(QStringLiteral("zt-shop-orders-app-acme-desktop"),
                QStringLiteral("{\"finalized\":true}"));
    signInUser();
    ZTCookieSettings settings;
    settings.setName(QStringLiteral("zt-shop-orders-app-acme"));
    const JsonObjectV2 before = settings.settings();
    // Holds back the read by name, which stops the load halfway so that its flag can be seen.
    m_settings.switches.hold = {QStringLiteral("findByName")};
    // The lambda takes its objects as parameters, not captures. Captures live in the lambda
    // object, which is gone after this statement while the coroutine is still suspended; the
    // references are kept in the coroutine's own frame.
    const auto running = start([](ZTCookieSettings &s, IApplication &app) -> QCoro::Task<> {
        co_await s.load(app);
    }(settings, *m_app));
    ASSERT_TRUE(until([this] { return m_records.heldCount() == 1; }));
    EXPECT_FALSE(settings.isLoaded());
    // Switched off first so that later reads are not held as well; the one already waiting is let
    // go inside the condition below.
    m_settings.switches.hold.clear();
    ASSERT_TRUE(until([&] {
        m_records.releaseHeld();
        return running->done;
    }));
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_TRUE(settings.settings().getBoolean(u"finalized"));
    // A reference taken before the load still sees the old object.
    EXPECT_FALSE(before.getBoolean(u"finalized"));
}

TEST_F(CookieSettingsTest, BadTextOrAFailedReadGivesTheDefaults)
{
    seedSetting(QStringLiteral("zt-bad-desktop"), QStringLiteral("{not json"));
    seedSetting(QStringLiteral("zt-list-desktop"), QStringLiteral("[1,2]"));
    signInUser();
    {
        testing::CapturedLog log(QStringLiteral("JsonObjectV2"));
        ZTCookieSettings settings;
        settings.setName(QStringLiteral("zt-bad"));
        settings.settings().set(QStringLiteral("mode"), QStringLiteral("default"));
        // Unreadable text drops the defaults: the result is empty, so mode falls back to mine and
        // not to the default set above. The settings still count as loaded, and lastLoadUnreadable
        // is what tells this case from an ordinary empty result.
        EXPECT_TRUE(load(settings).isEmpty());
        EXPECT_TRUE(settings.isLoaded());
        EXPECT_TRUE(settings.lastLoadUnreadable());
        EXPECT_EQ(log.records.size(), 2u);
        EXPECT_EQ(settings.settings().getString(u"mode", QStringLiteral("mine")),
                  QStringLiteral("mine"));
    }
    ZTCookieSettings list;
    list.setName(QStringLiteral("zt-list"));
    EXPECT_EQ(load(list).getString(u"mode", QStringLiteral("mine")), QStringLiteral("mine"));
    EXPECT_FALSE(list.lastLoadUnreadable()) << "a JSON list is readable";

    // A read that fails is treated differently from bad text: the settings held before the load
    // are kept, and the load still counts as done.
    m_settings.switches.fail = {QStringLiteral("findByName")};
    ZTCookieSettings failed;
    failed.setName(QStringLiteral("zt-failed"));
    failed.settings().set(QStringLiteral("mode"), QStringLiteral("kept"));
    EXPECT_EQ(load(failed).getString(u"mode"), QStringLiteral("kept"));
    EXPECT_TRUE(failed.isLoaded());
}

TEST_F(CookieSettingsTest, BeforeSignInTheSettingsAreLocal)
{
    ZTCookieSettings settings;
    settings.setName(QStringLiteral("zt-data-pager-limit-select-files"));
    settings.settings().set(QStringLiteral("value"), 50);
    EXPECT_EQ(load(settings).getInteger(u"value"), 50); // nothing stored: the defaults stay
    save(settings);
    EXPECT_EQ(local(QStringLiteral("zt-data-pager-limit-select-files-desktop")),
              QStringLiteral("{\"value\":50}"));
    // Covers both the load and the save above: neither may reach the settings service before there
    // is a user.
    EXPECT_EQ(allSettingCalls(), 0);
}

} // namespace

} // namespace zt::cookie_test
