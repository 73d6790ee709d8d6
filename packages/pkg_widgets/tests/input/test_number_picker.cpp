/*
 * Drives a number picker with synthetic mouse and wheel events and checks the value it holds, the
 * text it shows and what it reports to its owner. PickerFixture installs a recording callback and
 * shows the widget; the tests then act on its buttons or value area and compare value(),
 * valueView() and the recorded list. Steps of a held button come with time, so those tests use
 * short delays, wait with waitUntil for a state, and then let events run to see that nothing more
 * arrives. A formatting test covers the text rules the picker's display relies on.
 */
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_number_format.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "zt_until.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// A picker whose owner records every report.
struct PickerFixture
{
    // The recorder replaces any onChanged in the given options, so a test that needs its own
    // callback must set it later through setOptions.
    explicit PickerFixture(ZTNumberPicker::Options options)
    {
        // The callback holds the fixture's address. A fixture must therefore stay where it was
        // built, and the tests pass it by reference.
        options.onChanged = [this](double v) { reported.append(v); };
        picker = std::make_unique<ZTNumberPicker>(std::move(options));
        picker->show();
    }
    std::unique_ptr<ZTNumberPicker> picker;
    QList<double> reported;
};

// Sends one wheel event to the centre of the widget, with dy as the vertical angle delta; 120 is
// one notch of a common wheel. sendEvent returns after the event is handled, so the value can be
// checked on the next line.
void wheelOver(QWidget *w, int dy)
{
    // The event carries the same point twice, in widget and in global coordinates, so the second
    // is mapped from the first.
    const QPointF pos = QRectF(w->rect()).center();
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(0, 0), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Short enough for a quick test, and only "at least" and "no more" are checked of the ticks.
constexpr auto kShortHold = 20ms;
// The waits of 50 or 60 ms further down span five or six of these intervals, so a repeat that kept
// running would show up in them.
constexpr auto kShortRepeat = 10ms;

} // namespace

