#pragma once

#include "pkg_core/shared_enums.h"

#include <QColor>

namespace zt {

// The colour of a severity wherever the kit shows one (log lines, popups): error 0xFFDC3545,
// warning 0xFFFFC107, info 0xFF2196F3, ok 0xFF198754.
QColor severityColor(ErrorSeverity severity);

} // namespace zt
