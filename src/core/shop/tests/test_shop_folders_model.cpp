/*
 * Runs the shop folders model against the test server's demo shop and checks what it shows, what
 * it requests and how it fails. A test signs in, builds a model through the fixture, calls load()
 * and waits until isNotReady() turns false; the blocks, columns and error state are read after
 * that. Loading the tree and prefetching the entries are two stages, so a model can be ready while
 * isPrefetchDone() is still false. The server's recorded requests serve as evidence for order and
 * number of calls.
 */
#include "shop_world.h"

#include "core/shop/zt_shop_folders_model.h"
#include "test_server/answer_sequence.h"

using namespace zt;
using namespace zt::shop_test;

namespace {

class ShopFoldersModelTest : public ShopWorldTest
{
protected:
    // Calling this again replaces the model, so a reference from an earlier call dangles. The
    // counter m_notified is not reset here and runs on across models within one test.
    ZTShopFoldersModel &makeModel()
    {
        m_model = std::make_unique<ZTShopFoldersModel>(
            ZTShopCatalogueServices{.client = m_client.get(),
                                    .bus = &m_bus,
                                    .userInfo = m_user.get(),
                                    .configuration = &m_configuration,
                                    .files = m_files.get(),
                                    .folders = m_folders.get()});
        QObject::connect(m_model.get(), &ZTChangeNotifier::changed, m_model.get(),
                         [this] { ++m_notified; });
        return *m_model;
    }
    void TearDown() override
    {
        // The model was given raw pointers into the base fixture, so it is destroyed before the
        // base teardown runs.
        m_model.reset();
        ShopWorldTest::TearDown();
    }

    std::unique_ptr<ZTShopFoldersModel> m_model;
    int m_notified = 0;
};

// Gives one string per block with its entries joined by " | ", so a mismatch prints the whole
// layout in readable form.
QStringList shopEntryTexts(const QList<QList<ZTShopFolderItem>> &blocks)
{
    QStringList out;
    for (const auto &block : blocks) {
        QStringList entries;
        for (const ZTShopFolderItem &item : block)
            entries << item.toString();
        out << entries.join(u" | ");
    }
    return out;
}

} // namespace

TEST_F(ShopFoldersModelTest, TheDemoShopGivesFourBlocksAndPrefetchesInOrder)
{
    signInAs(demo_accounts::kAnna);
    ZTShopFoldersModel &model = makeModel();
    EXPECT_TRUE(model.isNotReady());
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.isNotReady(); }));
    EXPECT_FALSE(model.isFailed());
    EXPECT_TRUE(model.isNotEmpty());
    // One notification has arrived by the time the model is ready; a second one during the load
    // would make this 2.
    EXPECT_EQ(m_notified, 1);
    EXPECT_EQ(shopEntryTexts(model.blocks()),
              (QStringList{"0 true 1220 Shop | 1 true 3500 Flyers en folders | 1 true 3501 Textiel",
                           "0 false 3502 Buitenreclame | 1 true 3503 Spandoeken | 1 true 3504 "
                           "Vlaggen | 1 false 3505 Borden | 2 true 3506 Stoepborden",
                           "0 false 2550 Dubbelen | 1 true 2551 Actie | 1 true 2552 Seizoen",
                           "0 false 1450 Starterspakket-inhoud | 1 true 1452 Displays | 1 true "
                           "1451 Drukwerk"}));
    // Four blocks give two columns, and two columns of 240 give the drawer width of 480.
    EXPECT_EQ(model.columns(), 2);
    EXPECT_EQ(model.drawerWidth(), 480);
    ASSERT_TRUE(waitUntil([&] { return model.isPrefetchDone(); }));
    // Every entry's folders, then its files, one entry after the other in the entries' order.
    QList<qint64> asked;
    for (const RecordedRequest &r : m_server.requests())
        if (r.endpoint == kFolderPersisterName && r.method == u"findIdsByParentId")
            asked << r.argument(u"parentId").toInt();
    // The order is that of the blocks above, not of the ids: 1452 comes before 1451. Entries
    // marked false, such as 3502, are asked for as well.
    EXPECT_EQ(asked, (QList<qint64>{1220, 3500, 3501, 3502, 3503, 3504, 3505, 3506, 2550, 2551,
                                    2552, 1450, 1452, 1451}));
    EXPECT_EQ(m_files->findByParentId(kFlyers).size(), 3);
    EXPECT_EQ(calls(kFolderPersisterName, "getFolderTree"), 1);
}

TEST_F(ShopFoldersModelTest, AFolderAskedForBeforeItsTurnIsFetchedAtOnce)
{
    signInAs(demo_accounts::kAnna);
    ZTShopFoldersModel &model = makeModel();
    model.load();
    ASSERT_TRUE(waitUntil([&] { return !model.isNotReady(); }));
    // Drukwerk is last in the queue, so it must still be unfetched here; otherwise the explicit
    // prefetch below would prove nothing.
    ASSERT_FALSE(model.isPrefetched(kStarterspakket + 1));
    runTask(model.prefetch(kStarterspakket + 1)); // Drukwerk, the last entry
    EXPECT_TRUE(model.isPrefetched(kStarterspakket + 1));
    EXPECT_EQ(m_files->findByParentId(kStarterspakket + 1).size(), 2);
    // Jumping the queue fetches one entry and does not end the background round, which still has
    // to finish by itself.
    EXPECT_FALSE(model.isPrefetchDone());
    ASSERT_TRUE(waitUntil([&] { return model.isPrefetchDone(); }));
}

TEST_F(ShopFoldersModelTest, NoShopFolderOrAFailedTreeEndsTheLoadAsFailed)
{
    struct Case
    {
        const char *name;
        const char *method;
        HttpReply reply;
        QString error;
    };
    // The two cases break the load at different steps: a null result when the shop folder is
    // looked up by name, and a 500 when its tree is read.
    const QList<Case> cases{
        {"no shop folder", "findByName", answers::nullResult(), "Shop folder not found"},
        {"tree fails", "getFolderTree", answers::status(500), {}},
    };
    signInAs(demo_accounts::kAnna);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded events outlive a pass of the loop, so they are cleared to let the count of
        // one error below belong to this case.
        m_simple.events.clear();
        m_fatal.events.clear();
        m_server.setAnswerSequence(kFolderPersisterName, QString::fromLatin1(c.method), {c.reply});
        ZTShopFoldersModel &model = makeModel();
        model.load();
        ASSERT_TRUE(waitUntil([&] { return !model.isNotReady(); }));
        EXPECT_TRUE(model.isFailed());
        EXPECT_TRUE(model.isEmpty());
        const QStringList reported = errors();
        ASSERT_EQ(reported.size(), 1);
        // An empty expected text means that just the number of reports is checked, as for the
        // failed tree.
        if (!c.error.isEmpty())
            EXPECT_EQ(reported.first(), c.error);
    }
}
