/*
 * Checks where elements are shown on the canvas and how they are painted. The first tests change
 * an element through its model and read the entry that PenrovaSceneGeometry keeps for it, the
 * signal it sends or the state of its animation driver. The others call the view rules, which work
 * out paint order, clipping, colours, image crop and image fit from the properties or the
 * selection. Expected numbers are worked out by hand from small documents, so a changed size in
 * the JSON changes them too.
 */
#include "penrova_fixture.h"

#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"

#include "zt_until.h"

#include <QSignalSpy>

namespace zt::penrova::testing {
namespace {

namespace rules = PenrovaViewRules;

// A page at the origin with one rectangle whose place the cases vary.
const char *kOneRectangle = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 20.0},
     "size": {"width": 20.0, "height": 10.0}}]}]})";

// The document is loaded before the geometry is made, so the geometry starts with elements
// present; later loads in the tests also check that it follows a replaced document.
class SceneGeometryTest : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        load(kOneRectangle);
        geometry = std::make_unique<PenrovaSceneGeometry>(*canvas);
    }
    // Looks the entry up by the element's current model, so it is called again after each load or
    // change instead of keeping the reference.
    const PenrovaSceneGeometry::Entry &of(const QString &id)
    {
        const PenrovaSceneGeometry::Entry *e = geometry->entry(&element(id));
        EXPECT_TRUE(e) << qPrintable(id);
        return *e;
    }
    std::unique_ptr<PenrovaSceneGeometry> geometry;
};

TEST_F(SceneGeometryTest, ShownBoundsFollowOffsetTurnScaleAndSnap)
{
    // The page's box starts inside its 10 mm band; a child sits in the page's box.
    EXPECT_EQ(of("p").worldBounds, QRectF(0, 0, 230, 317));
    struct Case
    {
        const char *name;
        std::function<void(ElementModel &)> change;
        QRectF bounds;
    };
    // The rectangle at (10, 20) shows at (20, 30) because of the page's band of 10. Its centre is
    // then (30, 35), which a turn or a scale keeps: turned by 90 degrees, 20 x 10 becomes 10 x 20
    // from (25, 25), and at scale 2 it becomes 40 x 20 from (10, 25). The snap is added to the
    // place: 20 + 1.5 and 30 - 2.
    const std::vector<Case> cases = {
        {"placed", [](ElementModel &) {}, QRectF(20, 30, 20, 10)},
        {"turned about its centre", [](ElementModel &r) { r.setAngle(90); },
         QRectF(25, 25, 10, 20)},
        {"scaled about its centre", [](ElementModel &r) { r.setScale(2); }, QRectF(10, 25, 40, 20)},
        {"with the snap of a drag",
         [](ElementModel &r) {
             r.setMoveSnap({1.5, -2});
         },
         QRectF(21.5, 28, 20, 10)},
    };
    for (const Case &c : cases) {
        // A fresh load undoes the previous case's change, so the cases do not add up.
        load(kOneRectangle);
        c.change(element("r"));
        const QRectF got = of("r").worldBounds;
        EXPECT_NEAR(got.x(), c.bounds.x(), 1e-9) << c.name;
        EXPECT_NEAR(got.y(), c.bounds.y(), 1e-9) << c.name;
        EXPECT_NEAR(got.width(), c.bounds.width(), 1e-9) << c.name;
        EXPECT_NEAR(got.height(), c.bounds.height(), 1e-9) << c.name;
    }
}

TEST_F(SceneGeometryTest, PaddedBoxKeepsSixScreenUnitsAtEveryZoom)
{
    // The box is in the element's own coordinates, and the margin is 6 divided by the canvas
    // scale. At scale 1 that makes 20 + 12 by 10 + 12, at scale 2 the margin is 3 on each side.
    EXPECT_EQ(of("r").paddedBox, QRectF(-6, -6, 32, 22));
    canvas->setScale(2);
    EXPECT_EQ(of("r").paddedBox, QRectF(-3, -3, 26, 16));
    // A scale of 0 takes the least scale, never a division by zero.
    EXPECT_DOUBLE_EQ(PenrovaSceneGeometry::handleScale(2, 0), 0.001);
    // The margin is 6 / 0.001 = 6000, so each side is 10 + 12000.
    EXPECT_EQ(PenrovaSceneGeometry::paddedBox({10, 10}, 0.001), QRectF(-6000, -6000, 12010, 12010));
}

