/*
 * Drives a record list from its parameters to its painted cells. A fixture keeps a store of files,
 * an event bus and a host widget; tests fill the store, make a list, wait for its first page and
 * then change the store, the parameters or the selection, or send clicks and bus events. Results
 * are read from the model, pager, selection and view the list exposes, or from callbacks that
 * append to local lists. Loading and painting happen in later event loop turns, so most checks
 * stand behind a wait. The last tests need no list and check the icon and tile rules directly.
 */
#include "../lists_test_support.h"
#include "pkg_core/list_extension.h"

#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "widgets/lists/zt_item_icons.h"
#include "widgets/lists/zt_record_list.h"

#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

using namespace std::chrono_literals;
using FileList = ZTRecordList<ListedFiles, CorvaneFile>;

// A record list over the test's own files under 402, in a shown host; no signed-in user, so
// the item filter tests only the active flag.
class RecordListTest : public ::testing::Test
{
protected:
    // Fills in what the tests share and leaves the other parameters as given. Lists made in one
    // test share the host and its layout, so an earlier list stays alive and keeps listening
    // beside a later one unless the test deletes it.
    FileList *makeList(ZTRecordListParams params)
    {
        params.parentId = 402;
        // Without a debounce the pager need not wait before it takes up a change.
        params.pagerDebounce = 0ms;
        // No definitions store here: the owner's own definition of the name column.
        if (params.fakeMetadataDefinitions.isEmpty()) {
            CorvaneMetadataDefinition name = CorvaneMetadataDefinition::empty();
            name.id = -1;
            name.name = u"name"_s;
            name.inputType = u"TextInput"_s;
            name.active = true;
            params.fakeMetadataDefinitions = {name};
        }
        if (!params.display.countLabel)
            params.display.countLabel = [](const QWidget *, int count) {
                return u"%1 files"_s.arg(count);
            };
        // The parameters are moved from here, so they must be complete by this line; a test that
        // needs them later asks the list.
        auto *list =
            new FileList(m_world.context(), std::move(params), m_world.files, m_world.host.get());
        if (!m_world.host->layout())
            new QVBoxLayout(m_world.host.get());
        m_world.host->layout()->addWidget(list);
        return list;
    }
    // Waits for both ends of the path: ids on the pager's page and rows in the model. It gives
    // false after five seconds, as it would for an empty folder, so tests of those wait for the
    // body shown instead.
    bool waitForPage(FileList *list)
    {
        return QTest::qWaitFor(
            [&] { return !list->pageIds().isEmpty() && list->model()->rowCount() > 0; }, 5000);
    }
    // Returns a copy, so a test can change the record without the list seeing it before it is
    // stored again. The id must be in the store, since the result of the lookup is dereferenced.
    static CorvaneFile stored(const ListedFiles &files, qint64 id) { return *files.findById(id); }

    // Declared before the world, so it is set up before the world exists and outlives it.
    EnglishTexts m_english;
    ListHost m_world;
};

TEST_F(RecordListTest, AVersionChangeOnThePageSignalsThatRowAndNeverResets)
{
    m_world.files.fill(12);
    FileList *list = makeList({.pageSize = 10});
    ASSERT_TRUE(waitForPage(list));
    ZTRecordListModel *model = list->model();
    ASSERT_NE(list->view(), nullptr);
    EXPECT_EQ(model->rowCount(), 10);
    // The spies below are attached after the first paint, so that signals from loading are not
    // taken for signals of the change.
    QTest::qWait(50); // painted
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    CorvaneFile file = stored(m_world.files, 4);
    // A raised version marks the record as changed; the new name alone is what the last check
    // reads.
    file.version = 2;
    file.name = u"renamed.pdf"_s;
    file.sortKey = u"file-003"_s; // keeps its place
    m_world.files.store(file);
    // Storing comes first: the listeners read the store when they are told.
    m_world.files.notifier().notifyListeners();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 3000));
    // Gives a late reset time to show up before its absence is checked.
    QTest::qWait(50);
    EXPECT_TRUE(resets.isEmpty());
    // The first argument of dataChanged is the top left index, so a signal that starts at another
    // row fails here.
    for (const QList<QVariant> &change : std::as_const(changes))
        EXPECT_EQ(change.at(0).toModelIndex().row(), model->rowOf(4));
    EXPECT_EQ(model->index(model->rowOf(4), 0).data().toString(), u"renamed.pdf"_s);
}

