#include "application/desktop/zt_maintenance_poller.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/events/app_events.h"
#include "core/models/maintenance_model.h"
#include "core/services/maintenance_service.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

namespace zt {
namespace {

using namespace std::chrono_literals;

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

// The server's maintenance switch as the poller asks it, one answer a turn of the event loop
// after the question: the switch, or the next scripted answer; a held answer waits for
// release().
class FakeMaintenance final : public IMaintenanceService
{
public:
    QCoro::Task<CallResult<bool>> ask() override
    {
        ++calls;
        std::optional<CallResult<bool>> scripted;
        if (!script.isEmpty())
            scripted = script.takeFirst();
        ZTCompletion answered;
        if (holdNext) {
            holdNext = false;
            held = answered;
        } else {
            QTimer::singleShot(0, [answered]() mutable { answered.complete(); });
        }
        co_await answered;
        co_return scripted ? *scripted : CallResult<bool>::answered(maintenance);
    }

    bool maintenance = false;
    QList<CallResult<bool>> script;
    bool holdNext = false;
    std::optional<ZTCompletion> held;
    int calls = 0;
};

CallFailure pollFailure(bool timedOut)
{
    CallFailure failure;
    failure.kind = timedOut ? CallFailureKind::unexpected : CallFailureKind::clientException;
    failure.text = timedOut ? QStringLiteral("no answer in time") : QStringLiteral("status 500");
    failure.statusCode = timedOut ? 0 : 500;
    failure.isTimeout = timedOut;
    return failure;
}

// A screen and a context with the maintenance service, the maintenance model and the bus.
class MaintenancePollerTest : public ::testing::Test
{
protected:
    static constexpr ZTMaintenancePollerOptions kFast{.interval = 20ms, .debounceMs = 20};

    void SetUp() override
    {
        m_model = std::make_shared<ZTMaintenanceModel>(m_bus);
        m_context.services.maintenance = &m_service;
        m_context.maintenance = m_model.get();
        m_context.bus = &m_bus;
        m_warningHeard = m_bus.listen<SimpleWarningEvent>(
            &m_listener, [this](const SimpleWarningEvent &) { ++m_warnings; });
        m_releaseHeard = m_bus.listen<SimpleOkEvent>(
            &m_listener, [this](const SimpleOkEvent &) { ++m_releases; });
    }

    void TearDown() override
    {
        qDeleteAll(m_screen.findChildren<ZTMaintenancePoller *>(Qt::FindDirectChildrenOnly));
        // Let calls still on their way end before the service goes.
        if (m_service.held)
            release();
        runEventsFor(100);
    }

    ZTMaintenancePoller *makePoller(ZTMaintenancePollerOptions options = kFast,
                                    QWidget *maintenanceChild = nullptr, QWidget *child = nullptr)
    {
        return new ZTMaintenancePoller(m_context, maintenanceChild, child, options, &m_screen);
    }
    int calls() const { return m_service.calls; }
    // Waits until the service has been asked n more times than now.
    bool waitForCalls(int more)
    {
        const int target = calls() + more;
        return waitUntil([&] { return calls() >= target; });
    }
    // The next answer (maintenance) is held until release() sends it.
    void holdNextAnswer()
    {
        m_service.script = {CallResult<bool>::answered(true)};
        m_service.holdNext = true;
    }
    void release()
    {
        std::optional<ZTCompletion> held = std::exchange(m_service.held, std::nullopt);
        held->complete();
    }

    FakeMaintenance m_service;
    ZTEventBus m_bus;
    QObject m_listener;
    std::shared_ptr<ZTMaintenanceModel> m_model;
    ZTComponentContext m_context;
    QWidget m_screen;
    ZTEventBusSubscription m_warningHeard;
    ZTEventBusSubscription m_releaseHeard;
    int m_warnings = 0;
    int m_releases = 0;
};

// The first poll waits for a task of its own; its answer reaches the model and is traced, and
// only maintenance tells the user anything.
TEST_F(MaintenancePollerTest, FirstAnswerReachesTheModelAndOnlyMaintenanceIsReported)
{
    for (const bool maintenance : {false, true}) {
        SCOPED_TRACE(maintenance);
        testing::CapturedLog log(kPollerLogger);
        m_service.maintenance = maintenance;
        m_service.calls = 0;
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

// A poller without the service waits; with it, it starts at once, placed or not.
TEST_F(MaintenancePollerTest, StartsOnlyWithTheService)
{
    std::unique_ptr<ZTMaintenancePoller> idle(
        new ZTMaintenancePoller(ZTComponentContext{}, nullptr, nullptr, kFast));
    runEventsFor(60);
    EXPECT_FALSE(idle->pollingStarted());
    EXPECT_EQ(calls(), 0);
    auto *poller = new ZTMaintenancePoller(m_context, nullptr, nullptr, kFast);
    EXPECT_TRUE(poller->pollingStarted());
    poller->setParent(&m_screen);
    EXPECT_TRUE(waitForCalls(2)); // and goes on polling
}

// The registry's row: no children, so nothing shows; it polls every 15 seconds.
TEST_F(MaintenancePollerTest, TheRegistrysPollerShowsNothingAndPolls)
{
    const ZTWidgetFactory registry;
    QWidget *made = registry.create(ZTComponentTags::maintenancePoller, m_context);
    auto *poller = qobject_cast<ZTMaintenancePoller *>(made);
    ASSERT_NE(poller, nullptr);
    EXPECT_EQ(poller->maintenanceChild(), nullptr);
    EXPECT_EQ(poller->child(), nullptr);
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
        m_service.maintenance = false;
        m_model->resetMaintenance();
        m_warnings = m_releases = 0;
        for (int i = 0; i < pollers; ++i)
            makePoller();
        for (const bool maintenance : {true, false}) {
            m_service.maintenance = maintenance;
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
    for (const bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut ? "no answer in time" : "server error");
        testing::CapturedLog log(kPollerLogger);
        m_service.maintenance = true;
        m_model->resetMaintenance();
        m_service.calls = 0;
        m_service.script = {CallResult<bool>::failed(pollFailure(timedOut)),
                            CallResult<bool>::failed(pollFailure(timedOut))};
        auto *poller = makePoller();
        ASSERT_TRUE(waitUntil([&] { return m_model->maintenance(); }));
        EXPECT_TRUE(m_service.script.isEmpty());
        EXPECT_GE(calls(), 3);
        EXPECT_TRUE(log.messages(kPollerLogger, Level::WARNING).isEmpty());
        delete poller;
        runEventsFor(50);
    }
}

// Never more than one call per poller: a call that takes many intervals holds the next back.
TEST_F(MaintenancePollerTest, KeepsOneCallInFlight)
{
    holdNextAnswer();
    auto *poller = makePoller();
    ASSERT_TRUE(waitUntil([&] { return m_service.held.has_value(); }));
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
        m_service.calls = 0;
        if (c.duringCall)
            holdNextAnswer();
        QPointer<ZTMaintenancePoller> poller = makePoller();
        ASSERT_TRUE(waitUntil(
            [&] { return c.duringCall ? m_service.held.has_value() : poller->timerArmed(); }));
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