TEST_F(SceneGeometryTest, AChangeReportsTheOldAndTheNewBounds)
{
    QSignalSpy changed(geometry.get(), &PenrovaSceneGeometry::elementChanged);
    element("r").setOffset({100, 100});
    // One move must give one signal that carries both rectangles. The test stops here if it does
    // not, since the next lines index into the list.
    ASSERT_EQ(changed.size(), 1);
    const QRectF before = changed[0][0].toRectF();
    const QRectF after = changed[0][1].toRectF();
    // The reported bounds may be larger than the shape, hence contains and not equality. They must
    // stay two separate areas, though: the new one may not reach back over the old place.
    EXPECT_TRUE(before.contains(QRectF(20, 30, 20, 10)));
    EXPECT_TRUE(after.contains(QRectF(110, 110, 20, 10)));
    EXPECT_FALSE(after.intersects(QRectF(20, 30, 20, 10)));
}

TEST_F(SceneGeometryTest, DurationsMoveTheShownPlaceFromOneDriverThatStops)
{
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
        {"type": "rectangle", "id": "r", "positioningDuration": 80, "rotationDuration": 80,
         "size": {"width": 20.0, "height": 10.0}}]}]})");
    EXPECT_FALSE(geometry->isDriverRunning());
    element("r").setOffset({50, 0});
    element("r").setAngle(45);
    // The model already holds the new offset, but the shown place lags behind it while the driver
    // runs. Offset and angle were set apart and finish under the same driver.
    EXPECT_EQ(of("r").shown.offset, QPointF(0, 0)) << "starts where it was";
    EXPECT_TRUE(geometry->isDriverRunning());
    ASSERT_TRUE(waitUntil([&] { return !geometry->isMoving(); }));
    EXPECT_EQ(of("r").shown, (PenrovaShownPlace{{50, 0}, 45, 1}));
    EXPECT_FALSE(geometry->isDriverRunning()) << "no tick while nothing moves";
}

// A page with three children, the cases selecting one of them.
const char *kThreeChildren = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 100.0, "height": 100.0}, "children": [
    {"type": "rectangle", "id": "a"}, {"type": "circle", "id": "b"},
    {"type": "triangle", "id": "c"}]},
  {"type": "page", "id": "q", "size": {"width": 100.0, "height": 100.0}, "children": [
    {"type": "rectangle", "id": "d"}]}]})";

TEST_F(SceneGeometryTest, PageChildOrderAndClip)
{
    struct Case
    {
        QString selected;
        QStringList order;
        bool clips;
    };
    // A selected child is painted last, above its siblings, and the page stops clipping so that
    // the child can show beyond the edge. Selecting c leaves the order as it was, since it is last
    // already. A child of the other page, or that page itself, has no effect on p.
    const std::vector<Case> cases = {
        {"", {"a", "b", "c"}, true},  {"a", {"b", "c", "a"}, false}, {"c", {"a", "b", "c"}, false},
        {"d", {"a", "b", "c"}, true}, {"q", {"a", "b", "c"}, true},
    };
    for (const Case &c : cases) {
        load(kThreeChildren);
        if (!c.selected.isEmpty())
            canvas->setSelected({&element(c.selected)});
        QStringList order;
        for (const ElementModel *m : rules::childrenInPaintOrder(element("p")))
            order << m->id();
        EXPECT_EQ(order, c.order) << qPrintable(c.selected);
        EXPECT_EQ(rules::pageClips(*canvas, element("p")), c.clips) << qPrintable(c.selected);
    }
}

TEST(PenrovaViewRules, Fills)
{
    ElementProperties empty;
    empty.fillColors.clear();
    empty.fillTints.clear();
    EXPECT_EQ(rules::tintedFill(empty), QColor(Qt::white)) << "an empty page or placeholder";
    EXPECT_FALSE(rules::untintedFill(empty)) << "an empty grid, group or container";

    ElementProperties red;
    red.fillColors = {0xFFFF0000u};
    // A tint of 128 mixes the colour with white: red stays at 255 while green and blue rise
    // equally.
    red.fillTints = {128};
    const QColor lighter = rules::tintedFill(red);
    EXPECT_EQ(lighter.red(), 255);
    EXPECT_GT(lighter.green(), 0);
    EXPECT_EQ(lighter.green(), lighter.blue());
    EXPECT_EQ(*rules::untintedFill(red), QColor(Qt::red)) << "untinted ignores the tint";
    red.fillTints.clear();
    EXPECT_EQ(rules::tintedFill(red), QColor(Qt::red)) << "a missing tint changes nothing";

    ElementProperties stroked;
    EXPECT_EQ(rules::strokeColor(stroked).alpha(), 0) << "width 0: transparent";
    stroked.strokeWidth = 1;
    EXPECT_EQ(rules::strokeColor(stroked), QColor(Qt::black));
}

