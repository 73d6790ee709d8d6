#include "list_app_flows_world.h"

#include "core/admin/zt_users_flows.h"
#include "core/admin/zt_users_rules.h"
#include "core/admin/zt_users_state.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <algorithm>

namespace zt::list_app_flows_test {

namespace test_users_flows {

const QString kUser = QStringLiteral("CorvaneUser");
const QString kUsersPersister = QStringLiteral("corvaneUserPersister");

JsonMapPtr payloadOf(const ZTApplicationInfo &info)
{
    return parseJson(QByteArrayView(info.payload.toUtf8())).toMap();
}

// The users' screen: the template it answers, the dialogs it was asked to show.
class FakeUsersPort final : public IUsersAppPort
{
public:
    QCoro::Task<std::optional<QString>>
    chooseUserTemplate(QList<RecordPtr<CorvaneUser>> templates) override
    {
        offered.clear();
        for (const RecordPtr<CorvaneUser> &user : templates)
            offered.append(user->name);
        co_return templateAnswer;
    }
    QCoro::Task<> deleteUsersWithProgress(QList<qint64> ids) override
    {
        progressIds.append(ids);
        co_return;
    }
    QCoro::Task<> spreadsheetExport(QList<qint64> recordIds, QList<qint64> allIds,
                                    QStringList fields) override
    {
        exported = {recordIds, allIds};
        exportedFields = fields;
        co_return;
    }

    std::optional<QString> templateAnswer;
    QStringList offered;
    QList<QList<qint64>> progressIds;
    std::pair<QList<qint64>, QList<qint64>> exported;
    QStringList exportedFields;
};

} // namespace test_users_flows

using namespace test_users_flows;

// anna, administrator of Porvelt, on the users list with the users' flows over fake screens.
class UsersFlowsTest : public ListAppFlowsTest
{
protected:
    void SetUp() override
    {
        ListAppFlowsTest::SetUp();
        runTask(m_users->fetch()); // anna's groups are known now
    }
    void TearDown() override
    {
        m_usersFlows.reset();
        m_usersState.reset();
        ListAppFlowsTest::TearDown();
    }

    ZTUsersFlows &openUsers(const QList<qint64> &selected = {})
    {
        m_usersFlows.reset();
        m_usersState.reset();
        ZTListAppFlows &flows = openFlows(ZTListAppKind::users, selected);
        m_usersState = std::make_unique<ZTUsersState>(*m_state, ZTUsersServices{});
        runTask(m_usersState->start());
        m_usersFlows = std::make_unique<ZTUsersFlows>(*m_usersState, flows, m_port, m_usersPort);
        m_server.clearRequests();
        return *m_usersFlows;
    }
    RecordPtr<CorvaneUser> user(qint64 id) const { return m_users->findById(id); }
    // The record of the editor opened last.
    std::unique_ptr<CorvaneUser> editorRecord() const
    {
        if (m_port.launched.isEmpty())
            return nullptr;
        return std::make_unique<CorvaneUser>(
            CorvaneUser::fromJsonText(m_port.launched.last().payload.toUtf8()));
    }
    qsizetype unlockCalls() const { return lockCalls("unlockMultiple"); }

