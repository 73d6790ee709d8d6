/*
 * Checks the text helpers: cutting, trimming, case conversion, file names, escaping, comparison,
 * and conversion to numbers and byte sizes, along with the tests for JSON and colours. Most tests
 * are tables of inputs and results, so a new edge case is one more row. Tables of text results go
 * through a shared helper that runs a stored call per row and reports the row's name. Number
 * parsing comes in a lenient form, which always returns something, and a strict form, which can
 * return no value.
 */
#include "pkg_core/int_extension.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/string_extension.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zt;
namespace se = zt::StringExtension;

namespace {

// Reads the literal as UTF-8, so accented letters in the tables become single characters.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct TextCase
{
    const char *name;
    // The call is stored and made only in expectAll(), next to the check that names its row.
    std::function<QString()> actual;
    QString expected;
};

void expectAll(const std::vector<TextCase> &cases)
{
    // A failed row is reported and the loop goes on, so one run shows every broken case.
    for (const auto &c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.name;
}

} // namespace

TEST(StringExtension, CutsAroundSeparatorsOrKeepsTheWholeText)
{
    const QString file = s("report.final.pdf");
    // A missing separator returns the whole text, and between() without its end mark runs to the
    // end of the text. In slice() a negative position counts from the end: -2 in six characters is
    // 4, giving "ef", and 1 to -1 is 1 to 5, giving "bcde". Positions outside the text are moved
    // to its ends, and a start behind the end gives an empty text.
    expectAll({
        {"afterLast", [&] { return se::afterLast(file, s(".")); }, s("pdf")},
        {"beforeLast", [&] { return se::beforeLast(file, s(".")); }, s("report.final")},
        {"beforeFirst", [&] { return se::beforeFirst(file, s(".")); }, s("report")},
        {"afterFirst", [&] { return se::afterFirst(file, s(".")); }, s("final.pdf")},
        {"afterLast missing", [&] { return se::afterLast(file, s("#")); }, file},
        {"beforeLast missing", [&] { return se::beforeLast(file, s("#")); }, file},
        {"afterFirstAndIncluding", [] { return se::afterFirstAndIncluding(s("a@b.nl"), s("@")); },
         s("@b.nl")},
        {"between", [] { return se::between(s("#dna:42;"), s("#dna:"), s(";")); }, s("42")},
        {"between without end", [] { return se::between(s("#dna:42"), s("#dna:"), s(";")); },
         s("42")},
        {"getRange", [] { return se::getRange(s("abcdef"), 2, 4); }, s("cd")},
        {"getRange clamps end", [] { return se::getRange(s("abcdef"), 2, 99); }, s("cdef")},
        {"slice from -2", [] { return se::slice(s("abcdef"), -2); }, s("ef")},
        {"slice 4 to 2", [] { return se::slice(s("abcdef"), 4, 2); }, QString()},
        {"slice from 10", [] { return se::slice(s("abcdef"), 10); }, QString()},
        {"slice 1 to -1", [] { return se::slice(s("abcdef"), 1, -1); }, s("bcde")},
        {"slice 0 to 64", [] { return se::slice(s("abc"), 0, 64); }, s("abc")},
        {"slice far negative", [] { return se::slice(s("abc"), -10, 2); }, s("ab")},
    });
    // getRange() is stricter than slice(): an end that is too large is cut back, but a start
    // outside the text throws.
    EXPECT_THROW(se::getRange(s("abc"), 4), std::out_of_range);
    EXPECT_THROW(se::getRange(s("abc"), -1), std::out_of_range);
}

TEST(StringExtension, CountsNonOverlappingOccurrences)
{
    // The search resumes behind each match, so "aaaa" holds two pairs and not three. In "aaaaa"
    // the fifth letter is left over.
    EXPECT_EQ(se::count(s("aaaa"), s("aa")), 2);
    EXPECT_EQ(se::count(s("aaaaa"), s("aa")), 2);
    // An empty pattern counts once per character.
    EXPECT_EQ(se::count(s("aaaa"), QString()), 4);
    EXPECT_EQ(se::count(s("abc"), s("x")), 0);
}

TEST(StringExtension, TrimsAndTestsBlankness)
{
    // Runs of white space shrink to one space, but a single tab between words is left as it is.
    // trimMid() does the same for spaces without stripping the ends, so two lone spaces become one
    // and not none.
    expectAll({
        {"trimAll", [] { return se::trimAll(s("  a \t b  ")); }, s("a b")},
        {"single tab stays", [] { return se::trimAll(s("a\tb")); }, s("a\tb")},
        {"trimMid keeps ends", [] { return se::trimMid(s(" a   b ")); }, s(" a b ")},
        {"trimMid one space", [] { return se::trimMid(s(" ")); }, s(" ")},
        {"trimMid two spaces", [] { return se::trimMid(s("  ")); }, s(" ")},
        {"trimAll empty", [] { return se::trimAll(QString()); }, QString()},
        {"capitalizeFirst", [] { return se::capitalizeFirst(s("abc")); }, s("Abc")},
        {"capitalizeFirst empty", [] { return se::capitalizeFirst(QString()); }, QString()},
    });
    EXPECT_TRUE(se::isBlank(s("   ")));
    EXPECT_TRUE(se::isBlank(QString()));
    EXPECT_FALSE(se::isBlank(s(" x ")));
}

TEST(StringExtension, ConvertsCaseToElementIdsAndSnakeCase)
{
    // A run of capitals is one word, so "URL" is not split into letters, and "ZTFile" breaks
    // before the F. Spaces and signs between words give a single separator: " & " becomes one
    // underscore. Digits do not start a word. A capital outside ASCII is neither split off nor
    // lowered, so "É" stays.
    expectAll({
        {"UserGroup", [] { return se::camelCaseToSnakeCase(s("UserGroup")); }, s("user_group")},
        {"URL", [] { return se::camelCaseToSnakeCase(s("URL")); }, s("url")},
        {"Tom & Jerry", [] { return se::camelCaseToSnakeCase(s("Tom & Jerry")); }, s("tom_jerry")},
        {"Tom &Jerry", [] { return se::camelCaseToDashCase(s("Tom &Jerry")); }, s("tom-jerry")},
        {"prefix kept", [] { return se::camelCaseToDashCase(s("ZTFileSelectDialog")); },
         s("zt-file-select-dialog")},
        {"snake prefix", [] { return se::camelCaseToSnakeCase(s("ZTYesNoDialog")); },
         s("zt_yes_no_dialog")},
        {"words", [] { return se::camelCaseToDashCase(s("a b")); }, s("a-b")},
        {"digits pass", [] { return se::camelCaseToDashCase(s("Page2Of3")); }, s("page2-of3")},
        {"non-ASCII capital passes", [] { return se::camelCaseToDashCase(s("ÉcoleNr")); },
         s("École-nr")},
        {"snake collapses underscores", [] { return se::camelCaseToSnakeCase(s("a_B")); },
         s("a_b")},
    });
}

TEST(StringExtension, MakesNamesThatStayInsideTheirFolder)
{
    // Accents are dropped, and separators, spaces and NUL become underscores; a run such as ": "
    // gives just one. Since no slash survives, "../etc" turns into the plain name ".._etc". Empty,
    // "." and ".." would name no file or the folder itself, so they become "_". In " .. " the
    // spaces turn into underscores, which already makes it an ordinary name.
    expectAll({
        {"accents and separators", [] { return se::toSafeFilename(s("Café: A/B, C")); },
         s("Cafe_A_B_C")},
        {"dash", [] { return se::toSafeFilename(s("x — y")); }, s("x_-_y")},
        {"three underscores become two", [] { return se::toSafeFilename(s("a___b")); }, s("a__b")},
        {"backslash", [] { return se::toSafeFilename(s("a\\b")); }, s("a_b")},
        {"NUL", [] { return se::toSafeFilename(QStringLiteral("a") + QChar(0) + s("b")); },
         s("a_b")},
        {"climbing path", [] { return se::toSafeFilename(s("../etc")); }, s(".._etc")},
        {"empty", [] { return se::toSafeFilename(QString()); }, s("_")},
        {"dot", [] { return se::toSafeFilename(s(".")); }, s("_")},
        {"dot dot", [] { return se::toSafeFilename(s("..")); }, s("_")},
        {"spaced dots", [] { return se::toSafeFilename(s(" .. ")); }, s("_.._")},
    });
}

TEST(StringExtension, EscapesAndReplaces)
{
    // The ampersands that xmlEscape() inserts must not be escaped again, so "<" becomes "&lt;" and
    // not "&amp;lt;". A double dash becomes a soft hyphen between letters, but on its own it
    // stays.
    expectAll({
        {"xmlEscape", [] { return se::xmlEscape(s("a<b & 'c'")); },
         s("a&lt;b &amp; &apos;c&apos;")},
        {"xmlEscape quote", [] { return se::xmlEscape(s("\"x\">")); }, s("&quot;x&quot;&gt;")},
        {"soft hyphen", [] { return se::resolveSoftHyphen(s("Pro--duct")); },
         s("Pro") + QChar(0x00AD) + s("duct")},
        {"marker alone", [] { return se::resolveSoftHyphen(s("--")); }, s("--")},
        {"removeAll", [] { return se::removeAll(s("\"a\".\"b\""), s("\"")); }, s("a.b")},
        {"suffix", [] { return se::suffix(s("x"), s(".zip")); }, s("x.zip")},
    });
}

TEST(StringExtension, ComparesNullSafeAndIgnoringCase)
{
    EXPECT_TRUE(se::equals(std::nullopt, std::nullopt));
    // An empty text is a value and differs from no value at all.
    EXPECT_FALSE(se::equals(QString(), std::nullopt));
    EXPECT_TRUE(se::notEquals(s("a"), s("A")));
    EXPECT_TRUE(se::equalsIgnoreCase(s("Abc"), s("aBC")));
    // By character code "B" comes before "a", so this holds only if case is ignored.
    EXPECT_LT(se::compareToIgnoreCase(s("apple"), s("Banana")), 0);
    EXPECT_EQ(se::compareToIgnoreCase(s("ABC"), s("abc")), 0);
    EXPECT_TRUE(se::containsIgnoreCase(s("Hello"), s("LL")));
    EXPECT_TRUE(se::startsWithIgnoreCase(s("Hello"), s("he")));
    EXPECT_TRUE(se::endsWithIgnoreCase(s("Hello"), s("LO")));
    EXPECT_FALSE(se::endsWithIgnoreCase(s("lo"), s("hello")));
    EXPECT_TRUE(se::notContains(s("abc"), s("d")));
    EXPECT_TRUE(se::containsAny(s("abc"), {s("x"), s("b")}));
    // With nothing to look for there is no match, even though the text is not empty.
    EXPECT_FALSE(se::containsAny(s("abc"), {}));
    EXPECT_FALSE(se::containsAny(s("abc"), {s("B")}));
    EXPECT_TRUE(se::startsWithAny(s("abc"), {s("x"), s("ab")}));
    // Characters without case do not count against it, and neither does an empty text.
    EXPECT_TRUE(se::isUpperCase(s("AB1")));
    EXPECT_TRUE(se::isUpperCase(QString()));
    EXPECT_FALSE(se::isUpperCase(s("Ab")));
    // The second text is put together at run time, so equal hashes must come from the content and
    // not from shared storage.
    EXPECT_EQ(se::fastHash(s("abc")), se::fastHash(QStringLiteral("ab") + s("c")));
    EXPECT_TRUE(StringListExtension::containsIgnoreCase({s("Ja"), s("Nee")}, s("JA")));
    // Whole entries are compared; the start of one is not enough.
    EXPECT_FALSE(StringListExtension::containsIgnoreCase({s("Ja")}, s("J")));
}

TEST(StringExtension, IntegerTest)
{
    // Stricter than toInt() below: a sign is allowed, but no spaces, decimals or hexadecimal form.
    const std::vector<std::pair<const char *, bool>> rows = {
        {"+7", true}, {"-12", true}, {"7.0", false}, {"", false}, {" 7", false}, {"0x1", false}};
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(se::isInteger(s(text)), expected) << text;
}

TEST(StringExtension, ConvertsTextsToNumbersLeniently)
{
    // Fractions are cut towards zero, so -12.9 gives -12. Hexadecimal and byte sizes are
    // understood: "1.5 KB" is 1.5 * 1000 = 1500 and "2 GiB" is 2 * 1024 * 1024 * 1024. Text that
    // is no number gives 0, so callers cannot tell it from a real zero. Twenty nines stop at the
    // largest qint64 instead of wrapping around. The lowest value is written as a subtraction
    // because its digits without the sign do not fit in a signed literal.
    const std::vector<std::pair<const char *, qint64>> ints = {
        {"12", 12},
        {" 12 ", 12},
        {"12.9", 12},
        {"-12.9", -12},
        {"0x1F", 31},
        {"-0x10", -16},
        {"1.5 KB", 1500},
        {"abc", 0},
        {"", 0},
        {"1e3", 1000},
        {"NaN", 0},
        {"99999999999999999999", 9223372036854775807},
        {"+5", 5},
        {"0x0x10", 0},
        {"0x", 0},
        {"-9223372036854775808", -9223372036854775807LL - 1},
        {"2 GiB", 2147483648LL},
    };
    for (const auto &[text, expected] : ints)
        EXPECT_EQ(se::toInt(s(text)), expected) << text;

    // The fallback replaces unreadable and blank texts only; " 0 " is a number and must give 0,
    // not 7.
    const std::vector<std::tuple<const char *, double, double>> reals = {
        {"1.25", 0.0, 1.25}, {" -3e2 ", 0.0, -300.0},
        {"0x10", 0.0, 16.0}, {"1.5 MB", 0.0, 1500000.0},
        {"abc", 7.0, 7.0},   {"", 0.0, 0.0},
        {"", 5.0, 5.0},      {" \t ", 7.0, 7.0},
        {" 0 ", 7.0, 0.0},
    };
    for (const auto &[text, fallback, expected] : reals)
        EXPECT_DOUBLE_EQ(se::toDouble(s(text), fallback), expected) << text;
}

TEST(IntExtension, ParsesByteSizes)
{
    // Units are required here, so "512" has no value. Short units count in thousands, while GiB
    // and the written-out "kilobytes" count in 1024s: 2 * 1024 = 2048. "1 YB" is beyond the range
    // of a qint64 and gives no value, where toInt() stops at the limit.
    const std::vector<std::pair<const char *, std::optional<qint64>>> rows = {
        {"1.5 MB", 1500000},    {"2 GiB", 2147483648LL}, {"2 kilobytes", 2048},
        {"512", std::nullopt},  {"5 QB", std::nullopt},  {"1e3 B", 1000},
        {"-1 K", -1000},        {"  3 kb ", 3000},       {"no number", std::nullopt},
        {"1 YB", std::nullopt},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(IntExtension::tryParseBytes(s(text)), expected) << text;
}

TEST(IntExtension, FormatsByteCountsWithBase1000)
{
    // The unit is chosen before rounding: 999999 / 1000 = 999.999 is still in KB and rounds to
    // "1000.0 KB". Negative counts stay in bytes whatever their size.
    const std::vector<std::pair<qint64, const char *>> rows = {
        {0, "0 B"},
        {999, "999 B"},
        {-5000, "-5000 B"},
        {1000, "1.0 KB"},
        {1536, "1.5 KB"},
        {999999, "1000.0 KB"},
        {1000000, "1.0 MB"},
        {1048576, "1.0 MB"},
        {1000000000000000000LL, "1.0 EB"},
        {9223372036854775807LL, "9.2 EB"},
    };
    for (const auto &[bytes, expected] : rows)
        EXPECT_EQ(IntExtension::formatBytes(bytes), s(expected)) << bytes;
}

TEST(LooksLike, RecognisesJsonAndHexColours)
{
    EXPECT_TRUE(looksLikeJson(s("{}")));
    EXPECT_TRUE(looksLikeJson(s("[1, 2]")));
    // looksLikeJson() needs both the brackets and content that parses: "{x}" has only the first
    // and "42" only the second.
    EXPECT_FALSE(looksLikeJson(s("{x}")));
    EXPECT_FALSE(looksLikeJson(s("42")));
    EXPECT_TRUE(isJsonParsable(s("42")));
    EXPECT_FALSE(isJsonParsable(s("{\"a\":")));
    // This check looks only at the outer brackets, so it accepts content that does not parse.
    EXPECT_TRUE(looksLikeJsonObject(s("{x}")));
    EXPECT_FALSE(looksLikeJsonArray(s("[x")));
    // A hash sign with exactly three or six hexadecimal digits; four digits or a leading space are
    // refused.
    const std::vector<std::pair<const char *, bool>> colours = {
        {"#FFF", true},  {"#a1b2c3", true}, {"#ABCD", false}, {"FFFFFF", false},
        {"#GGG", false}, {" #FFF", false},  {"", false},      {"#", false}};
    for (const auto &[text, expected] : colours)
        EXPECT_EQ(looksLikeHexColor(s(text)), expected) << text;
}
