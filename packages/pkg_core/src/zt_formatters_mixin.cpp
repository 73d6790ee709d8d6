/*
 * Turns epoch milliseconds into fixed-pattern local date and time text, and converts between empty
 * text, the empty marker and null. The date and time formatters answer the marker for zero or
 * less, so a time before 1970 is not shown; larger values pass a range check that throws
 * std::out_of_range.
 */
#include "pkg_core/zt_formatters_mixin.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace zt {

namespace {

// A hundred million days of 86,400,000 ms, either side of the epoch.
constexpr qint64 maxMs = 8'640'000'000'000'000;

QDateTime localTime(qint64 ms)
{
    if (ms > maxMs || ms < -maxMs)
        throw std::out_of_range("milliseconds beyond the range of date-times");
    return QDateTime::fromMSecsSinceEpoch(ms);
}

QString format(qint64 ms, const QString &pattern)
{
    // A fixed locale, so the text does not change with the user's settings.
    static const QLocale enUs(QLocale::English, QLocale::UnitedStates);
    return enUs.toString(localTime(ms), pattern);
}

} // namespace

QString ZTFormattersMixin::formatDate(qint64 ms)
{
    return ms < 1 ? emptyMarker : format(ms, QStringLiteral("yyyy-MM-dd"));
}

QString ZTFormattersMixin::formatDateTime(qint64 ms)
{
    return ms <= 0 ? emptyMarker : format(ms, QStringLiteral("yyyy-MM-dd - HH:mm:ss"));
}

QString ZTFormattersMixin::formatTime(qint64 ms)
{
    return ms <= 0 ? emptyMarker : format(ms, QStringLiteral("HH:mm:ss"));
}

QString ZTFormattersMixin::formatTimestamp(qint64 ms)
{
    return ms < 1 ? emptyMarker : format(ms, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString ZTFormattersMixin::formatEmpty(const QString &text, const QString &alt)
{
    return text.isEmpty() ? alt : text;
}

QString ZTFormattersMixin::formatEmpty(const std::optional<QString> &text, const QString &alt)
{
    return formatEmpty(text.value_or(QString()), alt);
}

QString ZTFormattersMixin::formatEmpty(const QVariant &value, const QString &alt)
{
    return formatEmpty(value.isNull() ? QString() : value.toString(), alt);
}

std::optional<QString> ZTFormattersMixin::nullForEmpty(const QString &value)
{
    return nullForEmpty(std::optional(value));
}

std::optional<QString> ZTFormattersMixin::nullForEmpty(const std::optional<QString> &value)
{
    // The marker counts as empty, so text that a formatter produced for a missing value turns back
    // into null.
    if (!value || value->isEmpty() || *value == emptyMarker)
        return std::nullopt;
    return value;
}

std::optional<QString> ZTFormattersMixin::nullForEmpty(const QVariant &value)
{
    return value.isNull() ? std::nullopt : nullForEmpty(std::optional(value.toString()));
}

qint64 ZTFormattersMixin::truncatedMs(double ms)
{
    // NaN needs the isfinite test, since a comparison with it is false. The cast below is defined
    // only within the range of qint64.
    if (!std::isfinite(ms) || std::abs(ms) > static_cast<double>(maxMs))
        throw std::out_of_range("milliseconds beyond the range of date-times");
    // Rounds towards zero: -1.9 gives -1.
    return static_cast<qint64>(std::trunc(ms));
}

} // namespace zt
