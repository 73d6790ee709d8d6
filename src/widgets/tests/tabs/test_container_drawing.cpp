/*
 * Checks how a tabbed container places its close button, answers caption and info requests, and
 * behaves when it is reparented or deleted. Each test builds its own World, which holds the
 * container, the store and the bus. A test opens tabs or fires events, calls settle() where
 * follow-up events are still queued, and then reads the widgets, world.trace (events in order) or
 * world.tabs(). In that last string a star marks the active tab and brackets hold its slideout, so
 * "a1[s1]*" is an active a1 showing s1.
 */
#include "tabs_test_world.h"

#include "widgets/tabs/zt_application_caption.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include "pkg_core/logging.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_widgets/common/zt_buttons.h"

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::tabtest;

namespace {

// One row of the close button table: shown and top are the expected result, the fields before them
// set up the World. Where shown is false, top is not compared.
struct ClosePlaceCase
{
    const char *name;
    int tabs;
    bool slideout;
    bool showTabs;
    bool fixedDrawer;
    bool shown;
    int top;
};

QString captionOfTab(const ZTTabbedPages *pages, const QString &id)
{
    QWidget *tab = pages->tabView(id);
    auto *caption = tab ? tab->findChild<ZTApplicationCaption *>() : nullptr;
    return caption ? caption->text() : QStringLiteral("<none>");
}

} // namespace

TEST(ZTTabbedApplicationContainer, CloseButtonPlaces)
{
    const ClosePlaceCase cases[] = {
        {"one tab: no tab bar, at the top", 1, false, true, false, true, 0},
        {"two tabs: under the tab bar", 2, false, true, false, true, 56},
        {"three tabs", 3, false, true, false, true, 56},
        {"no tabs", 0, false, true, false, false, 0},
        {"the active tab shows a slideout", 2, true, true, false, false, 0},
        {"tabs hidden", 2, false, false, false, false, 0},
        {"fixed drawer", 1, false, true, true, false, 0},
    };
    for (const ClosePlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Different ids do not keep tabs apart: a start that matches an open tab only brings that
        // tab forward. These tabs share their tag and payload, so the last argument ("0", "1",
        // ...) is what makes them separate.
        for (int i = 0; i < c.tabs; ++i)
            world.open(QStringLiteral("t%1").arg(i), kAppTag, {}, QString::number(i));
        // The tab opened last is the active one, so with two tabs the slideout goes on t1. A row
        // with a slideout needs at least one tab.
        if (c.slideout)
            world.openSlideout(QStringLiteral("s1"), QStringLiteral("t%1").arg(c.tabs - 1));
        world.scaffold->setShowTabs(c.showTabs);
        world.scaffold->setFixedDrawer(c.fixedDrawer);
        settle();

        QWidget *box = world.container->closeBox();
        // isVisibleTo() tells whether the box would show once the container does, so the check
        // does not depend on a window being on screen.
        EXPECT_EQ(box->isVisibleTo(world.container), c.shown);
        if (c.shown) {
            const int width = box->sizeHint().width();
            EXPECT_GT(width, 0);
            // The box ends 20 pixels before the right edge of the 1000 wide container: a hint of
            // 100 gives x = 880 and an end at 980.
            EXPECT_EQ(box->geometry(), QRect(1000 - 20 - width, c.top, width, 56));
        }
        // The bar does not depend on the slideout: in that row the button is hidden while the bar
        // stays.
        EXPECT_EQ(world.container->pages()->tabBarArea()->isVisibleTo(world.container->pages()),
                  c.showTabs && c.tabs > 1);
    }
}

TEST(ZTTabbedApplicationContainer, CloseButtonFollowsTheWidth)
{
    World world;
    world.open(QStringLiteral("a1"));
    // Qt holds back the resize event of a hidden widget until it is shown. With the window shown
    // first, resize() takes effect at once and the checks need no settle().
    world.container->window()->show();
    world.container->resize(640, 480);
    QWidget *box = world.container->closeBox();
    // QRect::right() is left + width - 1, hence the + 1; the box must end at 620.
    EXPECT_EQ(box->geometry().right() + 1, 640 - 20);
    EXPECT_EQ(box->geometry().top(), 0);
    // The pages take the full size, so the button lies over them and takes no room from the
    // layout.
    EXPECT_EQ(world.container->pages()->geometry(), QRect(0, 0, 640, 480));
}

TEST(ZTTabbedApplicationContainer, AnswersCaptionRequestsForTabsAndSlideouts)
{
    World world;
    world.open(QStringLiteral("a1"));
    world.openSlideout(QStringLiteral("s1"), QStringLiteral("a1"));
    // The tab shows its caption in capitals, while the answer on the bus below keeps the original
    // "Test app".
    EXPECT_EQ(captionOfTab(world.container->pages(), QStringLiteral("a1")),
              QStringLiteral("TEST APP"));

    struct Asked
    {
        QString id;
        QString text;
    };
    QList<Asked> answers;
    QObject listener;
    auto subscription = world.bus->listen<ZTApplicationCaptionResponseEvent>(
        &listener, [&answers](const ZTApplicationCaptionResponseEvent &e) {
            answers.append({e.componentId, e.captionFunction()});
        });
    // Gives the caption only if exactly one answer came back under the asked id. Otherwise the
    // number of answers is returned, so a doubled answer reads "<2 answers>".
    const auto ask = [&](const QString &id) {
        answers.clear();
        world.bus->fire(ZTApplicationCaptionRequestEvent{id});
        settle();
        return answers.size() == 1 && answers[0].id == id
                   ? answers[0].text
                   : QStringLiteral("<%1 answers>").arg(answers.size());
    };
    EXPECT_EQ(ask(QStringLiteral("s1")), QStringLiteral("Panel"));
    EXPECT_EQ(ask(QStringLiteral("a1")), QStringLiteral("Test app"));
    world.stop(QStringLiteral("s1"));
    // The slideout's id now names nothing: the active tab answers under that id.
    EXPECT_EQ(ask(QStringLiteral("s1")), QStringLiteral("Test app"));
    world.stop(QStringLiteral("a1"));
    EXPECT_EQ(ask(QStringLiteral("a1")), QStringLiteral("<0 answers>"));
}

