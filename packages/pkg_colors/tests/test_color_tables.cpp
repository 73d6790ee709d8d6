/*
 * Pins the built-in colour tables and the functions that search them. The first tests check rules
 * across the registry, such as unique hexes and sort order; the next ones check names, flags and
 * sample values of single tables; the last ones check the lookups and the nearest-colour search,
 * which build on those rules. Tables are reached through accessor functions such as p_named() and
 * through the list aCOLORS(), and expected rows are found by position or by name. Adding or moving
 * a row therefore means changing several counts and indexes here together.
 */
#include "zt_captured_log.h"
using zt::testing::CapturedLog;

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/vo/color_distance.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <map>

using namespace zt::colors;

namespace {

// Expected facts of one built-in table. The table is held as a function pointer, so that filling
// kShapes calls no accessor before the tests run.
struct TableShape
{
    const ColorTable &(*table)();
    const char *name;
    Colorspace value;
    int cellsPerRow;
    int columns;
    qsizetype rows;
    qsizetype flagged;
};

// Entry i is compared with aCOLORS()[i], so the order here is the lookup order, and a table that
// moves in the registry must move here too.
const TableShape kShapes[] = {
    {&p_named, "Named", Colorspace::Named, 8, 3, 501, 0},
    {&p_guide_coated, "Formula_Guide_Coated", Colorspace::Formula_Guide_Coated, 6, 10, 2140, 931},
    {&p_guide_uncoated, "Formula_Guide_Uncoated", Colorspace::Formula_Guide_Uncoated, 6, 10, 2140,
     962},
    {&p_cmyk_coated, "CMYK_Coated", Colorspace::CMYK_Coated, 6, 10, 2864, 0},
    {&p_cmyk_uncoated, "CMYK_Uncoated", Colorspace::CMYK_Uncoated, 6, 10, 2864, 0},
    {&p_ral, "RAL", Colorspace::RAL, 8, 2, 213, 0},
};

// Weighted brightness from 0 to 255, not rounded, so that neighbouring rows which differ by one
// step in one channel still compare as different.
double luma(const QString &hex)
{
    const RGB c = HEX2RGB(hex);
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

// Scans for the exact name and returns a reference into the table's own list. A missing name
// throws, which GoogleTest reports as a failure of the running test instead of letting it read a
// wrong row.
const ColorEntry &rowNamed(const ColorTable &table, const QString &name)
{
    for (const ColorEntry &row : table.colors()) {
        if (row.name == name)
            return row;
    }
    throw std::runtime_error("no row " + name.toStdString());
}

} // namespace

TEST(ColorRegistry, HoldsTheSixTablesInLookupOrderWithTheirShapes)
{
    colorsInit();
    const QList<const ColorTable *> &tables = aCOLORS();
    ASSERT_EQ(tables.size(), 6);
    for (std::size_t i = 0; i < std::size(kShapes); ++i) {
        const TableShape &s = kShapes[i];
        const ColorTable &t = s.table();
        SCOPED_TRACE(s.name);
        // Compares addresses: the registry must hold the very objects that the accessors return,
        // since the lookup tests compare table pointers.
        EXPECT_EQ(tables[qsizetype(i)], &t);
        EXPECT_EQ(t.name(), QString::fromLatin1(s.name));
        EXPECT_EQ(colorspaceName(t.value()), t.name());
        EXPECT_EQ(t.value(), s.value);
        EXPECT_EQ(t.uiCellsPerRow(), s.cellsPerRow);
        EXPECT_EQ(t.uiColumns(), s.columns);
        EXPECT_EQ(t.colors().size(), s.rows);
        // A map keeps one entry per key, so a size equal to the row count proves that no hex or
        // name occurs twice in the table.
        EXPECT_EQ(t.hex2name().size(), s.rows);
        EXPECT_EQ(t.name2hex().size(), s.rows);
        EXPECT_EQ(t.hex2entryCount(), s.rows);
        qsizetype flagged = 0;
        for (const ColorEntry &row : t.colors())
            flagged += row.flag ? 1 : 0;
        EXPECT_EQ(flagged, s.flagged);
        EXPECT_EQ(colorspace2table(t.name()), &t);
    }
    // Custom is a valid Colorspace name, yet no built-in table stands behind it.
    EXPECT_EQ(colorspace2table(QStringLiteral("Custom")), nullptr);
}

TEST(ColorRegistry, EveryHexIsSixUpperCaseDigitsAndOccursOnceInAllTables)
{
    colorsInit();
    const QRegularExpression sixDigits(QStringLiteral("^[0-9A-F]{6}$"));
    // Shared by the whole loop over the tables, so a hex that occurs in two tables fails as well.
    // A lookup by hex thus has one possible answer, whatever the table order.
    QSet<QString> seen;
    qsizetype rows = 0;
    for (const ColorTable *t : aCOLORS()) {
        for (const ColorEntry &row : t->colors()) {
            ASSERT_TRUE(sixDigits.match(row.hex).hasMatch()) << row.hex.toStdString();
            ASSERT_FALSE(seen.contains(row.hex))
                << row.hex.toStdString() << " again in " << t->name().toStdString();
            seen.insert(row.hex);
            ++rows;
        }
    }
    // The sum of the rows in kShapes: 501 + 2140 + 2140 + 2864 + 2864 + 213.
    EXPECT_EQ(rows, 10722);
}

TEST(ColorRegistry, RowsAreSortedByDisplayNameIgnoringCaseWithoutTies)
{
    for (const ColorTable *t : aCOLORS()) {
        SCOPED_TRACE(t->name().toStdString());
        const QList<ColorEntry> &rows = t->colors();
        QSet<QString> names;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            names.insert(rows[i].name);
            if (i > 0) {
                // Strictly less, so two display names that differ only in case would fail too.
                ASSERT_LT(rows[i - 1].displayName.toLower(), rows[i].displayName.toLower())
                    << rows[i].displayName.toStdString();
            }
        }
        // The sorting goes by display name, so the uniqueness of the plain names needs its own
        // check.
        EXPECT_EQ(names.size(), rows.size());
    }
}

