/*
 * Checks how pages are placed in rows, first as a plain calculation and then on a loaded canvas.
 * The calculation takes an available area and a list of pages and returns offsets, a total size
 * and, during a drag, the index of the page that was hit. The canvas tests go through
 * PenrovaPageLayout, which moves the elements themselves and answers page move notifications.
 * There the layout object has to exist before the notifications are sent, and the microtasks are
 * drained before the results are read.
 */
#include "penrova_fixture.h"

#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/layout/penrova_page_flow.h"
#include "pkg_penrova/layout/penrova_page_layout.h"
#include "pkg_penrova/notifications/page_move_notification.h"
#include "pkg_penrova/notifications/page_swap_notification.h"

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;

namespace flow = PenrovaPageFlow;

flow::Page a4(const QString &id, QPointF at = {})
{
    return {id, at, {210, 297}};
}

TEST(PenrovaPageFlow, Rows)
{
    struct Case
    {
        const char *name;
        QSizeF available;
        QList<flow::Page> pages;
        QList<QPointF> offsets;
        QSizeF layoutSize;
    };
    // Pages start at 10, 10 with 20 between them. In a width of 600 a third A4 would span 470 to
    // 680, so it wraps to y = 10 + 297 + 20 = 327. The expected height is the last row's bottom
    // plus 20 plus that row's y: 327 + 297 + 20 + 327 = 971.
    const std::vector<Case> cases = {
        {"three A4 pages in 600 x 500: two in a row, the third below",
         {600, 500},
         {a4("1"), a4("2"), a4("3")},
         {{10, 10}, {240, 10}, {10, 327}},
         {620, 971}},
        {"a page wider than the area has a row of its own",
         {300, 500},
         {a4("1"), {"wide", {}, {400, 100}}, a4("3")},
         {{10, 10}, {10, 327}, {10, 447}},
         {320, 447 + 297 + 20 + 447}},
        {"no pages", {600, 500}, {}, {}, {620, 500}},
    };
    for (const Case &c : cases) {
        flow::Input input;
        input.available = c.available;
        input.pages = c.pages;
        const flow::Result r = flow::flow(input);
        EXPECT_EQ(r.offsets, c.offsets) << c.name;
        EXPECT_EQ(r.layoutSize, c.layoutSize) << c.name;
    }
}

TEST(PenrovaPageFlow, ADraggedPageStaysAndOpensAGapBeforeThePageItIsOver)
{
    // The first page dragged over the third's place.
    flow::Input input;
    input.available = {1000, 500};
    // Page 1 is taken out of the row, so page 2 gets the first place. The drag point 300, 100 lies
    // in page 3, which spans 240 to 450, so a gap of 210 + 20 opens there and page 3 moves to 470.
    input.pages = {a4("1", {300, 100}), a4("2", {10, 10}), a4("3", {240, 10})};
    input.dragged = flow::Dragged{"1", {300, 100}, {210, 297}, 0};
    const flow::Result r = flow::flow(input);
    EXPECT_EQ(r.offsets[0], QPointF(300, 100)) << "the dragged page keeps its place";
    EXPECT_EQ(r.offsets[1], QPointF(10, 10));
    EXPECT_EQ(r.offsets[2], QPointF(470, 10)) << "a gap opens before the hit page";
    EXPECT_EQ(r.dragIndex, 0);
    EXPECT_EQ(r.targetIndex, 2);
}

class PageLayoutTest : public CanvasFixture
{
protected:
    Heard<UnselectAllAction> unselects{bus};
    std::vector<PageSwapNotification> swaps;
    ZTSubscription swapListener;
    void SetUp() override
    {
        CanvasFixture::SetUp();
        // Needs the canvas, so the base SetUp() runs first. The subscription is a member because
        // it has to outlast this method.
        swapListener = canvas->notifications().listen<PageSwapNotification>(
            [this](const PageSwapNotification &n) { swaps.push_back(n); });
    }
};

TEST_F(PageLayoutTest, SkipLayoutSizesFromTheStoredPlacesThenFlows)
{
    load(R"({"type": "penrova", "skipLayout": true, "children": [
      {"type": "page", "id": "p1", "offset": {"dx": 0.0, "dy": 400.0},
       "size": {"width": 210.0, "height": 297.0}},
      {"type": "page", "id": "p2", "size": {"width": 210.0, "height": 297.0}}]})");
    ASSERT_TRUE(canvas->skipLayout());
    QList<QSizeF> sizes;
    // Connected before layout() runs, so that the first size recorded is the one from the stored
    // places and not the one after the flow.
    QObject::connect(canvas.get(), &ZTChangeNotifier::changed,
                     [&] { sizes << canvas->layoutSize(); });
    PenrovaPageLayout layout(*canvas);
    layout.layout({600, 500});
    EXPECT_FALSE(canvas->skipLayout());
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.first(), QSizeF(620, 717)) << "from the stored bottom 697 + 20";
    EXPECT_EQ(element("p1").properties().offset, QPointF(10, 10));
    EXPECT_EQ(element("p2").properties().offset, QPointF(240, 10));
    // Both pages now share one row that fits in 500, and the height is 500 plus the row's y of 10.
    EXPECT_EQ(canvas->layoutSize(), QSizeF(620, 510));
    EXPECT_EQ(canvas->viewSize, QSizeF(600, 500));
}

TEST_F(PageLayoutTest, DropsSwapWithTheHitPageOrFallBackIntoTheFlow)
{
    struct Case
    {
        const char *name;
        QPointF dropAt;
        std::optional<PageSwapNotification> swap;
    };
    const std::vector<Case> cases = {
        {"dropped over the second page", {250, 100}, PageSwapNotification{0, 1}},
        {"dropped where no page is", {10, 700}, std::nullopt},
    };
    for (const Case &c : cases) {
        // The cases share one fixture, so the canvas is loaded anew and the recorded messages are
        // emptied before each.
        load(kTwoPages);
        swaps.clear();
        unselects.messages.clear();
        PenrovaPageLayout layout(*canvas);
        layout.layout({1000, 500});
        canvas->setSelected({&element("p1")});
        // In a width of 1000, p2 spans 240 to 450 and 10 to 307. A drop at 250, 100 therefore hits
        // it, while 10, 700 lies below both pages.
        element("p1").setOffset(c.dropAt);
        canvas->notifications().dispatch(PageMoveNotification{u"p1"_s});
        // A move that names no page ends the drag begun by the one before.
        canvas->notifications().dispatch(PageMoveNotification{});
        drainMicrotasks();
        EXPECT_EQ(unselects.messages.size(), 1u) << c.name;
        if (c.swap) {
            ASSERT_EQ(swaps.size(), 1u) << c.name;
            EXPECT_EQ(swaps[0].fromIndex, c.swap->fromIndex);
            EXPECT_EQ(swaps[0].toIndex, c.swap->toIndex);
        } else {
            EXPECT_TRUE(swaps.empty()) << c.name;
            canvas->setSelected({});
            // The area is the same as in the first call, yet p1 has to go from its drop place at
            // 10, 700 back to the first place in the row.
            layout.layout({1000, 500}, true);
            EXPECT_EQ(element("p1").properties().offset, QPointF(10, 10)) << "back in the flow";
        }
    }
}

} // namespace
} // namespace zt::penrova::testing
