#include "../../file_system/tests/file_system_world.h"
#include "../../tests/heard_on_bus.h"

#include "core/client_call/zt_server_calls.h"
#include "core/events/app_events.h"
#include "core/test_workbench/zt_test_dialogs_state.h"
#include "protocol/messages/push_messages.h"
#include "protocol/serialization/wire_encoding.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace {

constexpr qint64 kCampagnes = 401;
constexpr qint64 kVoorjaar = 402; // below Campagnes
constexpr qint64 kVoorjaarFile = 600;
constexpr qint64 kHeldElsewhere = 1020; // a Beeldbank file the files store does not hold

using D = ZTTestDialog;

// Which buttons are enabled, in the order of the page's buttons.
QList<bool> enabling(const ZTTestDialogsState &state)
{
    QList<bool> out;
    for (const ZTTestDialog dialog : ZTTestDialogsState::dialogs())
        out.append(state.enabled(dialog));
    return out;
}

QList<qint64> ids(const std::optional<QList<qint64>> &list)
{
    return list.value_or(QList<qint64>{});
}

} // namespace

// Porvelt's Campagnes with its folder Voorjaar 2027 (files 600-656) in the stores, and the
// page's state over them.
class DialogsStateTest : public FileSystemWorldTest
{
protected:
    void openAs(const QString &email, const QString &password, qint64 authId)
    {
        signInAs(email, password, authId);
        runTask(m_folders->fetch());
        runTask(m_folders->fetch(kCampagnes));
        runTask(m_files->fetch(kVoorjaar));
        m_calls = std::make_unique<ZTServerCalls>(*m_client);
        m_state = std::make_unique<ZTTestDialogsState>(
            ZTTestDialogsState::Services{.folders = m_folders.get(),
                                         .files = m_files.get(),
                                         .server = m_calls.get(),
                                         .bus = &m_bus});
        m_server.clearRequests();
    }
    void openAsRoot() { openAs(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s, 101); }
    void openAsAnna() { openAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s, 102); }

    void TearDown() override
    {
        m_state.reset();
        m_calls.reset();
        FileSystemWorldTest::TearDown();
    }

    qsizetype folderUpdates() const
    {
        return m_server.calls(u"corvaneFolderPersister"_s, u"update"_s).size();
    }
    // The push the server sent for Campagnes, handed to the bus as the program's listener does.
    void deliverPush()
    {
        CorvaneEntityChanged push;
        push.id = kCampagnes;
        push.customerId = kPorvelt;
        push.version =
            m_served->records.record(u"CorvaneFolder"_s, kCampagnes)->value(u"version").toInt();
        push.className = u"CorvaneFolder"_s;
        m_bus.fire(push);
    }

    // Campagnes' groups as the server stores them.
    QList<qint64> serverGroups() const
    {
        QList<qint64> out;
        const JsonMapPtr stored = m_served->records.record(u"CorvaneFolder"_s, kCampagnes);
        if (const JsonList *list = stored->value(u"userGroupIds").listIf()) {
            for (const JsonValue &id : *list)
                out.append(id.toInt());
        }
        return out;
    }

    std::unique_ptr<ZTServerCalls> m_calls;
    std::unique_ptr<ZTTestDialogsState> m_state;
};

// The buttons and texts at the start, and what each selection leaves: a chosen folder lights
// the folder buttons and drops the file; a file the store holds brings its folder, one it does
// not hold leaves the folder but, without its record, not the overwrite button; cancelling keeps
// the id (the folder dialog still drops the file); nothing gives 0, which counts as none.
TEST_F(DialogsStateTest, EnablingFollowsTheIdsAndTheStoresRecords)
{
    openAsAnna();
    struct Step
    {
        const char *what;
        std::function<void(ZTTestDialogsState &)> act;
        qint64 folder;
        qint64 file;
        // field, overwrite, file, upload, fixed folder, folder, definitions, groups, yes/no
        QList<bool> enabled;
    };
    const QList<Step> steps = {
        {"start",
         [](ZTTestDialogsState &) {},
         -1,
         -1,
         {true, false, true, false, false, true, false, false, true}},
        {"folder chosen",
         [](ZTTestDialogsState &s) { s.folderSelected(ZTTestSelection::chosen(kCampagnes)); },
         kCampagnes,
         -1,
         {true, false, true, true, true, true, true, true, true}},
        {"file of the store",
         [](ZTTestDialogsState &s) { s.fileSelected(ZTTestSelection::chosen(kVoorjaarFile)); },
         kVoorjaar,
         kVoorjaarFile,
         {true, true, true, true, true, true, true, true, true}},
        {"file cancelled",
         [](ZTTestDialogsState &s) { s.fileSelected(ZTTestSelection::cancelled()); },
         kVoorjaar,
         kVoorjaarFile,
         {true, true, true, true, true, true, true, true, true}},
        {"file not held",
         [](ZTTestDialogsState &s) { s.fileSelected(ZTTestSelection::chosen(kHeldElsewhere)); },
         kVoorjaar,
         kHeldElsewhere,
         {true, false, true, true, true, true, true, true, true}},
        {"fixed folder nothing",
         [](ZTTestDialogsState &s) { s.fixedFolderFileSelected(ZTTestSelection::nothing()); },
         kVoorjaar,
         0,
         {true, false, true, true, true, true, true, true, true}},
        {"folder cancelled",
         [](ZTTestDialogsState &s) { s.folderSelected(ZTTestSelection::cancelled()); },
         kVoorjaar,
         -1,
         {true, false, true, true, true, true, true, true, true}},
        {"folder nothing",
         [](ZTTestDialogsState &s) { s.folderSelected(ZTTestSelection::nothing()); },
         0,
         -1,
         {true, false, true, false, false, true, false, false, true}},
    };
    EXPECT_EQ(m_state->folderText(), u"Folder: -1"_s);
    EXPECT_EQ(m_state->fileText(), u"File: -1"_s);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*m_state);
        EXPECT_EQ(m_state->folderId(), step.folder);
        EXPECT_EQ(m_state->fileId(), step.file);
        EXPECT_EQ(enabling(*m_state), step.enabled);
    }
    EXPECT_EQ(m_state->folderText(), u"Folder: 0"_s);
}

