// Taps, double taps and long presses told apart from presses, moves and releases.
#include "pkg_penrova/input/penrova_gestures.h"

#include <gtest/gtest.h>

namespace zt::penrova {
namespace {

using Gesture = PenrovaGestureArbiter::Gesture;
using Gestures = QList<Gesture>;

// The cases lie on both sides of these limits: a second press at 300 doubles and one at 401 does
// not, a move of 3 keeps the tap and one of 10 loses it.
const PenrovaGestureArbiter::Settings kSettings{
    .doubleClickMs = 400, .doubleClickDistance = 5, .slop = 4, .longPressMs = 500};

// Each step's complete gesture list is compared, so an extra gesture fails a case just as a
// missing one does.
TEST(PenrovaGesturesTest, TapsDoubleTapsLongPressesAndDrags)
{
    struct Step
    {
        // The first four kinds all end in press() and differ only in the flags passed.
        enum Kind { press, shiftPress, canvasPress, platformDouble, move, release, held } kind;
        // Read for the press kinds only, since move(), release() and held() take no time. The
        // double-click interval therefore runs from press to press: 401 - 0 is over 400, though
        // the release at 50 lies only 351 earlier. It is also why a held step at 500 may stand
        // before a release at 80.
        qint64 time;
        QPointF at;
        Gestures expected;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a click taps at its release",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}}, {Step::release, 80, {}, {Gesture::tap}}}},
        {"a second click soon after and near is a double tap, its release nothing",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::release, 50, {}, {Gesture::tap}},
          {Step::press, 300, {13, 12}, {Gesture::doubleTap}},
          {Step::release, 350, {}, {}}}},
        {"a second click too late is a tap again",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::release, 50, {}, {Gesture::tap}},
          {Step::press, 401, {10, 10}, {Gesture::tapDown}},
          {Step::release, 450, {}, {Gesture::tap}}}},
        {"a second click too far is a tap again",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::release, 50, {}, {Gesture::tap}},
          {Step::press, 100, {20, 10}, {Gesture::tapDown}},
          {Step::release, 150, {}, {Gesture::tap}}}},
        {"the platform's double click counts whatever the time",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::release, 50, {}, {Gesture::tap}},
          {Step::platformDouble, 900, {10, 10}, {Gesture::doubleTap}}}},
        {"a third click starts again",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::release, 50, {}, {Gesture::tap}},
          {Step::press, 100, {10, 10}, {Gesture::doubleTap}},
          {Step::release, 150, {}, {}},
          {Step::press, 200, {10, 10}, {Gesture::tapDown}}}},
        {"held still is a long press and no tap",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::held, 500, {}, {Gesture::longPressStart, Gesture::longPress}},
          {Step::release, 700, {}, {}}}},
        {"a Shift-click is a long press",
         {{Step::shiftPress, 0, {10, 10}, {Gesture::tapDown}},
          {Step::held, 500, {}, {}},
          {Step::release, 80, {}, {Gesture::longPressStart, Gesture::longPress}}}},
        {"the canvas's held press still taps",
         {{Step::canvasPress, 0, {10, 10}, {Gesture::tapDown}},
          {Step::held, 500, {}, {}},
          {Step::release, 900, {}, {Gesture::tap}}}},
        {"a drag is no gesture",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::move, 20, {20, 10}, {}},
          {Step::held, 500, {}, {}},
          {Step::release, 600, {}, {}}}},
        {"a small move is still a tap",
         {{Step::press, 0, {10, 10}, {Gesture::tapDown}},
          {Step::move, 20, {13, 10}, {}},
          {Step::release, 60, {}, {Gesture::tap}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new arbiter for each case, or the last tap of one case could pair with the first press
        // of the next.
        PenrovaGestureArbiter arbiter(kSettings);
        int index = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(index++);
            Gestures got;
            switch (step.kind) {
            case Step::press:
            case Step::shiftPress:
            case Step::canvasPress:
            case Step::platformDouble:
                // The fourth argument allows a long press; the canvas passes false, so held()
                // reports nothing and a late release still taps.
                got = arbiter.press(step.at, step.time, step.kind == Step::shiftPress,
                                    step.kind != Step::canvasPress,
                                    step.kind == Step::platformDouble);
                break;
            case Step::move:
                got = arbiter.move(step.at);
                break;
            case Step::release:
                got = arbiter.release();
                break;
            case Step::held:
                // Called directly, without a timer, so the arbiter must tell from its own state
                // whether the long press still counts; after a drag it returns an empty list.
                got = arbiter.held();
                break;
            }
            EXPECT_EQ(got, step.expected);
        }
    }
}

TEST(PenrovaGesturesTest, LongPressDueOnlyWhileItCanStillHappen)
{
    PenrovaGestureArbiter arbiter(kSettings);
    arbiter.press({0, 0}, 1000, false, true);
    // The press time plus longPressMs: 1000 + 500.
    EXPECT_EQ(arbiter.longPressDue(), 1500);
    // A distance of 10 exceeds the slop of 4, so the press becomes a drag and its long press is
    // dropped.
    arbiter.move({10, 0});
    EXPECT_FALSE(arbiter.longPressDue());
    arbiter.release();
    arbiter.press({0, 0}, 2000, false, false);
    EXPECT_FALSE(arbiter.longPressDue()) << "the canvas takes no long press";
    // A lost press leaves no tap for the next press to double.
    arbiter.cancel();
    // This press comes 50 ms after the last one and on the same point, inside both double-click
    // limits, so a plain tapDown shows that cancel() left nothing to pair with.
    EXPECT_EQ(arbiter.press({0, 0}, 2050, false, true), Gestures{Gesture::tapDown});
}

} // namespace
} // namespace zt::penrova
