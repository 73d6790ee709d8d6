#include "core/theme/zt_themes.h"

#include "pkg_colors/extensions/color_extension.h"

#include <map>

namespace zt::ZTThemes {

namespace {

namespace CE = ColorExtension;

QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

const QColor kWhite = argb(0xFFFFFFFF);
const QColor kBlack = argb(0xFF000000);
const QColor kBlack87 = argb(0xDD000000);
const QColor kTransparent = argb(0x00000000);

// A theme's after-the-fact change of the derived data (per brightness).
using Override = void (*)(ThemeData &);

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

BaseThemePalette plain(quint32 accent, quint32 primary, quint32 secondary, quint32 tertiary)
{
    return {
        argb(accent), argb(primary), argb(secondary), argb(tertiary), {}, {}, false, {}, {}, {}};
}

BaseThemePalette zelmoMediaManager()
{
    BaseThemePalette p = plain(0xFFED2E1C, 0xFF005CB2, 0xFF00ADF0, 0xFFCCF1FF);
    p.appBar = argb(0xFF005CB2);
    p.onAppBar = kWhite;
    p.withDefaultButtonShapes = true;
    ZTCampaignThemeExtension campaign;
    campaign.selectedBackground = kWhite;
    campaign.onSelected = argb(0xFF005CB2);
    campaign.editBackground = kWhite;
    campaign.onEdit = argb(0xFF00ADF0);
    campaign.publishedBackground = kWhite;
    campaign.onPublished = argb(0xFF005CB2);
    campaign.approvedBackground = kWhite;
    campaign.onApproved = argb(0xFFBEDCF9);
    p.extensions = {
        editionButtons(),
        ZTCustomerStorageUsedIndicatorThemeExtension{argb(0xFFBEDCF9), argb(0xFF005CB2),
                                                     argb(0xFF005CB2)},
        ZTDesktopThemeExtension{50, argb(0xFFCCF1FF), kBlack87},
        formField(0xFFCCF1FF),
        campaign,
    };
    p.extensionsLight = {
        ZTApplicationScaffoldThemeExtension{argb(0xFFF0EFF0), CE::darken(argb(0xFFBEDCF9), 80)},
        ZTDrawerMenuThemeExtension{kWhite, argb(0xFFCCF1FF)},
        ZTDrawerMenuItemThemeExtension{kWhite, argb(0xFF005CB2), kWhite, argb(0xFF00ADF0)},
    };
    p.extensionsDark = {
        ZTApplicationScaffoldThemeExtension{CE::darken(argb(0xFFCCF1FF), 200),
                                            CE::darken(argb(0xFFBEDCF9), 100)},
        ZTDrawerMenuThemeExtension{CE::darken(kWhite, 200), CE::darken(kWhite, 100)},
        ZTDrawerMenuItemThemeExtension{CE::darken(kWhite, 200), kWhite, kWhite, argb(0xFF00ADF0)},
    };
    return p;
}

BaseThemePalette rq()
{
    BaseThemePalette p = plain(0xFFED2E1C, 0xFFE4007A, 0xFFF7F7F7, 0xFFFADCEC);
    p.appBar = kWhite;
    p.onAppBar = argb(0xFFE4007A);
    p.withDefaultButtonShapes = true;
    ZTCampaignThemeExtension campaign;
    campaign.selectedBackground = kWhite;
    campaign.onSelected = argb(0xFFE4007A);
    campaign.editBackground = kWhite;
    campaign.onEdit = argb(0xFF707070);
    campaign.publishedBackground = kWhite;
    campaign.onPublished = kBlack;
    campaign.approvedBackground = kWhite;
    campaign.onApproved = argb(0xFFC0C0C0);
    p.extensions = {
        editionButtons(),
        ZTCustomerStorageUsedIndicatorThemeExtension{argb(0xFFFADCEC), argb(0xFFE4007A), kBlack},
        ZTDesktopThemeExtension{50, argb(0xFFF7F7F7), kBlack87},
        formField(0xFFF6F5F5),
        campaign,
    };
    p.extensionsLight = {
        ZTApplicationScaffoldThemeExtension{argb(0xFFF7F7F7), argb(0xFFF0F0F0)},
        ZTDrawerMenuThemeExtension{kWhite, kWhite},
        ZTDrawerMenuItemThemeExtension{kWhite, kBlack, kWhite, argb(0xFFE4007A)},
    };
    p.extensionsDark = {
        ZTApplicationScaffoldThemeExtension{CE::darken(argb(0xFFF7F7F7), 200),
                                            CE::darken(argb(0xFFF0F0F0), 100)},
        ZTDrawerMenuThemeExtension{CE::darken(kWhite, 200), CE::darken(kWhite, 100)},
        ZTDrawerMenuItemThemeExtension{CE::darken(kWhite, 200), kBlack, kWhite, argb(0xFFE4007A)},
    };
    return p;
}

BaseThemePalette porvelt()
{
    BaseThemePalette p = plain(0xFFD82331, 0xFF1A255E, 0xFFE9E9ED, 0xFF7171B4);
    p.appBar = kWhite;
    p.onAppBar = argb(0xFF1A255E);
    p.withDefaultButtonShapes = true;
    ZTCampaignThemeExtension campaign{kTransparent,     kTransparent,     argb(0xFF1A255E),
                                      argb(0xFFCCC9FF), argb(0xFF7171B4), argb(0xFFCCC9FF),
                                      argb(0xFF1A255E), argb(0xFFCCC9FF), argb(0xFF9E9CE3)};
    p.extensions = {
        editionButtons(),
        ZTCustomerStorageUsedIndicatorThemeExtension{argb(0xFFCCC9FF), argb(0xFF7171B4),
                                                     argb(0xFF1A255E)},
        campaign,
        ZTDrawerMenuThemeExtension{argb(0xFF1A255E), {}},
        ZTDrawerMenuItemThemeExtension{argb(0xFF1A255E), argb(0xFFE9EAEE), argb(0xFF9E9CE3),
                                       kWhite},
        ZTDesktopThemeExtension{50, kTransparent, kBlack87},
    };
    p.extensionsLight = {ZTApplicationScaffoldThemeExtension{argb(0xFFF7F7F7), argb(0xFFF0F0F0)}};
    p.extensionsDark = {ZTApplicationScaffoldThemeExtension{CE::darken(argb(0xFFF7F7F7), 200),
                                                            CE::darken(argb(0xFFF0F0F0), 100)}};
    return p;
}

// Vuvida's bar is replaced whole: only colours and the title placement are its own.
void overrideVuvida(ThemeData &t)
{
    ZTAppBarThemeData bar;
    if (t.isLight()) {
        bar.backgroundColor = kWhite;
        bar.foregroundColor = t.colorScheme.primary;
    } else {
        bar.backgroundColor = CE::darken(kWhite, 100);
        bar.foregroundColor = CE::mostContrastingBlackOrWhite(kWhite);
    }
    bar.iconTheme = ZTIconThemeData{bar.foregroundColor, std::nullopt};
    bar.centerTitle = false;
    t.appBarTheme = bar;
}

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
    ZTIconThemeData icons = t.appBarTheme.iconTheme.value_or(ZTIconThemeData{});
    icons.color = onWhite;
    t.appBarTheme.iconTheme = icons;
}

const std::array<ThemeRow, 8> &rows()
{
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
    return rows().at(static_cast<size_t>(theme));
}

ThemeData build(ZTTheme theme, ZTBrightness brightness)
{
    const ThemeRow &r = row(theme);
    if (!r.palette)
        return ThemeData::standard(defaultScheme(brightness));
    const ThemeData base =
        brightness == ZTBrightness::light ? ThemeData::standardLight() : ThemeData::standardDark();
    ThemeData data = BaseTheme::from(base, *r.palette);
    if (r.override)
        r.override(data);
    return data;
}

struct Built
{
    ThemeData light;
    ThemeData dark;
};

const Built &built(ZTTheme theme)
{
    static std::map<ZTTheme, Built> cache;
    auto it = cache.find(theme);
    if (it == cache.end())
        it = cache
                 .emplace(theme, Built{build(theme, ZTBrightness::light),
                                       build(theme, ZTBrightness::dark)})
                 .first;
    return it->second;
}

} // namespace