// A folder the store does not hold yet lights only the buttons that need its id; the pickers
// follow once the store holds it.
TEST_F(DialogsStateTest, ThePickersWaitForTheFolderRecord)
{
    openAsAnna();
    constexpr qint64 kNoord = 1005; // below DNA, not fetched
    m_state->folderSelected(ZTTestSelection::chosen(kNoord));
    EXPECT_TRUE(m_state->enabled(D::fileUpload));
    EXPECT_FALSE(m_state->enabled(D::userGroupsPicker));
    int heard = 0;
    QObject::connect(m_state.get(), &ZTTestDialogsState::enablingChanged, [&] { ++heard; });
    // As a listing or a push brings it: a silent fetch tells no one.
    runTask(m_folders->fetchById(kNoord, {.silent = false}));
    EXPECT_TRUE(waitUntil([&] { return heard >= 1; })) << "the store's notification is debounced";
    EXPECT_TRUE(m_state->enabled(D::userGroupsPicker));
    EXPECT_TRUE(m_state->enabled(D::metadataDefinitionsPicker));
}

// The log lines of the results, under the page's logger.
TEST_F(DialogsStateTest, ResultsAreLoggedAsHandlerAndMessage)
{
    openAsRoot();
    QStringList lines;
    const int listener = Logger::addListener([&](const LogRecord &record) {
        if (record.loggerName == u"ZTTestCoDialogs")
            lines.append(record.message);
    });
    m_state->setFields({u"name"_s, u"size"_s});
    m_state->fieldSelectClosed(u"true"_s);
    m_state->folderSelected(ZTTestSelection::chosen(kCampagnes));
    m_state->folderSelected(ZTTestSelection::cancelled());
    m_state->fileSelected(ZTTestSelection::nothing());
    m_state->yesNoClosed(false);
    m_state->yesNoClosed(std::nullopt);
    Logger::removeListener(listener);
    EXPECT_EQ(lines,
              (QStringList{
                  u"ON_ZTFieldSelectDialog(FIELD SELECT DIALOG RETURNED true [name, size])"_s,
                  u"ON_ZTFolderSelectDialog(FOLDER SELECT DIALOG RETURNED 401)"_s,
                  u"ON_ZTFolderSelectDialog(FOLDER SELECT DIALOG RETURNED 401)"_s,
                  u"ON_ZTFileSelectDialog(FILE SELECT DIALOG RETURNED null)"_s,
                  u"ON_ZTYesNoDialog(YES NO DIALOG RETURNED false)"_s,
                  u"ON_ZTYesNoDialog(YES NO DIALOG RETURNED null)"_s,
              }));
    EXPECT_EQ(ZTTestDialogsState::buttonLabel(D::yesNo), u"zt-yes-no-dialog"_s);
    EXPECT_EQ(ZTTestDialogsState::buttonLabel(D::folderSelect), u"zt-folder-select-dialog"_s);
}

