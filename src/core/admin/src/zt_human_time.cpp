#include "core/admin/zt_human_time.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace zt::ZTHumanTime {

namespace {

constexpr QChar kNoBreak(0x00A0);
constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

// "1 year, " or "<n> years, "; nothing for 0.
QString part(qint64 n, const QString &one, const QString &many, const QString &after)
{
    if (n <= 0)
        return {};
    return n == 1 ? u"1"_s + kNoBreak + one + after : QString::number(n) + kNoBreak + many + after;
}

} // namespace

QString toHuman(const QDateTime &t, const QDateTime &now)
{
    // Whole days, truncated toward zero: negative when t lies ahead.
    const qint64 days = t.msecsTo(now) / kMsecsPerDay;
    const qint64 years = days / 365;
    const qint64 months = (days - 365 * years) / 31;
    const qint64 rest = days - 365 * years - 31 * months;

    QString text = part(std::llabs(years), u"year"_s, u"years"_s, u", "_s) +
                   part(std::llabs(months), u"month"_s, u"months"_s, u", "_s) +
                   part(std::llabs(rest), u"day"_s, u"days"_s, u" "_s);
    const QString fromNow = u"from"_s + kNoBreak + u"now"_s;
    if (now > t)
        text += u"ago"_s;
    else if (!text.isEmpty())
        text += fromNow;
    else
        text += u"tomorrow"_s;

    const qsizetype lastComma = text.lastIndexOf(u", "_s);
    if (lastComma >= 0)
        text.replace(lastComma, 2, u" and "_s);
    // An "and" left right before the closing words goes with its space.
    text.replace(u"and ago"_s, u"ago"_s);
    text.replace(u"and "_s + fromNow, fromNow);
    text = text.trimmed();
    return text == u"ago"_s ? u"today"_s : text;
}

} // namespace zt::ZTHumanTime
