#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

class FutureCallInfo;
class SharedText;

// One log entry of an activation's talkback: its message without empty lines and without the
// lines that name "KWindowSystem" (the server's build noise), bold when the message reports a
// process or project step. None when no line is left.
struct ZTAdminTalkbackLine
{
    QString text;
    bool bold = false;

    static std::optional<ZTAdminTalkbackLine> of(const QString &message);
};

// The customer a future call is for: its data's "customerId" as a plain integer (a byte size
// such as "2 KB" or a decimal names no customer), 0 when absent or unreadable.
qint64 futureCallCustomerId(const std::optional<QString> &data);

// "<name>, <customer>, <date> <time>, <relative>." with the date and time as received and the
// customer's name, or "system" for none (below 1) or one that customerName does not know.
QString futureCallLine(const FutureCallInfo &call,
                       const std::function<std::optional<QString>(qint64)> &customerName,
                       const QDateTime &now, const SharedText &texts);

} // namespace zt
