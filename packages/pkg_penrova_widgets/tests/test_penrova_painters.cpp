/*
 * Draws with the painters on small images and reads single points back, to check where fill,
 * stroke, grid rules, guides, trim marks and handles fall. Coordinates passed to the image are in
 * the painter's units, and the sample points lie just inside or just outside an expected edge. The
 * shape painters need only a set of properties. The grid and guide painters also read the canvas,
 * so their fixture loads a document and changes selection, rotation and snap between drawings.
 */
#include "penrova_widgets_fixture.h"

#include "pkg_penrova/geometry/penrova_handles.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/painters/penrova_painters.h"

namespace zt::penrova::testing {
namespace {

// An opaque blue fill with a black stroke on white paper, so that a sampled point tells fill,
// stroke and untouched ground apart.
ElementProperties shape(QSizeF size, QRgb fill = 0xFF2196F3u)
{
    ElementProperties p;
    p.size = size;
    p.fillColors = {fill};
    p.strokeColor = 0xFF000000u;
    return p;
}

TEST(PenrovaPainters, OvalAndQuarterPieWithAnOpenArc)
{
    ElementProperties full = shape({40, 40});
    const Drawn oval = Drawn::of({40, 40}, [&](QPainter &p) {
        CirclePainter(full).paint(p, {40, 40});
    });
    EXPECT_FALSE(oval.white(20, 20));
    EXPECT_TRUE(oval.white(2, 2)) << "outside the oval";

    ElementProperties quarter = shape({40, 40});
    // Angles run clockwise from the right, because y grows downwards: 0 to 90 is the quarter below
    // right.
    quarter.endAngle = 90;
    quarter.strokeWidth = 2;
    const Drawn pie = Drawn::of({40, 40}, [&](QPainter &p) {
        CirclePainter(quarter).paint(p, {40, 40});
    });
    EXPECT_EQ(pie.at(30, 26), QColor(0xFF2196F3)) << "the quarter below right, filled";
    EXPECT_TRUE(pie.white(30, 14)) << "nothing above the centre";
    EXPECT_TRUE(pie.white(14, 26)) << "nothing left of the centre";
    // The radius is half of 40 less half the stroke, 20 - 1 = 19. At 60 degrees that gives x = 20
    // + 19 * 0.5 = 29.5 and y = 20 + 19 * 0.866 = 36.45.
    EXPECT_TRUE(pie.dark(29.5, 36.45)) << "the arc is stroked (at 60 degrees, radius 19)";
    // A stroke 2 wide along this radius would cover y from 19 to 21, so a point at 20.6 would be
    // black instead of blue.
    EXPECT_EQ(pie.at(30, 20.6), QColor(0xFF2196F3)) << "no radius stroked along the right";
    EXPECT_EQ(pie.at(20.6, 30), QColor(0xFF2196F3)) << "no radius stroked down";

    // Keeps the black stroke 2 wide, so a blank image shows that the missing fill alone stops the
    // painting.
    ElementProperties unfilled = quarter;
    unfilled.fillColors.clear();
    EXPECT_TRUE(Drawn::of({40, 40},
                          [&](QPainter &p) {
                              CirclePainter(unfilled).paint(p, {40, 40});
                          })
                    .blank())
        << "without a fill colour nothing, stroke included";
}

TEST(PenrovaPainters, RectangleStrokeAtRadiusZeroAndFive)
{
    ElementProperties r = shape({40, 40});
    r.strokeWidth = 4;
    const Drawn sharp = Drawn::of({40, 40}, [&](QPainter &p) {
        RectanglePainter(r).paint(p, {40, 40});
    });
    EXPECT_TRUE(sharp.dark(1, 20)) << "the stroke from 0 to 4";
    EXPECT_TRUE(sharp.dark(3.5, 20));
    EXPECT_EQ(sharp.at(4.5, 20), QColor(0xFF2196F3)) << "the fill from 4";
    EXPECT_TRUE(sharp.dark(0.5, 0.5)) << "a square corner";

    // The edge and fill are sampled at the same places as before; only the corner may differ.
    r.radius = 5;
    const Drawn round = Drawn::of({40, 40}, [&](QPainter &p) {
        RectanglePainter(r).paint(p, {40, 40});
    });
    EXPECT_TRUE(round.dark(1, 20)) << "one rounded rectangle 2 in, stroked";
    EXPECT_EQ(round.at(4.5, 20), QColor(0xFF2196F3));
    EXPECT_TRUE(round.white(0.5, 0.5)) << "the corner is rounded";
}

TEST(PenrovaPainters, TriangleCornersStaySharpAndALineIgnoresTheTint)
{
    ElementProperties t = shape({40, 40});
    t.strokeWidth = 4;
    // The image is 20 higher than the triangle and the drawing starts 10 down, because the mitre
    // rises above the triangle's own box and would be cut off otherwise. The apex is sampled at y
    // = 9.5, half a unit above that box.
    const Drawn tri = Drawn::of({40, 60},
                                [&](QPainter &p) {
                                    TrianglePainter(t).paint(p, {40, 40});
                                },
                                4, {0, 10});
    // The mitre of the apex reaches far above the stroke's corner at y = 2.
    EXPECT_TRUE(tri.dark(20, 10 + 2 - 2.5)) << "mitred, not bevelled";
    EXPECT_EQ(tri.at(20, 10 + 30), QColor(0xFF2196F3));

    ElementProperties line = shape({40, 40});
    line.lineMode = LineMode::north_east;
    line.strokeWidth = 2;
    line.strokeColor = 0xFFFF0000u;
    line.strokeTint = 0; // a tinted stroke would be white
    const Drawn drawn = Drawn::of({40, 40}, [&](QPainter &p) {
        LinePainter(line).paint(p, {40, 40});
    });
    EXPECT_EQ(drawn.at(20, 20), QColor(Qt::red));
    EXPECT_EQ(drawn.at(2, 38), QColor(Qt::red)) << "from the bottom left";
    EXPECT_EQ(drawn.at(38, 2), QColor(Qt::red)) << "to the top right";
    EXPECT_TRUE(drawn.white(2, 2));
}

// A grid 52 high on the first of two pages, and an element on each page.
const char *kGridPages = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 100.0, "height": 100.0}, "children": [
    {"type": "grid", "id": "g", "spacing": 5.0, "size": {"width": 40.0, "height": 52.0}},
    {"type": "rectangle", "id": "r", "offset": {"dx": 2.0, "dy": 70.0},
     "size": {"width": 20.0, "height": 10.0}}]},
  {"type": "page", "id": "q", "size": {"width": 100.0, "height": 100.0}, "children": [
    {"type": "rectangle", "id": "s"}]}]})";