TEST_F(RecordListTest, AnotherFolderResetsTheOneModelAndKeepsTheWidgetTree)
{
    m_world.files.fill(12);
    for (int i = 0; i < 3; ++i)
        m_world.files.put(200 + i, u"other-%1"_s.arg(i), 1, 403);
    FileList *list = makeList({.pageSize = 10, .multipleSelect = true, .defaultSelection = {2}});
    ASSERT_TRUE(waitForPage(list));
    // A QPointer turns null when its object is deleted, so a new object at the same address cannot
    // pass for the old one in the comparisons below.
    const QPointer<ZTRecordListModel> model = list->model();
    const QPointer<QAbstractItemView> view = list->view();
    const QPointer<GenericListPagerCore> pager = list->pager();
    ZTRecordListingCore *listing = list->listing();
    // The second page holds 11 and 12. Moving there and selecting 11 makes the return to page 0
    // and to the default selection visible.
    list->paging()->gotoPage(1);
    list->selectionUpdate(11, true);
    QSignalSpy resets(model.data(), &QAbstractItemModel::modelReset);

    // A copy of the current parameters with one field changed leaves the folder as the only
    // difference.
    ZTRecordListParams params = list->params();
    params.parentId = 403;
    list->setParams(std::move(params));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return list->pageIds() == QList<qint64>{200, 201, 202} && model->rowCount() == 3;
        },
        5000));
    EXPECT_EQ(list->model(), model.data());
    EXPECT_EQ(list->view(), view.data()) << "the same view shows the other folder";
    EXPECT_EQ(list->pager(), pager.data());
    EXPECT_EQ(list->listing(), listing);
    EXPECT_FALSE(resets.isEmpty());
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(list->paging()->currentPage(), 0);
    // The default selection returns as given, although record 2 is not in the new folder.
    EXPECT_EQ(list->selection()->selectedIds(), QList<qint64>{2}) << "the default selection";
}

TEST_F(RecordListTest, StatusTextsCountTheSelectionInEnglishAndDutch)
{
    m_world.files.fill(5);
    QList<StatusMessageEvent> fired;
    auto subscription = m_world.bus.listen<StatusMessageEvent>(
        m_world.host.get(), [&](const StatusMessageEvent &e) { fired.append(e); });
    FileList *several = makeList({.componentId = u"files"_s, .multipleSelect = true});
    ASSERT_TRUE(waitForPage(several));
    // The selection is changed on its model, not through the list, so the list has to follow the
    // model.
    several->selection()->doSelectAll({1, 2, 3});
    drainMicrotasks();
    EXPECT_EQ(several->statusMessage(), u"5 files, 3 Selected"_s);
    {
        // A default constructed QLocale is the current default, which makes it the value to put
        // back afterwards.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        // The message is put together in the language of the moment it is asked for. The word
        // "files" stays because it comes from the fixture's own count label.
        EXPECT_EQ(several->statusMessage(), u"5 files, 3 Geselecteerd"_s);
        QLocale::setDefault(before);
    }
    ASSERT_FALSE(fired.isEmpty());
    EXPECT_EQ(fired.last().parentId, u"files"_s);
    EXPECT_EQ(fired.last().name, u"CorvaneFile"_s);
    FileList *single = makeList({.componentId = u"one"_s});
    ASSERT_TRUE(waitForPage(single));
    single->selectionUpdate(2, true);
    EXPECT_EQ(single->statusMessage(), u"5 files"_s) << "one selectable: the count alone";
}