TEST(ProcessTables, NamesAndDisplayNamesFollowPageAndPosition)
{
    const struct
    {
        const ColorTable &(*table)();
        QChar suffix;
    } tables[] = {{&p_cmyk_coated, u'C'}, {&p_cmyk_uncoated, u'U'}};
    for (const auto &[table, suffix] : tables) {
        const QList<ColorEntry> &rows = table().colors();
        ASSERT_EQ(rows.size(), 179 * 16);
        qsizetype same = 0;
        for (qsizetype k = 0; k < rows.size(); ++k) {
            // Row 17 is page 2, position 2: its name is "P 2-2 C" and its display name "P 002-02
            // C". The padding gives every display name ten characters and makes the text order
            // follow the numbers.
            const int page = int(k / 16) + 1;
            const int position = int(k % 16) + 1;
            const QString name = QStringLiteral("P %1-%2 %3").arg(page).arg(position).arg(suffix);
            const QString display = QStringLiteral("P %1-%2 %3")
                                        .arg(page, 3, 10, QChar(u'0'))
                                        .arg(position, 2, 10, QChar(u'0'))
                                        .arg(suffix);
            ASSERT_EQ(rows[k].name, name);
            ASSERT_EQ(rows[k].displayName, display);
            ASSERT_EQ(rows[k].displayName.size(), 10);
            ASSERT_FALSE(rows[k].flag);
            same += rows[k].name == rows[k].displayName ? 1 : 0;
        }
        // Name and display name agree only where nothing is padded: 80 pages from 100 to 179 times
        // 7 positions from 10 to 16 is 560.
        EXPECT_EQ(same, 560);
    }
}

