#include "cell_world_fixture.h"

#include <algorithm>

#include "core/events/app_events.h"
#include "protocol/messages/push_messages.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace cell_states_test {

const QString kFile = QStringLiteral("CorvaneFile");
const QString kFolder = QStringLiteral("CorvaneFolder");
const QString kUser = QStringLiteral("CorvaneUser");
const QString kLocks = QStringLiteral("corvaneEntityLocks");

using RecordCellStatesTest = CellWorldTest;

ZTLockCellState lockOf(const ZTRecordCellStates &states, const QString &className, qint64 id)
{
    const auto *lock = states.stateOf<ZTLockCellState>({ZTCellKind::lock, className, id});
    return lock ? *lock : ZTLockCellState{};
}

// A file's or folder's lock: the holder's name, the approval of "Najaar 2027" (also with a
// user's lock on top), "--" for a holder nobody knows, an inactive record dimmed; a user
// record is never approved.
TEST_F(RecordCellStatesTest, LockCellsFollowTheServersLocks)
{
    m_served->locks.lock({kPorvelt, kFile, 504, 703});
    m_served->locks.lock({kPorvelt, kFile, 501, 9999});
    m_served->locks.lock({kPorvelt, kUser, 703, 702});
    struct Row
    {
        const char *what;
        std::shared_ptr<const IDatabaseObject> record;
        ZTLockCellState expected;
    };
    const Row rows[] = {
        {"locked by bas", file(819), {true, false, false, u"Bas Uploader"_qs}},
        {"approved and locked", file(504), {true, true, false, u"Bas Uploader"_qs}},
        {"approved", file(505), {false, true, false, u"--"_qs}},
        {"holder unknown", file(501), {true, false, false, u"--"_qs}},
        {"inactive", file(813), {false, true, true, u"--"_qs}},
        {"approved folder", m_folders->findById(403), {false, true, false, u"--"_qs}},
        {"plain folder", m_folders->findById(402), {false, false, false, u"--"_qs}},
        {"a user",
         std::make_shared<const CorvaneUser>(
             *runTask(m_client->corvaneUserPersister.findById(kPorvelt, 703))),
         {true, false, false, u"Anna Admin"_qs}},
    };
    ZTRecordCellStates &states = makeStates();
    QList<ZTCellPlacement> cells;
    for (const Row &row : rows) {
        ASSERT_TRUE(row.record) << row.what;
        cells.append(cell(ZTCellKind::lock, row.record->className(), *row.record->id, row.record,
                          int(cells.size())));
    }
    paintAndSettle(states, cells);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(lockOf(states, row.record->className(), *row.record->id), row.expected);
    }
    EXPECT_EQ(m_cache->value(ZTCellCacheKeys::lock(kFile, 819, u"lockedBy")).toString(),
              u"Bas Uploader"_qs);
}

// A new cell shows what the shared cache knows at once, then the answer; pushes for another
// class with the same id, or the same class with another id, ask nothing; the record's own do.
TEST_F(RecordCellStatesTest, CachedStateFirstAndOnlyTheRecordsOwnPushesAskAgain)
{
    m_cache->insert(ZTCellCacheKeys::lock(kFile, 819, u"locked"), true);
    m_cache->insert(ZTCellCacheKeys::lock(kFile, 819, u"lockedBy"), u"Earlier Holder"_qs);
    ZTRecordCellStates &states = makeStates();
    states.painted(&m_view, {cell(ZTCellKind::lock, kFile, 819, file(819))});
    EXPECT_EQ(lockOf(states, kFile, 819).lockedBy, u"Earlier Holder"_qs);
    settle(states);
    EXPECT_EQ(lockOf(states, kFile, 819).lockedBy, u"Bas Uploader"_qs);
    EXPECT_EQ(calls("corvaneEntityLocks", "isLocked"), 1);

    const auto locked = [](const QString &className, qint64 id) {
        CorvaneEntityLocked message;
        message.id = id;
        message.customerId = 2;
        message.userId = 703;
        message.className = className;
        return message;
    };
    m_bus.fire(locked(kFolder, 819));
    m_bus.fire(locked(kFile, 501));
    settle(states);
    EXPECT_EQ(calls("corvaneEntityLocks", "isLocked"), 1);
    m_served->locks.clear();
    CorvaneEntityUnlocked unlocked;
    unlocked.id = 819;
    unlocked.className = kFile;
    m_bus.fire(unlocked);
    settle(states);
    EXPECT_EQ(calls("corvaneEntityLocks", "isLocked"), 2);
    EXPECT_EQ(lockOf(states, kFile, 819), ZTLockCellState{});
}

