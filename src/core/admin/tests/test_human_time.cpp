/*
 * Checks the wording of the distance between two moments against a table of offsets from one fixed
 * noon in UTC, so that no result hangs on the clock of the machine.
 */
#include "core/admin/zt_human_time.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_human_time {

// The tests write "_" for the no-break space.
QString shown(QString text)
{
    return text.replace(QChar(0x00A0), u'_');
}

TEST(HumanTime, ReadsTheDistanceInYearsMonthsAndDays)
{
    struct Case
    {
        qint64 secondsAgo;
        const char *expected;
    };
    constexpr qint64 hour = 3600;
    constexpr qint64 day = 24 * hour;
    // Positive offsets lie in the past, negative ones in the future. Zero falls on the future
    // side: both 0 and five hours ahead read "tomorrow", though five past noon is still the same
    // date.
    const Case cases[] = {
        {5 * hour, "today"},
        {-5 * hour, "tomorrow"},
        {0, "tomorrow"},
        {1 * day, "1_day ago"},
        {2 * day + hour, "2_days ago"},
        {31 * day, "1_month ago"},
        {62 * day, "2_months ago"},
        {365 * day, "1_year ago"},
        {400 * day, "1_year, 1_month and 4_days ago"},
        {365 * day + 3 * day, "1_year and 3_days ago"},
        {2 * 365 * day + 31 * day, "2_years, 1_month ago"},
        {-(3 * day + hour), "3_days from_now"},
        {-(62 * day + hour), "2_months from_now"},
        {-(365 * day + 32 * day), "1_year, 1_month and 1_day from_now"},
    };
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(shown(ZTHumanTime::toHuman(now.addSecs(-c.secondsAgo), now)),
                  QString::fromUtf8(c.expected));
    }
    // Only the blanks inside a number and its unit, and inside "from now", are no-break.
    const QString text = ZTHumanTime::toHuman(now.addDays(-400), now);
    // "1_year, 1_month and 4_days ago" has three blanks between number and unit, and four plain
    // ones: after the comma, around "and" and before "ago".
    EXPECT_EQ(text.count(QChar(0x00A0)), 3);
    EXPECT_EQ(text.count(u' '), 4);
}

} // namespace test_human_time
} // namespace zt