TEST(ProcessTables, KeepTheGivenValues)
{
    const struct
    {
        const ColorTable &(*table)();
        int page;
        int position;
        const char16_t *hex;
    } rows[] = {
        {&p_cmyk_coated, 1, 1, u"F8F7F2"},     {&p_cmyk_coated, 1, 9, u"F6F4EA"},
        {&p_cmyk_coated, 1, 10, u"F2EBC2"},    {&p_cmyk_coated, 1, 11, u"F2ECC3"},
        {&p_cmyk_coated, 1, 16, u"DFCB00"},    {&p_cmyk_coated, 2, 1, u"F1EBC9"},
        {&p_cmyk_coated, 45, 12, u"D89472"},   {&p_cmyk_coated, 97, 16, u"422057"},
        {&p_cmyk_coated, 99, 1, u"EFEDF2"},    {&p_cmyk_coated, 99, 16, u"382E73"},
        {&p_cmyk_coated, 100, 1, u"E1E0E9"},   {&p_cmyk_coated, 100, 9, u"D4D4E2"},
        {&p_cmyk_coated, 100, 10, u"B7B7CF"},  {&p_cmyk_coated, 179, 1, u"F2F1F0"},
        {&p_cmyk_coated, 179, 16, u"2D2A29"},  {&p_cmyk_uncoated, 1, 1, u"FCFAF1"},
        {&p_cmyk_uncoated, 1, 16, u"D1BC36"},  {&p_cmyk_uncoated, 2, 1, u"F1EABE"},
        {&p_cmyk_uncoated, 98, 1, u"9E91A8"},  {&p_cmyk_uncoated, 98, 9, u"9689A0"},
        {&p_cmyk_uncoated, 98, 10, u"8A7A93"}, {&p_cmyk_uncoated, 99, 16, u"524A6E"},
        {&p_cmyk_uncoated, 100, 1, u"DFDCE6"}, {&p_cmyk_uncoated, 100, 10, u"B1ACC3"},
        {&p_cmyk_uncoated, 179, 1, u"F5F5F1"}, {&p_cmyk_uncoated, 179, 16, u"544F4B"},
    };
    for (const auto &r : rows) {
        // Page and position count from 1: page 45, position 12 is row 44 * 16 + 11 = 715.
        const ColorEntry &row = r.table().colors().at((r.page - 1) * 16 + r.position - 1);
        EXPECT_EQ(row.hex, QString::fromUtf16(r.hex)) << row.name.toStdString();
    }
}

TEST(ProcessTables, EachPageHalfFallsInLumaFromLightToDark)
{
    const struct
    {
        const ColorTable &(*table)();
        // Page 1 of the coated table steps from F2EBC2 to F2ECC3 at position 10, one more in green
        // and in blue, which adds 0.587 + 0.114 = 0.701 to the luma.
        int risingPage; // the one step that rises, 0 for none
        int risingPosition;
    } tables[] = {{&p_cmyk_coated, 1, 10}, {&p_cmyk_uncoated, 0, 0}};
    for (const auto &[table, risingPage, risingPosition] : tables) {
        const QList<ColorEntry> &rows = table().colors();
        int rises = 0;
        for (int page = 1; page <= 179; ++page) {
            for (int position = 1; position <= 16; ++position) {
                // Positions 1 to 8 and 9 to 16 are separate series, so the end of one is not
                // compared with the start of the next. The skip also keeps k + 1 inside the list
                // at the last row.
                if (position == 8 || position == 16)
                    continue; // a series ends
                const qsizetype k = (page - 1) * 16 + position - 1;
                const bool falls = luma(rows[k].hex) > luma(rows[k + 1].hex);
                if (page == risingPage && position == risingPosition) {
                    EXPECT_FALSE(falls);
                    ++rises;
                } else {
                    ASSERT_TRUE(falls)
                        << rows[k].name.toStdString() << " " << rows[k].hex.toStdString() << " to "
                        << rows[k + 1].hex.toStdString();
                }
            }
        }
        // Makes sure the listed exception was really reached; one at position 8 or 16 would be
        // skipped without a sign.
        EXPECT_EQ(rises, risingPage ? 1 : 0);
    }
}

