#include "file_system_client_test.h"

#include "core/events/app_events.h"
#include "core/file_system/zt_file_selection.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

#include <stdexcept>

namespace zt {
namespace {

// Porvelt (2): anna's user record is 702, bas's 703; files 501-503 lie in "Voorjaar 2027".
constexpr qint64 kLockCustomer = 2;
constexpr qint64 kAnna = 702;
constexpr qint64 kBas = 703;
const QString kLocks = QStringLiteral("corvaneEntityLocks");
const QString kFileClassName = QStringLiteral("CorvaneFile");

class SelectionLockTest : public FileSystemClientTest
{
protected:
    static ZTSelection files(QList<qint64> ids)
    {
        return fileSystemSelection(FileSystemFocusMode::files, std::move(ids));
    }
    void lockAll(ZTSelection selection, ZTSelectionLock::Continuation then,
                 ZTSelectionLock::Options options = {})
    {
        runTask(ZTSelectionLock::doLockAllEntities(context(), std::move(selection), std::move(then),
                                                   options));
    }
};

TEST_F(SelectionLockTest, ChecksAnEmptySelectionAndOnlyTheFirstRecordsLock)
{
    m_served->locks.lock({kLockCustomer, kFileClassName, 502, kBas});
    EXPECT_FALSE(ZTSelectionLock::checkSelectionNotEmpty(context(), files({})));
    EXPECT_TRUE(ZTSelectionLock::checkSelectionNotEmpty(context(), files({501})));
    EXPECT_TRUE(runTask(ZTSelectionLock::checkSelectionNotLocked(context(), files({501, 502}))));
    EXPECT_FALSE(runTask(ZTSelectionLock::checkSelectionNotLocked(context(), files({502, 501}))));
    EXPECT_EQ(errors(), (QStringList{u"Select something first"_qs, u"Item is locked"_qs}));
    EXPECT_TRUE(m_server.calls(kLocks, u"lockMultiple"_qs).isEmpty());

    // A question that fails stops the handler with the server's error.
    m_server.setAnswerSequence(kLocks, u"isLocked"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"locks down"_qs))});
    EXPECT_FALSE(runTask(ZTSelectionLock::checkSelectionNotLocked(context(), files({501}))));
    ASSERT_EQ(errors().size(), 3);
    EXPECT_EQ(m_errors.events.last().detail, std::optional(u"locks down"_qs));
}

// With only the second record held by bas the check passes and the lock step decides: a
// refusal says "Item is locked", gives back what it took and runs nothing.
TEST_F(SelectionLockTest, ARefusedLockReleasesWhatWasAskedAndOpensNothing)
{
    m_served->locks.lock({kLockCustomer, kFileClassName, 502, kBas});
    bool ran = false;
    lockAll(files({501, 502}), [&ran](ZTSelectionLock &) -> QCoro::Task<> {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors(), QStringList{u"Item is locked"_qs});
    EXPECT_TRUE(heldBy(kAnna).isEmpty());
    EXPECT_TRUE(heldBy(kBas).contains(EntityLocks::Lock{kLockCustomer, kFileClassName, 502, kBas}))
        << "bas keeps his lock";
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{501, 502}}));

    ZTSelection one = files({502});
    runTask(
        ZTSelectionLock::doLockEntity(context(), one, [&ran](ZTSelectionLock &) -> QCoro::Task<> {
            ran = true;
            co_return;
        }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors(), (QStringList{u"Item is locked"_qs, u"Item is locked"_qs}));
}

// What the continuation hands over stays locked; what it leaves is released once, also when it
// throws (its error is reported, never as a locking failure).
TEST_F(SelectionLockTest, TheContinuationHandsOverOrTheLockIsReleasedOnce)
{
    struct Case
    {
        const char *what;
        bool handOver;
        bool fail;
        bool stillLocked;
    };
    for (const Case &c :
         {Case{"handed over", true, false, true}, Case{"opened nothing", false, false, false},
          Case{"failed", false, true, false}}) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        m_served->locks.clear();
        HeardOnBus<FatalErrorEvent> fatal(m_bus);
        QList<qint64> handed;
        lockAll(files({501, 503}), [&](ZTSelectionLock &lock) -> QCoro::Task<> {
            EXPECT_TRUE(lock.isHeld());
            EXPECT_EQ(lock.className(), kFileClassName);
            if (c.handOver)
                handed = lock.handOver();
            if (c.fail)
                throw std::runtime_error("the launch failed");
            co_return;
        });
        EXPECT_EQ(handed, (c.handOver ? QList<qint64>{501, 503} : QList<qint64>{}));
        EXPECT_EQ(heldBy(kAnna).size(), c.stillLocked ? 2 : 0);
        EXPECT_EQ(unlocks().size(), c.stillLocked ? 0 : 1);
        EXPECT_TRUE(errors().isEmpty());
        EXPECT_EQ(fatal.events.size(), c.fail ? 1 : 0);
    }
}

// The lists count a refused lock of several as a failure: released, "Not all records could be
// locked"; a locked first record is told only while the screen shows.
TEST_F(SelectionLockTest, ARefusalOfSeveralCanBeAFailureAndTheCheckWaitsForTheScreen)
{
    m_served->locks.lock({kLockCustomer, kFileClassName, 502, kBas});
    bool ran = false;
    lockAll(files({501, 502}),
            [&ran](ZTSelectionLock &) -> QCoro::Task<> {
                ran = true;
                co_return;
            },
            {.refusalOfSeveralIsFailure = true});
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors(), QStringList{u"Not all records could be locked"_qs});
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{501, 502}}));
    EXPECT_TRUE(heldBy(kAnna).isEmpty());

    for (const bool shown : {false, true}) {
        EXPECT_FALSE(runTask(ZTSelectionLock::checkSelectionNotLocked(context(), files({502}),
                                                                      [shown] { return shown; })));
        EXPECT_EQ(errors().size(), shown ? 2 : 1);
    }
}

