/*
 * Drives the actions of ZTListAppFlows against a test server and a test port, and checks what each
 * one opens, asks, locks, releases and reports. A test opens the flows for a list and a selection
 * with openFlows, runs an action with runTask, and then reads the children in m_port.launched, the
 * calls recorded by m_server, the locks anna holds and the errors shown. The port, the error list
 * and the lock table live in the fixture and are shared by the cases of a loop, so the loops clear
 * what they are about to count. Two tests start an action without waiting for it, to destroy the
 * flows while it is still under way.
 */
#include "list_app_flows_world.h"

#include "l10n/corvane_text.h"

#include "pkg_core/json_value.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include <QRegularExpression>

namespace zt::list_app_flows_test {

namespace test_list_app_flows {

const QString kGroup = QStringLiteral("CorvaneUserGroup");
const QString kSetting = QStringLiteral("CorvaneUserSetting");
const QString kSettings = QStringLiteral("corvaneUserSettingPersister");

// The body counts as well as the status: a delete answered with 200 and "false" is a refusal, as
// the delete cases below show.
HttpReply trueReply()
{
    return HttpReply{200, QByteArrayLiteral("true")};
}

// The callers use the result without checking it, so the payload has to be a JSON object.
JsonMapPtr payloadOf(const ZTApplicationInfo &info)
{
    return parseJson(QByteArrayView(info.payload.toUtf8())).toMap();
}

// A value that is no list, such as that of a missing key, gives an empty list, so the comparison
// in the test fails instead of the test crashing.
QList<qint64> idsOf(const JsonValue &value)
{
    QList<qint64> ids;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &id : *list)
            ids.append(id.toInt());
    }
    return ids;
}

QStringList textsOf(const JsonValue &value)
{
    QStringList texts;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &text : *list)
            texts.append(text.toString());
    }
    return texts;
}

} // namespace test_list_app_flows

using namespace test_list_app_flows;