TEST(GuideTables, NamesDisplayNamesAndOrderFollowTheNumberRules)
{
    const struct
    {
        const ColorTable &(*table)();
        const char16_t *suffix;
        // Coated: the 621 numbers below 1000 are padded. Uncoated: the same 621 plus Cool Gray and
        // Warm Gray 1 to 9, which makes 639.
        qsizetype differing; // rows whose display name is not their name
        // The suffix takes part in the sorting, which is why "Black 7 C" comes before "Black C": a
        // digit sorts before a letter. Without padding, the coated greys run 1, 10, 11, 2.
        QStringList words;   // display names of the last 46 rows, in order
    } tables[] = {
        {&p_guide_coated, u" C", 621,
         QStringLiteral("Black 2,Black 3,Black 4,Black 5,Black 6,Black 7,Black,Blue 072,Bright "
                        "Red,Cool Gray 1,Cool Gray 10,Cool Gray 11,Cool Gray 2,Cool Gray 3,Cool "
                        "Gray 4,Cool Gray 5,Cool Gray 6,Cool Gray 7,Cool Gray 8,Cool Gray 9,Dark "
                        "Blue,Green,Medium Purple,Orange 021,Pink,Process Blue,Purple,Red "
                        "032,Reflex Blue,Rhodamine Red,Rubine Red,Violet,Warm Gray 1,Warm Gray "
                        "10,Warm Gray 11,Warm Gray 2,Warm Gray 3,Warm Gray 4,Warm Gray 5,Warm "
                        "Gray 6,Warm Gray 7,Warm Gray 8,Warm Gray 9,Warm Red,Yellow 012,Yellow")
             .split(u',')},
        {&p_guide_uncoated, u" U", 639,
         QStringLiteral("Black 2,Black 3,Black 4,Black 5,Black 6,Black 7,Black,Blue 072,Bright "
                        "Red,Cool Gray 01,Cool Gray 02,Cool Gray 03,Cool Gray 04,Cool Gray "
                        "05,Cool Gray 06,Cool Gray 07,Cool Gray 08,Cool Gray 09,Cool Gray 10,Cool "
                        "Gray 11,Dark Blue,Green,Medium Purple,Orange 021,Pink,Process "
                        "Blue,Purple,Red 032,Reflex Blue,Rhodamine Red,Rubine Red,Violet,Warm "
                        "Gray 01,Warm Gray 02,Warm Gray 03,Warm Gray 04,Warm Gray 05,Warm Gray "
                        "06,Warm Gray 07,Warm Gray 08,Warm Gray 09,Warm Gray 10,Warm Gray 11,Warm "
                        "Red,Yellow 012,Yellow")
             .split(u',')},
    };
    for (const auto &t : tables) {
        const QString suffix = QString::fromUtf16(t.suffix);
        const QList<ColorEntry> &rows = t.table().colors();
        ASSERT_EQ(rows.size(), 2140);
        qsizetype differing = 0;
        int previousNumber = 0;
        // The numbered rows: 2140 less the 46 words at the end.
        for (qsizetype i = 0; i < 2094; ++i) {
            // toInt gives 0 for text that is not a number, so the comparison with a start value of
            // 0 rejects such a name as well as a repeated or falling number.
            const int number = rows[i].name.chopped(2).toInt();
            ASSERT_TRUE(rows[i].name.endsWith(suffix));
            ASSERT_GT(number, previousNumber) << rows[i].name.toStdString();
            // Numbers below 1000 are padded to four digits, so "732 C" is shown as "0732 C" and
            // sorts before "1205 C".
            const QString display =
                number < 1000 ? QStringLiteral("%1").arg(number, 4, 10, QChar(u'0')) % suffix
                              : rows[i].name;
            ASSERT_EQ(rows[i].displayName, display);
            previousNumber = number;
        }
        EXPECT_EQ(rows[0].name, QStringLiteral("100") % suffix);
        EXPECT_EQ(rows[620].name, QStringLiteral("732") % suffix);
        EXPECT_EQ(rows[621].name, QStringLiteral("1205") % suffix);
        EXPECT_EQ(rows[2093].name, QStringLiteral("7771") % suffix);
        ASSERT_EQ(t.words.size(), 46);
        for (qsizetype i = 0; i < 46; ++i) {
            const ColorEntry &row = rows[2094 + i];
            EXPECT_EQ(row.displayName, t.words[i] % suffix);
            // Only the uncoated greys pad their number in the display name.
            QString name = row.displayName;
            // "Cool Gray 01 U" becomes "Cool Gray 1 U", while "Cool Gray 10 U" has no "Gray 0" in
            // it and stays.
            name.replace(QStringLiteral("Gray 0"), QStringLiteral("Gray "));
            EXPECT_EQ(row.name, name);
        }
        for (const ColorEntry &row : rows)
            differing += row.name != row.displayName ? 1 : 0;
        EXPECT_EQ(differing, t.differing);
    }
}

