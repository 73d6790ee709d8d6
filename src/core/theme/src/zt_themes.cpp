/*
 * Builds the light and dark theme data of the editions from one table of palettes and caches the
 * results. light() and dark() go through built(), which calls build() on a miss. build() looks up
 * the theme's row, derives the data from its palette and then applies the row's override, if there
 * is one. A row without a palette gets the fixed default colour scheme instead. The cache is
 * shared and has no lock, so reads must stay on one thread.
 */
#include "core/theme/zt_themes.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/contrast.h"

#include <map>

namespace zt::ZTThemes {

namespace {

namespace CE = ColorExtension;

QColor argb(quint32 v)
{
    // fromRgba keeps the top byte as alpha, which QColor's QRgb constructor ignores: 0xDD000000
    // becomes black with alpha 221, and 0x00000000 is fully transparent.
    return QColor::fromRgba(v);
}

// These colours are set during static initialisation and the table below copies them on first use,
// so no static initialiser in another source file may ask for a theme.
const QColor kWhite = argb(0xFFFFFFFF);
const QColor kBlack = argb(0xFF000000);
const QColor kBlack87 = argb(0xDD000000);
const QColor kTransparent = argb(0x00000000);

// A brand colour as text on a background: itself where it reads there, else as much darker or
// lighter as it needs.
QColor readable(quint32 brand, const QColor &background)
{
    return CE::readableOn(argb(brand), background, CE::kTextContrast);
}

// The storage bar of an edition: its brand text on the light page, white on the dark one.
ZTCustomerStorageUsedIndicatorThemeExtension storage(quint32 value, quint32 background, QColor text,
                                                     ZTBrightness brightness)
{
    // The dark case ignores text, so the dark callers can pass {} for it.
    return {argb(value), argb(background), brightness == ZTBrightness::light ? text : kWhite};
}

// A theme's after-the-fact change of the derived data (per brightness).
using Override = void (*)(ThemeData &);

// The row's place in the table decides which theme it serves; the lookup does not read the theme
// field.
struct ThemeRow
{
    ZTTheme theme;
    const char *className;
    std::optional<BaseThemePalette> palette; // none: the default theme
    Override override = nullptr;
};

ZTButtonThemeExtension editionButtons()
{
    return {50.0, 37.5, 10.0, 5.0, false, false, false};
}

ZTFormFieldThemeExtension formField(quint32 fill)
{
    return {ZTEdgeInsets::symmetric(0, 5), ZTBoxDecoration{argb(fill), {}, 0, 0}};
}

// White week backgrounds with the status colours of an edition.
ZTCampaignThemeExtension onWhiteCampaign(QColor selected, QColor edit, QColor published,
                                         QColor approved)
{
    ZTCampaignThemeExtension c;
    // Only the four backgrounds and their four foregrounds are set; any other field keeps the
    // default of its type.
    c.selectedBackground = c.editBackground = c.publishedBackground = c.approvedBackground = kWhite;
    c.onSelected = selected;
    c.onEdit = edit;
    c.onPublished = published;
    c.onApproved = approved;
    return c;
}

// The dark pages of an edition: the page and caption bar darkened from their light colours and
// the drawer on darkened white, its entries in black or white, whichever reads there.
QList<ZTThemeExtension> darkPagesAndDrawer(quint32 page, quint32 bar, QColor selectedForeground)
{
    // One colour serves the drawer, the entries' background and the choice of black or white text,
    // so a change of the 200 moves all three together.
    const QColor drawer = CE::darken(kWhite, 200);
    return {
        ZTApplicationScaffoldThemeExtension{CE::darken(argb(page), 200),
                                            CE::darken(argb(bar), 100)},
        ZTDrawerMenuThemeExtension{drawer, CE::darken(kWhite, 100)},
        ZTDrawerMenuItemThemeExtension{drawer, CE::readableBlackOrWhite(drawer), kWhite,
                                       selectedForeground},
    };
}

BaseThemePalette plain(quint32 accent, quint32 primary, quint32 secondary, quint32 tertiary)
{
    // Sets the four brand colours and leaves the rest empty or false. Editions with more of their
    // own start from this and fill in the other fields by name.
    return {
        argb(accent), argb(primary), argb(secondary), argb(tertiary), {}, {}, false, {}, {}, {}};
}

BaseThemePalette zelmoMediaManager()
{
    // The same four colours as in the ZelmoTarrowin row, so the palettes of these two editions
    // differ only by what is added below.
    BaseThemePalette p = plain(0xFFED2E1C, 0xFF005CB2, 0xFF00ADF0, 0xFFCCF1FF);
    p.appBar = argb(0xFF005CB2);
    p.onAppBar = kWhite;
    p.withDefaultButtonShapes = true;
    p.extensions = {
        editionButtons(),
        ZTDesktopThemeExtension{50, argb(0xFFCCF1FF), kBlack87},
        formField(0xFFCCF1FF),
        onWhiteCampaign(argb(0xFF005CB2), argb(0xFF00ADF0), argb(0xFF005CB2), argb(0xFFBEDCF9)),
    };
    p.extensionsLight = {
        ZTApplicationScaffoldThemeExtension{argb(0xFFF0EFF0), CE::darken(argb(0xFFBEDCF9), 80)},
        ZTDrawerMenuThemeExtension{kWhite, argb(0xFFCCF1FF)},
        ZTDrawerMenuItemThemeExtension{kWhite, argb(0xFF005CB2), kWhite,
                                       readable(0xFF00ADF0, kWhite)},
        storage(0xFFBEDCF9, 0xFF005CB2, argb(0xFF005CB2), ZTBrightness::light),
    };
    // The selected entry lies on white in the dark drawer too, so its text is fitted to white and
    // not to the darkened drawer.
    p.extensionsDark = darkPagesAndDrawer(0xFFCCF1FF, 0xFFBEDCF9, readable(0xFF00ADF0, kWhite));
    // Appended separately because the helper returns just the page and drawer extensions.
    p.extensionsDark.append(storage(0xFFBEDCF9, 0xFF005CB2, {}, ZTBrightness::dark));
    return p;
}

BaseThemePalette rq()
{
    BaseThemePalette p = plain(0xFFED2E1C, 0xFFE4007A, 0xFFF7F7F7, 0xFFFADCEC);
    p.appBar = kWhite;
    p.onAppBar = argb(0xFFE4007A);
    p.withDefaultButtonShapes = true;
    p.extensions = {
        editionButtons(),
        ZTDesktopThemeExtension{50, argb(0xFFF7F7F7), kBlack87},
        formField(0xFFF6F5F5),
        onWhiteCampaign(argb(0xFFE4007A), argb(0xFF707070), kBlack, argb(0xFFC0C0C0)),
    };
    p.extensionsLight = {
        ZTApplicationScaffoldThemeExtension{argb(0xFFF7F7F7), argb(0xFFF0F0F0)},
        ZTDrawerMenuThemeExtension{kWhite, kWhite},
        ZTDrawerMenuItemThemeExtension{kWhite, kBlack, kWhite, argb(0xFFE4007A)},
        storage(0xFFFADCEC, 0xFFE4007A, kBlack, ZTBrightness::light),
    };
    // The brand colour is passed as it is here, without readable().
    p.extensionsDark = darkPagesAndDrawer(0xFFF7F7F7, 0xFFF0F0F0, argb(0xFFE4007A));
    p.extensionsDark.append(storage(0xFFFADCEC, 0xFFE4007A, {}, ZTBrightness::dark));
    return p;
}

BaseThemePalette porvelt()
{
    BaseThemePalette p = plain(0xFFD82331, 0xFF1A255E, 0xFFE9E9ED, 0xFF7171B4);
    // Not the final background: overridePorvelt() replaces it in both brightnesses once the data
    // are derived. The foreground below is replaced only in the dark.
    p.appBar = kWhite;
    p.onAppBar = argb(0xFF1A255E);
    p.withDefaultButtonShapes = true;
    ZTCampaignThemeExtension campaign{kTransparent,     kTransparent,     argb(0xFF1A255E),
                                      argb(0xFFCCC9FF), argb(0xFF7171B4), argb(0xFFCCC9FF),
                                      argb(0xFF1A255E), argb(0xFFCCC9FF), argb(0xFF9E9CE3)};
    // The drawer stands in the common list, navy for both brightnesses. The dark list is therefore
    // written out below: darkPagesAndDrawer() would bring in a second drawer.
    p.extensions = {
        editionButtons(),
        campaign,
        ZTDrawerMenuThemeExtension{argb(0xFF1A255E), {}},
        // The selected entry in the navy on its lilac: white does not read there.
        ZTDrawerMenuItemThemeExtension{argb(0xFF1A255E), argb(0xFFE9EAEE), argb(0xFF9E9CE3),
                                       argb(0xFF1A255E)},
        ZTDesktopThemeExtension{50, kTransparent, kBlack87},
    };
    p.extensionsLight = {ZTApplicationScaffoldThemeExtension{argb(0xFFF7F7F7), argb(0xFFF0F0F0)},
                         storage(0xFFCCC9FF, 0xFF7171B4, argb(0xFF1A255E), ZTBrightness::light)};
    p.extensionsDark = {ZTApplicationScaffoldThemeExtension{CE::darken(argb(0xFFF7F7F7), 200),
                                                            CE::darken(argb(0xFFF0F0F0), 100)},
                        storage(0xFFCCC9FF, 0xFF7171B4, {}, ZTBrightness::dark)};
    return p;
}

// Vuvida's bar is replaced whole: only colours and the title placement are its own.
void overrideVuvida(ThemeData &t)
{
    // Starts from an empty bar, so whatever was derived for the app bar is dropped, not merged. A
    // bar setting added to this edition's palette would have no effect.
    ZTAppBarThemeData bar;
    if (t.isLight()) {
        bar.backgroundColor = kWhite;
        bar.foregroundColor = t.colorScheme.primary;
    } else {
        bar.backgroundColor = CE::darken(kWhite, 100);
        bar.foregroundColor = CE::mostContrastingBlackOrWhite(kWhite);
    }
    // Copies the foreground chosen above, so it must come after both branches.
    bar.iconTheme = ZTIconThemeData{bar.foregroundColor, std::nullopt};
    bar.centerTitle = false;
    t.appBarTheme = bar;
}

// Edits the derived data in place, unlike overrideVuvida(), so bar fields not assigned here keep
// their derived values.
void overridePorvelt(ThemeData &t)
{
    t.iconTheme.color = t.isLight() ? kBlack : argb(0xFFC0C0C0);
    if (t.isLight()) {
        t.appBarTheme.backgroundColor = argb(0xFFF7F7F7);
        return;
    }
    const QColor onWhite = CE::mostContrastingBlackOrWhite(kWhite);
    t.appBarTheme.backgroundColor = CE::darken(kWhite, 100);
    t.appBarTheme.foregroundColor = onWhite;
    // Starts from the derived icon theme where there is one, so that only its colour changes and
    // its other settings survive.
    ZTIconThemeData icons = t.appBarTheme.iconTheme.value_or(ZTIconThemeData{});
    icons.color = onWhite;
    t.appBarTheme.iconTheme = icons;
}

const std::array<ThemeRow, 8> &rows()
{
    // Made once, on the first call. The rows must stand in the order of ZTTheme, since row() uses
    // the enum's value as the index: Porvelt is 6 and takes the seventh row. A new theme needs its
    // row at the matching place and a larger array size, here and in the return type.
    static const std::array<ThemeRow, 8> table = {{
        {ZTTheme::Default, "ThemeDefault", std::nullopt},
        {ZTTheme::Vuvida, "ThemeVuvida", plain(0xFFED2E1C, 0xFF1E358C, 0xFF001489, 0xFFBEDCF9),
         &overrideVuvida},
        {ZTTheme::RQ, "ThemeRQ", rq()},
        {ZTTheme::Tovani, "ThemeTovani", plain(0xFFB01842, 0xFFB01842, 0xFF00ADF0, 0xFFBEDCF9)},
        {ZTTheme::ZelmoTarrowin, "ThemeZelmoTarrowin",
         plain(0xFFED2E1C, 0xFF005CB2, 0xFF00ADF0, 0xFFCCF1FF)},
        {ZTTheme::ZelmoMediaManager, "ThemeZelmoMediaManager", zelmoMediaManager()},
        {ZTTheme::Porvelt, "ThemePorvelt", porvelt(), &overridePorvelt},
        {ZTTheme::Vesmar, "ThemeVesmar", plain(0xFFED2E1C, 0xFF3949AB, 0xFF00ADF0, 0xFFBEDCF9)},
    }};
    return table;
}

const ThemeRow &row(ZTTheme theme)
{
    // at() checks the range: a value beyond the last row throws std::out_of_range instead of
    // reading past the table.
    return rows().at(static_cast<size_t>(theme));
}

ThemeData build(ZTTheme theme, ZTBrightness brightness)
{
    const ThemeRow &r = row(theme);
    // The default theme leaves here, before the override step, so an override put in its row would
    // not run.
    if (!r.palette)
        return ThemeData::standard(defaultScheme(brightness));
    const ThemeData base =
        brightness == ZTBrightness::light ? ThemeData::standardLight() : ThemeData::standardDark();
    ThemeData data = BaseTheme::from(base, *r.palette);
    // Runs last because overrides read derived values: Vuvida's takes the primary colour from the
    // finished scheme.
    if (r.override)
        r.override(data);
    return data;
}

// Read on the UI thread only.
const ThemeData &built(ZTTheme theme, ZTBrightness brightness)
{
    // Entries are never removed, and a std::map does not move its elements on insertion, so the
    // references handed out stay valid while other themes are added. With eight themes in two
    // brightnesses it holds at most 16 entries.
    static std::map<std::pair<ZTTheme, ZTBrightness>, ThemeData> cache;
    const std::pair key(theme, brightness);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, build(theme, brightness)).first;
    return it->second;
}

} // namespace

