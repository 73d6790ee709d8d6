// Pages and shapes into PDF tokens: millimetres with y down to points with y up.
#include "pdflib_fixture.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/extensions/color_extension.h"

#include <bit>
#include <cmath>
#include <iomanip>
#include <random>

namespace zt::penrova {
namespace {

using namespace testing;
using PdflibPrimitives::BuildContext;

// The placement of a rectangle at (10, 20) of 20 by 10 mm on an A4 page: to its centre
// (20, 272) mm from the page's bottom-left corner, unrotated, unscaled, back by half its size.
const char *kPlaced =
    R"([{"type":"Translate","tx":56.692913,"ty":771.023622,"children":[]},)"
    R"({"type":"Rotate","angle":-0.0,"children":[]},{"type":"Scale","sx":1.0,"sy":1.0,"children":[]},)"
    R"({"type":"Translate","tx":-28.346457,"ty":-14.173228,"children":[]}])";

// R is the double of the value's fixed text with 6 decimals, to the bit: at halves, for values
// already at 6 decimals, below zero and for every magnitude the layout has.
TEST(PdflibShapes, RoundingIsTheFixedTextReadBack)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // 0.0078125 is a power of two and thus an exact half at the sixth decimal, -1e-7 rounds to
    // zero from below, and 999999.9999995 lies at a carry into the next power of ten. The last
    // value is 1 mm in points, and 19.842519685039373 is 7 mm.
    QList<double> values{
        0.0,  -0.0,  0.0078125,      -0.0078125, 0.5,  2.5e-7,           19.842519685039373,
        1e-7, -1e-7, 999999.9999995, 1e6,        1e12, 2.834645669291339};
    for (int i = 0; i < 20000; ++i) {
        // The exponent runs from -3 to 6. Each round adds a value with all its digits, one that
        // already has 6 decimals, and a multiple of half a step: 3 / 2e6 = 0.0000015 lies between
        // 0.000001 and 0.000002, where the digits the double really has decide the direction.
        const double magnitude = std::pow(10.0, double(i % 10) - 3);
        values.append(unit(random) * magnitude);
        values.append(std::round(unit(random) * magnitude * 1e6) / 1e6);
        values.append((std::round(unit(random) * magnitude * 2e6) + 1) / 2e6);
    }
    for (const double v : values) {
        const double expected = QString::number(v, 'f', 6).toDouble();
        const double r = PdflibPrimitives::R(v);
        // The bits are compared because == takes 0.0 and -0.0 for equal, and the sign shows in the
        // written JSON, as in the angle -0.0. The assertion stops at the first mismatch and prints
        // the value with 17 digits, enough to identify the double.
        ASSERT_EQ(std::bit_cast<quint64>(r), std::bit_cast<quint64>(expected))
            << std::setprecision(17) << v;
    }
}

TEST(PdflibShapes, AnInvisibleShapeIsItsPlacementOnly)
{
    struct Case
    {
        const char *what;
        const char *json;
    };
    // None of the shapes names a stroke width, so the fill alone decides. In the second case the
    // first fill 00FF0000 has alpha 0 and counts as no paint even though an opaque one follows.
    // The child of the first case disappears along with its parent's paint.
    const Case cases[] = {
        {"a rectangle without stroke or fill colours, with a child",
         R"({"type":"rectangle","id":"r","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":[],
             "children":[{"type":"rectangle","id":"c"}]})"},
        {"a rectangle whose first fill is transparent",
         R"({"type":"rectangle","id":"r","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":["00FF0000","FF00FF00"]})"},
        {"an ellipse", R"({"type":"ellipse","id":"e","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":["transparent"]})"},
        {"a triangle", R"({"type":"triangle","id":"t","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":[]})"},
        {"a circle", R"({"type":"circle","id":"c","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":[]})"},
        {"a line", R"({"type":"line","id":"l","offset":{"dx":10.0,"dy":20.0},
             "size":{"width":20.0,"height":10.0},"fillColors":[]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokenText(snapshotOf(c.json)),
                  uR"({"type":"Save","children":)"_qs + QString::fromUtf8(kPlaced) + u'}');
    }
}

