// The campaign screen's state on the demo's Rq tenant: its view settings restored and saved only
// after their load, the pushed values by role, the model's talkbacks, a removed folder of the
// selection, and the previews closed when the tab is left.
#include "campaign_world.h"

#include "core/application/corvane_application_impl.h"
#include "core/apps/zt_application_events.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/configuration/zt_customer_configuration.h"
#include "protocol/dashboard/dashboard_records.h"

using namespace Qt::StringLiterals;

namespace zt::campaign_test {
namespace test_campaign_screen_state {

// The id under which the state is launched. A pushed value reaches the state when its event
// carries this id.
const QString kComponent = u"campaign-tab-1"_s;

// Keeps the state and the application object it works with as members, so that every way of
// replacing them can follow the same order: state first, application after it.
class CampaignScreenState : public CampaignWorldTest
{
protected:
    void TearDown() override
    {
        // The state was given a pointer to the application, so it goes first. Draining in between
        // lets work it had queued finish while the application still exists, and the base class
        // takes down the bus and client last, as the application was built on them.
        m_state.reset();
        drainMicrotasks();
        m_application.reset();
        CampaignWorldTest::TearDown();
    }

    // Another account; the state and the settings' object of the one before go first.
    void switchTo(const Account &account)
    {
        // The same order as in TearDown, before signing in. The application is made again on first
        // use, so it then works with the new account's client. References from an earlier
        // makeState() or startState() are dead after this call.
        m_state.reset();
        m_application.reset();
        drainMicrotasks();
        signInAs(account);
    }
    ZTCampaignScreenState &makeState(const QString &pushValue = {})
    {
        // The earlier state goes before the new one is built, so two states do not listen on the
        // bus together. The new state is not started here, which lets a test act before its
        // settings are loaded.
        m_state.reset();
        ZTCampaignScreenLaunch launch{kComponent, u"zt-campaign-app"_s, pushValue};
        m_state = std::make_unique<ZTCampaignScreenState>(services(), &application(),
                                                          std::move(launch), shortOptions());
        return *m_state;
    }
    // Started, its settings loaded and the model settled.
    ZTCampaignScreenState &startState(const QString &pushValue = {})
    {
        ZTCampaignScreenState &state = makeState(pushValue);
        // The end of start() is not taken as the end of the load: the settings and the model are
        // waited for separately.
        runTask(state.start());
        EXPECT_TRUE(waitUntil([&] { return state.settingsLoaded(); }));
        settleState();
        return state;
    }
    void settleState()
    {
        // Not being busy is not enough, because the model may still have a notification waiting to
        // go out. Both must be over before a test reads values or counts events.
        EXPECT_TRUE(waitUntil([this] {
            return m_state->busy()->isNotBusy() && !m_state->model()->hasPendingNotification();
        }));
        drainMicrotasks();
    }
    // Has to equal the name the state itself uses, made of the component tag, the tenant and the
    // kind of device. Otherwise store() and stored() would work on a setting the state does not
    // touch.
    QString settingName() const { return u"zt-campaign-app-Rq-desktop"_s; }
    CorvaneApplicationImpl &application()
    {
        // Made on first use and then kept, so the test's own reads and writes go through the same
        // object as the state's.
        if (!m_application)
            m_application = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        return *m_application;
    }
    QString stored() { return runTask(application().getCookie(settingName())); }
    void store(const QString &text) { runTask(application().setCookie(settingName(), text)); }

