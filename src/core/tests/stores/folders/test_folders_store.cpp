/*
 * Drives a folders store against a simulated server and compares what it caches with the calls it
 * made. The usual path is: seed folders on the server, build the store, act through a fetch or a
 * push, wait, then check contents, listeners and call counts. The tests share the fixture's
 * server, records, user info, cache and counters. Order matters: folders seeded before the store
 * is built are found by its first load, those seeded later arrive only through a fetch or a push.
 * Counters are read before the action they measure.
 */
#include "folder_stores_fixture.h"

namespace zt {
namespace {

using testing::CapturedLog;

TEST_F(RecordStoresTest, ANewCustomerLoadsTheTopFoldersOneByOneWithNotification)
{
    // Seeded before the store exists, so its first load finds A and B. The folder "below" has A as
    // parent and is not a top folder, which is why the length settles at 2 and not 3.
    const qint64 a = seedRecord(kFolderClass, testFolder({}, {}, QStringLiteral("A")));
    const qint64 b = seedRecord(kFolderClass, testFolder({}, {}, QStringLiteral("B")));
    seedRecord(kFolderClass, testFolder({}, a, QStringLiteral("below")));
    FoldersStore &store = makeFolders();
    ASSERT_TRUE(until([&] { return store.length() == 2; }));
    EXPECT_TRUE(until([&] { return m_notified > 0; })) << "each stored folder notifies";
    EXPECT_EQ(folderCalls(QStringLiteral("findById")), 2);

    // Again: one id call, the cached ones cost nothing, the server's order.
    const auto again = runTask(store.fetch());
    EXPECT_EQ(idsOf(again), (QList<qint64>{a, b}));
    // One listing from the load at the start plus one from the fetch just made. The findById count
    // stays at 2 because both folders were already cached.
    EXPECT_EQ(folderCalls(QStringLiteral("findIdsByParentId")), 2);
    EXPECT_EQ(folderCalls(QStringLiteral("findById")), 2);
    // A parent's folders; the description writes an absent parent as null.
    EXPECT_EQ(runTask(store.fetch(a)).size(), 1);
    // The fetch of A's folders brought in "below" with one more findById, the third so far.
    EXPECT_EQ(store.length(), 3);

    // fetchById: cached costs nothing, ifNotPresent false asks.
    runTask(store.fetchById(a));
    // The third call is the one for "below"; asking for the cached A added none.
    EXPECT_EQ(folderCalls(QStringLiteral("findById")), 3);
    runTask(store.fetchById(a, {.ifNotPresent = false}));
    EXPECT_EQ(folderCalls(QStringLiteral("findById")), 4);
    // Id 0 names no folder and gives a null pointer.
    EXPECT_EQ(runTask(store.fetchById(0)), nullptr);
}

// A parent counts as listed only once every folder of its listing is stored: its first
// cached child does not make it so.
TEST_F(RecordStoresTest, AParentIsListedOnlyOnceItsListingIsComplete)
{
    const qint64 a = seedRecord(kFolderClass, testFolder({}, {}, QStringLiteral("A")));
    seedRecord(kFolderClass, testFolder({}, {}, QStringLiteral("B")));
    // Held findById answers let the test decide when each folder arrives. One held call, not two,
    // shows that B is requested only after A has been answered.
    m_records.switches.holdFindById = true;
    FoldersStore &store = makeFolders();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    m_records.releaseHeld();
    ASSERT_TRUE(until([&] { return store.length() == 1 && m_records.heldCount() == 1; }));
    // The two questions differ here: A is cached below the absent parent, yet the listing also
    // named B. Treating the first answer as the second would take a half-loaded level for a
    // complete one.
    EXPECT_TRUE(store.hasRecordsWithParent(std::nullopt));
    EXPECT_FALSE(store.isListed(std::nullopt)) << "B is still on its way";
    // Holding ends before the release, so a findById sent after this point is answered without
    // another release.
    m_records.switches.holdFindById = false;
    m_records.releaseHeld();
    ASSERT_TRUE(until([&] { return store.isListed(std::nullopt); }));
    EXPECT_EQ(store.length(), 2);
    EXPECT_FALSE(store.isListed(a));
    // A failed listing of a parent leaves it unlisted.
    m_server.setReply(kFolderPersister, QStringLiteral("findIdsByParentId"), HttpReply{500, {}});
    runTask(store.fetch(a));
    EXPECT_FALSE(store.isListed(a));
}

TEST_F(RecordStoresTest, AFailedIdListIsEmptyAndAnAbsentParentIsSentAsNone)
{
    FoldersStore &store = makeFolders();
    // The load at the start has already asked for the top folders, so exactly one listing call is
    // recorded before the test makes its own.
    const auto asked = m_server.calls(kFolderPersister, QStringLiteral("findIdsByParentId"));
    ASSERT_EQ(asked.size(), 1);
    // An absent parent must not go out as a number: sending 0, for example, would fail here.
    EXPECT_FALSE(asked.first().argument(u"parentId").isInt());

    // The capture begins after the successful first listing, so the first message found is about
    // the failing fetch below. The failure is looked for at INFO level, and the caller just gets
    // an empty list.
    CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    m_server.setReply(kFolderPersister, QStringLiteral("findIdsByParentId"), HttpReply{500, {}});
    EXPECT_TRUE(runTask(store.fetch()).isEmpty());
    const QStringList reported = log.messages(QStringLiteral("ZTClientCallMixin"), Level::INFO);
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_TRUE(reported.first().contains(u"fetching folder ids for parentId null"))
        << reported.first().toStdString();
}

TEST_F(RecordStoresTest, NoCallForCustomerZero)
{
    // Set before the store is built, so the store never sees another customer in this test.
    m_userInfo.customer = 0;
    seedRecord(kFolderClass, testFolder({}, {}, QStringLiteral("A")));
    signInAs(11);
    FoldersStore store(*m_client, m_bus, m_cache, m_userInfo, m_definitions);
    m_bus.fire(UserInfoModelEvent{});
    // Leaves time for an unwanted request to show up; without the wait the empty call lists below
    // would prove little about the event just fired.
    settle();
    EXPECT_TRUE(runTask(store.fetch()).isEmpty());
    EXPECT_EQ(runTask(store.fetchById(1001)), nullptr);
    EXPECT_EQ(runTask(store.findRootForId(1001)), nullptr);
    EXPECT_TRUE(m_server.calls(kFolderPersister, QStringLiteral("findIdsByParentId")).isEmpty());
    EXPECT_TRUE(m_server.calls(kFolderPersister, QStringLiteral("findById")).isEmpty());
    EXPECT_TRUE(m_server.calls(kFolderPersister, QStringLiteral("getFolderStack")).isEmpty());
}

// One row of the push table. Both ids lie below parent 500, but only the first is in the store;
// the second exists on the server alone. The two numbers are the exact findById and listener calls
// the action may cause.
struct FolderPushCase
{
    const char *name;
    std::function<void(qint64 cached, qint64 sibling)> act;
    int findByIdCalls;
    int listenerCalls;
};

TEST_F(RecordStoresTest, FolderPushRules)
{
    // Sends a changed push with a version, parent and force flag of the test's choosing and leaves
    // the server's record as it is. The counter is read before sending, so the wait cannot miss a
    // push that arrives quickly.
    auto changed = [this](qint64 id, qint64 version, std::optional<qint64> parent, bool force) {
        const int seen = m_pushesSeen;
        m_server.sockets().pushNotification(
            kFolderPersister,
            JsonValue(JsonMap::create(
                {{QStringLiteral("className"), QStringLiteral("CorvaneEntityChanged")},
                 {QStringLiteral("data"),
                  JsonValue(JsonMap::create(
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("customerId"), qint64(3)},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("parentId"), parent ? JsonValue(*parent) : JsonValue()},
                       {QStringLiteral("className"), kFolderClass},
                       {QStringLiteral("force"), force}}))}})));
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        // Seeing the push does not mean the reaction to it is over, so a short pause follows.
        settle(30);
    };
    // A freshly seeded folder has version 1, so a push with version 1 matches the cached one and
    // costs nothing. For the uncached sibling the parent named in the push decides: 500 has a
    // cached folder, so the sibling is asked for; 777 has none, so nothing happens.
    const std::vector<FolderPushCase> cases{
        {"created in a tree never loaded: asked for",
         [&](qint64, qint64) { writeRecordAndWait(kFolderClass, testFolder({}, 9999, "new")); }, 1,
         1},
        {"created for another customer: ignored",
         [&](qint64, qint64) {
             // The push names customer 4 while the store works for customer 3. The switch is reset
             // at the start of the next round.
             m_records.switches.pushCustomerId = 4;
             writeRecordAndWait(kFolderClass, testFolder({}, 500, "new"));
         },
         0, 0},
        {"changed with a new version: asked for again",
         [&](qint64 id, qint64) {
             writeRecordAndWait(kFolderClass, testFolder(id, 500, "renamed"));
         },
         1, 1},
        {"changed with the cached version, even forced: nothing",
         [&](qint64 id, qint64) { changed(id, 1, 500, true); }, 0, 0},
        {"changed with version 0: nothing", [&](qint64 id, qint64) { changed(id, 0, 500, false); },
         0, 0},
        {"changed, not cached, its parent has cached folders: asked for",
         [&](qint64, qint64 sibling) { changed(sibling, 3, 500, false); }, 1, 1},
        {"changed, not cached, nothing cached below its parent: nothing",
         [&](qint64, qint64 sibling) { changed(sibling, 3, 777, false); }, 0, 0},
        {"deleted: removed, listeners get parent 0",
         [&](qint64 id, qint64) {
             // Removing a record does not wait for its push, unlike the write helper, so the row
             // counts and waits itself.
             const int seen = m_pushesSeen;
             m_records.remove(kFolderClass, id);
             ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
             settle(30);
         },
         0, 1},
    };
    // One store serves the whole table and keeps folders from earlier rows. Therefore the rows use
    // new ids and compare call counts with a starting value, not with zero.
    FoldersStore &store = makeFolders();
    for (const FolderPushCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_records.switches = {};
        const qint64 cached = seedRecord(kFolderClass, testFolder({}, 500, "cached"));
        const qint64 sibling = seedRecord(kFolderClass, testFolder({}, 500, "sibling"));
        // Only the first folder is fetched; the sibling has to stay uncached for the rows that
        // push it. The call count is read and the listener added afterwards, so this fetch is not
        // measured.
        runTask(store.fetchById(cached));
        const int before = folderCalls(QStringLiteral("findById"));
        // Declared before the listener's handle and so destroyed after it. The listener writes to
        // this list by reference and must not outlive it.
        QList<qint64> heardParents;
        auto listening =
            store.addChangedListener([&](qint64, qint64 parent) { heardParents.append(parent); });
        c.act(cached, sibling);
        // Waits for at least the expected calls, then settles and compares exactly, so a late
        // extra call fails too. For a row expecting 0 and 0 this wait ends at once and the
        // settling does the real work.
        EXPECT_TRUE(until([&] {
            return folderCalls(QStringLiteral("findById")) - before >= c.findByIdCalls &&
                   heardParents.size() >= c.listenerCalls;
        }));
        settle();
        EXPECT_EQ(folderCalls(QStringLiteral("findById")) - before, c.findByIdCalls);
        EXPECT_EQ(heardParents.size(), c.listenerCalls);
        // The row is recognised by the start of its name: renaming it would silently skip these
        // two checks.
        if (QString::fromLatin1(c.name).startsWith(u"deleted")) {
            EXPECT_EQ(heardParents, QList<qint64>{0});
            EXPECT_FALSE(store.findById(cached));
        }
    }
}