// A lock call that fails may have locked some records: they are released before the message,
// "Not all records could be locked" for several, the server's error for one.
TEST_F(SelectionLockTest, AFailedLockCallReleasesAndSaysSo)
{
    const HttpReply down =
        answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"locks down"_qs));
    m_server.setAnswerSequence(kLocks, u"lockMultiple"_qs, {down});
    bool ran = false;
    const auto mark = [&ran](ZTSelectionLock &) -> QCoro::Task<> {
        ran = true;
        co_return;
    };
    lockAll(files({501, 503}), mark);
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors(), QStringList{u"Not all records could be locked"_qs});
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{501, 503}}));

    m_server.setAnswerSequence(kLocks, u"lock"_qs, {down});
    runTask(ZTSelectionLock::doLockEntity(context(), files({503, 501}), mark));
    EXPECT_FALSE(ran);
    ASSERT_EQ(errors().size(), 2);
    EXPECT_EQ(m_errors.events.last().detail, std::optional(u"locks down"_qs));
    EXPECT_EQ(unlocks().last(), QList<qint64>{503});
}

// The ids and class are those of the lock's moment: a later switch of the screen to folders
// changes nothing of the release, which happens once; a lock nobody released goes back when
// it is destroyed.
TEST_F(SelectionLockTest, ReleasesTheCapturedRecordsExactlyOnce)
{
    ZTSelection screen = files({501, 502});
    ZTSelectionLock kept;
    lockAll(screen, [&kept](ZTSelectionLock &lock) -> QCoro::Task<> {
        kept = std::move(lock);
        co_return;
    });
    ASSERT_TRUE(kept.isHeld());
    EXPECT_TRUE(unlocks().isEmpty());
    screen = fileSystemSelection(FileSystemFocusMode::folders, {401});

    EXPECT_TRUE(runTask(kept.doUnlockAllEntities()));
    EXPECT_FALSE(runTask(kept.doUnlockAllEntities()));
    const QList<RecordedRequest> released = m_server.calls(kLocks, u"unlockMultiple"_qs);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released.first().argument(u"className").toString(), kFileClassName);
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{501, 502}}));
    EXPECT_TRUE(heldBy(kAnna).isEmpty());

    {
        ZTSelectionLock adopted = ZTSelectionLock::adopt(context(), kFileClassName, {503});
        m_served->locks.lock({kLockCustomer, kFileClassName, 503, kAnna});
    }
    EXPECT_TRUE(waitUntil([this] { return heldBy(kAnna).isEmpty(); }));
    EXPECT_EQ(unlocks().size(), 2);
}

// For a component the registry does not know, nothing is locked: its placeholder opens with the
// ids, and nothing is released.
TEST_F(SelectionLockTest, AnUnregisteredTagTakesNoLock)
{
    const KnownTagsFactory factory(
        [](const QString &tag) { return tag == u"zt-file-copy-to-slideout"; });
    struct Case
    {
        const char *tag;
        bool held;
    };
    for (const Case &c : {Case{"zt-batch-metadata-connector-slideout", false},
                          Case{"zt-file-copy-to-slideout", true}}) {
        SCOPED_TRACE(c.tag);
        m_server.clearRequests();
        m_served->locks.clear();
        std::optional<bool> held;
        QList<qint64> ids;
        lockAll(files({501, 502}),
                [&](ZTSelectionLock &lock) -> QCoro::Task<> {
                    held = lock.isHeld();
                    ids = lock.handOver();
                    co_return;
                },
                {.tag = QString::fromLatin1(c.tag), .factory = &factory});
        EXPECT_EQ(held, std::optional(c.held));
        EXPECT_EQ(ids, (QList<qint64>{501, 502}));
        EXPECT_EQ(m_server.calls(kLocks, u"lockMultiple"_qs).size(), c.held ? 1 : 0);
        EXPECT_EQ(heldBy(kAnna).size(), c.held ? 2 : 0);
        EXPECT_TRUE(unlocks().isEmpty());
    }
}

// A continuation that learns its tag only after locking: the ids go to a registered component,
// and for a tag without one (no registry either) they stay and are released once, when the
// continuation returns.
TEST_F(SelectionLockTest, HandOverToATagWithoutComponentReleasesWhenTheContinuationReturns)
{
    const KnownTagsFactory factory(
        [](const QString &tag) { return tag == u"zt-file-copy-to-slideout"; });
    struct Case
    {
        const char *tag;
        const IWidgetFactory *registry;
        bool handed;
    };
    for (const Case &c : {Case{"zt-file-copy-to-slideout", &factory, true},
                          Case{"zt-file-record-editor-slideout", &factory, false},
                          Case{"zt-file-copy-to-slideout", nullptr, false}}) {
        SCOPED_TRACE(c.tag);
        m_server.clearRequests();
        m_served->locks.clear();
        std::optional<bool> handed;
        runTask(ZTSelectionLock::doLockEntity(
            context(), files({501}), [&](ZTSelectionLock &lock) -> QCoro::Task<> {
                handed = lock.handOverTo(QString::fromLatin1(c.tag), c.registry);
                co_return;
            }));
        EXPECT_EQ(handed, std::optional(c.handed));
        EXPECT_EQ(unlocks(), c.handed ? QList<QList<qint64>>{} : QList<QList<qint64>>{{501}});
        EXPECT_EQ(heldBy(kAnna).size(), c.handed ? 1 : 0);
    }
}

} // namespace
} // namespace zt