TEST(PdflibShapes, StrokeAndFillArePaintedApart)
{
    // A stroke shrinks the drawn box by its width and moves the centre by half of it.
    const JsonMapPtr stroked = tokenMap(snapshotOf(
        R"({"type":"rectangle","id":"r","offset":{"dx":10.0,"dy":20.0},"strokeWidth":1.0,
            "size":{"width":20.0,"height":10.0},"fillColors":["transparent"],"radius":2.0})"));
    EXPECT_EQ(childTypes(stroked), (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs,
                                                u"Translate"_qs, u"Strokefillcontext"_qs}));
    // The centre stays where it was without a stroke: in mm, 10 + 0.5 + 19 / 2 = 20 across, and
    // 297 - (20 + 0.5 + 9 / 2) = 272 up. The inset of half the stroke and the smaller half size
    // cancel out.
    EXPECT_EQ(ownKeys(childAt(stroked, {0})),
              uR"({"type":"Translate","tx":56.692913,"ty":771.023622})"_qs);
    EXPECT_EQ(ownKeys(childAt(stroked, {3})),
              uR"({"type":"Translate","tx":-26.929134,"ty":-12.755906})"_qs);
    EXPECT_EQ(childTypes(childAt(stroked, {4})), (QStringList{u"Stroke"_qs, u"Rectangle"_qs}));
    EXPECT_EQ(ownKeys(childAt(stroked, {4, 0})),
              uR"({"type":"Stroke","weight":2.834646,"linecap":"butt","linejoin":"miter",)"
              uR"("miterLimit":4.0,"alpha":1.0,"tint":1.0,"color":")"_qs +
                  BuildContext().colorName(0xFF000000u) + uR"(","dashArray":""})"_qs);
    // The box is 19 mm = 53.858268 by 9 mm = 25.511811 points, which keeps the outer edge of the 1
    // mm stroke, half of it outside the path, on the element's 20 by 10 mm. The radius of 2 mm is
    // not reduced by the stroke.
    EXPECT_EQ(ownKeys(childAt(stroked, {4, 1})),
              uR"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":53.858268,"ury":25.511811,)"
              uR"("radius":5.669291,"clip":false})"_qs);

    const JsonMapPtr filled = tokenMap(snapshotOf(
        R"({"type":"rectangle","id":"r","size":{"width":20.0,"height":10.0},
            "fillColors":["80336699"],"children":[{"type":"rectangle","id":"c"}]})"));
    EXPECT_EQ(childTypes(childAt(filled, {4})), (QStringList{u"Fill"_qs, u"Rectangle"_qs}));
    // The alpha 0x80 gives 128 / 255 = 0.501961 at 6 decimals. It goes into the Fill, not into the
    // colour's name.
    EXPECT_EQ(ownKeys(childAt(filled, {4, 0})),
              uR"({"type":"Fill","alpha":0.501961,"tint":1.0,"color":")"_qs +
                  BuildContext().colorName(0x80336699u) + uR"("})"_qs);
    EXPECT_EQ(ownKeys(childAt(filled, {4, 1})),
              uR"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":56.692913,"ury":28.346457,)"
              uR"("radius":0.0,"clip":false})"_qs);
    EXPECT_EQ(childTypes(childAt(filled, {4, 1})), QStringList{u"Save"_qs})
        << "the child is drawn inside the shape";
}

TEST(PdflibShapes, TintsAreFractionsUnrounded)
{
    struct Case
    {
        const char *tints;
        double tint;
    };
    // No tint means full colour. 128 / 255 keeps all its digits, unlike the alpha of a fill, and
    // of two tints the first counts: [0, 255] gives 0.0.
    for (const Case &c :
         {Case{"[]", 1.0}, Case{"[128]", 0.5019607843137255}, Case{"[0, 255]", 0.0}}) {
        SCOPED_TRACE(c.tints);
        const QByteArray json = R"({"type":"rectangle","id":"r","fillColors":["FF336699"],
            "strokeWidth":1.0,"strokeTint":51,"fillTints":)" +
                                QByteArray(c.tints) + "}";
        const JsonMapPtr paint = childAt(tokenMap(snapshotOf(json.constData())), {4});
        EXPECT_EQ(childAt(paint, {1})->value(u"tint").toDouble(), c.tint);
        EXPECT_EQ(childAt(paint, {0})->value(u"tint").toDouble(), 0.2) << "51 / 255";
    }
}

