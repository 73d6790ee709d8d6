// The item list's actions as rik, Rq's manager, on the loopback server: downloads that follow an
// item's links to the file holding the content, the edit by type under a lock, edit next,
// duplicate, information, content and delete.
#include "campaign_world.h"

#include "core/campaign/zt_campaign_item_actions.h"
#include "core/edit/zt_selection_lock.h"
#include "core/services/file_io.h"
#include "test_server/answer_sequence.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zt::campaign_test {
namespace test_campaign_item_actions {

// Week 06's item with stored content, and Week 08's whose copies link to it.
constexpr qint64 kWeekItem = 2905;
constexpr qint64 kLinkedSource = 2890;
// Records the tests write: items without stored content and items of a type.
constexpr qint64 kLinked = 3200;
// Two links from the content: it belongs to kLinked, which belongs to kLinkedSource.
constexpr qint64 kChained = 3201;
constexpr qint64 kLoopA = 3202;
constexpr qint64 kLoopB = 3203;
constexpr qint64 kOwnerGone = 3204;
constexpr qint64 kBlocks = 3205;
constexpr qint64 kImposition = 3206;
constexpr qint64 kPenrova = 3207;
constexpr qint64 kUnknownType = 3208;

// One call of the port's open, reduced to what the tests compare. The two flags default to false
// so that an expected value can leave them out, as the content viewer's does.
struct Opened
{
    QString tag;
    std::optional<QString> parent;
    QString payload;
    QString concerned;
    bool fullWidth = false;
    bool editNext = false;
    bool operator==(const Opened &) const = default;
};

// Plays the campaign screen for ZTCampaignItemActions. The port's callbacks record each question
// and each opened component and answer from m_answer and m_filtered, while the tests read locks,
// copy requests and records from the server side. Recorded lists, locks and files build up during
// a test, so a table test clears or measures them per row.
class CampaignItemActions : public CampaignWorldTest
{
protected:
    // The order matters: items are written and stripped of their content on the server before the
    // model opens, then fetched into m_files, where the actions can find them. An id that is not
    // fetched, such as 99997 in the download table, counts as not cached. Requests and fatal
    // events are cleared last, so tests count their own traffic alone.
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        ASSERT_TRUE(m_downloads.isValid());
        m_fileIo = std::make_unique<FileIo>(
            m_bus, FileIo::Options{.downloadsFolder = [this] { return m_downloads.path(); }});
        signInAs(kRik);
        writeItem(kLinked, u"stoepbord.pdf"_s, kWeek06, kLinkedSource, {});
        writeItem(kChained, u"vlag.pdf"_s, kWeek06, kLinked, {});
        writeItem(kLoopA, u"kaart-a.pdf"_s, kWeek06, kLoopB, {});
        writeItem(kLoopB, u"kaart-b.pdf"_s, kWeek06, kLoopA, {});
        writeItem(kOwnerGone, u"wimpel.pdf"_s, kWeek06, 99998, {});
        writeItem(kBlocks, u"blokken.pdf"_s, kWeek06, 0, u"blocks"_s);
        writeItem(kImposition, u"inslag.pdf"_s, kWeek06, 0, u"imposition"_s);
        writeItem(kPenrova, u"ontwerp.pdf"_s, kWeek06, 0, u"penrova"_s);
        writeItem(kUnknownType, u"anders.pdf"_s, kWeek06, 0, u"nonesuch"_s);
        for (const qint64 id : {kLinked, kChained, kLoopA, kLoopB, kOwnerGone})
            m_served->images.setStoredContent(id, false);
        openModel();
        for (const qint64 id : {kWeekItem, kLinked, kChained, kLoopA, kLoopB, kOwnerGone, kBlocks,
                                kImposition, kPenrova, kUnknownType})
            runTask(m_files->fetchById(id));
        m_actions = std::make_unique<ZTCampaignItemActions>(services(), m_fileIo.get(), port(),
                                                            u"campaign-screen"_s);
        m_server.clearRequests();
        m_fatal.events.clear();
    }
    void TearDown() override
    {
        // The actions were given a plain pointer to m_fileIo, so they are destroyed before it, and
        // both before the base's world.
        m_actions.reset();
        m_fileIo.reset();
        CampaignWorldTest::TearDown();
    }

    // An owner of 0 writes an item without a link, and an empty type leaves fileType unset instead
    // of storing an empty text. A link is written as the owner's id together with its class.
    void writeItem(qint64 id, const QString &name, qint64 parent, qint64 owner,
                   const QString &fileType)
    {
        CorvaneFile file = CorvaneFile::empty();
        file.id = id;
        file.customerId = kRq;
        file.name = name;
        file.parentId = parent;
        file.active = true;
        if (owner) {
            file.belongsToId = owner;
            file.belongsToClass = u"CorvaneFile"_s;
        }
        if (!fileType.isEmpty())
            file.fileType = fileType;
        m_served->records.write(u"CorvaneFile"_s, file.toMap());
    }

