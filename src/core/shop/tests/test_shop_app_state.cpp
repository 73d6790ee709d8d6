/*
 * Checks how the shop tab picks its folder, loads files, reacts to pushes and opens content,
 * against the test server. The first test needs no server and pins which file a click opens, a
 * rule the last test meets again in a full run. The others sign in first, then call startState,
 * which builds the state on the fixture's stores and waits for the folders. From there a test
 * drives the state and compares its selection with the stores, the requests the server recorded
 * and the events heard on the bus.
 */
#include "shop_world.h"

#include "core/shop/zt_shop_app_state.h"
#include "protocol/client/client.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "zt_counting_uuids.h"

#include <chrono>

using namespace zt;
using namespace zt::shop_test;
using namespace std::chrono_literals;

TEST(ShopContentTargetTest, TheItemThumbnailLinkNamesTheFileThatOpens)
{
    // Definitions are held in a hash and handed out by id alone. The search by input type finds
    // nothing, so a marked link has to be found through the ids the file itself lists.
    class Lookup final : public IMetadataDefinitionLookup
    {
    public:
        QList<RecordPtr<CorvaneMetadataDefinition>>
        findAllByInputType(const QString &) const override
        {
            return {};
        }
        RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
        {
            // QHash::value gives a null pointer for an id that was not added.
            return byId.value(id);
        }
        QHash<qint64, RecordPtr<CorvaneMetadataDefinition>> byId;
    } lookup;
    const auto add = [&](qint64 id, const char *name, const char *type, const char *settings) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = QString::fromLatin1(name);
        d.inputType = QString::fromLatin1(type);
        d.settings = JsonBlob::fromString(QString::fromLatin1(settings));
        lookup.byId.insert(id, std::make_shared<const CorvaneMetadataDefinition>(d));
    };
    add(1, "plainLink", "FileLink", "{}");
    add(2, "thumb", "FileLink", R"({"useAsItemThumbnail": true})");
    add(3, "text", "TextInput", R"({"useAsItemThumbnail": true})");
    struct Case
    {
        const char *name;
        QList<qint64> definitions;
        QString value;
        // The id expected to open: the file's own id 9, unless a marked link holds a usable record
        // id.
        qint64 target;
    };
    const QList<Case> cases{
        {"no link", {3}, "55", 9},
        {"a link not marked", {1}, "55", 9},
        {"marked link", {1, 2}, "55", 55},
        {"marked link without a record id", {2}, "", 9},
        {"marked link of no number", {2}, "abc", 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CorvaneFile file = CorvaneFile::empty();
        file.id = 9;
        file.metadataDefinitionIds = c.definitions;
        // An empty value leaves both fields unset. Otherwise both links get the same value, so in
        // "a link not marked" the plain link does hold 55 and the result must still be 9.
        if (!c.value.isEmpty()) {
            file.setField(QStringLiteral("thumb"), FieldValue(c.value));
            file.setField(QStringLiteral("plainLink"), FieldValue(c.value));
        }
        EXPECT_EQ(ZTShopContentTarget::of(file, lookup), c.target);
    }
}

namespace {

class ShopAppStateTest : public ShopWorldTest
{
protected:
    // Needs a signed-in user, since m_client and m_user are handed over as they are now. The
    // returned reference is valid until TearDown or until the test resets m_state.
    ZTShopAppState &startState()
    {
        // "shop-tab" is the id that pushes must carry to be accepted, and the parent id given to a
        // viewer the state opens. The short delays keep the waits for the drawer and for pushes
        // brief.
        m_state = std::make_unique<ZTShopAppState>(
            ZTShopAppServices{.client = m_client.get(),
                              .bus = &m_bus,
                              .userInfo = m_user.get(),
                              .configuration = &m_configuration,
                              .files = m_files.get(),
                              .folders = m_folders.get(),
                              .definitions = m_definitions.get(),
                              .uuids = &m_uuids},
            QStringLiteral("shop-tab"), ZTShopAppOptions{.drawerDelay = 5ms, .pushDelay = 5ms});
        // Connected before start, so a drawer request made while starting is counted as well. The
        // state is its own context object, which ends the connection when it is destroyed.
        QObject::connect(m_state.get(), &ZTShopAppState::drawerOpenRequested, m_state.get(),
                         [this] { ++m_drawerRequests; });
        runTask(m_state->start());
        // The start task can end before the folders are ready, so that is waited for separately.
        // It is an EXPECT because ASSERT needs a function returning void.
        EXPECT_TRUE(waitUntil([this] { return !m_state->folders().isNotReady(); }));
        return *m_state;
    }
    void TearDown() override
    {
        // The state holds plain pointers to the fixture's client, bus and stores, so it must be
        // destroyed before the base takes those down.
        m_state.reset();
        ShopWorldTest::TearDown();
    }
    // Builds the text of a push value: an object with the record's class under "className" and the
    // record under "data".
    QString wrapped(const JsonMapPtr &record, const QString &className) const
    {
        JsonMapPtr wrapper = JsonMap::create();
        wrapper->append(QStringLiteral("className"), JsonValue(className));
        wrapper->append(QStringLiteral("data"), JsonValue(record));
        return QString::fromUtf8(writeJson(JsonValue(wrapper)));
    }

