#include "pkg_core/date_time_extension.h"

#include <QLocale>

#include <cmath>

namespace zt::DateTimeExtension {

namespace {

const QLocale &enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// floor((d - w + 10) / 7) with d the day of the year and w the ISO weekday.
int rawWeek(const QDate &date)
{
    return static_cast<int>(std::floor((date.dayOfYear() - date.dayOfWeek() + 10) / 7.0));
}

} // namespace

QString toFormattedDate(const QDateTime &dt)
{
    return enUs().toString(dt, QStringLiteral("yyyy-MM-dd"));
}

QString toFormattedTime(const QDateTime &dt)
{
    return enUs().toString(dt, QStringLiteral("HH:mm:ss"));
}

QString toFormattedDateTime(const QDateTime &dt)
{
    return toFormattedDate(dt) + QLatin1Char(' ') + toFormattedTime(dt);
}

QString toPathSuitableString(const QDateTime &dt)
{
    QString iso = enUs().toString(dt, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (dt.timeSpec() == Qt::UTC)
        iso += QLatin1Char('Z');
    return iso.replace(QLatin1Char('T'), QLatin1Char('_'))
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QLatin1Char('.'), QLatin1Char('-'));
}

int numberOfWeeksInYear(int year)
{
    return rawWeek(QDate(year, 12, 28));
}

int weekNumber(const QDate &date)
{
    const int n = rawWeek(date);
    if (n < 1)
        return numberOfWeeksInYear(date.year() - 1);
    if (n > numberOfWeeksInYear(date.year()))
        return 1;
    return n;
}

int weekNumber(const QDateTime &dt)
{
    return weekNumber(dt.date());
}

} // namespace zt::DateTimeExtension
