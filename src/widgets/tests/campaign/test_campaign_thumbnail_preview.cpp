// An item's hover preview over a window: placed beside its thumbnail within the list (down to
// the list's top on the top row, up to its bottom on the bottom row), and closed by what the
// closing table says, each once; a picture shown before is painted at once.
#include "../../../core/tests/cells/cell_world_fixture.h"

#include "widgets/campaign/zt_campaign_thumbnail_preview.h"

#include "core/apps/zt_application_events.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/composition/zt_component_context.h"
#include "widgets/cells/zt_record_cells.h"
#include "zt_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

// A window of 1000 by 900 with its own bus and context. The table tests build a new one for each
// row, so no preview of an earlier row hears the bus of a later one.
struct PreviewWorld
{
    PreviewWorld()
    {
        context.bus = &bus;
        window->resize(1000, 900);
        window->show();
    }
    // A preview of the thumbnail at (20, y), 75 square, in the list from y 100 to 700.
    ZTCampaignThumbnailPreview *open(qint64 id, int y,
                                     ZTCampaignThumbnailPreviewOptions options = {})
    {
        const QRect thumbnail(window->mapToGlobal(QPoint(20, y)), QSize(75, 75));
        const QRect list(window->mapToGlobal(QPoint(0, kListTop)), QSize(600, kListHeight));
        // The window is passed as parent and no caller deletes the result: a preview goes when it
        // closes or with the window.
        return new ZTCampaignThumbnailPreview(context, id, thumbnail, list, window.get(), options);
    }