// One record opens its editor with a transformed copy, several the batch editor; both modal,
// full width as the list says, with a fresh id under the tab, and the locks go to the child.
TEST_F(ListAppFlowsTest, EditOpensTheEditorOrTheBatchEditorAndHandsTheLocksOver)
{
    struct Case
    {
        const char *what;
        ZTListAppKind kind;
        QList<qint64> ids;
        QString tag;
        bool fullWidth;
    };
    // The pairs are given in descending order, such as {203, 202}, so the checks on recordIds and
    // on the held locks also show that the order of the selection is kept and not sorted.
    const Case cases[] = {
        {"one group",
         ZTListAppKind::userGroups,
         {202},
         u"zt-user-group-record-editor-slideout"_qs,
         false},
        {"two groups",
         ZTListAppKind::userGroups,
         {203, 202},
         u"zt-batch-record-editor-slideout"_qs,
         false},
        {"one import definition",
         ZTListAppKind::importDefinitions,
         {2740},
         u"zt-import-definition-record-editor-slideout"_qs,
         true},
        {"two import definitions",
         ZTListAppKind::importDefinitions,
         {2741, 2740},
         u"zt-batch-record-editor-slideout"_qs,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_port.launched.clear();
        ZTListAppFlows &flows = openFlows(c.kind, c.ids);
        // Taken before the edit, because the editor gets a transformed copy and the record in the
        // store has to read the same afterwards.
        const QByteArray stored = m_state->records()->findObjectById(c.ids.first())->toJsonText();
        runTask(flows.edit());
        ASSERT_EQ(m_port.launched.size(), 1);
        const ZTApplicationInfo &child = m_port.launched.first();
        EXPECT_EQ(child.componentTag, c.tag);
        EXPECT_EQ(child.componentId, u"new-%1"_qs.arg(m_uuids.count));
        EXPECT_EQ(child.parentId, std::optional(u"list-app-1"_qs));
        EXPECT_TRUE(child.modal);
        EXPECT_EQ(child.fullWidth, c.fullWidth);
        const JsonMapPtr payload = payloadOf(child);
        if (c.ids.size() == 1) {
            EXPECT_EQ(payload->value(u"id").toInt(), c.ids.first());
            // Checked with contains and not as a whole list, so further definitions in the copy do
            // not matter; name and active have to be there.
            const QList<qint64> listed = idsOf(payload->value(u"metadataDefinitionIds"));
            EXPECT_TRUE(listed.contains(definitionId(u"name"_qs)) &&
                        listed.contains(definitionId(u"active"_qs)));
            // One record is locked through "lock", several through one "lockMultiple" call; the
            // count is for this case alone, not for the whole loop.
            EXPECT_EQ(lockCalls("lock"), 1);
        } else {
            EXPECT_EQ(payload->value(u"@class").toString(), ZTListAppProfile::of(c.kind).className);
            EXPECT_EQ(idsOf(payload->value(u"recordIds")), c.ids);
            // The batch editor gets ids and field names instead of a record, so it has to be told
            // the class as well.
            EXPECT_EQ(textsOf(payload->value(u"fields")), m_state->fields());
            EXPECT_EQ(lockCalls("lockMultiple"), 1);
        }
        EXPECT_EQ(m_state->records()->findObjectById(c.ids.first())->toJsonText(), stored)
            << "the store's record is left alone";
        EXPECT_EQ(heldByAnna(ZTListAppProfile::of(c.kind).className), c.ids) << "handed over";
        // An unlock here would mean that the tab let go of locks which the child now has to
        // release.
        EXPECT_EQ(lockCalls("unlockMultiple"), 0);
        EXPECT_TRUE(errors().isEmpty());
        // No child runs in this test, so the locks handed over are released by hand. Otherwise 202
        // would still be anna's when the next case locks {203, 202} and compares what she holds.
        runTask(m_client->corvaneEntityLocks.unlockAll(kPorvelt, kAnnaRecord));
    }
}

// The connectors' payloads, one record and several; a list without the Metadata entry opens
// none and locks nothing.
TEST_F(ListAppFlowsTest, MetadataOpensTheConnectorsWhereTheListHasThem)
{
    struct Case
    {
        QList<qint64> ids;
        QString tag;
        QString payload;
    };
    // The payloads are compared as exact text, so the order of the keys counts. One record gives
    // its name as the label and its id as "@rid", several give only "ids", in the order of the
    // selection.
    for (const Case &c :
         {Case{{202},
               u"zt-metadata-connector-slideout"_qs,
               u"{\"@class\":\"CorvaneUserGroup\",\"label\":\"manager\",\"@rid\":202}"_qs},
          Case{{204, 201},
               u"zt-batch-metadata-connector-slideout"_qs,
               u"{\"@class\":\"CorvaneUserGroup\",\"ids\":[204,201]}"_qs}}) {
        SCOPED_TRACE(c.tag.toStdString());
        m_port.launched.clear();
        runTask(openFlows(ZTListAppKind::userGroups, c.ids).metadata());
        ASSERT_EQ(m_port.launched.size(), 1);
        EXPECT_EQ(m_port.launched.first().componentTag, c.tag);
        EXPECT_EQ(m_port.launched.first().payload, c.payload);
        EXPECT_TRUE(m_port.launched.first().modal);
        EXPECT_FALSE(m_port.launched.first().fullWidth);
        EXPECT_EQ(heldByAnna(kGroup), c.ids);
        runTask(m_client->corvaneEntityLocks.unlockAll(kPorvelt, kAnnaRecord));
    }

    // The loop above leaves its last child in the list, which would hide whether this call opened
    // one.
    m_port.launched.clear();
    runTask(openFlows(ZTListAppKind::importDefinitions, {2740}).metadata());
    EXPECT_TRUE(m_port.launched.isEmpty());
    EXPECT_TRUE(m_server.calls(kLocks, u"isLocked"_qs).isEmpty());
    EXPECT_TRUE(m_server.calls(kLocks, u"lock"_qs).isEmpty());
}

// A lock that cannot be had opens nothing and leaves nothing of anna's locked: the first record
// held elsewhere is told (only while the tab shows), a later one held, a refused or failed call
// of several is "Not all records could be locked", a failed call for one the server's error.
TEST_F(ListAppFlowsTest, LocksThatCannotBeHadOpenNothingAndReleaseWhatWasAsked)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        // The record that bas holds before the action starts; empty when the case is about a
        // failing call.
        std::optional<qint64> heldByBas;
        const char *failing; // the lock method that fails, or none
        bool shown;
        QStringList errors;
        // The unlockMultiple calls expected: 0 when the first record is found to be held, since
        // nothing has been asked for yet, and 1 once a lock call went out, even a failed one,
        // because its failure does not prove that nothing was locked.
        qsizetype unlocks;
    };
    const Case cases[] = {
        {"first held", {202, 203}, 202, nullptr, true, {u"Item is locked"_qs}, 0},
        {"first held, tab hidden", {202, 203}, 202, nullptr, false, {}, 0},
        {"later held", {202, 203}, 203, nullptr, true, {u"Not all records could be locked"_qs}, 1},
        {"several failed",
         {202, 203},
         {},
         "lockMultiple",
         true,
         {u"Not all records could be locked"_qs},
         1},
        {"one failed", {202}, {}, "lock", true, {u"Unknown error"_qs}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use the same two records. Without this, bas's lock on 202 from the first case
        // would still stand in "later held" and lead to "Item is locked" instead of the message
        // for several.
        m_served->locks.clear();
        m_errors.events.clear();
        m_port.launched.clear();
        m_port.shown = c.shown;
        ZTListAppFlows &flows = openFlows(ZTListAppKind::userGroups, c.ids);
        if (c.heldByBas)
            m_served->locks.lock({kPorvelt, kGroup, *c.heldByBas, kBasRecord});
        if (c.failing)
            m_server.setAnswerSequence(kLocks, QString::fromLatin1(c.failing), {failure()});
        runTask(flows.edit());
        EXPECT_TRUE(m_port.launched.isEmpty());
        const QStringList heard = errors();
        ASSERT_EQ(heard.size(), c.errors.size()) << heard.join(u", ").toStdString();
        if (!c.errors.isEmpty() && !c.failing)
            EXPECT_EQ(heard, c.errors);
        EXPECT_TRUE(heldByAnna(kGroup).isEmpty());
        EXPECT_EQ(lockCalls("unlockMultiple"), c.unlocks);
        // The release after a failed attempt may take away anna's locks only, also when bas's
        // record was part of the selection.
        if (c.heldByBas)
            EXPECT_TRUE(m_served->locks.isLocked(kPorvelt, kGroup, *c.heldByBas))
                << "bas keeps his";
    }
}

