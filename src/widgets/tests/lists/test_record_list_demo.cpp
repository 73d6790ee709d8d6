#include "demo_list_host.h"

#include "core/events/app_events.h"
#include "core/models/zt_paging_model.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/users_store.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/large_folder.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace zt {
namespace record_list_demo_test {

using namespace std::chrono_literals;
using FilesList = ZTRecordList<FilesStore, CorvaneFile>;

// Lists placed in the demo host.
class RecordListDemoTest : public DemoListHostTest
{
protected:
    FilesList *makeList(ZTRecordListParams params)
    {
        params.pagerDebounce = 0ms;
        auto *list = new FilesList(m_context, std::move(params), *m_files, m_host.get());
        m_host->layout()->addWidget(list);
        return list;
    }
};

// The list's own test of a record: the user rule and the group rule (administrators see every
// user record's groups, not other records'), then the active flag.
TEST_F(RecordListDemoTest, TheItemFilterAppliesTheUserAndGroupRules)
{
    FilesList *list = makeList({.parentId = 402});
    CorvaneUser user = CorvaneUser::empty();
    user.id = 9001;
    user.customerId = kPorvelt;
    user.active = true;
    user.userGroupIds = QList<qint64>{987654};
    CorvaneFile file = CorvaneFile::empty();
    file.id = 9002;
    file.customerId = kPorvelt;
    file.active = true;
    file.userGroupIds = QList<qint64>{987654};
    CorvaneFile inactive = CorvaneFile::empty();
    inactive.active = false;
    CorvaneFile forBas = CorvaneFile::empty();
    forBas.active = true;
    forBas.userIds = QList<qint64>{703};
    CorvaneFile open = CorvaneFile::empty();
    open.active = true;
    struct Case
    {
        const char *what;
        const IDatabaseObject *record;
        bool shown;
    };
    const Case cases[] = {
        {"a user of a group anna is not in", &user, true},
        {"a file of that group", &file, false},
        {"an inactive file", &inactive, false},
        {"a file for another user", &forBas, false},
        {"a file for everybody", &open, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list->itemFilter(*c.record), c.shown) << c.what;
    ZTRecordListParams shown = list->params();
    shown.showInactive = true;
    list->setParams(shown);
    EXPECT_TRUE(list->itemFilter(inactive));
}

// The table over Voorjaar 2027 paints the lock cells of the rows shown from the cell states:
// bas's lock on "affiche-voorjaar.pdf" shows, asked only after the first paint.
TEST_F(RecordListDemoTest, TheTablePaintsTheLockCellsOfTheRowsShown)
{
    runTask(m_files->fetch(402));
    m_server.clearRequests();
    FilesList *list = makeList({.parentId = 402, .pageSize = 10, .showLock = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 10; }, 5000));
    ASSERT_NE(list->view(), nullptr);
    QTest::qWait(50);
    ZTRecordCellStates *states = list->cellStates();
    ASSERT_NE(states, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return states->isIdle() && states->entryCount() > 0; }, 5000));
    EXPECT_EQ(states->entryCount(), 10) << "one lock entry per row shown";
    EXPECT_LE(calls("corvaneEntityLocks", "isLocked"), 10) << "nothing for rows not shown";
    // The page holding bas's file shows its holder.
    const int page = list->paging()->findPageContaining(819);
    list->paging()->gotoPage(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowOf(819) >= 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto *lock =
                states->stateOf<ZTLockCellState>({ZTCellKind::lock, u"CorvaneFile"_qs, 819});
            return lock && lock->locked;
        },
        5000));
}

// Scrolling the large folder's 100,000 files asks only for the rows shown, once the view is
// quiet; the image cache keeps its bound.
TEST_F(RecordListDemoTest, ScrollingTheLargeFolderAsksOnlyForRowsShown)
{
    m_served->largeFolder.setFiles(100'000);
    m_served->largeFolder.serve();
    runTask(m_files->fetch(LargeFolder::kFolderId));
    ASSERT_EQ(m_files->findIds({.parentId = LargeFolder::kFolderId}).size(), 100'000);
    m_server.clearRequests();
    FilesList *list = makeList({.parentId = LargeFolder::kFolderId,
                                .pageSize = 0,
                                .showLock = true,
                                .showThumbnail = true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 100'000; }, 30000));
    QAbstractItemView *view = list->view();
    ASSERT_NE(view, nullptr);
    ZTRecordCellStates *states = list->cellStates();
    // Scroll through a few thousand rows, a frame at a time, without waiting.
    for (int step = 0; step < 40; ++step) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() +
                                            view->verticalScrollBar()->pageStep() * 5);
        view->viewport()->repaint();
        EXPECT_EQ(states->queriesInFlight(), 0) << "nothing asked while scrolling";
    }
    const int shown = view->viewport()->height() / 42 + 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return states->isIdle(); }, 10000));
    EXPECT_LE(calls("corvaneEntityLocks", "isLocked"), shown);
    EXPECT_LE(calls("corvaneStorage", "getThumbnailLink"), shown);
    EXPECT_LE(m_images.bytes(), m_images.maxBytes());
}

} // namespace record_list_demo_test
} // namespace zt

