/*
 * Runs user and bus scenarios against a tabbed container and compares the exact order of the
 * events and the store they leave behind. Most scenarios are rows of one table: arrange brings a
 * fresh World into a state, the trace is cleared, act does one thing, and both results are
 * compared as text. In the store string tabs stand in opening order, a star marks the active tab
 * and brackets hold its slideout. Two further tests look at the widgets themselves: the pages of
 * the tabs, and a dialog, which never enters the store.
 */
#include "tabs_test_world.h"

#include "widgets/tabs/zt_tabbed_pages.h"

#include "pkg_widgets/dialog/zt_modal_window.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::tabtest;

namespace {

using Step = std::function<void(World &)>;

// One scenario. Both steps must wait for their own events, because the loop that runs them does
// not call settle().
struct TraceCase
{
    const char *name;
    Step arrange;
    Step act;
    QStringList trace; // the events delivered during `act`, in order
    QString tabs;      // the store afterwards
};

// Same tag with the same payload counts as a match and activates the open tab; same tag with the
// other payload replaces that tab in place.
const QString kFirst = QStringLiteral(R"({"id": 1})");
const QString kSecond = QStringLiteral(R"({"id": 2})");

// Leaves "a1 b1*": b1 was opened last and is active, so the rows built on this can watch the focus
// go back to a1.
void openTwo(World &w)
{
    w.open(QStringLiteral("a1"), kAppTag, kFirst);
    w.open(QStringLiteral("b1"), kOtherAppTag);
}

void openWithSlideout(World &w)
{
    w.open(QStringLiteral("a1"));
    w.openSlideout(QStringLiteral("s1"), QStringLiteral("a1"));
}

// Launches with the tag and payload that openTwo gives a1, plus a pushed text. If such a tab is
// open, the info response names it and the push goes to a1, not p1. If not, p1 itself is started
// as a new tab, and a second info request then finds it.
void pushFirst(World &w)
{
    w.launch(appInfo(QStringLiteral("p1"), kAppTag, kFirst, QStringLiteral("hello")),
             QStringLiteral("p1"));
}

} // namespace