class GridAndGuidesTest : public CanvasModelFixture
{
protected:
    void SetUp() override { make(kGridPages); }
    // The spacing is stored in the model and outlives the call, so each call sets it again, to 5
    // unless told otherwise.
    Drawn grid(double spacing = 5)
    {
        element("g").setSpacing(spacing);
        return Drawn::of({40, 52}, [&](QPainter &p) {
            GridPainter(*canvas, element("g")).paint(p, {40, 52});
        });
    }
};

TEST_F(GridAndGuidesTest, RulesEveryFiveDownToFiftyAndTheSidesToTheLastRule)
{
    const Drawn d = grid();
    // Runs of drawn pixels down the middle: one per rule, 0 ... 50.
    int rules = 0;
    bool inRule = false;
    // Column 80 is x = 20, at four pixels to the unit. A rule may be several pixels thick, so only
    // the step from white to drawn counts: 50 / 5 + 1 = 11 rules. The next would be at 55, beyond
    // the height of 52.
    for (int y = 0; y < d.image.height(); ++y) {
        const bool drawn = d.image.pixel(80, y) != 0xFFFFFFFFu;
        rules += drawn && !inRule;
        inRule = drawn;
    }
    EXPECT_EQ(rules, 11);
    EXPECT_FALSE(d.white(20, 50));
    EXPECT_TRUE(d.white(20, 51.5)) << "no rule after 50";
    EXPECT_FALSE(d.white(0, 49)) << "the left side down to 50";
    EXPECT_TRUE(d.white(0, 51.5)) << "and no farther";
}

TEST_F(GridAndGuidesTest, RulesAreDarkerWhileAnElementOfTheGridsPageIsSelected)
{
    struct Case
    {
        QString selected;
        int alpha;
    };
    // Only r, a child of the grid's own page, darkens the rules. The page itself and s on the
    // other page leave them light.
    const std::vector<Case> cases = {{"", 10}, {"r", 100}, {"p", 10}, {"s", 10}};
    for (const Case &c : cases) {
        canvas->setSelected(c.selected.isEmpty() ? QList<ElementModel *>{}
                                                 : QList<ElementModel *>{&element(c.selected)});
        EXPECT_EQ(GridPainter(*canvas, element("g")).lineAlpha(), c.alpha)
            << qPrintable(c.selected);
    }
    canvas->setSelected({&element("r")});
    // y = 25 is on a rule. On white paper a stronger grey line gives a lower red value.
    const int darker = grid().at(20, 25).red();
    canvas->setSelected({});
    const int lighter = grid().at(20, 25).red();
    EXPECT_LT(darker, lighter);
}

TEST_F(GridAndGuidesTest, ASpacingOfZeroOrLessDrawsTheFrameAndEnds)
{
    // Stepping by zero or backwards would never reach the bottom, so no inner rules are drawn. The
    // frame then takes the full height of 52 instead of ending at a last rule.
    for (const double spacing : {0.0, -5.0}) {
        const Drawn d = grid(spacing);
        EXPECT_FALSE(d.white(20, 0)) << spacing;
        EXPECT_FALSE(d.white(0, 26)) << spacing;
        EXPECT_FALSE(d.white(20, 51.9)) << spacing;
        EXPECT_TRUE(d.white(20, 26)) << spacing;
    }
}

