/*
 * Exercises two list models: one cuts a list of ids into pages, the other holds a single or
 * multiple selection of record ids. Both are watched through a counter connected to their changed
 * signal. The paging model updates its state at once but tells its listeners in a deferred task,
 * so its tests drain the microtask queue before reading the count, while the selection model's own
 * operations are counted right after the call. Deletion notices fired on an event bus also shrink
 * the selection, until the model is disposed.
 */
#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zt {
namespace {

QList<qint64> ids(int from, int count)
{
    QList<qint64> out(count);
    std::iota(out.begin(), out.end(), qint64(from));
    return out;
}

// Copies the view into a list, because std::span has no equality operator.
QList<qint64> span(std::span<const qint64> s)
{
    return QList<qint64>(s.begin(), s.end());
}

// Counts the model's notifications once the deferred tasks have run.
struct Told
{
    explicit Told(ZTChangeNotifier &model)
    {
        QObject::connect(&model, &ZTChangeNotifier::changed, &context, [this] { ++count; });
    }
    int after()
    {
        drainMicrotasks();
        return count;
    }
    // Receiver of the connection: Qt drops the connection when this object is destroyed, so the
    // lambda's captured this is not used after Told is gone.
    QObject context;
    int count = 0;
};

TEST(ZTPagingModel, CutsTheFilteredIdsIntoPages)
{
    ZTPagingModel empty(5, 10);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.currentPage(), 0);
    EXPECT_TRUE(empty.pageIds().empty());
    EXPECT_EQ(empty.pageNumbers(), QList<int>{0});

    ZTPagingModel model(5, 10);
    drainMicrotasks(); // the first page is told too
    Told told(model);
    // Pages follow the first list: 25 ids at 10 a page make 3 pages, although the third list holds
    // 30.
    EXPECT_TRUE(model.setData(ids(1, 25), ids(101, 25), ids(1, 30)));
    EXPECT_EQ(told.count, 0) << "told in a deferred task, not during the step";
    EXPECT_EQ(told.after(), 1);
    EXPECT_EQ(model.pageCount(), 3);
    model.gotoPage(2);
    EXPECT_EQ(model.offset(), 20);
    EXPECT_EQ(span(model.pageIds()), ids(21, 5));
    EXPECT_EQ(span(model.pageVersions()), ids(121, 5));
    // Id 12 sits at index 11, and 11 / 10 gives page 1.
    EXPECT_EQ(model.findPageContaining(12), 1);
    EXPECT_EQ(model.findPageContaining(99), -1);
    EXPECT_EQ(told.after(), 2);

    // The same lists again change nothing; the same ids in another order are new data.
    EXPECT_FALSE(model.setData(ids(1, 25), ids(101, 25), ids(1, 30)));
    QList<qint64> turned = ids(1, 25);
    std::swap(turned[0], turned[1]);
    EXPECT_TRUE(model.setData(turned, ids(101, 25), ids(1, 30)));
    EXPECT_EQ(told.after(), 3);

    // Pages that do not exist, and the current page, change nothing.
    for (const int page : {2, -1, 3})
        model.gotoPage(page);
    EXPECT_EQ(told.after(), 3);

    // Fewer ids move the page to the last one that exists.
    model.setData(ids(1, 5), ids(101, 5), ids(1, 5));
    EXPECT_EQ(model.currentPage(), 0);
    EXPECT_EQ(span(model.pageIds()), ids(1, 5));

    // A new page size re-pages and is told even when the page looks the same.
    model.setTake(0);
    // Two more than the 3 before: one for the shorter list and one for the new page size. They are
    // not merged, though no drain came between them.
    EXPECT_EQ(told.after(), 5);
    EXPECT_EQ(model.pageCount(), 1);
    EXPECT_EQ(span(model.pageIds()), ids(1, 5));
    // With a take of 0 the five ids share one page, yet the lookup answers -1 even for a listed
    // id.
    EXPECT_EQ(model.findPageContaining(3), -1);
}