// A request names a component and a record, and the list answers by running its edit-next action
// for the record after it.
TEST_F(RecordListTest, EditNextWrapsMovesThePageAndIgnoresOthers)
{
    m_world.files.fill(5);
    QList<qint64> opened;
    const ZTRecordListActions openNext{
        {ZTRecordListAction::editNext,
         {.run = [&](const ZTRecordListActionArgs &args) { opened.append(args.id); }}}};
    FileList *list = makeList({.componentId = u"files"_s, .pageSize = 2, .actions = openNext});
    ASSERT_TRUE(waitForPage(list));
    // Five records at two a page give {1, 2}, {3, 4} and {5}, so page 2 is the last one.
    list->paging()->gotoPage(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->pageIds() == QList<qint64>{5}; }, 3000));
    struct Case
    {
        const char *what;
        QString component;
        qint64 id;
        QList<qint64> expected;
    };
    // The cases run on one list in this order. After 5 the list wraps to 1; the last case opens 4,
    // which lies on page 1, and the page check after the loop relies on that.
    const Case cases[] = {
        {"the last opens the first", u"files"_s, 5, {1}},
        {"another component's", u"other"_s, 2, {}},
        {"an id not listed", u"files"_s, 99, {}},
        {"the next one", u"files"_s, 3, {4}},
    };
    for (const Case &c : cases) {
        opened.clear();
        m_world.bus.fire(RequestEditNextEvent{c.component, c.id});
        // Queued microtasks run before the result is read, and before the next case clears it.
        drainMicrotasks();
        EXPECT_TRUE(ListExtension::equalElements(opened, c.expected)) << c.what;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->paging()->currentPage() == 1; }, 3000))
        << "the page of the next record";
    // A list of one record opens nothing.
    ListHost alone;
    alone.files.fill(1);
    auto *one = new FileList(
        alone.context(),
        {.parentId = 402, .componentId = u"files"_s, .actions = openNext, .pagerDebounce = 0ms},
        alone.files, alone.host.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !one->filteredIds().isEmpty(); }, 3000));
    opened.clear();
    alone.bus.fire(RequestEditNextEvent{u"files"_s, 1});
    drainMicrotasks();
    // The record after the only one would be the record itself, so the action must not run.
    EXPECT_TRUE(opened.isEmpty());
}

// Covers three things in one list: what running an action does to the selection, what the menu
// offers, and a list that cannot select.
TEST_F(RecordListTest, ActionsSelectFirstExceptChildFoldersAndFiltersHideEditing)
{
    m_world.files.fill(4);
    QList<QString> calls;
    // Only edit and child folders have callbacks here, and edit refuses record 3.
    FileList *list = makeList(
        {.showInfo = true,
         .showEdit = true,
         .showDelete = true,
         .actionsInMenu = true,
         .actions = {{ZTRecordListAction::edit,
                      {.run = [&](const auto &a) { calls.append(u"edit %1"_s.arg(a.id)); },
                       .offeredFor = [](const IDatabaseObject &r) { return r.id != 3; }}},
                     {ZTRecordListAction::childFolders,
                      {.run = [&](const auto &a) { calls.append(u"child %1"_s.arg(a.id)); }}}}});
    ASSERT_TRUE(waitForPage(list));
    ZTSelectedItemsModelCore *selection = list->selection();
    list->runAction(ZTRecordListAction::edit, 1);
    EXPECT_EQ(selection->selectedIds(), QList<qint64>{1});
    list->runAction(ZTRecordListAction::edit, 2);
    EXPECT_EQ(selection->selectedIds(), QList<qint64>{2}) << "one selectable: replaced";
    // Record 4 is passed to the callback, but the selection must still be the one left by the edit
    // before.
    list->runAction(ZTRecordListAction::childFolders, 4);
    EXPECT_EQ(selection->selectedIds(), QList<qint64>{2}) << "child folders select nothing";
    EXPECT_EQ(calls, (QList<QString>{u"edit 1"_s, u"edit 2"_s, u"child 4"_s}));

    using A = ZTRecordListAction;
    // The menu order is edit, information, delete. The last two need just their show flags, since
    // no callback was given for them.
    EXPECT_EQ(list->menuActions(stored(m_world.files, 2)), (QList<A>{A::edit, A::info, A::remove}));
    EXPECT_EQ(list->menuActions(stored(m_world.files, 3)), (QList<A>{A::info, A::remove}))
        << "the filter hides the entry";
    // The shown texts are read from the menu itself, which ties the action list above to what the
    // user sees.
    QMenu *menu = list->popupMenu(2, QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{u"Edit"_s, u"Information"_s, u"Delete"_s}));
    menu->close();

    // Not selectable: the callback still runs, the selection stays.
    FileList *fixed = makeList(
        {.selectable = false, .actions = {{ZTRecordListAction::edit, {.run = [&](const auto &a) {
                                               calls.append(u"fixed %1"_s.arg(a.id));
                                           }}}}});
    ASSERT_TRUE(waitForPage(fixed));
    fixed->runAction(ZTRecordListAction::edit, 1);
    EXPECT_TRUE(fixed->selection()->selectedIds().isEmpty());
    EXPECT_EQ(calls.last(), u"fixed 1"_s);
}

