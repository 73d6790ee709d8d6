/*
 * Gives HSL values their text form, with numberText for each part, and an order.
 */
#include "pkg_colors/models/hsl.h"

#include "models/model_support.h"

#include "pkg_colors/colors.h"

namespace zt::colors {

using namespace model_support;

QString HSL::toValues() const
{
    return joined({numberText(m_hue), numberText(m_saturation), numberText(m_lightness)});
}

QString HSL::toString() const
{
    return QStringLiteral("HSL(") % toValues() % u')';
}

int HSL::compareTo(const HSL &other) const
{
    // Hue decides first; alpha, which the text leaves out, only breaks a tie of the other three.
    return firstNonZero(
        compareReal(m_hue, other.m_hue), compareReal(m_saturation, other.m_saturation),
        compareReal(m_lightness, other.m_lightness), compareInt(m_alpha, other.m_alpha));
}

} // namespace zt::colors
