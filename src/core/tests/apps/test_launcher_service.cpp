/*
 * Follows the launcher service through its exchange of events on the bus and checks what it fires,
 * in which order, and when it goes away. The fixture writes each event it listens for as one line
 * in `trace`, while the tests play the other side by firing the answers and the started or
 * declined events themselves. What is fired arrives when the microtasks are drained, so every
 * comparison comes after a drain. A launcher that has finished deletes itself, which the tests
 * watch through a QPointer.
 */
#include "core/apps/zt_application_launcher_service.h"

#include "apps_fixture.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core/zt_microtask.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using testing::AppsFixture;
namespace Tags = ZTComponentTags;
using namespace std::chrono_literals;

// Records the launch events on the bus as short lines, in delivery order.
struct LauncherTest : AppsFixture
{
    LauncherTest()
    {
        listen<ZTApplicationStartingEvent>([](const auto &) { return u"starting"_qs; });
        listen<ZTApplicationStartEvent>([](const auto &e) -> QString {
            return u"start "_qs + e.applicationId + u' ' + e.info.componentId;
        });
        // Tells only whether the request carried an info: "request new info" is application id
        // "new" with `e.info` set.
        listen<ZTApplicationInfoRequestEvent>([](const auto &e) -> QString {
            return u"request "_qs + e.applicationId + (e.info ? u" info"_qs : u" none"_qs);
        });
        listen<ZTApplicationPushEvent>([](const auto &e) -> QString {
            return u"push "_qs + e.componentId + u' ' + e.pushValue;
        });
    }

    // `E` can't be deduced from a lambda passed as a std::function, so callers name it. The
    // formatter is captured by value because it runs long after this call has returned.
    template <class E>
    void listen(std::function<QString(const E &)> line)
    {
        subscriptions.push_back(
            bus.listen<E>(&context, [this, line](const E &e) { trace << line(e); }));
    }

    // Launches with a short delay and waits (generously) for `lines` trace lines.
    QPointer<ZTApplicationLauncherService> launch(const ZTApplicationInfo &launched,
                                                  const QString &applicationId, int lines)
    {
        // No owner takes the launcher here; the returned QPointer turns null once it has deleted
        // itself, which `finishes` waits for.
        auto *launcher = new ZTApplicationLauncherService(launched, applicationId, bus, 1ms);
        launcher->doLaunch();
        waitFor(lines);
        return launcher;
    }
    // `lines` is a minimum, counted over the whole trace and not from the call. With that many
    // lines already there it returns after draining, so it can't show by itself that nothing more
    // came; the comparison of the trace afterwards does.
    void waitFor(int lines)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Drained at each poll, so that an event fired by the delay's timer is in the
                // trace before the lines are counted.
                drainMicrotasks();
                return trace.size() >= lines;
            },
            10000))
            << trace.join(u" | ").toStdString();
        drainMicrotasks();
    }
    void answer(const ZTApplicationInfoResponseEvent &response, int lines)
    {
        bus.fire(response);
        waitFor(lines);
    }
    // A deleteLater waits for control to return to an event loop, and the test body runs none, so
    // the deferred deletes are sent by hand. False means the launcher was still alive after ten
    // seconds.
    static bool finishes(const QPointer<ZTApplicationLauncherService> &launcher)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return launcher.isNull();
            },
            10000);
    }

    QStringList trace;
    // Declared after `trace`, so destroyed before it: the listeners write there.
    std::vector<ZTEventBusSubscription> subscriptions;
};

TEST_F(LauncherTest, StartsAfterTheDelayAndIgnoresLaterInfoAnswers)
{
    // With an hour's delay the start can't come during the test, which leaves the lines fired by
    // doLaunch itself.
    auto *slow = new ZTApplicationLauncherService(info(u"x"_qs, Tags::usersApp), u"x"_qs, bus, 1h);
    slow->doLaunch();
    // The second call must not add another "starting".
    slow->doLaunch();
    drainMicrotasks();
    EXPECT_EQ(trace, QStringList{u"starting"_qs}) << "nothing more before the delay, fired once";
    // It would otherwise live on until its hour had passed, so the test deletes it.
    delete slow;
    trace.clear();

    const ZTApplicationInfo users = info(u"a"_qs, Tags::usersApp);
    QPointer<ZTApplicationLauncherService> launcher = launch(users, u"a"_qs, 2);
    EXPECT_EQ(trace, (QStringList{u"starting"_qs, u"start a a"_qs}));

    // A control of the same application asking for its owner must not start it again.
    answer({u"a"_qs, std::nullopt, users}, 2);
    bus.fire(ZTApplicationStartedEvent{u"other"_qs, users});
    drainMicrotasks();
    EXPECT_FALSE(launcher.isNull()) << "a started event of another id is not its own";
    bus.fire(ZTApplicationStartedEvent{u"a"_qs, users});
    drainMicrotasks();
    EXPECT_TRUE(finishes(launcher));
    EXPECT_EQ(trace, (QStringList{u"starting"_qs, u"start a a"_qs}));
}

