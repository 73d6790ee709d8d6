/*
 * Checks the icon table, the icon painter and the widgets that show icons against each other. The
 * table tests walk the rows by number, from 0 up to the table's count, and compare each row's
 * name, drawing and font data. The painting tests draw into transparent images and judge the
 * result by its pixels: how many carry ink, what colour they have, or whether they equal a plain
 * text drawing. The widget tests read the current theme, which is shared by the whole process, so
 * a test that applies its own theme puts the standard light one back.
 */
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_captured_log.h"

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <set>

using namespace zt;

namespace {
// Makes an enum value from a row number without a range check, so callers keep the number between
// 0 and the table's count.
ZTIcons icon(int i)
{
    return static_cast<ZTIcons>(i);
}

// Counts pixels with alpha above 0, so a faint edge pixel counts as much as a solid one and the
// colour plays no part.
int inkedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
}

// Paints on a clear ground, so that whatever has alpha afterwards was put there by the painter.
QImage paintedIcon(ZTIcons value, const QColor &color = Qt::black)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    ZTIconPainter::paint(p, QRectF(0, 0, 24, 24), value, color, 24);
    // The painter has to let go of the image before it is handed back, since p is still in scope
    // at the return.
    p.end();
    return image;
}
} // namespace

TEST(ZTIcons, EveryValueHasOneDrawingThatInks)
{
    int svgRows = 0, imposition = 0, font = 0;
    for (int i = 0; i < ZTIconTable::count(); ++i) {
        SCOPED_TRACE(ZTIconTable::name(icon(i)).toStdString());
        const auto svg = ZTIconTable::svg(icon(i));
        const auto glyph = ZTIconTable::impositionSvg(icon(i));
        const auto data = ZTIconTable::iconData(icon(i));
        // The two kinds of SVG drawing exclude each other. A row without line art must have icon
        // data, so an imposition row needs both its SVG and its data.
        EXPECT_FALSE(svg && glyph);
        EXPECT_TRUE(svg || data);
        if (svg || glyph) {
            const QString text = (svg ? svg : glyph)->svg;
            // The fixed beginning puts the text's first stroke-width on the root element, which is
            // the one that thinned() rewrites.
            EXPECT_TRUE(text.startsWith(QStringLiteral(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 "
                "0 24 24\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"")));
            EXPECT_TRUE(QSvgRenderer(text.toUtf8()).isValid());
        }
        svgRows += svg ? 1 : 0;
        imposition += glyph ? 1 : 0;
        // Rows with neither SVG are drawn from the font.
        font += (!svg && !glyph) ? 1 : 0;
        // A threshold above 0 keeps a few stray pixels from passing as a drawing.
        EXPECT_GT(inkedPixels(paintedIcon(icon(i))), 8);
        // The round trip from value to name and back fails if two rows share a name, because one
        // name can't lead to both.
        EXPECT_EQ(ZTIconTable::fromName(ZTIconTable::name(icon(i))), icon(i));
    }
    // Each row adds to one counter when the drawings exclude each other, so 263 rows less 5 and 76
    // leave 182 drawn from the font. Adding or removing an icon means changing these numbers.
    EXPECT_EQ(svgRows + imposition + font, 263);
    EXPECT_EQ(svgRows, 5);
    EXPECT_EQ(imposition, 76);
}

// The groups' constants name the table's rows: each number once, every row reached, and the
// constant's name is the row's (a wrong number would draw another icon under the name).
TEST(ZTIcons, GroupConstantsNameTheirRows)
{
    struct Named
    {
        const char *name;
        ZTIcons icon;
    };
    // The four lists are expanded with a local ZT_ICON that keeps the constant's spelling beside
    // its number, so both can be compared with the table.
    const Named named[] = {
#define ZT_ICON(name, number) {#name, ZTIcons{number}},
#include "pkg_widgets/icons/zt_app_icons.inc"
#include "pkg_widgets/icons/zt_control_icons.inc"
#include "pkg_widgets/icons/zt_file_icons.inc"
#include "pkg_widgets/icons/zt_layout_icons.inc"
#undef ZT_ICON
    };
    std::set<ZTIcons> seen;
    for (const Named &n : named) {
        SCOPED_TRACE(n.name);
        // insert() reports false in second when the number is already in the set.
        EXPECT_TRUE(seen.insert(n.icon).second) << "number given twice";
        // export is a C++ keyword, so the constant carries an underscore that the row's name does
        // not have.
        const QString expected =
            QLatin1String(n.name) == u"export_" ? QStringLiteral("export") : QLatin1String(n.name);
        EXPECT_EQ(ZTIconTable::name(n.icon), expected);
    }
    // Distinct numbers whose names all match, as many as there are rows, leave no row without a
    // constant.
    EXPECT_EQ(static_cast<int>(seen.size()), ZTIconTable::count());
    // The count itself is the first number past the last row, and it has an empty name.
    EXPECT_EQ(ZTIconTable::name(ZTIcons{static_cast<std::uint16_t>(ZTIconTable::count())}),
              QString());
}

TEST(ZTIcons, NamesAndTellingRows)
{
    EXPECT_EQ(ZTIconTable::toString(ZTFileIcons::export_), "ZTIcons.export");
    EXPECT_EQ(ZTIconTable::fromName(QStringLiteral("export")), ZTFileIcons::export_);
    // The constant's spelling is not accepted as a name.
    EXPECT_FALSE(ZTIconTable::fromName(QStringLiteral("export_")));
    EXPECT_EQ(ZTIconTable::toString(ZTLayoutIcons::abc), "ZTIcons.abc");
    struct Row
    {
        ZTIcons icon;
        const char *svgName;
    };
    // In these rows the drawing's name may differ from the icon's: add is drawn as square-plus,
    // while book keeps its own name.
    for (const Row &r : {Row{ZTControlIcons::add, "square-plus"},
                         Row{ZTAppIcons::application, "settings"}, Row{ZTAppIcons::book, "book"},
                         Row{ZTAppIcons::bookmark, "bookmark"}, Row{ZTAppIcons::compose, "puzzle"}})
        EXPECT_EQ(ZTIconTable::svg(r.icon)->name, QLatin1String(r.svgName));
    // add also has its font glyph, hidden by the line-art row.
    EXPECT_EQ(ZTIconTable::iconData(ZTControlIcons::add)->glyphName, "add");
    EXPECT_EQ(ZTIconTable::iconData(ZTLayoutIcons::abc)->glyphName, "abc");
    EXPECT_FALSE(ZTIconTable::svg(ZTLayoutIcons::abc));
}

TEST(ZTIcons, ImpositionGlyphsKeepTheirCodePoints)
{
    const std::pair<ZTIcons, char32_t> pinned[] = {
        {ZTLayoutIcons::anchorCenterBottom, 61697}, {ZTLayoutIcons::anchorCenterCenter, 61698},
        {ZTLayoutIcons::anchorCenterTop, 61699},    {ZTLayoutIcons::anchorHCenter, 61700},
        {ZTLayoutIcons::anchorHLeft, 61701},        {ZTLayoutIcons::anchorHRight, 61702},
        {ZTLayoutIcons::anchorLeftBottom, 61703},   {ZTLayoutIcons::anchorLeftCenter, 61704},
        {ZTLayoutIcons::anchorLeftTop, 61705},      {ZTLayoutIcons::anchorRightBottom, 61706},
        {ZTLayoutIcons::anchorRightCenter, 61707},  {ZTLayoutIcons::anchorRightTop, 61708},
        {ZTLayoutIcons::anchorVBottom, 61709},
    };
    for (const auto &[value, point] : pinned) {
        const auto data = ZTIconTable::iconData(value);
        // Stops here on an empty result, which the lines below would dereference.
        ASSERT_TRUE(data);
        EXPECT_EQ(data->codePoint, point) << ZTIconTable::name(value).toStdString();
        EXPECT_EQ(data->fontFamily, "ZTImpositionIcons");
        EXPECT_EQ(data->glyphName, ZTIconTable::name(value));
        EXPECT_FALSE(data->matchTextDirection);
    }
    // Numbered on in name order, without gaps.
    char32_t last = 0;
    int count = 0;
    for (int i = 0; i < ZTIconTable::count(); ++i) {
        if (ZTIconTable::impositionSvg(icon(i))) {
            const char32_t cp = ZTIconTable::iconData(icon(i))->codePoint;
            EXPECT_GT(cp, last);
            last = cp;
            ++count;
        }
    }
    // Strictly rising numbers that start at 0xF101 (61697, pinned above) and end at 0xF101 + count
    // - 1 can't skip one. With 76 rows the last is 61697 + 75 = 61772.
    EXPECT_EQ(last, 0xF101 + count - 1);
}

TEST(ZTIcons, EachFontNameIsOneGlyphOfThePackagedFont)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/pkg_widgets/fonts/MaterialIcons-Regular.ttf")));
    const QString family = ZTIconTable::materialFontFamily();
    ASSERT_FALSE(family.isEmpty());
    QFont font(family);
    font.setPixelSize(24);
    for (int i = 0; i < ZTIconTable::count(); ++i) {
        const auto data = ZTIconTable::iconData(icon(i));
        // Rows with a code point need no name lookup in the font, so they are left out here.
        if (!data || data->codePoint)
            continue;
        SCOPED_TRACE(data->glyphName.toStdString());
        // The font turns a whole name into one glyph by a ligature. An unknown name would be laid
        // out letter by letter, so "add" would give three glyphs instead of one.
        QTextLayout layout(data->glyphName, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1);
        // Another family here would mean that Qt took the glyph from a fallback font.
        EXPECT_EQ(runs.first().rawFont().familyName(), family);
        ASSERT_EQ(runs.first().glyphIndexes().size(), 1);
        // Index 0 is the font's glyph for missing characters.
        EXPECT_NE(runs.first().glyphIndexes().first(), 0u);
    }
}

// A font icon's glyphs are kept once laid out: every pixel is the one drawText gives, at whole
// and fractional places, in whole and odd sizes, over a ground and on clear pixels, in a
// painter moved or turned (which, like a box of a fractional size, draws the text itself).
TEST(ZTIcons, KeptGlyphsPaintWhatDrawTextPaints)
{
    struct Case
    {
        double size;
        QPointF at;
        QColor color;
        bool turned = false;
    };
    // The sizes and places cover whole and fractional values, and two colours are translucent, so
    // that wrong blending shows as well as a wrong position.
    const QList<Case> cases{
        {24, {0, 0}, Qt::black},      {24, {3.5, 7.25}, QColor(0x1A, 0x1C, 0x1E, 222)},
        {16, {10.33, 2.66}, Qt::red}, {18.5, {0.75, 0.5}, QColor(0, 0, 0, 97)},
        {96, {1, 2}, Qt::white},      {24, {4.5, 4.5}, Qt::blue, true}};
    int fontIcons = 0;
    for (int i = 0; i < ZTIconTable::count(); ++i) {
        const auto data = ZTIconTable::iconData(icon(i));
        // Leaves the rows that the painter draws from the font; an SVG drawing hides a font glyph
        // of the same row.
        if (!data || data->fontFamily.isEmpty() || ZTIconTable::svg(icon(i)) ||
            ZTIconTable::impositionSvg(icon(i)))
            continue;
        ++fontIcons;
        // Every fourth icon keeps the run short; both kinds of text (code point, glyph name)
        // are among them.
        if (i % 4 != 0 && !data->codePoint)
            continue;
        for (const Case &c : cases) {
            SCOPED_TRACE(ZTIconTable::name(icon(i)).toStdString() + " " + std::to_string(c.size));
            for (const QColor ground : {QColor(Qt::transparent), QColor(0xFD, 0xFC, 0xFF)}) {
                QImage kept(120, 120, QImage::Format_ARGB32_Premultiplied);
                kept.fill(ground);
                // The copy shares its pixels until one of the images is painted on, so both start
                // from the same ground.
                QImage drawn = kept;
                // The rectangle is 4 larger than the icon, so centring matters. Size 24 at (3.5,
                // 7.25) gives a 28 wide rectangle with its centre at (17.5, 21.25), and the icon's
                // box starts at (5.5, 9.25).
                const QRectF rect(c.at, QSizeF(c.size + 4, c.size + 4));
                for (int pass = 0; pass < 2; ++pass) { // laid out, then from the kept glyphs
                    QPainter p(&kept);
                    if (c.turned)
                        p.rotate(10);
                    ZTIconPainter::paint(p, rect, icon(i), c.color, c.size);
                }
                // Also drawn twice, because a translucent colour and soft edges grow denser with
                // the second pass.
                for (int pass = 0; pass < 2; ++pass) {
                    QPainter p(&drawn);
                    if (c.turned)
                        p.rotate(10);
                    QFont font(data->fontFamily);
                    // Font sizes are whole pixels while the box keeps its fraction: 18.5 rounds to
                    // 19, drawn centred in a box of 18.5.
                    font.setPixelSize(int(std::lround(c.size)));
                    p.setFont(font);
                    p.setPen(c.color);
                    const QRectF box(rect.center().x() - c.size / 2, rect.center().y() - c.size / 2,
                                     c.size, c.size);
                    const QString text =
                        data->codePoint ? QString::fromUcs4(&data->codePoint, 1) : data->glyphName;
                    p.drawText(box, Qt::AlignCenter, text);
                }
                ASSERT_EQ(kept, drawn);
            }
        }
    }
    // Without a font icon the loop would compare nothing and still pass.
    EXPECT_GT(fontIcons, 0);
}

// The icon colour comes from the nearest ancestor that sets it, past ones with other dynamic
// properties or none; the widget's own does not count.
TEST(ZTIconPainter, TheInheritedColourIsTheNearestAncestorsOwn)
{
    // The top widget lives on the stack and deletes the three below it, so none is freed here.
    QWidget top;
    auto *middle = new QWidget(&top);
    auto *near = new QWidget(middle);
    auto *leaf = new QWidget(near);
    EXPECT_EQ(ZTIconPainter::inheritedColor(leaf), std::nullopt);
    top.setProperty(ZTIconPainter::kInheritedIconColor, QColor(Qt::red));
    near->setProperty("somethingElse", 3);
    leaf->setProperty(ZTIconPainter::kInheritedIconColor, QColor(Qt::green));
    EXPECT_EQ(ZTIconPainter::inheritedColor(leaf), QColor(Qt::red));
    // Blue on the closer ancestor now hides the red of the top widget.
    middle->setProperty(ZTIconPainter::kInheritedIconColor, QColor(Qt::blue));
    EXPECT_EQ(ZTIconPainter::inheritedColor(leaf), QColor(Qt::blue));
    EXPECT_EQ(ZTIconPainter::inheritedColor(nullptr), std::nullopt);
}

// Covers the line-art path from SVG text to a coloured pixmap, and then the widget that shows it.
TEST(ZTSvgIcon, ThinsOnlyTheFirstStrokeWidthAndColoursEveryPixel)
{
    const QString svg = QStringLiteral("<svg stroke-width=\"2\"><path stroke-width=\"2\"/></svg>");
    EXPECT_EQ(ZTIconPainter::thinned(svg),
              "<svg stroke-width=\"1.6\"><path stroke-width=\"2\"/></svg>");
    const QImage image = ZTIconPainter::svgPixmap(ZTIconTable::svg(ZTAppIcons::bookmark)->svg,
                                                  QColor(0xFF, 0, 0), 24)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    int red = 0, other = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Edge pixels are partly covered; their rounding says little about the colour.
            if (c.alpha() < 128)
                continue;
            (c.red() >= 250 && c.green() <= 5 && c.blue() <= 5 ? red : other)++;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);
    // Text that can't be read as SVG gives a null pixmap, not a blank one.
    EXPECT_TRUE(ZTIconPainter::svgPixmap(QStringLiteral("not svg"), Qt::red, 24).isNull());

    ZTSvgIcon own(*ZTIconTable::svg(ZTAppIcons::book), QColor(Qt::green), 16);
    EXPECT_EQ(own.size(), QSize(16, 16));
    EXPECT_EQ(own.effectiveColor(), QColor(Qt::green));
    // Without a colour of its own the widget takes the theme's icon colour, or black when the
    // theme sets none.
    ZTSvgIcon plain(*ZTIconTable::svg(ZTAppIcons::book), std::nullopt, 16);
    EXPECT_EQ(plain.effectiveColor(), ThemeQt::current().iconTheme.color.value_or(Qt::black));
    EXPECT_GT(inkedPixels(own.grab().toImage()), 8);
}

TEST(ZTIcon, SizeAndColourFallBackToTheTheme)
{
    ThemeData theme = ThemeData::standardLight();
    theme.iconTheme = ZTIconThemeData{QColor(0x12, 0x34, 0x56), 18.0};
    ThemeQt::apply(theme);
    ZTIcon fallback(ZTControlIcons::search);
    EXPECT_EQ(fallback.effectiveSize(), 18.0);
    EXPECT_EQ(fallback.effectiveColor(), QColor(0x12, 0x34, 0x56));
    ZTIcon own(ZTControlIcons::search, QColor(Qt::red), 32.0);
    EXPECT_EQ(own.effectiveSize(), 32.0);
    EXPECT_EQ(own.size(), QSize(32, 32));
    EXPECT_EQ(own.effectiveColor(), QColor(Qt::red));
    // With neither the widget nor the theme giving a size, 24 is used.
    theme.iconTheme = ZTIconThemeData{};
    ThemeQt::apply(theme);
    EXPECT_EQ(ZTIcon(ZTControlIcons::search).effectiveSize(), 24.0);
    // The theme outlives this test, so the standard one is put back for those that follow.
    ThemeQt::apply(ThemeData::standardLight());
    qApp->setStyleSheet(QString());
    EXPECT_GT(inkedPixels(own.grab().toImage()), 8);
}

TEST(ZTIcon, AValueWithoutDrawingPaintsNothingAndLogsOnce)
{
    // Must be capturing before the first paint, since the second paint of the same value is
    // expected to add no message.
    zt::testing::CapturedLog log(QStringLiteral("ZTIcon"));
    // Five past the count, 268 with 263 rows, so no row matches.
    const auto missing = static_cast<ZTIcons>(ZTIconTable::count() + 5);
    EXPECT_EQ(inkedPixels(paintedIcon(missing)), 0);
    EXPECT_EQ(inkedPixels(paintedIcon(missing)), 0);
    EXPECT_EQ(log.messages(QStringLiteral("ZTIcon"), Level::WARNING).size(), 1);
}
