/*
 * Maps a severity to its fixed, opaque colour; ok leaves the switch and shares the final return
 * with any value outside the enumerators.
 */
#include "pkg_widgets/theme/zt_severity_colors.h"

namespace zt {

QColor severityColor(ErrorSeverity severity)
{
    switch (severity) {
    case ErrorSeverity::error:
        return QColor::fromRgba(0xFFDC3545);
    case ErrorSeverity::warning:
        return QColor::fromRgba(0xFFFFC107);
    case ErrorSeverity::info:
        return QColor::fromRgba(0xFF2196F3);
    case ErrorSeverity::ok:
        break;
    }
    return QColor::fromRgba(0xFF198754);
}

} // namespace zt
