/*
 * Checks the helpers that work on the toolkit's own QColor, QSizeF, QPointF and QRectF values: hex
 * and CMYK texts, derived colours, contrast, and millimetres to points. Colours are built by a
 * small helper with the alpha first, matching the order of the eight-digit hex texts, and expected
 * results are compared with QColor equality, which includes alpha. Tables of rows drive most
 * tests. The contrast tests work on ratios, and the last one checks properties of the result
 * instead of fixed colours.
 */
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/contrast.h"
#include "pkg_colors/extensions/geometry_extension.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zt;

namespace {

// Takes the alpha first. QColor stores 16 bits per channel, and n / 255 * 65535 is n * 257, the
// same value its 8-bit constructor stores, so these colours compare equal to QColor(r, g, b).
QColor argb(int a, int r, int g, int b)
{
    return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Black with alpha 0. Red with alpha 0 is a different colour to QColor equality and to the hex
// texts below.
const QColor kTransparent = QColor::fromRgbF(0, 0, 0, 0);

} // namespace

TEST(ColorExtension, HexTextsOfToolkitColours)
{
    // toHtmlHex leaves the alpha out and toHex puts it in front. The word transparent stands just
    // for all zeros, so invisible red still prints its digits.
    const struct
    {
        QColor color;
        const char16_t *html;
        const char16_t *hex;
    } cases[] = {
        {kTransparent, u"transparent", u"transparent"},
        {argb(0, 255, 0, 0), u"FF0000", u"00FF0000"},
        {QColor::fromRgbF(1.0f, 0.5f, 0.0f, 1.0f), u"FF8000", u"FFFF8000"},
        {argb(0x80, 1, 2, 3), u"010203", u"80010203"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorExtension::toHtmlHex(c.color), QString::fromUtf16(c.html));
        EXPECT_EQ(ColorExtension::toHex(c.color), QString::fromUtf16(c.hex));
    }
}

TEST(ColorExtension, FromHexReadsOneIntegerWithOptionalAlpha)
{
    // The digits form one AARRGGBB number, and six digits are taken as opaque. Three digits are
    // not doubled: "FFF" is 0x00000FFF, so alpha and red are 0, green is 0x0F and blue 0xFF.
    const struct
    {
        const char16_t *in;
        QColor out;
    } cases[] = {
        {u"transparent", kTransparent},
        {u"#0", kTransparent},
        {u"0", kTransparent},
        {u"#FF8000", argb(255, 255, 128, 0)},
        {u"FF8000", argb(255, 255, 128, 0)},
        {u"80FF8000", argb(0x80, 255, 128, 0)},
        {u"#80FF8000", argb(0x80, 255, 128, 0)},
        {u"FFF", argb(0, 0, 0x0F, 0xFF)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorExtension::fromHex(QString::fromUtf16(c.in)), c.out)
            << QString::fromUtf16(c.in).toStdString();
    // A sign, a 0x prefix and a leading space are refused, although a number parser might let them
    // pass.
    for (const char16_t *bad : {u"", u"#", u"nothex", u"-FF", u"0x12", u" FF8000"}) {
        EXPECT_THROW(ColorExtension::fromHex(QString::fromUtf16(bad)), colors::ColorFormatError)
            << QString::fromUtf16(bad).toStdString();
    }
}

// The customers' colour texts: three, six or eight digits behind an optional "#", always
// opaque; everything else is no colour (and no exception), where fromHex would read it.
TEST(ColorExtension, ParseColorTextTakesThreeSixOrEightDigits)
{
    // Three digits are doubled here, "F80" being FF 88 00, unlike in fromHex. With eight digits
    // the first pair is the alpha and is skipped, so "001B5E20" is opaque too.
    const struct
    {
        const char16_t *in;
        std::optional<QColor> out;
    } cases[] = {
        {u"#fff", argb(255, 255, 255, 255)},
        {u"fff", argb(255, 255, 255, 255)},
        {u"F80", argb(255, 0xFF, 0x88, 0x00)},
        {u"1B5E20", argb(255, 0x1B, 0x5E, 0x20)},
        {u"#1b5e20", argb(255, 0x1B, 0x5E, 0x20)},
        {u"#801B5E20", argb(255, 0x1B, 0x5E, 0x20)}, // the alpha is dropped
        {u"001B5E20", argb(255, 0x1B, 0x5E, 0x20)},
        {u"#12345", std::nullopt},
        {u"1234567", std::nullopt},
        {u"#1B5E2000AA", std::nullopt}, // a longer text is no colour, not its first six digits
        {u"", std::nullopt},
        {u"#", std::nullopt},
        {u"##fff", std::nullopt},
        {u"ggg", std::nullopt},
        {u" fff", std::nullopt},
        {u"transparent", std::nullopt},
        {u"\uff10\uff10\uff10", std::nullopt}, // full-width digits are no hex digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorExtension::parseColorText(QString::fromUtf16(c.in)), c.out)
            << QString::fromUtf16(c.in).toStdString();
}

TEST(ColorExtension, FromTextHashesIntoAStableColour)
{
    // The rows fit a hash that multiplies by 31: "ab" is 97 * 31 + 98 = 3105 = 0x0C21, with the
    // low byte 33 as green, the next byte 12 as blue and the third as red. Reversed appends the
    // mirrored text, so "ab" hashes like "abba". Stored or displayed colours would change with any
    // of this.
    const struct
    {
        const char16_t *text;
        bool reversed;
        int r, g, b;
    } cases[] = {
        {u"ab", false, 0, 33, 12}, {u"abba", false, 45, 32, 148}, {u"ab", true, 45, 32, 148},
        {u"", false, 0, 0, 0},     {u"", true, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const QColor color = ColorExtension::fromText(QString::fromUtf16(c.text), c.reversed);
        EXPECT_EQ(color, QColor(c.r, c.g, c.b)) << QString::fromUtf16(c.text).toStdString();
    }
    // A long text overflows the 64-bit hash and still gives the same colour each time.
    const QString longText(200, u'z');
    EXPECT_EQ(ColorExtension::fromText(longText, true), ColorExtension::fromText(longText, true));
    EXPECT_EQ(ColorExtension::fromText(longText, false).alpha(), 255);
}

TEST(ColorExtension, DerivedColoursKeepTheAlpha)
{
    const QColor orange = argb(0x40, 255, 128, 0);
    // Amount 0 must return the very same colour, alpha included, with no rounding drift on the way
    // through HSL.
    for (const auto op : {&ColorExtension::lighten, &ColorExtension::darken})
        EXPECT_EQ(op(orange, 0), orange);
    // 255 on the 0..255 scale is 100 percent, which lightens by 100 / 255.
    EXPECT_EQ(ColorExtension::lighten(argb(255, 0, 0, 0), 255), argb(255, 100, 100, 100));
    EXPECT_EQ(ColorExtension::darken(argb(0x40, 255, 255, 255), 255), argb(0x40, 155, 155, 155));

    // The toolkit keeps 16 bits per channel.
    EXPECT_NEAR(ColorExtension::scaleAlpha(argb(255, 1, 2, 3), 0.05).alphaF(), 0.05, 1.0 / 65535);
    EXPECT_EQ(ColorExtension::scaleAlpha(argb(255, 1, 2, 3), 0.05).red(), 1);

    EXPECT_EQ(ColorExtension::monochrome(argb(0x40, 128, 128, 128)), argb(0x40, 127, 127, 127));
    // Unlike the other derived colours, this one drops the source alpha and is opaque, as text on
    // a background needs to be.
    EXPECT_EQ(ColorExtension::mostContrastingBlackOrWhite(argb(0x40, 10, 10, 10)),
              argb(255, 255, 255, 255));
    EXPECT_EQ(ColorExtension::mostContrastingBlackOrWhite(argb(255, 250, 250, 250)),
              argb(255, 0, 0, 0));
    EXPECT_EQ(ColorExtension::toRGB(orange), colors::RGB(255, 128, 0, 0x40));
    // Channels are clamped, 300 to 255 and -1 to 0, but the alpha keeps its low eight bits: 0x140
    // becomes 0x40, not 0xFF.
    EXPECT_EQ(RgbExtension::toColor(colors::RGB(300, -1, 128, 0x140)), argb(0x40, 255, 0, 128));
}

TEST(ColorExtension, IntegerAndCmykForms)
{
    // The value is unsigned AARRGGBB; opaque white would not fit a signed 32-bit integer.
    EXPECT_EQ(ColorExtension::valueInt8(argb(255, 255, 255, 255)), 4294967295u);
    EXPECT_EQ(ColorExtension::valueInt8(kTransparent), 0u);
    EXPECT_EQ(ColorExtension::valueInt8(argb(0x80, 1, 2, 3)), 0x80010203u);

    // The texts are compared exactly. A transparent colour has its own fixed form with whole
    // numbers, while the others print reals and end with a comma before the bracket.
    const struct
    {
        QColor color;
        const char16_t *cmyk;
    } cases[] = {
        {kTransparent, u"cmyk(0,0,0,0)"},
        {argb(255, 255, 0, 0), u"cmyk(0.0,1.0,1.0,0.0,)"},
        {argb(255, 0, 0, 0), u"cmyk(0.0,0.0,0.0,1.0,)"},
        {argb(255, 128, 128, 128), u"cmyk(0.0,0.0,0.0,0.498,)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorExtension::toCmyk(c.color), QString::fromUtf16(c.cmyk));
}

TEST(GeometryExtension, MillimetresToPointsAndPrecision)
{
    // The factor is 72 / 25.4, points per inch over millimetres per inch.
    EXPECT_EQ(SizeExtension::mm2pt(QSizeF(10, 20)),
              QSizeF(10 * 2.834645669291339, 20 * 2.834645669291339));
    EXPECT_EQ(OffsetExtension::mm2pt(QPointF(-1, 2)),
              QPointF(-2.834645669291339, 2 * 2.834645669291339));
    // QRectF stores position and size, so right and bottom are sums; EXPECT_DOUBLE_EQ allows for
    // their last-bit error.
    const QRectF r = RectExtension::mm2pt(QRectF(QPointF(10, 10), QPointF(20, 30)));
    EXPECT_DOUBLE_EQ(r.left(), 28.34645669291339);
    EXPECT_DOUBLE_EQ(r.top(), 28.34645669291339);
    EXPECT_DOUBLE_EQ(r.right(), 56.69291338582678);
    EXPECT_DOUBLE_EQ(r.bottom(), 85.03937007874016);

    // An A4 page: 210 * 72 / 25.4 = 595.2755906, printed with six decimals, and whole numbers keep
    // their ".0".
    EXPECT_EQ(RectExtension::toPdflib(RectExtension::mm2pt(QRectF(0, 0, 210, 297))),
              QStringLiteral("0.0 0.0 595.275591 841.889764"));
    EXPECT_EQ(SizeExtension::toPrecision(QSizeF(1.23456789, 2)), QSizeF(1.234568, 2));
    EXPECT_EQ(OffsetExtension::toPrecision(QPointF(-0.0000004, 3.0000005)),
              QPointF(-0.0, 3.000001));
}

TEST(GeometryExtension, SizeHelpers)
{
    // One side of zero or less makes a size empty. NaN counts as not empty, because a test such as
    // NaN <= 0 is false.
    const struct
    {
        QSizeF size;
        bool notEmpty;
    } cases[] = {
        {QSizeF(0, 10), false},
        {QSizeF(0.001, 10), true},
        {QSizeF(10, -1), false},
        {QSizeF(std::nan(""), 10), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SizeExtension::isNotEmpty(c.size), c.notEmpty);

    EXPECT_EQ(SizeExtension::centerOffset(QSizeF(10, 5)), QPointF(5, 2.5));
    // The amount is taken from or added to each dimension once, not once per edge: 10 becomes 9,
    // not 8.
    EXPECT_EQ(SizeExtension::deflate(QSizeF(10, 5), 1), QSizeF(9, 4));
    EXPECT_EQ(SizeExtension::inflate(QSizeF(10, 5), 1), QSizeF(11, 6));

    // The result has the proportions of the second size. With cover it is the smallest such size
    // that contains the first, without it the largest that fits inside: 200 x 100 made square is
    // 200 x 200 or 100 x 100.
    const struct
    {
        QSizeF size;
        QSizeF other;
        bool cover;
        QSizeF out;
    } ratios[] = {
        {QSizeF(200, 100), QSizeF(50, 50), true, QSizeF(200, 200)},
        {QSizeF(200, 100), QSizeF(50, 50), false, QSizeF(100, 100)},
        {QSizeF(100, 50), QSizeF(20, 10), true, QSizeF(100, 50)},
        {QSizeF(100, 50), QSizeF(20, 10), false, QSizeF(100, 50)},
    };
    for (const auto &c : ratios)
        EXPECT_EQ(SizeExtension::toRatio(c.size, c.other, c.cover), c.out);
    // NaN never equals itself, so the result is tested with isnan; it has to pass through instead
    // of being replaced.
    EXPECT_TRUE(
        std::isnan(SizeExtension::toRatio(QSizeF(std::nan(""), 1), QSizeF(1, 1), true).width()));
}

TEST(ColorContrast, RatiosOfTheAccessibilityGuidelines)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black and white
    // give 1.05 / 0.05 = 21. A see-through foreground is blended over the background first.
    const struct
    {
        quint32 foreground, background;
        double ratio;
    } cases[] = {
        {0xFF000000, 0xFFFFFFFF, 21.0},
        {0xFFFFFFFF, 0xFF000000, 21.0}, // either way round
        {0xFF777777, 0xFF777777, 1.0},
        {0xFF767676, 0xFFFFFFFF, 4.54}, // the darkest grey that passes on white
        {0xFFFFFFFF, 0xFF2196F3, 3.12},
        {0x80000000, 0xFFFFFFFF, 4.00}, // half-transparent black: mid grey over white
    };
    for (const auto &c : cases)
        EXPECT_NEAR(ColorExtension::contrastRatio(QColor::fromRgba(c.foreground),
                                                  QColor::fromRgba(c.background)),
                    c.ratio, 0.01)
            << std::hex << c.foreground << " on " << c.background;
}

TEST(ColorContrast, ReadableColoursChangeOnlyWhatFails)
{
    namespace CE = ColorExtension;
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QColor black = QColor::fromRgba(0xFF000000);
    // Black or white by the ratio, not by a luma threshold: black on a bright blue and an amber.
    const struct
    {
        quint32 background;
        QColor expected;
    } onColours[] = {{0xFF2196F3, black},
                     {0xFFFFC107, black},
                     {0xFF1A255E, white},
                     {0xFF9C9C9C, black},
                     {0xFF005CB2, white}};
    for (const auto &c : onColours)
        EXPECT_EQ(CE::readableBlackOrWhite(QColor::fromRgba(c.background)), c.expected)
            << std::hex << c.background;

    // The fourth row fixes the direction: white on 9C9C9C reaches only about 2.7, so the pale grey
    // has to go darker, past its background, although it starts out lighter.
    const struct
    {
        quint32 color, background;
        double min;
    } fixes[] = {
        {0xFF005CB2, 0xFFFFFFFF, 4.5}, // passes: kept
        {0xFF00ADF0, 0xFFFFFFFF, 4.5}, // a light cyan on white: darker
        {0xFFE9EAEE, 0xFFFFFFFF, 4.5}, // light grey on white
        {0xFFB3B3B3, 0xFF9C9C9C, 4.5}, // pale on a mid grey: darker
        {0xFF3A3A3A, 0xFF000000, 3.0}, // dark on black: lighter
    };
    for (const auto &c : fixes) {
        const QColor color = QColor::fromRgba(c.color);
        const QColor background = QColor::fromRgba(c.background);
        const QColor fixed = CE::readableOn(color, background, c.min);
        EXPECT_GE(CE::contrastRatio(fixed, background), c.min) << std::hex << c.color;
        // A colour that already passes must come back unchanged. Otherwise the hue may shift by 2
        // degrees at most, checked only where there is one: greys, black and white have no hue to
        // compare.
        if (CE::contrastRatio(color, background) >= c.min)
            EXPECT_EQ(fixed, color);
        else if (color.hslSaturation() > 0 && fixed != black && fixed != white)
            EXPECT_NEAR(fixed.hslHue(), color.hslHue(), 2) << std::hex << c.color;
    }
}
