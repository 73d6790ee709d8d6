#pragma once

#include "pkg_core/logging.h"

#include <QString>

#include <exception>
#include <utility>

namespace zt::rich_text_detail {

// Runs the work of a slot or an event handler: what it throws is logged at SEVERE on `logger`
// with `what`, never passed on to Qt.
template <class Work>
void contained(const Logger &logger, const char *what, Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception &error) {
        logger.log(Level::SEVERE, QLatin1String(what) + QStringLiteral(" failed: ") +
                                      QString::fromUtf8(error.what()));
    } catch (...) {
        logger.log(Level::SEVERE, QLatin1String(what) + QStringLiteral(" failed"));
    }
}

} // namespace zt::rich_text_detail
