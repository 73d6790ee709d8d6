/*
 * Checks a spin control with a subtract and an add button: when each button is inert, what is
 * reported, and how the control reacts to new options. SpinFixture records the reports and gives
 * the widget a fixed size, and its again() builds the options an owner would pass with another
 * value. Unlike the number picker, the spin reports nothing for a step that a bound forbids, and
 * it keeps its own value when the owner repeats the previous one.
 */
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_touch_spin.h"

#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct SpinFixture
{
    explicit SpinFixture(TouchSpin::Options options)
    {
        // Replaces any onChanged the test passed in and holds the fixture's address, so the
        // fixture must not be moved.
        options.onChanged = [this](double v) { reported.append(v); };
        spin = std::make_unique<TouchSpin>(std::move(options));
        // The layout test counts on this width of 200 when it compares the margins.
        spin->resize(200, 40);
        spin->show();
    }
    // Copies the current options, recorder included, and changes the value alone. The copied value
    // is the owner's last one, not the one the spin has stepped to.
    TouchSpin::Options again(double value) const
    {
        TouchSpin::Options o = spin->options();
        o.value = value;
        return o;
    }
    std::unique_ptr<TouchSpin> spin;
    QList<double> reported;
};

const QColor kSpinGreen = QColor::fromRgba(TouchSpin::kActiveColor);
const QColor kSpinGrey = QColor::fromRgba(TouchSpin::kDisabledColor);

} // namespace

// Whether a button is off depends on the whole step and not just on standing at the bound: 4 + 2 =
// 6 passes 5, so add is off although 4 is inside. From 7 a step down gives 6, still outside, but
// it is allowed because it leads back.
TEST(TouchSpin, AButtonThatWouldPassABoundIsGreyAndInert)
{
    struct Case
    {
        double value, minimum, maximum, step;
        bool minusOff, addOff;
    };
    const Case cases[] = {
        {5, 0, 5, 1, false, true},  // at the maximum
        {0, 0, 5, 1, true, false},  // at the minimum
        {4, 0, 5, 2, false, true},  // a step would pass the maximum
        {1, 0, 5, 2, true, false},  // ... or the minimum
        {2, 0, 5, 1, false, false}, // inside
        {7, 0, 5, 1, false, true},  // outside the bounds: only back towards them
    };
    for (const Case &c : cases) {
        SpinFixture f(
            {.value = c.value, .minimum = c.minimum, .maximum = c.maximum, .step = c.step});
        EXPECT_EQ(f.spin->minusBtnDisabled(), c.minusOff) << c.value;
        EXPECT_EQ(f.spin->addBtnDisabled(), c.addOff) << c.value;
        EXPECT_EQ(f.spin->subtractButton()->isActive(), !c.minusOff);
        EXPECT_EQ(f.spin->addButton()->isActive(), !c.addOff);
        EXPECT_EQ(f.spin->subtractButton()->icon()->effectiveColor(),
                  c.minusOff ? kSpinGrey : kSpinGreen);
        EXPECT_EQ(f.spin->addButton()->icon()->effectiveColor(), c.addOff ? kSpinGrey : kSpinGreen);
        QTest::mouseClick(f.spin->addButton(), Qt::LeftButton);
        const double afterAdd = c.addOff ? c.value : c.value + c.step;
        EXPECT_EQ(f.spin->value(), afterAdd);
        // An inert button doesn't report at all.
        EXPECT_EQ(f.reported, c.addOff ? QList<double>{} : QList<double>{afterAdd});
    }
}

