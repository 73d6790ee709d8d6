#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <array>

namespace zt {

// The application's two routes; a route's name is its member's name.
enum class AppRoute { login, home };

template <>
struct EnumNames<AppRoute>
{
    static constexpr const char *type = "AppRoute";
    static constexpr std::array<const char *, 2> members = {"login", "home"};
};

inline QString routeName(AppRoute route)
{
    return enumName(route);
}

} // namespace zt
