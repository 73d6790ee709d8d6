/*
 * Keeps an instant as microseconds since 1970 with a flag for UTC or local display, and converts
 * it to and from calendar fields, ISO 8601 text and QDateTime. UTC fields use the integer day
 * arithmetic here, while local ones ask Qt for the system's zone rules. Checked fields become
 * micros through utcMicros or localMicros; fields() goes the other way and feeds the text output.
 * parse walks the text once with a Scanner and accepts nothing left over.
 */
#include "pkg_core/zt_date_time.h"

#include <QDate>
#include <QTime>

#include <array>
#include <cstdio>

namespace zt {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division truncates toward zero; instants before 1970 need the floor. floorDiv(-1, 1000)
    // is -1, not 0, so the remainder taken from it is not negative.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives
    // year 1969, era 4, year of era 369, day of year 306 and day of era 135080: 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era, which would otherwise count as year 400 instead of 399.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 are January and February, which the next line moves to
    // the following year. Day 0 gives mp 10, month 1 and 1970.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

bool fieldsValid(int year, int month, int day, int hour, int minute, int second, int ms, int us)
{
    // The month is tested before daysInMonth uses it as an index. The bounds on the year keep the
    // microseconds within qint64.
    return year >= -271820 && year <= 275759 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59 && ms >= 0 && ms <= 999 && us >= 0 &&
           us <= 999;
}

qint64 utcMicros(int year, int month, int day, int hour, int minute, int second, int ms, int us)
{
    const qint64 days = daysFromCivil(year, month, day);
    return days * kMicrosPerDay + ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond +
           ms * 1000 + us;
}

// Local wall-clock fields to an instant, through the system's time zone rules.
qint64 localMicros(int year, int month, int day, int hour, int minute, int second, int ms, int us)
{
    const QDateTime dt(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
    // Qt counts in milliseconds, so the microseconds are added afterwards.
    return dt.toMSecsSinceEpoch() * 1000 + us;
}

int localOffsetSeconds(qint64 micros)
{
    // The offset is the one in force at that instant, so summer and winter dates can differ.
    return QDateTime::fromMSecsSinceEpoch(floorDiv(micros, 1000), Qt::LocalTime).offsetFromUtc();
}

} // namespace

ZTDateTime ZTDateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc)
{
    return ZTDateTime(microseconds, isUtc);
}

ZTDateTime ZTDateTime::fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc)
{
    return ZTDateTime(milliseconds * 1000, isUtc);
}

std::optional<ZTDateTime> ZTDateTime::fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // Any time that is not local is flagged as UTC: the instant is kept, its own offset or zone is
    // not.
    return ZTDateTime(dateTime.toMSecsSinceEpoch() * 1000, dateTime.timeSpec() != Qt::LocalTime);
}

ZTDateTime ZTDateTime::now()
{
    // The clock gives whole milliseconds, so the microsecond field is 0.
    return ZTDateTime(QDateTime::currentMSecsSinceEpoch() * 1000, false);
}

ZTDateTime ZTDateTime::nowUtc()
{
    return ZTDateTime(QDateTime::currentMSecsSinceEpoch() * 1000, true);
}

std::optional<ZTDateTime> ZTDateTime::utc(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond, int microsecond)
{
    if (!fieldsValid(year, month, day, hour, minute, second, millisecond, microsecond))
        return std::nullopt;
    return ZTDateTime(utcMicros(year, month, day, hour, minute, second, millisecond, microsecond),
                      true);
}

std::optional<ZTDateTime> ZTDateTime::local(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, int microsecond)
{
    if (!fieldsValid(year, month, day, hour, minute, second, millisecond, microsecond))
        return std::nullopt;
    return ZTDateTime(localMicros(year, month, day, hour, minute, second, millisecond, microsecond),
                      false);
}

qint64 ZTDateTime::millisecondsSinceEpoch() const
{
    return floorDiv(m_micros, 1000);
}

