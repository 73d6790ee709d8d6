/*
 * Pins the values that the customer themes derive in light and dark, the lookup of a theme by
 * customer name and the rules by which the theme model notifies. One table row per theme feeds the
 * parameterised test, which compares the app bars with fixed colours and the rest mostly with the
 * theme's palette. The later tests cover what single themes add or override. The model test
 * depends on its order, since each step starts from the state and the signal count the previous
 * one left.
 */
#include "core/theme/zt_theme_model.h"
#include "core/theme/zt_themes.h"

#include "pkg_colors/extensions/color_extension.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zt;
namespace CE = ColorExtension;

namespace {
// fromRgba keeps the alpha byte, which the QColor constructor for the same type would replace by
// opaque. The transparent 0x00000000 expected of Porvelt below needs this.
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

// What one theme must give: its class name and the app bar's background and foreground in both
// modes.
struct ThemeCase
{
    ZTTheme theme;
    const char *className;
    // Written as 0xAARRGGBB. Only the two bar values may use the 0 marker, because they pass
    // through bar(); the onBar values go straight to argb(), where 0 would mean transparent black.
    quint32 barLight, onBarLight, barDark, onBarDark;
};

// The derived application bars; 0 stands for the colour darkened from white by 100.
const ThemeCase kThemes[] = {
    {ZTTheme::Default, "ThemeDefault", 0xFFFDFCFF, 0xFF1A1C1E, 0xFF1A1C1E, 0xFFE2E2E6},
    {ZTTheme::Vuvida, "ThemeVuvida", 0xFFFFFFFF, 0xFF1E358C, 0, 0xFF000000},
    // White on white in the dark theme unless the foreground takes the bar's contrast.
    {ZTTheme::RQ, "ThemeRQ", 0xFFFFFFFF, 0xFFE4007A, 0xFFFFFFFF, 0xFF000000},
    {ZTTheme::Tovani, "ThemeTovani", 0xFFB01842, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF},
    {ZTTheme::ZelmoTarrowin, "ThemeZelmoTarrowin", 0xFF005CB2, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF},
    // The blue bar keeps white text in the dark theme: black does not read on it.
    {ZTTheme::ZelmoMediaManager, "ThemeZelmoMediaManager", 0xFF005CB2, 0xFFFFFFFF, 0xFF005CB2,
     0xFFFFFFFF},
    {ZTTheme::Porvelt, "ThemePorvelt", 0xFFF7F7F7, 0xFF1A255E, 0, 0xFF000000},
    {ZTTheme::Vesmar, "ThemeVesmar", 0xFF3949AB, 0xFFFFFFFF, 0xFF4F4F4F, 0xFFFFFFFF},
};

// Vuvida's dark bar is 0 in the table and becomes white darkened by 100, while its light bar
// 0xFFFFFFFF is taken as it stands. The marker is free for this because no row expects a
// transparent bar.
QColor bar(quint32 v)
{
    return v ? argb(v) : CE::darken(argb(0xFFFFFFFF), 100);
}
} // namespace

// Has no state of its own; it only gives the test its ThemeCase parameter.
class ThemeRows : public ::testing::TestWithParam<ThemeCase>
{};

