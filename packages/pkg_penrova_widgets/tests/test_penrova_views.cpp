/*
 * Loads documents into the fixture's canvas and checks the picture requests, the colours of single
 * pixels and the counts of whole and partial paints. Pictures come from the fixture's store, which
 * a case fills before the load: an id entered there is delivered, one listed as broken fails, and
 * an unknown one stays loading. For the colours, drawn() gives the image and at() turns an element
 * id and two fractions of its size into a pixel position.
 */
#include "penrova_widgets_fixture.h"

#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_element_views.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;

// A new QImage holds undefined pixels until it is filled.
QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Compares channel by channel and leaves alpha out; one channel beyond the tolerance is enough to
// fail.
bool nearColour(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

using PictureViewsTest = CanvasWidgetFixture;

TEST_F(PictureViewsTest, OneRequestPerPictureKeyAndASecondForAnotherPage)
{
    pictures->pictures.insert(u"pic"_s, solid({20, 20}, Qt::green));
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 100.0, "height": 100.0}, "children": [
        {"type": "image", "id": "a", "imageId": "pic", "imageSize": {"width": 20.0, "height": 20.0}},
        {"type": "image", "id": "b", "imageId": "pic", "imageSize": {"width": 20.0, "height": 20.0}},
        {"type": "image", "id": "c", "imageId": "pic", "pageIndex": 1,
         "imageSize": {"width": 20.0, "height": 20.0}}]}]})");
    // The request key joins picture id and page index. Elements "a" and "b" share "pic:0", while
    // "c" asks for page 1 and so causes the second request.
    EXPECT_EQ(pictures->requests, (QStringList{u"pic:0"_s, u"pic:1"_s}));
    // Shown again after a reload: from the cache.
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 100.0, "height": 100.0}, "children": [
        {"type": "image", "id": "a", "imageId": "pic", "imageSize": {"width": 20.0, "height": 20.0}}]}]})");
    // Still the two requests from before, so the cached pictures outlive the document they were
    // loaded for.
    EXPECT_EQ(pictures->requests.size(), 2);
}

TEST_F(PictureViewsTest, APictureOfUnknownSizeSizesItsElementAndSelectsItAgain)
{
    // Listens before the load, since the selection is fired while the picture arrives.
    Heard<SelectByIdAction> selects(bus);
    pictures->pictures.insert(u"tulip"_s, solid({1200, 800}, Qt::red));
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
        {"type": "image", "id": "i", "imageId": "tulip"}]}]})");
    // The element has neither a size nor an image size, so both come from the picture: 1200 x 800
    // pixels make an element of 120 x 80, in the same proportion, and the pixel size is stored
    // beside it.
    ASSERT_TRUE(waitUntil([&] { return element("i").properties().size == QSizeF(120, 80); }));
    EXPECT_EQ(element("i").properties().imageSize, QSizeF(1200, 800));
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(selects.messages.empty());
    EXPECT_EQ(selects.messages.back().id, u"i"_s);
    EXPECT_EQ(canvas->states().pictureState(element("i")), PenrovaSceneStates::PictureState::shown);
}

TEST_F(PictureViewsTest, FailedMissingAndRoundPictures)
{
    pictures->broken << u"broken"_s;
    pictures->pictures.insert(u"blue"_s, solid({100, 100}, Qt::blue));
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
        {"type": "image", "id": "bad", "imageId": "broken", "offset": {"dx": 5.0, "dy": 5.0},
         "size": {"width": 40.0, "height": 40.0}},
        {"type": "image", "id": "none", "imageId": "nothing", "offset": {"dx": 60.0, "dy": 5.0},
         "size": {"width": 40.0, "height": 40.0}},
        {"type": "image", "id": "round", "imageId": "blue", "imageClipMode": "round",
         "offset": {"dx": 120.0, "dy": 5.0}, "size": {"width": 40.0, "height": 40.0},
         "imageSize": {"width": 100.0, "height": 100.0}, "imageFit": "fill"}]}]})");
    const QImage image = drawn();
    EXPECT_EQ(canvas->states().pictureState(element("bad")),
              PenrovaSceneStates::PictureState::failed);
    // A quarter in from both sides lies on the box's diagonal. The tolerance of 90 leaves room for
    // blending but still tells red from the white page: green may go up to 53 + 90 = 143, and
    // white has 255.
    EXPECT_TRUE(
        nearColour(image.pixelColor(at(u"bad"_s, 0.25, 0.25)), QColor(0xDC, 0x35, 0x45), 90))
        << "the red crossed box";
    EXPECT_EQ(canvas->states().pictureState(element("none")),
              PenrovaSceneStates::PictureState::loading);
    // The middle of the ring is open, so the sample is taken 10 pixels above it, near the ring's
    // radius of 12.
    EXPECT_FALSE(
        nearColour(image.pixelColor(at(u"none"_s, 0.5, 0.5) - QPoint(0, 10)), Qt::white, 10))
        << "the loading ring in the middle, 24 pixels across";
    EXPECT_TRUE(nearColour(image.pixelColor(at(u"round"_s, 0.5, 0.5)), Qt::blue));
    // With the centre at 0.5 and a radius of 0.5, the point 0.06 is 0.88 radii away on both axes;
    // 0.88² + 0.88² is about 1.55, more than 1, so it lies outside the oval but inside the square.
    EXPECT_FALSE(nearColour(image.pixelColor(at(u"round"_s, 0.06, 0.06)), Qt::blue))
        << "cut to the oval";
}