// A record gone from the store once it is locked opens nothing and is released at once; the
// checks stop an empty selection before any call.
TEST_F(ListAppFlowsTest, ARecordGoneAfterItsLockIsReleasedAtOnce)
{
    // The id 1299 is not in the store, yet the server grants the lock on it, so the missing record
    // is noticed only after locking.
    ZTListAppFlows &flows = openFlows(ZTListAppKind::userGroups, {1299});
    runTask(flows.edit());
    runTask(flows.duplicate());
    EXPECT_TRUE(m_port.launched.isEmpty());
    // One lock for two actions: edit took it, while duplicate takes none and simply finds nothing
    // to copy.
    EXPECT_EQ(lockCalls("lock"), 1);
    EXPECT_EQ(m_server.calls(kLocks, u"unlockMultiple"_qs).size(), 1);
    EXPECT_TRUE(heldByAnna(kGroup).isEmpty());

    select({});
    // Forgets the calls of the first half, so that the empty list of requests below speaks for the
    // three refused actions alone.
    m_server.clearRequests();
    runTask(flows.edit());
    runTask(flows.metadata());
    runTask(flows.duplicate());
    // One message for each of the three actions, since each makes the check itself.
    EXPECT_EQ(errors(), QStringList(3, u"Select something first"_qs));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// The child that took the ids over releases them, once, whenever it closes, also after the tab
// went; a tab closed while its lock call is under way releases what the call locked.
TEST_F(ListAppFlowsTest, TheChildReleasesOnceAndAClosedTabReleasesWhatItWaitedFor)
{
    runTask(openFlows(ZTListAppKind::userGroups, {202, 203}).edit());
    ASSERT_EQ(m_port.launched.size(), 1);
    // Plays the child: it takes over the ids found in the payload without locking them again. The
    // lock context has to be fetched now, as m_flows is gone three lines further on.
    ZTSelectionLock adopted =
        ZTSelectionLock::adopt(m_flows->lockContext(), kGroup,
                               idsOf(payloadOf(m_port.launched.first())->value(u"recordIds")));
    m_flows.reset();
    m_state.reset();
    // Lets work that the closing tab may have queued run first; an unlock still waiting there
    // would otherwise go unseen by the next check.
    drainMicrotasks();
    EXPECT_EQ(heldByAnna(kGroup), (QList<qint64>{202, 203})) << "the tab releases nothing";
    // The first call releases both records and returns true. The second finds nothing left,
    // returns false and sends no request, so the count stays at 1.
    EXPECT_TRUE(runTask(adopted.doUnlockAllEntities()));
    EXPECT_FALSE(runTask(adopted.doUnlockAllEntities()));
    EXPECT_EQ(lockCalls("unlockMultiple"), 1);
    EXPECT_TRUE(heldByAnna(kGroup).isEmpty());

    QList<std::function<void()>> held;
    HttpReply answer = trueReply();
    // The server hands over the function that sends the answer instead of calling it, so the lock
    // call stays open until the test calls held.first().
    answer.hold = [&held](std::function<void()> send) { held.append(std::move(send)); };
    m_port.launched.clear();
    // Started but not waited for; the task has to be kept, because it is run to its end only after
    // the tab is gone.
    QCoro::Task<> editing = openFlows(ZTListAppKind::userGroups, {201, 204}).edit();
    m_server.setAnswerSequence(kLocks, u"lockMultiple"_qs, {answer});
    ASSERT_TRUE(waitUntil([&held] { return !held.isEmpty(); }));
    // The coroutine is still waiting for its answer here and resumes without its flows, so it can
    // use only what it holds itself, the ids and the lock context among them, to release the
    // records.
    m_flows.reset();
    held.first()();
    runTask(std::move(editing));
    EXPECT_TRUE(m_port.launched.isEmpty());
    const QList<RecordedRequest> released = m_server.calls(kLocks, u"unlockMultiple"_qs);
    ASSERT_EQ(released.size(), 1);
    // Read from the request itself, which has to name both records that the late answer reported
    // as locked.
    EXPECT_EQ(idsOf(released.first().argument(u"recordIds")), (QList<qint64>{201, 204}));
}

// The viewer, the duplicate and the new record of each list: copies, so the store's record is
// untouched; the viewer not modal, the editors modal, full width as the list says.
TEST_F(ListAppFlowsTest, ViewerDuplicateAndAddOfEachListWorkOnCopies)
{
    struct Case
    {
        ZTListAppKind kind;
        qint64 id;
        QString viewer;
        QString editor;
        bool fullWidth;
        QString singular;
        // Compared in this order with the ids in the new record, so "active" has to come before
        // "name", and "setting", which only the user settings add, comes last.
        QStringList added; // the definitions a new record lists
    };
    const Case cases[] = {
        {ZTListAppKind::userGroups,
         202,
         u"zt-user-group-record-viewer-slideout"_qs,
         u"zt-user-group-record-editor-slideout"_qs,
         false,
         u"User-group"_qs,
         {u"active"_qs, u"name"_qs}},
        {ZTListAppKind::userSettings,
         697,
         u"zt-user-setting-record-viewer-slideout"_qs,
         u"zt-user-setting-record-editor-slideout"_qs,
         false,
         u"User setting"_qs,
         {u"active"_qs, u"name"_qs, u"setting"_qs}},
        {ZTListAppKind::importDefinitions,
         2740,
         u"zt-import-definition-record-viewer-slideout"_qs,
         u"zt-import-definition-record-editor-slideout"_qs,
         true,
         u"Import definition"_qs,
         {u"active"_qs, u"name"_qs}},
    };
    for (const Case &c : cases) {
        const ZTListAppProfile &profile = ZTListAppProfile::of(c.kind);
        SCOPED_TRACE(profile.tag.toStdString());
        m_port.launched.clear();
        ZTListAppFlows &flows = openFlows(c.kind, {c.id});
        // Waits until the record has arrived in the store, since it is dereferenced right below
        // and the actions look it up there.
        ASSERT_TRUE(
            waitUntil([this, &c] { return m_state->records()->findObjectById(c.id) != nullptr; }));
        const std::shared_ptr<const IDatabaseObject> stored =
            m_state->records()->findObjectById(c.id);
        const QByteArray before = stored->toJsonText();

        // Catches what the three actions log, so that a warning fails the case even if all three
        // children open.
        testing::CapturedLog log(u"ZTListApp"_qs);
        flows.itemInfo(c.id);
        runTask(flows.duplicate());
        runTask(flows.add());
        EXPECT_TRUE(log.messages(u"ZTListApp"_qs, Level::WARNING).isEmpty());
        EXPECT_EQ(stored->toJsonText(), before);
        // The children are read by position below, in the order of the calls: viewer, duplicate,
        // new record. With fewer than three the indexes would be out of range, so the test stops
        // here.
        ASSERT_EQ(m_port.launched.size(), 3);

        const ZTApplicationInfo &viewer = m_port.launched[0];
        EXPECT_EQ(viewer.componentTag, c.viewer);
        EXPECT_FALSE(viewer.modal);
        EXPECT_EQ(viewer.fullWidth, c.fullWidth);
        EXPECT_EQ(payloadOf(viewer)->value(u"id").toInt(), c.id);

        const ZTApplicationInfo &duplicate = m_port.launched[1];
        const JsonMapPtr copy = payloadOf(duplicate);
        EXPECT_EQ(duplicate.componentTag, c.editor);
        EXPECT_TRUE(duplicate.modal);
        EXPECT_EQ(duplicate.fullWidth, c.fullWidth);
        // The copy is named after the kind of record and not after its source. With id and version
        // 0 it counts as new, and copyOfId is what still leads back to the source.
        EXPECT_EQ(copy->value(u"name").toString(), c.singular);
        EXPECT_EQ(copy->value(u"id").toInt(), 0);
        EXPECT_EQ(copy->value(u"version").toInt(), 0);
        EXPECT_EQ(copy->value(u"copyOfId").toInt(), c.id);

        const ZTApplicationInfo &added = m_port.launched[2];
        const JsonMapPtr record = payloadOf(added);
        EXPECT_EQ(added.componentTag, c.editor);
        EXPECT_EQ(added.fullWidth, c.fullWidth);
        EXPECT_EQ(record->value(u"name").toString(), c.singular);
        EXPECT_EQ(record->value(u"customerId").toInt(), kPorvelt);
        QList<qint64> listed;
        for (const QString &name : c.added)
            listed.append(definitionId(name));
        EXPECT_EQ(idsOf(record->value(u"metadataDefinitionIds")), listed);
        // A setting belongs to a user, so a new one starts out with the user who adds it.
        if (c.kind == ZTListAppKind::userSettings)
            EXPECT_EQ(record->value(u"userId").toInt(), kAnnaRecord);
        EXPECT_EQ(lockCalls("lock") + lockCalls("lockMultiple"), 0) << "no lock for these";
    }
}

// The user settings' Delete: the whole selection locked (one too), the question, then on "yes"
// the deletions started together, each releasing its record after its answer, a failure
// reported and its record released too; "no" or no answer releases them all.
TEST_F(ListAppFlowsTest, DeletingUserSettingsAsksAndReleasesEveryRecord)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        // True for yes, false for no, and empty when the question is closed without an answer,
        // which has to act like a no.
        std::optional<bool> answer;
        QList<HttpReply> deletes;
        QString question;
        // The delete calls sent, not the ones that succeeded: "three, one fails" expects 3, since
        // a failure does not stop the others.
        qsizetype deleted;
        qsizetype errors;
        QString error = {}; // the one error shown, where it is known
    };
    // The question names the record when there is one and gives the number when there are several.
    // The "no" and "closed" cases have no delete replies, because no delete may be sent.
    const Case cases[] = {
        {"one, yes",
         {697},
         true,
         {trueReply()},
         u"Delete user setting 'zt-data-pager-limit-select-gallery-voorjaar-desktop'"_qs,
         1,
         0},
        {"two, no", {697, 698}, false, {}, u"Delete 2 user settings"_qs, 0, 0},
        {"two, closed", {697, 698}, std::nullopt, {}, u"Delete 2 user settings"_qs, 0, 0},
        {"three, one fails",
         {697, 698, 699},
         true,
         {trueReply(), failure(), trueReply()},
         u"Delete 3 user settings"_qs,
         3,
         1},
        {"one, refused",
         {699},
         true,
         {HttpReply{200, "false"}},
         u"Delete user setting 'zt-data-pager-limit-select-broken-desktop'"_qs,
         1,
         1,
         u"The server refused to delete user setting 'zt-data-pager-limit-select-broken-desktop'"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_errors.events.clear();
        m_port.asked.clear();
        m_port.answer = c.answer;
        ZTListAppFlows &flows = openFlows(ZTListAppKind::userSettings);
        // The cases use up to three settings, so all of them have to be loaded before the
        // selection is made.
        ASSERT_TRUE(waitUntil([this] { return m_state->records()->length() >= 3; }));
        select(c.ids);
        m_server.setAnswerSequence(kSettings, u"delete"_qs, c.deletes);
        runTask(flows.deleteSelected());
        ASSERT_EQ(m_port.asked.size(), 1);
        EXPECT_EQ(m_port.asked.first().title, u"Delete"_qs);
        EXPECT_EQ(m_port.asked.first().question, c.question);
        EXPECT_EQ(m_port.asked.first().icon, ZTFileIcons::trash);
        EXPECT_EQ(lockCalls("lockMultiple"), 1);
        EXPECT_EQ(m_server.calls(kSettings, u"delete"_qs).size(), c.deleted);
        EXPECT_EQ(errors().size(), c.errors);
        // Set only for the refused delete, where the server answers but does not delete, so the
        // record has to stay in the list.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(errors(), QStringList{c.error});
            EXPECT_NE(m_state->records()->findObjectById(c.ids.first()), nullptr) << "still listed";
        }
        // Three deletions give three unlock calls, each sent after its own answer, so a slow or
        // failed one does not keep the others locked. Without a deletion one call releases the
        // whole selection.
        EXPECT_EQ(lockCalls("unlockMultiple"), c.deleted > 0 ? c.deleted : 1)
            << "each deleted record on its own, else all at once";
        EXPECT_TRUE(heldByAnna(kSetting).isEmpty());
        m_server.setAnswerSequence(kSettings, u"delete"_qs, {});
    }
}