    std::unique_ptr<CorvaneApplicationImpl> m_application;
    // Declared after the application, so it is also destroyed before it if the members go down by
    // themselves.
    std::unique_ptr<ZTCampaignScreenState> m_state;
};

TEST_F(CampaignScreenState, RestoresTheViewSettings)
{
    struct Row
    {
        const char *what;
        QString stored;
        bool field1;
        ViewType viewType;
        QStringList filters;
        QStringList fields;
    } rows[] = {
        {"a grid opens as a table, filters 3 and 4 dropped",
         uR"({"viewtype":"grid","filter1":"A","filter2":"B","filter3":"C","filter4":"D"})"_s,
         true,
         ViewType::table,
         {u"A"_s, {}, {}, {}},
         {u"name"_s}},
        {"filter 1 without its field dropped, doubles in the fields once",
         uR"({"viewtype":"tile","filter1":"A","fields":["a","name","a"]})"_s,
         false,
         ViewType::tile,
         {{}, {}, {}, {}},
         {u"a"_s, u"name"_s}},
        {"an empty object keeps the defaults",
         u"{}"_s,
         true,
         ViewType::table,
         {{}, {}, {}, {}},
         {u"name"_s}}};
    switchTo(kRik);
    for (const Row &row : rows) {
        // Set before the state is built. In the second row the field has no name, so filter 1 has
        // nothing to filter on and its stored "A" is dropped.
        m_configuration.metaCampaignDistributionFilterField1 = [&row] {
            return row.field1 ? u"sortCampaign"_s : QString();
        };
        ZTCampaignScreenState &state = makeState();
        // The settings are handed over directly, without start(), so this tests the reading of the
        // text and not the load.
        state.ON_CookieSettings(JsonObjectV2(parseJson(row.stored)));
        EXPECT_EQ(state.viewType(), row.viewType) << row.what;
        QStringList filters;
        // Counts the filters from 0, while ON_DistributionFilter counts from 1: index 0 here is
        // "filter1" in the stored text.
        for (int i = 0; i < 4; ++i)
            filters.append(state.filterValue(i)->value());
        EXPECT_EQ(filters, row.filters) << row.what;
        // Doubles go and the first appearance keeps its place: a, name, a becomes a, name. Without
        // stored fields the list is just name.
        EXPECT_EQ(state.fields(), row.fields) << row.what;
    }
}

TEST_F(CampaignScreenState, SavesTheSixKeysOnlyAfterTheLoad)
{
    switchTo(kRik);
    m_configuration.metaCampaignDistributionFilterField1 = [] { return u"sortCampaign"_s; };
    // A known text to start from, so that a write made too early would show as a change.
    store(u"{}"_s);
    ZTCampaignScreenState &state = makeState();
    state.ON_ViewTypeChanged(ViewType::tile); // before the load: kept, not written
    drainMicrotasks();
    EXPECT_EQ(stored(), u"{}"_s);
    EXPECT_EQ(state.viewType(), ViewType::tile);

    // The stored object is empty and so has no view type to restore; the tile chosen before the
    // load survives it and is what gets saved below.
    runTask(state.start());
    ASSERT_TRUE(waitUntil([&] { return state.settingsLoaded(); }));
    state.ON_DistributionFilter(1, u"blue"_s);
    // Saving runs on its own after the change, so the stored text is polled instead of read once.
    ASSERT_TRUE(waitUntil([&] { return stored().contains(u"blue"); }));
    const JsonObjectV2 saved(parseJson(stored()));
    EXPECT_EQ(saved.getString(u"viewtype"), u"tile"_s);
    EXPECT_EQ(saved.getString(u"filter1"), u"blue"_s);
    // Filters without a choice are written too. With viewtype, filter1 and fields this makes the
    // six keys.
    for (const char *key : {"filter2", "filter3", "filter4"})
        EXPECT_TRUE(saved.containsKey(QString::fromLatin1(key))) << key;
    EXPECT_EQ(saved.getStrings(u"fields"), QStringList{u"name"_s});
}

TEST_F(CampaignScreenState, AppliesPushedValuesByRole)
{
    // The order as the dashboard would send it, turned into text. The same text serves as launch
    // value and as pushed event.
    CorvaneCampaignUserOrderInfoResult order;
    order.campaignRoot = kCampagnes;
    order.yearFolder = kYear2027;
    order.weekFolder = kWeek08;
    order.orderFolder = kOrder5101;
    const QString orderText = order.toString();

    // A store's user opened with his order gets exactly the pushed folders.
    switchTo(kSem);
    ZTCampaignScreenState &sem = startState(orderText);
    EXPECT_EQ(idOf(sem.model()->weekFolder()), kWeek08);
    EXPECT_EQ(idOf(sem.model()->userOrderFolder()), kOrder5101);

    // A push for another tab changes nothing; one for this tab is applied.
    runTask(sem.model()->setWeekFolder(folder(kWeek07)));
    // The choice of Week 07 must be complete before the foreign push, or a late load could be
    // mistaken for an effect of that push.
    settleState();
    m_bus.fire(ZTApplicationPushEvent{u"another-tab"_s, orderText});
    settleState();
    EXPECT_EQ(idOf(sem.model()->weekFolder()), kWeek07);
    m_bus.fire(ZTApplicationPushEvent{kComponent, orderText});
    EXPECT_TRUE(waitUntil([&] { return idOf(sem.model()->weekFolder()) == kWeek08; }));
    settleState();

    // An uploader's push selects the pushed week even where his rules would not.
    CorvaneCampaignUploaderInfoResult uploaded;
    uploaded.campaignRoot = kCampagnes;
    uploaded.yearFolder = kYear2027;
    uploaded.weekFolder = kWeek08;
    // Ends the store user's state, so sem may not be used from here on.
    switchTo(kUma);
    ZTCampaignScreenState &uma = startState(uploaded.toString());
    EXPECT_EQ(idOf(uma.model()->weekFolder()), kWeek08);

    // A manager ignores it, and an undecodable value: both fall back to the root search.
    struct Row
    {
        const char *what;
        Account account;
        QString value;
    } ignored[] = {{"a manager", kRik, orderText}, {"undecodable", kSem, u"[1, 2"_s}};
    // The manager gets a valid order and the store's user a broken text. Both must still end with
    // a campaign root and some week; which week is left open.
    for (const Row &row : ignored) {
        switchTo(row.account);
        ZTCampaignScreenState &state = startState(row.value);
        EXPECT_EQ(idOf(state.model()->campaignRoot()), kCampagnes) << row.what;
        EXPECT_TRUE(state.model()->weekFolder()) << row.what;
    }
}

TEST_F(CampaignScreenState, FollowsTheModelsTalkbacksOnly)
{
    switchTo(kRik);
    ZTCampaignScreenState &state = startState();
    const QString address = state.model()->genericTalkbackAddress();
    // Starting the state already reported progress, so the list is emptied before the events are
    // counted.
    m_popups.events.clear();

    CorvaneGenericProgressTalkback progress;
    progress.talkbackAddress = u"someone-else"_s;
    progress.percent = 80;
    m_bus.fire(progress);
    drainMicrotasks();
    EXPECT_TRUE(m_popups.events.isEmpty());
    // The 80 percent meant for another address leaves no trace, neither a popup nor a value for
    // the empty list.
    EXPECT_EQ(state.emptyListProgress(), 0);

    progress.talkbackAddress = address;
    progress.percent = 45;
    progress.message = u"Preparing"_s;
    m_bus.fire(progress);
    drainMicrotasks();
    ASSERT_EQ(m_popups.events.size(), 1);
    EXPECT_EQ(m_popups.events[0].text, std::optional<QString>(u"Preparing"_s));
    EXPECT_EQ(m_popups.events[0].progress, std::optional<qint64>(45));
    // The popup takes whole percents and the empty list a fraction, so 45 becomes 0.45.
    EXPECT_DOUBLE_EQ(state.emptyListProgress(), 0.45);

    struct Row
    {
        qint64 current;
        qint64 maximum;
        // The percentage is bounded at both ends: a maximum of 0 gives 0 instead of a division, 7
        // of 3 is cut to 100, and 1 of 4 gives 25.
        qint64 percent;
    } rows[] = {{5, 0, 0}, {7, 3, 100}, {1, 4, 25}};
    for (const Row &row : rows) {
        CorvaneWarmupFileCacheTalkback warmup;
        warmup.talkbackAddress = address;
        warmup.progressCurrent = row.current;
        warmup.progressMaximum = row.maximum;
        m_popups.events.clear();
        m_bus.fire(warmup);
        drainMicrotasks();
        ASSERT_EQ(m_popups.events.size(), 1);
        EXPECT_EQ(m_popups.events[0].progress, std::optional<qint64>(row.percent)) << row.current;
        EXPECT_DOUBLE_EQ(state.emptyListProgress(), row.percent / 100.0);
    }
}

TEST_F(CampaignScreenState, ARemovedFolderOfTheSelectionClearsItsLevel)
{
    switchTo(kSem);
    ZTCampaignScreenState &state = startState();
    ASSERT_EQ(idOf(state.model()->userOrderFolder()), kOrder5101);
    removeFolderOnServer(kOrder5101);
    EXPECT_TRUE(waitUntil([&] { return !state.model()->userOrderFolder(); }));
    // The model reloads after losing its order; letting that finish keeps it from running into the
    // change of account.
    settleState();

    switchTo(kRik);
    ZTCampaignScreenState &manager = startState();
    ASSERT_EQ(idOf(manager.model()->yearFolder()), kYear2027);
    removeFolderOnServer(kYear2027);
    // Removing the year must also clear the week below it, since a week without its year would be
    // a selection the lists cannot show.
    EXPECT_TRUE(waitUntil([&] { return !manager.model()->yearFolder(); }));
    EXPECT_FALSE(manager.model()->weekFolder());
}

TEST_F(CampaignScreenState, LeavingTheTabClosesThePreviews)
{
    switchTo(kRik);
    startState();
    // Starts listening after the state has settled, so that hide events from the start are not
    // counted.
    HeardOnBus<ZTHideCampaignThumbnailPreviewsEvent> hidden{m_bus};
    ZTApplicationInfo other;
    // The component tag decides whether a tab was left: the event for another application must not
    // close the previews, and the one with the own tag does so exactly once.
    other.componentTag = u"zt-file-system-app"_s;
    m_bus.fire(ZTApplicationDeactivateEvent{other});
    drainMicrotasks();
    EXPECT_TRUE(hidden.events.isEmpty());
    ZTApplicationInfo own;
    own.componentTag = u"zt-campaign-app"_s;
    m_bus.fire(ZTApplicationDeactivateEvent{own});
    drainMicrotasks();
    EXPECT_EQ(hidden.events.size(), 1);
}

} // namespace test_campaign_screen_state
} // namespace zt::campaign_test