// A view that cannot paint.
class ThrowingView final : public PenrovaElementView
{
public:
    // Throws in the middle of a paint, so the canvas has to catch it and go on with the same
    // painter.
    void paintBehind(QPainter &, const ElementModel &, const PenrovaPaintContext &) const override
    {
        throw std::runtime_error("broken view");
    }
};

using CanvasViewsTest = CanvasWidgetFixture;

TEST_F(CanvasViewsTest, AThrowingViewDrawsTheRedBoxAndTheRestStill)
{
    // Replaces the view for rectangles on this canvas; circles keep theirs. The circle follows the
    // rectangle in the document, so its green shows that painting went on after the exception.
    canvas->views().setView(ElementType::rectangle, std::make_shared<ThrowingView>());
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
        {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 10.0},
         "size": {"width": 40.0, "height": 40.0}},
        {"type": "circle", "id": "c", "offset": {"dx": 80.0, "dy": 10.0},
         "size": {"width": 40.0, "height": 40.0}, "fillColors": ["FF00FF00"]}]}]})");
    const QImage image = drawn();
    EXPECT_TRUE(nearColour(image.pixelColor(at(u"r"_s, 0.5, 0.5)), QColor(0xDC, 0x35, 0x45), 90));
    EXPECT_TRUE(nearColour(image.pixelColor(at(u"c"_s, 0.5, 0.5)), Qt::green));
}

TEST_F(CanvasViewsTest, TheLogoWithoutPages)
{
    load("{}");
    const QImage image = drawn();
    // Counts pixels close to the logo colour instead of testing one spot, so the check does not
    // depend on the logo's exact shape or place. The pixel near the corner must match the
    // background exactly.
    int logo = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            logo +=
                nearColour(image.pixelColor(x, y), QColor::fromRgba(PenrovaCanvas::kLogoColor), 12);
    EXPECT_GT(logo, 200);
    EXPECT_EQ(image.pixelColor(20, 20), QColor::fromRgba(PenrovaCanvas::kBackground));
}

TEST_F(CanvasViewsTest, AHiddenCanvasStillFiresReady)
{
    // The canvas is built without being shown, so ready must not depend on a paint having taken
    // place.
    make(false);
    ASSERT_FALSE(canvas->isVisible());
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 100.0, "height": 100.0}}]})");
    EXPECT_EQ(ready.messages.size(), 1u);
}

TEST_F(CanvasViewsTest, AnElementChangeRepaintsItsRegionAndAPanScrolls)
{
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
        {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 10.0},
         "size": {"width": 20.0, "height": 20.0}}]}]})");
    // The first full paint has to be over before the baseline is taken, or it would be counted
    // against the move below.
    ASSERT_TRUE(waitUntil([&] { return canvas->wholePaints() > 0; }));
    const int whole = canvas->wholePaints();
    element("r").setOffset({40, 20});
    ASSERT_TRUE(waitUntil([&] { return canvas->partPaints() > 0; }));
    // The move has already raised this count, so the pan is measured from here.
    const int parts = canvas->partPaints();
    // Adds 10 to the present offset, whatever the load has set it to, so the view is sure to
    // shift.
    state->model().setOffset(state->model().offset() + QPointF(10, 0));
    ASSERT_TRUE(waitUntil([&] { return canvas->partPaints() > parts; }));
    EXPECT_EQ(canvas->wholePaints(), whole) << "neither the move nor the pan painted everything";
}

} // namespace
} // namespace zt::penrova::testing