// Working for another customer, a holder of the own customer is found by a second look-up.
class RootCellStatesTest : public CellWorldTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        signInAs(u"root@zelmo-tarrowin.example"_qs, u"demo-root-101"_qs, 101);
    }
};

TEST_F(RootCellStatesTest, TheHolderIsLookedUpAgainWhileImpersonating)
{
    const std::optional<CorvaneCustomer> porvelt =
        runTask(m_client->corvaneCustomerPersister.findById(kPorvelt));
    ASSERT_TRUE(porvelt);
    m_model->setImpersonateFor(std::make_shared<const CorvaneCustomer>(*porvelt));
    drainMicrotasks();
    m_served->locks.lock({kPorvelt, kFile, 502, 701});
    ZTRecordCellStates &states = makeStates();
    paintAndSettle(states, {cell(ZTCellKind::lock, kFile, 502, file(502))});
    EXPECT_EQ(lockOf(states, kFile, 502).lockedBy, u"Ruben Root"_qs);
    QList<RecordedRequest> lookups;
    for (const RecordedRequest &asked : m_server.calls(u"corvaneUserPersister"_qs, u"findById"_qs))
        if (asked.argument(u"id").toInt() == 701)
            lookups.append(asked);
    ASSERT_EQ(lookups.size(), 2);
    EXPECT_EQ(lookups[0].argument(u"customerId").toInt(), kPorvelt);
    EXPECT_EQ(lookups[1].argument(u"customerId").toInt(), 1);
}

// The file an image shows: its own, the one its item-thumbnail field links, its owner's; a
// layout template keeps its own while its image is stored, a blocks template without it shows
// the linked one; a cycle of owners ends. Thumbnails come from the storage host without the
// session key.
TEST_F(RecordCellStatesTest, ImagesShowTheResolvedFilesPicture)
{
    const qint64 a = m_served->records.reserveId();
    const qint64 b = m_served->records.reserveId();
    for (const auto &[id, owner] : {std::pair{a, b}, std::pair{b, a}}) {
        CorvaneFile looped = CorvaneFile::empty();
        looped.id = id;
        looped.customerId = kPorvelt;
        looped.parentId = 403;
        looped.name = u"lus-%1.pdf"_qs.arg(id);
        looped.belongsToId = owner;
        looped.belongsToClass = kFile;
        m_served->records.write(kFile, toWireValue(looped.toJson()).toMap());
    }
    struct Row
    {
        const char *what;
        qint64 recordId;
        qint64 shown;
    };
    const Row rows[] = {
        {"its own", 503, 503},
        {"an item-thumbnail link", 814, 503},
        {"its owner's", 815, 504},
        {"a stored layout template", 821, 821},
        {"a blocks template without content", 822, 503},
        {"a cycle of owners", a, b},
    };
    ZTRecordCellStates &states = makeStates();
    QList<ZTCellPlacement> cells;
    for (const Row &row : rows)
        cells.append(cell(ZTCellKind::thumbnail, kFile, row.recordId, {}, int(cells.size())));
    paintAndSettle(states, cells);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ZTCellKey key{ZTCellKind::thumbnail, kFile, row.recordId};
        const auto *image = states.stateOf<ZTImageCellState>(key);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->shownId, row.shown);
        EXPECT_TRUE(image->loaded);
        EXPECT_EQ(states.image(key, {64, 64}).size(), QSize(64, 48));
    }
    for (const FileImageDownload &get : m_served->images.downloads()) {
        EXPECT_TRUE(get.authorization.isEmpty()) << get.fileId;
        EXPECT_EQ(get.port, m_server.storageAddress().port());
    }
    EXPECT_EQ(calls("corvaneThumbnailGenerator", "create"), 0);
}