namespace zt::record_list_demo_test {

// The demo shop in the shop view, with anna's open cart in the context.
class ShopTilesTest : public RecordListDemoTest
{
protected:
    void SetUp() override
    {
        RecordListDemoTest::SetUp();
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_model, *m_items);
        m_context.stores.shopCart = m_cart.get();
        m_alerts = m_bus.listen<AlertEvent>(m_host.get(),
                                            [this](const AlertEvent &e) { m_told << e.message; });
    }
    void TearDown() override
    {
        m_alerts = {};
        RecordListDemoTest::TearDown();
        m_cart.reset();
        m_items.reset();
    }
    // The demo shop's items with their order fields, one row of two tiles in view.
    FilesList *demoShop()
    {
        runTask(m_definitions->fetch());
        runTask(m_files->fetch(1220));
        m_host->resize(900, 330);
        return makeList({.parentId = 1220,
                         .viewType = ViewType::shop,
                         .pageSize = 50,
                         .fields = {u"shop_bestellen_flyer"_qs, u"shop_bestellen"_qs,
                                    u"shop_eigen_artikel"_qs}});
    }
    QList<ZTMetadataShopOrderViewer *> orderViewers(FilesList *list) const
    {
        QList<ZTMetadataShopOrderViewer *> shown;
        for (QWidget *child : list->view()->findChildren<QWidget *>()) {
            auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(child);
            if (viewer && viewer->isVisible())
                shown.append(viewer);
        }
        return shown;
    }
    qint64 flyerLine()
    {
        const std::optional<CorvaneShopCartItem> line =
            runTask(m_client->corvaneShopCartItemPersister.exists(2, 830, 1471, u"CorvaneFile"_qs));
        return line ? line->amount : 0;
    }

    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    ZTEventBusSubscription m_alerts;
    QStringList m_told;
};

TEST_F(ShopTilesTest, OrderFieldsAreLiveOnlyOnTilesInViewAndOrderOntoOneLine)
{
    FilesList *list = demoShop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 6; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !orderViewers(list).isEmpty(); }, 5000));
    // Four shop items have an order field with a viewer; the first row shows two of them.
    EXPECT_LE(orderViewers(list).size(), 2);
    QScrollBar *scroll = list->view()->verticalScrollBar();

    ZTMetadataShopOrderViewer *flyer = nullptr;
    for (int step = 0; step < 20 && !flyer; ++step) {
        for (auto *viewer : orderViewers(list)) {
            if (viewer->entity() && viewer->entity()->id == 1471)
                flyer = viewer;
        }
        if (!flyer) {
            scroll->setValue(scroll->value() + 100);
            QTest::qWait(20);
        }
    }
    ASSERT_TRUE(flyer);
    const qint64 before = flyerLine();
    for (const char *amount : {"3", "2"}) {
        const qsizetype told = m_told.size();
        QPointer<ZTMetadataShopOrderViewer> live = flyer;
        flyer->amountInput()->setText(QString::fromLatin1(amount));
        flyer->orderClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_told.size() > told; }, 10'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return live && !live->isBusy(); }, 10'000));
    }
    EXPECT_EQ(m_told, (QStringList{u"Flyer A5 added to shop cart"_qs, u"Flyer A5 updated"_qs}));
    EXPECT_EQ(flyerLine(), before + 5);
}

// Scrolled to the next row, the tiles' viewers are handed on to the records coming into view:
// each shown viewer sits on the tile of the record it shows, and the first row's viewer of the
// plain order field now shows the poster of the next row.
TEST_F(ShopTilesTest, ScrolledTilesHandTheirViewersOnToTheRecordsComingIntoView)
{
    FilesList *list = demoShop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 6; }, 5000));
    const auto shows = [&](qint64 id) -> ZTMetadataShopOrderViewer * {
        for (auto *viewer : orderViewers(list)) {
            if (viewer->entity() && viewer->entity()->id == id)
                return viewer;
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(1473); }, 5000)); // Draagtas, first row
    const QPointer<ZTMetadataShopOrderViewer> draagtas = shows(1473);
    int posterRow = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->recordAt(row)->id == 1472)
            posterRow = row;
    }
    ASSERT_GE(posterRow, 0);
    list->view()->scrollTo(list->model()->index(posterRow, 0), QAbstractItemView::PositionAtTop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(1472); }, 5000)); // the poster, next row
    EXPECT_EQ(shows(1472), draagtas.data());
    EXPECT_FALSE(shows(1473));
    for (ZTMetadataShopOrderViewer *viewer : orderViewers(list)) {
        bool onItsTile = false;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (list->model()->recordAt(row)->id == viewer->entity()->id)
                onItsTile = list->view()->visualRect(index).contains(viewer->geometry());
        }
        EXPECT_TRUE(onItsTile) << viewer->objectName().toStdString();
        EXPECT_TRUE(viewer->objectName().startsWith(QString::number(*viewer->entity()->id)));
    }
}

} // namespace zt::record_list_demo_test
