#pragma once

#include <QString>
#include <QStringList>

#include <cmath>
#include <initializer_list>

// Comparison and text helpers shared by the RGB, HSL and CMYK values.
namespace zt::colors::model_support {

inline int compareInt(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Total order of reals: -0.0 before 0.0, NaN after every number and equal to itself.
inline int compareReal(double a, double b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b) {
        if (a == 0 && std::signbit(a) != std::signbit(b))
            return std::signbit(a) ? -1 : 1;
        return 0;
    }
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    return aNan == bNan ? 0 : (aNan ? 1 : -1);
}

template <typename T, typename... Rest>
int firstNonZero(T first, Rest... rest)
{
    if constexpr (sizeof...(rest) == 0)
        return first;
    else
        return first != 0 ? first : firstNonZero(rest...);
}

inline QString joined(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QStringLiteral(", "));
}

} // namespace zt::colors::model_support