TEST_P(ThemeRows, DerivesTheNamedValuesInLightAndDark)
{
    const ThemeCase c = GetParam();
    const ThemeData &light = ZTThemes::light(c.theme);
    const ThemeData &dark = ZTThemes::dark(c.theme);
    EXPECT_EQ(ZTThemes::className(c.theme), QLatin1String(c.className));
    EXPECT_TRUE(light.isLight());
    EXPECT_TRUE(dark.isDark());
    EXPECT_EQ(light.appBarTheme.backgroundColor, bar(c.barLight));
    // The foreground is optional, and an unset optional is unequal to a colour, so this also
    // requires the theme to set it.
    EXPECT_EQ(light.appBarTheme.foregroundColor, argb(c.onBarLight));
    EXPECT_EQ(dark.appBarTheme.backgroundColor, bar(c.barDark));
    EXPECT_EQ(dark.appBarTheme.foregroundColor, argb(c.onBarDark));

    const auto palette = ZTThemes::palette(c.theme);
    // A theme without a palette must show the default schemes and carry no extensions in light.
    // The test ends here for it, as the checks below dereference the palette.
    if (!palette) {
        EXPECT_EQ(light.colorScheme, ZTThemes::defaultScheme(ZTBrightness::light));
        EXPECT_EQ(dark.colorScheme, ZTThemes::defaultScheme(ZTBrightness::dark));
        EXPECT_TRUE(light.extensions.isEmpty());
        return;
    }
    // Light: the palette itself on white.
    EXPECT_EQ(light.colorScheme.primary, palette->primary);
    EXPECT_EQ(light.colorScheme.secondary, palette->secondary);
    EXPECT_EQ(light.colorScheme.tertiary, palette->tertiary);
    // The accent colours both the floating button and the tab indicator, so a change of accent
    // must reach the two.
    EXPECT_EQ(light.floatingActionButtonTheme.backgroundColor, palette->accent);
    EXPECT_EQ(light.tabBarTheme.indicatorColor, palette->accent);
    EXPECT_EQ(light.highlightColor, argb(0xFFCFD8DC));
    EXPECT_EQ(light.scaffoldBackgroundColor, argb(0xFFFFFFFF));
    EXPECT_EQ(light.dialogBackgroundColor, argb(0xFFFFFFFF));
    EXPECT_EQ(light.disabledColor, argb(0xFFDCDCDC));
    EXPECT_EQ(light.colorScheme.tertiaryContainer, argb(0xFFCFCFCF));
    // The expected colours come from the same helpers, so these two lines pin the base colour and
    // the amount 75, not the arithmetic of darken and lighten.
    EXPECT_EQ(light.primaryColorDark, CE::darken(palette->primary, 75));
    EXPECT_EQ(light.primaryColorLight, CE::lighten(palette->primary, 75));
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(light.tooltipTheme.decoration,
              (ZTBoxDecoration{argb(0xFF009688), argb(0xFFCFD8DC), 1, 0}));
    EXPECT_EQ(light.textTheme.titleLarge.fontSize, 18.0);
    EXPECT_EQ(light.textTheme.titleSmall.fontWeight, 500);
    EXPECT_EQ(light.snackBarTheme.contentTextStyle.fontSize, 12.0);
    // Dark: every palette colour grey on black, the dialog on the grey primary.
    const QColor greyP = CE::monochrome(palette->primary);
    EXPECT_EQ(dark.colorScheme.primary, greyP);
    EXPECT_EQ(dark.colorScheme.secondary, CE::monochrome(palette->secondary));
    EXPECT_EQ(dark.colorScheme.tertiary, CE::monochrome(palette->tertiary));
    EXPECT_EQ(dark.floatingActionButtonTheme.backgroundColor, CE::monochrome(palette->accent));
    // The dark selection is a veil, so that the light text stays readable on it.
    EXPECT_EQ(dark.highlightColor, CE::withAlpha(CE::monochrome(argb(0xFFCFD8DC)), 0x40));
    EXPECT_EQ(dark.scaffoldBackgroundColor, argb(0xFF000000));
    EXPECT_EQ(dark.dialogBackgroundColor, greyP);
    EXPECT_EQ(dark.datePickerTheme.todayForegroundColor, argb(0xFFFFFFFF));
    // Light leaves this colour unset, so the contrast table skips its date picker row there and
    // measures it in dark.
    EXPECT_FALSE(light.datePickerTheme.todayForegroundColor);
    EXPECT_EQ(dark.extension<ZTDialogThemeExtension>() != nullptr,
              light.extension<ZTDialogThemeExtension>() != nullptr);
    // Each theme with a palette must carry the dialog extension in dark, since it is dereferenced
    // here. The header has the same grey as the dialog's background.
    EXPECT_EQ(dark.extension<ZTDialogThemeExtension>()->headerColor, greyP);
    EXPECT_EQ(dark.extension<ZTDialogThemeExtension>()->footerColor,
              CE::darken(argb(0xFFCFCFCF), 200));
    // The radius is set exactly when the palette does not ask for the default shapes; with
    // withDefaultButtonShapes true it must be empty.
    EXPECT_EQ(light.elevatedButton.cornerRadius.has_value(), !palette->withDefaultButtonShapes);
}

