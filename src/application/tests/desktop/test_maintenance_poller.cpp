#include "../../../protocol/tests/client/client_fixture.h"
#include "application/desktop/zt_maintenance_poller.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/events/app_events.h"
#include "core/models/maintenance_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/answer_sequence.h"
#include "test_server/served_fixtures.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QEvent>
#include <QPointer>

#include <memory>

namespace zt {
namespace {

using namespace std::chrono_literals;

const QString kPollerApi = QStringLiteral("corvanePublicApi");
const QString kGetMaintenance = QStringLiteral("getMaintenanceMode");
const QString kPollerLogger = QStringLiteral("ZTMaintenancePoller");
const QString kTimerWarning = QStringLiteral("could not start poller timer");

// Counts how often a widget was shown and hidden within its parent.
class ShowCounter final : public QObject
{
public:
    explicit ShowCounter(QWidget *watched) { watched->installEventFilter(this); }
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            ++shows;
        else if (event->type() == QEvent::HideToParent)
            ++hides;
        return false;
    }
};

// The loopback server with everything it serves (its maintenance switch included), and a
// screen whose scope provides the client and the maintenance model.
class MaintenancePollerTest : public ClientTest
{
protected:
    static constexpr ZTMaintenancePollerOptions kFast{.interval = 20ms, .debounceMs = 20};

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_served = std::make_unique<ServedFixtures>(m_server);
        ASSERT_TRUE(m_served->install());
        m_model = std::make_shared<ZTMaintenanceModel>(m_bus);
        auto *scope = new ZTProvider(&m_screen);
        scope->provideExternal<Client>(m_client.get());
        scope->provideExternal<ZTMaintenanceModel>(m_model.get());
        m_warningHeard = m_bus.listen<SimpleWarningEvent>(
            &m_listener, [this](const SimpleWarningEvent &) { ++m_warnings; });
        m_releaseHeard = m_bus.listen<SimpleOkEvent>(
            &m_listener, [this](const SimpleOkEvent &) { ++m_releases; });
    }

    void TearDown() override
    {
        qDeleteAll(m_screen.findChildren<ZTMaintenancePoller *>(Qt::FindDirectChildrenOnly));
        // Let calls still on their way end before the client goes.
        if (m_held)
            release();
        runEventsFor(100);
        ClientTest::TearDown();
    }

    ZTMaintenancePoller *makePoller(ZTMaintenancePollerOptions options = kFast,
                                    QWidget *maintenanceChild = nullptr, QWidget *child = nullptr)
    {
        return new ZTMaintenancePoller(maintenanceChild, child, options, &m_screen);
    }
    qsizetype calls() const { return m_server.calls(kPollerApi, kGetMaintenance).size(); }
    // Waits until the server has been asked n more times than now.
    bool waitForCalls(qsizetype more)
    {
        const qsizetype target = calls() + more;
        return waitUntil([&] { return calls() >= target; });
    }
    // The next answer is held until release() sends it.
    void holdNextAnswer()
    {
        m_server.setAnswerSequence(
            kPollerApi, kGetMaintenance,
            {HttpReply{.status = 200,
                       .body = QByteArrayLiteral("true"),
                       .hold = [this](std::function<void()> send) { m_held = std::move(send); }}});
    }
    void release()
    {
        auto send = std::move(m_held);
        m_held = {};
        send();
    }

    std::unique_ptr<ServedFixtures> m_served;
    ZTEventBus m_bus;
    QObject m_listener;
    std::shared_ptr<ZTMaintenanceModel> m_model;
    QWidget m_screen;
    ZTEventBusSubscription m_warningHeard;
    ZTEventBusSubscription m_releaseHeard;
    int m_warnings = 0;
    int m_releases = 0;
    std::function<void()> m_held;
};

// The first poll waits for a task of its own; its answer reaches the model and is traced, and
// only maintenance tells the user anything.
TEST_F(MaintenancePollerTest, FirstAnswerReachesTheModelAndOnlyMaintenanceIsReported)
{
    for (const bool maintenance : {false, true}) {
        SCOPED_TRACE(maintenance);
        testing::CapturedLog log(kPollerLogger);
        m_served->bootstrap.switches.maintenance = maintenance;
        m_server.clearRequests();
        auto *poller = makePoller();
        EXPECT_TRUE(poller->pollingStarted());
        EXPECT_FALSE(poller->callInFlight()); // not inside construction
        EXPECT_EQ(calls(), 0);
        ASSERT_TRUE(waitUntil([&] { return poller->timerArmed(); }));
        EXPECT_EQ(calls(), 1);
        EXPECT_EQ(m_model->maintenance(), maintenance);
        EXPECT_EQ(m_warnings, maintenance ? 1 : 0);
        EXPECT_EQ(m_releases, 0);
        const QString line = QStringLiteral("maintenance: ") +
                             (maintenance ? QStringLiteral("true") : QStringLiteral("false"));
        bool traced = false;
        for (const QString &message : log.messages(kPollerLogger, Level::INFO))
            traced = traced || message.contains(line);
        EXPECT_TRUE(traced) << line.toStdString();
        EXPECT_TRUE(log.messages(kPollerLogger, Level::WARNING).isEmpty());
        delete poller;
    }
}

