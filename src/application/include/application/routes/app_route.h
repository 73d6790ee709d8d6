#pragma once

#include "core/enums/zt_enums.h"
#include "pkg_core/enum_names.h"

#include <QString>

namespace zt {

// The application's two routes (`AppRoute`, with the shared enumerations); a route's name is its
// member's name.
inline QString routeName(AppRoute route)
{
    return enumName(route);
}

} // namespace zt
