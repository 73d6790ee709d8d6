/*
 * Checks the password strength bar and the word and icon below it: sizes, colours, translations
 * and the animated change from one strength to another. Each widget test builds a laid-out checker
 * through one helper, changes its strength, locale or the theme, and reads the result from the bar
 * and the status row. Expected fractions and colours come from the same tables the widget is
 * measured against, while pixel positions are written out. Theme and screenshot mode are global,
 * so the tests that change them set them back.
 */
#include "pkg_widgets/password/zt_password_strength.h"

#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "zt_until.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

constexpr PasswordStrength kAll[] = {PasswordStrength::alreadyExposed, PasswordStrength::weak,
                                     PasswordStrength::medium, PasswordStrength::strong,
                                     PasswordStrength::secure};

QColor colorOf(PasswordStrength s)
{
    return QColor::fromRgba(PasswordStrengths::color(s));
}

// A checker 300 wide in a shown window, laid out.
struct Shown
{
    // Width and locale are set before the checker is shown, so the first layout already has them;
    // the fixed English locale keeps the expected words independent of the machine's language.
    // Without the event processing, geometry could be read before the layout has run.
    explicit Shown(std::optional<PasswordStrength> strength, int animationMs = 600)
        : checker(strength, nullptr, animationMs)
    {
        checker.setFixedWidth(300);
        checker.setLocale(QLocale(QLocale::English));
        checker.show();
        QApplication::processEvents();
    }
    ZTPasswordStrengthChecker checker;
};

} // namespace

TEST(ZTPasswordStrengthChecker, WithoutAStrengthDrawsNothingAndTakesNoRoom)
{
    Shown s(std::nullopt);
    EXPECT_FALSE(s.checker.bar()->isVisible());
    EXPECT_FALSE(s.checker.status()->isVisible());
    EXPECT_EQ(s.checker.sizeHint().height(), 0);
    EXPECT_TRUE(s.checker.bar()->filledRect().isNull());

    // A strength that goes away takes the bar and the word with it.
    s.checker.setStrength(PasswordStrength::medium);
    // No events are processed after setStrength, so the visibility must change within the call
    // itself.
    EXPECT_TRUE(s.checker.bar()->isVisible());
    s.checker.setStrength(std::nullopt);
    EXPECT_FALSE(s.checker.bar()->isVisible());
    EXPECT_FALSE(s.checker.status()->isVisible());
    EXPECT_EQ(s.checker.sizeHint().height(), 0);
}

TEST(ZTPasswordStrengthChecker, BarWordAndIconPerStrength)
{
    struct Case
    {
        PasswordStrength strength;
        const char *english;
        const char *dutch;
        std::optional<ZTIcons> icon;
    };
    const Case cases[] = {
        {PasswordStrength::alreadyExposed, "Forbidden password", "Verboden wachtwoord",
         ZTControlIcons::error},
        {PasswordStrength::weak, "Weak", "Zwak", std::nullopt},
        {PasswordStrength::medium, "Medium", "Gemiddeld", std::nullopt},
        {PasswordStrength::strong, "Strong", "Sterk", std::nullopt},
        {PasswordStrength::secure, "Secure", "Veilig", ZTControlIcons::ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.english);
        Shown s(c.strength);
        const PasswordStrengthChecker *bar = s.checker.bar();
        // The bar fills the width, 15 high; the outline (1) and the margin (2) hold the fill.
        EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 15));
        const double fraction = PasswordStrengths::barFraction(c.strength);
        // Outline and margin take 1 + 2 = 3 on each side: 300 - 6 leaves 294 for a full bar and 15
        // - 6 leaves a height of 9. Only the width scales with the fraction.
        EXPECT_EQ(bar->filledRect(), QRectF(3, 3, 294 * fraction, 9));
        EXPECT_EQ(bar->filledColor(), colorOf(c.strength));
        EXPECT_FALSE(bar->isAnimating()); // the first strength shows at once

        const ZTPasswordStrengthStatusWidget *status = s.checker.status();
        EXPECT_EQ(status->geometry().topLeft(), QPoint(0, 15 + 5));
        EXPECT_EQ(status->word()->text(), QString::fromUtf8(c.english));
        EXPECT_EQ(status->word()->label()->textFormat(), Qt::PlainText);
        // An assertion that stops the test here keeps the block below from dereferencing a null
        // icon.
        ASSERT_EQ(status->icon() != nullptr, c.icon.has_value());
        if (c.icon) {
            EXPECT_EQ(status->icon()->icon(), *c.icon);
            EXPECT_EQ(status->icon()->effectiveColor(), colorOf(c.strength));
            // QRect::right() is the last column inside the word, so + 1 gives the first column
            // after it and + 5 the space before the icon.
            EXPECT_EQ(status->icon()->x(), status->word()->geometry().right() + 1 + 5);
        }
        // The row is as wide as its content, not as the bar.
        EXPECT_LT(status->width(), 300);

        // The language changes on the living checker, and the word has to follow without a new
        // strength being set.
        s.checker.setLocale(QLocale(QLocale::Dutch));
        EXPECT_EQ(status->word()->text(), QString::fromUtf8(c.dutch));
    }
}