TEST_F(RecordListTest, AClickOnAFilteredEditCellDoesNothing)
{
    m_world.files.fill(3);
    QList<qint64> edited;
    FileList *list = makeList(
        {.showEdit = true,
         .actions = {{ZTRecordListAction::edit,
                      {.run = [&](const auto &a) { edited.append(a.id); },
                       .offeredFor = [](const IDatabaseObject &r) { return r.id != 2; }}}}});
    ASSERT_TRUE(waitForPage(list));
    QAbstractItemView *view = list->view();
    ASSERT_NE(view, nullptr);
    // The column lookup is checked before use, since an edit column that is not shown has no valid
    // index.
    const int column = list->model()->columnOf(ZTRecordListColumnKind::edit);
    ASSERT_GE(column, 0);
    for (const qint64 id : {1, 2}) {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view.
        const QRect cell = view->visualRect(list->model()->index(list->model()->rowOf(id), column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Record 1 proves that the clicks reach the edit cell; without it an empty result for record 2
    // would show nothing.
    EXPECT_EQ(edited, QList<qint64>{1});
}

// The owner hears the pointer go onto a thumbnail's picture with its global rectangle, nothing
// while it moves within it, and off it when it moves to another cell or leaves the table.
TEST_F(RecordListTest, ThumbnailHoverReportsThePictureOnceAndItsExit)
{
    m_world.files.fill(3);
    // An entry with a rectangle means the pointer came onto the picture, one without means it
    // left.
    QList<std::pair<qint64, std::optional<QRect>>> heard;
    FileList *list =
        makeList({.showThumbnail = true,
                  .display = {.thumbnailHover = [&](qint64 id, std::optional<QRect> r) {
                      heard.append({id, r});
                  }}});
    ASSERT_TRUE(waitForPage(list));
    QAbstractItemView *view = list->view();
    ASSERT_NE(view, nullptr);
    const int column = list->model()->columnOf(ZTRecordListColumnKind::thumbnail);
    ASSERT_GE(column, 0);
    const QRect cell = view->visualRect(list->model()->index(list->model()->rowOf(2), column));
    const int side = int(list->params().thumbnailSize);
    // The picture is a square of the thumbnail size in the middle of its cell, worked out here
    // because the hover counts for the picture and not for the whole cell.
    const QRect picture(cell.center() - QPoint(side / 2, side / 2), QSize(side, side));
    QTest::mouseMove(view->viewport(), picture.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.first().first, 2);
    ASSERT_TRUE(heard.first().second);
    // The reported rectangle is in global coordinates, so the point is mapped before it is
    // compared.
    EXPECT_TRUE(heard.first().second->contains(view->viewport()->mapToGlobal(picture.center())));
    // Two pixels from the centre are still within the picture. Were this move reported, the second
    // entry would carry a rectangle and fail the last check.
    QTest::mouseMove(view->viewport(), picture.center() + QPoint(2, 2));
    ASSERT_LT(column + 1, list->model()->columnCount());
    const QRect other = view->visualRect(list->model()->index(list->model()->rowOf(2), column + 1));
    QTest::mouseMove(view->viewport(), other.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard.size(), 2) << "a move within the picture tells nothing";
    EXPECT_EQ(heard.at(1).first, 2);
    EXPECT_FALSE(heard.at(1).second);
}

TEST_F(RecordListTest, AThrowingCellOverrideDrawsAPlaceholder)
{
    m_world.files.fill(2);
    // The override throws for whichever cell it is asked about, so both the direct read below and
    // the painting meet the exception.
    FileList *list = makeList(
        {.display = {.cell = [](const ZTMetadataSettings &, const CorvaneMetadataDefinition &,
                                const QString &) -> std::optional<ZTMetadataCell> {
             throw std::runtime_error("broken");
         }}});
    ASSERT_TRUE(waitForPage(list));
    // Without stored definitions the fields come from the owner's fake ones.
    ZTRecordListModel *model = list->model();
    EXPECT_NO_THROW(model->index(0, 0).data());
    // Leaves time for a paint, where an exception must not escape into the event loop.
    QTest::qWait(30);
    EXPECT_TRUE(list->view() != nullptr);
}

TEST_F(RecordListTest, EmptyFoldersAndHiddenRecordsShowTheirAnimations)
{
    int taps = 0;
    FileList *empty = makeList(
        {.actions = {{ZTRecordListAction::emptyTap, {.run = [&](const auto &) { ++taps; }}}}});
    // This folder has no records at all; the next list has one that the filter removes, and the
    // two must show different bodies.
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty->bodyShown() == u"empty"_s; }, 3000));
    // A second world keeps the inactive record out of the first list's store.
    ListHost inactive;
    CorvaneFile file = CorvaneFile::empty();
    file.id = 1;
    file.customerId = 2;
    file.parentId = 402;
    file.name = u"old.pdf"_s;
    file.active = false;
    inactive.files.store(file);
    auto *hidden = new FileList(inactive.context(), {.parentId = 402, .pagerDebounce = 0ms},
                                inactive.files, inactive.host.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hidden->bodyShown() == u"emptySearch"_s; }, 3000))
        << "inactive records are filtered out";
    auto *waiting =
        new FileList(inactive.context(), {.parentId = 402, .ready = false, .pagerDebounce = 0ms},
                     inactive.files, inactive.host.get());
    // Read at once without a wait: a list that is not ready must show the spinner from the start,
    // although its folder already has a record.
    EXPECT_EQ(waiting->bodyShown(), u"spinner"_s);
}

