/*
 * Writes CMYK values as text through numberText and orders them; toString wraps what toValues
 * gives.
 */
#include "pkg_colors/models/cmyk.h"

#include "models/model_support.h"

#include "pkg_colors/colors.h"

namespace zt::colors {

using namespace model_support;

QString CMYK::toValues() const
{
    return joined(
        {numberText(m_cyan), numberText(m_magenta), numberText(m_yellow), numberText(m_black)});
}

QString CMYK::toString() const
{
    return QStringLiteral("CMYK(") % toValues() % u')';
}

int CMYK::compareTo(const CMYK &other) const
{
    // The first channel that differs decides. Alpha comes last and, unlike the others, is not part
    // of the text.
    return firstNonZero(compareReal(m_cyan, other.m_cyan), compareReal(m_magenta, other.m_magenta),
                        compareReal(m_yellow, other.m_yellow), compareReal(m_black, other.m_black),
                        compareInt(m_alpha, other.m_alpha));
}

} // namespace zt::colors