    // The callbacks read the fixture's members when called, so a test can change m_answer or
    // m_filtered after SetUp has built the actions.
    ZTCampaignItemActions::Port port()
    {
        ZTCampaignItemActions::Port p;
        p.ask = [this](ZTFlowQuestion question) -> QCoro::Task<std::optional<bool>> {
            m_questions.append(question.title + u": "_s + question.question);
            co_return m_answer;
        };
        p.open = [this](ZTApplicationInfo info, QString concerned) {
            m_opened.append({info.componentTag, info.parentId, info.payload, concerned,
                             info.fullWidth, info.requestEditNext});
        };
        p.activeApplicationId = [] { return u"campaign-tab-1"_s; };
        p.filteredIds = [this] { return m_filtered; };
        p.weekFolderId = [] { return kWeek06; };
        p.shown = [] { return true; };
        return p;
    }
    QStringList downloaded() const { return QDir(m_downloads.path()).entryList(QDir::Files); }
    // The fileId of each copy request, in order, shows at which file the walk along the links
    // ended.
    QList<qint64> askedForCopies() const
    {
        QList<qint64> ids;
        for (const RecordedRequest &r : m_server.calls(u"corvaneTempFile"_s, u"createFromFileId"_s))
            ids.append(r.argument(u"fileId").toInt());
        return ids;
    }
    QList<qint64> lockedItems() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.locks())
            if (lock.customerId == kRq && lock.className == u"CorvaneFile")
                ids.append(lock.recordId);
        return ids;
    }
    // A payload without an id gives -1, which is no item's id, so a comparison fails instead of
    // matching by accident.
    static qint64 idOfPayload(const QString &payload)
    {
        return CorvaneFile::fromJson(parseJson(payload)).id.value_or(-1);
    }

    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    QTemporaryDir m_downloads;
    std::unique_ptr<FileIo> m_fileIo;
    std::unique_ptr<ZTCampaignItemActions> m_actions;
    // Yes unless a test says otherwise; an empty optional is a question left without an answer.
    std::optional<bool> m_answer = true;
    QStringList m_questions;
    QList<Opened> m_opened;
    QList<qint64> m_filtered{kWeekItem, kBlocks};
};

