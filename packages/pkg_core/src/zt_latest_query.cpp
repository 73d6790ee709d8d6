#include "pkg_core/zt_latest_query.h"

#include "pkg_core/logging.h"

namespace zt::detail {

void logLatestQueryFailure(const char *what, std::exception_ptr error)
{
    static Logger &logger = Logger::get(QStringLiteral("ZTLatestQuery"));
    QString reason = QStringLiteral("an unknown exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        reason = QString::fromUtf8(thrown.what());
    } catch (...) {
    }
    logger.log(Level::WARNING, QString::fromUtf8(what) + QStringLiteral(" failed: ") + reason);
}

} // namespace zt::detail