TEST(TouchSpin, StepsItsOwnValueAndReportsIt)
{
    SpinFixture f({.value = 5, .minimum = 0, .maximum = 5});
    EXPECT_EQ(f.spin->valueView()->text(), QStringLiteral("5"));
    QTest::mouseClick(f.spin->subtractButton(), Qt::LeftButton);
    EXPECT_EQ(f.spin->value(), 4);
    EXPECT_EQ(f.spin->valueView()->text(), QStringLiteral("4"));
    EXPECT_TRUE(f.spin->addButton()->isActive());
    EXPECT_EQ(f.reported, QList<double>{4});
    // Icons 24 in padding 4, spread evenly over the width.
    const QRect minus = f.spin->subtractButton()->geometry();
    const QRect add = f.spin->addButton()->geometry();
    EXPECT_EQ(minus.size(), QSize(32, 32));
    EXPECT_EQ(add.size(), QSize(32, 32));
    EXPECT_EQ(f.spin->subtractButton()->icon()->icon(), ZTControlIcons::minus);
    EXPECT_EQ(f.spin->addButton()->icon()->icon(), ZTControlIcons::plus);
    // right() is left + width - 1 in Qt, so 200 - right - 1 is the free space beside the add
    // button. One pixel of tolerance covers space that doesn't divide evenly.
    EXPECT_NEAR(minus.left(), 200 - add.right() - 1, 1);

    SpinFixture real({.kind = ZTNumberKind::real, .value = 1.5, .minimum = 0, .maximum = 5});
    EXPECT_EQ(real.spin->valueView()->text(), QStringLiteral("1.5"));
}

// The new value is compared with the owner's previous one, not with what the spin shows. The
// second 3 equals the first, so the spin stays at 4 and reports nothing.
TEST(TouchSpin, ANewValueFromTheOwnerIsReportedAtOnceTheSameValueKeepsTheSpins)
{
    SpinFixture f({.value = 5, .minimum = 0, .maximum = 5});
    f.spin->setOptions(f.again(3));
    EXPECT_EQ(f.spin->value(), 3);
    // Reported without any click, so an owner that passes a new value must expect its callback to
    // run.
    EXPECT_EQ(f.reported, QList<double>{3});
    QTest::mouseClick(f.spin->addButton(), Qt::LeftButton);
    EXPECT_EQ(f.spin->value(), 4);
    f.spin->setOptions(f.again(3)); // the same value as before: the spin keeps its own
    EXPECT_EQ(f.spin->value(), 4);
    EXPECT_EQ(f.reported, (QList<double>{3, 4}));
}

TEST(TouchSpin, ReadOnlyGreysBothButtonsAndTheValueWithoutAValueTap)
{
    int taps = 0;
    SpinFixture f(
        {.value = 2, .minimum = 0, .maximum = 5, .readOnly = true, .onValueTap = [&] { ++taps; }});
    EXPECT_TRUE(f.spin->minusBtnDisabled());
    EXPECT_TRUE(f.spin->addBtnDisabled());
    QTest::mouseClick(f.spin->addButton(), Qt::LeftButton);
    QTest::mouseClick(f.spin->subtractButton(), Qt::LeftButton);
    QTest::mouseClick(f.spin->valueView(), Qt::LeftButton);
    EXPECT_TRUE(f.reported.isEmpty());
    EXPECT_EQ(taps, 0);
    // No tap area exists in this state, even though onValueTap is set, so callers must check for
    // null.
    EXPECT_EQ(f.spin->valueArea(), nullptr);
    EXPECT_TRUE(f.spin->valueView()->disabledWrapper()->isDimming());
    EXPECT_EQ(f.spin->addButton()->icon()->effectiveColor(), kSpinGrey);

    // Editable with a value tap: the value is a plain tap area, not dimmed.
    auto options = f.spin->options();
    options.readOnly = false;
    options.activeColor = QColor(Qt::blue);
    // Changing readOnly swaps the widgets around the value: the dimming wrapper goes and a tap
    // area appears. Pointers taken before this call shouldn't be kept.
    f.spin->setOptions(options);
    ASSERT_NE(f.spin->valueArea(), nullptr);
    // Only a dimmed value has the wrapper that dims it.
    EXPECT_EQ(f.spin->valueView()->disabledWrapper(), nullptr);
    EXPECT_EQ(f.spin->addButton()->icon()->effectiveColor(), QColor(Qt::blue));
    f.spin->show();
    // The tap area is new, so pending show and layout events are handled before it is clicked.
    QApplication::processEvents();
    QTest::mouseClick(f.spin->valueArea(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(f.reported.isEmpty()); // the same value: nothing to report
}
