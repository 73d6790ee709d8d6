#pragma once

#include "pkg_core/logging.h"

namespace zt::colors {

// The package's module-level logger, "Colors".
inline Logger &colorsLogger()
{
    static Logger &instance = Logger::get(QStringLiteral("Colors"));
    return instance;
}

} // namespace zt::colors
