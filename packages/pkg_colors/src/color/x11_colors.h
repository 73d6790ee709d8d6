#pragma once

#include <cstdint>
#include <span>

namespace zt::colors {

// One line of the X11 colour-name list, compiled in at build time.
struct X11Color
{
    const char16_t *name;
    std::uint32_t rgb;
};

// Every line in the list's own order; a name may repeat with other spacing or case.
std::span<const X11Color> x11Colors();

} // namespace zt::colors
