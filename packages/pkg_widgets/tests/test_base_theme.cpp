/*
 * Checks how a theme is derived from a small palette, how theme extensions blend, and how a
 * finished theme reaches Qt. The first tests pass a standard light or dark theme and a palette
 * through BaseTheme::from and compare the returned data, changing the palette between calls. The
 * blending test works on plain values. The last test applies a theme to the application and reads
 * it back from the global palettes and the tooltip font, so it ends by applying the standard light
 * theme.
 */
#include "pkg_widgets/theme/base_theme.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace zt;

namespace {
// Goes through fromRgba because the QColor constructor that takes a QRgb ignores the alpha byte
// and would make each colour opaque.
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

// Sets four colours and leaves every other field at its default. Each caller gets its own copy, so
// a test can change it without touching the others.
BaseThemePalette palette()
{
    BaseThemePalette p;
    p.accent = argb(0xFFED2E1C);
    p.primary = argb(0xFF005CB2);
    p.secondary = argb(0xFF00ADF0);
    p.tertiary = argb(0xFFCCF1FF);
    return p;
}

// The tag only carries the type through decltype; its value is not looked at. Counting, rather
// than looking one up, is what reveals a default that was added beside an existing extension.
int countOf(const QList<ZTThemeExtension> &list, auto tag)
{
    using T = decltype(tag);
    int n = 0;
    for (const auto &e : list)
        n += e.as<T>() ? 1 : 0;
    return n;
}
} // namespace

TEST(BaseTheme, ExtensionListAddsDefaultsOnlyWhereAbsent)
{
    BaseThemePalette p = palette();
    ThemeData light = BaseTheme::from(ThemeData::standardLight(), p);
    ASSERT_EQ(light.extensions.size(), 2);
    const auto *button = light.extension<ZTButtonThemeExtension>();
    ASSERT_TRUE(button);
    EXPECT_EQ(*button, (ZTButtonThemeExtension{50.0, 50.0, 10.0, 5.0, {}, {}, {}}));
    const auto *dialog = light.extension<ZTDialogThemeExtension>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->headerColor, p.secondary);
    EXPECT_EQ(dialog->onHeader, argb(0xFF000000)); // white reads at 2.5:1 only on this cyan
    EXPECT_EQ(dialog->bodyColor, argb(0xFFFFFFFF));
    EXPECT_EQ(dialog->footerColor, argb(0xFFCFCFCF));
    EXPECT_EQ(dialog->onFooter, argb(0xFF000000));
    EXPECT_FALSE(dialog->titleStyle || dialog->decoration || dialog->headerDecoration);

    // A button extension of the theme is kept and no default joins it; the dialog default still
    // comes; the brightness's own list follows the shared one.
    const ZTButtonThemeExtension own{40.0, 30.0, 8.0, 4.0, false, false, false};
    // Every number differs from the default's 50, 50, 10, 5, so the comparison below cannot pass
    // with the default in its place.
    p.extensions = {own};
    p.extensionsLight = {ZTDrawerMenuThemeExtension{argb(0xFFFFFFFF), {}}};
    p.extensionsDark = {ZTDrawerMenuThemeExtension{argb(0xFF000000), {}}};
    light = BaseTheme::from(ThemeData::standardLight(), p);
    const ThemeData dark = BaseTheme::from(ThemeData::standardDark(), p);
    // light is not const and dark is, so their addresses have different types; the cast gives the
    // braced list the single type that the loop needs.
    for (const ThemeData *t : {static_cast<const ThemeData *>(&light), &dark}) {
        EXPECT_EQ(countOf(t->extensions, ZTButtonThemeExtension{}), 1);
        EXPECT_EQ(*t->extension<ZTButtonThemeExtension>(), own);
        EXPECT_EQ(countOf(t->extensions, ZTDialogThemeExtension{}), 1);
        // Index 0 is the one shared extension and index 1 the one for the brightness, so an added
        // default can come at index 2 at the earliest.
        EXPECT_TRUE(t->extensions.at(1).as<ZTDrawerMenuThemeExtension>());
    }
    EXPECT_EQ(light.extension<ZTDrawerMenuThemeExtension>()->backgroundColor, argb(0xFFFFFFFF));
    EXPECT_EQ(dark.extension<ZTDrawerMenuThemeExtension>()->backgroundColor, argb(0xFF000000));

    // A theme's own dialog extension stops the default.
    p.extensions = {ZTDialogThemeExtension{}};
    EXPECT_EQ(countOf(BaseTheme::from(ThemeData::standardLight(), p).extensions,
                      ZTDialogThemeExtension{}),
              1);
}