TEST(GuideTables, FlagsFollowTheRangesOfEachPaper)
{
    // Several pairs sit on either side of a change of flag, such as 708 and 709 or 7547 and 7548.
    // For 364, 604 and 700 the two papers differ.
    const struct
    {
        const char16_t *name;
        bool coated;
        bool uncoated;
    } rows[] = {
        {u"100", false, false},        {u"337", true, true},          {u"355", false, false},
        {u"364", false, true},         {u"586", true, true},          {u"604", false, true},
        {u"700", false, true},         {u"708", false, false},        {u"709", true, true},
        {u"715", false, false},        {u"729", true, true},          {u"1205", true, true},
        {u"2336", true, true},         {u"2337", false, false},       {u"2365", true, true},
        {u"2479", false, false},       {u"2562", true, true},         {u"3500", false, false},
        {u"3995", true, true},         {u"4294", false, false},       {u"4485", true, true},
        {u"7547", true, true},         {u"7548", false, false},       {u"7771", false, false},
        {u"Yellow 012", true, true},   {u"Bright Red", false, false}, {u"Black", false, false},
        {u"Process Blue", true, true}, {u"Warm Gray 11", true, true}, {u"Cool Gray 1", true, true},
        {u"Black 7", true, true},
    };
    for (const auto &r : rows) {
        const QString name = QString::fromUtf16(r.name);
        EXPECT_EQ(rowNamed(p_guide_coated(), name % u" C").flag, r.coated) << name.toStdString();
        EXPECT_EQ(rowNamed(p_guide_uncoated(), name % u" U").flag, r.uncoated)
            << name.toStdString();
    }
    // Uncoated flags add to the coated ones and never remove one.
    const QList<ColorEntry> &coated = p_guide_coated().colors();
    const QList<ColorEntry> &uncoated = p_guide_uncoated().colors();
    for (const ColorEntry &row : coated) {
        if (row.flag) {
            QString twin = row.name;
            // Twin rows differ in the last letter alone, so "337 C" becomes "337 U".
            twin.back() = u'U';
            EXPECT_TRUE(rowNamed(p_guide_uncoated(), twin).flag) << twin.toStdString();
        }
    }
    // Counts from "from" up to but not including "to". Rows 0 to 620 hold the numbers below 1000,
    // rows 621 to 2093 the larger ones.
    const auto flaggedIn = [](const QList<ColorEntry> &list, qsizetype from, qsizetype to) {
        qsizetype n = 0;
        for (qsizetype i = from; i < to; ++i)
            n += list[i].flag ? 1 : 0;
        return n;
    };
    EXPECT_EQ(flaggedIn(coated, 0, 621), 133);
    EXPECT_EQ(flaggedIn(coated, 621, 2094), 759);
    // This is 31 more than coated in the same rows. The totals 962 and 931 also differ by 31, so
    // with no coated flag lost, no extra uncoated flag lies outside this range.
    EXPECT_EQ(flaggedIn(uncoated, 0, 621), 164);
}

TEST(GuideTables, KeepTheGivenValuesAndNeverHoldBlackOrWhite)
{
    const struct
    {
        const ColorTable &(*table)();
        const char16_t *name;
        const char16_t *hex;
        bool flag;
    } rows[] = {
        {&p_guide_coated, u"100 C", u"F6EB61", false},
        {&p_guide_coated, u"7401 C", u"F5E1A4", true},
        {&p_guide_coated, u"Yellow 012 C", u"FFD700", true},
        {&p_guide_uncoated, u"100 U", u"FEF380", false},
        {&p_guide_uncoated, u"Warm Gray 7 U", u"968F8B", true},
        {&p_guide_uncoated, u"Yellow 012 U", u"FFE000", true},
    };
    for (const auto &r : rows) {
        const ColorEntry &row = rowNamed(r.table(), QString::fromUtf16(r.name));
        EXPECT_EQ(row.hex, QString::fromUtf16(r.hex));
        EXPECT_EQ(row.flag, r.flag);
    }
    // 000000 and FFFFFF belong to black and white in the named table, and a hex may occur only
    // once in all tables.
    for (const ColorTable *t : {&p_guide_coated(), &p_guide_uncoated()}) {
        EXPECT_FALSE(t->hex2name().contains(QStringLiteral("000000")));
        EXPECT_FALSE(t->hex2name().contains(QStringLiteral("FFFFFF")));
    }
}