// One action at a time: while the question of a delete is open, a second action is refused;
// the tab closed while it asks releases the records.
TEST_F(ListAppFlowsTest, ASecondActionWaitsForTheFirstAndAClosedTabReleases)
{
    ZTListAppFlows &flows = openFlows(ZTListAppKind::userSettings);
    ASSERT_TRUE(waitUntil([this] { return m_state->records()->length() >= 2; }));
    select({697, 698});
    // Keeps the question open: the deletion stops at it until the test completes m_port.waiting,
    // which is set once the question has been asked.
    m_port.hold = true;
    QCoro::Task<> deleting = flows.deleteSelected();
    ASSERT_TRUE(waitUntil([this] { return m_port.waiting != nullptr; }));
    EXPECT_TRUE(flows.busy());
    EXPECT_EQ(heldByAnna(kSetting), (QList<qint64>{697, 698}));
    // Drops the lock calls of the deletion, so any request counted below comes from the refused
    // actions.
    m_server.clearRequests();
    runTask(flows.edit());
    runTask(flows.add());
    // Even the viewer, which takes no lock, is refused while another action is busy.
    flows.itemInfo(697);
    EXPECT_TRUE(m_port.launched.isEmpty());
    EXPECT_TRUE(m_server.requests().isEmpty());

    // The flows go before the question ends, so the deletion resumes after its tab has closed. It
    // must then start no delete and still release both settings.
    m_flows.reset();
    m_port.waiting->complete();
    runTask(std::move(deleting));
    EXPECT_TRUE(m_server.calls(kSettings, u"delete"_qs).isEmpty());
    EXPECT_TRUE(heldByAnna(kSetting).isEmpty());
}