// A failed download (404 until generated, a 500) asks for one generation and tries once more;
// a file that stays without asks once however often it fails; a body over the limit shows the
// placeholder and asks for nothing.
TEST_F(RecordCellStatesTest, AFailedDownloadAsksForOneGenerationThenTriesAgain)
{
    m_served->images.setReply(503, FileImageKind::thumbnail, answers::status(500));
    m_served->images.setReply(502, FileImageKind::thumbnail,
                              HttpReply{200, QByteArray(5'000, 'x'), "image/png"});
    ZTRecordCellStatesOptions options{.debounce = std::chrono::milliseconds(5)};
    options.images.maxBytes = 4'000;
    ZTRecordCellStates &states = makeStates(options);
    struct Row
    {
        const char *what;
        qint64 id;
        bool loaded;
        qsizetype gets;
        qsizetype generations;
    };
    const Row rows[] = {
        {"made when asked", 817, true, 2, 1},
        {"never made", 818, false, 2, 1},
        {"a server error", 503, false, 2, 1},
        {"over the limit", 502, false, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_server.clearRequests();
        const ZTCellKey key{ZTCellKind::thumbnail, kFile, row.id};
        paintAndSettle(states, {cell(ZTCellKind::thumbnail, kFile, row.id)});
        EXPECT_EQ(states.stateOf<ZTImageCellState>(key)->loaded, row.loaded);
        EXPECT_EQ(m_served->images.downloads().size(), row.gets);
        EXPECT_EQ(calls("corvaneThumbnailGenerator", "create"), row.generations);
    }
    // Two failures, one generation.
    paintAndSettle(states, {cell(ZTCellKind::thumbnail, kFile, 818)});
    m_server.clearRequests();
    states.refresh({ZTCellKind::thumbnail, kFile, 818});
    settle(states);
    EXPECT_EQ(m_served->images.downloads().size(), 1);
    EXPECT_EQ(calls("corvaneThumbnailGenerator", "create"), 0);
}

// The session key goes along to the server's own origin only (previews live there); signed out
// nothing is fetched from it, and a link that is no web address is never fetched.
TEST_F(RecordCellStatesTest, TheKeyGoesToTheOwnOriginOnly)
{
    const QByteArray key = runTask(m_client->authorizationFor(m_server.address())).value();
    ZTRecordCellStates &states = makeStates();
    paintAndSettle(
        states, {cell(ZTCellKind::preview, kFile, 816), cell(ZTCellKind::thumbnail, kFile, 816)});
    const QList<FileImageDownload> gets = m_served->images.downloads();
    ASSERT_EQ(gets.size(), 2);
    for (const FileImageDownload &get : gets) {
        const bool own = get.kind == FileImageKind::preview;
        EXPECT_EQ(get.port, own ? m_server.port() : m_server.storageAddress().port());
        EXPECT_EQ(get.authorization, own ? key : QByteArray());
    }
    EXPECT_TRUE(states.stateOf<ZTImageCellState>({ZTCellKind::preview, kFile, 816})->loaded);

    // Links the server would hand out whatever the session.
    const QString own = *runTask(m_client->corvaneStorage.getPreviewLink(
        m_server.address().toString(), StorageId::Persistent, kPorvelt, 503, 1, 0));
    for (const QString &link : {own, u"ftp://127.0.0.1/preview.png"_qs}) {
        SCOPED_TRACE(link.toStdString());
        m_server.setResult(u"corvaneStorage"_qs, u"getPreviewLink"_qs, JsonValue(link));
        if (link == own)
            runTask(m_client->modules.auth.signOut());
        const qsizetype before = m_served->images.downloads().size();
        paintAndSettle(states, {cell(ZTCellKind::preview, kFile, 816)});
        states.refresh({ZTCellKind::preview, kFile, 816});
        settle(states);
        EXPECT_EQ(m_served->images.downloads().size(), before);
    }
}

// An image-changed event reloads the cell of that record only, not a cell that shows that
// file for another record.
TEST_F(RecordCellStatesTest, ImageChangedEventsReloadTheirOwnRecordOnly)
{
    ZTRecordCellStates &states = makeStates();
    paintAndSettle(states, {cell(ZTCellKind::thumbnail, kFile, 503, {}, 0),
                            cell(ZTCellKind::thumbnail, kFile, 814, {}, 1)});
    ASSERT_EQ(calls("corvaneStorage", "getThumbnailLink"), 2);
    for (const qint64 id : {qint64(504), qint64(503)}) {
        CorvaneThumbnailChanged changed;
        changed.id = id;
        changed.className = kFile;
        m_bus.fire(changed);
        settle(states);
    }
    const QList<RecordedRequest> links =
        m_server.calls(u"corvaneStorage"_qs, u"getThumbnailLink"_qs);
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links.last().argument(u"fileId").toInt(), 503);
}

// The content and download icons stand for the resolved file: a zip has no viewer, missing
// content disables, an inactive file is grey, a link is followed; for an owner the content icon
// follows the owner's own links, the download icon stops at the owner. Id 0 asks nothing.
TEST_F(RecordCellStatesTest, FileIconsStandForTheResolvedFile)
{
    CorvaneFile copy = CorvaneFile::empty();
    copy.customerId = kPorvelt;
    copy.parentId = 403;
    copy.name = u"flyer-kopie.pdf"_qs;
    copy.belongsToId = 814;
    copy.belongsToClass = kFile;
    const qint64 owned = m_served->records.write(kFile, toWireValue(copy.toJson()).toMap());
    struct Row
    {
        const char *what;
        ZTCellKind kind;
        qint64 id;
        ZTFileIconCellState expected;
    };
    const Row rows[] = {
        {"a zip", ZTCellKind::content, 811, {true, true, QString(), 811}},
        {"no stored content", ZTCellKind::content, 812, {true, false, u"pdf"_qs, 812}},
        {"inactive", ZTCellKind::download, 813, {false, true, u"pdf"_qs, 813}},
        {"linked", ZTCellKind::content, 814, {true, true, u"image"_qs, 503}},
        {"owner, content", ZTCellKind::content, owned, {true, true, u"image"_qs, 503}},
        {"owner, download", ZTCellKind::download, owned, {true, true, u"pdf"_qs, 814}},
        {"id 0", ZTCellKind::content, 0, {}},
    };
    ZTRecordCellStates &states = makeStates();
    QList<ZTCellPlacement> cells;
    for (const Row &row : rows)
        cells.append(cell(row.kind, kFile, row.id, {}, int(cells.size())));
    paintAndSettle(states, cells);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const auto *icon = states.stateOf<ZTFileIconCellState>({row.kind, kFile, row.id});
        ASSERT_TRUE(icon);
        EXPECT_EQ(*icon, row.expected);
    }
    const QList<RecordedRequest> checks =
        m_server.calls(u"corvaneFilePersister"_qs, u"existsById"_qs);
    EXPECT_EQ(checks.size(), qsizetype(std::size(rows)) - 1) << "none for id 0";
    // No cell asks anything for id 0.
    m_server.clearRequests();
    const qint64 before = states.queriesStarted();
    auto unsaved = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    paintAndSettle(states, {cell(ZTCellKind::lock, kFile, 0, unsaved, 0),
                            cell(ZTCellKind::thumbnail, kFile, 0, {}, 1),
                            cell(ZTCellKind::childItems, kFolder, 0, {}, 2)});
    EXPECT_EQ(states.queriesStarted(), before);
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_FALSE(
        m_cache->value(ZTCellCacheKeys::fileIcon(ZTCellKind::content, 812, u"exists"), true)
            .toBool());
}

// A folder's subfolders: counted in the store when it holds them, else asked; a new subfolder
// in the store counts again.
TEST_F(RecordCellStatesTest, ChildCountsComeFromTheStoreElseTheServer)
{
    ZTRecordCellStates &states = makeStates();
    const auto count = [&states](qint64 id) {
        return states.stateOf<ZTChildItemsCellState>({ZTCellKind::childItems, kFolder, id})->count;
    };
    paintAndSettle(states, {cell(ZTCellKind::childItems, kFolder, 401, {}, 0),
                            cell(ZTCellKind::childItems, kFolder, 404, {}, 1),
                            cell(ZTCellKind::childItems, kFolder, 402, {}, 2)});
    // The two campaigns, the joker folder "*" and the drawer's Archief 2026.
    EXPECT_EQ(count(401), 4);
    EXPECT_EQ(count(404), 16); // Logo's, _Systeem and the fourteen of the selection dialogs
    EXPECT_EQ(count(402), 0);
    const QList<RecordedRequest> asked =
        m_server.calls(u"corvaneFolderPersister"_qs, u"getFolderCount"_qs);
    ASSERT_EQ(asked.size(), 2) << "401's subfolders are in the store";
    // The two questions may reach the server in either order.
    QList<qint64> askedIds{asked[0].argument(u"parentId").toInt(),
                           asked[1].argument(u"parentId").toInt()};
    std::sort(askedIds.begin(), askedIds.end());
    EXPECT_EQ(askedIds, (QList<qint64>{402, 404}));

    CorvaneFolder added = CorvaneFolder::empty();
    added.customerId = kPorvelt;
    added.parentId = 402;
    added.name = u"Extra"_qs;
    m_served->records.write(kFolder, toWireValue(added.toJson()).toMap());
    runTask(m_folders->fetch(402));
    settle(states);
    EXPECT_EQ(count(402), 1);
}

// The sign-in block is asked through the wrapper; a failed question keeps the state; a lifted
// block is asked again; a refused lift keeps it.
TEST_F(RecordCellStatesTest, SignInBlockIsAskedAgainAfterAReset)
{
    const auto bram = std::make_shared<const CorvaneUser>(
        *runTask(m_client->corvaneUserPersister.findById(kPorvelt, 704)));
    const ZTCellKey key{ZTCellKind::signInBlock, kUser, 704};
    const auto blocked = [&] { return m_states->stateOf<ZTSignInBlockCellState>(key)->blocked; };
    ZTRecordCellStates &states = makeStates();
    paintAndSettle(states, {cell(ZTCellKind::signInBlock, kUser, 704, bram)});
    EXPECT_TRUE(blocked());
    m_server.setAnswerSequence(u"corvaneUserPersister"_qs, u"blockedByFailedSignInRequests"_qs,
                               {answers::status(500)});
    states.refresh(key);
    settle(states);
    EXPECT_TRUE(blocked()) << "a failure keeps the state";

    EXPECT_TRUE(runTask(states.unblockSignIn(*bram)));
    settle(states);
    EXPECT_FALSE(blocked());

    m_served->signInBlocks.setBlocked(704, true);
    states.refresh(key);
    settle(states);
    ASSERT_TRUE(blocked());
    runTask(m_client->modules.auth.signOut());
    ASSERT_TRUE(signIn(demo_accounts::kBas));
    EXPECT_FALSE(runTask(states.unblockSignIn(*bram)));
    settle(states);
    EXPECT_TRUE(blocked());
    EXPECT_EQ(calls("corvaneUserPersister", "blockedByFailedSignInRequests"), 5);
}

// Scrolling: only the cells of the latest frame are asked, after the quiet time, a few at a
// time; the entries stay within their bound; an answer for an entry dropped meanwhile is
// dropped; a sign-out drops every entry.
TEST_F(RecordCellStatesTest, OnlyTheLatestFramesCellsAreAskedAFewAtATime)
{
    ZTRecordCellStates &states =
        makeStates({.capacity = 12, .debounce = std::chrono::milliseconds(60), .maxInFlight = 2});
    const auto frame = [](qint64 first) {
        QList<ZTCellPlacement> cells;
        for (qint64 id = first; id < first + 10; ++id) {
            auto record = std::make_shared<CorvaneFile>(CorvaneFile::empty());
            record->id = id;
            record->customerId = kPorvelt;
            cells.append(cell(ZTCellKind::lock, kFile, id, record, int(id - first)));
        }
        return cells;
    };
    for (qint64 first = 1'000; first < 1'050; first += 10)
        states.painted(&m_view, frame(first)); // faster than the quiet time
    int most = 0;
    EXPECT_TRUE(waitUntil([&] {
        most = std::max(most, states.queriesInFlight());
        return states.queriesStarted() == 10 && states.queriesInFlight() == 0;
    }));
    settle(states);
    EXPECT_EQ(states.queriesStarted(), 10);
    EXPECT_LE(most, 2);
    EXPECT_LE(states.entryCount(), 12);
    for (const RecordedRequest &asked : m_server.calls(kLocks, u"isLocked"_qs))
        EXPECT_GE(asked.argument(u"recordId").toInt(), 1'040);

    // An answer held back while its entry is dropped changes nothing.
    std::function<void()> release;
    CorvaneEntityLocksIsLockedResult lockedAnswer;
    lockedAnswer.locked = true;
    lockedAnswer.lockedBy = 703;
    m_server.setAnswerSequence(
        kLocks, u"isLocked"_qs,
        {HttpReply{.body = writeJson(toWireValue(JsonValue(lockedAnswer.toJson()))),
                   .hold = [&release](std::function<void()> send) { release = send; }}});
    QObject other;
    states.painted(&other, {cell(ZTCellKind::lock, kFile, 2'000, file(501))});
    ASSERT_TRUE(waitUntil([&] { return bool(release); }));
    states.forget(&other);
    states.painted(&m_view, frame(3'000));
    states.painted(&m_view, frame(4'000));
    EXPECT_EQ(states.state({ZTCellKind::lock, kFile, 2'000}), nullptr) << "dropped";
    release();
    settle(states);
    EXPECT_EQ(states.state({ZTCellKind::lock, kFile, 2'000}), nullptr);

    int heard = 0;
    QObject::connect(&states, &ZTRecordCellStates::cellChanged, &m_view,
                     [&heard](const QObject *, int, int) { ++heard; });
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(states.entryCount(), 0);
    EXPECT_EQ(heard, 10) << "every shown cell draws its placeholder";
}

} // namespace cell_states_test
} // namespace zt
