/*
 * Tests the small helpers for numbers, dates, lists, loose booleans and presence checks. Most
 * tests walk a table of inputs and expected results, so a new case is usually one more row. Where
 * Qt offers the same answer by another route, as for rounding and ISO week numbers, the helper is
 * compared with Qt too. The presence checks return futures, which are examined for being finished,
 * for their value and for the exception they carry.
 */
#include "pkg_core/bool_util.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/double_extension.h"
#include "pkg_core/list_extension.h"
#include "pkg_core/null_util.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <bit>
#include <cmath>
#include <random>

using namespace zt;
namespace de = zt::DoubleExtension;
namespace dte = zt::DateTimeExtension;
namespace le = zt::ListExtension;

TEST(DoubleExtension, ChannelsPrecisionAndIntegers)
{
    // The value is scaled by 255, rounded and cut to eight bits, so it wraps and is not clamped:
    // 1.01 gives 257.55, then 258, then 2. Halves round away from zero: -0.1 gives -25.5, then
    // -26, then 230.
    const std::vector<std::pair<double, int>> channels = {{0.5, 128}, {0.0, 0},    {1.0, 255},
                                                          {1.01, 2},  {-0.1, 230}, {0.002, 1}};
    for (const auto &[value, expected] : channels)
        EXPECT_EQ(de::toInt8(value), expected) << value;
    EXPECT_THROW(de::toInt8(std::nan("")), std::invalid_argument);

    // Without a second argument the rounding goes to six decimals.
    EXPECT_DOUBLE_EQ(de::toPrecision(1.23456789), 1.234568);
    EXPECT_DOUBLE_EQ(de::toPrecision(3.14159, 2), 3.14);
    EXPECT_TRUE(de::isInteger(-3.0));
    EXPECT_FALSE(de::isInteger(3.5));
    // NaN and infinity have no fraction to find, yet they must not pass as integers.
    EXPECT_FALSE(de::isInteger(std::nan("")));
    EXPECT_FALSE(de::isInteger(INFINITY));
}

// The rounding goes through the C++ conversions now: the same number as the fixed-point text
// of QString::number read back by toDouble, to the bit, at any magnitude and digit count.
TEST(DoubleExtension, PrecisionIsTheFixedTextReadBack)
{
    // A fixed seed repeats the same engine sequence on each run, so a failure can be reproduced
    // with the same standard library.
    std::mt19937_64 random(20260515);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 24);
    std::vector<double> values = {
        0.0, -0.0, 0.5, 2.5, 1e300, -1e-300, 39.6850393700787, std::nan(""), INFINITY, -INFINITY};
    // Scales by powers of two from -36 to 72, which spreads the values from tiny fractions to
    // about 10 to the power 22.
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::ldexp(mantissa(random), exponent(random) * 3));
    // Binary fractions, exact halfway points among them (0.0078125 to 6 digits).
    for (int shift = 1; shift <= 30; ++shift) {
        // Exact ties turn up for other digit counts too: 25 shifted by 3 is 3.125, halfway between
        // 3.12 and 3.13.
        for (const int odd : {1, -1, 3, 25, 12345})
            values.push_back(std::ldexp(odd, -shift));
    }
    for (const double value : values) {
        for (const int digits : {0, 2, 6, 9}) {
            const double expected = QString::number(value, 'f', digits).toDouble();
            const double got = de::toPrecision(value, digits);
            // NaN equals nothing, itself included, and has many bit patterns, so it can't go
            // through the comparison below. That one works on bits, which also tells 0.0 from
            // -0.0.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << value;
            else
                EXPECT_EQ(std::bit_cast<quint64>(got), std::bit_cast<quint64>(expected))
                    << value << " to " << digits;
        }
    }
}

TEST(DoubleExtension, MapsAndClampsIntoTheOutputRange)
{
    // The input range starts at 0. An inMax of 0 gives outMin instead of a division by zero. The
    // output range may run downwards: 2.5 of 10 on 1 to 0 gives 0.75, and 15 of 10 would give -0.5
    // but stops at 0.
    const std::vector<std::tuple<double, double, double, double, double>> rows = {
        // value, inMax, outMin, outMax, expected
        {5, 10, 0, 1, 0.5}, {15, 10, 0, 1, 1}, {-5, 10, 0, 1, 0},
        {5, 0, 3, 9, 3},    {15, 10, 1, 0, 0}, {2.5, 10, 1, 0, 0.75},
    };
    for (const auto &[v, inMax, outMin, outMax, expected] : rows)
        EXPECT_DOUBLE_EQ(de::mapValue(v, inMax, outMin, outMax), expected) << v << " " << inMax;
}

