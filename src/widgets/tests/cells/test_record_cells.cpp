#include "../../../core/tests/cells/cell_world_fixture.h"

#include "core/stores/i_open_shop_cart.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/messages/push_messages.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/cells/zt_shop_cart_item_list.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QLabel>

#include <QHBoxLayout>
#include <QLocale>
#include <QTest>

namespace zt {
namespace record_cells_test {

const QString kCellFile = QStringLiteral("CorvaneFile");

// The open cart as the shop-cart store will give it.
class FixedOpenCart final : public IOpenShopCart
{
public:
    std::optional<qint64> openCartId() const override { return id; }
    void set(std::optional<qint64> cart)
    {
        id = cart;
        notifyListeners();
    }
    std::optional<qint64> id;
};

// Signed in as anna: the cells built with a context of the fixture's stores and placed in a
// shown host whose scope holds the fixture's cell states (quick to ask).
class RecordCellWidgetsTest : public CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        makeHost();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        CellWorldTest::TearDown();
        QLocale::setDefault(m_locale);
    }

    void makeHost()
    {
        m_host = std::make_unique<QWidget>();
        auto *scope = new ZTProvider(m_host.get());
        scope->provideExternal<ZTRecordCellStates>(&makeStates());
        m_context = cellContext();
        m_context.stores.shopCartItems = m_cartItems.get();
        m_context.stores.openShopCart = &m_cart;
        m_row = new QHBoxLayout(m_host.get());
        m_host->resize(700, 300);
        m_host->show();
    }
    template <class W>
    W *place(W *widget)
    {
        m_row->addWidget(widget);
        return widget;
    }
    void showAndSettle()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
        runEventsFor(50); // the first paint
        settle(*m_states);
        runEventsFor(20); // the answers painted
    }

    const QLocale m_locale;
    FixedOpenCart m_cart;
    ZTComponentContext m_context;
    std::unique_ptr<QWidget> m_host;
    QHBoxLayout *m_row = nullptr;
};

// Each single cell asks nothing until it was painted, then paints its state; a repaint asks
// nothing; the content icon hands the file it stands for to its callback; a folder without
// subfolders keeps its place; the reset icon shows a blocked inactive user in grey.
TEST_F(RecordCellWidgetsTest, SingleCellsPaintTheirStatesOnceAsked)
{
    qint64 opened = 0;
    auto *lock = new ZTResourceLockIcon(m_context, file(819));
    auto *thumbnail = new ZTFileThumbnail(m_context, 503, 64);
    auto *preview = new ZTFilePreview(m_context, 816, 120, true);
    auto *content = new ZTFileContentIcon(m_context, 814, [&opened](qint64 id) { opened = id; });
    auto *zip = new ZTFileDownloadIcon(m_context, 811);
    auto *folder = new ZTFolderChildItemsIndicator(m_context, 402);
    auto *bram = new ZTResetUserLoginAttemptsIcon(
        m_context, std::make_shared<const CorvaneUser>(
                       *runTask(m_client->corvaneUserPersister.findById(kPorvelt, 704))));
    m_server.clearRequests();
    EXPECT_EQ(m_states->queriesStarted(), 0);
    for (QWidget *cell :
         std::initializer_list<QWidget *>{lock, thumbnail, preview, content, zip, folder, bram})
        place(cell);
    EXPECT_TRUE(m_server.requests().isEmpty()) << "nothing asked before the first paint";
    showAndSettle();

    EXPECT_EQ(lock->tooltip(), u"Item is locked by Bas Uploader"_qs);
    EXPECT_EQ(thumbnail->picture().size(), QSize(64, 48));
    EXPECT_EQ(preview->picture().height(), 120);
    EXPECT_TRUE(content->isClickable());
    QTest::mouseClick(content, Qt::LeftButton);
    EXPECT_EQ(opened, 503) << "the linked file";
    EXPECT_EQ(zip->look(), ZTCellLook{}) << "a zip has no viewer";
    EXPECT_EQ(folder->look(), ZTCellLook{});
    EXPECT_EQ(folder->width(), 24) << "hidden, keeping its place";
    EXPECT_EQ(bram->look().tint, ZTCellTint::grey);
    EXPECT_EQ(bram->tooltip(), u"Too many failed login attempts"_qs);

    m_server.clearRequests();
    m_host->repaint();
    EXPECT_TRUE(m_server.requests().isEmpty()) << "paint asks nothing";
}