TEST(PenrovaViewRules, CropOfATrimmedPdfPageAndOfAPicture)
{
    ElementProperties pdf;
    pdf.imageSize = {2552, 3579};
    pdf.mediabox = PdfRect(0, 0, 216, 303);
    pdf.trimbox = PdfRect(3, 3, 213, 300);
    // Pixels per page unit, about 11.81, taken from the widths and used for the height as well.
    // The trim box lies 3 units inside the media box on each side, which leaves 210 x 297 units.
    const double k = 2552.0 / 216.0;
    const QRectF trimmed = rules::cropRect(pdf);
    EXPECT_NEAR(trimmed.x(), 3 * k, 1e-9);
    EXPECT_NEAR(trimmed.y(), 3 * k, 1e-9);
    EXPECT_NEAR(trimmed.width(), 210 * k, 1e-9);
    EXPECT_NEAR(trimmed.height(), 297 * k, 1e-9);

    const QRectF preview = rules::cropRect(pdf, QSizeF(1276, 1789.5));
    EXPECT_NEAR(preview.x(), 1.5 * k, 1e-9) << "a preview at half the stored size";
    EXPECT_NEAR(preview.width(), 105 * k, 1e-9);
    EXPECT_EQ(rules::cropRect(pdf, QSizeF(2552, 3579)), trimmed);

    const QRectF whole(0, 0, 2552, 3579);
    ElementProperties off = pdf;
    off.useTrimbox = false;
    EXPECT_EQ(rules::cropRect(off), whole);
    ElementProperties zero = pdf;
    zero.trimbox = PdfRect();
    EXPECT_EQ(rules::cropRect(zero), whole);

    ElementProperties none = off;
    none.imageFit = ElementImageFit::none;
    none.imageOffset = {5, 7};
    none.imageScale = 2;
    // With fit none the offset moves the crop but the scale does not resize it; the scale is
    // reported by cropScale instead.
    EXPECT_EQ(rules::cropRect(none), QRectF(5, 7, 2552, 3579));
    EXPECT_DOUBLE_EQ(rules::cropScale(none), 2);
    EXPECT_DOUBLE_EQ(rules::cropScale(off), 1);
}

TEST(PenrovaViewRules, BoxFitDestinationAndSource)
{
    const QRectF crop(0, 0, 200, 100); // 2:1 into a square area
    const QSizeF area(100, 100);
    struct Case
    {
        ElementImageFit fit;
        QRectF source;
        QRectF destination;
    };
    // The crop is twice as wide as the area. Contain halves it to 100 x 50 and centres it at y 25,
    // cover keeps the height and takes the middle 100 of the width from x 50. For this shape
    // fitWidth therefore equals contain and fitHeight equals cover.
    const std::vector<Case> cases = {
        {ElementImageFit::fill, crop, QRectF(0, 0, 100, 100)},
        {ElementImageFit::contain, crop, QRectF(0, 25, 100, 50)},
        {ElementImageFit::cover, QRectF(50, 0, 100, 100), QRectF(0, 0, 100, 100)},
        {ElementImageFit::fitWidth, QRectF(0, 0, 200, 100), QRectF(0, 25, 100, 50)},
        {ElementImageFit::fitHeight, QRectF(50, 0, 100, 100), QRectF(0, 0, 100, 100)},
        {ElementImageFit::none, crop, QRectF(0, 0, 100, 100)},
        {ElementImageFit::scaleDown, crop, QRectF(0, 25, 100, 50)},
    };
    for (const Case &c : cases) {
        const rules::ImageFit got = rules::fitImage(c.fit, crop, 1, area);
        EXPECT_EQ(got.source, c.source) << storedName(c.fit).toStdString();
        EXPECT_EQ(got.destination, c.destination) << storedName(c.fit).toStdString();
    }
    // The 20 x 10 picture is centred without enlarging: (100 - 20) / 2 = 40 and (100 - 10) / 2 =
    // 45.
    EXPECT_EQ(
        rules::fitImage(ElementImageFit::scaleDown, QRectF(0, 0, 20, 10), 1, area).destination,
        QRectF(40, 45, 20, 10))
        << "a smaller picture keeps its size";
    EXPECT_EQ(rules::fitImage(ElementImageFit::none, crop, 2, area).source, QRectF(0, 0, 100, 50))
        << "a crop scale of 2 shows half the source";
    // An empty crop has no proportions to fit, so even fill must give an empty destination.
    EXPECT_TRUE(rules::fitImage(ElementImageFit::fill, QRectF(), 1, area).destination.isEmpty());
}

} // namespace
} // namespace zt::penrova::testing