TEST(ZTTabbedApplicationContainer, InfoRequestsAndCounts)
{
    World world;
    world.open(QStringLiteral("a1"), kAppTag, QStringLiteral(R"({"id": 1})"));
    world.openSlideout(QStringLiteral("s1"), QStringLiteral("a1"));

    world.trace.clear();
    ZTApplicationInfo slideout = appInfo(QStringLiteral("s1"), kSlideoutTag);
    world.bus->fire(ZTApplicationInfoRequestEvent{QStringLiteral("q1"), slideout});
    world.bus->fire(ZTApplicationInfoRequestEvent{QStringLiteral("q2"), std::nullopt});
    // The same request id is sent twice on purpose: each request gets its own response, with no
    // merging by id.
    world.bus->fire(ZTApplicationInfoRequestEvent{QStringLiteral("q2"), std::nullopt});
    // This started event accounts for the single Count at the end of the trace, although no tab is
    // called x.
    world.bus->fire(ZTApplicationStartedEvent{QStringLiteral("x"), slideout});
    settle();
    // Children are not searched; no info asks for the active tab, once per request.
    EXPECT_EQ(world.trace,
              QStringList({"InfoRequest(q1)", "InfoRequest(q2)", "InfoRequest(q2)", "Started(x)",
                           "InfoResponse(q1, found=-)", "InfoResponse(q2, found=a1)",
                           "InfoResponse(q2, found=a1)", "Count"}));

    world.trace.clear();
    // A push with an empty id takes the active mark off a1, which keeps its slideout: "a1[s1]" has
    // no star.
    world.bus->fire(ZTApplicationPushEvent{QString(), QStringLiteral("v")});
    settle();
    EXPECT_EQ(world.tabs(), QStringLiteral("a1[s1]"));
}

TEST(ZTTabbedApplicationContainer, PayloadEventIsRefusedInsideTheHandler)
{
    World world;
    world.open(QStringLiteral("a1"));
    QStringList warnings;
    // Filtering on logger name and level keeps unrelated log records out of the count checked
    // below.
    const int handle = Logger::addListener([&warnings](const LogRecord &r) {
        if (r.loggerName == QStringLiteral("ZTTabbedApplicationContainer") &&
            r.level == Level::WARNING)
            warnings << r.message;
    });
    world.trace.clear();
    world.bus->fire(ZTApplicationPayloadEvent{});
    settle();
    // The listener holds a reference to the local warnings list, so it is removed before the first
    // ASSERT, which could leave the test early.
    Logger::removeListener(handle);
    EXPECT_EQ(world.trace, QStringList({"Payload"}));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("NotImplementedException")));
    EXPECT_EQ(world.tabs(), QStringLiteral("a1*"));
}

TEST(ZTTabbedApplicationContainer, WorkQueuedForAGoneContainerIsDropped)
{
    World world;
    world.open(QStringLiteral("a1"));
    world.open(QStringLiteral("b1"), kOtherAppTag);
    // The container goes right after it handled a start: the activate and started events it
    // queued and the redraw it scheduled are dropped, and it answers nothing any more.
    QObject listener;
    // c1 appears in the final store string, which shows that the container had handled the start
    // before this listener deleted it.
    auto subscription = world.bus->listen<ZTApplicationStartEvent>(
        &listener, [&world](const ZTApplicationStartEvent &) {
            delete world.container;
            world.container = nullptr;
        });
    world.trace.clear();
    world.bus->fire(
        ZTApplicationStartEvent{QStringLiteral("c1"), appInfo(QStringLiteral("c1"), kThirdAppTag)});
    settle();
    ASSERT_EQ(world.container, nullptr);
    world.store->activate(QStringLiteral("a1"));
    world.bus->fire(ZTApplicationCaptionRequestEvent{QStringLiteral("a1")});
    world.bus->fire(ZTApplicationStopEvent{QStringLiteral("a1")});
    settle();
    // With the container gone, activate() still works directly on the store but sends no Activate
    // event, and Stop(a1) is delivered without removing a1.
    EXPECT_EQ(world.trace, QStringList({"Start(c1)", "Stop(a1)"}));
    EXPECT_EQ(world.tabs(), QStringLiteral("a1* b1 c1"));
}

TEST(ZTTabbedApplicationContainer, ReattachingKeepsOneSubscriptionPerEvent)
{
    World world;
    // The count covers more than this container, so the test compares against this starting value
    // and not against fixed totals.
    const int subscriptions = EventBusExtension::subscriptionCount();
    // Another place that reads the same scope: the same store and bus.
    QWidget otherHost;
    new ZTProvider(&otherHost, &world.scope());
    world.container->setParent(&otherHost);
    world.container->setParent(&world.host());
    EXPECT_EQ(EventBusExtension::subscriptionCount(), subscriptions);

    world.open(QStringLiteral("a1"));
    // A second subscription left over from a move would handle the start twice and show up here as
    // a count of 2.
    EXPECT_EQ(world.trace.count(QStringLiteral("Count")), 1);
    EXPECT_EQ(world.trace.count(QStringLiteral("Activate(a1)")), 1);
    delete world.container;
    world.container = nullptr;
    EXPECT_EQ(EventBusExtension::subscriptionCount(), subscriptions - 7);
}