ZTDateTime::Fields ZTDateTime::fields() const
{
    // Local time is first shifted by its offset; the split into fields below is then the same for
    // both kinds.
    const qint64 wall =
        m_utc ? m_micros : m_micros + localOffsetSeconds(m_micros) * kMicrosPerSecond;
    Fields f;
    // The floor leaves a rest between 0 and one day, also before 1970, so no remainder below is
    // negative.
    const qint64 days = floorDiv(wall, kMicrosPerDay);
    civilFromDays(days, f.year, f.month, f.day);
    qint64 rest = wall - days * kMicrosPerDay;
    f.microsecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    f.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    f.second = static_cast<int>(rest % 60);
    rest /= 60;
    f.minute = static_cast<int>(rest % 60);
    f.hour = static_cast<int>(rest / 60);
    return f;
}

namespace {

// A non-negative number in at least `width` digits, zero-padded in front, as "%0*d" writes it;
// printf's formatting is a good part of writing a record's JSON.
int putDigits(char *out, int value, int width)
{
    // Digits come out last first and are then copied in reverse: 7 in width 2 gives "07". The loop
    // runs at least once, so that 0 has a digit.
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    int n = 0;
    for (; n < width - count; ++n)
        out[n] = '0';
    while (count > 0)
        out[n++] = digits[--count];
    return n;
}

} // namespace

void ZTDateTime::appendIso8601(QByteArray &out) const
{
    const Fields f = fields();
    char buf[48];
    int n = 0;
    // Four digits, with a sign before the common era; six digits with a sign beyond 9999.
    const int absYear = f.year < 0 ? -f.year : f.year;
    if (f.year >= 0 && f.year <= 9999) {
        n = putDigits(buf, absYear, 4);
    } else if (f.year < 0 && f.year >= -9999) {
        buf[n++] = '-';
        n += putDigits(buf + n, absYear, 4);
    } else {
        // The six digits are padded: the year 12345 is written "+012345".
        buf[n++] = f.year < 0 ? '-' : '+';
        n += putDigits(buf + n, absYear, 6);
    }
    const auto part = [&](char separator, int value, int width) {
        buf[n++] = separator;
        n += putDigits(buf + n, value, width);
    };
    part('-', f.month, 2);
    part('-', f.day, 2);
    part('T', f.hour, 2);
    part(':', f.minute, 2);
    part(':', f.second, 2);
    part('.', f.millisecond, 3);
    // Continues the milliseconds without a separator: 123 and 456 give ".123456". Zero
    // microseconds leave three digits.
    if (f.microsecond != 0)
        n += putDigits(buf + n, f.microsecond, 3);
    // Local times carry no mark, and parse reads a text without a zone as local.
    if (m_utc)
        buf[n++] = 'Z';
    out.append(buf, n);
}

QString ZTDateTime::toIso8601String() const
{
    QByteArray out;
    appendIso8601(out);
    return QString::fromLatin1(out);
}

QDateTime ZTDateTime::toQDateTime() const
{
    // Microseconds below a whole millisecond are lost, rounding down.
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(),
                                          m_utc ? Qt::UTC : Qt::LocalTime);
}