TEST_F(RecordStoresTest, ApprovalLockTreeGrowsAndIsRemoved)
{
    // Both definitions have the lock input type; they differ in that the second is inactive.
    m_definitions.add(77, QStringLiteral("approvalLock"), FoldersStore::kLockInputType.toString());
    m_definitions.add(78, QStringLiteral("oldLock"), FoldersStore::kLockInputType.toString(),
                      false);
    FoldersStore &store = makeFolders();
    // Builds a folder whose metadata names one lock definition and sets that definition's field.
    // It has no id: callers set the root's id, which turns the write into a change of the existing
    // folder.
    auto locked = [](std::optional<qint64> parent, bool flag, qint64 definition = 77) {
        CorvaneFolder f = testFolder({}, parent, QStringLiteral("root"));
        f.metadataDefinitionIds = QList<qint64>{definition};
        f.setField(definition == 77 ? QStringLiteral("approvalLock") : QStringLiteral("oldLock"),
                   flag);
        return f;
    };
    const qint64 root = seedRecord(kFolderClass, testFolder({}, {}, "root"));
    const qint64 a = seedRecord(kFolderClass, testFolder({}, root, "a"));
    const qint64 c = seedRecord(kFolderClass, testFolder({}, a, "c"));
    // The three folders are cached before the flag arrives, so the locked tree can be complete as
    // soon as the root is stored again.
    for (const qint64 id : {root, a, c})
        runTask(store.fetchById(id));

    // An inactive definition of that input type is ignored.
    CorvaneFolder inactive = locked({}, true, 78);
    inactive.id = root;
    writeRecordAndWait(kFolderClass, inactive);
    // The write raised the root from version 1 to 2. Without waiting for that, an empty lock
    // context could just mean that the change had not arrived yet.
    ASSERT_TRUE(until([&] { return store.findById(root)->version == 2; }));
    EXPECT_TRUE(store.lockedByApprovalContext().isEmpty());

    CapturedLog log(QStringLiteral("FoldersStore"));
    CorvaneFolder flagged = locked({}, true);
    flagged.id = root;
    writeRecordAndWait(kFolderClass, flagged);
    ASSERT_TRUE(until([&] { return store.isLockedByApprovalRoot(root); }));
    // The set holds the root itself, its child and its grandchild, all under the root's id.
    EXPECT_EQ(store.lockedByApprovalContext().value(root), (QSet<qint64>{root, a, c}));
    const QStringList warnings = log.messages(QStringLiteral("FoldersStore"), Level::WARNING);
    // Capturing started after the inactive write, so this counts the flagged write alone. The text
    // carries the root's id and name: with id 1001 it would contain "1001/root has a".
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("%1/root has a 'locked by approval' "
                                                         "definition 'approvalLock' with value "
                                                         "'true'")
                                              .arg(root)))
        << warnings.first().toStdString();

    // A folder stored later joins when its parent is the root; its children come with it.
    const qint64 b = seedRecord(kFolderClass, testFolder({}, root, "b"));
    runTask(store.fetchById(b));
    EXPECT_TRUE(store.isLockedByApproval(b));
    EXPECT_FALSE(store.isLockedByApprovalRoot(b));
    // A grandchild stored later does not join until the root is stored again.
    const qint64 d = seedRecord(kFolderClass, testFolder({}, a, "d"));
    runTask(store.fetchById(d));
    EXPECT_FALSE(store.isLockedByApproval(d));
    // The same content written again still gets a new version, so the root is asked for and stored
    // once more, and its tree now takes in d.
    writeRecordAndWait(kFolderClass, flagged);
    EXPECT_TRUE(until([&] { return store.isLockedByApproval(d); }));

    // The flag cleared: the whole tree is free.
    CorvaneFolder cleared = locked({}, false);
    cleared.id = root;
    writeRecordAndWait(kFolderClass, cleared);
    EXPECT_TRUE(until([&] { return store.lockedByApprovalContext().isEmpty(); }));
    for (const qint64 id : {root, a, b, c, d})
        EXPECT_FALSE(store.isLockedByApproval(id));
}