const ThemeData &light(ZTTheme theme)
{
    return built(theme).light;
}

const ThemeData &dark(ZTTheme theme)
{
    return built(theme).dark;
}

QString className(ZTTheme theme)
{
    return QLatin1String(row(theme).className);
}

std::optional<BaseThemePalette> palette(ZTTheme theme)
{
    return row(theme).palette;
}

ZTColorScheme defaultScheme(ZTBrightness brightness)
{
    ZTColorScheme s;
    s.brightness = brightness;
    const bool l = brightness == ZTBrightness::light;
    s.primary = argb(l ? 0xFF0061A4 : 0xFF9ECAFF);
    s.onPrimary = argb(l ? 0xFFFFFFFF : 0xFF003258);
    s.primaryContainer = argb(l ? 0xFFD1E4FF : 0xFF00497D);
    s.onPrimaryContainer = argb(l ? 0xFF001D36 : 0xFFD1E4FF);
    s.inversePrimary = argb(l ? 0xFF9ECAFF : 0xFF0061A4);
    s.secondary = argb(l ? 0xFF535F70 : 0xFFBBC7DB);
    s.onSecondary = argb(l ? 0xFFFFFFFF : 0xFF253140);
    s.secondaryContainer = argb(l ? 0xFFD7E3F7 : 0xFF3B4858);
    s.onSecondaryContainer = argb(l ? 0xFF101C2B : 0xFFD7E3F7);
    s.tertiary = argb(l ? 0xFF6B5778 : 0xFFD6BEE4);
    s.onTertiary = argb(l ? 0xFFFFFFFF : 0xFF3B2948);
    s.tertiaryContainer = argb(l ? 0xFFF2DAFF : 0xFF523F5F);
    s.onTertiaryContainer = argb(l ? 0xFF251431 : 0xFFF2DAFF);
    s.error = argb(l ? 0xFFBA1A1A : 0xFFFFB4AB);
    s.onError = argb(l ? 0xFFFFFFFF : 0xFF690005);
    s.surface = argb(l ? 0xFFFDFCFF : 0xFF1A1C1E);
    s.onSurface = argb(l ? 0xFF1A1C1E : 0xFFE2E2E6);
    s.surfaceTint = s.primary;
    s.surfaceContainer = argb(l ? 0xFFEEEDF1 : 0xFF1E2022);
    s.outline = argb(l ? 0xFF73777F : 0xFF8D9199);
    return s;
}

} // namespace zt::ZTThemes
