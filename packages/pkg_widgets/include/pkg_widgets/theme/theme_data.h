#pragma once

#include "pkg_widgets/theme/theme_extensions.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QList>

#include <array>

#include <optional>

namespace zt {

enum class ZTBrightness { light, dark };

// The colour roles of the design system's colour scheme that the program sets or reads.
struct ZTColorScheme
{
    ZTBrightness brightness = ZTBrightness::light;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError;
    QColor surface, onSurface, surfaceTint, surfaceContainer, outline;

    // The roles from primary to outline in declaration order, without surfaceTint (the primary).
    static constexpr int kRoleCount = 19;
    static ZTColorScheme fromRoles(ZTBrightness brightness,
                                   const std::array<quint32, kRoleCount> &argb);
    bool operator==(const ZTColorScheme &) const = default;
};

struct ZTTextThemeData
{
    ZTTextStyle bodyLarge, bodyMedium, bodySmall, titleLarge, titleMedium, titleSmall;
    bool operator==(const ZTTextThemeData &) const = default;
};

struct ZTIconThemeData
{
    std::optional<QColor> color;
    std::optional<double> size;
    bool operator==(const ZTIconThemeData &) const = default;
};

struct ZTAppBarThemeData
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;
    std::optional<bool> centerTitle;
    std::optional<double> toolbarHeight;
    std::optional<ZTIconThemeData> iconTheme;
    std::optional<ZTIconThemeData> actionsIconTheme;
    bool operator==(const ZTAppBarThemeData &) const = default;
};

// One button kind's style; the same colours in every state unless a state field says otherwise.
struct ZTButtonStyleData
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> disabledForegroundColor;
    std::optional<QColor> iconColor;
    std::optional<QColor> overlayColor;        // hovered or focused
    std::optional<QColor> pressedOverlayColor; // pressed
    std::optional<ZTEdgeInsets> padding;
    std::optional<QColor> sideColor;
    std::optional<double> sideWidth;
    std::optional<double> cornerRadius; // unset: the toolkit's shape
    bool pointingHandCursor = false;
    bool operator==(const ZTButtonStyleData &) const = default;
};

struct ZTSnackBarThemeData
{
    std::optional<QColor> backgroundColor;
    ZTTextStyle contentTextStyle;
    bool operator==(const ZTSnackBarThemeData &) const = default;
};

struct ZTDatePickerThemeData
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> todayForegroundColor;
    bool operator==(const ZTDatePickerThemeData &) const = default;
};

struct ZTFloatingActionButtonThemeData
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;
    bool pointingHandCursor = false;
    bool operator==(const ZTFloatingActionButtonThemeData &) const = default;
};

struct ZTTabBarThemeData
{
    std::optional<QColor> indicatorColor;
    std::optional<QColor> labelColor;
    bool operator==(const ZTTabBarThemeData &) const = default;
};

struct ZTTooltipThemeData
{
    ZTBoxDecoration decoration;
    ZTTextStyle textStyle;
    bool operator==(const ZTTooltipThemeData &) const = default;
};

struct ZTPopupMenuThemeData
{
    std::optional<QColor> color;
    std::optional<QColor> surfaceTintColor;
    bool operator==(const ZTPopupMenuThemeData &) const = default;
};

// Everything a theme says, as one plain value: copies are independent, equality is by value.
struct ThemeData
{
    ZTColorScheme colorScheme;
    QColor primaryColor, primaryColorDark, primaryColorLight;
    QColor highlightColor, disabledColor;
    QColor scaffoldBackgroundColor, canvasColor, cardColor;
    ZTTextThemeData textTheme;
    ZTTextThemeData primaryTextTheme;
    ZTAppBarThemeData appBarTheme;
    std::optional<QColor> drawerBackgroundColor;
    std::optional<QColor> dividerColor;
    std::optional<QColor> dialogBackgroundColor;
    ZTButtonStyleData elevatedButton, filledButton, textButton, outlinedButton;
    ZTIconThemeData iconTheme;
    ZTSnackBarThemeData snackBarTheme;
    ZTDatePickerThemeData datePickerTheme;
    ZTFloatingActionButtonThemeData floatingActionButtonTheme;
    ZTTabBarThemeData tabBarTheme;
    ZTTooltipThemeData tooltipTheme;
    ZTPopupMenuThemeData popupMenuTheme;
    QList<ZTThemeExtension> extensions;

    bool isLight() const { return colorScheme.brightness == ZTBrightness::light; }
    bool isDark() const { return !isLight(); }

    // The first extension of kind T, or nullptr.
    template <class T>
    const T *extension() const
    {
        for (const ZTThemeExtension &e : extensions) {
            if (const T *found = e.as<T>())
                return found;
        }
        return nullptr;
    }

    // The toolkit's standard themes over the design system's baseline colour scheme, and the same
    // standard component values over another scheme.
    static ThemeData standardLight();
    static ThemeData standardDark();
    static ThemeData standard(const ZTColorScheme &scheme);

    bool operator==(const ThemeData &) const = default;
};

} // namespace zt