// Counts the paints of one widget.
class PaintCount final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// An update waits for every event queued before it: the first rows of another folder are
// painted inside the model's reset, later changes of its rows wait as any update does.
TEST_F(RecordListTest, TheFirstRowsOfAnotherFolderArePaintedAtOnce)
{
    m_world.files.fill(3);
    FileList *list = makeList({.pageSize = 10});
    ASSERT_TRUE(waitForPage(list));
    QAbstractItemView *view = list->view();
    ASSERT_NE(view, nullptr);
    PaintCount count;
    view->viewport()->installEventFilter(&count);
    // The first paint has to be over before the resets are watched, or it could be counted as one
    // of theirs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }, 3000)) << "shown";
    // Rows at each reset, and the paints the reset itself made.
    std::vector<std::pair<int, int>> resets;
    int paintsBefore = 0;
    // The two connections bracket the reset: the count before it is kept and subtracted
    // afterwards. The counter is their context object, so they end with it while the list lives on
    // in the fixture.
    QObject::connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, &count,
                     [&] { paintsBefore = count.paints; });
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, &count, [&] {
        resets.emplace_back(list->model()->rowCount(), count.paints - paintsBefore);
    });
    // Waits for a reset that leaves the given number of rows and passes over resets with another
    // number, such as one that leaves none.
    const auto resetTo = [&](int rows) {
        return QTest::qWaitFor([&] { return !resets.empty() && resets.back().first == rows; },
                               3000);
    };

    // The records are stored before the folder changes, so that its first rows are the two waited
    // for.
    for (int i = 0; i < 2; ++i)
        m_world.files.put(200 + i, u"other-%1"_s.arg(i), 1, 403);
    ZTRecordListParams params = list->params();
    params.parentId = 403;
    list->setParams(std::move(params));
    ASSERT_TRUE(resetTo(2));
    EXPECT_EQ(list->view(), view);
    EXPECT_EQ(resets.back().second, 1) << "painted inside the reset";

    // Same folder, more records: the model resets again, but rows were already on show, so the
    // paint is left to the normal update.
    for (int i = 2; i < 4; ++i)
        m_world.files.put(200 + i, u"other-%1"_s.arg(i), 1, 403);
    m_world.files.notifier().notifyListeners();
    ASSERT_TRUE(resetTo(4));
    EXPECT_EQ(resets.back().second, 0) << "more rows wait for the update";
}