TEST_F(RecordStoresTest, BranchFolderPathTextIsAskedWithTheEffectiveCustomer)
{
    m_records.serveClass(kFileClass);
    // Tells which field of the branch file holds the branch name; the file below sets that field
    // to "Centrum".
    m_meta.values.insert(QStringLiteral("metaDnaFiliaalnaam"), QStringLiteral("branchName"));
    // Customer 4's branch file DNA/Noord/1234.json; the store works for customer 4 for a root
    // user of customer 1.
    const qint64 dna = seedRecord(kFolderClass, testFolder({}, {}, "DNA", 4));
    const qint64 noord = seedRecord(kFolderClass, testFolder({}, dna, "Noord", 4));
    CorvaneFile branch = testFile(0, noord, QStringLiteral("1234.json"), 4);
    branch.id.reset();
    branch.setField(QStringLiteral("branchName"), QStringLiteral("Centrum"));
    const qint64 file = seedRecord(kFileClass, branch);
    // Two folders with a link in their name: the first points to the branch file, the second
    // carries id 0 and must cause no request.
    const qint64 link = seedRecord(kFolderClass, testFolder({}, {}, dnaLink(file), 4));
    const qint64 plain = seedRecord(kFolderClass, testFolder({}, {}, "#dna:0;", 4));
    m_userInfo.customer = kRootCustomer;

    FoldersStore &store = makeFolders(4, 10);
    // Both folders must have arrived before requests are counted, or a single request could merely
    // mean that the second folder was still missing. The path text comes later than its folder and
    // needs a wait of its own.
    ASSERT_TRUE(until([&] { return store.findById(link) && store.findById(plain); }));
    ASSERT_TRUE(until([&] { return m_cache.contains(FoldersStore::pathTextKey(link)); }));
    EXPECT_EQ(m_cache.value(FoldersStore::pathTextKey(link)).toString(),
              QStringLiteral("DNA/Noord/1234.json, Centrum"));
    const auto asked = m_server.calls(kFilePersister, QStringLiteral("getFileStack"));
    ASSERT_EQ(asked.size(), 1) << "only the folder whose name links a record";
    // The request carries the customer the store works for, 4, and not the one in the user info.
    EXPECT_EQ(asked.first().argument(u"customerId").toInt(), 4);
    EXPECT_EQ(asked.first().argument(u"fileId").toInt(), file);

    // The cache empties itself on sign-out.
    m_bus.fire(SignedOutEvent{});
    settle();
    EXPECT_TRUE(m_cache.isEmpty());
}