// The A4 page of 210 by 297 mm: 10 mm of media around the trim box, 3 mm of bleed; the
// background and the clip cover the bleed box, and the elements are placed from the trim box.
TEST(PdflibShapes, ThePageHasItsBoxesMarksAndCutOutlines)
{
    const PenrovaElementSnapshot page = snapshotOf(
        R"({"type":"page","id":"p","fillColors":["FFFFFFFF"],"size":{"width":210.0,"height":297.0},
            "children":[{"type":"grid","id":"g","children":[{"type":"rectangle","id":"x"}]},
                        {"type":"container","id":"c"},{"type":"rectangle","id":"r"}]})",
        QSizeF(999, 999));
    const JsonMapPtr map = tokenMap(page);
    // In mm the media box is 210 + 20 = 230 by 297 + 20 = 317, the trim box runs from 10 to 220
    // and 307, and the bleed box from 7 to 223 and 310. Times 72 / 25.4 these are the points
    // below, for example 230 mm = 651.968504.
    EXPECT_EQ(
        ownKeys(map),
        uR"({"type":"Page","width":651.968504,"height":898.582677,"master":"","masterpage":1,)"
        uR"("masterpages":"","template":"","templatepage":1,"options":"topdown=false",)"
        uR"("mediabox":"0.0 0.0 651.968504 898.582677","cropbox":"",)"
        uR"("trimbox":"28.346457 28.346457 623.622047 870.23622",)"
        uR"("bleedbox":"19.84252 19.84252 632.125984 878.740157","artbox":""})"_qs);
    EXPECT_EQ(childTypes(map), (QStringList{u"Layer"_qs, u"Layer"_qs, u"Layer"_qs}));

    const JsonMapPtr content = childAt(map, {0, 0});
    EXPECT_EQ(childAt(map, {0})->value(u"name").toString(), u"Pagina");
    EXPECT_EQ(childTypes(content), (QStringList{u"Translate"_qs, u"Strokefillcontext"_qs,
                                                u"Rectangle"_qs, u"Translate"_qs, u"Save"_qs}))
        << "the grid and the container are left out with what they hold";
    // The origin moves to the corner of the bleed box, 10 - 3 = 7 mm, so the background and the
    // clip can start at 0. Their size is 216 by 303 mm, the trim size plus 3 mm on either side.
    EXPECT_EQ(ownKeys(childAt(content, {0})),
              uR"({"type":"Translate","tx":19.84252,"ty":19.84252})"_qs);
    EXPECT_EQ(ownKeys(childAt(content, {1, 1})),
              uR"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":612.283465,"ury":858.897638,)"
              uR"("clip":false})"_qs);
    // The clip repeats the background's box and comes after it but before the elements, so what an
    // element draws beyond the bleed is cut off.
    EXPECT_EQ(ownKeys(childAt(content, {2})),
              uR"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":612.283465,"ury":858.897638,)"
              uR"("clip":true})"_qs);
    EXPECT_EQ(ownKeys(childAt(content, {3})),
              uR"({"type":"Translate","tx":8.503937,"ty":8.503937})"_qs);

    const JsonMapPtr marks = childAt(map, {1, 0, 0});
    EXPECT_EQ(childAt(map, {1})->value(u"name").toString(), u"Register");
    // One Stroke and two lines for each of the four corners. The loop below reads children 1 to 8,
    // so the count is asserted before it.
    ASSERT_EQ(childTypes(marks).size(), 9);
    EXPECT_EQ(childAt(marks, {0})->value(u"color").toString(), u"black");
    EXPECT_EQ(childAt(marks, {0})->value(u"weight").toDouble(), 0.283465);
    // Each mark continues a trim edge and runs between the media edge and the bleed box: the first
    // lies at the trim top, y 870.23622, from x 0.0 to 19.84252, which is 7 mm. Stopping there
    // keeps the marks out of the bleed.
    const QStringList lines = {u"0.0 870.23622 19.84252 870.23622"_qs,
                               u"28.346457 898.582677 28.346457 878.740157"_qs,
                               u"632.125984 870.23622 651.968504 870.23622"_qs,
                               u"623.622047 898.582677 623.622047 878.740157"_qs,
                               u"0.0 28.346457 19.84252 28.346457"_qs,
                               u"28.346457 0.0 28.346457 19.84252"_qs,
                               u"632.125984 28.346457 651.968504 28.346457"_qs,
                               u"623.622047 0.0 623.622047 19.84252"_qs};
    for (int i = 0; i < 8; ++i) {
        const JsonMapPtr line = childAt(marks, {i + 1});
        QStringList values;
        for (const char *key : {"llx", "lly", "urx", "ury"})
            values.append(QString::fromUtf8(writeJson(line->value(QString::fromLatin1(key)))));
        EXPECT_EQ(values.join(u' '), lines[i]) << "crop mark " << i + 1;
    }

    const JsonMapPtr outlines = childAt(map, {2, 0});
    EXPECT_EQ(childAt(map, {2})->value(u"name").toString(), u"Snij-file");
    EXPECT_EQ(childTypes(outlines),
              (QStringList{u"Graphicsstate"_qs, u"Stroke"_qs, u"Rectangle"_qs, u"Rectangle"_qs}));
    EXPECT_EQ(childAt(outlines, {1})->value(u"color").toString(), u"cmyk(0,1,0,0)");
    // The corners are given from the top down, so lly is greater than ury here; code that reads
    // these tokens cannot take lly for the lower edge.
    EXPECT_EQ(ownKeys(childAt(outlines, {2})),
              uR"({"type":"Rectangle","llx":28.346457,"lly":870.23622,"urx":623.622047,)"
              uR"("ury":28.346457,"clip":false,"comment":"trimbox"})"_qs);
    EXPECT_EQ(ownKeys(childAt(outlines, {3})),
              uR"({"type":"Rectangle","llx":19.84252,"lly":878.740157,"urx":632.125984,)"
              uR"("ury":19.84252,"clip":false,"comment":"bleedbox"})"_qs);

    // Without a visible fill the page has the clip alone.
    const JsonMapPtr unfilled = tokenMap(snapshotOf(
        R"({"type":"page","id":"p","fillColors":["00FFFFFF"],"size":{"width":210.0,"height":297.0}})"));
    // A first fill with alpha 0 drops the whole Strokefillcontext, which moves the clip from index
    // 2 to 1. The elements are still clipped and placed from the trim corner.
    EXPECT_EQ(childTypes(childAt(unfilled, {0, 0})),
              (QStringList{u"Translate"_qs, u"Rectangle"_qs, u"Translate"_qs}));
}