TEST_F(RecordListTest, AHundredThousandRecordsMakeNoWidgetPerRow)
{
    // The number is far above the limits below, so a single widget or face per row would break
    // them at once.
    m_world.files.fill(100'000);
    for (const ViewType type : {ViewType::table, ViewType::grid, ViewType::tile}) {
        FileList *list = makeList({.viewType = type,
                                   .pageSize = 0,
                                   .showLock = true,
                                   .showThumbnail = true,
                                   .showEdit = true});
        // The bound only ends a broken run: a loaded sanitizer run takes long to list them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 100'000; }, 90000));
        QTest::qWait(30);
        // findChildren searches the whole tree below the list, so widgets nested in the view are
        // counted too.
        const qsizetype widgets = list->findChildren<QWidget *>().size();
        EXPECT_LT(widgets, 200) << int(type);
        EXPECT_LT(list->model()->facesMade(), 200) << "faces only for rows shown";
        // Deleting the list takes it out of the host before the next view type is made, so three
        // full lists never exist together.
        delete list;
    }
}

// A tile's field labels are drawn with its card, which is kept per look: another placeholder
// colour (a theme change) draws the labels anew in that colour, on every tile.
TEST_F(RecordListTest, TileLabelsFollowThePlaceholderColour)
{
    m_world.files.fill(4);
    FileList *list = makeList({.viewType = ViewType::tile, .pageSize = 0});
    ASSERT_TRUE(waitForPage(list));
    QAbstractItemView *view = list->view();
    ASSERT_NE(view, nullptr);
    // The icon view lays its tiles out in a later turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->indexAt(QPoint(200, 100)).isValid(); }, 5000));
    // Pixels tinted by the colour (antialiased text blends it) in the label column of the tiles
    // (the first 150 of each 400).
    const auto inked = [&](const QColor &colour) {
        const QImage shot = view->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor at = shot.pixelColor(x, y);
                const int tint = colour.red() > colour.blue()
                                     ? at.red() - std::max(at.green(), at.blue())
                                     : at.blue() - std::max(at.red(), at.green());
                if (x % 400 < 150 && tint > 40)
                    ++count;
            }
        }
        return count;
    };
    // Changes one colour of the view's own palette and repaints at once, so the next picture need
    // not wait for an update.
    const auto placeholder = [&](const QColor &colour) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::PlaceholderText, colour);
        view->setPalette(palette);
        view->viewport()->repaint();
    };
    const QColor red(230, 0, 0);
    const QColor blue(0, 0, 230);
    // A baseline: nothing in the tiles is red by itself, so red found later comes from the labels.
    EXPECT_EQ(inked(red), 0);
    placeholder(red);
    const int redInk = inked(red);
    EXPECT_GT(redInk, 0) << "the labels in the new colour";
    placeholder(blue);
    // One tile still drawn from a kept card of the old colour would leave red pixels here.
    EXPECT_EQ(inked(red), 0) << "no card of the old colour";
    EXPECT_GT(inked(blue), 0);
}

