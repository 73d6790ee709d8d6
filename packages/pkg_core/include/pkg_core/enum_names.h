#pragma once

#include <QString>

#include <array>
#include <optional>
#include <type_traits>

namespace zt {

// The one table of names of an enumeration whose members count up from 0. Specialise with
// the type name and the member names in declaration order.
template <typename E>
struct EnumNames;

// The member's own name ("grid").
template <typename E>
QString enumName(E value)
{
    const auto &names = EnumNames<E>::members;
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? QLatin1String(names[i]) : QString();
}

// The type name, a point and the member name ("ViewType.grid").
template <typename E>
QString enumToString(E value)
{
    return QLatin1String(EnumNames<E>::type) + QLatin1Char('.') + enumName(value);
}

// The member of that exact name.
template <typename E>
std::optional<E> enumFromName(const QString &name)
{
    const auto &names = EnumNames<E>::members;
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

} // namespace zt
