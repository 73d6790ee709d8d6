/*
 * Collects log lines in order of arrival, up to an optional capacity. The constructor ties the add
 * and clear actions to the methods that change the list and passes the store's change stream
 * through a throttler. fetchAll reads the newest lines.
 */
#include "pkg_core_ui/zt_log_viewer_store.h"

#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_flux_store_trigger_extension.h"
#include "pkg_rate_limit/zt_debouncer.h"

#include <QDateTime>

#include <cmath>
#include <stdexcept>

namespace zt {

ZTLogInfo::ZTLogInfo(QString message, ZTLogInfoOptions options)
    : m_message(std::move(message))
    , m_severity(options.severity)
    , m_bold(options.bold)
    , m_id(options.id ? *options.id : ZTUuidFactory::instance().newUuid())
    , m_time(options.time ? *options.time
                          : ZTFormattersMixin::formatTimestamp(QDateTime::currentMSecsSinceEpoch()))
{}

QString ZTLogInfo::toString() const
{
    return m_time + QStringLiteral("  ") + m_message;
}

ZTLogViewerStore::ZTLogViewerStore(std::optional<qsizetype> capacity)
    : ZTStore([](ZTStream<ZTStore *> changes) { return ZTThrottler<ZTStore *>().bind(changes); })
    , m_capacity(capacity)
{
    ZTFluxStoreTriggerExtension::triggerOnActionV2<ZTLogInfo>(
        *this, m_actions.add, [this](const ZTLogInfo &line) { doAdd(line); });
    ZTFluxStoreTriggerExtension::triggerOnActionV2<std::nullptr_t>(
        *this, m_actions.clear, [this](const std::nullptr_t &) { doClear(); });
}

void ZTLogViewerStore::doAdd(const ZTLogInfo &line)
{
    // A capacity of zero keeps nothing. Without this return, the size test below would hold for an
    // empty list and removeFirst() would run on it.
    if (m_capacity && *m_capacity <= 0)
        return;
    // QList drops its first element without moving the rest.
    if (m_capacity && m_entries.size() >= *m_capacity)
        m_entries.removeFirst();
    // With a capacity of 3 and lines a, b, c, adding d leaves b, c, d.
    m_entries.append(line);
}

QList<ZTLogInfo> ZTLogViewerStore::fetchAll(double limit) const
{
    // NaN and positive infinity mean no limit; they are handled before the cast because neither
    // can be converted to an integer.
    if (std::isnan(limit) || (std::isinf(limit) && limit > 0))
        return m_entries;
    if (limit < 0)
        throw std::out_of_range("fetchAll: the limit must not be negative");
    // A fraction is cut off: with 5 entries a limit of 2.9 gives n = 2, and mid(3) returns the
    // last two.
    const auto n = static_cast<qsizetype>(std::trunc(limit));
    return n >= m_entries.size() ? m_entries : m_entries.mid(m_entries.size() - n);
}

} // namespace zt