// Makes one test per row, numbered from 0 in table order, so a failure in ".../2" is RQ. A new
// theme is covered here only once it has a row.
INSTANTIATE_TEST_SUITE_P(EveryTheme, ThemeRows, ::testing::ValuesIn(kThemes));

// An extension is found by its type, and light and dark data each carry their own values for it.
TEST(Themes, EditionExtensionsFollowTheirBrightness)
{
    const ThemeData &zmm = ZTThemes::light(ZTTheme::ZelmoMediaManager);
    EXPECT_EQ(zmm.extensions.size(), 9); // four shared, four light, the dialog default
    EXPECT_EQ(*zmm.extension<ZTButtonThemeExtension>(),
              (ZTButtonThemeExtension{50.0, 37.5, 10.0, 5.0, false, false, false}));
    EXPECT_EQ(zmm.extension<ZTApplicationScaffoldThemeExtension>()->appBarColor,
              CE::darken(argb(0xFFBEDCF9), 80));
    // Dark has its own base colour and a stronger darkening, 200 against the 80 of the light bar
    // above.
    EXPECT_EQ(ZTThemes::dark(ZTTheme::ZelmoMediaManager)
                  .extension<ZTApplicationScaffoldThemeExtension>()
                  ->backgroundColor,
              CE::darken(argb(0xFFCCF1FF), 200));
    EXPECT_EQ(
        ZTThemes::dark(ZTTheme::RQ).extension<ZTDrawerMenuItemThemeExtension>()->foregroundColor,
        argb(0xFF000000));
    EXPECT_EQ(
        ZTThemes::light(ZTTheme::RQ).extension<ZTFormFieldThemeExtension>()->dataDecoration->color,
        argb(0xFFF6F5F5));
    const ThemeData &porvelt = ZTThemes::dark(ZTTheme::Porvelt);
    EXPECT_EQ(porvelt.extension<ZTCampaignThemeExtension>()->selectedBackground, argb(0x00000000));
    EXPECT_EQ(porvelt.extension<ZTDrawerMenuThemeExtension>()->backgroundColor, argb(0xFF1A255E));
    // Porvelt has no form field extension, so the lookup gives null, whereas RQ's light theme
    // above has one.
    EXPECT_FALSE(porvelt.extension<ZTFormFieldThemeExtension>());
    EXPECT_EQ(ZTThemes::light(ZTTheme::Tovani).extensions.size(), 2);
}

// The bar's icon colours here equal the bar foregrounds of kThemes, such as 0xFF1E358C for Vuvida
// in light, so the two places must change together.
TEST(Themes, OverridesOfVuvidaAndPorvelt)
{
    const ThemeData &vuvida = ZTThemes::light(ZTTheme::Vuvida);
    EXPECT_EQ(vuvida.appBarTheme.iconTheme->color, argb(0xFF1E358C));
    EXPECT_EQ(vuvida.appBarTheme.centerTitle, false);
    EXPECT_FALSE(vuvida.appBarTheme.toolbarHeight);
    EXPECT_FALSE(vuvida.appBarTheme.actionsIconTheme);
    EXPECT_EQ(ZTThemes::dark(ZTTheme::Vuvida).appBarTheme.iconTheme->color, argb(0xFF000000));

    const ThemeData &light = ZTThemes::light(ZTTheme::Porvelt);
    EXPECT_EQ(light.appBarTheme.toolbarHeight, 56.0);
    EXPECT_EQ(light.appBarTheme.iconTheme->color, argb(0xFF1A255E));
    EXPECT_EQ(light.iconTheme.color, argb(0xFF000000));
    const ThemeData &dark = ZTThemes::dark(ZTTheme::Porvelt);
    // The general icons are drawn on the scaffold and the bar's icons on the bar. Dark Porvelt
    // therefore needs two colours: light grey here and black on its bar, which is darkened from
    // white.
    EXPECT_EQ(dark.iconTheme.color, argb(0xFFC0C0C0));
    EXPECT_EQ(dark.appBarTheme.iconTheme->color, argb(0xFF000000));
    EXPECT_EQ(dark.appBarTheme.iconTheme->size, 24.0);
}