namespace {

// A cursor that moves only forward over a view, which must outlive it. At the end peek gives a
// null character, so take and isDigit fail there for the characters used here.
class Scanner
{
public:
    explicit Scanner(QStringView s)
        : m_s(s)
    {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : m_s[m_pos].unicode(); }
    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    bool isDigit() const { return peek() >= u'0' && peek() <= u'9'; }
    // Exactly n digits.
    bool digits(int n, int &out)
    {
        // A failure leaves the cursor after the digits already read, so parse gives up then
        // instead of trying another form.
        out = 0;
        for (int i = 0; i < n; ++i) {
            if (!isDigit())
                return false;
            out = out * 10 + (peek() - u'0');
            ++m_pos;
        }
        return true;
    }
    int countDigits() const
    {
        qsizetype p = m_pos;
        while (p < m_s.size() && m_s[p] >= u'0' && m_s[p] <= u'9')
            ++p;
        return static_cast<int>(p - m_pos);
    }

private:
    QStringView m_s;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<ZTDateTime> ZTDateTime::parse(QStringView text)
{
    Scanner sc(text.trimmed());
    int sign = 1;
    if (sc.take(u'-'))
        sign = -1;
    else
        sc.take(u'+');
    // Four-digit years, or up to six with a sign; the date itself may drop its dashes.
    int yearDigits = sc.countDigits();
    // Without dashes, year, month and day form one run of eight digits, as in "20240131"; only
    // four belong to the year.
    if (yearDigits == 8 || yearDigits == 4)
        yearDigits = 4;
    else if (yearDigits < 4 || yearDigits > 6)
        return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!sc.digits(yearDigits, year))
        return std::nullopt;
    // Dashes come both or not at all: "2024-0131" is refused.
    const bool dashed = sc.take(u'-');
    if (!sc.digits(2, month))
        return std::nullopt;
    if (dashed && !sc.take(u'-'))
        return std::nullopt;
    if (!sc.digits(2, day))
        return std::nullopt;
    year *= sign;

    int hour = 0, minute = 0, second = 0, ms = 0, us = 0;
    bool utc = false;
    qint64 offsetSeconds = 0;
    if (!sc.atEnd()) {
        if (!sc.take(u'T') && !sc.take(u't') && !sc.take(u' '))
            return std::nullopt;
        if (!sc.digits(2, hour))
            return std::nullopt;
        // Colons are optional, and minutes and seconds may be absent: "T10" is ten o'clock.
        sc.take(u':');
        if (sc.isDigit()) {
            if (!sc.digits(2, minute))
                return std::nullopt;
            sc.take(u':');
            if (sc.isDigit()) {
                if (!sc.digits(2, second))
                    return std::nullopt;
                if (sc.take(u'.') || sc.take(u',')) {
                    const int n = sc.countDigits();
                    if (n == 0)
                        return std::nullopt;
                    // Microseconds are the finest unit kept; further digits are dropped.
                    int fraction = 0;
                    for (int i = 0; i < n; ++i) {
                        int d = 0;
                        sc.digits(1, d);
                        if (i < 6)
                            fraction = fraction * 10 + d;
                    }
                    // Scales a short fraction to microseconds: ".5" becomes 500000, so 500 ms and
                    // 0 us, while ".1234567" keeps 123456.
                    for (int i = n; i < 6; ++i)
                        fraction *= 10;
                    ms = fraction / 1000;
                    us = fraction % 1000;
                }
            }
        }
        sc.take(u' ');
        if (sc.take(u'Z') || sc.take(u'z')) {
            utc = true;
        } else if (sc.peek() == u'+' || sc.peek() == u'-') {
            const int zoneSign = sc.take(u'-') ? -1 : (sc.take(u'+'), 1);
            int oh = 0, om = 0;
            if (!sc.digits(2, oh))
                return std::nullopt;
            sc.take(u':');
            if (sc.isDigit() && !sc.digits(2, om))
                return std::nullopt;
            if (oh > 23 || om > 59)
                return std::nullopt;
            // A time with an offset is stored as UTC: 10:00+02:00 becomes 08:00Z by the
            // subtraction below, and the offset is not kept.
            utc = true;
            offsetSeconds = zoneSign * (oh * 3600 + om * 60);
        }
    }
    // Checks the fields as written, before the offset is applied: "2023-02-29" is refused, not
    // moved to March.
    if (!sc.atEnd() || !fieldsValid(year, month, day, hour, minute, second, ms, us))
        return std::nullopt;
    if (utc)
        return ZTDateTime(utcMicros(year, month, day, hour, minute, second, ms, us) -
                              offsetSeconds * kMicrosPerSecond,
                          true);
    // A text with no zone, a bare date included, is read in the system's time zone.
    return ZTDateTime(localMicros(year, month, day, hour, minute, second, ms, us), false);
}

} // namespace zt