// Compares exact strings, so both the rounding and the trailing ".0" of a real are fixed here.
TEST(ZTNumberFormat, ShowsShortestRealsWithAPointAndWholesAsTheyAre)
{
    struct Case
    {
        double value;
        ZTNumberKind kind;
        // An upper limit, not a fixed width: 2.256 with 2 gives "2.26", but 1234567 with 1 gets
        // just the one zero that marks a real. Without a limit the sum 0.1 + 0.2 shows all its
        // digits. A whole number ignores it, as -12 with 2 shows.
        std::optional<int> decimals;
        const char *shown;
    };
    const Case cases[] = {
        {1, ZTNumberKind::real, 1, "1.0"},
        {0.1 + 0.2, ZTNumberKind::real, 1, "0.3"},
        {0.1 + 0.2, ZTNumberKind::real, std::nullopt, "0.30000000000000004"},
        {2.25, ZTNumberKind::real, 2, "2.25"},
        {2.256, ZTNumberKind::real, 2, "2.26"},
        {-999.9, ZTNumberKind::real, 1, "-999.9"},
        {1234567, ZTNumberKind::real, 1, "1234567.0"}, // never grouped, never in exponent form
        {0, ZTNumberKind::real, std::nullopt, "0.0"},
        {255, ZTNumberKind::whole, std::nullopt, "255"},
        {-12, ZTNumberKind::whole, 2, "-12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTNumberFormat::format(c.value, c.kind, c.decimals), QString::fromLatin1(c.shown))
            << c.value;
}

// A refused step leaves the value alone but still calls onChanged with the old value, so an owner
// can't take a report as proof of a change.
TEST(ZTNumberPicker, AStepPastABoundIsNotTakenButStillReported)
{
    struct Case
    {
        double value, minimum, maximum, step;
        bool plus;
        // Expected both as the new value and as the single report, also where the step is refused.
        double after;
    };
    const Case cases[] = {
        {9.5, 0, 10, 1, true, 9.5},  // would pass the maximum: not taken in part either
        {9, 0, 10, 1, true, 10},     // reaching a bound is allowed
        {0.5, 0, 10, 1, false, 0.5}, // the same at the minimum
        {1, 0, 10, 1, false, 0},     {0, -5, 5, 1, false, -1},
    };
    for (const Case &c : cases) {
        // repeatStep differs from step so that a click using the wrong one is noticed: from 0
        // down, step 1 gives -1, while 5 would give -5, which the bounds also allow.
        PickerFixture f({.value = c.value,
                         .minimum = c.minimum,
                         .maximum = c.maximum,
                         .step = c.step,
                         .repeatStep = 5});
        QTest::mouseClick(c.plus ? f.picker->plusButton() : f.picker->minusButton(),
                          Qt::LeftButton);
        // The message names the failing row by start value and direction, such as "9.5 +".
        EXPECT_EQ(f.picker->value(), c.after) << c.value << (c.plus ? " +" : " -");
        EXPECT_EQ(f.reported, QList<double>{c.after});
    }
    PickerFixture f({.value = 3, .minimum = 0, .maximum = 10, .step = 1});
    // The amount passed in decides, not the configured step: 3 + 7 = 10 just reaches the maximum,
    // 3 + 7.5 = 10.5 passes it.
    EXPECT_TRUE(f.picker->isActionAllowed(NumberPickerAction::increment, 7));
    EXPECT_FALSE(f.picker->isActionAllowed(NumberPickerAction::increment, 7.5));
    // The same at the lower end: 3 - 3 = 0 is allowed, 3 - 3.5 = -0.5 is not.
    EXPECT_TRUE(f.picker->isActionAllowed(NumberPickerAction::decrement, 3));
    EXPECT_FALSE(f.picker->isActionAllowed(NumberPickerAction::decrement, 3.5));
    // An explicit amount overrides the step and a call without one uses it: 3 + 2.5 = 5.5, then
    // 5.5 - 1 = 4.5.
    f.picker->increment(2.5);
    f.picker->decrement();
    EXPECT_EQ(f.reported, (QList<double>{5.5, 4.5}));
    EXPECT_EQ(toString(NumberPickerAction::increment),
              QStringLiteral("NumberPickerAction.increment"));
    EXPECT_EQ(toString(NumberPickerAction::decrement),
              QStringLiteral("NumberPickerAction.decrement"));
}

// Rounding belongs to the display alone. The held and reported value keeps the binary error of
// repeated addition, so owners get the plain sum.
TEST(ZTNumberPicker, TenStepsOfATenthShowOneWhileReportingThePlainSum)
{
    PickerFixture f({.value = 0, .minimum = 0, .maximum = 2, .step = 0.1, .decimals = 1});
    // Built by the same ten additions as the picker's value, so the two can be compared exactly.
    // 10 * 0.1 would round to 1.0 and not match.
    double sum = 0;
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(f.picker->plusButton(), Qt::LeftButton);
        sum += 0.1;
    }
    EXPECT_EQ(f.picker->valueText(), QStringLiteral("1.0"));
    EXPECT_EQ(f.picker->valueView()->text(), QStringLiteral("1.0"));
    // Must stop the test on failure, because last() needs a list that isn't empty.
    ASSERT_EQ(f.reported.size(), 10);
    EXPECT_EQ(f.reported.last(), sum); // unrounded: 0.9999999999999999
    EXPECT_NE(f.reported.last(), 1.0);

    // The error can also lie above the round number: 0.1 + 0.1 + 0.1 is 0.30000000000000004, yet
    // one decimal shows "0.3".
    PickerFixture two({.value = 0.1, .minimum = 0, .maximum = 1, .step = 0.1, .decimals = 1});
    QTest::mouseClick(two.picker->plusButton(), Qt::LeftButton);
    QTest::mouseClick(two.picker->plusButton(), Qt::LeftButton);
    EXPECT_EQ(two.picker->valueView()->text(), QStringLiteral("0.3"));
    EXPECT_EQ(two.reported.last(), 0.1 + 0.1 + 0.1);
}

// Checks pixel positions, which follow from the icon padding, the value width and a frame one
// pixel wide on each side.
TEST(ZTNumberPicker, LaysOutMinusValuePlusInAThinFrame)
{
    PickerFixture sample({.value = 1,
                          .minimum = -10,
                          .maximum = 10,
                          .sampleText = QStringLiteral("-999.9"),
                          .iconPadding = 3});
    // The expected width uses the label's own font family at 16 pixels, so the test doesn't depend
    // on which fonts the machine has.
    QFont font = sample.picker->valueView()->label()->font();
    font.setPixelSize(16);
    // Rounded up to whole pixels, since rounding down could cut off the end of the sample text.
    const int measured = static_cast<int>(
        std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("-999.9"))));
    EXPECT_EQ(sample.picker->valueBoxWidth(), measured);
    // With padding 3 a button is 30 wide, which is 24 for the icon plus 3 on each side. The frame
    // moves it to (1, 1), so the value starts at 1 + 30 = 31 and the plus button at 31 plus the
    // measured width.
    EXPECT_EQ(sample.picker->minusButton()->geometry(), QRect(1, 1, 30, 30));
    EXPECT_EQ(sample.picker->valueArea()->geometry().left(), 31);
    EXPECT_EQ(sample.picker->valueArea()->width(), measured);
    EXPECT_EQ(sample.picker->plusButton()->geometry(), QRect(31 + measured, 1, 30, 30));
    // Both frame edges count: the height is 30 + 2 = 32, and the width is two buttons, the value
    // and 2.
    EXPECT_EQ(sample.picker->size(), QSize(30 + measured + 30 + 2, 32));
    EXPECT_EQ(sample.picker->minusButton()->icon()->icon(), ZTControlIcons::decrement);
    EXPECT_EQ(sample.picker->plusButton()->icon()->icon(), ZTControlIcons::increment);
    EXPECT_EQ(sample.picker->valueView()->text(), QStringLiteral("1.0"));

    // An explicit valueWidth is taken as it is, with no text measured. Padding 6 makes the buttons
    // 24 + 12 = 36, so the whole is 118 by 38.
    PickerFixture fixed({.value = 1, .valueWidth = 44, .iconPadding = 6});
    EXPECT_EQ(fixed.picker->valueArea()->width(), 44);
    EXPECT_EQ(fixed.picker->size(), QSize(36 + 44 + 36 + 2, 38));

    // Without a sample: the longer of the formatted bounds, the maximum when equally long.
    PickerFixture bounds({.kind = ZTNumberKind::whole, .value = 5, .minimum = -1, .maximum = 100});
    // The bounds format as "-1" and "100", so the maximum sets the width, not the current value
    // "5".
    QFont f16 = bounds.picker->valueView()->label()->font();
    f16.setPixelSize(16);
    EXPECT_EQ(
        bounds.picker->valueBoxWidth(),
        static_cast<int>(std::ceil(QFontMetricsF(f16).horizontalAdvance(QStringLiteral("100")))));
    EXPECT_EQ(bounds.picker->valueView()->text(), QStringLiteral("5"));
}