    FakeUsersPort m_usersPort;
    std::unique_ptr<ZTUsersState> m_usersState;
    std::unique_ptr<ZTUsersFlows> m_usersFlows;
};

// Adding: the dialog offers the templates in store order; the answer (or "*" on Cancel) names
// the template whose definitions, values and groups the new user takes, never its password;
// the new user starts with an empty name, no account, active.
TEST_F(UsersFlowsTest, AddMergesTheChosenTemplateButNeverItsPassword)
{
    struct Case
    {
        const char *what;
        std::optional<QString> answer;
        QList<qint64> groups;
        QString phone;
    };
    const Case cases[] = {
        {"*Winkel chosen", u"*Winkel"_qs, {kCampaign, kUploader}, u"050-1234567"_qs},
        {"None chosen", u"*"_qs, {kUploader}, u"0000"_qs},
        {"cancelled: the joker", std::nullopt, {kUploader}, u"0000"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_port.launched.clear();
        m_usersPort.templateAnswer = c.answer;
        runTask(openUsers().add());
        EXPECT_EQ(m_usersPort.offered, (QStringList{u"*"_qs, u"*Winkel"_qs}));
        const std::unique_ptr<CorvaneUser> made = editorRecord();
        ASSERT_TRUE(made);
        EXPECT_EQ(m_port.launched.last().componentTag, u"zt-user-record-editor-slideout"_qs);
        EXPECT_EQ(made->name, QString());
        EXPECT_TRUE(made->active);
        EXPECT_EQ(made->customerId, kPorvelt);
        EXPECT_FALSE(made->userInfo.has_value());
        EXPECT_EQ(made->userGroupIds, std::optional(c.groups));
        EXPECT_EQ(made->getString(u"telefoon"_qs), c.phone);
        // The template lists no "afdeling": its value stays behind.
        EXPECT_EQ(made->getString(u"afdeling"_qs), QString());
        const QList<qint64> ids = made->metadataDefinitionIds.value_or(QList<qint64>{});
        // Own ids first ("active", "name", "email"), then the template's, each once.
        EXPECT_EQ(ids.mid(0, 3),
                  (QList<qint64>{definitionId(u"active"_qs), definitionId(u"name"_qs),
                                 definitionId(u"email"_qs)}));
        EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_TRUE(ids.contains(definitionId(u"telefoon"_qs)));
        EXPECT_FALSE(ids.contains(definitionId(u"password"_qs))) << "no password field either";
        EXPECT_EQ(made->getString(u"password"_qs), QString());
        EXPECT_FALSE(m_port.launched.last().payload.contains(u"ZGVtby1"_qs));
        EXPECT_EQ(lockCalls("lock") + lockCalls("lockMultiple"), 0);
    }
}

// Without a template the record is the list's new record: "User", the definitions of "active",
// "name" and "email", active; a template unknown to the store changes nothing.
TEST_F(UsersFlowsTest, AddWithoutTemplateGivesTheListsNewRecord)
{
    const std::unique_ptr<IDatabaseObject> plain =
        ZTUsersRecords::newUser(kPorvelt, nullptr, m_definitions.get(), ZTTextLanguage::en);
    EXPECT_EQ(plain->name, u"User"_qs);
    EXPECT_TRUE(plain->active);
    EXPECT_EQ(plain->metadataDefinitionIds,
              std::optional(QList<qint64>{definitionId(u"active"_qs), definitionId(u"name"_qs),
                                          definitionId(u"email"_qs)}));
    EXPECT_TRUE(plain->userGroupIds.value_or(QList<qint64>{}).isEmpty());
    m_port.launched.clear();
    m_usersPort.templateAnswer = u"*Onbekend"_qs;
    runTask(openUsers().add());
    const std::unique_ptr<CorvaneUser> made = editorRecord();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, u"User"_qs);
    EXPECT_EQ(made->metadataDefinitionIds, plain->metadataDefinitionIds);
}

// Duplicate: a copy named "User" with id, version and account 0 and copyOfId the source, no
// lock taken.
TEST_F(UsersFlowsTest, DuplicateMakesANewPersonOfTheCopy)
{
    ZTListAppFlows &flows = openFlows(ZTListAppKind::users, {kAnnaRecord});
    runTask(flows.duplicate());
    ASSERT_EQ(m_port.launched.size(), 1);
    const CorvaneUser copy = CorvaneUser::fromJsonText(m_port.launched.first().payload.toUtf8());
    EXPECT_EQ(copy.name, u"User"_qs);
    EXPECT_EQ(copy.id, std::optional<qint64>(0));
    EXPECT_EQ(copy.version, 0);
    EXPECT_EQ(copy.userInfo, std::optional<qint64>(0));
    EXPECT_EQ(copy.copyOfId, std::optional(kAnnaRecord));
    EXPECT_EQ(user(kAnnaRecord)->userInfo, std::optional<qint64>(102));
    EXPECT_EQ(lockCalls("lock") + lockCalls("lockMultiple"), 0);
}

// The deletes: the question by the count, the deletions by the answer and the count, and the
// locks given back exactly once on every path.
TEST_F(UsersFlowsTest, DeletesAskDeleteAndReleaseOnce)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        bool several;
        std::optional<bool> answer;
        std::optional<HttpReply> reply; // the server's answer to the first delete
        QString question;
        QList<qint64> deleted;     // by the flow itself
        QList<qint64> progressIds; // handed to the progress dialog
        qsizetype errors;
        QString error = {}; // the one error shown, where it is known
    };
    const HttpReply refused{200, "false"};
    const Case cases[] = {
        {"one, yes",
         {1800},
         false,
         true,
         std::nullopt,
         u"Delete user 'Aron Bakker'"_qs,
         {1800},
         {},
         0},
        {"one, no",
         {1801},
         false,
         false,
         std::nullopt,
         u"Delete user 'Bente Visser'"_qs,
         {},
         {},
         0},
        {"one, closed",
         {1801},
         false,
         std::nullopt,
         std::nullopt,
         u"Delete user 'Bente Visser'"_qs,
         {},
         {},
         0},
        {"one, failing", {1802}, false, true, failure(), u"Delete user 'Cas Smit'"_qs, {}, {}, 1},
        {"one, refused",
         {1802},
         false,
         true,
         refused,
         u"Delete user 'Cas Smit'"_qs,
         {},
         {},
         1,
         u"The server refused to delete user 'Cas Smit'"_qs},
        {"several of one, yes",
         {1803},
         true,
         true,
         std::nullopt,
         u"Delete 1 user"_qs,
         {1803},
         {},
         0},
        {"two, no", {1804, 1805}, true, false, std::nullopt, u"Delete 2 users"_qs, {}, {}, 0},
        {"three, yes",
         {1804, 1805, 1806},
         true,
         true,
         std::nullopt,
         u"Delete 3 users"_qs,
         {},
         {1804, 1805, 1806},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_port.asked.clear();
        m_usersPort.progressIds.clear();
        m_errors.events.clear();
        m_port.answer = c.answer;
        ZTUsersFlows &flows = openUsers(c.ids);
        if (c.reply)
            m_server.setAnswerSequence(kUsersPersister, u"delete"_qs, {*c.reply});
        runTask(c.several ? flows.deleteUsers() : flows.deleteUser());
        drainMicrotasks();
        ASSERT_EQ(m_port.asked.size(), 1);
        EXPECT_EQ(m_port.asked.first().title, u"Delete"_qs);
        EXPECT_EQ(m_port.asked.first().question, c.question);
        EXPECT_EQ(calls("corvaneUserPersister", "delete"),
                  c.reply ? 1 : qsizetype(c.deleted.size()));
        for (const qint64 id : c.ids)
            EXPECT_EQ(m_served->records.record(kUser, id) == nullptr, c.deleted.contains(id)) << id;
        EXPECT_EQ(m_usersPort.progressIds, c.progressIds.isEmpty()
                                               ? QList<QList<qint64>>{}
                                               : QList<QList<qint64>>{c.progressIds});
        EXPECT_EQ(errors().size(), c.errors);
        if (!c.error.isEmpty())
            EXPECT_EQ(errors(), QStringList{c.error});
        // The list keeps what was not deleted.
        for (const qint64 id : c.ids) {
            if (!c.deleted.contains(id))
                EXPECT_NE(user(id), nullptr) << id;
        }
        EXPECT_EQ(lockCalls("lockMultiple"), 1);
        EXPECT_EQ(unlockCalls(), 1);
        EXPECT_TRUE(heldByAnna(kUser).isEmpty());
        m_server.setAnswerSequence(kUsersPersister, u"delete"_qs, {});
    }
}