// The reset icon shows to administrators only; for anyone else it neither shows nor asks.
TEST_F(RecordCellWidgetsTest, TheResetIconShowsToAdministratorsOnly)
{
    m_host.reset();
    CellWorldTest::TearDown();
    signInAs(u"bas@porvelt.example"_qs, u"demo-bas-103"_qs, 103);
    makeHost();
    auto *bram = place(new ZTResetUserLoginAttemptsIcon(
        m_context, std::make_shared<const CorvaneUser>(
                       *runTask(m_client->corvaneUserPersister.findById(kPorvelt, 704)))));
    showAndSettle();
    EXPECT_EQ(bram->tooltip(), QString());
    EXPECT_FALSE(bram->isClickable());
    EXPECT_EQ(calls("corvaneUserPersister", "blockedByFailedSignInRequests"), 0);
}

// An order line shows the thumbnail of the file its record belongs to, under a tooltip with
// the line's name.
TEST_F(RecordCellWidgetsTest, TheOrderLineShowsItsFilesThumbnail)
{
    runTask(m_cartItems->fetch(830));
    const RecordPtr<CorvaneShopCartItem> tulips = m_cartItems->findById(832);
    ASSERT_TRUE(tulips);
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->viewType = ViewType::orderLine;
    settings->setEntity(std::shared_ptr<const IDatabaseObject>(tulips));
    settings->metadataDefinitionsStore = m_definitions.get();
    auto *line = place(new ZTMetadataContainer(m_context, settings));
    showAndSettle();
    const auto thumbnails = line->findChildren<ZTFileThumbnail *>();
    ASSERT_EQ(thumbnails.size(), 1);
    EXPECT_EQ(thumbnails.first()->key().id, 503);
    EXPECT_TRUE(waitUntil([&] { return !thumbnails.first()->picture().isNull(); }));
    const auto *tooltip = dynamic_cast<ZTTooltip *>(thumbnails.first()->parentWidget());
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip->hasMessage());
}

// The cart's lines in order, each with its file's thumbnail; an empty cart says so only with
// the empty animation; a line gone from the store leaves the list; the same lines build
// nothing anew.
TEST_F(RecordCellWidgetsTest, TheCartListShowsTheOpenCartsLines)
{
    runTask(m_cartItems->fetch(830));
    m_cart.set(830);
    auto *list =
        place(new ZTShopCartItemList(m_context, {.removable = true, .emptyAnimation = true}));
    showAndSettle();
    EXPECT_EQ(list->itemIds(), (QList<qint64>{831, 833, 832})) << "by the lines' sort text";
    ASSERT_EQ(list->lines().size(), 3);
    // The list's own cell states ask at their own pace.
    const QList<ZTFileThumbnail *> thumbnails = list->findChildren<ZTFileThumbnail *>();
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(thumbnails.cbegin(), thumbnails.cend(),
                           [](const ZTFileThumbnail *t) { return !t->picture().isNull(); });
    }));
    QList<qint64> files;
    for (const ZTFileThumbnail *thumbnail : thumbnails)
        files.append(thumbnail->key().id);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (QList<qint64>{501, 503, 821}));

    const int builds = list->builds();
    m_cartItems->notifyListeners();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->builds(), builds);

    // Another amount stored: the line draws it, the list stays.
    CorvaneShopCartItem changed = *m_cartItems->findById(831);
    const qint64 amount = changed.amount + 7;
    changed.amount = amount;
    ASSERT_TRUE(runTask(m_client->corvaneShopCartItemPersister.update(changed)));
    // The server's push of the change, as the socket would hand it on.
    CorvaneEntityChanged push;
    push.id = 831;
    push.customerId = kPorvelt;
    push.parentId = 830;
    push.version = changed.version + 1;
    push.className = u"CorvaneShopCartItem"_qs;
    m_bus.fire(push);
    ASSERT_TRUE(waitUntil([&] { return m_cartItems->findById(831)->amount == amount; }))
        << "the store hears of the change";
    const auto showsAmount = [&] {
        const QList<ZTMetadataContainer *> shown = list->lines();
        if (shown.isEmpty())
            return false;
        for (const QLabel *label : shown.first()->findChildren<QLabel *>()) {
            if (label->text().contains(QString::number(amount)))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(showsAmount)) << "the line's label follows the stored amount";
    EXPECT_EQ(list->builds(), builds);

    CorvaneEntityDeleted deleted;
    deleted.id = 832;
    deleted.customerId = kPorvelt;
    deleted.parentId = 830;
    deleted.className = u"CorvaneShopCartItem"_qs;
    m_bus.fire(deleted);
    ASSERT_TRUE(waitUntil([&] { return list->lines().size() == 2; }));

    m_cart.set(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return list->emptyAnimation() != nullptr; }));
    EXPECT_EQ(list->emptyAnimation()->labelText(), u"Shop cart is empty"_qs);
    auto *popupList = place(new ZTShopCartItemList(m_context, {.emptyAnimation = false}));
    QCoreApplication::processEvents();
    EXPECT_EQ(popupList->emptyAnimation(), nullptr);
    EXPECT_TRUE(popupList->lines().isEmpty());
}

} // namespace record_cells_test
} // namespace zt