// One notch moves by repeatStep, here 4, and not by step. A notch that would pass a bound is
// refused and reported in the same way as a click.
TEST(ZTNumberPicker, TheWheelStepsByTheRepeatStepWithinTheBounds)
{
    PickerFixture f({.value = 5, .minimum = 0, .maximum = 10, .step = 1, .repeatStep = 4});
    wheelOver(f.picker.get(), -120); // towards the user: down
    EXPECT_EQ(f.picker->value(), 1);
    wheelOver(f.picker.get(), -120); // 1 - 4 passes the minimum
    EXPECT_EQ(f.picker->value(), 1);
    // The event goes to the child here, yet the picker must step: 1 + 4 = 5.
    wheelOver(f.picker->valueArea(), 120); // over any part of the row
    EXPECT_EQ(f.picker->value(), 5);
    wheelOver(f.picker.get(), 120);
    EXPECT_EQ(f.picker->value(), 9);
    // A wheel event with no vertical movement has no direction, so it neither steps nor reports.
    // That is why five events leave four entries below.
    wheelOver(f.picker.get(), 0);
    EXPECT_EQ(f.reported, (QList<double>{1, 1, 5, 9}));
}

// A press becomes either a tap or a hold. Once the hold is recognised, repeatStep is applied at
// each interval, and the release must not add the single step of a tap.
TEST(ZTNumberPicker, AHeldButtonRepeatsUntilReleasedAndATapAfterItIsNotCounted)
{
    // The range leaves room for 200 steps of 5, so the bound isn't reached while the test waits
    // for three.
    PickerFixture f({.value = 0,
                     .minimum = 0,
                     .maximum = 1000,
                     .step = 1,
                     .repeatStep = 5,
                     .repeatInterval = kShortRepeat,
                     .longPressDelay = kShortHold});
    QTest::mousePress(f.picker->plusButton(), Qt::LeftButton);
    EXPECT_FALSE(f.picker->isRepeating()); // not until the hold is recognised
    // Waits for at least three steps instead of an exact number, because a slow machine may run
    // more of them before the check.
    ASSERT_TRUE(waitUntil([&] { return f.reported.size() >= 3; }));
    EXPECT_TRUE(f.picker->isRepeating());
    // The reports are 5, 10, 15 and so on. A first entry of 1 would mean that the press itself had
    // taken a plain step.
    for (qsizetype i = 0; i < f.reported.size(); ++i)
        EXPECT_EQ(f.reported[i], 5.0 * static_cast<double>(i + 1));
    QTest::mouseRelease(f.picker->plusButton(), Qt::LeftButton);
    EXPECT_FALSE(f.picker->isRepeating());
    // Counted after the release, so that steps taken while waiting are included.
    const qsizetype steps = f.reported.size();
    runEventsFor(60);
    EXPECT_EQ(f.reported.size(), steps); // no more steps, and the release is no tap
    // A tap counted on release would make this 5 * steps + 1.
    EXPECT_EQ(f.picker->value(), 5.0 * static_cast<double>(steps));

    // The minus button the same way, down to the bound where the steps stop being taken.
    QTest::mousePress(f.picker->minusButton(), Qt::LeftButton);
    // Going back to 0 takes as many steps as going up, so more than 2 * steps reports means that
    // at least one came at the bound. With 3 steps up, the reports run 5, 10, 15, 10, 5, 0, and
    // the seventh is a refused 0.
    ASSERT_TRUE(waitUntil([&] { return f.picker->value() == 0 && f.reported.size() > 2 * steps; }));
    QTest::mouseRelease(f.picker->minusButton(), Qt::LeftButton);
    EXPECT_FALSE(f.picker->isRepeating());
}

