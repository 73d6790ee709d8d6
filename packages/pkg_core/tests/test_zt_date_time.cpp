/*
 * Checks ZTDateTime as an instant in microseconds plus a flag for UTC or local time. Texts are
 * parsed and written in one canonical form, and values are converted to and from epoch counts,
 * QDateTime and JSON. Parsing and building from fields give an optional, which is empty for an
 * impossible date.
 */
#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// When written is nullptr, utc is not looked at.
struct ParseRow
{
    const char *text;
    const char *written; // nullptr: the text does not parse
    bool utc;
};

class ZTDateTimeParse : public ::testing::TestWithParam<ParseRow>
{};

} // namespace

TEST_P(ZTDateTimeParse, ReadsIso8601AndWritesTheCanonicalForm)
{
    const ParseRow row = GetParam();
    const std::optional<ZTDateTime> parsed = ZTDateTime::parse(QString::fromLatin1(row.text));
    // A refused text has no value to inspect, so the test must end here, before the dereferences
    // below.
    if (!row.written) {
        EXPECT_FALSE(parsed.has_value()) << row.text;
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << row.text;
    EXPECT_EQ(parsed->isUtc(), row.utc) << row.text;
    EXPECT_EQ(parsed->toIso8601String(), QString::fromLatin1(row.written));
}

// A fraction is written with three digits, or six when microseconds are present, and a seventh
// digit is cut, not rounded: .1234567 gives .123456. An offset is subtracted to reach UTC, so
// 03:04:05+02:00 becomes 01:04:05Z and 00:30 at -0100 becomes 01:30Z. Text without a zone stays
// local. Impossible fields such as 30 February or hour 24 are refused instead of rolling over.
// Cases are named by index because test names can't hold the punctuation of the texts.
INSTANTIATE_TEST_SUITE_P(
    Rows, ZTDateTimeParse,
    ::testing::Values(ParseRow{"2026-01-02T03:04:05.006Z", "2026-01-02T03:04:05.006Z", true},
                      ParseRow{"2026-01-02T03:04:05.006007Z", "2026-01-02T03:04:05.006007Z", true},
                      ParseRow{"2026-01-02T03:04:05Z", "2026-01-02T03:04:05.000Z", true},
                      ParseRow{"2026-01-02T03:04:05.1234567Z", "2026-01-02T03:04:05.123456Z", true},
                      ParseRow{"2026-01-02T03:04:05.006", "2026-01-02T03:04:05.006", false},
                      ParseRow{"2026-01-02 03:04", "2026-01-02T03:04:00.000", false},
                      ParseRow{"2026-01-02", "2026-01-02T00:00:00.000", false},
                      ParseRow{"20260102T030405Z", "2026-01-02T03:04:05.000Z", true},
                      ParseRow{"2026-01-02T03:04:05+02:00", "2026-01-02T01:04:05.000Z", true},
                      ParseRow{"2026-01-02T00:30:00-0100", "2026-01-02T01:30:00.000Z", true},
                      ParseRow{"+012026-01-02T00:00:00Z", "+012026-01-02T00:00:00.000Z", true},
                      ParseRow{"2026-02-30T00:00:00Z", nullptr, false},
                      ParseRow{"2026-13-01", nullptr, false},
                      ParseRow{"2026-01-02T24:00:00Z", nullptr, false},
                      ParseRow{"2026-01-02T03:04:05.Z", nullptr, false},
                      ParseRow{"yesterday", nullptr, false}, ParseRow{"", nullptr, false},
                      ParseRow{"2026-01-02T03:04:05Zjunk", nullptr, false}),
    [](const auto &info) { return "Row" + std::to_string(info.index); });

TEST(ZTDateTime, YearsTakeFourDigitsAndASignBeforeTheEraSixDigitsBeyond)
{
    // Both sides of each change in width are covered: 9999 has no sign, while 10000 takes a plus
    // and six digits. Year 0 exists and is written 0000.
    const std::pair<int, const char *> rows[] = {
        {-10000, "-010000"}, {-9999, "-9999"}, {-1, "-0001"},      {0, "0000"},
        {1, "0001"},         {9999, "9999"},   {10000, "+010000"},
    };
    for (const auto &[year, written] : rows) {
        const ZTDateTime t = *ZTDateTime::utc(year, 6, 1);
        const QString text = QString::fromLatin1(written) + u"-06-01T00:00:00.000Z";
        EXPECT_EQ(t.toIso8601String(), text) << year;
        EXPECT_EQ(ZTDateTime::parse(text), t) << year;
        // The JSON writer writes the same text, and it reads back through the value.
        const QByteArray json = writeJson(JsonValue(t));
        EXPECT_EQ(json, '"' + text.toLatin1() + '"') << year;
        EXPECT_EQ(ZTDateTime::parse(parseJson(QByteArrayView(json)).toString()), t) << year;
    }
}

TEST(ZTDateTime, ConvertsToAndFromEpochAndQDateTime)
{
    // The last two arguments are 6 milliseconds and 7 microseconds, which form the final digits
    // 006007 of the epoch count.
    const ZTDateTime t = *ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(t.microsecondsSinceEpoch(), 1767323045006007);
    EXPECT_EQ(t.millisecondsSinceEpoch(), 1767323045006);
    const QDateTime q = t.toQDateTime();
    EXPECT_EQ(q.timeSpec(), Qt::UTC);
    EXPECT_EQ(q.toMSecsSinceEpoch(), 1767323045006);
    // QDateTime holds whole milliseconds, so the 7 microseconds are lost and the result is
    // compared with a value built from milliseconds, not with t.
    EXPECT_EQ(ZTDateTime::fromQDateTime(q),
              ZTDateTime::fromMillisecondsSinceEpoch(1767323045006, true));
    EXPECT_FALSE(ZTDateTime::fromQDateTime(q.toLocalTime())->isUtc());
    EXPECT_FALSE(ZTDateTime::fromQDateTime(QDateTime()).has_value());

    // Just before the epoch: floor, not truncation.
    const ZTDateTime before = ZTDateTime::fromMicrosecondsSinceEpoch(-1, true);
    // Truncating -1 / 1000 would give 0, which is the epoch itself and later than the value.
    EXPECT_EQ(before.millisecondsSinceEpoch(), -1);
    EXPECT_EQ(before.toIso8601String(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

TEST(ZTDateTime, LocalValuesKeepTheirWallClockFields)
{
    const ZTDateTime local = *ZTDateTime::local(2026, 7, 1, 12, 30, 0, 5);
    EXPECT_FALSE(local.isUtc());
    EXPECT_EQ(local.toIso8601String(), QStringLiteral("2026-07-01T12:30:00.005"));
    const QDateTime q = local.toQDateTime();
    EXPECT_EQ(q.timeSpec(), Qt::LocalTime);
    // The date and time fields are compared instead of an epoch count, which would depend on the
    // time zone of the machine running the test.
    EXPECT_EQ(q.date(), QDate(2026, 7, 1));
    EXPECT_EQ(q.time(), QTime(12, 30, 0, 5));
    // Converting to UTC changes the flag and the written fields but not the instant.
    EXPECT_EQ(local.toUtc().microsecondsSinceEpoch(), local.microsecondsSinceEpoch());
    // The text has no Z, so it parses as local again; equality would fail if the flag were lost.
    EXPECT_EQ(ZTDateTime::parse(local.toIso8601String()), local);
}

TEST(ZTDateTime, ComparesByInstantAndEqualityAlsoByFlag)
{
    const ZTDateTime a = *ZTDateTime::utc(2026, 1, 1);
    const ZTDateTime b = *ZTDateTime::utc(2026, 1, 2);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b.isAfter(a));
    EXPECT_EQ(a.compareTo(b), -1);
    // The same instant with another flag compares as 0 and yet is not equal, so a compareTo result
    // of 0 must not be taken for equality.
    EXPECT_EQ(a.compareTo(a.toLocal()), 0);
    EXPECT_TRUE(a.isAtSameMomentAs(a.toLocal()));
    EXPECT_NE(a, a.toLocal());
    // Equal values must have equal hashes, or lookups in a QHash would miss them.
    EXPECT_EQ(qHash(a), qHash(*ZTDateTime::utc(2026, 1, 1)));
    EXPECT_FALSE(ZTDateTime::utc(2025, 2, 29).has_value());
    EXPECT_TRUE(ZTDateTime::utc(2024, 2, 29).has_value());
}
