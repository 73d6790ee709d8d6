/*
 * Checks when the placement callback runs: on parent changes, on shows under each option, and on
 * the first show in another window. The last test covers a callback that throws. Widgets are moved
 * and shown directly, and the calls are counted without running an event loop.
 */
#include "pkg_state_management/zt_placement.h"

#include "zt_captured_log.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;

TEST(ZTPlacement, CallsAtEachNewPlaceAsAsked)
{
    struct Case
    {
        const char *what;
        ZTPlacementOptions options;
        int afterPlacing, afterMoving, afterShowing, afterUnparenting;
    };
    // Counts are cumulative. By default two moves give 2, the show adds none because the window
    // was recorded at the second move, and unparenting gives 3. With parentedOnly that last step
    // stays at 2; with onShow the show makes it 3.
    const Case cases[] = {
        {"every parent change", {}, 1, 2, 2, 3},
        {"parented only", {.parentedOnly = true}, 1, 2, 2, 2},
        {"also when shown", {.onShow = true, .parentedOnly = true}, 1, 2, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget first;
        QWidget second;
        auto *widget = new QWidget;
        int calls = 0;
        whenPlaced(
            widget, [&] { ++calls; }, c.options);
        EXPECT_EQ(calls, 0) << "being made is no placement";
        widget->setParent(&first);
        EXPECT_EQ(calls, c.afterPlacing);
        widget->setParent(&second);
        EXPECT_EQ(calls, c.afterMoving);
        second.show();
        EXPECT_EQ(calls, c.afterShowing);
        second.hide();
        widget->setParent(nullptr);
        EXPECT_EQ(calls, c.afterUnparenting);
        // Without a parent, nothing else would delete the widget.
        delete widget;
    }
}

// A tree built bottom-up: the widget is placed in its container first, and the container in
// the window later, which the widget hears of only when it shows there.
TEST(ZTPlacement, CallsWhenShownInAnotherWindowThanAtTheLastCall)
{
    QWidget window;
    auto *container = new QWidget;
    auto *widget = new QWidget(container);
    int calls = 0;
    whenPlaced(widget, [&] { ++calls; });
    container->setParent(&window);
    EXPECT_EQ(calls, 0) << "an ancestor's move is not seen";
    window.show();
    EXPECT_EQ(calls, 1) << "its first show in the window";
    // The second show sends another Show event, but the recorded window still matches.
    window.hide();
    window.show();
    EXPECT_EQ(calls, 1) << "shown again in the same window";
    QWidget other;
    container->setParent(&other);
    other.show();
    // Reparenting hides a widget, so the container needs its own show before the widget inside
    // gets a Show event.
    container->show();
    EXPECT_EQ(calls, 2) << "shown in another window";
}

TEST(ZTPlacement, AThrowingCallIsLoggedAndTheEventGoesOn)
{
    zt::testing::CapturedLog log(QStringLiteral("ZTPlacement"));
    QWidget host;
    auto *widget = new QWidget;
    whenPlaced(widget, [] { throw std::runtime_error("lookup failed"); });
    // The callback runs inside setParent, so an escaping exception would surface here.
    widget->setParent(&host);
    EXPECT_EQ(widget->parentWidget(), &host);
    EXPECT_EQ(log.messages(QStringLiteral("ZTPlacement"), Level::SEVERE),
              QStringList{QStringLiteral("lookup failed")});
}