TEST(PdflibShapes, APlaceholderIsPlacedByItsStrokeAndDrawnThin)
{
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"placeholder","id":"p","strokeWidth":2.0,"strokeColor":"FFFF0000",
            "size":{"width":50.0,"height":30.0},"fillColors":["transparent"]})"));
    EXPECT_EQ(ownKeys(childAt(map, {0})),
              uR"({"type":"Translate","tx":70.866142,"ty":799.370079})"_qs);
    // Half of the box less the 2 mm stroke: 48 by 28 mm give 24 mm = 68.031496 and 14 mm =
    // 39.685039 points.
    EXPECT_EQ(ownKeys(childAt(map, {3})),
              uR"({"type":"Translate","tx":-68.031496,"ty":-39.685039})"_qs);
    const JsonMapPtr paint = childAt(map, {4});
    EXPECT_EQ(childTypes(paint),
              (QStringList{u"Stroke"_qs, u"Rectangle"_qs, u"Line"_qs, u"Line"_qs}))
        << "drawn although it has no fill";
    // The document's stroke width and colour are not what is drawn: 0.566929 points are 0.2 mm,
    // and the colour is black instead of red. The width of 2 mm counts for the placement and the
    // rectangle's size.
    EXPECT_EQ(ownKeys(childAt(paint, {0})),
              uR"({"type":"Stroke","weight":0.566929,"linecap":"butt","linejoin":"miter",)"
              uR"("miterLimit":4.0,"alpha":1.0,"tint":1.0,"color":")"_qs +
                  colors::hex2name(u"000000"_qs) + uR"(","dashArray":""})"_qs);
    EXPECT_EQ(ownKeys(childAt(paint, {1})),
              uR"({"type":"Rectangle","llx":0.0,"lly":0.0,"urx":136.062992,"ury":79.370079,)"
              uR"("clip":false})"_qs);
    // The diagonals span the full 50 by 30 mm, not the 48 by 28 mm of the rectangle before them.
    EXPECT_EQ(ownKeys(childAt(paint, {2})),
              uR"({"type":"Line","llx":0.0,"lly":0.0,"urx":141.732283,"ury":85.03937})"_qs);
    EXPECT_EQ(ownKeys(childAt(paint, {3})),
              uR"({"type":"Line","llx":141.732283,"lly":0.0,"urx":0.0,"ury":85.03937})"_qs);
}

