#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>

namespace zt {

// A point in time to the microsecond, flagged as UTC or local time. QDateTime keeps only
// milliseconds, and the wire and the stored metadata texts carry microseconds.
//
// The value is the instant (microseconds since 1970-01-01T00:00:00Z) plus the flag; the flag
// only decides how the value is broken into fields and written:
//   ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6).toIso8601String()  == "2026-01-02T03:04:05.006Z"
//   ZTDateTime::local(2026, 1, 2, 3, 4, 5, 6, 7).toIso8601String() == "2026-01-02T03:04:05.006007"
//   ZTDateTime::parse(u"2026-01-02T03:04:05.006Z")  -> a UTC value
//   ZTDateTime::parse(u"2026-01-02T03:04:05")       -> a local value (no zone designator)
// A default-constructed value is the epoch in UTC.
class ZTDateTime final
{
public:
    ZTDateTime() = default;

    static ZTDateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc = false);
    static ZTDateTime fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc = false);
    // A QDateTime in local time gives a local value; any other time spec gives a UTC value of
    // the same instant. An invalid QDateTime gives nothing.
    static std::optional<ZTDateTime> fromQDateTime(const QDateTime &dateTime);
    static ZTDateTime now();
    static ZTDateTime nowUtc();

    // From calendar fields; out-of-range fields give nothing rather than rolling over.
    static std::optional<ZTDateTime> utc(int year, int month = 1, int day = 1, int hour = 0,
                                         int minute = 0, int second = 0, int millisecond = 0,
                                         int microsecond = 0);
    static std::optional<ZTDateTime> local(int year, int month = 1, int day = 1, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           int microsecond = 0);

    // ISO-8601: date "YYYY-MM-DD" (or "YYYYMMDD"), optionally "T" or a blank and a time
    // "HH[:MM[:SS[.fraction]]]" (colons optional), optionally "Z" or an offset "+HH[:MM]".
    // With a zone the value is UTC; without one it is local. Nothing for anything else.
    static std::optional<ZTDateTime> parse(QStringView text);

    // "YYYY-MM-DDTHH:MM:SS.mmm", three more digits when the microseconds are not zero, and
    // "Z" for a UTC value. Years -9999..-1 are written "-YYYY"; years outside -9999..9999 with
    // a sign and six digits ("+010000", "-010000").
    QString toIso8601String() const;
    // The same text as UTF-8 appended to out; the JSON writer's fast path.
    void appendIso8601(QByteArray &out) const;

    // Milliseconds precision; the time spec is Qt::UTC or Qt::LocalTime after the flag.
    QDateTime toQDateTime() const;

    qint64 microsecondsSinceEpoch() const { return m_micros; }
    // Floor division, so that a value just before the epoch gives -1.
    qint64 millisecondsSinceEpoch() const;
    bool isUtc() const { return m_utc; }
    ZTDateTime toUtc() const { return fromMicrosecondsSinceEpoch(m_micros, true); }
    ZTDateTime toLocal() const { return fromMicrosecondsSinceEpoch(m_micros, false); }

    // Calendar fields in the value's own zone (UTC or local).
    struct Fields
    {
        int year = 1970;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        int microsecond = 0;
    };
    Fields fields() const;

    bool isBefore(const ZTDateTime &other) const { return m_micros < other.m_micros; }
    bool isAfter(const ZTDateTime &other) const { return m_micros > other.m_micros; }
    bool isAtSameMomentAs(const ZTDateTime &other) const { return m_micros == other.m_micros; }
    // Orders by instant only.
    int compareTo(const ZTDateTime &other) const
    {
        return m_micros < other.m_micros ? -1 : (m_micros > other.m_micros ? 1 : 0);
    }

    // Equal when the instant and the UTC flag are the same.
    friend bool operator==(const ZTDateTime &a, const ZTDateTime &b)
    {
        return a.m_micros == b.m_micros && a.m_utc == b.m_utc;
    }
    friend bool operator!=(const ZTDateTime &a, const ZTDateTime &b) { return !(a == b); }
    friend bool operator<(const ZTDateTime &a, const ZTDateTime &b) { return a.isBefore(b); }
    friend bool operator>(const ZTDateTime &a, const ZTDateTime &b) { return a.isAfter(b); }
    friend bool operator<=(const ZTDateTime &a, const ZTDateTime &b) { return !a.isAfter(b); }
    friend bool operator>=(const ZTDateTime &a, const ZTDateTime &b) { return !a.isBefore(b); }

private:
    ZTDateTime(qint64 micros, bool isUtc)
        : m_micros(micros)
        , m_utc(isUtc)
    {}

    qint64 m_micros = 0;
    bool m_utc = true;
};

inline size_t qHash(const ZTDateTime &value, size_t seed = 0)
{
    return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}

} // namespace zt