// A picker's true sends one update of the clone; the store keeps its record until the server's
// push, then follows. False and nothing send nothing; a failed call and a refusal change
// nothing and are reported.
TEST_F(DialogsStateTest, APickersSaveGoesThroughTheWrapperAndTheStoreFollowsThePush)
{
    openAsRoot();
    HeardOnBus<SimpleErrorEvent> errors(m_bus);
    m_state->folderSelected(ZTTestSelection::chosen(kCampagnes));
    const RecordPtr<CorvaneFolder> before = m_folders->findById(kCampagnes);

    for (const std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        CorvaneFolder clone = *m_state->currentFolder();
        clone.userGroupIds = QList<qint64>{204};
        EXPECT_EQ(runTask(m_state->pickerClosed(D::userGroupsPicker, answer, clone)),
                  ZTTestFolderSave::notAsked);
    }
    EXPECT_EQ(folderUpdates(), 0);

    HeardOnBus<FatalErrorEvent> failures(m_bus);
    m_server.setAnswerSequence(
        u"corvaneFolderPersister"_s, u"update"_s,
        {HttpReply{500, {}, {}}, HttpReply{200, writeJson(toWireValue(JsonValue(false)))}});
    CorvaneFolder failing = *m_state->currentFolder();
    failing.userGroupIds = QList<qint64>{204};
    EXPECT_EQ(runTask(m_state->pickerClosed(D::userGroupsPicker, true, failing)),
              ZTTestFolderSave::failed);
    EXPECT_EQ(runTask(m_state->pickerClosed(D::userGroupsPicker, true, failing)),
              ZTTestFolderSave::refused);
    drainMicrotasks();
    EXPECT_EQ(failures.events.size(), 1);
    ASSERT_EQ(errors.events.size(), 1);
    EXPECT_EQ(errors.events.first().message, u"The folder was not saved."_s);
    EXPECT_EQ(m_folders->findById(kCampagnes), before);
    EXPECT_EQ(serverGroups(), QList<qint64>{});

    m_server.clearRequests();
    CorvaneFolder clone = *m_state->currentFolder();
    clone.userGroupIds = QList<qint64>{204};
    clone.metadataDefinitionIds = QList<qint64>{301};
    EXPECT_EQ(runTask(m_state->pickerClosed(D::metadataDefinitionsPicker, true, clone)),
              ZTTestFolderSave::saved);
    EXPECT_EQ(folderUpdates(), 1);
    EXPECT_EQ(m_folders->findById(kCampagnes), before) << "the store waits for the push";
    EXPECT_EQ(serverGroups(), QList<qint64>{204});
    deliverPush();
    ASSERT_TRUE(waitUntil([&] { return m_folders->findById(kCampagnes) != before; }));
    EXPECT_EQ(ids(m_folders->findById(kCampagnes)->userGroupIds), QList<qint64>{204});
    EXPECT_EQ(ids(m_folders->findById(kCampagnes)->metadataDefinitionIds), QList<qint64>{301});
    EXPECT_EQ(ids(before->userGroupIds), QList<qint64>{}) << "the store's record was not edited";
}

// Teun, a tester of Porvelt, may not change the folder's groups: the server's typed error is
// reported, and neither the server's nor the store's record changes.
TEST_F(DialogsStateTest, ATestersSaveIsRefusedByTheServer)
{
    openAs(u"teun@porvelt.example"_s, u"demo-teun-123"_s, 3820);
    HeardOnBus<SimpleErrorEvent> errors(m_bus);
    m_state->folderSelected(ZTTestSelection::chosen(kCampagnes));
    ASSERT_TRUE(m_state->enabled(D::userGroupsPicker));
    const RecordPtr<CorvaneFolder> before = m_folders->findById(kCampagnes);
    const qint64 version =
        m_served->records.record(u"CorvaneFolder"_s, kCampagnes)->value(u"version").toInt();
    CorvaneFolder clone = *m_state->currentFolder();
    clone.userGroupIds = QList<qint64>{204};
    EXPECT_EQ(runTask(m_state->pickerClosed(D::userGroupsPicker, true, clone)),
              ZTTestFolderSave::failed);
    drainMicrotasks();
    ASSERT_EQ(errors.events.size(), 1);
    EXPECT_EQ(errors.events.first().detail.value_or(QString()),
              u"Not allowed to change CorvaneFolder records"_s);
    EXPECT_EQ(m_served->records.record(u"CorvaneFolder"_s, kCampagnes)->value(u"version").toInt(),
              version);
    EXPECT_EQ(m_folders->findById(kCampagnes), before);
}

// The state goes while the save runs: the save finishes and nothing is touched after.
TEST_F(DialogsStateTest, AStateGoneDuringTheSaveIsLeftAlone)
{
    openAsRoot();
    m_state->folderSelected(ZTTestSelection::chosen(kCampagnes));
    CorvaneFolder clone = *m_state->currentFolder();
    clone.userGroupIds = QList<qint64>{204};
    QCoro::Task<ZTTestFolderSave> save = m_state->pickerClosed(D::userGroupsPicker, true, clone);
    m_state.reset();
    EXPECT_EQ(runTask(std::move(save)), ZTTestFolderSave::saved);
}

} // namespace zt