// Nothing asked: a user gone from the store (released at once), another user's lock ("Item
// is locked", nothing taken), a refused lock of several ("Not all records could be locked").
TEST_F(UsersFlowsTest, DeletesThatAskNothing)
{
    openUsers({1799});
    runTask(m_usersFlows->deleteUser());
    EXPECT_TRUE(m_port.asked.isEmpty());
    EXPECT_EQ(unlockCalls(), 1);

    m_served->locks.take({kPorvelt, kUser, 1807, kBasRecord});
    openUsers({1807, 1808});
    runTask(m_usersFlows->deleteUsers());
    EXPECT_TRUE(m_port.asked.isEmpty());
    EXPECT_EQ(errors(), QStringList{u"Item is locked"_qs});
    EXPECT_EQ(lockCalls("lockMultiple"), 0);
    EXPECT_TRUE(m_served->records.record(kUser, 1807));

    m_errors.events.clear();
    openUsers({1808, 1807});
    runTask(m_usersFlows->deleteUsers());
    EXPECT_TRUE(m_port.asked.isEmpty());
    EXPECT_EQ(errors(), QStringList{u"Not all records could be locked"_qs});
    EXPECT_TRUE(heldByAnna(kUser).isEmpty());
}

// The loopback server refuses to delete a user another user holds locked (both ways of
// deleting), and lets the holder's lock go first.
TEST_F(UsersFlowsTest, TheServerRefusesToDeleteAUserLockedByAnother)
{
    m_served->locks.take({kPorvelt, kUser, 1809, kBasRecord});
    const CorvaneUser locked = *user(1809);
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.delete_(locked)));
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.deleteById(kPorvelt, 1809)));
    EXPECT_TRUE(m_served->records.record(kUser, 1809));
    m_served->locks.release(kPorvelt, kUser, 1809);
    EXPECT_TRUE(runTask(m_client->corvaneUserPersister.delete_(locked)));
    EXPECT_FALSE(m_served->records.record(kUser, 1809));
}