    // The server's reads of that folder by its id.
    int folderReads(qint64 id) const
    {
        int n = 0;
        for (const RecordedRequest &r : m_server.calls(kFolderPersisterName, u"findById"_qs))
            n += r.argument(u"id").toInt() == id ? 1 : 0;
        return n;
    }

    zt::testing::CountingUuids m_uuids;
    std::unique_ptr<ZTShopAppState> m_state;
    HeardOnBus<ZTApplicationStartEvent> m_starts{m_bus};
    int m_drawerRequests = 0;
};

} // namespace

TEST_F(ShopAppStateTest, StartsOnTheShopFolderWithItsFilesAndFields)
{
    signInAs(demo_accounts::kAnna);
    ZTShopAppState &state = startState();
    EXPECT_EQ(state.cookieSettingsName(), QStringLiteral("zt-shop-app-Porvelt"));
    EXPECT_TRUE(state.settingsLoaded());
    EXPECT_EQ(state.selectedFolderId(), std::optional<qint64>(kShop));
    EXPECT_FALSE(state.isBusy());
    EXPECT_EQ(m_files->findByParentId(kShop).size(), 6);
    EXPECT_TRUE(state.fields().contains(QStringLiteral("shop_bestellen")));
    EXPECT_TRUE(state.fields().contains(QStringLiteral("media_omschrijving")));
    // A field the state must leave out, although another one with the same media_ prefix is
    // present.
    EXPECT_FALSE(state.fields().contains(QStringLiteral("media_aantal")));
    EXPECT_EQ(m_drawerRequests, 0);
}

TEST_F(ShopAppStateTest, NavigationSelectsTheFolderAndAnEmptyGroupOpensTheDrawer)
{
    signInAs(demo_accounts::kAnna);
    ZTShopAppState &state = startState();
    runTask(state.navigateTo(kFlyers));
    EXPECT_EQ(state.selectedFolderId(), std::optional<qint64>(kFlyers));
    EXPECT_EQ(m_files->findByParentId(kFlyers).size(), 3);
    runTask(state.navigateTo(999999)); // no such folder: logged, the selection stays
    EXPECT_EQ(state.selectedFolderId(), std::optional<qint64>(kFlyers));
    // The selection changes within the call, while the drawer request comes after drawerDelay and
    // has to be waited for. A count of 1 also shows that the earlier moves asked for no drawer.
    state.folderPathClicked(kBuitenreclame); // no files of its own
    EXPECT_EQ(state.selectedFolderId(), std::optional<qint64>(kBuitenreclame));
    ASSERT_TRUE(waitUntil([this] { return m_drawerRequests == 1; }));
}

TEST_F(ShopAppStateTest, AFirstClickNavigatesWhileTheQueueStillListsTheShopsGroups)
{
    signInAs(demo_accounts::kAnna);
    // The queue's read of the group, one of the shop folder's children, stays unanswered: the
    // drawer is up, the shop's listing has not stored the group yet.
    m_served->records.switches.holdFindByIdOf = [](const QString &className, qint64 id) {
        return className == u"CorvaneFolder" && id == kFlyers;
    };
    ZTShopAppState &state = startState();
    // One held read proves the queue has reached the group, and the empty store check after it
    // proves the click really comes first.
    ASSERT_TRUE(waitUntil([this] { return m_served->records.heldCount() == 1; }));
    ASSERT_FALSE(m_folders->findById(kFlyers));
    // Lifting the hold affects new reads alone: the navigation's own read is answered while the
    // queue's read stays held.
    m_served->records.switches.holdFindByIdOf = {};
    runTask(state.navigateTo(kFlyers));
    EXPECT_EQ(state.selectedFolderId(), std::optional<qint64>(kFlyers));
    EXPECT_EQ(m_files->findByParentId(kFlyers).size(), 3);
    // The queue's answer now arrives for a group that navigation has already handled, and the
    // prefetch must still come to its end.
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return state.folders().isPrefetchDone(); }));
}

