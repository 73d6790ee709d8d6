#pragma once

#include "pkg_core/enum_names.h"

namespace zt {

// Declared most severe first: the log viewer colours a line by this position (red, amber,
// blue, green).
enum class ErrorSeverity { error, warning, info, ok };

// The colour table a colour comes from; Custom is a table built at run time from given colours.
enum class Colorspace {
    CMYK_Coated,
    CMYK_Uncoated,
    Formula_Guide_Coated,
    Formula_Guide_Uncoated,
    Named,
    RAL,
    Custom
};

// How several chosen values of a multi-value filter combine. "and", "or" and "not" are C++
// keywords, so those members carry a trailing underscore; their names are the plain words.
enum class BooleanOperation { and_, or_, not_, any, all };
inline constexpr BooleanOperation defaultBooleanOperation = BooleanOperation::any;

// The ways a record list or a record's fields are laid out.
enum class ViewType { form, list, shop, orderLine, table, tile, grid };

template <>
struct EnumNames<ErrorSeverity>
{
    static constexpr const char *type = "ErrorSeverity";
    static constexpr std::array<const char *, 4> members = {"error", "warning", "info", "ok"};
};

template <>
struct EnumNames<Colorspace>
{
    static constexpr const char *type = "Colorspace";
    static constexpr std::array<const char *, 7> members = {
        "CMYK_Coated", "CMYK_Uncoated", "Formula_Guide_Coated", "Formula_Guide_Uncoated", "Named",
        "RAL",         "Custom"};
};

template <>
struct EnumNames<BooleanOperation>
{
    static constexpr const char *type = "BooleanOperation";
    static constexpr std::array<const char *, 5> members = {"and", "or", "not", "any", "all"};
};

template <>
struct EnumNames<ViewType>
{
    static constexpr const char *type = "ViewType";
    static constexpr std::array<const char *, 7> members = {"form",  "list", "shop", "orderLine",
                                                            "table", "tile", "grid"};
};

} // namespace zt