TEST(BaseTheme, ButtonShapesFlagChangesOnlyTheShapes)
{
    BaseThemePalette p = palette();
    ThemeData rounded = BaseTheme::from(ThemeData::standardLight(), p);
    p.withDefaultButtonShapes = true;
    ThemeData plain = BaseTheme::from(ThemeData::standardLight(), p);
    EXPECT_EQ(rounded.elevatedButton.cornerRadius, 5.0);
    EXPECT_EQ(rounded.elevatedButton.sideWidth, 2.0);
    EXPECT_EQ(rounded.outlinedButton.cornerRadius, 5.0);
    EXPECT_FALSE(plain.elevatedButton.cornerRadius || plain.outlinedButton.cornerRadius);
    EXPECT_FALSE(plain.elevatedButton.sideColor);
    // Clears the shape fields in both themes and then compares them whole, so the flag changing
    // any other compared field would fail the test. For the outlined button only the corner radius
    // is cleared: a difference in its side would still show.
    for (ThemeData *t : {&rounded, &plain}) {
        t->elevatedButton.cornerRadius = t->filledButton.cornerRadius =
            t->outlinedButton.cornerRadius = std::nullopt;
        t->elevatedButton.sideColor = t->filledButton.sideColor = std::nullopt;
        t->elevatedButton.sideWidth = t->filledButton.sideWidth = std::nullopt;
    }
    EXPECT_EQ(rounded, plain);
}

TEST(BaseTheme, ForegroundEqualToTheBarTakesTheBarsContrast)
{
    BaseThemePalette p = palette();
    p.appBar = argb(0xFFFFFFFF);
    p.onAppBar = argb(0xFFE4007A);
    const ThemeData light = BaseTheme::from(ThemeData::standardLight(), p);
    const ThemeData dark = BaseTheme::from(ThemeData::standardDark(), p);
    // The light theme keeps the given pink as it is; only the dark one below derives another
    // foreground.
    EXPECT_EQ(light.appBarTheme.foregroundColor, argb(0xFFE4007A));
    // The grey of the pink is dark, whose contrast (white) would vanish on the white bar.
    EXPECT_EQ(dark.appBarTheme.backgroundColor, argb(0xFFFFFFFF));
    EXPECT_EQ(dark.appBarTheme.foregroundColor, argb(0xFF000000));
    EXPECT_EQ(dark.appBarTheme.iconTheme->color, argb(0xFF000000));
}

TEST(ThemeExtensions, LerpHalfWay)
{
    const ZTButtonThemeExtension a{50.0, 50.0, 10.0, 5.0, {}, {}, {}};
    const ZTButtonThemeExtension b{40.0, 30.0, 20.0, 15.0, false, true, false};
    // Numbers meet in the middle: 50 and 40 give 45, 50 and 30 give 40. The flags cannot be mixed:
    // unset on one side and set on the other, they take the set value at one half.
    EXPECT_EQ(a.lerp(b, 0.5), (ZTButtonThemeExtension{45.0, 40.0, 15.0, 10.0, false, true, false}));
    // Another kind gives the extension unchanged.
    EXPECT_EQ(a.lerp(ZTDrawerMenuThemeExtension{}, 0.5), a);

    const ZTCustomerStorageUsedIndicatorThemeExtension s1{argb(0xFF000000), argb(0xFF204060), {}};
    const ZTCustomerStorageUsedIndicatorThemeExtension s2{argb(0xFFFFFFFF), argb(0xFF4080C0),
                                                          argb(0xFF102030)};
    const auto half = s1.lerp(s2, 0.5);
    // Half of 255 is 127.5, expected here as 128. The other colour goes channel by channel: 0x20
    // and 0x40 give 0x30.
    EXPECT_EQ(half.valueColor, QColor(128, 128, 128));
    EXPECT_EQ(half.backgroundColor, QColor(0x30, 0x60, 0x90));
    // An unset colour fades in from transparency.
    EXPECT_EQ(half.textColor, QColor(0x10, 0x20, 0x30, 128));

    const ZTFormFieldThemeExtension f1{ZTEdgeInsets::symmetric(0, 5), {}};
    const ZTFormFieldThemeExtension f2{ZTEdgeInsets::symmetric(10, 15), {}};
    // Blends through the wrapper that the extension lists hold, so the call has to find the kind
    // inside it: 0 and 10 give 5, 5 and 15 give 10.
    EXPECT_EQ(ZTThemeExtension(f1).lerp(f2, 0.5),
              ZTThemeExtension(ZTFormFieldThemeExtension{ZTEdgeInsets::symmetric(5, 10), {}}));
}

// The theme reaches menus and tooltips through palettes and the tooltip font: no application
// style sheet, which would polish every widget through the style-sheet style.
TEST(ThemeQt, AppliesPalettesAndTheTooltipLookWithoutAStyleSheet)
{
    const ThemeData data = BaseTheme::from(ThemeData::standardLight(), palette());
    ThemeQt::apply(data);
    EXPECT_EQ(ThemeQt::current(), data);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), argb(0xFF005CB2));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), argb(0xFFFFFFFF));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), argb(0xFF009688));
    EXPECT_EQ(QToolTip::font().pixelSize(), 12);
    // Asks for the palette registered for the QMenu class, which may differ from the general one.
    // For a white menu its base has to be darker than white, at about 255 / 1.08 = 236.
    const QPalette menu = QApplication::palette("QMenu");
    // Fusion lightens the base by 8 % where it fills a menu: that gives the theme's colour.
    EXPECT_EQ(menu.color(QPalette::Base).lighter(108).rgb(), argb(0xFFFFFFFF).rgb());
    EXPECT_EQ(menu.color(QPalette::Highlight), data.highlightColor);
    EXPECT_EQ(menu.color(QPalette::HighlightedText), data.colorScheme.onSurface);
    // The applied theme outlives the test. The checks above do not stop it on failure, so this
    // line is reached even then.
    ThemeQt::apply(ThemeData::standardLight());
}
