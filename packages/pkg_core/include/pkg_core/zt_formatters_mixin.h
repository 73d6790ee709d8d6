#pragma once

#include <QString>
#include <QVariant>

#include <concepts>
#include <optional>

namespace zt {

// How stored values are shown: timestamps (milliseconds since the epoch) in local time with
// fixed "en_US" patterns, empty values as "--", and "--" or "" read back as no value.
// Milliseconds beyond the range of date-times (8.64e15 from the epoch) throw
// std::out_of_range.
class ZTFormattersMixin
{
public:
    static inline const QString emptyMarker = QStringLiteral("--");

    // "2026-05-15"
    static QString formatDate(qint64 ms);
    // "2026-05-15 - 03:11:41"
    static QString formatDateTime(qint64 ms);
    // "03:11:41"
    static QString formatTime(qint64 ms);
    // "2026-05-15 03:11:41.000"
    static QString formatTimestamp(qint64 ms);

    // Real milliseconds are truncated to whole milliseconds first.
    template <std::floating_point D>
    static QString formatDateTime(D ms)
    {
        return formatDateTime(truncatedMs(ms));
    }
    template <std::floating_point D>
    static QString formatTime(D ms)
    {
        return formatTime(truncatedMs(ms));
    }

    static QString formatEmpty(const QString &text, const QString &alt = emptyMarker);
    static QString formatEmpty(const std::optional<QString> &text,
                               const QString &alt = emptyMarker);
    // A value of any kind by its text form; a null value counts as empty.
    static QString formatEmpty(const QVariant &value, const QString &alt = emptyMarker);

    static std::optional<QString> nullForEmpty(const QString &value);
    static std::optional<QString> nullForEmpty(const std::optional<QString> &value);
    static std::optional<QString> nullForEmpty(const QVariant &value);

private:
    static qint64 truncatedMs(double ms);
};

} // namespace zt
