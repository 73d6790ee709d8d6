/*
 * Checks the colour value types, their conversions and their text forms against fixed expected
 * values. Most tests walk a local table of inputs and results, so a new case is usually one more
 * row. RGB results mostly pass through one helper that reads channels by their getters, while HSL
 * and CMYK results are compared by field or by equality. The text readers differ in strictness:
 * some log and carry on, others throw ColorFormatError, and the tables pin which does what.
 */
#include "zt_captured_log.h"
using zt::testing::CapturedLog;

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zt::colors;

namespace {

// Reads through the getters, so it sees clamped channels, not the numbers passed to the
// constructor. Leaving out the alpha still checks it: the result must then be opaque.
void expectRgb(const RGB &c, int r, int g, int b, int a = 255)
{
    EXPECT_EQ(c.red(), r);
    EXPECT_EQ(c.green(), g);
    EXPECT_EQ(c.blue(), b);
    EXPECT_EQ(c.alpha(), a);
}

} // namespace

TEST(HexText, ShortHexKeepsTheLastSixCharactersAfterTheFirstHash)
{
    // Everything up to and including the first hash is dropped, then the last six characters are
    // kept in upper case: "x#y#ab" gives "Y#AB". The word transparent is the exception, coming
    // back whole and in lower case.
    const struct
    {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        {u"#ff8000", u"FF8000"},
        {u"FF8000", u"FF8000"},
        {u"12345678", u"345678"},
        {u"#abc", u"ABC"},
        {u"TransParent", u"transparent"},
        {u"x#y#ab", u"Y#AB"},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortHex(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(HexText, Hex2RgbReadsLenientlyAndLogsWrongLengths)
{
    // Digits are read in pairs and an unreadable pair counts as 0: "White" splits into "Wh", "it"
    // and "e", giving 0, 0, 14. The log depends on the length, not on the digits, so "ZZ80FF"
    // stays silent, as does the word null.
    const struct
    {
        const char16_t *in;
        int r, g, b;
        bool logs;
    } cases[] = {
        {u"null", 0, 0, 0, false},        {u"12345678", 0x34, 0x56, 0x78, false},
        {u"#FF8000", 255, 128, 0, false}, {u"ff8000", 255, 128, 0, false},
        {u"ABCD", 171, 205, 0, true},     {u"ABCDE", 171, 205, 14, true},
        {u"transparent", 0, 0, 0, true},  {u"White", 0, 0, 14, true},
        {u"ZZ80FF", 0, 128, 255, false},  {u"", 0, 0, 0, true},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        // Built anew for each row and before the call, so the record count below belongs to this
        // row alone.
        CapturedLog log;
        expectRgb(HEX2RGB(in), c.r, c.g, c.b);
        // Must be the fatal form: records[0] is read next and does not exist if nothing was
        // logged.
        ASSERT_EQ(log.records.size(), c.logs ? 1u : 0u);
        if (c.logs) {
            EXPECT_EQ(log.records[0].level, zt::Level::INFO);
            EXPECT_EQ(log.records[0].loggerName, QStringLiteral("Colors"));
            EXPECT_EQ(log.records[0].message,
                      QStringLiteral("colors Invalid hex color <hex>") % in);
        }
    }
}

TEST(HexText, FromHexAcceptsThreeOrSixDigitsAndRejectsTheRest)
{
    // Three digits are each doubled, so "f0a" is FF 00 AA, or 255, 0, 170. Of eight digits the
    // first six count, whereas shortHex keeps the last six.
    const struct
    {
        const char16_t *in;
        int r, g, b;
    } good[] = {
        {u"#FF8000", 255, 128, 0},
        {u"f0a", 255, 0, 170},
        {u"#abcdef12", 0xAB, 0xCD, 0xEF},
    };
    for (const auto &c : good)
        expectRgb(RGB::fromHex(QString::fromUtf16(c.in)), c.r, c.g, c.b);
    // Four and five digits are refused here although HEX2RGB reads them, and a right length does
    // not help when a character is no hex digit.
    for (const char16_t *bad : {u"", u"ab", u"abcd", u"#abcde", u"gg0000", u"12 456"}) {
        EXPECT_THROW(RGB::fromHex(QString::fromUtf16(bad)), ColorFormatError)
            << QString::fromUtf16(bad).toStdString();
    }
}

TEST(RgbValue, ClampsOnReadingAndComparesClampedChannelsAndAlpha)
{
    // Out-of-range channels are accepted by the constructor and brought into 0..255 on output and
    // in comparisons, so this equals RGB(255, 0, 128).
    const RGB odd(300, -5, 128);
    EXPECT_EQ(odd.toString(), QStringLiteral("RGB(255, 0, 128)"));
    EXPECT_EQ(odd.toValues(), QStringLiteral("255, 0, 128"));
    EXPECT_EQ(odd.toHex(), QStringLiteral("FF0080"));
    EXPECT_EQ(odd, RGB(255, 0, 128));
    EXPECT_FALSE(odd == RGB(255, 0, 128, 254));

    // Transparent means that all four values are 0; black with some alpha, or red 1 with alpha 0,
    // does not count.
    EXPECT_TRUE(RGB(0, 0, 0, 0).isTransparent());
    EXPECT_EQ(RGB(0, 0, 0, 0).toHex(), QStringLiteral("transparent"));
    for (const RGB &c : {RGB(0, 0, 0), RGB(0, 0, 0, 128), RGB(1, 0, 0, 0)})
        EXPECT_FALSE(c.isTransparent());
    EXPECT_EQ(RGB(10, 0, 5).toHex(), QStringLiteral("0A0005"));

    // Alpha decides only when the three channels tie; red outweighs green and blue.
    EXPECT_LT(RGB(1, 2, 3, 10).compareTo(RGB(1, 2, 3, 11)), 0);
    EXPECT_GT(RGB(2, 0, 0).compareTo(RGB(1, 255, 255)), 0);
    EXPECT_EQ(RGB(300, 0, 0).compareTo(RGB(255, 0, 0)), 0);
}

TEST(RgbValue, DerivedGreysAndContrasts)
{
    // Greys are not all fixed points: 128 becomes 127 and 1 becomes 0, so rounding differently
    // would break these rows. Text turns from white to black between 160 and 161. The last row
    // shows that monochrome keeps alpha 7 while the black or white result is opaque.
    const struct
    {
        RGB in;
        int grey;
        bool whiteText;
    } cases[] = {
        {RGB(128, 128, 128), 127, true},  {RGB(1, 1, 1), 0, true},
        {RGB(255, 255, 255), 255, false}, {RGB(160, 160, 160), 160, true},
        {RGB(161, 161, 161), 161, false}, {RGB(255, 0, 0, 7), 76, true},
    };
    for (const auto &c : cases) {
        expectRgb(c.in.monochrome(), c.grey, c.grey, c.grey, c.in.alpha());
        expectRgb(c.in.mostContrastingBlackOrWhite(), c.whiteText ? 255 : 0, c.whiteText ? 255 : 0,
                  c.whiteText ? 255 : 0);
    }
    // Each channel jumps to its farther end: 10 to 255, 200 to 0, 127 to 255. The alpha of 3 is
    // not carried over.
    expectRgb(RGB(10, 200, 127, 3).mostContrastingColor(), 255, 0, 255);
}

TEST(Conversions, RgbToHslAndBack)
{
    // Hue is in degrees, saturation and lightness in 0..1. For (255, 0, 128) red leads and the hue
    // is 360 - 60 * 128 / 255 = 329.88, a negative angle wrapped round. Greys have no hue and
    // report 0.
    const struct
    {
        RGB in;
        double h, s, l;
    } cases[] = {
        {RGB(255, 0, 0), 0, 1, 0.5},
        {RGB(255, 255, 0), 60, 1, 0.5},
        {RGB(0, 255, 0), 120, 1, 0.5},
        {RGB(0, 0, 255), 240, 1, 0.5},
        {RGB(255, 0, 128), 329.88235294117646, 1, 0.5},
        {RGB(128, 128, 128), 0, 0, 128 / 255.0},
        {RGB(0, 0, 0), 0, 0, 0},
    };
    for (const auto &c : cases) {
        const HSL hsl = RGB2HSL(c.in);
        EXPECT_DOUBLE_EQ(hsl.hue(), c.h);
        EXPECT_DOUBLE_EQ(hsl.saturation(), c.s);
        EXPECT_DOUBLE_EQ(hsl.lightness(), c.l);
        EXPECT_EQ(hsl.alpha(), 255);
        EXPECT_EQ(HSL2RGB(hsl), c.in) << c.in.toString().toStdString();
    }
    for (const RGB &c : {RGB(10, 200, 127), RGB(1, 2, 3), RGB(250, 128, 64)})
        EXPECT_EQ(HSL2RGB(RGB2HSL(c)), c) << c.toString().toStdString();
}

TEST(Conversions, HslToRgbBringsValuesIntoRange)
{
    // Hue wraps (400 becomes 40), while saturation and lightness are clamped. Both sides go
    // through HSL2RGB because the HSL values themselves differ.
    const struct
    {
        HSL in;
        HSL same;
    } equal[] = {
        {HSL(360, 1, 0.5), HSL(0, 1, 0.5)},          {HSL(400, 0.5, 0.5), HSL(40, 0.5, 0.5)},
        {HSL(200, 0.5, 1.0000000001), HSL(0, 0, 1)}, {HSL(200, 1.7, 0.4), HSL(200, 1, 0.4)},
        {HSL(200, -1, 0.4), HSL(0, 0, 0.4)},
    };
    for (const auto &c : equal)
        EXPECT_EQ(HSL2RGB(c.in), HSL2RGB(c.same)) << c.in.toString().toStdString();
    // Halves round up: 0.5 * 255 = 127.5 gives 128.
    expectRgb(HSL2RGB(HSL(0, 0, 0.5)), 128, 128, 128);
    expectRgb(HSL2RGB(HSL(0, 0, 1)), 255, 255, 255);
    expectRgb(HSL2RGB(HSL(120, 1, 0.25)), 0, 128, 0);
}

TEST(Conversions, LightenAndDarkenMoveLightnessByAmountOver255)
{
    // White less 100 has lightness 155 / 255, hence 155 in each channel. Lightness stops at 0 and
    // 1, so going past white or black changes nothing.
    const struct
    {
        RGB in;
        int amount;
        bool lighter;
        RGB out;
    } cases[] = {
        {RGB(255, 255, 255), 50, true, RGB(255, 255, 255)},
        {RGB(0, 0, 0), 50, false, RGB(0, 0, 0)},
        {RGB(0, 0, 0), 100, true, RGB(100, 100, 100)},
        {RGB(0, 0, 0), 255, true, RGB(255, 255, 255)},
        {RGB(255, 255, 255), 100, false, RGB(155, 155, 155)},
        {RGB(255, 0, 0), 0, true, RGB(255, 0, 0)},
    };
    for (const auto &c : cases) {
        const RGB out = c.lighter ? lighten(c.in, c.amount) : darken(c.in, c.amount);
        EXPECT_EQ(out, c.out) << c.in.toString().toStdString() << " by " << c.amount;
    }
    EXPECT_DOUBLE_EQ(RGB2HSL(lighten(RGB(0, 0, 0), 100)).lightness(), 100 / 255.0);
}

TEST(Conversions, RgbToCmykRoundsToFourDecimals)
{
    // For (10, 20, 30) the black part is 1 - 30 / 255 = 0.8824, cyan is (30 - 10) / 30 = 0.6667
    // and magenta is (30 - 20) / 30 = 0.3333. Pure black has to give zeros for the inks, where
    // that division would be 0 / 0.
    const struct
    {
        RGB in;
        double c, m, y, k;
        const char16_t *text;
    } cases[] = {
        {RGB(0, 0, 0), 0, 0, 0, 1, u"CMYK(0.0, 0.0, 0.0, 1.0)"},
        {RGB(255, 255, 255), 0, 0, 0, 0, u"CMYK(0.0, 0.0, 0.0, 0.0)"},
        {RGB(255, 0, 0), 0, 1, 1, 0, u"CMYK(0.0, 1.0, 1.0, 0.0)"},
        {RGB(128, 128, 128), 0, 0, 0, 0.498, u"CMYK(0.0, 0.0, 0.0, 0.498)"},
        {RGB(255, 128, 0), 0, 0.498, 1, 0, u"CMYK(0.0, 0.498, 1.0, 0.0)"},
        {RGB(10, 20, 30), 0.6667, 0.3333, 0, 0.8824, u"CMYK(0.6667, 0.3333, 0.0, 0.8824)"},
    };
    for (const auto &c : cases) {
        const CMYK cmyk = RGB2CMYKv2(c.in);
        EXPECT_EQ(cmyk, CMYK(c.c, c.m, c.y, c.k)) << cmyk.toString().toStdString();
        EXPECT_EQ(cmyk.toString(), QString::fromUtf16(c.text));
        EXPECT_EQ(cmyk.alpha(), 255);
    }
    EXPECT_EQ(toFixed(0.49803921), 0.498);
    // A half at the fifth decimal moves away from zero, also for negatives.
    EXPECT_EQ(toFixed(-0.00005), -0.0001);
}

TEST(TextForms, RealsPrintShortestWithTheirPoint)
{
    // Whole numbers keep ".0" and negative zero its sign, but the exponent form has no added
    // point: "1e-7".
    const struct
    {
        double in;
        const char16_t *out;
    } cases[] = {
        {0.0, u"0.0"},
        {-0.0, u"-0.0"},
        {1.0, u"1.0"},
        {12.5, u"12.5"},
        {0.1 + 0.2, u"0.30000000000000004"},
        {595.275591, u"595.275591"},
        {1e-7, u"1e-7"},
        {1.5e21, u"1.5e+21"},
        {123456789012.0, u"123456789012.0"},
        {std::numeric_limits<double>::quiet_NaN(), u"NaN"},
        {-std::numeric_limits<double>::infinity(), u"-Infinity"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberText(c.in), QString::fromUtf16(c.out));
    EXPECT_EQ(HSL(0, 1, 0.5).toString(), QStringLiteral("HSL(0.0, 1.0, 0.5)"));
    EXPECT_EQ(HSL(12.25, 0.5, 0.75, 3).toValues(), QStringLiteral("12.25, 0.5, 0.75"));
}

TEST(TextForms, CompareToOrdersFieldByFieldWithATotalOrderOfReals)
{
    // Plain < and > would call NaN equal to everything and -0.0 equal to 0.0. Here NaN sorts above
    // every number and equals itself, and -0.0 comes before 0.0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        HSL a;
        HSL b;
        int sign;
    } hsl[] = {
        {HSL(-0.0, 0, 0), HSL(0.0, 0, 0), -1},  {HSL(nan, 0, 0), HSL(1e300, 0, 0), 1},
        {HSL(nan, 0, 0), HSL(nan, 0, 0), 0},    {HSL(1, 0.5, 0), HSL(1, 0.25, 1), 1},
        {HSL(1, 1, 1, 2), HSL(1, 1, 1, 3), -1},
    };
    for (const auto &c : hsl) {
        // Only the sign of the result is checked, not its size.
        const int r = c.a.compareTo(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toString().toStdString();
    }
    EXPECT_LT(CMYK(0, 0, 0, 0.5).compareTo(CMYK(0, 0, 0, 0.6)), 0);
    EXPECT_GT(CMYK(0, 0, 0, 0, 9).compareTo(CMYK(0, 0, 0, 0, 8)), 0);
    EXPECT_EQ(CMYK(0.1, 0.2, 0.3, 0.4).compareTo(CMYK(0.1, 0.2, 0.3, 0.4)), 0);
}

TEST(FreeColorText, FromStringReadsNamesHexAndRgbParts)
{
    // Names are tried in their exact case: "white" is found, but "White" is read as hex and gives
    // 0, 0, 14. The function name is ignored, so hsl parts are taken as channels: 20% of 255 is 51
    // and 30% is 76.5, rounded to 77. A fourth part does not set the alpha, and an unreadable part
    // is 0.
    const struct
    {
        const char16_t *in;
        int r, g, b, a;
    } cases[] = {
        {u"", 0, 0, 0, 255},
        {u"rgb(0,0,0)", 0, 0, 0, 255},
        {u"TRANSPARENT", 0, 0, 0, 0},
        {u"rgb(50%,0,0)", 128, 0, 0, 255},
        {u"rgba(1,2,3,0.5)", 1, 2, 3, 255},
        {u"hsl(10,20%,30%)", 10, 51, 77, 255},
        {u"#ff8000", 255, 128, 0, 255},
        {u"white", 255, 255, 255, 255},
        {u"White", 0, 0, 14, 255},
        {u"#white", 255, 255, 255, 255},
        {u"P 1-1 C", 0xF8, 0xF7, 0xF2, 255},
        {u"RAL 1000", 0xBE, 0xBD, 0x7F, 255},
        {u"rgb( 7 , x, 300)", 7, 0, 255, 255},
        {u"(1, 2, 3", 1, 2, 3, 255},
    };
    for (const auto &c : cases) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        expectRgb(RGB::fromString(in), c.r, c.g, c.b, c.a);
    }
    expectRgb(RGB::fromString(QString()), 0, 0, 0);
    // A comma list needs at least three parts; two are an error, not a colour with a missing blue.
    EXPECT_THROW(RGB::fromString(QStringLiteral("1,2")), ColorFormatError);
}