// Each block starts its own picker from the same options and ends the press in another way. The
// button isn't released in the first three, so the interruption alone has to stop the repeat.
TEST(ZTNumberPicker, TheRepeatStopsOnCancelHideAndDisable)
{
    // No onChanged is set, since the fixture supplies it. The large maximum keeps the bound from
    // interfering.
    ZTNumberPicker::Options options{.value = 0,
                                    .minimum = 0,
                                    .maximum = 1e9,
                                    .repeatStep = 1,
                                    .repeatInterval = kShortRepeat,
                                    .longPressDelay = kShortHold};
    // Returns true once the repeat is running and has reported, so what follows interrupts a live
    // repeat and not a pending hold.
    const auto holdPlus = [](PickerFixture &f) {
        QTest::mousePress(f.picker->plusButton(), Qt::LeftButton);
        return waitUntil([&] { return f.picker->isRepeating() && !f.reported.isEmpty(); });
    };
    // Checks the state at once and then the count after five intervals, which would reveal a timer
    // left running.
    const auto staysStill = [](PickerFixture &f) {
        EXPECT_FALSE(f.picker->isRepeating());
        const qsizetype steps = f.reported.size();
        runEventsFor(50);
        EXPECT_EQ(f.reported.size(), steps);
    };
    {
        PickerFixture f(options);
        ASSERT_TRUE(holdPlus(f));
        f.picker->hide();
        staysStill(f);
    }
    {
        PickerFixture f(options);
        ASSERT_TRUE(holdPlus(f));
        auto disabled = options;
        disabled.enabled = false;
        // setOptions replaces the callback too, and this copy has none. Without a recorder the
        // check for stillness would pass whatever the picker did.
        disabled.onChanged = [&f](double v) { f.reported.append(v); };
        f.picker->setOptions(disabled);
        staysStill(f);
    }
    {
        PickerFixture f(options);
        ASSERT_TRUE(holdPlus(f));
        // This is the enabled flag of QWidget, a separate path from the enabled option used in the
        // block above.
        f.picker->setEnabled(false);
        staysStill(f);
    }
    {
        // Leaving the button before the hold is recognised cancels it: no tap, no repeat.
        PickerFixture f(options);
        QTest::mousePress(f.picker->plusButton(), Qt::LeftButton);
        // The point lies outside the button, and the left button is still listed as held, which
        // makes this a drag and not a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(-20, -20),
                         f.picker->plusButton()->mapToGlobal(QPointF(-20, -20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.picker->plusButton(), &move);
        EXPECT_FALSE(f.picker->plusButton()->isPressed());
        // Three times the hold delay, so a hold that was still pending would have been recognised
        // by now.
        runEventsFor(60);
        QTest::mouseRelease(f.picker->plusButton(), Qt::LeftButton);
        EXPECT_TRUE(f.reported.isEmpty());
    }
    {
        // The owner stores each step and passes it back while the button is held.
        PickerFixture f(options);
        ZTNumberPicker *picker = f.picker.get();
        auto owned = std::make_shared<ZTNumberPicker::Options>(options);
        // The callback is stored inside the object it reads, so it keeps a raw pointer. A shared
        // pointer would form a cycle, and the options would never be freed.
        owned->onChanged = [&f, picker, stored = owned.get()](double v) {
            f.reported.append(v);
            auto next = *stored;
            next.value = v;
            // This replaces the callback while it is running, so it must come last: nothing
            // captured may be used after it.
            picker->setOptions(next);
        };
        f.picker->setOptions(*owned);
        ASSERT_TRUE(holdPlus(f));
        // Three reports show that passing the value back doesn't end the hold, though setOptions
        // runs within each step.
        ASSERT_TRUE(waitUntil([&] { return f.reported.size() >= 3; }));
        EXPECT_EQ(f.picker->value(), f.reported.last());
        QTest::mouseRelease(f.picker->plusButton(), Qt::LeftButton);
        staysStill(f);
    }
}

TEST(ZTNumberPicker, NoStepAfterThePickerIsDeletedMidPress)
{
    PickerFixture f({.value = 0,
                     .minimum = 0,
                     .maximum = 1e9,
                     .repeatStep = 1,
                     .repeatInterval = kShortRepeat,
                     .longPressDelay = kShortHold});
    QTest::mousePress(f.picker->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !f.reported.isEmpty(); }));
    // Destroyed with the button still down. The list belongs to the fixture and outlives the
    // picker, so it can still be read.
    f.picker.reset();
    const qsizetype steps = f.reported.size();
    runEventsFor(60);
    EXPECT_EQ(f.reported.size(), steps);

    // Deleted by its owner from inside a repeated step.
    PickerFixture g({.value = 0,
                     .minimum = 0,
                     .maximum = 1e9,
                     .repeatStep = 1,
                     .repeatInterval = kShortRepeat,
                     .longPressDelay = kShortHold});
    int calls = 0;
    auto options = g.picker->options();
    options.onChanged = [&](double) {
        // Counted before the reset, because the reset destroys the picker that stores this
        // callback, and the captures may go with it.
        ++calls;
        g.picker.reset();
    };
    g.picker->setOptions(options);
    QTest::mousePress(g.picker->plusButton(), Qt::LeftButton);
    // Waits on the local counter, since g.picker is null as soon as the callback has run.
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    runEventsFor(60);
    EXPECT_EQ(calls, 1);
}

