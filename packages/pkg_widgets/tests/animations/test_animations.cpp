#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct ScreenshotMode
{
    explicit ScreenshotMode(bool on) { ZTAnimations::setScreenshotMode(on); }
    ~ScreenshotMode() { ZTAnimations::setScreenshotMode(false); }
};

} // namespace

TEST(ZTSpinner, TurnsOnlyWhileShown)
{
    QWidget window;
    auto *spinner = new ZTSpinner({.icon = ZTIcons::refresh, .durationMs = 200}, &window);
    EXPECT_FALSE(spinner->isRunning());
    window.show();
    EXPECT_TRUE(spinner->isRunning());
    EXPECT_TRUE(waitUntil([&] { return spinner->phase() > 0; }));
    window.hide(); // hiding the window hides the spinner too
    EXPECT_FALSE(spinner->isRunning());
    window.show();
    EXPECT_TRUE(spinner->isRunning());
    spinner->hide();
    EXPECT_FALSE(spinner->isRunning());
}

TEST(ZTSpinner, ScreenshotModeHoldsAFixedPhase)
{
    ScreenshotMode mode(true);
    QWidget window;
    auto *spinner = new ZTSpinner({.icon = ZTIcons::refresh, .durationMs = 200}, &window);
    window.show();
    EXPECT_FALSE(spinner->isRunning());
    EXPECT_EQ(spinner->phase(), 0.0);
}

TEST(ZTProcessingAnimation, IsAGearOfSeventyPointFivePoints)
{
    ZTProcessingAnimation busy;
    EXPECT_EQ(busy.settings().icon, ZTIcons::gear);
    EXPECT_EQ(busy.settings().size, 70.5);
    EXPECT_EQ(busy.settings().durationMs, 3600);
    EXPECT_FALSE(busy.settings().color.has_value()); // the theme's primary colour
    EXPECT_EQ(busy.size(), QSize(71, 71));
}

TEST(ZTCircularProgressIndicator, SpinsOnlyWithoutValueAndWhileShown)
{
    QWidget window;
    auto *spinning = new ZTCircularProgressIndicator({}, &window);
    auto *valued = new ZTCircularProgressIndicator({.value = 0.4, .size = 200}, &window);
    EXPECT_EQ(spinning->size(), QSize(24, 24));
    EXPECT_EQ(valued->size(), QSize(200, 200));
    window.show();
    EXPECT_TRUE(spinning->isRunning());
    EXPECT_FALSE(valued->isRunning());
    valued->setValue(std::nullopt);
    EXPECT_TRUE(valued->isRunning());
    valued->setValue(0.5);
    EXPECT_FALSE(valued->isRunning());
    window.hide();
    EXPECT_FALSE(spinning->isRunning());
}