TEST(ZTPagingModel, ThePageNumbersAreAWindowAroundTheCurrentPage)
{
    ZTPagingModel model(3, 1);
    model.setData(ids(1, 10), ids(1, 10), ids(1, 10));
    // The window is 3 wide with the current page in the middle, and it slides back inside the
    // range at either end: page 9, the last, gives 7, 8, 9.
    const QList<std::pair<int, QList<int>>> cases{
        {0, {0, 1, 2}}, {1, {0, 1, 2}}, {4, {3, 4, 5}}, {8, {7, 8, 9}}, {9, {7, 8, 9}}};
    for (const auto &[page, numbers] : cases) {
        model.gotoPage(page);
        EXPECT_EQ(model.pageNumbers(), numbers) << page;
    }
    ZTPagingModel few(5, 10);
    few.setData(ids(1, 25), {}, ids(1, 25));
    EXPECT_EQ(few.pageNumbers(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(few.pageVersions().empty()) << "versions may be fewer than the ids";
}

CorvaneEntityDeleted deletion(const char *className, qint64 id)
{
    CorvaneEntityDeleted notice;
    notice.className = QString::fromLatin1(className);
    notice.id = id;
    notice.customerId = 2;
    return notice;
}

TEST(ZTSelectedItemsModel, SelectsByModeAndNotifiesOnlyOnChange)
{
    ZTSelectedItemsModel<CorvaneFile> single(false, nullptr);
    Told told(single);
    single.doSelect(3);
    single.doSelect(5);
    EXPECT_EQ(single.selectedIds(), QList<qint64>{5});
    // Selecting the selected id again returns true but tells nobody, so the count stays at 2.
    EXPECT_TRUE(single.doSelect(5));
    EXPECT_EQ(told.count, 2);
    EXPECT_FALSE(single.doUnselect(7)); // single mode empties the selection anyway
    EXPECT_TRUE(single.selectedIds().isEmpty());
    EXPECT_EQ(told.count, 3);
    single.doSelectNone();
    EXPECT_EQ(told.count, 3);

    ZTSelectedItemsModel<CorvaneFile> many(true, nullptr, {1, 2});
    Told heard(many);
    many.doSelect(3);
    many.doUnselect(9); // not selected: nothing
    many.doUnselect(1);
    EXPECT_EQ(many.selectedIds(), (QList<qint64>{2, 3}));
    EXPECT_EQ(heard.count, 2);
    many.doSelectAll({2, 3});
    EXPECT_EQ(heard.count, 2);
    many.doSelectAll({3, 2}); // another order is another selection
    EXPECT_EQ(many.selectedIds(), (QList<qint64>{3, 2}));
    EXPECT_EQ(heard.count, 3);
    // Flips the given ids and leaves others alone: 2 was selected and goes, 4 was not and is
    // appended, 3 stays. The second run takes 4 out and appends 2.
    many.doSelectInverted({2, 4});
    EXPECT_EQ(many.selectedIds(), (QList<qint64>{3, 4}));
    many.doSelectInverted({2, 4});
    EXPECT_EQ(many.selectedIds(), (QList<qint64>{3, 2}));
    many.doSelectInverted({});
    EXPECT_EQ(heard.count, 6);
    many.doUnselectAll();
    EXPECT_TRUE(many.selectedIds().isEmpty());
    EXPECT_EQ(heard.count, 6);
}

TEST(ZTSelectedItemsModel, ADeletionOnTheServerLeavesTheSelectionUntilDisposed)
{
    ZTEventBus bus;
    auto model =
        std::make_unique<ZTSelectedItemsModel<CorvaneFile>>(true, &bus, QList<qint64>{4, 5});
    Told told(*model);
    // Neither notice matches: the first has a selected id but another class, the second the right
    // class but an id that is not selected.
    bus.fire(deletion("CorvaneFolder", 4));
    bus.fire(deletion("CorvaneFile", 9));
    EXPECT_EQ(told.after(), 0);
    bus.fire(deletion("CorvaneFile", 4));
    EXPECT_EQ(told.after(), 1);
    EXPECT_EQ(model->selectedIds(), QList<qint64>{5});
    model->dispose();
    bus.fire(deletion("CorvaneFile", 5));
    drainMicrotasks();
    EXPECT_EQ(model->selectedIds(), QList<qint64>{5});
    // Once the model is destroyed the bus must not call into it; the lines below have no
    // expectation and pass by running through.
    model.reset();
    bus.fire(deletion("CorvaneFile", 5));
    drainMicrotasks();
}

} // namespace
} // namespace zt