TEST(SmallTables, NamedAndRalRowsAreNamedByTheirDisplayName)
{
    for (const ColorTable *t : {&p_named(), &p_ral()}) {
        for (const ColorEntry &row : t->colors()) {
            EXPECT_EQ(row.name, row.displayName);
            EXPECT_FALSE(row.flag);
        }
    }
    const QRegularExpression ralName(QStringLiteral("^RAL [1-9][0-9]{3}$"));
    for (const ColorEntry &row : p_ral().colors())
        EXPECT_TRUE(ralName.match(row.name).hasMatch()) << row.name.toStdString();
    const struct
    {
        const ColorTable &(*table)();
        qsizetype index;
        const char16_t *name;
        const char16_t *hex;
    } rows[] = {
        {&p_named, 0, u"AliceBlue", u"F0F8FF"}, {&p_named, 500, u"YellowGreen", u"9ACD32"},
        {&p_ral, 0, u"RAL 1000", u"BEBD7F"},    {&p_ral, 212, u"RAL 9023", u"828283"},
        {&p_ral, 30, u"RAL 2000", u"ED760E"},   {&p_ral, 199, u"RAL 9001", u"FDF4E3"},
    };
    // Indexes 500 and 212 are the last rows of tables with 501 and 213 rows, so together with row
    // 0 they pin both ends.
    for (const auto &r : rows) {
        const ColorEntry &row = r.table().colors().at(r.index);
        EXPECT_EQ(row.name, QString::fromUtf16(r.name));
        EXPECT_EQ(row.hex, QString::fromUtf16(r.hex));
    }
    // X11 values, with the three rows that differ from them.
    const struct
    {
        const char16_t *name;
        const char16_t *hex;
    } named[] = {
        {u"black", u"000000"},    {u"white", u"FFFFFF"}, {u"gray", u"BEBEBE"},
        {u"NavyBlue", u"000080"}, {u"light", u"EEDD82"}, {u"gold1", u"FFD702"},
        {u"gray30", u"4D4D4E"},   {u"gold2", u"EEC900"}, {u"gray31", u"4F4F4F"},
    };
    // FFD700 and 4D4D4D are the hexes of Yellow 012 C and P 179-15 C, so gold1 and gray30 must
    // hold other values to keep every hex unique.
    for (const auto &n : named)
        EXPECT_EQ(p_named().name2hex().value(QString::fromUtf16(n.name)),
                  QString::fromUtf16(n.hex));
    EXPECT_FALSE(p_named().name2hex().contains(QStringLiteral("DarkGray")));
    EXPECT_EQ(hex2table(QStringLiteral("A9A9A9")), nullptr);
}

TEST(ColorLookups, AnswerFromTheFirstTableThatHoldsTheKey)
{
    colorsInit();
    const struct
    {
        // The text may carry a '#', be lower case or be longer: "0x00FEF380" is found by its last
        // six characters, FEF380. A colour name or an unknown hex finds no table.
        const char16_t *text;
        const char16_t *name;
        const ColorTable *table;
    } byHex[] = {
        {u"FFFFFF", u"white", &p_named()},
        {u"#ffffff", u"white", &p_named()},
        {u"white", u"", nullptr},
        {u"BEBD7F", u"RAL 1000", &p_ral()},
        {u"FFD700", u"Yellow 012 C", &p_guide_coated()},
        {u"FFD702", u"gold1", &p_named()},
        {u"4D4D4D", u"P 179-15 C", &p_cmyk_coated()},
        {u"#f8f7f2", u"P 1-1 C", &p_cmyk_coated()},
        {u"0x00FEF380", u"100 U", &p_guide_uncoated()},
        {u"123457", u"", nullptr},
    };
    for (const auto &r : byHex) {
        const QString text = QString::fromUtf16(r.text);
        EXPECT_EQ(hex2name(text), QString::fromUtf16(r.name)) << text.toStdString();
        EXPECT_EQ(hex2table(text), r.table) << text.toStdString();
    }
    const struct
    {
        // Names must match exactly. Another case, a trailing blank and the padded display form, as
        // in "P 001-01 C", all miss.
        const char16_t *name;
        const char16_t *hex;
        const ColorTable *table;
    } byName[] = {
        {u"white", u"FFFFFF", &p_named()},
        {u"White", u"", nullptr},
        {u"P 1-1 C", u"F8F7F2", &p_cmyk_coated()},
        {u"P 001-01 C", u"", nullptr},
        {u"P 100-10 C", u"B7B7CF", &p_cmyk_coated()},
        {u"P 1-1 U", u"FCFAF1", &p_cmyk_uncoated()},
        {u"P 100-10 U", u"B1ACC3", &p_cmyk_uncoated()},
        {u"100 C", u"F6EB61", &p_guide_coated()},
        {u"0100 C", u"", nullptr},
        {u"Warm Gray 7 U", u"968F8B", &p_guide_uncoated()},
        {u"Warm Gray 07 U", u"", nullptr},
        {u"RAL 1000", u"BEBD7F", &p_ral()},
        {u"RAL 1000 ", u"", nullptr},
    };
    for (const auto &r : byName) {
        const QString name = QString::fromUtf16(r.name);
        EXPECT_EQ(name2hex(name), QString::fromUtf16(r.hex)) << name.toStdString();
        EXPECT_EQ(name2table(name), r.table) << name.toStdString();
    }
    // Both guides hold the number 277, so the suffix alone picks the table.
    EXPECT_EQ(name2table(QStringLiteral("277 C")), &p_guide_coated());
    EXPECT_EQ(name2table(QStringLiteral("277 U")), &p_guide_uncoated());

    // A miss still gives a usable entry: it carries the requested hex as its hex, name and display
    // name, with the flag off.
    const ColorEntry missing = hex2entry(QStringLiteral("123457"));
    EXPECT_EQ(missing.hex, QStringLiteral("123457"));
    EXPECT_EQ(missing.name, QStringLiteral("123457"));
    EXPECT_EQ(missing.displayName, QStringLiteral("123457"));
    EXPECT_FALSE(missing.flag);
    EXPECT_EQ(hex2entry(QStringLiteral("#2d2a29")).name, QStringLiteral("P 179-16 C"));
}