TEST(PdflibShapes, ALineRunsAcrossItsBoxByItsMode)
{
    struct Case
    {
        const char *mode;
        const char *line;
    };
    // With y upwards and a box of 20 by 10 mm, north stands at the middle of the width, x = 10 mm
    // = 28.346457, and east at half the height, 5 mm = 14.173228. The two diagonals differ in the
    // corner they start from: north_east at the bottom left, south_east at the top left.
    const Case cases[] = {
        {"north", R"({"type":"Line","llx":28.346457,"lly":0.0,"urx":28.346457,"ury":28.346457})"},
        {"north_east", R"({"type":"Line","llx":0.0,"lly":0.0,"urx":56.692913,"ury":28.346457})"},
        {"east", R"({"type":"Line","llx":0.0,"lly":14.173228,"urx":56.692913,"ury":14.173228})"},
        {"south_east", R"({"type":"Line","llx":0.0,"lly":28.346457,"urx":56.692913,"ury":0.0})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const QByteArray json =
            R"({"type":"line","id":"l","offset":{"dx":10.0,"dy":20.0},"strokeWidth":0.5,
                "strokeCap":"square","fillColors":["FFFF0000"],"size":{"width":20.0,"height":10.0},
                "children":[{"type":"rectangle","id":"c"}],"lineMode":")" +
            QByteArray(c.mode) + "\"}";
        const JsonMapPtr map = tokenMap(snapshotOf(json.constData()));
        // The line's box is its own: the stroke moves nothing.
        EXPECT_EQ(ownKeys(childAt(map, {0})),
                  uR"({"type":"Translate","tx":56.692913,"ty":771.023622})"_qs);
        EXPECT_EQ(childTypes(childAt(map, {4})), (QStringList{u"Stroke"_qs, u"Line"_qs}))
            << "no fill, no children";
        // PDFlib's name for a square cap is projecting.
        EXPECT_EQ(childAt(map, {4, 0})->value(u"linecap").toString(), u"projecting");
        EXPECT_EQ(ownKeys(childAt(map, {4, 1})), QString::fromUtf8(c.line));
    }
    // A fill keeps an unstroked line, which then has no paint at all.
    const JsonMapPtr fillOnly =
        tokenMap(snapshotOf(R"({"type":"line","id":"l","size":{"width":20.0,"height":10.0}})"));
    // The default fill makes this line count as visible, unlike the line with an empty fill list
    // among the invisible shapes, which ends after its placement.
    EXPECT_EQ(childTypes(childAt(fillOnly, {4})), QStringList{u"Line"_qs});
}

TEST(PdflibShapes, ACircleIsAStrokeArcAndAFillArc)
{
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"circle","id":"c","strokeWidth":1.0,"strokeCap":"round","startAngle":30.0,
            "endAngle":300.0,"size":{"width":20.0,"height":10.0},"fillColors":["FF336699"],
            "children":[{"type":"rectangle","id":"x"}]})"));
    EXPECT_EQ(ownKeys(childAt(map, {0})),
              uR"({"type":"Translate","tx":28.346457,"ty":827.716535})"_qs);
    EXPECT_EQ(childTypes(childAt(map, {4})), (QStringList{u"Stroke"_qs, u"Arc"_qs}));
    EXPECT_EQ(childAt(map, {4, 0})->value(u"linecap").toString(), u"round");
    // The inner box is 19 by 9 mm, and the radius is half its shorter side, 4.5 mm = 12.755906.
    // The angles change sign because y points up here, so 30 to 300 becomes -30 to -300 and keeps
    // its direction on the page.
    EXPECT_EQ(ownKeys(childAt(map, {4, 1})),
              uR"({"type":"Arc","x":26.929134,"y":12.755906,"radius":12.755906,)"
              uR"("startAngle":-30.0,"endAngle":-300.0,"closed":false})"_qs);
    EXPECT_EQ(childTypes(childAt(map, {5})), (QStringList{u"Fill"_qs, u"Arc"_qs}));
    // The fill's radius is 4 mm = 11.338583, half the stroke width less than the stroke's 4.5 mm,
    // so it ends at the inner edge of the stroke instead of running under it.
    EXPECT_EQ(ownKeys(childAt(map, {5, 1})),
              uR"({"type":"Arc","x":26.929134,"y":12.755906,"radius":11.338583,)"
              uR"("startAngle":-30.0,"endAngle":-300.0,"closed":true})"_qs);
    EXPECT_EQ(childTypes(childAt(map, {4, 1})), QStringList{u"Save"_qs});
    EXPECT_EQ(childTypes(childAt(map, {5, 1})), QStringList{u"Save"_qs}) << "the children twice";
}

