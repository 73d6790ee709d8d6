/*
 * Writes two events as short text, for example "M:3 / N:1" for a messageCount of 3 and a
 * notifyCount of 1.
 */
#include "core/events/app_events.h"

namespace zt {

QString StatusMessageEvent::toString() const
{
    return QLatin1String("StatusMessageEvent(") + parentId + QLatin1String(", ") + name +
           QLatin1String(", ") + message + QLatin1Char(')');
}

QString WebSocketInfoEvent::toString() const
{
    return QLatin1String("M:") + QString::number(messageCount) + QLatin1String(" / N:") +
           QString::number(notifyCount);
}

} // namespace zt
