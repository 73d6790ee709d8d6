#pragma once

#include <cmath>

namespace zt {

// A theme length in whole pixels, rounded half away from zero.
inline int px(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace zt