TEST_F(LauncherTest, APushValueGoesToTheMatchingOpenInstance)
{
    ZTApplicationInfo campaign = info(u"new"_qs, Tags::campaignApp);
    // A push value changes the second step: the launcher asks for an open instance where the test
    // above saw a start.
    campaign.pushValue = u"{\"id\":9}"_qs;
    QPointer<ZTApplicationLauncherService> launcher = launch(campaign, u"new"_qs, 2);
    EXPECT_EQ(trace, (QStringList{u"starting"_qs, u"request new info"_qs}));

    // The answer names the asking id, the asking application's info and the open instance, if one
    // was found.
    answer({u"someone-else"_qs, campaign, info(u"open"_qs, Tags::campaignApp)}, 2);
    EXPECT_EQ(trace.size(), 2) << "an answer for another id is not its own";

    answer({u"new"_qs, campaign, info(u"open"_qs, Tags::campaignApp)}, 3);
    // The value goes to the component found, "open", and not to the launched "new"; this third
    // line stands where a start would.
    EXPECT_EQ(trace.last(), u"push open {\"id\":9}");
    EXPECT_TRUE(finishes(launcher));
}

TEST_F(LauncherTest, APushValueWithoutAMatchStartsAndAsksOnceMore)
{
    ZTApplicationInfo campaign = info(u"new"_qs, Tags::campaignApp);
    campaign.pushValue = u"{\"id\":9}"_qs;
    QPointer<ZTApplicationLauncherService> launcher = launch(campaign, u"new"_qs, 2);
    // An empty third field means no open instance, so the launcher starts its own application.
    answer({u"new"_qs, campaign, std::nullopt}, 3);
    EXPECT_EQ(trace.last(), u"start new new");

    // Only after the started event does the launcher ask again. This second request gets no answer
    // from the test, and the launcher still ends.
    bus.fire(ZTApplicationStartedEvent{u"new"_qs, campaign});
    waitFor(4);
    EXPECT_EQ(trace, (QStringList{u"starting"_qs, u"request new info"_qs, u"start new new"_qs,
                                  u"request new info"_qs}));
    EXPECT_TRUE(finishes(launcher));
}

// A start page's start says so; the container's answer ends the exchange and tells whether it
// opened.
TEST_F(LauncherTest, AStartPageHearsWhetherItLanded)
{
    struct Case
    {
        const char *name;
        bool declined;
    };
    for (const Case &c : {Case{"landed", false}, Case{"declined", true}}) {
        SCOPED_TRACE(c.name);
        trace.clear();
        const ZTApplicationInfo dashboard = info(u"d"_qs, Tags::dashboardApp);
        auto *launcher = new ZTApplicationLauncherService(dashboard, u"d"_qs, bus, 1ms);
        // Set before doLaunch, so that the start event can carry the flag.
        launcher->setStartPage(true);
        QPointer<ZTApplicationLauncherService> guard(launcher);
        // Stays empty until `finished` is emitted, which keeps "no answer yet" apart from an
        // answer of false.
        std::optional<bool> opened;
        bool startPage = false;
        subscriptions.push_back(bus.listen<ZTApplicationStartEvent>(
            &context, [&](const ZTApplicationStartEvent &e) { startPage = e.startPage; }));
        QObject::connect(launcher, &ZTApplicationLauncherService::finished, &context,
                         [&](bool value) { opened = value; });
        launcher->doLaunch();
        waitFor(2);
        EXPECT_TRUE(startPage);
        // Both kinds of answer are tried with a foreign id, since either one would end the
        // exchange if ids were not compared.
        bus.fire(ZTApplicationStartDeclinedEvent{u"other"_qs});
        bus.fire(ZTApplicationStartedEvent{u"other"_qs, dashboard});
        drainMicrotasks();
        EXPECT_FALSE(opened) << "another id's answer is not its own";
        if (c.declined)
            bus.fire(ZTApplicationStartDeclinedEvent{u"d"_qs});
        else
            bus.fire(ZTApplicationStartedEvent{u"d"_qs, dashboard});
        drainMicrotasks();
        EXPECT_EQ(opened, std::optional<bool>(!c.declined));
        EXPECT_TRUE(finishes(guard));
        // The listener refers to this pass's `startPage`, so it has to go before that local does.
        // It was added last, so it is the one popped.
        subscriptions.pop_back();
    }
}

} // namespace
} // namespace zt