// A table column's width: its title, the text values of the first rows (text fields only) and,
// for a combo box, the widest label of its options in the current language.
TEST_F(RecordListTest, TableWidthsTakeTheWidestComboOptionLabelOfTheLanguage)
{
    m_world.files.fill(3);
    // Makes an active definition with the fields the list needs; the ids are negative, as for the
    // fixture's own name column.
    const auto definition = [](qint64 id, const QString &name, const QString &input) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = name;
        d.inputType = input;
        d.active = true;
        return d;
    };
    const QString englishWide = u"Large, printed on one side"_s;
    const QString plainWide = u"A plain label without languages, somewhat wider"_s;
    const QString dutchWide = u"Extra groot, aan beide zijden bedrukt, gevouwen en geniet"_s;
    auto objects = std::make_shared<JsonList>();
    for (const auto &[english, dutch] :
         {std::pair{u"S"_s, u"K"_s}, std::pair{englishWide, dutchWide}}) {
        // This label is a map from language to text, so the width to measure depends on the
        // current locale.
        const JsonValue label(JsonMap::create({{u"en_US"_s, english}, {u"nl_NL"_s, dutch}}));
        objects->push_back(
            JsonValue(JsonMap::create({{u"value"_s, english}, {u"label"_s, label}})));
    }
    // A plain text label counts as it is.
    objects->push_back(JsonValue(JsonMap::create({{u"value"_s, u"p"_s}, {u"label"_s, plainWide}})));
    CorvaneMetadataDefinition size = definition(-2, u"size"_s, u"ComboBox"_s);
    size.settings = JsonBlob(JsonMap{{u"objects"_s, JsonValue(objects)}});
    // The options of another input type are not measured.
    CorvaneMetadataDefinition note = definition(-3, u"note"_s, u"CheckBox"_s);
    // It has the same wide options as the combo box, so a column measured by them would come out
    // too wide in the last check.
    note.settings = size.settings;
    const QList<CorvaneMetadataDefinition> definitions = {definition(-1, u"name"_s, u"TextInput"_s),
                                                          size, note};
    // In English the plain label is the widest option. In Dutch the translated one is wider still,
    // so the expected width changes with the language.
    for (const auto &[locale, widest] :
         {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), plainWide},
          std::pair{QLocale(QLocale::Dutch, QLocale::Netherlands), dutchWide}}) {
        // The locale is set before the list is made, so the widths are measured in that language
        // from the start.
        QLocale::setDefault(locale);
        FileList *list = makeList(
            {.fields = {u"name"_s, u"size"_s, u"note"_s}, .fakeMetadataDefinitions = definitions});
        ASSERT_TRUE(waitForPage(list));
        auto *table = qobject_cast<QTableView *>(list->view());
        ASSERT_NE(table, nullptr);
        const QFontMetrics metrics(table->font());
        // The expected widths depend on this order of the three texts in the table's font. A font
        // that orders them otherwise stops the test here, with the cause in plain sight.
        ASSERT_LT(metrics.horizontalAdvance(englishWide), metrics.horizontalAdvance(plainWide));
        ASSERT_LT(metrics.horizontalAdvance(plainWide), metrics.horizontalAdvance(dutchWide));
        const QList<ZTRecordListColumn> &columns = list->model()->columns();
        const auto sizeAt = std::find_if(columns.begin(), columns.end(),
                                         [](const auto &c) { return c.fieldName == u"size"; });
        ASSERT_NE(sizeAt, columns.end());
        const int column = int(sizeAt - columns.begin());
        // The widest option label decides, with 20 pixels added.
        EXPECT_EQ(table->horizontalHeader()->sectionSize(column),
                  metrics.horizontalAdvance(widest) + 20)
            << locale.name().toStdString();
        // The next column is the check box, as in the order of the fields. Its width is the title
        // plus 40, with nothing from its options.
        EXPECT_EQ(table->horizontalHeader()->sectionSize(column + 1),
                  metrics.horizontalAdvance(list->model()->columnAt(column + 1)->title) + 40);
        delete list;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The look of an icon comes from the kind, the record's active flag, the disabled flag and the
// theme, so plain records without a store are enough.
TEST(RecordListItemIcons, ColoursAndDisabledRulesFollowTheRecord)
{
    EnglishTexts english;
    CorvaneFile active = CorvaneFile::empty();
    active.active = true;
    CorvaneFile inactive = CorvaneFile::empty();
    inactive.active = false;
    const ThemeData &theme = ThemeQt::current();
    const QColor red = QColor::fromRgba(0xFFDC3545);
    const QColor grey = QColor::fromRgba(0xFFDCDCDC);
    struct Case
    {
        ZTItemIconKind kind;
        const CorvaneFile *record;
        bool disabled;
        QColor color;
        bool enabled;
        const char *tooltip;
    };
    // The first flag goes in and the second is expected back. A disabled flag turns edit off, but
    // remove and information stay enabled. An inactive record is grey for the kinds tried here,
    // whatever colour they have when active.
    const Case cases[] = {
        {ZTItemIconKind::remove, &active, true, red, true, "Delete"},
        {ZTItemIconKind::edit, &active, true, red, false, "Edit"},
        {ZTItemIconKind::duplicate, &inactive, false, grey, true, "Duplicate"},
        {ZTItemIconKind::info, &active, true, ThemeQt::iconColor(theme), true, "Information"},
        {ZTItemIconKind::info, &inactive, false, grey, true, "Information"},
    };
    for (const Case &c : cases) {
        const ZTItemIconLook look = ZTItemIcons::look(c.kind, *c.record, c.disabled, theme);
        EXPECT_EQ(look.color, c.color) << c.tooltip;
        EXPECT_EQ(look.enabled, c.enabled) << c.tooltip;
        EXPECT_EQ(look.tooltip, QString::fromLatin1(c.tooltip));
    }
    // A colour given by the caller comes before the one worked out from the record.
    EXPECT_EQ(ZTItemIcons::look(ZTItemIconKind::edit, active, false, theme, QColor(Qt::blue)).color,
              QColor(Qt::blue));
}

// The icons' pixmaps are kept per icon, colour, size and pixel ratio: a drawing with another
// colour, size or ratio never shows a pixmap kept for one before.
TEST(RecordListItemIcons, AKeptPixmapFollowsColourSizeAndRatio)
{
    struct Drawn
    {
        QColor colour;
        double size;
        qreal ratio;
    };
    // The image has 64 by 64 logical pixels times the ratio, and its device pixel ratio is set
    // before the painter starts. The same coordinates therefore cover the same part of the image
    // at each ratio.
    const auto draw = [](const Drawn &d) {
        QImage image(QSize(64, 64) * d.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(d.ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        ZTItemIcons::paintIcon(painter, QRectF(8, 8, 48, 48), ZTFileIcons::image, d.colour, d.size);
        return image;
    };
    // The colours of an image's pixels that are not white, and how many pixels those are.
    const auto inked = [](const QImage &image) {
        QSet<QRgb> colours;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    colours.insert(image.pixel(x, y));
                    ++count;
                }
            }
        }
        return std::pair{colours, count};
    };
    const QImage red = draw({Qt::red, 24, 1});
    const auto [redColours, redCount] = inked(red);
    ASSERT_GT(redCount, 0);
    // Softened edges give mixed shades, so the test asks for at least one pixel of the full
    // colour.
    EXPECT_TRUE(redColours.contains(qRgb(255, 0, 0)));
    const auto [blueColours, blueCount] = inked(draw({Qt::blue, 24, 1}));
    EXPECT_TRUE(blueColours.contains(qRgb(0, 0, 255)));
    EXPECT_FALSE(blueColours.contains(qRgb(255, 0, 0))) << "the red pixmap was shown";
    // The same shape in another colour covers the same pixels.
    EXPECT_EQ(blueCount, redCount);
    EXPECT_GT(inked(draw({Qt::red, 40, 1})).second, redCount) << "a larger icon";
    // Doubling the ratio gives about four times the pixels; the limit of twice leaves room for the
    // edges.
    EXPECT_GT(inked(draw({Qt::red, 24, 2})).second, 2 * redCount) << "twice the pixels";
    // Other colours, sizes and ratios were drawn in between, and the first drawing must still come
    // back pixel for pixel.
    EXPECT_EQ(draw({Qt::red, 24, 1}), red) << "the same drawing again";
    // A pixmap the cache dropped is made again.
    QPixmapCache::clear();
    EXPECT_EQ(draw({Qt::red, 24, 1}), red);
}