// Covers the enabled option: colours, cursor and input all follow it, in both directions.
TEST(ZTNumberPicker, DisabledIsGreyAndIgnoresThePointer)
{
    int valueTaps = 0;
    PickerFixture f({.value = 5,
                     .minimum = 0,
                     .maximum = 10,
                     .onValueTap = [&] { ++valueTaps; },
                     .enabled = false});
    QTest::mouseClick(f.picker->plusButton(), Qt::LeftButton);
    QTest::mouseClick(f.picker->minusButton(), Qt::LeftButton);
    QTest::mouseClick(f.picker->valueArea(), Qt::LeftButton);
    wheelOver(f.picker.get(), 120);
    // An empty list proves more than an unchanged value: a step refused at a bound would have been
    // reported, so the clicks didn't get as far as a step.
    EXPECT_TRUE(f.reported.isEmpty());
    EXPECT_EQ(valueTaps, 0);
    // fromRgba keeps the alpha of the constant, whereas building a QColor directly from it would
    // make the colour opaque.
    const QColor grey = QColor::fromRgba(ZTNumberPicker::kDisabledColor);
    EXPECT_EQ(f.picker->plusButton()->icon()->effectiveColor(), grey);
    EXPECT_EQ(f.picker->minusButton()->icon()->effectiveColor(), grey);
    EXPECT_EQ(f.picker->valueView()->label()->palette().color(QPalette::WindowText), grey);
    EXPECT_FALSE(f.picker->plusButton()->isActive());

    // Enabled again by the owner: active, the theme's colours, the value tap works.
    auto options = f.picker->options();
    // The options read back still hold the value tap and the bounds, so this flag is the one
    // difference.
    options.enabled = true;
    f.picker->setOptions(options);
    EXPECT_NE(f.picker->plusButton()->icon()->effectiveColor(), grey);
    EXPECT_EQ(f.picker->plusButton()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.picker->valueArea()->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseClick(f.picker->valueArea(), Qt::LeftButton);
    EXPECT_EQ(valueTaps, 1);
}

// Steps change the picker's value but not its stored options. Any setOptions call therefore brings
// back the owner's value, and an owner that wants to keep a step must pass it back.
TEST(ZTNumberPicker, NewParametersShowTheOwnersValueAgain)
{
    PickerFixture f({.value = 2, .minimum = 0, .maximum = 10, .step = 1, .decimals = 2});
    QTest::mouseClick(f.picker->plusButton(), Qt::LeftButton);
    EXPECT_EQ(f.picker->valueText(), QStringLiteral("3.0"));
    auto options = f.picker->options(); // still value 2
    // The picker goes from 3 back to 2 although the options are the same as before. TouchSpin
    // differs here and keeps its own value.
    f.picker->setOptions(options);
    EXPECT_EQ(f.picker->value(), 2);
    EXPECT_EQ(f.picker->valueView()->text(), QStringLiteral("2.0"));
}
