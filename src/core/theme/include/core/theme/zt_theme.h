#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <array>

namespace zt {

// One theme per customer edition, in this order.
enum class ZTTheme {
    Default,
    Vuvida,
    RQ,
    Tovani,
    ZelmoTarrowin,
    ZelmoMediaManager,
    Porvelt,
    Vesmar
};

template <>
struct EnumNames<ZTTheme>
{
    static constexpr const char *type = "ZTTheme";
    static constexpr std::array<const char *, 8> members = {
        "Default",           "Vuvida",  "RQ",    "Tovani", "ZelmoTarrowin",
        "ZelmoMediaManager", "Porvelt", "Vesmar"};
};

namespace ZTThemes {

// "ZTTheme." and the value's name.
QString toString(ZTTheme theme);

// The first value whose name equals name ignoring case; fallback when none does.
ZTTheme forCustomer(const QString &name, ZTTheme fallback = ZTTheme::Default);

} // namespace ZTThemes

} // namespace zt
