#include "core/admin/zt_admin_app_lines.h"

#include "core/admin/zt_human_time.h"
#include "core/lists/zt_record_ids.h"
#include "l10n/corvane_text.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/json_value.h"
#include "protocol/vo/value_objects.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zt {

std::optional<ZTAdminTalkbackLine> ZTAdminTalkbackLine::of(const QString &message)
{
    QStringList kept;
    for (QString line : message.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.contains(u"KWindowSystem"_s))
            continue;
        kept.append(line);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return ZTAdminTalkbackLine{
        .text = kept.join(u'\n'),
        .bold = message.contains(u"[PROCESS]"_s) || message.contains(u"[PROJECT]"_s),
    };
}

qint64 futureCallCustomerId(const std::optional<QString> &data)
{
    if (!data || data->trimmed().isEmpty())
        return 0;
    try {
        const JsonMapPtr map = parseJson(*data).toMap();
        if (!map)
            return 0;
        return ZTRecordIds::plainInteger(map->value(u"customerId"_s)).value_or(0);
    } catch (const std::exception &) {
        return 0; // data that is no JSON names no customer
    }
}

QString futureCallLine(const FutureCallInfo &call,
                       const std::function<std::optional<QString>(qint64)> &customerName,
                       const QDateTime &now, const SharedText &texts)
{
    const qint64 customerId = futureCallCustomerId(call.data);
    std::optional<QString> customer;
    if (customerId >= 1 && customerName)
        customer = customerName(customerId);
    const QString who =
        customer ? *customer : CorvaneText::of(texts.language()).adminFutureCallSystem();
    return call.name + u", "_s + who + u", "_s + DateTimeExtension::toFormattedDate(call.time) +
           u' ' + DateTimeExtension::toFormattedTime(call.time) + u", "_s +
           ZTHumanTime::toHuman(call.time.toQDateTime(), now) + u'.';
}

} // namespace zt