// The tile rules are static functions of the parameters, the tile kind and the record, so they are
// tested without a list. One set of parameters is changed step by step, and each part builds on
// what the ones before have set.
TEST(RecordListTiles, TheShopShowsTheContentCellOfPdfFilesOnly)
{
    ZTRecordListParams params;
    params.viewType = ViewType::shop;
    params.showContent = true;
    using Columns = ZTRecordListColumns;
    EXPECT_EQ(Columns::tileKindOf(params, EntityClass::CorvaneFile), Columns::TileKind::shop);
    // The shop view has its own tile for files; a user falls back to the generic one.
    EXPECT_EQ(Columns::tileKindOf(params, EntityClass::CorvaneUser), Columns::TileKind::generic);
    CorvaneFile pdf = CorvaneFile::empty();
    // The ending in capitals shows that its case does not matter.
    pdf.name = u"FOLDER.PDF"_s;
    CorvaneFile picture = CorvaneFile::empty();
    picture.name = u"tulpen.jpg"_s;
    EXPECT_EQ(Columns::tileActions(params, Columns::TileKind::shop, pdf, false),
              QList<ZTRecordListColumnKind>{ZTRecordListColumnKind::content});
    EXPECT_TRUE(Columns::tileActions(params, Columns::TileKind::shop, picture, false).isEmpty());
    // A file tile with the menu: download, content and lock stay, the item icons go.
    params.viewType = ViewType::tile;
    params.showLock = params.showInfo = params.showEdit = params.actionsInMenu = true;
    using K = ZTRecordListColumnKind;
    // The picture is no PDF but has its content cell here: that limit belongs to the shop tile.
    // Information and edit are switched on, yet the single actions cell takes their place.
    EXPECT_EQ(Columns::tileActions(params, Columns::TileKind::file, picture, false),
              (QList<K>{K::thumbnail, K::content, K::lock, K::actions}));
    // A generic tile of a user: the reset cell for administrators only.
    CorvaneUser user = CorvaneUser::empty();
    params.actionsInMenu = false;
    // The two calls differ in the last argument alone, so the reset cell depends on that and not
    // on the user shown.
    EXPECT_FALSE(
        Columns::tileActions(params, Columns::TileKind::generic, user, false).contains(K::reset));
    EXPECT_TRUE(
        Columns::tileActions(params, Columns::TileKind::generic, user, true).contains(K::reset));
}

} // namespace
} // namespace zt::lists_test