TEST(FoldersStorePathText, NamesFileAndBranch)
{
    // Without a branch the field is never set; with an empty string it is set but blank. The rows
    // cover both, and both read as "--".
    auto stack = [](QStringList folders, const QString &file, std::optional<QString> branch) {
        CorvaneFileStackResult r;
        for (const QString &name : folders)
            r.folders.append(testFolder(1, {}, name));
        r.file = testFile(2, 1, file);
        if (branch)
            r.file.setField(QStringLiteral("filiaalnaam"), *branch);
        return r;
    };
    // Blank folder names drop out with their slash: "DNA", "", "Noord" gives "DNA/Noord/1.json",
    // and a lone blank folder leaves no leading slash.
    const struct
    {
        CorvaneFileStackResult stack;
        const char *text;
    } rows[]{
        {stack({"DNA", "Noord"}, "1234.json", QStringLiteral("Centrum")),
         "DNA/Noord/1234.json, Centrum"},
        {stack({"DNA", "", "Noord"}, "1.json", {}), "DNA/Noord/1.json, --"},
        {stack({}, "1.json", QStringLiteral("")), "1.json, --"},
        {stack({""}, "1.json", QStringLiteral("West")), "1.json, West"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FoldersStore::pathText(row.stack, QStringLiteral("filiaalnaam")),
                  QString::fromUtf8(row.text));
}

TEST_F(RecordStoresTest, FindRootForIdLoadsTheStackOnlyWhenAFolderIsMissing)
{
    // Built before the folders are seeded, so its first load finds nothing and the lookup starts
    // with an empty cache.
    FoldersStore &store = makeFolders();
    const qint64 top = seedRecord(kFolderClass, testFolder({}, {}, "top"));
    const qint64 mid = seedRecord(kFolderClass, testFolder({}, top, "mid"));
    const qint64 leaf = seedRecord(kFolderClass, testFolder({}, mid, "leaf"));
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64) { ++heard; });

    // Uncached: one stack, stored quietly, the top folder.
    const auto root = runTask(store.findRootForId(leaf));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->id, top);
    EXPECT_EQ(folderCalls(QStringLiteral("getFolderStack")), 1);
    EXPECT_EQ(store.length(), 3);
    EXPECT_EQ(heard, 0);
    // A late notification would need time to show, so the count is read after a pause.
    settle();
    EXPECT_EQ(m_notified, 0);
    // Cached up to the top: no call.
    EXPECT_EQ(runTask(store.findRootForId(mid))->id, top);
    EXPECT_EQ(folderCalls(QStringLiteral("getFolderStack")), 1);
    // The names run from the top down and end with the folder itself.
    EXPECT_EQ(store.findParentNames(leaf), (QStringList{"top", "mid", "leaf"}));
}

