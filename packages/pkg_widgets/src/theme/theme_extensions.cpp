/*
 * Blends one theme extension into another of the same kind, for a position t between the two.
 * ZTThemeExtension::lerp finds which kind it holds and calls that kind's own lerp, which asks the
 * other side for the same kind and mixes the fields through ThemeLerp. When the other side holds a
 * different kind, the result is the unchanged left side, whatever t is. No lerp here modifies its
 * operands.
 */
#include "pkg_widgets/theme/theme_extensions.h"

namespace zt {

namespace L = ThemeLerp;

// The values in the returned braces go by position, here and in the other lerps, so they must keep
// the order of the type's fields. Two swapped colours would still compile.
ZTApplicationScaffoldThemeExtension
ZTApplicationScaffoldThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    const auto *o = other.as<ZTApplicationScaffoldThemeExtension>();
    if (!o)
        return *this;
    // A colour set on one side only fades instead of jumping: from unset to alpha 200, t = 0.25
    // gives alpha 50.
    return {L::color(backgroundColor, o->backgroundColor, t),
            L::color(appBarColor, o->appBarColor, t)};
}

// Sizes blend in a straight line, so a minWidth going from 100 to 200 is 125 at t = 0.25. The
// three icon switches have no in-between and come from the other side at every t, even at 0.
ZTButtonThemeExtension ZTButtonThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    const auto *o = other.as<ZTButtonThemeExtension>();
    if (!o)
        return *this;
    return {L::number(minWidth, o->minWidth, t),
            L::number(minHeight, o->minHeight, t),
            L::number(horizontalPadding, o->horizontalPadding, t),
            L::number(iconSpacing, o->iconSpacing, t),
            o->outlinedShowIcon,
            o->filledShowIcon,
            o->iconShowIcon};
}

// Each background blends separately from the colour that goes with it, so nothing here checks the
// contrast of a pair halfway.
ZTCampaignThemeExtension ZTCampaignThemeExtension::lerp(const ZTThemeExtension &other,
                                                        double t) const
{
    const auto *o = other.as<ZTCampaignThemeExtension>();
    if (!o)
        return *this;
    return {L::color(background, o->background, t),
            L::color(selectedBackground, o->selectedBackground, t),
            L::color(onSelected, o->onSelected, t),
            L::color(editBackground, o->editBackground, t),
            L::color(onEdit, o->onEdit, t),
            L::color(publishedBackground, o->publishedBackground, t),
            L::color(onPublished, o->onPublished, t),
            L::color(approvedBackground, o->approvedBackground, t),
            L::color(onApproved, o->onApproved, t)};
}

ZTCustomerStorageUsedIndicatorThemeExtension
ZTCustomerStorageUsedIndicatorThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    const auto *o = other.as<ZTCustomerStorageUsedIndicatorThemeExtension>();
    if (!o)
        return *this;
    return {L::color(valueColor, o->valueColor, t),
            L::color(backgroundColor, o->backgroundColor, t), L::color(textColor, o->textColor, t)};
}

ZTDesktopThemeExtension ZTDesktopThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    const auto *o = other.as<ZTDesktopThemeExtension>();
    if (!o)
        return *this;
    return {L::number(footerHeight, o->footerHeight, t), L::color(footerColor, o->footerColor, t),
            L::color(footerTextColor, o->footerTextColor, t)};
}

ZTDialogThemeExtension ZTDialogThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    const auto *o = other.as<ZTDialogThemeExtension>();
    if (!o)
        return *this;
    // The title style goes through textStyle, where the font weight steps at t = 0.5 while colour
    // and size move gradually. The two decorations blend field by field.
    return {L::textStyle(titleStyle, o->titleStyle, t),
            L::color(headerColor, o->headerColor, t),
            L::color(bodyColor, o->bodyColor, t),
            L::color(footerColor, o->footerColor, t),
            L::color(onHeader, o->onHeader, t),
            L::color(onBody, o->onBody, t),
            L::color(onFooter, o->onFooter, t),
            L::decoration(decoration, o->decoration, t),
            L::decoration(headerDecoration, o->headerDecoration, t)};
}

ZTDrawerMenuItemThemeExtension ZTDrawerMenuItemThemeExtension::lerp(const ZTThemeExtension &other,
                                                                    double t) const
{
    const auto *o = other.as<ZTDrawerMenuItemThemeExtension>();
    if (!o)
        return *this;
    return {L::color(backgroundColor, o->backgroundColor, t),
            L::color(foregroundColor, o->foregroundColor, t),
            L::color(selectedBackgroundColor, o->selectedBackgroundColor, t),
            L::color(selectedForegroundColor, o->selectedForegroundColor, t)};
}

ZTDrawerMenuThemeExtension ZTDrawerMenuThemeExtension::lerp(const ZTThemeExtension &other,
                                                            double t) const
{
    const auto *o = other.as<ZTDrawerMenuThemeExtension>();
    if (!o)
        return *this;
    return {L::color(backgroundColor, o->backgroundColor, t),
            L::color(borderColor, o->borderColor, t)};
}

ZTFormFieldThemeExtension ZTFormFieldThemeExtension::lerp(const ZTThemeExtension &other,
                                                          double t) const
{
    const auto *o = other.as<ZTFormFieldThemeExtension>();
    if (!o)
        return *this;
    return {L::insets(dataPadding, o->dataPadding, t),
            L::decoration(dataDecoration, o->dataDecoration, t)};
}

// The result keeps the kind held by this side. Each result is wrapped back into ZTThemeExtension
// because std::visit needs one return type for all alternatives; a new alternative therefore needs
// a lerp with this signature.
ZTThemeExtension ZTThemeExtension::lerp(const ZTThemeExtension &other, double t) const
{
    return std::visit([&](const auto &self) { return ZTThemeExtension(self.lerp(other, t)); },
                      value);
}

} // namespace zt
