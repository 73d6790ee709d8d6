#pragma once

#include "pkg_core/zt_date_time.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as fixed "en_US" texts and ISO-8601 week numbers.
namespace zt::DateTimeExtension {

// Each text is written in the value's own zone. The QDateTime forms read the value as
// ZTDateTime does (local time stays local, any other spec is UTC); an invalid one gives "".

// "2026-05-15"
QString toFormattedDate(const ZTDateTime &dt);
QString toFormattedDate(const QDateTime &dt);
// "03:11:41", 24-hour
QString toFormattedTime(const ZTDateTime &dt);
QString toFormattedTime(const QDateTime &dt);
// "2026-05-15 03:11:41"
QString toFormattedDateTime(const ZTDateTime &dt);
QString toFormattedDateTime(const QDateTime &dt);
// "2026-05-15_03-11-41-000" (microseconds add three digits), with a trailing "Z" for a UTC
// value.
QString toPathSuitableString(const ZTDateTime &dt);
QString toPathSuitableString(const QDateTime &dt);
int weekNumber(const QDate &date);
int weekNumber(const ZTDateTime &dt);
int weekNumber(const QDateTime &dt);
// 52 or 53
int numberOfWeeksInYear(int year);

} // namespace zt::DateTimeExtension