TEST_F(RecordStoresTest, FindRootForIdFillsInAMissingGrandparentAndKeepsCachedFolders)
{
    FoldersStore &store = makeFolders();
    const qint64 top = seedRecord(kFolderClass, testFolder({}, {}, "top"));
    const qint64 mid = seedRecord(kFolderClass, testFolder({}, top, "mid"));
    const qint64 leaf = seedRecord(kFolderClass, testFolder({}, mid, "leaf"));
    // Caches leaf and mid but not top, so the walk upwards breaks off one step below the root.
    runTask(store.fetchById(leaf));
    const auto cachedMid = runTask(store.fetchById(mid));
    // The server's mid moves on; the cached one stays.
    seedRecord(kFolderClass, testFolder(mid, top, "mid renamed"));

    const auto root = runTask(store.findRootForId(leaf));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->id, top);
    EXPECT_EQ(folderCalls(QStringLiteral("getFolderStack")), 1);
    // Compares the pointers: the folder cached earlier must be the very same object, not a newer
    // copy from the stack.
    EXPECT_EQ(store.findById(mid).get(), cachedMid.get());
    EXPECT_EQ(store.findParentNames(leaf), (QStringList{"top", "mid", "leaf"}));

    // A stack that still leaves a gap gives the starting folder; a failed one counts as empty.
    const qint64 lost = seedRecord(kFolderClass, testFolder({}, 8888, "lost"));
    runTask(store.fetchById(lost));
    EXPECT_EQ(runTask(store.findRootForId(lost))->id, lost);
    m_server.setReply(kFolderPersister, QStringLiteral("getFolderStack"), HttpReply{500, {}});
    // Nothing is cached for 4242 and the stack failed, so there is not even a starting folder to
    // return.
    EXPECT_EQ(runTask(store.findRootForId(4242)), nullptr);
}