// The export writes the selected records, or all of them, under the customer's name, with the
// names of their definitions and groups.
TEST_F(ListAppFlowsTest, ExportWritesTheSelectedRecordsOrAllOfThem)
{
    // An empty selection is not refused here, unlike for edit or duplicate; it stands for all the
    // records of the list.
    for (const QList<qint64> &selected : {QList<qint64>{202}, QList<qint64>{}}) {
        SCOPED_TRACE(selected.size());
        m_fileIo.written.clear();
        runTask(openFlows(ZTListAppKind::userGroups, selected).jsonExport());
        ASSERT_EQ(m_fileIo.written.size(), 1);
        const auto &[fileName, text] = m_fileIo.written.first();
        // The stamp comes from the time of the run, so only its shape can be checked; the fixed
        // time in the test of fileName covers the exact digits.
        EXPECT_TRUE(
            QRegularExpression(
                u"^Porvelt_user_groups_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d-\\d+\\.json$"_qs)
                .match(fileName)
                .hasMatch())
            << fileName.toStdString();
        const JsonValue exported = parseJson(QByteArrayView(text.toUtf8()));
        ASSERT_NE(exported.listIf(), nullptr);
        // The selection of 202 gives a list of one record, the empty selection as many as there
        // are groups; both are written as a JSON list.
        EXPECT_EQ(exported.listIf()->size(), selected.isEmpty() ? m_groups->length() : 1);
        const JsonMapPtr first = exported.listIf()->front().toMap();
        EXPECT_EQ(first->value(u"@class").toString(), kGroup);
        // Only with a selection is it settled which record comes first: 202, whose name is
        // "manager".
        if (!selected.isEmpty())
            EXPECT_EQ(first->value(u"name").toString(), u"manager"_qs);
    }
}

} // namespace zt::list_app_flows_test