TEST(DoubleExtension, StraightensAnglesToQuarterTurns)
{
    // The angle is first brought into one full turn, then goes to the nearest quarter. An exact
    // half goes down: 45 gives 0 and 315 gives 270. So -45 becomes 315 and gives 270, while -400
    // becomes 320 and gives 0.
    const std::vector<std::pair<double, int>> rows = {
        {0, 0},     {0.5, 0},   {45, 0},    {46, 90},   {135.9, 90}, {136, 180},
        {226, 270}, {315, 270}, {316, 0},   {359.9, 0}, {360, 0},    {720, 0},
        {-10, 0},   {-45, 270}, {-90, 270}, {-400, 0},  {-440, 270},
    };
    for (const auto &[angle, expected] : rows)
        EXPECT_EQ(de::straighten(angle), expected) << angle;
    EXPECT_THROW(de::straighten(std::nan("")), std::invalid_argument);
}

TEST(DateTimeExtension, IsoWeeks)
{
    // An ISO week belongs to the year that holds its Thursday. 1 January 2021 was a Friday, so it
    // falls in week 53 of 2020, and Monday 30 December 2019 is already in week 1 of 2020.
    const std::vector<std::pair<QDate, int>> weeks = {
        {QDate(2021, 1, 1), 53},   {QDate(2024, 12, 31), 1}, {QDate(2026, 5, 15), 20},
        {QDate(2020, 12, 31), 53}, {QDate(2021, 1, 4), 1},   {QDate(2022, 1, 2), 52},
        {QDate(2026, 1, 1), 1},    {QDate(2027, 1, 3), 53},  {QDate(2019, 12, 30), 1},
    };
    for (const auto &[date, expected] : weeks) {
        EXPECT_EQ(dte::weekNumber(date), expected) << date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dte::weekNumber(date), date.weekNumber()) << "agrees with the calendar";
    }
    // A year has 53 weeks when it starts on a Thursday, as 2015 and 2026 do, or when it is a leap
    // year that starts on a Wednesday, as 2020.
    const std::vector<std::pair<int, int>> years = {
        {2020, 53}, {2021, 52}, {2026, 53}, {2015, 53}, {2016, 52}};
    for (const auto &[year, expected] : years)
        EXPECT_EQ(dte::numberOfWeeksInYear(year), expected) << year;
}

TEST(DateTimeExtension, FixedTexts)
{
    const QDateTime utc(QDate(2026, 5, 15), QTime(3, 11, 41, 7), Qt::UTC);
    const QDateTime local(QDate(2026, 5, 15), QTime(15, 1, 2), Qt::LocalTime);
    EXPECT_EQ(dte::toFormattedDate(utc), QStringLiteral("2026-05-15"));
    EXPECT_EQ(dte::toFormattedTime(utc), QStringLiteral("03:11:41"));
    EXPECT_EQ(dte::toFormattedDateTime(local), QStringLiteral("2026-05-15 15:01:02"));
    // Colons become hyphens because Windows file names can't hold them. The Z marks UTC; a local
    // time has no suffix. Milliseconds are padded to three digits.
    EXPECT_EQ(dte::toPathSuitableString(utc), QStringLiteral("2026-05-15_03-11-41-007Z"));
    EXPECT_EQ(dte::toPathSuitableString(local), QStringLiteral("2026-05-15_15-01-02-000"));
    EXPECT_EQ(dte::toPathSuitableString(QDateTime()), QString());

    // With microseconds present the fraction grows to six digits, so 0 ms and 250 µs read 000250.
    const ZTDateTime micro = *ZTDateTime::utc(2026, 5, 15, 3, 11, 41, 0, 250);
    EXPECT_EQ(dte::toPathSuitableString(micro), QStringLiteral("2026-05-15_03-11-41-000250Z"));
    EXPECT_EQ(dte::toFormattedDateTime(micro), QStringLiteral("2026-05-15 03:11:41"));
    EXPECT_EQ(dte::weekNumber(*ZTDateTime::local(2021, 1, 1, 23, 59)), 53);
}