TEST_F(RecordStoresTest, NameLookupsAndTheFilesStoresJokerWalk)
{
    FoldersStore &store = makeFolders();
    const qint64 top = seedRecord(kFolderClass, testFolder({}, {}, "top"));
    const qint64 joker = seedRecord(kFolderClass, testFolder({}, top, "*"));
    const qint64 below = seedRecord(kFolderClass, testFolder({}, joker, "below"));
    const qint64 deeper = seedRecord(kFolderClass, testFolder({}, below, "deeper"));
    for (const qint64 id : {top, joker, below, deeper})
        runTask(store.fetchById(id));

    EXPECT_EQ(store.findParentNames(deeper), (QStringList{"top", "*", "below", "deeper"}));
    EXPECT_TRUE(store.findParentNames(31337).isEmpty());
    // The walk goes from deeper through below to the folder named "*".
    EXPECT_EQ(store.findJokerFolder(deeper)->id, joker);
    EXPECT_EQ(store.findJokerFolder(joker)->id, joker) << "the folder itself";
    EXPECT_FALSE(store.findJokerFolder(top));
    EXPECT_EQ(store.findByName(QStringLiteral("below"), {.parentId = joker})->id, below);
    EXPECT_EQ(store.findByName(QStringLiteral("top"))->id, top);
    // Names are compared with regard to case.
    EXPECT_FALSE(store.findByName(QStringLiteral("Top")));
    // The parent must match directly: "below" lies under the joker folder, and top is only its
    // grandparent.
    EXPECT_FALSE(store.findByName(QStringLiteral("below"), {.parentId = top}));

    // The files store walks this store's cached parents to the joker file.
    m_records.serveClass(kFileClass);
    FilesStore files(*m_client, m_bus, m_userInfo);
    m_bus.fire(UserInfoModelEvent{});
    settle();
    const qint64 jokerFile = seedRecord(kFileClass, testFile(0, joker, QStringLiteral("*")));
    // Puts the joker folder's file into the files store first, as the lookup below takes no task
    // and works on what both stores hold.
    runTask(files.fetch(joker));
    EXPECT_EQ(files.findJokerFile(store, deeper)->id, jokerFile);
}

} // namespace
} // namespace zt