// Connectors: one user's {"@class", "label", "@rid"} under a lock of one, several users'
// {"@class", "ids"} under a lock of all; both go to the child.
TEST_F(UsersFlowsTest, UserGroupsOpensTheConnectorForOneOrSeveral)
{
    ZTListAppFlows &one = openFlows(ZTListAppKind::users, {1810});
    runTask(one.userGroups());
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched.last().componentTag, u"zt-user-group-connector-slideout"_qs);
    EXPECT_EQ(m_port.launched.last().payload,
              uR"({"@class":"CorvaneUser","label":"Kim Hendriks","@rid":1810})"_qs);
    EXPECT_EQ(heldByAnna(kUser), QList<qint64>{1810});
    ZTListAppFlows &several = openFlows(ZTListAppKind::users, {1811, 1812});
    runTask(several.userGroups());
    ASSERT_EQ(m_port.launched.size(), 2);
    EXPECT_EQ(m_port.launched.last().componentTag, u"zt-batch-user-group-connector-slideout"_qs);
    EXPECT_EQ(m_port.launched.last().payload, uR"({"@class":"CorvaneUser","ids":[1811,1812]})"_qs);
    EXPECT_TRUE(m_port.launched.last().modal);
}

// The import opens with nothing selected (no lock) and not over a user locked by another; the
// spreadsheet export gets the selection, else the list's filtered ids, the unfiltered ids and
// the fields.
TEST_F(UsersFlowsTest, SpreadsheetImportAndExport)
{
    runTask(openUsers().spreadsheetImport());
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched.last().componentTag, u"zt-spreadsheet-import-slideout"_qs);
    EXPECT_EQ(m_port.launched.last().payload, uR"({"targetId":0,"applicationId":"list-app-1"})"_qs);
    EXPECT_EQ(lockCalls("lock") + lockCalls("lockMultiple"), 0);

    m_served->locks.take({kPorvelt, kUser, 1813, kBasRecord});
    runTask(openUsers({1813}).spreadsheetImport());
    EXPECT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(errors(), QStringList{u"Item is locked"_qs});

    openUsers();
    m_usersState->ON_UsersPagingChanged({1, 2, 3}, {2, 3}, {2});
    // A later report replaces both lists, also when only the page changed.
    m_usersState->ON_UsersPagingChanged({1, 2, 3, 4}, {3, 4}, {4});
    runTask(m_usersFlows->spreadsheetExport());
    EXPECT_EQ(m_usersPort.exported, (std::pair(QList<qint64>{3, 4}, QList<qint64>{1, 2, 3, 4})));
    EXPECT_EQ(m_usersPort.exportedFields, m_state->fields());
    select({1814});
    runTask(m_usersFlows->spreadsheetExport());
    EXPECT_EQ(m_usersPort.exported.first, QList<qint64>{1814});
}

// A second action while one runs does nothing: a held question keeps Add and Delete out.
TEST_F(UsersFlowsTest, NoSecondActionWhileOneRuns)
{
    m_port.hold = true;
    m_port.answer = false;
    openUsers({1815});
    QCoro::Task<> first = m_usersFlows->deleteUser();
    ASSERT_TRUE(waitUntil([this] { return m_port.waiting != nullptr; }));
    runTask(m_usersFlows->add());
    runTask(m_usersFlows->deleteUser());
    EXPECT_TRUE(m_port.launched.isEmpty());
    EXPECT_EQ(m_port.asked.size(), 1);
    m_port.waiting->complete();
    runTask(std::move(first));
    EXPECT_EQ(unlockCalls(), 1);
}

// The JSON export writes "Porvelt_users_<stamp>.json" of the selection with its links as
// paths; a failed path request says so and writes nothing.
TEST_F(UsersFlowsTest, JsonExportWritesTheSelectionOrNothingOnAFailure)
{
    runTask(openUsers({1818}).jsonExport());
    ASSERT_EQ(m_fileIo.written.size(), 1);
    EXPECT_TRUE(m_fileIo.written.first().first.startsWith(u"Porvelt_users_"_qs));
    const JsonValue exported = parseJson(QByteArrayView(m_fileIo.written.first().second.toUtf8()));
    ASSERT_TRUE(exported.listIf() && exported.listIf()->size() == 1);
    EXPECT_TRUE(m_fileIo.written.first().second.contains(u"DNA/"_qs));

    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"getFileStack"_qs, {failure()});
    runTask(openUsers({1818}).jsonExport());
    EXPECT_EQ(m_fileIo.written.size(), 1);
    EXPECT_EQ(errors(), QStringList{u"JSON export failed: a file path could not be read"_qs});
}

} // namespace zt::list_app_flows_test