TEST(ZTPasswordStrengthChecker, AFullBarStaysInsideItsMarginAndTheOutlineShowsOnBothThemes)
{
    Shown s(PasswordStrength::secure);
    EXPECT_EQ(s.checker.bar()->outlineColor(), QColor::fromRgba(0x80000000));
    ThemeQt::apply(ThemeData::standardDark());
    EXPECT_EQ(s.checker.bar()->outlineColor(), QColor::fromRgba(0x80FFFFFF));
    // The theme holds for the whole application. It is set back before the assertion below, which
    // would leave the test early on failure and hand the dark theme to later tests.
    ThemeQt::apply(ThemeData::standardLight());
    ASSERT_EQ(PasswordStrengths::barFraction(PasswordStrength::secure), 1.0);
    const QRectF fill = s.checker.bar()->filledRect();
    EXPECT_EQ(fill.left(), 3);
    // QRectF::right() is left plus width, without the - 1 of QRect: 3 + 294 = 297.
    EXPECT_EQ(fill.right(), 300 - 3);
    EXPECT_EQ(fill.bottom(), 15 - 3);
}

TEST(ZTPasswordStrengthChecker, AChangeSlidesAndFadesWhileTheWordChangesAtOnce)
{
    // A long run: the change has barely started when it is looked at.
    Shown slow(PasswordStrength::weak, 60'000);
    PasswordStrengthChecker *bar = slow.checker.bar();
    slow.checker.setStrength(PasswordStrength::strong);
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_EQ(slow.checker.status()->word()->text(), QStringLiteral("Strong"));
    // Of a 60 second run only a few milliseconds have normally passed, so the bar still stands
    // within 0.01 of the old fraction although the word is already the new one.
    EXPECT_NEAR(bar->fraction(), PasswordStrengths::barFraction(PasswordStrength::weak), 0.01);
    EXPECT_NE(bar->filledColor(), colorOf(PasswordStrength::strong));
    // Hidden, it rests at the end.
    slow.checker.hide();
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_EQ(bar->fraction(), PasswordStrengths::barFraction(PasswordStrength::strong));

    // A short run ends at the new width and colour.
    Shown quick(PasswordStrength::weak, 30);
    bar = quick.checker.bar();
    quick.checker.setStrength(PasswordStrength::secure);
    EXPECT_TRUE(bar->isAnimating());
    ASSERT_TRUE(waitUntil([&] { return !bar->isAnimating(); }));
    EXPECT_EQ(bar->filledRect(), QRectF(3, 3, 294, 9));
    EXPECT_EQ(bar->filledColor(), colorOf(PasswordStrength::secure));
}

TEST(ZTPasswordStrengthChecker, TheCurveEasesInAndOutOver600Ms)
{
    EXPECT_EQ(PasswordStrengthCheckerConfiguration{}.animationMs, 600);
    const QEasingCurve curve = PasswordStrengthCheckerConfiguration::curve();
    EXPECT_NEAR(curve.valueForProgress(0.5), 0.5, 1e-3);
    // Halves of the linear value serve as bounds: at 0.2 of the time less than 0.1 of the way is
    // done, at 0.8 more than 0.9.
    EXPECT_LT(curve.valueForProgress(0.2), 0.2 / 2);     // slow start
    EXPECT_GT(curve.valueForProgress(0.8), 1 - 0.2 / 2); // slow end
    EXPECT_NEAR(curve.valueForProgress(1.0), 1.0, 1e-9);
}

TEST(ZTPasswordStrengthChecker, ScreenshotModeShowsTheEndAtOnce)
{
    Shown s(PasswordStrength::alreadyExposed, 60'000);
    // The mode is on only around the change, so what is read afterwards is the state that
    // setStrength left behind. With a 60 second duration, a normal run could not have reached its
    // end by then.
    ZTAnimations::setScreenshotMode(true);
    s.checker.setStrength(PasswordStrength::medium);
    ZTAnimations::setScreenshotMode(false);
    EXPECT_FALSE(s.checker.bar()->isAnimating());
    EXPECT_EQ(s.checker.bar()->fraction(),
              PasswordStrengths::barFraction(PasswordStrength::medium));
    EXPECT_EQ(s.checker.bar()->filledColor(), colorOf(PasswordStrength::medium));
    for (PasswordStrength strength : kAll)
        EXPECT_FALSE(ZTPasswordStrengthStatusWidget::wordFor(strength, &s.checker).isEmpty());
}