// A poller outside any tree with a client waits; placed into one it starts.
TEST_F(MaintenancePollerTest, StartsOnceItSitsBelowAClient)
{
    auto *poller = new ZTMaintenancePoller(nullptr, nullptr, kFast);
    QPointer<ZTMaintenancePoller> guard(poller);
    runEventsFor(60);
    EXPECT_FALSE(poller->pollingStarted());
    EXPECT_EQ(calls(), 0);
    poller->setParent(&m_screen);
    EXPECT_TRUE(poller->pollingStarted());
    EXPECT_TRUE(waitForCalls(2)); // and goes on polling
}

// The registry's row: no children, so nothing shows; placed, it polls every 15 seconds.
TEST_F(MaintenancePollerTest, TheRegistrysPollerShowsNothingAndPolls)
{
    const ZTWidgetFactory registry;
    QWidget *made = registry.create(ZTComponentTags::maintenancePoller);
    auto *poller = qobject_cast<ZTMaintenancePoller *>(made);
    ASSERT_NE(poller, nullptr);
    EXPECT_EQ(poller->maintenanceChild(), nullptr);
    EXPECT_EQ(poller->child(), nullptr);
    EXPECT_FALSE(poller->pollingStarted()) << "nothing to ask before it is placed";
    poller->setParent(&m_screen);
    ASSERT_TRUE(waitUntil([&] { return poller->timerArmed(); }));
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(poller->interval(), std::chrono::seconds(15));
    EXPECT_EQ(poller->shown(), nullptr);
    EXPECT_TRUE(poller->findChildren<QWidget *>().isEmpty());
}

TEST_F(MaintenancePollerTest, OnAndOffGiveOneWarningAndOneReleaseHoweverManyPollersRun)
{
    for (const int pollers : {1, 3}) {
        SCOPED_TRACE(pollers);
        m_served->bootstrap.switches.maintenance = false;
        m_model->resetMaintenance();
        m_warnings = m_releases = 0;
        for (int i = 0; i < pollers; ++i)
            makePoller();
        for (const bool maintenance : {true, false}) {
            m_served->bootstrap.switches.maintenance = maintenance;
            ASSERT_TRUE(waitUntil([&] { return m_model->maintenance() == maintenance; }));
            // Every poller has answered with the new state a few times over.
            ASSERT_TRUE(waitForCalls(3 * pollers));
        }
        EXPECT_EQ(m_warnings, 1);
        EXPECT_EQ(m_releases, 1);
        qDeleteAll(m_screen.findChildren<ZTMaintenancePoller *>(Qt::FindDirectChildrenOnly));
    }
}

// A failed call, refused or timed out, is tried again after the interval.
TEST_F(MaintenancePollerTest, FailedCallsArmTheNextPoll)
{
    struct Case
    {
        const char *what;
        HttpReply failure;
    };
    const Case cases[] = {
        {"server error", answers::status(500)},
        {"no answer in time", answers::stall()},
    };
    // A part of the screen with a client of short time-outs.
    const std::unique_ptr<Client> quick = makeClient(m_server.address(), kShortTimeout);
    auto *area = new QWidget(&m_screen);
    (new ZTProvider(area))->provideExternal<Client>(quick.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing::CapturedLog log(kPollerLogger);
        m_served->bootstrap.switches.maintenance = true;
        m_model->resetMaintenance();
        m_server.clearRequests();
        m_failures.clear();
        m_server.setAnswerSequence(kPollerApi, kGetMaintenance, {c.failure, c.failure});
        auto *poller = new ZTMaintenancePoller(nullptr, nullptr, kFast, area);
        ASSERT_TRUE(waitUntil([&] { return m_model->maintenance(); }));
        EXPECT_EQ(m_failures.size(), 2);
        EXPECT_GE(calls(), 3);
        EXPECT_TRUE(log.messages(kPollerLogger, Level::WARNING).isEmpty());
        delete poller;
        runEventsFor(50);
    }
    delete area;
}