TEST(ColorLookups, FindEveryRowByItsHexInAnyCaseAndByItsName)
{
    for (const ColorTable *t : aCOLORS()) {
        for (const ColorEntry &row : t->colors()) {
            // The lookups get a form that differs from the stored key, with a '#' and in lower
            // case, so the clean-up of the text is covered for every row.
            const QString lower = QStringLiteral("#") % row.hex.toLower();
            ASSERT_EQ(hex2table(lower), t) << row.hex.toStdString();
            ASSERT_EQ(hex2entry(lower).name, row.name);
            // Names of the named table win over the others; no other table shares one.
            ASSERT_EQ(name2table(row.name), t) << row.name.toStdString();
        }
    }
}

TEST(ColorLookups, StartUpLogsThePlaceholderWarningOnce)
{
    // Must exist before colorsInit(), as it records only while it lives. Earlier tests call
    // colorsInit() too, so in a run of the whole program the one record expected here shows that a
    // repeated call logs again.
    CapturedLog log;
    colorsInit();
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].loggerName, QStringLiteral("Colors"));
    EXPECT_EQ(log.records[0].level, zt::Level::WARNING);
    EXPECT_TRUE(log.records[0].message.contains(QStringLiteral("placeholders")));
}

TEST(NearestColor, AnswersTheBestRowOrAWindowInTableOrder)
{
    // The list is taken by value, so its names can be swapped for hexes in place.
    const auto hexesOf = [](const ColorTable &t, QStringList names) {
        for (QString &n : names)
            n = rowNamed(t, n).hex;
        return names;
    };
    const auto rgbOf = [](const ColorTable &t, const QString &name) {
        return HEX2RGB(rowNamed(t, name).hex);
    };
    const ColorTable &ral = p_ral();
    const QList<ColorEntry> &ralRows = ral.colors();
    QStringList firstTen, lastFive, all;
    for (qsizetype i = 0; i < ralRows.size(); ++i) {
        if (i < 10)
            firstTen.append(ralRows[i].hex);
        if (i >= ralRows.size() - 5)
            lastFive.append(ralRows[i].hex);
        all.append(ralRows[i].hex);
    }
    EXPECT_EQ(findNearestV3(ral, HEX2RGB(QStringLiteral("BEBD7F")), 1),
              QStringList{QStringLiteral("BEBD7F")});
    // BEBD7F is (190, 189, 127), so row 0 is the best match. A window that cannot reach back far
    // enough starts at row 0 and still has ten rows.
    EXPECT_EQ(findNearestV3(ral, RGB(190, 189, 128), 10), firstTen);
    EXPECT_EQ(findNearest(ral, HEX2RGB(QStringLiteral("828283")), 5), lastFive);
    // A count of 0 or less gives an empty list, and one beyond the 213 rows gives the whole table.
    EXPECT_EQ(findNearestV3(ral, RGB(0, 0, 0), 0), QStringList());
    EXPECT_EQ(findNearestV3(ral, RGB(0, 0, 0), -3), QStringList());
    EXPECT_EQ(findNearestV3(ral, RGB(0, 0, 0), 500), all);

    const ColorTable &coated = p_guide_coated();
    // The answer is not the three closest colours but a window of neighbouring rows that ends with
    // the best one. Warm Gray 10 C and 11 C come right before Warm Gray 2 C in the coated order.
    EXPECT_EQ(findNearestV3(coated, rgbOf(coated, QStringLiteral("Warm Gray 2 C")), 3),
              hexesOf(coated, {QStringLiteral("Warm Gray 10 C"), QStringLiteral("Warm Gray 11 C"),
                               QStringLiteral("Warm Gray 2 C")}));
    EXPECT_EQ(findNearestV3(coated, rgbOf(coated, QStringLiteral("Black 2 C")), 3),
              hexesOf(coated, {QStringLiteral("7770 C"), QStringLiteral("7771 C"),
                               QStringLiteral("Black 2 C")}));
    const ColorTable &uncoated = p_guide_uncoated();
    EXPECT_EQ(findNearestV3(uncoated, rgbOf(uncoated, QStringLiteral("Warm Gray 2 U")), 3),
              hexesOf(uncoated, {QStringLiteral("Violet U"), QStringLiteral("Warm Gray 1 U"),
                                 QStringLiteral("Warm Gray 2 U")}));
    // Every row of a table is its own nearest colour.
    for (const ColorTable *t : aCOLORS()) {
        // Holds because the distance of a colour to itself is 0 and no other row has the same hex.
        for (const ColorEntry &row : t->colors())
            ASSERT_EQ(findNearestV3(*t, HEX2RGB(row.hex), 1), QStringList{row.hex});
    }
}

