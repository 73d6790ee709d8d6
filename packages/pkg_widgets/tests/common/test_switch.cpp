/*
 * Drives a switch by mouse, key and direct calls and collects what its callback receives. The
 * switch only reports the opposite of its current value; the value itself changes through
 * setValue, so the state stays with the owner.
 */
#include "pkg_widgets/common/zt_switch.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

TEST(ZTSwitch, ReportsTheOppositeValueWithoutFlipping)
{
    QList<bool> reported;
    ZTSwitch toggle({.value = false, .onChanged = [&](bool v) { reported.append(v); }});
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_EQ(reported, (QList<bool>{true, true})) << "the owner sets the new value";
    EXPECT_FALSE(toggle.value());
    // setValue adds no report of its own: after two entries of true, the next toggle adds false as
    // the third, which the size check of 3 below confirms.
    toggle.setValue(true);
    toggle.toggle();
    EXPECT_EQ(reported.last(), false);

    ZTSwitch disabled({.disabled = true, .onChanged = [&](bool v) { reported.append(v); }});
    disabled.toggle();
    EXPECT_EQ(reported.size(), 3) << "a disabled switch reports nothing";
}

TEST(ZTSwitch, ColoursFollowTheValueAndTheScaleSetsTheSize)
{
    const QColor onKnob(0xFFDC3545u), onTrack(0xFFF8D7DAu), offKnob(0xFF198754u),
        offTrack(0xFFD1E7DDu);
    ZTSwitch toggle({.activeThumb = onKnob,
                     .activeTrack = onTrack,
                     .inactiveThumb = offKnob,
                     .inactiveTrack = offTrack,
                     .scale = 0.75});
    EXPECT_EQ(toggle.thumbColor(), offKnob);
    EXPECT_EQ(toggle.trackColor(), offTrack);
    toggle.setValue(true);
    EXPECT_EQ(toggle.thumbColor(), onKnob);
    EXPECT_EQ(toggle.trackColor(), onTrack);
    // The size hint is 52 by 32 times the scale: 52 * 0.75 = 39 and 32 * 0.75 = 24.
    EXPECT_EQ(toggle.sizeHint(), QSize(39, 24));
    EXPECT_EQ(ZTSwitch({}).sizeHint(), QSize(52, 32));
}
