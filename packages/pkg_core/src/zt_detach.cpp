/*
 * Writes one warning to the ZTDetached log for work that failed, with a fixed phrase when there is
 * no exception to quote.
 */
#include "pkg_core/zt_detach.h"

#include "pkg_core/logging.h"

namespace zt::detail {

void logDetachedFailure(const char *what, const std::exception *error)
{
    static Logger &logger = Logger::get(QStringLiteral("ZTDetached"));
    const QString reason =
        error ? QString::fromUtf8(error->what()) : QStringLiteral("an unknown exception");
    logger.log(Level::WARNING, QString::fromUtf8(what) + QStringLiteral(" failed: ") + reason);
}

} // namespace zt::detail