TEST(Themes, ForCustomerComparesLowerCase)
{
    struct Case
    {
        const char *name;
        // Empty means that forCustomer is called with the name alone, which checks its own
        // fallback, Default.
        std::optional<ZTTheme> fallback;
        ZTTheme expected;
    };
    // Only the case of the letters is ignored. "zelmo_tarrowin" keeps its underscore, matches no
    // theme and so gives the fallback Vesmar; the empty name is unknown in the same way.
    const Case cases[] = {
        {"vesmar", {}, ZTTheme::Vesmar},
        {"Rq", {}, ZTTheme::RQ},
        {"RQ", {}, ZTTheme::RQ},
        {"ZelmoTarrowin", {}, ZTTheme::ZelmoTarrowin},
        {"ZELMOMEDIAMANAGER", {}, ZTTheme::ZelmoMediaManager},
        {"zelmo_tarrowin", ZTTheme::Vesmar, ZTTheme::Vesmar},
        {"nobody", {}, ZTTheme::Default},
        {"nobody", ZTTheme::ZelmoTarrowin, ZTTheme::ZelmoTarrowin},
        {"", {}, ZTTheme::Default},
    };
    for (const Case &c : cases) {
        const QString name = QLatin1String(c.name);
        const ZTTheme got =
            c.fallback ? ZTThemes::forCustomer(name, *c.fallback) : ZTThemes::forCustomer(name);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The text form has the enum's name as a prefix and differs from className, which is "ThemeRQ"
    // for the same theme.
    EXPECT_EQ(ZTThemes::toString(ZTTheme::RQ), "ZTTheme.RQ");
}

TEST(ZTThemeModel, OverrideAndNotificationRules)
{
    ZTThemeModel model(ZTTheme::ZelmoTarrowin);
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    EXPECT_EQ(model.light(), ZTThemes::light(ZTTheme::ZelmoTarrowin));

    // A copy, so the change of the secondary colour reaches the model only through setLight.
    ThemeData custom = model.light();
    custom.colorScheme.secondary = argb(0xFF123456);
    model.setLight(custom);
    EXPECT_EQ(spy.count(), 1);
    // Equal data a second time sends no signal; the count stays at 1.
    model.setLight(custom);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.light().colorScheme.secondary, argb(0xFF123456));
    // An override of light leaves dark on the theme's own data.
    EXPECT_EQ(model.dark(), ZTThemes::dark(ZTTheme::ZelmoTarrowin));

    // Choosing the current theme again is no change: it sends no signal and keeps the override.
    model.setTheme(ZTTheme::ZelmoTarrowin);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(model.hasLightOverride());

    // A different theme drops the override and notifies once for the whole change, so both modes
    // show RQ's own data.
    model.setTheme(ZTTheme::RQ);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(model.hasLightOverride());
    EXPECT_EQ(model.light(), ZTThemes::light(ZTTheme::RQ));
    EXPECT_EQ(model.dark(), ZTThemes::dark(ZTTheme::RQ));
    // The theme's own data as an override shows nothing new: no notification.
    model.setLight(ZTThemes::light(ZTTheme::RQ));
    EXPECT_EQ(spy.count(), 2);
}
