#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <array>

namespace zt {

// How urgent a toast or alert is; the footer's notifications part picks its colour by it.
enum class NotificationSeverity { info, warning, error, fatal, ok, none };

template <>
struct EnumNames<NotificationSeverity>
{
    static constexpr const char *type = "NotificationSeverity";
    static constexpr std::array members{"info", "warning", "error", "fatal", "ok", "none"};
};

// "NotificationSeverity." followed by the name.
inline QString toString(NotificationSeverity value)
{
    return enumToString(value);
}

} // namespace zt