const ThemeData &light(ZTTheme theme)
{
    return built(theme, ZTBrightness::light);
}

const ThemeData &dark(ZTTheme theme)
{
    return built(theme, ZTBrightness::dark);
}

QString className(ZTTheme theme)
{
    return QLatin1String(row(theme).className);
}

std::optional<BaseThemePalette> palette(ZTTheme theme)
{
    // Returns a copy, so a caller can change the palette without touching the table.
    return row(theme).palette;
}

ZTColorScheme defaultScheme(ZTBrightness brightness)
{
    // The design system's scheme of the seed blue, fixed here as the toolkit has no generator.
    static constexpr std::array<quint32, ZTColorScheme::kRoleCount> light = {
        0xFF0061A4, 0xFFFFFFFF, 0xFFD1E4FF, 0xFF001D36, 0xFF9ECAFF, 0xFF535F70, 0xFFFFFFFF,
        0xFFD7E3F7, 0xFF101C2B, 0xFF6B5778, 0xFFFFFFFF, 0xFFF2DAFF, 0xFF251431, 0xFFBA1A1A,
        0xFFFFFFFF, 0xFFFDFCFF, 0xFF1A1C1E, 0xFFEEEDF1, 0xFF73777F};
    // Colours are matched to roles by position, so both arrays must keep the order fromRoles()
    // expects. One value too many does not compile, but one too few does, and leaves the last role
    // at zero, which is transparent.
    static constexpr std::array<quint32, ZTColorScheme::kRoleCount> dark = {
        0xFF9ECAFF, 0xFF003258, 0xFF00497D, 0xFFD1E4FF, 0xFF0061A4, 0xFFBBC7DB, 0xFF253140,
        0xFF3B4858, 0xFFD7E3F7, 0xFFD6BEE4, 0xFF3B2948, 0xFF523F5F, 0xFFF2DAFF, 0xFFFFB4AB,
        0xFF690005, 0xFF1A1C1E, 0xFFE2E2E6, 0xFF1E2022, 0xFF8D9199};
    return ZTColorScheme::fromRoles(brightness, brightness == ZTBrightness::light ? light : dark);
}

} // namespace zt::ZTThemes