TEST_F(ShopAppStateTest, PushesOfAFileSelectItOthersAreIgnored)
{
    signInAs(demo_accounts::kAnna);
    ZTShopAppState &state = startState();
    // The prefetch reads folders too. Waiting for it and then clearing the record leaves just the
    // reads caused by the pushes.
    ASSERT_TRUE(waitUntil([&] { return state.folders().isPrefetchDone(); }));
    m_server.clearRequests();
    const QString file =
        wrapped(m_served->records.record(u"CorvaneFile"_qs, 3511), u"CorvaneFile"_qs);
    const QString line = wrapped(m_served->records.record(u"CorvaneShopCartItem"_qs, 831),
                                 u"CorvaneShopCartItem"_qs);
    // Three pushes, one accepted: the first names another tab, the second brings a cart line to
    // this tab, the third brings a file and selects its folder and record.
    state.onPush({QStringLiteral("another-tab"), file});
    state.onPush({QStringLiteral("shop-tab"), line});
    state.onPush({QStringLiteral("shop-tab"), file});
    ASSERT_TRUE(
        waitUntil([&] { return state.selectedFolderId() == std::optional<qint64>(kFlyers); }));
    EXPECT_EQ(state.selectedRecordIds(), QList<qint64>{3511});
    EXPECT_EQ(folderReads(kFlyers), 1);
    // One warning for two ignored pushes: a push for another tab is normal traffic and is not
    // logged as a warning.
    EXPECT_EQ(m_log.messages(QStringLiteral("ZTShopApp"), Level::WARNING).size(), 1);
    // None after the tab went.
    state.onPush({QStringLiteral("shop-tab"), file});
    // The state goes directly after taking a push, and the read count must stay at the 1 that the
    // accepted push caused.
    m_state->dispose();
    m_state.reset();
    drainMicrotasks();
    EXPECT_EQ(folderReads(kFlyers), 1);
}

TEST_F(ShopAppStateTest, ContentOpensOnlyWhenTheFileThatOpensExists)
{
    signInAs(demo_accounts::kAnna);
    ZTShopAppState &state = startState();
    // An empty error marks a case that must open. The asked fields name the folder and file the
    // server must be asked about, which can differ from the file that was clicked.
    struct Case
    {
        const char *name;
        qint64 fileId;
        QString fileName;
        QList<HttpReply> exists;
        QString error;
        QString payload;
        qint64 askedParent;
        QString askedName;
    };
    // In "link target" file 1474 is clicked, but the question is about naambordje-ontwerp.pdf in
    // folder 1002 and the viewer gets 3518. A reply of 500 counts as a file that does not exist
    // and gives the same message.
    const QList<Case> cases{
        {"missing",
         1473,
         "Draagtas.pdf",
         {},
         "Physical file 'Draagtas.pdf' does not exist",
         {},
         kShop,
         "Draagtas.pdf"},
        {"failing",
         1471,
         "Flyer A5.pdf",
         {answers::status(500)},
         "Physical file 'Flyer A5.pdf' does not exist",
         {},
         kShop,
         "Flyer A5.pdf"},
        {"link target", 1474, "Naambordje.pdf", {}, {}, "3518", 1002, "naambordje-ontwerp.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One state serves all cases, so events and requests of the case before must go or the
        // exact counts below would fail.
        m_simple.events.clear();
        m_starts.events.clear();
        m_server.clearRequests();
        m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"existsByName"_qs, c.exists);
        runTask(state.openContent(c.fileId, c.fileName, QStringLiteral("pdf")));
        // Bus events are delivered in later microtasks, so they are drained before the lists are
        // read.
        drainMicrotasks();
        const QList<RecordedRequest> asked =
            m_server.calls(u"corvaneFilePersister"_qs, u"existsByName"_qs);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].argument(u"parentId").toInt(), c.askedParent);
        EXPECT_EQ(asked[0].argument(u"name").toString(), c.askedName);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors().isEmpty());
            ASSERT_EQ(m_starts.events.size(), 1);
            const ZTApplicationStartEvent &start = m_starts.events.first();
            EXPECT_EQ(start.info.componentTag,
                      QStringLiteral("zt-file-content-viewer-pdf-slideout"));
            EXPECT_EQ(start.info.payload, c.payload);
            EXPECT_EQ(start.info.parentId, std::optional<QString>(u"shop-tab"_qs));
        } else {
            EXPECT_EQ(errors(), QStringList{c.error});
            EXPECT_TRUE(m_starts.events.isEmpty());
        }
    }
}
