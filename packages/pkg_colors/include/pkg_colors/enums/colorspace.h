#pragma once

#include <QString>

#include <optional>

namespace zt::colors {

// The kinds of colour table; a registered table is named after its value.
enum class Colorspace {
    CMYK_Coated,
    CMYK_Uncoated,
    Formula_Guide_Coated,
    Formula_Guide_Uncoated,
    Named,
    RAL,
    Custom,
};

QString colorspaceName(Colorspace value);
std::optional<Colorspace> colorspaceFromName(const QString &name);

} // namespace zt::colors