TEST_F(GridAndGuidesTest, GuidesShowForASelectedChildWhileSnappingAndNotRotating)
{
    // Paints anew at each call, so it shows the canvas state of that moment. The 120 is the page
    // of 100 with a band of 10 on each side, which puts the page's centre at 10 + 50 = 60.
    const auto guides = [&] {
        return Drawn::of({120, 120}, [&](QPainter &p) {
            GuideLinesPainter(*canvas, element("p")).paint(p, {120, 120});
        });
    };
    EXPECT_TRUE(guides().blank()) << "nothing selected";
    canvas->setSelected({&element("r")});
    const Drawn shown = guides();
    EXPECT_GT(shown.at(60, 5).red() - shown.at(60, 5).green(), 40) << "the red centre line";
    EXPECT_GT(shown.at(5, 60).red() - shown.at(5, 60).green(), 40);
    // The rectangle's left edge lies within 5 of the page's: green at 0 + 10.
    ASSERT_TRUE(element("r").getAnchorCoords().x.contains(0.0));
    EXPECT_GT(shown.at(10, 5).green() - shown.at(10, 5).red(), 40);
    EXPECT_TRUE(shown.white(40, 5)) << "no line where no guide is";
    canvas->setRotating(true);
    EXPECT_TRUE(guides().blank()) << "gone while rotating";
    // Rotation is put back before snap goes off, so the last blank image is due to snap alone.
    canvas->setRotating(false);
    canvas->setWithSnap(false);
    EXPECT_TRUE(guides().blank()) << "gone without snap";
}

TEST(PenrovaPainters, TheEightTrimMarks)
{
    // A page of 40 x 50 in its 10 band: the page from (10, 10) to (50, 60).
    const Drawn d = Drawn::of({60, 70}, [](QPainter &p) {
        RegistrationMarksPainter().paint(p, {60, 70});
    });
    // Two marks to a corner: for the one at (10, 10), one above it at (10, 3.5) and one to its
    // left at (3.5, 10).
    const QPointF marks[] = {{10, 3.5},  {3.5, 10},  {50, 3.5},  {56.5, 10},
                             {50, 66.5}, {56.5, 60}, {10, 66.5}, {3.5, 60}};
    for (const QPointF &m : marks)
        EXPECT_FALSE(d.white(m.x(), m.y())) << m.x() << ", " << m.y();
    // Points 1.5 outside a corner: the marks stop short of the page, so these stay white.
    const QPointF gaps[] = {{10, 8.5}, {8.5, 10}, {51.5, 10}, {50, 61.5}, {8.5, 60}};
    for (const QPointF &g : gaps)
        EXPECT_TRUE(d.white(g.x(), g.y())) << g.x() << ", " << g.y();
    EXPECT_FALSE(d.white(30, 10)) << "the page's edge";
}

TEST(PenrovaPainters, HandlesKeepTheirSizeOnScreen)
{
    const QList<QRectF> atTwo = PenrovaHandles::sizeHandles({40, 20}, 2, true);
    ASSERT_EQ(atTwo.size(), 8);
    // 3 units at zoom 2 are 6 pixels on screen. The bottom right handle starts at 40 - 3 = 37 and
    // 20 - 3 = 17; the one on the left side is 6 high around the middle, from 7 to 13.
    EXPECT_EQ(atTwo[0], QRectF(0, 0, 3, 3)) << "3 units at zoom 2";
    EXPECT_EQ(atTwo[2], QRectF(37, 17, 3, 3));
    EXPECT_EQ(atTwo[4], QRectF(0, 7, 3, 6));
    // The flag adds the four side handles; without it the four corners remain.
    EXPECT_EQ(PenrovaHandles::sizeHandles({40, 20}, 1, false).size(), 4);
    // Drawn where they are hit: white inside, outlined.
    const Drawn d = Drawn::of({40, 20},
                              [](QPainter &p) {
                                  SizeHandlePainter(2, true).paint(p, {40, 20});
                              },
                              8, {1, 1});
    // The drawing is shifted by 1 so that the outline around the box fits in the image. Inside a
    // handle 3 wide, 1.5 is the middle, 3 the edge, and 4 lies past it.
    EXPECT_TRUE(d.white(1 + 1.5, 1 + 1.5));
    EXPECT_FALSE(d.white(1 + 3, 1 + 1.5)) << "the corner handle's right edge at 3";
    EXPECT_TRUE(d.white(1 + 4, 1 + 1.5));

    const PenrovaHandles::Knob knob = PenrovaHandles::rotateKnob({100, 40}, 2);
    // Halfway down the height of 40, and 12 in from the right edge at zoom 2: 100 - 12 = 88.
    EXPECT_EQ(knob.centre, QPointF(88, 20));
    EXPECT_DOUBLE_EQ(knob.radius, 3);
}

} // namespace
} // namespace zt::penrova::testing