    static constexpr int kListTop = 100;
    static constexpr int kListHeight = 600;
    // Members are destroyed in reverse order: the window and the previews in it go first, while
    // the bus and the context they were given still exist.
    ZTEventBus bus;
    ZTComponentContext context;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST(CampaignThumbnailPreview, SitsBesideItsThumbnailWithinTheList)
{
    struct Row
    {
        const char *name;
        int thumbnailTop;
        int boxTop; // in the window
        // How far the box was moved from being centred on the thumbnail. Top row: the thumbnail's
        // centre is 100 + 37.5, so a centred box of 400 would start at -62.5; it starts at 100,
        // and -62.5 - 100 = -162.5. Bottom row: 662.5 - 200 = 462.5 against 700 - 400 = 300 gives
        // 162.5. In the middle 137.5 is rounded to 138 and the offset stays 0.
        double pointerOffset;
    };
    const Row rows[] = {
        {"top row: moved down to the list's top", 100, 100, -162.5},
        {"bottom row: moved up to the list's bottom", 625, 300, 162.5},
        {"middle: as offset", 300, 138, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PreviewWorld world;
        ZTCampaignThumbnailPreview *preview = world.open(7, row.thumbnailTop);
        EXPECT_FALSE(preview->isVisible()) << "placed in a later turn";
        ASSERT_TRUE(waitUntil([&] { return preview->isVisible(); }));
        // In window coordinates, though open passes global ones. The left edge is the thumbnail's
        // 20 plus its width of 75 and a gap of 20, so 115.
        EXPECT_EQ(preview->boxGeometry(), QRect(20 + 95, row.boxTop, 400, 400));
        EXPECT_DOUBLE_EQ(preview->placement().pointerOffset(), row.pointerOffset);
        // childAt skips widgets that are transparent for mouse events, and the test put nothing
        // else in the window, so null means that the box does not take the pointer.
        EXPECT_EQ(world.window->childAt(preview->boxGeometry().center()), nullptr)
            << "the pointer passes through to what lies below";
    }
}

TEST(CampaignThumbnailPreview, ClosesOnceAsTheClosingTableSays)
{
    struct Row
    {
        const char *name;
        std::function<void(PreviewWorld &, ZTCampaignThumbnailPreview *)> act;
        bool closes;
    };
    const Row rows[] = {
        {"pointer exit",
         [](PreviewWorld &, auto *p) { p->handle(ZTCampaignPreviewEvent::pointerExit); }, true},
        {"item left the page",
         [](PreviewWorld &, auto *p) { p->handle(ZTCampaignPreviewEvent::itemLeftPage); }, true},
        {"pointer move",
         [](PreviewWorld &, auto *p) { p->handle(ZTCampaignPreviewEvent::pointerMove); }, false},
        {"the screen's hide",
         [](PreviewWorld &w, auto *) { w.bus.fire(ZTHideCampaignThumbnailPreviewsEvent{}); }, true},
        {"a deactivation",
         [](PreviewWorld &w, auto *) { w.bus.fire(ZTApplicationDeactivateEvent{}); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PreviewWorld world;
        // A QPointer turns null when its object is deleted, which lets the test see the preview go
        // without touching freed memory.
        QPointer<ZTCampaignThumbnailPreview> preview = world.open(7, 300);
        // Connected before the act, so an emission made directly from handle or fire is counted
        // too; the spy keeps its count after the preview is gone.
        QSignalSpy closed(preview.data(), &ZTCampaignThumbnailPreview::closed);
        ASSERT_TRUE(waitUntil([&] { return preview->isVisible(); }));
        row.act(world, preview);
        if (row.closes) {
            EXPECT_TRUE(waitUntil([&] { return preview.isNull(); })) << "deleted once closed";
            EXPECT_EQ(closed.count(), 1);
        } else {
            EXPECT_TRUE(preview->isVisible());
            EXPECT_EQ(closed.count(), 0);
        }
    }
}

TEST(CampaignThumbnailPreview, AnotherPreviewClosesItButNotItself)
{
    PreviewWorld world;
    QPointer<ZTCampaignThumbnailPreview> first = world.open(7, 300);
    ASSERT_TRUE(waitUntil([&] { return first->isVisible(); }));
    QPointer<ZTCampaignThumbnailPreview> second = world.open(8, 400);
    EXPECT_TRUE(waitUntil([&] { return first.isNull() && second && second->isVisible(); }));
    EXPECT_FALSE(second->isClosed()) << "its own hide leaves it open";
}

TEST(CampaignThumbnailPreview, ClosesAfterItsTimeWithoutRestarting)
{
    PreviewWorld world;
    QPointer<ZTCampaignThumbnailPreview> preview =
        world.open(7, 300, {.closeAfter = std::chrono::milliseconds(30)});
    // With a life of 30 ms the preview may be deleted during the wait, so the condition tests the
    // pointer before it calls isVisible.
    ASSERT_TRUE(waitUntil([&] { return preview && preview->isVisible(); }));
    preview->handle(ZTCampaignPreviewEvent::pointerMove);
    EXPECT_TRUE(waitUntil([&] { return preview.isNull(); }));
}

TEST(CampaignThumbnailPreview, GoesWithItsWindowAndReportsItOnce)
{
    PreviewWorld world;
    QPointer<ZTCampaignThumbnailPreview> preview = world.open(7, 300);
    QSignalSpy closed(preview.data(), &ZTCampaignThumbnailPreview::closed);
    world.window.reset(); // before it was even placed
    // Checked without a wait: deleting the window deletes its children at once, and closed must
    // still be emitted on the way.
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(closed.count(), 1);
}

// The list's owner of previews: a hover opens one beside the list, another closes it, leaving
// the picture closes it, so does its item leaving the page (not another's), and the owner going.
TEST(CampaignThumbnailPreviews, FollowTheHoverThePageAndTheirOwner)
{
    PreviewWorld world;
    // Owned by the window. It covers the same y 100 to 700 as the list rectangle in open, so the
    // first box again moves down to 100.
    auto *list = new QWidget(world.window.get());
    list->setGeometry(0, PreviewWorld::kListTop, 600, PreviewWorld::kListHeight);
    list->show();
    auto owner = std::make_unique<ZTCampaignThumbnailPreviews>(world.context);
    owner->setList(list);
    const auto thumbnailAt = [&](int y) {
        return QRect(world.window->mapToGlobal(QPoint(20, y)), QSize(75, 75));
    };

    owner->hover(7, thumbnailAt(100));
    QPointer<ZTCampaignThumbnailPreview> first = owner->current();
    ASSERT_TRUE(waitUntil([&] { return first && first->isVisible(); }));
    EXPECT_EQ(first->boxGeometry().top(), PreviewWorld::kListTop) << "within the list";
    // An exit carries no rectangle. Item 8 is not the one shown, so this must leave the preview of
    // item 7 alone.
    owner->hover(8, std::nullopt);
    EXPECT_FALSE(first->isClosed()) << "another item's exit";
    owner->hover(8, thumbnailAt(300));
    QPointer<ZTCampaignThumbnailPreview> second = owner->current();
    EXPECT_TRUE(waitUntil([&] { return first.isNull() && second && second->isVisible(); }));
    owner->hover(8, std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return second.isNull(); }));

    owner->hover(9, thumbnailAt(300));
    QPointer<ZTCampaignThumbnailPreview> third = owner->current();
    owner->pageListed({9, 10});
    EXPECT_FALSE(third.isNull());
    owner->pageListed({10, 11});
    EXPECT_TRUE(waitUntil([&] { return third.isNull(); }));

    owner->hover(10, thumbnailAt(300));
    QPointer<ZTCampaignThumbnailPreview> fourth = owner->current();
    // The window lives on here, so the preview has to go through its owner, and before reset
    // returns.
    owner.reset();
    EXPECT_TRUE(fourth.isNull());
}

// Over the demo server (anna, Porvelt): the first preview of a file waits for its picture; once
// shown, the next preview of it holds the picture from the start, asking nothing.
class CampaignPreviewPictures : public CellWorldTest
{};

// A null preview gives a null image, so a wait can poll this while the preview comes or goes.
QImage previewPicture(const ZTCampaignThumbnailPreview *preview)
{
    return preview ? preview->picture() : QImage();
}

TEST_F(CampaignPreviewPictures, APictureShownBeforeIsPaintedAtOnce)
{
    constexpr qint64 kWithPreview = 816;
    const ZTComponentContext c = cellContext();
    auto window = std::make_unique<QWidget>();
    window->resize(1000, 900);
    auto *list = new QWidget(window.get());
    list->setGeometry(0, 100, 600, 600);
    window->show();
    ZTCampaignThumbnailPreviews previews(c);
    previews.setList(list);
    ASSERT_TRUE(previews.cells());
    const QRect thumbnail(window->mapToGlobal(QPoint(20, 300)), QSize(75, 75));

    previews.hover(kWithPreview, thumbnail);
    QPointer<ZTCampaignThumbnailPreview> first = previews.current();
    EXPECT_TRUE(previewPicture(first).isNull()) << "not shown before: asked once quiet";
    ASSERT_TRUE(waitUntil([&] { return !previewPicture(first).isNull(); }));
    previews.hover(kWithPreview, std::nullopt);
    // The first preview must be gone before the same item is hovered again, so that what follows
    // reads a new preview and not the old one's picture.
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
    const qint64 asked = previews.cells()->queriesStarted();

    previews.hover(kWithPreview, thumbnail);
    QPointer<ZTCampaignThumbnailPreview> again = previews.current();
    // Read right after the hover, with no wait in between, so the picture does not depend on a new
    // answer arriving.
    EXPECT_FALSE(previewPicture(again).isNull()) << "held from the start";
    ASSERT_TRUE(waitUntil([&] { return again && again->isVisible(); }));
    // A query started late would be missed by an earlier count, so the cells settle first.
    settle(*previews.cells());
    EXPECT_EQ(previews.cells()->queriesStarted(), asked) << "nothing asked again";
}

} // namespace
} // namespace zt