TEST(ZTTabbedApplicationContainer, EventTraces)
{
    const Step nothing = [](World &) {};
    // "Starting" leads only the rows that go through a launch; rows that fire on the bus or use
    // the container directly lack it. For a slideout, Start and Started carry the id of the tab it
    // belongs to, while Stopped carries the slideout's own id. Count follows Started, so a start
    // that opens nothing new, such as a matching one, ends without it.
    const std::vector<TraceCase> cases = {
        {"open",
         nothing,
         [](World &w) { w.open(QStringLiteral("a1")); },
         {"Starting", "Start(a1)", "Activate(a1)", "Started(a1)", "Count"},
         "a1*"},
        {"user selects another tab",
         openTwo,
         [](World &w) {
             // Index 0 is a1. TabChanged comes once and first; the activation that follows does
             // not report another tab change.
             w.container->pages()->navigateTo(0);
             settle();
         },
         {"TabChanged", "Deactivate(b1)", "Activate(a1)"},
         "a1* b1"},
        {"matching open activates the open tab once",
         openTwo,
         [](World &w) { w.open(QStringLiteral("a2"), kAppTag, kFirst); },
         {"Starting", "Start(a2)", "TabChanged", "Deactivate(b1)", "Activate(a1)"},
         "a1* b1"},
        {"matching open of the active tab",
         [](World &w) { w.open(QStringLiteral("a1")); },
         [](World &w) { w.open(QStringLiteral("a2")); },
         {"Starting", "Start(a2)"},
         "a1*"},
        {"replace",
         [](World &w) { w.open(QStringLiteral("a1"), kAppTag, kFirst); },
         [](World &w) { w.open(QStringLiteral("a2"), kAppTag, kSecond); },
         {"Starting", "Start(a2)", "Activate(a2)", "Started(a2)", "Count"},
         "a2*"},
        {"slideout",
         [](World &w) { w.open(QStringLiteral("a1")); },
         [](World &w) { w.openSlideout(QStringLiteral("s1"), QStringLiteral("a1")); },
         {"Starting", "Start(a1)", "Started(a1)", "Count"},
         "a1[s1]*"},
        {"replaced slideout stops first",
         openWithSlideout,
         [](World &w) { w.openSlideout(QStringLiteral("s2"), QStringLiteral("a1")); },
         {"Starting", "Start(a1)", "Stopped(s1)", "Started(a1)", "Count"},
         "a1[s2]*"},
        {"slideout with no tab open",
         nothing,
         [](World &w) { w.openSlideout(QStringLiteral("s1"), QStringLiteral("a1")); },
         {"Starting", "Start(a1)"},
         ""},
        {"dialog",
         nothing,
         [](World &w) { w.openDialog(QStringLiteral("d1")); },
         {"Starting", "Start(d1)"},
         ""},
        {"unknown tag",
         nothing,
         [](World &w) { w.open(QStringLiteral("a1"), kMissingTag); },
         // The placeholder tab says what is missing itself: no error event.
         {"Starting", "Start(a1)", "Activate(a1)", "Started(a1)", "Count"},
         "a1*"},
        {"unknown dialog tag",
         nothing,
         [](World &w) { w.openDialog(QStringLiteral("d1"), kMissingTag); },
         {"Starting", "Start(d1)", "NotFound(Application not found (zt-nothing))"},
         ""},
        {"push to an open app",
         openTwo,
         pushFirst,
         {"Starting", "InfoRequest(p1)", "InfoResponse(p1, found=a1)", "Push(a1, hello)",
          "TabChanged", "Deactivate(b1)", "Activate(a1)"},
         "a1* b1"},
        {"push to a closed app",
         [](World &w) { w.open(QStringLiteral("b1"), kOtherAppTag); },
         pushFirst,
         {"Starting", "InfoRequest(p1)", "InfoResponse(p1, found=-)", "Start(p1)", "Activate(p1)",
          "Started(p1)", "Count", "InfoRequest(p1)", "InfoResponse(p1, found=p1)"},
         "b1 p1*"},
        {"push with an empty id leaves no tab active",
         openTwo,
         [](World &w) {
             // Unlike a switch to another tab, this clears the active mark without a Deactivate
             // event: "a1 b1*" becomes "a1 b1".
             w.bus->fire(ZTApplicationPushEvent{QString(), QStringLiteral("v")});
             settle();
         },
         {"Push(, v)"},
         "a1 b1"},
        {"start page on an empty desktop",
         nothing,
         [](World &w) { w.openStartPage(QStringLiteral("d1")); },
         {"Starting", "Start(d1)", "Activate(d1)", "Started(d1)", "Count"},
         "d1*"},
        {"start page over an open tab is declined",
         [](World &w) { w.open(QStringLiteral("a1")); },
         [](World &w) { w.openStartPage(QStringLiteral("d1")); },
         {"Starting", "Start(d1)", "Declined(d1)"},
         "a1*"},
        {"a tab landing just before the start page keeps the front",
         nothing,
         [](World &w) {
             // Both starts are fired before the one settle(), so they precede the follow-up events
             // of either. a1 is already in the store when d1 is handled, so d1 is declined even
             // though Activate(a1) has not been delivered yet.
             w.bus->fire(ZTApplicationStartEvent{QStringLiteral("a1"),
                                                 appInfo(QStringLiteral("a1"), kAppTag)});
             w.bus->fire(ZTApplicationStartEvent{
                 QStringLiteral("d1"), appInfo(QStringLiteral("d1"), kOtherAppTag), true});
             settle();
         },
         {"Start(a1)", "Start(d1)", "Declined(d1)", "Activate(a1)", "Started(a1)", "Count"},
         "a1*"},
        {"a tab landing just after the start page comes to the front",
         nothing,
         [](World &w) {
             // In this order d1 meets an empty store and is accepted. a1 then takes the front,
             // without a Deactivate(d1), and each of the two tabs brings its own Started and
             // Count.
             w.bus->fire(ZTApplicationStartEvent{
                 QStringLiteral("d1"), appInfo(QStringLiteral("d1"), kOtherAppTag), true});
             w.bus->fire(ZTApplicationStartEvent{QStringLiteral("a1"),
                                                 appInfo(QStringLiteral("a1"), kAppTag)});
             settle();
         },
         {"Start(d1)", "Start(a1)", "Activate(d1)", "Activate(a1)", "Started(d1)", "Started(a1)",
          "Count", "Count"},
         "d1 a1*"},
        {"close a tab with a child",
         openWithSlideout,
         [](World &w) { w.stop(QStringLiteral("a1")); },
         {"Stop(a1)", "Stopped(s1)"},
         ""},
        {"close a child",
         openWithSlideout,
         [](World &w) { w.stop(QStringLiteral("s1")); },
         {"Stop(s1)", "Stopped(s1)"},
         "a1*"},
        {"unknown stop id",
         openWithSlideout,
         [](World &w) { w.stop(QStringLiteral("zz")); },
         {"Stop(zz)"},
         "a1[s1]*"},
        {"close button",
         openTwo,
         [](World &w) {
             // Closes the active tab, here b1. The remaining a1 becomes active in the store, but
             // no Activate event tells of it.
             w.container->ON_Close();
             settle();
         },
         {"Stop(b1)", "Stopped(b1)"},
         "a1*"},
    };
    for (const TraceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A World for each row keeps tabs and subscriptions of one scenario out of the next.
        World world;
        c.arrange(world);
        // Drops the events of arrange, so a row lists only what act caused.
        world.trace.clear();
        c.act(world);
        EXPECT_EQ(world.trace, c.trace);
        EXPECT_EQ(world.tabs(), c.tabs);
    }
}

