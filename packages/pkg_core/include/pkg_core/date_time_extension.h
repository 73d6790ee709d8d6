#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as fixed "en_US" texts and ISO-8601 week numbers.
namespace zt::DateTimeExtension {

// "2026-05-15"
QString toFormattedDate(const QDateTime &dt);
// "03:11:41", 24-hour
QString toFormattedTime(const QDateTime &dt);
// "2026-05-15 03:11:41"
QString toFormattedDateTime(const QDateTime &dt);
// "2026-05-15_03-11-41-000", with a trailing "Z" for a UTC value.
QString toPathSuitableString(const QDateTime &dt);
int weekNumber(const QDate &date);
int weekNumber(const QDateTime &dt);
// 52 or 53
int numberOfWeeksInYear(int year);

} // namespace zt::DateTimeExtension