TEST(ListExtension, FirstLastChunkAndMembership)
{
    const QList<int> seven = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(le::firstOrNull(seven), 1);
    EXPECT_EQ(le::lastOrNull(seven), 7);
    EXPECT_EQ(le::firstOrNull(QList<int>()), std::nullopt);
    EXPECT_EQ(le::lastOrNull(QList<int>()), std::nullopt);
    EXPECT_EQ(le::chunk(seven, 3), (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
    // A chunk size of 0 gives no chunks at all, and the elements are not returned in any other
    // form.
    EXPECT_TRUE(le::chunk(seven, 0).isEmpty());
    EXPECT_TRUE(le::chunk(QList<int>(), 3).isEmpty());

    QList<int> others = {2, 9, 4, 8};
    // The filter is true for numbers outside seven. Negated, it removes 2 and 4 and leaves 9 and 8
    // in their order.
    others.removeIf([filter = le::notContains(seven)](int x) { return !filter(x); });
    EXPECT_EQ(others, (QList<int>{9, 8}));
    EXPECT_TRUE(le::containsAny(seven, {9, 7}));
    EXPECT_FALSE(le::containsAny(seven, {}));
    EXPECT_TRUE(le::notContainsAny(seven, {0}));
    EXPECT_TRUE(OptionalExtension::isNotPresent(std::optional<int>()));
    EXPECT_FALSE(OptionalExtension::isNotPresent(std::optional<int>(0)));
}

TEST(ListExtension, SwapElementMovesOrInserts)
{
    const QStringList abc = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The index counts positions before the element is taken out: moving a to 2 puts it before c,
    // giving b,a,c. An element already in the list may have an index past the end and then goes
    // last; a new one may go no further than the list's size.
    const std::vector<std::tuple<const char *, qsizetype, const char *>> rows = {
        {"b", 0, "b,a,c"}, {"a", 2, "b,a,c"}, {"a", 5, "b,c,a"}, {"d", 1, "a,d,b,c"},
        {"b", 1, "a,b,c"}, {"c", 0, "c,a,b"}, {"a", 3, "b,c,a"}, {"d", 3, "a,b,c,d"},
    };
    for (const auto &[element, index, expected] : rows) {
        QStringList list = abc;
        EXPECT_TRUE(le::swapElement(list, QString::fromLatin1(element), index));
        EXPECT_EQ(list.join(QLatin1Char(',')), QLatin1String(expected)) << element << index;
    }
    QStringList list = abc;
    EXPECT_THROW(le::swapElement(list, QStringLiteral("d"), 4), std::out_of_range);
    EXPECT_THROW(le::swapElement(list, QStringLiteral("a"), -1), std::out_of_range);
    // Both refused calls must leave the list as it was.
    EXPECT_EQ(list, abc);
}

TEST(BoolUtil, ParsesLooseYesValues)
{
    // Text is trimmed and compared without regard to case, but as a whole word: " JA " counts and
    // "ja!" does not. Anything unknown, empty or invalid is false.
    const std::vector<std::pair<QVariant, bool>> rows = {
        {QStringLiteral(" JA "), true},
        {QStringLiteral("X"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("waar"), true},
        {true, true},
        {1, true},
        {QStringLiteral("Yes"), true},
        {QStringLiteral("nee"), false},
        {QStringLiteral("0"), false},
        {QString(), false},
        {QVariant(), false},
        {false, false},
        {QStringLiteral("null"), false},
        {QStringLiteral("ja!"), false},
    };
    for (const auto &[value, expected] : rows)
        EXPECT_EQ(BoolUtil::parse(value), expected) << value.toString().toStdString();
}

TEST(NullUtil, SettledPresenceTests)
{
    auto zero = isNotNull(std::optional<int>(0));
    // The future must be finished on return; nothing here runs an event loop to complete it later.
    ASSERT_TRUE(zero.isFinished());
    EXPECT_EQ(zero.result(), 0);

    auto absent = isNotNull(std::optional<int>());
    ASSERT_TRUE(absent.isFinished());
    // The missing value surfaces as an exception only when the future is waited for.
    EXPECT_THROW(absent.waitForFinished(), NullValueError);

    EXPECT_EQ(isNotNullOrEmpty(std::optional(QStringLiteral("a"))).result(), QStringLiteral("a"));
    EXPECT_THROW(isNotNullOrEmpty(std::optional(QString())).waitForFinished(), NullValueError);
    EXPECT_THROW(isNotNullOrEmpty(std::optional(QList<int>())).waitForFinished(), NullValueError);
    EXPECT_THROW(isNotNullOrEmpty(std::optional(QVariantMap())).waitForFinished(), NullValueError);
    // A type that has no notion of empty is tested for presence alone.
    EXPECT_EQ(isNotNullOrEmpty(std::optional(5)).result(), 5);

    int seen = -1;
    // The lambda writes to a local variable by reference, so the continuation has to be over
    // before the variable is read or leaves scope.
    isNotNull(std::optional<int>(3)).then([&seen](int v) { seen = v; }).waitForFinished();
    EXPECT_EQ(seen, 3);
}