TEST(ZTTabbedApplicationContainer, ShowsTheActiveTabsComponentInPlace)
{
    World world;
    world.open(QStringLiteral("a1"));
    world.open(QStringLiteral("b1"), kOtherAppTag);
    ZTTabbedPages *pages = world.container->pages();
    ASSERT_TRUE(pages->isVisibleTo(world.container));
    ASSERT_EQ(pages->count(), 2);
    // These addresses are kept to compare identity later: equal pointers mean the widgets were
    // reused, not rebuilt.
    QWidget *firstTab = pages->tabView(QStringLiteral("a1"));
    QWidget *firstPage = pages->pageView(QStringLiteral("a1"));
    EXPECT_EQ(pages->index(), 1);
    EXPECT_EQ(pages->currentPageView(), pages->pageView(QStringLiteral("b1")));
    EXPECT_EQ(pages->currentPageView()->objectName(), QStringLiteral("page_b1"));
    // The component is held by the store's info but sits inside its tab's page, so the page shows
    // that very widget and not a copy.
    EXPECT_EQ(world.store->fetch(QStringLiteral("b1"))->info.componentRef->parentWidget(),
              pages->currentPageView());

    // A third tab and a push keep the widgets of the tabs already shown.
    world.open(QStringLiteral("c1"), kThirdAppTag);
    // The push has an id but no text; naming a1 is enough to make it active, which moves the index
    // from 2 to 0.
    world.bus->fire(ZTApplicationPushEvent{QStringLiteral("a1"), QString()});
    settle();
    EXPECT_EQ(pages->tabView(QStringLiteral("a1")), firstTab);
    EXPECT_EQ(pages->pageView(QStringLiteral("a1")), firstPage);
    EXPECT_EQ(pages->index(), 0);

    // Closing the last tab leaves the container empty: no pages, no close button.
    for (const char *id : {"a1", "b1", "c1"})
        world.stop(QString::fromLatin1(id));
    // The pages widget itself is hidden, which is more than having no pages in it.
    EXPECT_FALSE(pages->isVisibleTo(world.container));
    EXPECT_FALSE(world.container->closeBox()->isVisibleTo(world.container));
    EXPECT_EQ(pages->count(), 0);
}

TEST(ZTTabbedApplicationContainer, DialogOpensOverTheBarrierAndClosesItself)
{
    World world;
    world.container->show();
    world.openDialog(QStringLiteral("d1"));
    // The search starts at the top-level window, so it finds the modal window even if that is not
    // a child of the container.
    const auto windows = world.container->window()->findChildren<ZTModalWindow *>();
    ASSERT_EQ(windows.size(), 1);
    ZTModalWindow *window = windows.front();
    // The value is ARGB: alpha 0x80 is 128 of 255, a black barrier at about half opacity.
    EXPECT_EQ(window->barrierColor().rgba(), 0x80000000u);
    auto *dialog = dynamic_cast<SelfClosingDialog *>(window->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(world.store->hasItems());

    world.trace.clear();
    // Even a delay of zero needs the settle() below before the dialog is gone.
    dialog->dialogAnswer().closeAfter(QStringLiteral("done"), std::chrono::milliseconds(0));
    settle();
    EXPECT_TRUE(world.container->window()->findChildren<ZTModalWindow *>().isEmpty());
    // The store never held the dialog, so its closing sends no Stopped or any other traced event.
    EXPECT_TRUE(world.trace.isEmpty());
}
