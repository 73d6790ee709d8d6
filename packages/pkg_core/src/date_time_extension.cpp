/*
 * Formats dates and times as fixed-width text and computes ISO week numbers. The ZTDateTime
 * overloads do the formatting; the QDateTime ones convert first through viaZTDateTime and give an
 * empty text for an invalid value. The week functions build on rawWeek, whose result can fall
 * outside the year and is corrected in weekNumber.
 */
#include "pkg_core/date_time_extension.h"

#include <cmath>

namespace zt::DateTimeExtension {

namespace {

// floor((d - w + 10) / 7) with d the day of the year and w the ISO weekday.
int rawWeek(const QDate &date)
{
    return static_cast<int>(std::floor((date.dayOfYear() - date.dayOfWeek() + 10) / 7.0));
}

// Pads with a zero, so 7 becomes "07" and the formatted texts sort in time order.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Applies f to the QDateTime read as a ZTDateTime; "" for an invalid one.
template <typename F>
QString viaZTDateTime(const QDateTime &dt, F f)
{
    const std::optional<ZTDateTime> value = ZTDateTime::fromQDateTime(dt);
    return value ? f(*value) : QString();
}

} // namespace

QString toFormattedDate(const ZTDateTime &dt)
{
    const ZTDateTime::Fields f = dt.fields();
    return QStringLiteral("%1").arg(f.year, 4, 10, QLatin1Char('0')) + QLatin1Char('-') +
           twoDigits(f.month) + QLatin1Char('-') + twoDigits(f.day);
}

QString toFormattedTime(const ZTDateTime &dt)
{
    const ZTDateTime::Fields f = dt.fields();
    return twoDigits(f.hour) + QLatin1Char(':') + twoDigits(f.minute) + QLatin1Char(':') +
           twoDigits(f.second);
}

QString toFormattedDateTime(const ZTDateTime &dt)
{
    return toFormattedDate(dt) + QLatin1Char(' ') + toFormattedTime(dt);
}

// Colons are not allowed in Windows file names. A text such as 2024-03-05T14:07:09.123 becomes
// 2024-03-05_14-07-09-123.
QString toPathSuitableString(const ZTDateTime &dt)
{
    return dt.toIso8601String()
        .replace(QLatin1Char('T'), QLatin1Char('_'))
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QLatin1Char('.'), QLatin1Char('-'));
}

// The lambda's parameter is a ZTDateTime, so the call inside picks that overload and does not come
// back here.
QString toFormattedDate(const QDateTime &dt)
{
    return viaZTDateTime(dt, [](const ZTDateTime &v) { return toFormattedDate(v); });
}

QString toFormattedTime(const QDateTime &dt)
{
    return viaZTDateTime(dt, [](const ZTDateTime &v) { return toFormattedTime(v); });
}

QString toFormattedDateTime(const QDateTime &dt)
{
    return viaZTDateTime(dt, [](const ZTDateTime &v) { return toFormattedDateTime(v); });
}

QString toPathSuitableString(const QDateTime &dt)
{
    return viaZTDateTime(dt, [](const ZTDateTime &v) { return toPathSuitableString(v); });
}

// 28 December falls in the last ISO week of its year, so its raw week needs no correction.
int numberOfWeeksInYear(int year)
{
    return rawWeek(QDate(year, 12, 28));
}

int weekNumber(const QDate &date)
{
    const int n = rawWeek(date);
    // The first days of January can belong to the previous year's last week: Friday 1 January 2021
    // gives (1 - 5 + 10) / 7, floored to 0, and so week 53 of 2020.
    if (n < 1)
        return numberOfWeeksInYear(date.year() - 1);
    // The last days of December can belong to week 1 of the next year: Monday 30 December 2024
    // gives 374 / 7, floored to 53, while 2024 has 52 weeks.
    if (n > numberOfWeeksInYear(date.year()))
        return 1;
    return n;
}

int weekNumber(const ZTDateTime &dt)
{
    const ZTDateTime::Fields f = dt.fields();
    return weekNumber(QDate(f.year, f.month, f.day));
}

int weekNumber(const QDateTime &dt)
{
    return weekNumber(dt.date());
}

} // namespace zt::DateTimeExtension