TEST(PdflibShapes, ShapesDrawInTheirInnerBox)
{
    const JsonMapPtr ellipse = tokenMap(snapshotOf(
        R"({"type":"ellipse","id":"e","strokeWidth":1.0,"strokeCap":"round",
            "size":{"width":20.0,"height":10.0},"fillColors":[]})"));
    EXPECT_EQ(childAt(ellipse, {4, 0})->value(u"linecap").toString(), u"round");
    EXPECT_EQ(ownKeys(childAt(ellipse, {4, 1})),
              uR"({"type":"Ellipse","x":26.929134,"y":12.755906,"radiusx":26.929134,)"
              uR"("radiusy":12.755906,"clip":false})"_qs);
    const JsonMapPtr triangle = tokenMap(snapshotOf(
        R"({"type":"triangle","id":"t","strokeWidth":1.0,"strokeCap":"round",
            "size":{"width":20.0,"height":10.0}})"));
    EXPECT_EQ(childAt(triangle, {4, 0})->value(u"linecap").toString(), u"butt")
        << "a triangle keeps the butt cap";
    // Index 2, because the default fill puts a Fill between the Stroke and the shape; the ellipse
    // above has an empty fill list and stands at 1. The points are the middle of the top, the
    // bottom left and the bottom right of 19 by 9 mm.
    EXPECT_EQ(ownKeys(childAt(triangle, {4, 2})),
              uR"({"type":"Triangle","x":26.929134,"y":25.511811,"x2":0.0,"y2":0.0,)"
              uR"("x3":53.858268,"y3":0.0})"_qs);
}

// A group draws nothing of its own; its children are placed from its box, its height their H.
TEST(PdflibShapes, AGroupsChildrenArePlacedInTheGroup)
{
    const JsonMapPtr map = tokenMap(snapshotOf(
        R"({"type":"group","id":"g","offset":{"dx":10.0,"dy":20.0},"strokeWidth":4.0,
            "size":{"width":100.0,"height":50.0},"children":[
            {"type":"rectangle","id":"r","offset":{"dx":5.0,"dy":5.0},
             "size":{"width":10.0,"height":10.0}},{"type":"grid","id":"no"}]})"));
    EXPECT_EQ(childTypes(map), (QStringList{u"Translate"_qs, u"Rotate"_qs, u"Scale"_qs,
                                            u"Translate"_qs, u"Save"_qs}));
    // In mm the centre is 10 + 100 / 2 = 60 across and 297 - (20 + 50 / 2) = 252 up. If the 4 mm
    // stroke counted, the way back below would be 48 and 23 mm instead of 50 and 25.
    EXPECT_EQ(ownKeys(childAt(map, {0})),
              uR"({"type":"Translate","tx":170.07874,"ty":714.330709})"_qs)
        << "a group's stroke moves nothing";
    EXPECT_EQ(ownKeys(childAt(map, {3})),
              uR"({"type":"Translate","tx":-141.732283,"ty":-70.866142})"_qs);
    // The child's centre is 5 + 10 / 2 = 10 mm across and 50 - (5 + 10 / 2) = 40 mm up, 113.385827
    // points: y is flipped within the group's height of 50 mm, not the page's 297.
    EXPECT_EQ(ownKeys(childAt(map, {4, 0})),
              uR"({"type":"Translate","tx":28.346457,"ty":113.385827})"_qs);
}

TEST(PdflibShapes, ColoursAreNamedByTheTablesElseByTheirHex)
{
    // The first of a few colours that no table holds, and the tables' black.
    QRgb unnamed = 0;
    // Zero serves as not found, since it is none of the candidates; the assertion after the loop
    // stops the test if the tables name them all.
    for (const QRgb candidate : {0xFF123457u, 0xFF0A1B2Cu, 0xFF13579Bu, 0xFF2468ACu}) {
        if (colors::hex2name(ColorExtension::toHtmlHex(QColor::fromRgba(candidate))).isEmpty()) {
            unnamed = candidate;
            break;
        }
    }
    ASSERT_NE(unnamed, 0u);
    BuildContext context;
    EXPECT_EQ(context.colorName(unnamed), ColorExtension::toHtmlHex(QColor::fromRgba(unnamed)));
    ASSERT_FALSE(colors::hex2name(u"1E90FF"_qs).isEmpty());
    EXPECT_EQ(context.colorName(0x801E90FFu), colors::hex2name(u"1E90FF"_qs))
        << "the alpha is the stroke's or fill's own";
    EXPECT_EQ(context.colorName(0u), u"transparent");
}

} // namespace
} // namespace zt::penrova