// Never more than one call per poller: a call that takes many intervals holds the next back.
TEST_F(MaintenancePollerTest, KeepsOneCallInFlight)
{
    holdNextAnswer();
    auto *poller = makePoller();
    ASSERT_TRUE(waitUntil([&] { return bool(m_held); }));
    runEventsFor(200); // ten intervals
    EXPECT_EQ(calls(), 1);
    EXPECT_TRUE(poller->callInFlight());
    EXPECT_FALSE(poller->timerArmed());
    release();
    ASSERT_TRUE(waitUntil([&] { return poller->timerArmed(); }));
    EXPECT_TRUE(m_model->maintenance());
    EXPECT_TRUE(waitForCalls(1));
}

// Disposal in the wait cancels the next poll quietly; in a call, the answer still reaches the
// model and the chain ends with the warning, once.
TEST_F(MaintenancePollerTest, DisposalEndsThePolling)
{
    struct Case
    {
        const char *what;
        bool duringCall;
        bool destroy; // else dispose() and keep the widget
    };
    const Case cases[] = {
        {"disposed in the wait", false, false},
        {"destroyed in the wait", false, true},
        {"disposed during a call", true, false},
        {"destroyed during a call", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing::CapturedLog log(kPollerLogger);
        m_model->resetMaintenance();
        m_server.clearRequests();
        if (c.duringCall)
            holdNextAnswer();
        QPointer<ZTMaintenancePoller> poller = makePoller();
        ASSERT_TRUE(waitUntil([&] { return c.duringCall ? bool(m_held) : poller->timerArmed(); }));
        if (c.destroy)
            delete poller.data();
        else
            poller->dispose();
        if (!c.destroy) {
            EXPECT_TRUE(poller->isDisposed());
            EXPECT_FALSE(poller->timerArmed());
        }
        if (c.duringCall) {
            release();
            ASSERT_TRUE(waitUntil([&] { return m_model->maintenance(); }));
        }
        runEventsFor(200); // ten intervals
        EXPECT_EQ(calls(), 1);
        EXPECT_EQ(log.messages(kPollerLogger, Level::WARNING).size(), c.duringCall ? 1 : 0);
        for (const QString &warning : log.messages(kPollerLogger, Level::WARNING))
            EXPECT_TRUE(warning.contains(kTimerWarning)) << warning.toStdString();
        if (poller) {
            EXPECT_FALSE(poller->timerArmed());
            delete poller.data();
        }
    }
}

// The display follows the model after a quiet time; the children are kept and only shown or
// hidden, and an absent one shows nothing.
TEST_F(MaintenancePollerTest, ShowsTheChildOfTheModelsStateAfterAQuietTime)
{
    // One answer (not in maintenance) each, then the test moves the model.
    auto *notice = new QWidget;
    auto *form = new QWidget;
    auto *poller = makePoller({.interval = 60s, .debounceMs = 1000}, notice, form);
    m_screen.show();
    ASSERT_TRUE(waitUntil([&] { return poller->timerArmed(); }));
    EXPECT_EQ(poller->shown(), form);
    EXPECT_TRUE(form->isVisibleTo(poller));
    EXPECT_FALSE(notice->isVisibleTo(poller));
    ShowCounter noticeShows(notice);
    ShowCounter formShows(form);

    // A flicker over several events, each shorter than the quiet time, changes nothing; the
    // state it settles in shows once.
    for (const bool maintenance : {true, false, true}) {
        m_model->setMaintenance(maintenance);
        runEventsFor(30);
    }
    ASSERT_TRUE(waitUntil([&] { return poller->shown() == notice; }));
    EXPECT_EQ(noticeShows.shows, 1);
    EXPECT_EQ(formShows.hides, 1);
    EXPECT_TRUE(notice->isVisibleTo(poller));
    EXPECT_FALSE(form->isVisibleTo(poller));
    EXPECT_EQ(notice->parentWidget(), poller);
    EXPECT_EQ(form->parentWidget(), poller);

    m_model->setMaintenance(false);
    ASSERT_TRUE(waitUntil([&] { return poller->shown() == form; }));
    EXPECT_EQ(formShows.shows, 1);

    // Without a notice, maintenance shows nothing at all.
    auto *onlyForm = new QWidget;
    auto *partial = makePoller({.interval = 60s, .debounceMs = 0}, nullptr, onlyForm);
    ASSERT_TRUE(waitUntil([&] { return partial->timerArmed(); }));
    EXPECT_EQ(partial->shown(), onlyForm);
    m_model->setMaintenance(true);
    ASSERT_TRUE(waitUntil([&] { return partial->shown() == nullptr; }));
    EXPECT_FALSE(onlyForm->isVisibleTo(partial));
    EXPECT_EQ(onlyForm->parentWidget(), partial);
}

} // namespace
} // namespace zt
