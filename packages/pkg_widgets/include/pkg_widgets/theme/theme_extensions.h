/*
 * Bundles the optional look values of nine kinds of control into plain structs, plus a wrapper
 * that holds one of them at a time. Code with a mixed set of extensions keeps the wrapper and asks
 * it through as<T>() for the kind it wants, getting null on a mismatch. The lerp of a struct takes
 * the wrapper instead of its own type, because the other side of a theme change may hold a
 * different kind. Equality goes field by field, so two sets of theme data can be compared for a
 * change.
 */
#pragma once

#include "pkg_widgets/theme/theme_values.h"

#include <QColor>

#include <optional>
#include <variant>

// The program's own additions to theme data: typed colours, sizes and flags that single controls
// read from the current theme. Every field may be unset; a control then uses its own fallback.
// lerp(other, t) gives this extension unchanged when other is of another kind, else the
// interpolation at t, with flags taken from other.
namespace zt {

// Declared ahead because the structs name it by reference in lerp, while its variant needs those
// structs complete first.
struct ZTThemeExtension;

struct ZTApplicationScaffoldThemeExtension
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> appBarColor;

    ZTApplicationScaffoldThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    // An unset colour equals only another unset one. A colour set on one side and unset on the
    // other makes the two differ, even where the control's fallback would paint the same.
    bool operator==(const ZTApplicationScaffoldThemeExtension &) const = default;
};

struct ZTButtonThemeExtension
{
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> horizontalPadding;
    std::optional<double> iconSpacing;
    // Unset counts as true.
    std::optional<bool> outlinedShowIcon;
    std::optional<bool> filledShowIcon;
    std::optional<bool> iconShowIcon;

    ZTButtonThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTButtonThemeExtension &) const = default;
};

struct ZTCampaignThemeExtension
{
    std::optional<QColor> background;
    std::optional<QColor> selectedBackground;
    std::optional<QColor> onSelected;
    std::optional<QColor> editBackground;
    std::optional<QColor> onEdit;
    std::optional<QColor> publishedBackground;
    std::optional<QColor> onPublished;
    std::optional<QColor> approvedBackground;
    std::optional<QColor> onApproved;

    ZTCampaignThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTCampaignThemeExtension &) const = default;
};

struct ZTCustomerStorageUsedIndicatorThemeExtension
{
    std::optional<QColor> valueColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;

    ZTCustomerStorageUsedIndicatorThemeExtension lerp(const ZTThemeExtension &other,
                                                      double t) const;
    bool operator==(const ZTCustomerStorageUsedIndicatorThemeExtension &) const = default;
};

struct ZTDesktopThemeExtension
{
    // Not optional, unlike the other fields here: an extension made just for its colours still
    // carries a height of 32, and a reader can't tell that from a 32 set on purpose.
    double footerHeight = 32;
    std::optional<QColor> footerColor;
    std::optional<QColor> footerTextColor;

    ZTDesktopThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTDesktopThemeExtension &) const = default;
};

struct ZTDialogThemeExtension
{
    std::optional<ZTTextStyle> titleStyle;
    std::optional<QColor> headerColor;
    std::optional<QColor> bodyColor;
    std::optional<QColor> footerColor;
    std::optional<QColor> onHeader;
    std::optional<QColor> onBody;
    std::optional<QColor> onFooter;
    std::optional<ZTBoxDecoration> decoration;
    std::optional<ZTBoxDecoration> headerDecoration;

    ZTDialogThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTDialogThemeExtension &) const = default;
};

struct ZTDrawerMenuItemThemeExtension
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> selectedBackgroundColor;
    std::optional<QColor> selectedForegroundColor;

    ZTDrawerMenuItemThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTDrawerMenuItemThemeExtension &) const = default;
};

struct ZTDrawerMenuThemeExtension
{
    std::optional<QColor> backgroundColor;
    std::optional<QColor> borderColor;

    ZTDrawerMenuThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTDrawerMenuThemeExtension &) const = default;
};

struct ZTFormFieldThemeExtension
{
    std::optional<ZTEdgeInsets> dataPadding;
    std::optional<ZTBoxDecoration> dataDecoration;

    ZTFormFieldThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    bool operator==(const ZTFormFieldThemeExtension &) const = default;
};

using ZTThemeExtensionValue =
    std::variant<ZTApplicationScaffoldThemeExtension, ZTButtonThemeExtension,
                 ZTCampaignThemeExtension, ZTCustomerStorageUsedIndicatorThemeExtension,
                 ZTDesktopThemeExtension, ZTDialogThemeExtension, ZTDrawerMenuItemThemeExtension,
                 ZTDrawerMenuThemeExtension, ZTFormFieldThemeExtension>;

// One extension of any of the nine kinds.
struct ZTThemeExtension
{
    // Filled at construction: the templated constructor below leaves the struct without a default
    // one, so an extension can't be made without choosing a kind.
    ZTThemeExtensionValue value;

    template <class T>
    ZTThemeExtension(T extension) // NOLINT: an extension converts to the list's element
        : value(std::move(extension))
    {}

    // The pointer leads into value, so it is good only while this extension lives and keeps its
    // kind. An extension built from a ZTButtonThemeExtension gives null for
    // as<ZTDialogThemeExtension>().
    template <class T>
    const T *as() const
    {
        return std::get_if<T>(&value);
    }
    ZTThemeExtension lerp(const ZTThemeExtension &other, double t) const;
    // Compares the kind first and then that kind's fields, so extensions of different kinds are
    // unequal even when both have nothing set.
    bool operator==(const ZTThemeExtension &) const = default;
};

} // namespace zt