TEST_F(CampaignItemActions, ADownloadFollowsTheLinksToTheContentAndNamesTheListItemWhenItFails)
{
    struct Row
    {
        const char *what;
        qint64 id;
        QString name;
        QList<qint64> copied; // the files the server was asked to copy
        bool saved;
        QString message;
    };
    // From 3201 the walk goes to 3200 and on to 2890, which has the content, so one copy of 2890
    // is asked for. From 3202 it goes to 3203 and back, and has to end there without asking for a
    // copy. The failing rows report the name of the item that was asked for, whichever file the
    // walk ended at.
    const QList<Row> rows = {
        {"its own content", kWeekItem, u"affiche-a0.pdf"_s, {kWeekItem}, true, {}},
        {"a link", kLinked, u"stoepbord.pdf"_s, {kLinkedSource}, true, {}},
        {"a chain of two", kChained, u"vlag.pdf"_s, {kLinkedSource}, true, {}},
        {"a cycle",
         kLoopA,
         u"kaart-a.pdf"_s,
         {},
         false,
         u"Physical file 'kaart-a.pdf' does not exist"_s},
        {"the owner gone",
         kOwnerGone,
         u"wimpel.pdf"_s,
         {},
         false,
         u"Physical file 'wimpel.pdf' does not exist"_s},
        {"not cached", 99997, u"weg.pdf"_s, {}, false, u"Physical file 'weg.pdf' does not exist"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_server.clearRequests();
        m_fatal.events.clear();
        // Saved files stay for the next rows and have different names, so each success adds
        // exactly one to the listing.
        const QStringList before = downloaded();
        runTask(m_actions->download(row.id, row.name));
        drainMicrotasks();
        EXPECT_EQ(m_actions->selectedRecordIds(), QList<qint64>{row.id});
        EXPECT_EQ(askedForCopies(), row.copied);
        EXPECT_EQ(downloaded().size(), before.size() + (row.saved ? 1 : 0));
        QStringList errors;
        for (const SimpleErrorEvent &e : m_errors.events)
            errors.append(e.message);
        m_errors.events.clear();
        EXPECT_EQ(errors, row.message.isEmpty() ? QStringList() : QStringList{row.message});
    }
}

TEST_F(CampaignItemActions, AFailedCheckOrNoCopyIsTheMissingFile)
{
    const QString missing = u"Physical file 'affiche-a0.pdf' does not exist"_s;
    // The two failures come at different steps: first the check whether the content exists gets a
    // 503, then, with that reply used up, the copy request returns null. The user sees the same
    // message for both.
    m_server.setAnswerSequence(u"corvaneFilePersister"_s, u"existsByName"_s,
                               {answers::status(503)});
    runTask(m_actions->download(kWeekItem, u"affiche-a0.pdf"_s));
    m_server.setResult(u"corvaneTempFile"_s, u"createFromFileId"_s, JsonValue());
    runTask(m_actions->download(kWeekItem, u"affiche-a0.pdf"_s));
    drainMicrotasks();
    ASSERT_EQ(m_errors.events.size(), 2u);
    EXPECT_EQ(m_errors.events[0].message, missing);
    EXPECT_EQ(m_errors.events[1].message, missing);
    EXPECT_TRUE(downloaded().isEmpty());
}

TEST_F(CampaignItemActions, TheEditOpensByTypeAndLocksOnlyForASlideout)
{
    struct Row
    {
        const char *what;
        qint64 id;
        std::optional<bool> answer;
        QString tag;
        bool fullWidth;
        bool question;
        bool locked;
    };
    // The tag decides the rest: a slideout is opened on a locked record, the '-app' tag without a
    // lock. An unknown type falls back to the standard slideout, and full width is set for the
    // penrova slideout alone.
    const QList<Row> rows = {
        {"standard", kWeekItem, true, u"zt-file-record-editor-slideout"_s, false, false, true},
        {"unknown type", kUnknownType, true, u"zt-file-record-editor-slideout"_s, false, false,
         true},
        {"imposition: its application", kImposition, true,
         u"zt-file-record-editor-imposition-app"_s, false, false, false},
        {"penrova: its slideout, full width", kPenrova, true,
         u"zt-file-record-editor-penrova-slideout"_s, true, false, true},
        // No type asks first with the present tables: a "blocks" item opens the file editor.
        {"blocks: the standard editor", kBlocks, true, u"zt-file-record-editor-slideout"_s, false,
         false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_opened.clear();
        m_questions.clear();
        // A slideout's lock stays held after edit returns, so it is dropped here and lockedItems
        // shows this row's lock alone.
        m_served->locks.clear();
        m_answer = row.answer;
        runTask(m_actions->edit(row.id));
        EXPECT_EQ(m_questions.size(), row.question ? 1 : 0);
        EXPECT_EQ(lockedItems(), row.locked ? QList<qint64>{row.id} : QList<qint64>());
        if (row.tag.isEmpty()) {
            EXPECT_TRUE(m_opened.isEmpty());
            continue;
        }
        ASSERT_EQ(m_opened.size(), 1);
        EXPECT_EQ(m_opened[0].tag, row.tag);
        EXPECT_EQ(m_opened[0].fullWidth, row.fullWidth);
        EXPECT_EQ(idOfPayload(m_opened[0].payload), row.id);
        // An application is its own: no parent, and it concerns itself.
        const bool application = row.tag.endsWith(u"-app");
        EXPECT_EQ(m_opened[0].parent.has_value(), !application);
        EXPECT_EQ(m_opened[0].concerned == u"campaign-screen", !application);
    }
    EXPECT_EQ(m_questions, QStringList());
}

TEST_F(CampaignItemActions, AHeldRefusedOrFailedLockSaysSoAndOpensNothing)
{
    // Another client holds the item.
    m_served->locks.take({kRq, u"CorvaneFile"_s, kWeekItem, 9999});
    runTask(m_actions->edit(kWeekItem));
    // The lock itself refused, then failed.
    m_served->locks.clear();
    // The foreign lock was cleared just above, so from here the failure comes from the lock call:
    // first an answer of false, then a 503.
    m_server.setResult(u"corvaneEntityLocks"_s, u"lock"_s, JsonValue(false));
    runTask(m_actions->edit(kWeekItem));
    m_server.setAnswerSequence(u"corvaneEntityLocks"_s, u"lock"_s, {answers::status(503)});
    runTask(m_actions->edit(kWeekItem));
    drainMicrotasks();
    EXPECT_TRUE(m_opened.isEmpty());
    QStringList errors;
    for (const SimpleErrorEvent &e : m_errors.events)
        errors.append(e.message);
    EXPECT_EQ(errors, QStringList(3, u"Item is locked"_s));
}

TEST_F(CampaignItemActions, TheEditorTakesTheLockOverAndReleasesItOnce)
{
    // edit returns with the lock still held, although no editor exists yet in this test; whoever
    // opens from the payload has to take the lock over.
    runTask(m_actions->edit(kWeekItem));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].editNext); // two filtered items
    EXPECT_EQ(lockedItems(), QList<qint64>{kWeekItem});
    // The editor adopts the lock of its record and releases it when it closes.
    ZTLockContext context{
        .client = m_client.get(), .bus = &m_bus, .customerId = kRq, .userId = m_user->userId()};
    {
        ZTSelectionLock editor =
            ZTSelectionLock::adopt(context, u"CorvaneFile"_s, {idOfPayload(m_opened[0].payload)});
        // The first release sends the request and reports true. The second has nothing left to
        // release and reports false, and leaving the block sends nothing either, which the single
        // unlockMultiple call below confirms.
        EXPECT_TRUE(runTask(editor.doUnlockAllEntities()));
        EXPECT_FALSE(runTask(editor.doUnlockAllEntities()));
    }
    EXPECT_TRUE(lockedItems().isEmpty());
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s).size(), 1);
}

