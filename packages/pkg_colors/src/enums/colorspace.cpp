/*
 * Maps Colorspace values to their names and back through one shared table.
 */
#include "pkg_colors/enums/colorspace.h"

#include <array>

namespace zt::colors {

namespace {

// The order must match the enum, because both functions use the value as an index; at() throws on
// a value past the end.
constexpr std::array<const char16_t *, 7> kNames{
    u"CMYK_Coated", u"CMYK_Uncoated", u"Formula_Guide_Coated", u"Formula_Guide_Uncoated", u"Named",
    u"RAL",         u"Custom",
};

} // namespace

QString colorspaceName(Colorspace value)
{
    return QString::fromUtf16(kNames.at(static_cast<std::size_t>(value)));
}

std::optional<Colorspace> colorspaceFromName(const QString &name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QStringView(kNames[i]))
            return static_cast<Colorspace>(i);
    }
    return std::nullopt;
}

} // namespace zt::colors