TEST(NearestColor, TakesTheLeastDistanceThenTheEarlierRow)
{
    // Builds a small table whose rows differ in hex alone, so distance and row order are all that
    // can decide.
    const auto table = [](std::initializer_list<const char16_t *> hexes) {
        QList<ColorEntry> rows;
        for (const char16_t *h : hexes)
            rows.append(ColorEntry(QString::fromUtf16(h), QString(), false, QString()));
        return ColorTable(rows, QString(), 1, 1, Colorspace::Custom);
    };
    const struct
    {
        std::initializer_list<const char16_t *> rows;
        RGB target;
        const char16_t *best;
    } cases[] = {
        // 0.5 against 0.4: nearer by less than a tenth still wins.
        {{u"010000", u"000002"}, RGB(0, 0, 0), u"000002"},
        // Equal distances: the earlier row.
        {{u"000000", u"000002"}, RGB(0, 0, 1), u"000000"},
        {{u"000002", u"000000"}, RGB(0, 0, 1), u"000002"},
        {{u"FF0000", u"00FF00", u"0000FF"}, RGB(10, 240, 20), u"00FF00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(findNearestV3(table(c.rows), c.target, 1),
                  QStringList{QString::fromUtf16(c.best)});
    }
    // An empty table has no best row, and the answer is an empty list.
    EXPECT_EQ(findNearestV3(table({}), RGB(0, 0, 0), 1), QStringList());
}

TEST(NearestColor, DistanceWeightsTheChannels)
{
    const struct
    {
        RGB a;
        RGB b;
        // The expected values fit 0.5, 0.2 and 0.1 times the squared differences in red, green and
        // blue: 255 * 255 * 0.8 = 52020. In the last case 300 and -5 count as 255 and 0.
        double distance;
    } cases[] = {
        {RGB(0, 0, 0), RGB(0, 0, 1), 0.1},         {RGB(0, 0, 0), RGB(1, 0, 0), 0.5},
        {RGB(0, 0, 0), RGB(0, 1, 0), 0.2},         {RGB(12, 34, 56), RGB(12, 34, 56), 0.0},
        {RGB(0, 0, 0), RGB(255, 255, 255), 52020}, {RGB(300, -5, 0), RGB(255, 0, 0), 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(colorDistanceRgb(c.a, c.b), c.distance);
        EXPECT_DOUBLE_EQ(colorDistanceRgb(c.b, c.a), c.distance);
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((ColorDistance{12.5, 3, QStringLiteral("FF0000")}.toString()),
              QStringLiteral("12.5,  3, FF0000"));
}