TEST_F(CampaignItemActions, EditNextTakesRecordIdsAndOneFilteredItemOffersNoNext)
{
    struct Row
    {
        qint64 id;
        QList<qint64> filtered;
        qsizetype opened;
        bool editNext;
    };
    // 0 and -1 are no record ids, so nothing opens. The last row opens its item but offers no next
    // one, since the filtered list holds just that item.
    const QList<Row> rows = {{kWeekItem, {kWeekItem, kBlocks}, 1, true},
                             {0, {kWeekItem, kBlocks}, 0, false},
                             {-1, {kWeekItem, kBlocks}, 0, false},
                             {kWeekItem, {kWeekItem}, 1, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        m_opened.clear();
        m_served->locks.clear();
        m_filtered = row.filtered;
        runTask(m_actions->editNext(row.id));
        ASSERT_EQ(m_opened.size(), row.opened);
        if (row.opened)
            EXPECT_EQ(m_opened[0].editNext, row.editNext);
    }
}

TEST_F(CampaignItemActions, DuplicateInformationAndContentTakeNoLock)
{
    runTask(m_actions->duplicate(kWeekItem));
    runTask(m_actions->info(kWeekItem));
    runTask(m_actions->content(kWeekItem, u"affiche-a0.pdf"_s, u"pdf"_s));
    // Same id as the call before but another name: the name decides, so this call ends in the
    // error below and three components open for four calls.
    runTask(m_actions->content(kWeekItem, u"elders.pdf"_s, u"pdf"_s));
    drainMicrotasks();
    EXPECT_TRUE(m_server.calls(u"corvaneEntityLocks"_s, u"lock"_s).isEmpty());
    ASSERT_EQ(m_opened.size(), 3);
    // The duplicate goes to the editor as a new record: id and version are 0 and the name is
    // empty, while copyOfId keeps the source.
    const CorvaneFile copy = CorvaneFile::fromJson(parseJson(m_opened[0].payload));
    EXPECT_EQ(m_opened[0].tag, u"zt-file-record-editor-slideout"_s);
    EXPECT_EQ(copy.name, QString());
    EXPECT_EQ(copy.id, 0);
    EXPECT_EQ(copy.version, 0);
    EXPECT_EQ(copy.copyOfId, kWeekItem);
    EXPECT_EQ(m_opened[1].tag, u"zt-file-record-viewer-slideout"_s);
    EXPECT_EQ(m_opened[2], (Opened{u"zt-file-content-viewer-pdf-slideout"_s, u"campaign-screen"_s,
                                   QString::number(kWeekItem), u"campaign-screen"_s}));
    // The content is asked of the selected week by name.
    ASSERT_EQ(m_errors.events.size(), 1u);
    EXPECT_EQ(m_errors.events[0].message, u"Physical file 'elders.pdf' does not exist"_s);
}

TEST_F(CampaignItemActions, DeleteAsksFirstAndActsOnYesOnly)
{
    m_answer = false;
    runTask(m_actions->remove(kBlocks));
    m_answer = std::nullopt;
    runTask(m_actions->remove(kBlocks));
    EXPECT_TRUE(m_served->records.record(u"CorvaneFile"_s, kBlocks));
    m_answer = true;
    // This one reply fails and the next gets through: after the 503 the record is still there with
    // one fatal error reported, and the repeated call removes it.
    m_server.setAnswerSequence(u"corvaneFilePersister"_s, u"delete"_s, {answers::status(503)});
    runTask(m_actions->remove(kBlocks));
    drainMicrotasks();
    EXPECT_TRUE(m_served->records.record(u"CorvaneFile"_s, kBlocks));
    EXPECT_EQ(fatalErrors().size(), 1);
    runTask(m_actions->remove(kBlocks));
    EXPECT_FALSE(m_served->records.record(u"CorvaneFile"_s, kBlocks));
    // No, no answer, the failed yes and the last yes each asked again; an earlier yes is not
    // remembered.
    EXPECT_EQ(m_questions, QStringList(4, u"Delete: Delete file 'blokken.pdf'"_s));
}

} // namespace test_campaign_item_actions
} // namespace zt::campaign_test
