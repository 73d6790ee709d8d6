/*
 * Drives the file system state as the panes do and checks the folder it lists, the selection, the
 * focus, the stored settings and the filters that follow. The payload tests build the state
 * without services; the others sign a user in, open the state against a test server, run an
 * action's task to its end and read the state. Where the order of events matters, a server answer
 * is held back so that another action, or the end of the state, comes between question and answer.
 * Settings live in one cookie, under keys that carry a prefix for each root folder.
 */
#include "file_system_world.h"

#include "core/file_system/zt_dna_linked_users.h"
#include "l10n/corvane_text.h"
#include "pkg_core/list_extension.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

// Porvelt's folders: Campagnes (401) with Voorjaar 2027 (402) and Najaar 2027 (403), Documenten
// (1001), Beeldbank (1002), DNA (1004), Shop (1220), Projecten (1223) with Project 02 and 03
// (1225, 1226).
constexpr qint64 kCampagnes = 401;
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kNajaar = 403;
constexpr qint64 kDocumenten = 1001;
constexpr qint64 kBeeldbank = 1002;
constexpr qint64 kDna = 1004;
constexpr qint64 kShop = 1220;
constexpr qint64 kProject02 = 1225;
const QString kStateFilePersister = QStringLiteral("corvaneFilePersister");

using Ids = QList<qint64>;
using Folder = std::optional<qint64>;

// ---- payload, caption and roles (no server)

struct PayloadCase
{
    const char *name;
    const char *payload;
    const char *english;
    const char *dutch;
    bool readOnly;
    bool fixedFolder;
    ViewType viewType;
    QStringList fields;
};

// googletest finds this overload through the namespace of PayloadCase. Without it a failing case
// would be printed as the bytes of the struct instead of its name.
void PrintTo(const PayloadCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileSystemPayloadTest : public ::testing::TestWithParam<PayloadCase>
{};

TEST_P(FileSystemPayloadTest, ReadsTheRoleCaptionAndListDefaults)
{
    const PayloadCase &c = GetParam();
    // The payload travels as a string inside the launch map, not as a nested object, which is why
    // text that is no JSON can get this far.
    const JsonMap launch{{QStringLiteral("payload"), JsonValue(QString::fromUtf8(c.payload))}};
    const ZTFileSystemAppParameters payload = ZTFileSystemAppParameters::ofLaunch(launch);
    EXPECT_EQ(payload.caption(CorvaneText::of(ZTTextLanguage::en)), QString::fromUtf8(c.english));
    EXPECT_EQ(payload.caption(CorvaneText::of(ZTTextLanguage::nl)), QString::fromUtf8(c.dutch));
    // The state gets empty services here, so what is read below comes from the payload and the
    // built-in defaults alone.
    ZTFileSystemState state(payload, {});
    EXPECT_EQ(state.readOnly(), c.readOnly);
    EXPECT_EQ(state.multipleSelect(), !c.readOnly);
    EXPECT_EQ(state.fixedFolder(), c.fixedFolder);
    EXPECT_EQ(state.viewType(), c.viewType);
    EXPECT_EQ(state.fields(), c.fields);
    EXPECT_DOUBLE_EQ(state.splitterWeight(), 0.3);
}

// Text that is no JSON gives the same values as an empty object. The name field leads the list and
// payload fields follow it: ["filiaalnaam"] becomes name, filiaalnaam.
INSTANTIATE_TEST_SUITE_P(
    Payloads, FileSystemPayloadTest,
    ::testing::Values(
        PayloadCase{"empty",
                    "{}",
                    "Files and folders",
                    "Bestanden en mappen",
                    false,
                    false,
                    ViewType::table,
                    {u"name"_qs}},
        PayloadCase{"no JSON",
                    "payload?",
                    "Files and folders",
                    "Bestanden en mappen",
                    false,
                    false,
                    ViewType::table,
                    {u"name"_qs}},
        // The caption compares exactly; the role is still a fixed folder.
        PayloadCase{"lower-case dna",
                    R"({"path":"dna"})",
                    "Files and folders",
                    "Bestanden en mappen",
                    false,
                    true,
                    ViewType::table,
                    {u"name"_qs}},
        PayloadCase{"shop DNA",
                    R"({"path":"DNA","fields":["filiaalnaam"]})",
                    "Shop DNA",
                    "Winkel DNA",
                    false,
                    true,
                    ViewType::table,
                    {u"name"_qs, u"filiaalnaam"_qs}},
        PayloadCase{"read-only shop DNA",
                    R"({"path":"DNA","readOnly":true})",
                    "Shop DNA (read only)",
                    "Winkel DNA (lezen)",
                    true,
                    true,
                    ViewType::table,
                    {u"name"_qs}},
        PayloadCase{"image bank in tiles",
                    R"({"path":"Beeldbank","viewtype":"tile"})",
                    "Imagebank",
                    "Beeldbank",
                    false,
                    true,
                    ViewType::tile,
                    {u"name"_qs}},
        // A name that is no view type, the grid's older one among them, reads as the table.
        PayloadCase{"older grid name",
                    R"({"viewtype":"gridview"})",
                    "Files and folders",
                    "Bestanden en mappen",
                    false,
                    false,
                    ViewType::table,
                    {u"name"_qs}}));

TEST(FileSystemRecordIds, TheRecordIdSlotKeepsOnlyTheListedFiles)
{
    ZTFileSystemState state(
        ZTFileSystemAppParameters(JsonObjectV2::fromJsonString(uR"({"recordIds":[5,7]})"_qs)), {});
    QList<RecordPtr<CorvaneFile>> files;
    for (const qint64 id : {5, 6, 7}) {
        CorvaneFile file;
        file.id = id;
        files.append(std::make_shared<const CorvaneFile>(file));
    }
    // The filters sit at fixed positions in this list: 3 holds the record ids and 2 the shop
    // region. Moving a slot would break the tests that read them by index.
    const QList<ZTListFilter<CorvaneFile>> filterSlots = state.fileFiltering().asList();
    ASSERT_TRUE(filterSlots[3]);
    Ids kept;
    // Of the files 5, 6 and 7 the payload lists 5 and 7, so 6 drops out and the others keep their
    // order.
    for (const RecordPtr<CorvaneFile> &file : filterSlots[3](files))
        kept.append(*file->id);
    EXPECT_EQ(kept, (Ids{5, 7}));
    EXPECT_FALSE(filterSlots[0] || filterSlots[1] || filterSlots[2]);
}

// Two spellings of "no region" become the empty string and a real region name passes unchanged. A
// null and an empty QString compare equal, so the test does not tell those two apart.
TEST(FileSystemRegion, NormalisesTheNoRegionWords)
{
    EXPECT_EQ(ZTFileSystemState::normalizedDnaRegio(u"--"_qs), QString());
    EXPECT_EQ(ZTFileSystemState::normalizedDnaRegio(u"n_v_t"_qs), QString());
    EXPECT_EQ(ZTFileSystemState::normalizedDnaRegio(u"Noord"_qs), u"Noord"_qs);
}

// ---- navigation

class FileSystemNavigationTest : public FileSystemWorldTest
{};

// At the top level both folder ids are empty optionals, not 0. The files of Campagnes are not in
// the store yet, since files are fetched when their folder is selected.
TEST_F(FileSystemNavigationTest, StartsAtTheTopLevelWithNothingListed)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    EXPECT_EQ(state.foldersParentId(), std::nullopt);
    EXPECT_EQ(state.filesFolderId(), std::nullopt);
    EXPECT_FALSE(state.busy());
    EXPECT_EQ(state.focus(), FileSystemFocusMode::folders);
    EXPECT_TRUE(m_folders->findByName(u"Campagnes"_qs));
    EXPECT_TRUE(state.settingsLoaded());
    // The state's name for its settings has no device ending; the cookie the settings tests write
    // adds "-desktop" to it.
    EXPECT_EQ(state.cookieSettingsName(), u"zt-file-system-app-Porvelt"_qs);
    EXPECT_TRUE(m_files->findByParentId(kCampagnes).isEmpty());
}

// Each user action from the state the rows before it left, as the panes call them.
struct NavigationStep
{
    const char *action;
    std::function<QCoro::Task<>(ZTFileSystemState &)> run;
    Folder filesFolderId;
    Folder foldersParentId;
    Ids selectedFolders;
};

TEST_F(FileSystemNavigationTest, EachActionListsTheFoldersOfTheTable)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    // The rows form one walk, so moving one changes what the next starts from. The parent
    // navigator is given the folder being left, not its target: with 402 it shows and lists 401,
    // and with 401 it ends at the top level. The breadcrumb gives the folder to go to, with 0 for
    // the root. A child indicator empties the file pane, while a breadcrumb part lists its own
    // folder in both panes.
    const QList<NavigationStep> steps = {
        {"select Campagnes",
         [](ZTFileSystemState &s) { return s.ON_FolderSelectionChanged({kCampagnes}); },
         kCampagnes,
         std::nullopt,
         {kCampagnes}},
        {"child indicator of Campagnes",
         [](ZTFileSystemState &s) { return s.ON_ChildFolderClick(kCampagnes); },
         std::nullopt,
         kCampagnes,
         {}},
        {"select two: the first is listed",
         [](ZTFileSystemState &s) {
             return s.ON_FolderSelectionChanged({kVoorjaar, kNajaar});
         },
         kVoorjaar,
         kCampagnes,
         {kVoorjaar, kNajaar}},
        {"clear the selection: the folder pane stays",
         [](ZTFileSystemState &s) { return s.ON_FolderSelectionChanged({}); },
         std::nullopt,
         kCampagnes,
         {}},
        {"child indicator of Voorjaar 2027",
         [](ZTFileSystemState &s) { return s.ON_ChildFolderClick(kVoorjaar); },
         std::nullopt,
         kVoorjaar,
         {}},
        {"back from Voorjaar 2027 to Campagnes",
         [](ZTFileSystemState &s) { return s.ON_ParentNavigatorClick(kVoorjaar); },
         kCampagnes,
         kCampagnes,
         {}},
        {"back from Campagnes to the top level",
         [](ZTFileSystemState &s) { return s.ON_ParentNavigatorClick(kCampagnes); },
         std::nullopt,
         std::nullopt,
         {}},
        {"breadcrumb part Campagnes",
         [](ZTFileSystemState &s) { return s.ON_FolderPathClick(kCampagnes); },
         kCampagnes,
         kCampagnes,
         {}},
        {"breadcrumb root",
         [](ZTFileSystemState &s) { return s.ON_FolderPathClick(0); },
         std::nullopt,
         std::nullopt,
         {}},
        {"child indicator of an unknown folder",
         [](ZTFileSystemState &s) { return s.ON_ChildFolderClick(999999); },
         std::nullopt,
         std::nullopt,
         {}},
    };
    for (const NavigationStep &step : steps) {
        SCOPED_TRACE(step.action);
        // A file is selected before each step, so that the empty file selection checked afterwards
        // is the work of the step and not left over from the one before.
        state.ON_FileSelectionChanged({501});
        runTask(step.run(state));
        drainMicrotasks();
        EXPECT_EQ(state.filesFolderId(), step.filesFolderId);
        EXPECT_EQ(state.foldersParentId(), step.foldersParentId);
        EXPECT_TRUE(ListExtension::equalElements(state.selectedFolderIds(), step.selectedFolders));
        EXPECT_TRUE(state.selectedFileIds().isEmpty());
        EXPECT_EQ(state.focus(), FileSystemFocusMode::folders);
        EXPECT_FALSE(state.busy());
    }
    // The folders' files came with the selection: Voorjaar 2027 holds its sixty and more.
    EXPECT_GE(m_files->findByParentId(kVoorjaar).size(), 60);
    EXPECT_EQ(state.rootFolder(), QString());
}

// The fixed folder is itself at the top level, so the folder pane keeps an empty parent while the
// file pane lists 1002. Unlike a plain opening, this one puts the focus on the files.
TEST_F(FileSystemNavigationTest, AFixedFolderIsSelectedAndListedWithTheFocusOnFiles)
{
    signInAsAnna();
    ZTFileSystemState &state = open(uR"({"path":"Beeldbank","viewtype":"tile"})"_qs);
    EXPECT_EQ(state.filesFolderId(), kBeeldbank);
    EXPECT_EQ(state.foldersParentId(), std::nullopt);
    EXPECT_EQ(state.selectedFolderIds(), (Ids{kBeeldbank}));
    EXPECT_EQ(state.focus(), FileSystemFocusMode::files);
    EXPECT_EQ(state.rootFolder(), u"Beeldbank"_qs);
    EXPECT_FALSE(state.isDnaRootFolder());
    EXPECT_FALSE(m_files->findByParentId(kBeeldbank).isEmpty());
    EXPECT_EQ(state.viewType(), ViewType::tile);

    // A top folder that does not exist leaves the file pane empty.
    ZTFileSystemState &missing = open(uR"({"path":"Nergens"})"_qs);
    EXPECT_EQ(missing.filesFolderId(), std::nullopt);
    EXPECT_FALSE(missing.busy());
}

// A navigation overtaken while it waited for the file ids sets nothing when its answer comes.
TEST_F(FileSystemNavigationTest, AnOvertakenNavigationIsDropped)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    runTask(state.ON_ChildFolderClick(kCampagnes));
    std::function<void()> sendHeld;
    HttpReply held;
    held.body = QByteArrayLiteral("[]");
    held.hold = [&sendHeld](std::function<void()> send) { sendHeld = std::move(send); };
    // One held answer is queued, for the first question about file ids. The second navigation gets
    // the server's usual answer, so it can finish while the first still waits.
    m_server.setAnswerSequence(kStateFilePersister, u"findIdsByParentId"_qs, {held});
    // A QCoro task starts running when it is called, so the question leaves without the task being
    // awaited. Keeping the task lets the test finish it after the overtaking navigation.
    QCoro::Task<> first = state.ON_FolderSelectionChanged({kVoorjaar});
    ASSERT_TRUE(waitUntil([&] { return bool(sendHeld); }));
    EXPECT_TRUE(state.busy());
    runTask(state.ON_FolderSelectionChanged({kNajaar}));
    EXPECT_EQ(state.filesFolderId(), kNajaar);
    // Busy belongs to the latest navigation: it clears when Najaar 2027 is listed, although the
    // answer for Voorjaar 2027 is still outstanding.
    EXPECT_FALSE(state.busy());
    sendHeld();
    runTask(std::move(first));
    drainMicrotasks();
    EXPECT_EQ(state.filesFolderId(), kNajaar);
    EXPECT_EQ(state.selectedFolderIds(), (Ids{kNajaar}));
    EXPECT_FALSE(state.busy());
    // The overtaken navigation counts too: one for the opening, one for the child indicator and
    // two for the selections make 4.
    EXPECT_EQ(state.navigations(), 4u);
}

// The file ids are the longest wait of a navigation: they are asked before the panes hear that
// the folder opens, so the request leaves before anything is redrawn.
TEST_F(FileSystemNavigationTest, TheFileIdsAreAskedBeforeThePanesHearOfTheNavigation)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    runTask(state.ON_ChildFolderClick(kCampagnes));
    QList<bool> askedAtSignal;
    // Declared after the list it guards, so it is destroyed first and takes the connections with
    // it. No later signal can then write to a list that is gone.
    QObject context;
    for (const auto aspect :
         {&ZTFileSystemState::selectionChanged, &ZTFileSystemState::busyChanged}) {
        QObject::connect(&state, aspect, &context, [&] {
            // Signals sent after the navigation has ended are skipped, because the files have been
            // asked for by then in any case. What counts is whether the question was already out
            // when the panes first heard of the folder.
            if (state.busy())
                askedAtSignal.append(m_files->fetchedParentIds().contains(kVoorjaar));
        });
    }
    runTask(state.ON_FolderSelectionChanged({kVoorjaar}));
    // One entry for the selection and one for busy. A further signal of either kind while busy
    // would make the list longer and fail the test as well.
    EXPECT_EQ(askedAtSignal, (QList<bool>{true, true}));
    EXPECT_EQ(state.filesFolderId(), kVoorjaar);
    EXPECT_FALSE(m_files->findByParentId(kVoorjaar).isEmpty());
}

// A failed id query reports the error, clears busy and fetches nothing for the folder.
TEST_F(FileSystemNavigationTest, AFailedIdQueryClearsBusyAndReports)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    runTask(state.ON_ChildFolderClick(kCampagnes));
    m_server.setAnswerSequence(kStateFilePersister, u"findIdsByParentId"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"ids down"_qs))});
    runTask(state.ON_FolderSelectionChanged({kVoorjaar}));
    drainMicrotasks();
    EXPECT_FALSE(state.busy());
    // The folder stays the listed one although its ids could not be fetched; the user sees an
    // empty pane and the error, not a jump back.
    EXPECT_EQ(state.filesFolderId(), kVoorjaar);
    EXPECT_TRUE(m_files->findByParentId(kVoorjaar).isEmpty());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(m_errors.events.first().detail, std::optional(u"ids down"_qs));
}

// A tab closed while the folders of its navigation are fetched again (the first listing failed)
// is not read once the answer comes: the sanitizers' build fails here otherwise.
TEST_F(FileSystemNavigationTest, ATabClosedDuringTheFolderFetchIsNotReadAfterIt)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    std::function<void()> sendHeld;
    HttpReply held;
    held.body = QByteArrayLiteral("[]");
    held.hold = [&sendHeld](std::function<void()> send) { sendHeld = std::move(send); };
    // The answers are used in order: the first fails the listing, which makes the navigation ask
    // again, and the second holds that repeated question open until the state is gone.
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"findIdsByParentId"_qs,
                               {answers::serverException(CorvaneException(
                                    CorvaneExceptionEnum::unknown, u"folders down"_qs)),
                                held});
    QCoro::Task<> navigation = state.ON_ChildFolderClick(kCampagnes);
    ASSERT_TRUE(waitUntil([&] { return bool(sendHeld); }));
    // Counted at the close: the opening's own listings may still be reaching the server on a
    // busy machine, but nothing may be asked for the closed tab afterwards.
    const qsizetype atClose =
        m_server.calls(u"corvaneFolderPersister"_qs, u"findIdsByParentId"_qs).size();
    // The state is destroyed while its coroutine is suspended. The task itself belongs to the
    // test, so it can still be resumed and has to run to its end.
    m_state.reset();
    sendHeld();
    runTask(std::move(navigation));
    drainMicrotasks();
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_qs, u"findIdsByParentId"_qs).size(),
              atClose);
}

TEST_F(FileSystemNavigationTest, ApprovalLockFollowsTheShownFolders)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    runTask(state.ON_FolderSelectionChanged({kVoorjaar}));
    EXPECT_FALSE(state.isLockedByApproval());
    // Najaar 2027 is approved: its own lock's root, so the folder focus may still act on it.
    runTask(state.ON_ChildFolderClick(kCampagnes));
    runTask(state.ON_FolderSelectionChanged({kNajaar}));
    // The folder is locked by its approval, yet the narrower question below says no while the
    // folders have the focus, and the menu keeps its two entries.
    EXPECT_TRUE(state.isLockedByApproval());
    EXPECT_FALSE(state.isLockedByApprovalAndNotTheOriginator());
    EXPECT_EQ(state.dropdownOptions(CorvaneText::of(ZTTextLanguage::en)).size(), 2);
    // No folder changes here. Even an empty file selection turns the answer from false to true,
    // because the lock sits on the folder and not on the files under it.
    state.ON_FileSelectionChanged({});
    EXPECT_TRUE(state.isLockedByApprovalAndNotTheOriginator());
}

// ---- settings

class FileSystemSettingsTest : public FileSystemWorldTest
{
protected:
    QString cookieName() const { return u"zt-file-system-app-Porvelt-desktop"_qs; }
    // To have an effect this has to run before open, since the state reads its cookie while it
    // opens.
    void store(const QString &json) { runTask(m_application->setCookie(cookieName(), json)); }
};

TEST_F(FileSystemSettingsTest, AUserWithoutSettingsGetsTheDefaults)
{
    signInAsAnna();
    ZTFileSystemState &state = open();
    EXPECT_EQ(state.viewType(), ViewType::table);
    EXPECT_EQ(state.fields(), QStringList{u"name"_qs});
    EXPECT_FALSE(state.showInactive());
    EXPECT_TRUE(state.multipleSelect());
    EXPECT_TRUE(state.settingsPerRootFolder());
    EXPECT_DOUBLE_EQ(state.splitterWeight(), 0.3);
    // An empty stored filter list comes back as one "name contains" row.
    ASSERT_EQ(state.filters().size(), 1);
    EXPECT_EQ(state.filters().first().field, std::optional(u"name"_qs));
    EXPECT_EQ(state.filters().first().condition, u"contains"_qs);
    EXPECT_EQ(state.filters().first().valueText(), QString());
    // The row that stands in for an empty filter list has no value to compare with, so it does not
    // count as an active filter.
    EXPECT_FALSE(state.listFilterActive());
    EXPECT_FALSE(open(uR"({"readOnly":true})"_qs).multipleSelect());
}

TEST_F(FileSystemSettingsTest, EachRootFolderKeepsItsOwnViewType)
{
    signInAsAnna();
    ZTFileSystemState &bank = open(uR"({"path":"Beeldbank","viewtype":"tile"})"_qs);
    // The prefix is the root folder's name in lower case with an underscore: Beeldbank gives
    // beeldbank_, and its view type is kept as beeldbank_viewType.
    EXPECT_EQ(bank.cookieSettingsPrefix(), u"beeldbank_"_qs);
    // The payload has already set tile, and choosing it again still writes it. The second state
    // below depends on that stored value, since it opens without a payload.
    bank.ON_ViewTypeChanged(ViewType::tile);
    EXPECT_TRUE(storedAs(u"beeldbank_viewType"_qs, "\"tile\""));

    ZTFileSystemState &tree = open();
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    EXPECT_EQ(tree.cookieSettingsPrefix(), u"campagnes_"_qs);
    tree.ON_ViewTypeChanged(ViewType::grid);
    // Changing the root folder swaps the settings: those of Campagnes are written away and those
    // of Beeldbank are read, so the view goes from grid to tile and back to grid on the return.
    runTask(tree.ON_FolderSelectionChanged({kBeeldbank}));
    EXPECT_EQ(tree.viewType(), ViewType::tile);
    // Leaving stored the settings of the root folder left under its prefix.
    EXPECT_TRUE(storedAs(u"campagnes_viewType"_qs, "\"grid\""));
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    EXPECT_EQ(tree.viewType(), ViewType::grid);
}

// The settings of the root folder left are taken when it is left and stored once the new
// folder shows, also when its id query fails, so that their exchange keeps out of its way.
TEST_F(FileSystemSettingsTest, LeavingARootStoresItsSettingsOnceTheNewFolderShows)
{
    signInAsAnna();
    ZTFileSystemState &tree = open();
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    tree.ON_ViewTypeChanged(ViewType::grid);
    ASSERT_TRUE(storedAs(u"campagnes_viewType"_qs, "\"grid\""));
    tree.ON_ViewTypeChanged(ViewType::tile);
    // Both changes are waited for before the updates are counted, so that no write still under way
    // is taken for one caused by leaving the folder.
    ASSERT_TRUE(storedAs(u"campagnes_viewType"_qs, "\"tile\""));
    const qsizetype updatesBefore = calls("corvaneUserSettingPersister", "update");

    std::function<void()> sendHeld;
    HttpReply held;
    held.body = QByteArrayLiteral("[]");
    held.hold = [&sendHeld](std::function<void()> send) { sendHeld = std::move(send); };
    // The first answer serves the move to Beeldbank and is held; the second fails the move back to
    // Campagnes further down. The order of the two navigations has to match.
    m_server.setAnswerSequence(kStateFilePersister, u"findIdsByParentId"_qs,
                               {held, answers::serverException(CorvaneException(
                                          CorvaneExceptionEnum::unknown, u"ids down"_qs))});
    QCoro::Task<> leaving = tree.ON_FolderSelectionChanged({kBeeldbank});
    ASSERT_TRUE(waitUntil([&] { return bool(sendHeld); }));
    drainMicrotasks();
    // The new folder's ids are still outstanding, so the settings of the folder left must not have
    // been sent yet.
    EXPECT_EQ(calls("corvaneUserSettingPersister", "update"), updatesBefore);
    sendHeld();
    runTask(std::move(leaving));
    ASSERT_TRUE(
        waitUntil([&] { return calls("corvaneUserSettingPersister", "update") > updatesBefore; }));
    // The value lands under campagnes_ although Beeldbank is shown by now, because the settings
    // were taken when the folder was left and not when they were written.
    EXPECT_TRUE(storedAs(u"campagnes_viewType"_qs, "\"tile\""));

    // Leaving for a folder whose ids fail still stores the settings.
    tree.ON_ViewTypeChanged(ViewType::grid);
    ASSERT_TRUE(storedAs(u"beeldbank_viewType"_qs, "\"grid\""));
    const qsizetype updatesThen = calls("corvaneUserSettingPersister", "update");
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    EXPECT_TRUE(
        waitUntil([&] { return calls("corvaneUserSettingPersister", "update") > updatesThen; }));
}

TEST_F(FileSystemSettingsTest, WithoutSettingsPerRootFolderEveryFolderSharesOneSet)
{
    signInAsAnna();
    ZTFileSystemState &tree = open();
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    // Switching the option off empties the prefix, so the keys lose their folder part: viewType is
    // written where campagnes_viewType was before.
    tree.ON_OptionToggled(ZTFileSystemOption::settingsPerRootFolder);
    EXPECT_EQ(tree.cookieSettingsPrefix(), QString());
    tree.ON_ViewTypeChanged(ViewType::tile);
    EXPECT_TRUE(storedAs(u"settingsPerRootFolder"_qs, "false"));
    EXPECT_TRUE(storedAs(u"viewType"_qs, "\"tile\""));

    ZTFileSystemState &again = open();
    // Documenten has not been visited before, so tile can reach it only through the set that all
    // folders share.
    runTask(again.ON_FolderSelectionChanged({kDocumenten}));
    EXPECT_EQ(again.viewType(), ViewType::tile);
}

TEST_F(FileSystemSettingsTest, PayloadFieldsStayAndRepeatsGo)
{
    signInAsAnna();
    store(uR"({"dna_fields":["name","title","filiaalnaam"]})"_qs);
    // The stored fields come first and the payload's are added behind them. filiaalnaam is in both
    // and keeps its stored place, regio is new and goes last, which gives four fields.
    ZTFileSystemState &dna = open(uR"({"path":"DNA","fields":["filiaalnaam","regio"]})"_qs);
    EXPECT_EQ(dna.fields(), (QStringList{u"name"_qs, u"title"_qs, u"filiaalnaam"_qs, u"regio"_qs}));
}

TEST_F(FileSystemSettingsTest, SplitterMovesWithinTheQuietTimeStoreOnce)
{
    signInAsAnna();
    ZTFileSystemState &tree = open();
    // The first write for a user without settings may be an insert and later ones are updates, so
    // both are counted.
    const auto writes = [this] {
        return calls("corvaneUserSettingPersister", "insert") +
               calls("corvaneUserSettingPersister", "update");
    };
    const qsizetype before = writes();
    // The first pane's share is the weight, so {0.45, 0.55} stores 0.45. The empty list that
    // follows carries no weight: it neither changes the value nor cancels the pending write.
    tree.ON_SplitterChanged({0.35, 0.65});
    tree.ON_SplitterChanged({0.4, 0.6});
    tree.ON_SplitterChanged({0.45, 0.55});
    tree.ON_SplitterChanged({});
    EXPECT_TRUE(tree.splitterSavePending());
    ASSERT_TRUE(waitUntil([&] { return !tree.splitterSavePending(); }));
    ASSERT_TRUE(waitUntil([&] { return writes() == before + 1; }));
    EXPECT_TRUE(storedAs(u"splitterWeight"_qs, "0.45"));
    // Leaves time for a second write to show up; checking at once would miss one that comes a
    // little later.
    QTest::qWait(60);
    EXPECT_EQ(writes(), before + 1);
}

// What a stored cookie the state cannot use leaves: the values it had.
struct StoredCase
{
    const char *name;
    const char *cookie;
    ViewType viewType;
    double splitterWeight;
    bool showInactive;
};

void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

// The settings fixture already is a googletest Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class FileSystemStoredTest : public FileSystemSettingsTest,
                             public ::testing::WithParamInterface<StoredCase>
{};

TEST_P(FileSystemStoredTest, ReadsWhatItCanAndKeepsTheRest)
{
    const StoredCase &c = GetParam();
    signInAsAnna();
    store(QString::fromUtf8(c.cookie));
    ZTFileSystemState &tree = open();
    EXPECT_EQ(tree.viewType(), c.viewType);
    EXPECT_DOUBLE_EQ(tree.splitterWeight(), c.splitterWeight);
    EXPECT_EQ(tree.showInactive(), c.showInactive);
    // A stored object without usable rows leaves the rows as they were: none.
    EXPECT_TRUE(tree.filters().isEmpty());
}

// Each value is judged on its own: broken filter text still lets showInactive through. A weight of
// 0.95 is not cut back to the nearest limit but dropped, which leaves 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cookies, FileSystemStoredTest,
    ::testing::Values(StoredCase{"valid",
                                 R"({"viewType":"grid","splitterWeight":0.5,"showInactive":true})",
                                 ViewType::grid, 0.5, true},
                      StoredCase{"no JSON", "{not json", ViewType::table, 0.3, false},
                      StoredCase{"unknown view type and a weight beyond the limits",
                                 R"({"viewType":"gridview","splitterWeight":0.95})",
                                 ViewType::table, 0.3, false},
                      StoredCase{"filters no JSON list", R"({"filters":"[{","showInactive":true})",
                                 ViewType::table, 0.3, true}));

// ---- panes and the content viewer

class FileSystemPaneTest : public FileSystemWorldTest
{};

TEST_F(FileSystemPaneTest, TheShopViewIsForAdministratorsUnderTheShopFolder)
{
    signInAsAnna();
    ZTFileSystemState &tree = open();
    EXPECT_FALSE(tree.showsInactiveFolders()); // anna is no root user
    runTask(tree.ON_FolderSelectionChanged({kCampagnes}));
    EXPECT_EQ(tree.viewTypeChoices(),
              (QList<ViewType>{ViewType::table, ViewType::grid, ViewType::tile}));
    // Shop is added behind the usual three views for Anna in this folder, and goes for her in
    // Campagnes and for bas even here.
    runTask(tree.ON_FolderSelectionChanged({kShop}));
    EXPECT_EQ(tree.viewTypeChoices(),
              (QList<ViewType>{ViewType::table, ViewType::grid, ViewType::tile, ViewType::shop}));
}

TEST_F(FileSystemPaneTest, AnUploaderNeverSeesTheShopView)
{
    signInAsBas();
    ZTFileSystemState &tree = open();
    runTask(tree.ON_FolderSelectionChanged({kShop}));
    EXPECT_EQ(tree.viewTypeChoices().size(), 3);
}

// The file the viewer opens: itself, its owner of the same name, or nothing.
TEST_F(FileSystemPaneTest, TheContentViewerOpensTheFileOrItsOwner)
{
    signInAsAnna();
    ZTFileSystemState &tree = open();
    runTask(tree.ON_ChildFolderClick(1223));
    runTask(tree.ON_FolderSelectionChanged({kProject02}));
    // The name matters as much as the id: its ending decides whether there is a viewer at all. The
    // same file 1280 reports an error as lus.pdf and stays silent as archief.zip.
    const auto resolve = [&](qint64 id, const QString &name) {
        return runTask(tree.doResolveContentFile(id, name));
    };
    // File 1282 leads to its owner 1283, which is what the viewer gets. Resolving also moves the
    // focus to the files.
    EXPECT_EQ(resolve(1282, u"kopie.pdf"_qs), std::optional<qint64>(1283));
    EXPECT_EQ(tree.focus(), FileSystemFocusMode::files);
    EXPECT_TRUE(errors().isEmpty());
    // Two files that belong to each other: the chain ends where it returns.
    EXPECT_EQ(resolve(1280, u"lus.pdf"_qs), std::nullopt);
    EXPECT_EQ(errors(), QStringList{u"Physical file 'lus.pdf' does not exist"_qs});
    // A name without a viewer kind launches nothing and says nothing.
    EXPECT_EQ(resolve(1280, u"archief.zip"_qs), std::nullopt);
    EXPECT_EQ(errors().size(), 1);

    // The next two files lie in another folder, which is listed first so that their records are in
    // the store when they are looked up.
    runTask(tree.ON_FolderPathClick(kDocumenten));
    EXPECT_EQ(resolve(1275, u"handleiding.pdf"_qs), std::nullopt);
    EXPECT_EQ(errors().last(), u"Physical file 'handleiding.pdf' does not exist"_qs);
    EXPECT_EQ(resolve(1010, u"leesmij.txt"_qs), std::optional<qint64>(1010));
}

// ---- shop DNA

class FileSystemDnaTest : public FileSystemWorldTest
{
protected:
    // The ids the file list's slots let through of the DNA folder's cached files.
    Ids listedIn(ZTFileSystemState &state, qint64 folder)
    {
        QList<RecordPtr<CorvaneFile>> records = m_files->findByParentId(folder);
        // Each filter works on what the one before it let through, and empty slots are skipped
        // because calling one would fail.
        for (const ZTListFilter<CorvaneFile> &slot : state.fileFiltering().asList()) {
            if (slot)
                records = slot(records);
        }
        Ids ids;
        for (const RecordPtr<CorvaneFile> &r : records)
            ids.append(*r->id);
        // Sorted so that the result can be compared with a plain run of ids, whatever order the
        // store returns.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Both ends are included, so range(1244, 1247) gives four ids; a start beyond the end gives
    // none.
    static Ids range(qint64 from, qint64 to)
    {
        Ids ids;
        for (qint64 id = from; id <= to; ++id)
            ids.append(id);
        return ids;
    }
};

TEST_F(FileSystemDnaTest, AManagerChoosesTheRegionAndSeesTheUsersColumn)
{
    signInAsAnna();
    ZTFileSystemState &dna = open(uR"({"path":"DNA","fields":["filiaalnaam"]})"_qs);
    // The root folder's look-up may still be under way on a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&dna] { return dna.isDnaRootFolder(); }, 10000));
    EXPECT_FALSE(dna.fixedRegio());
    EXPECT_TRUE(dna.doUpdateDnaRegioSelector());
    EXPECT_TRUE(dna.shouldRenderUsersColumnInShopDnaList());
    // The column of linked users comes behind the payload's fields. It is no real field of a file,
    // so the list also needs one made-up definition for it, checked next.
    EXPECT_EQ(dna.fileRecordListFields(),
              (QStringList{u"name"_qs, u"filiaalnaam"_qs, u"dna-linked-users-icon"_qs}));
    ASSERT_EQ(dna.fileRecordListFakeMetadataDefinitions().size(), 1);
    EXPECT_EQ(dna.fileRecordListFakeMetadataDefinitions().first().inputType, u"TextInput"_qs);
    EXPECT_EQ(dna.fileRecordListExcludedFields(), QStringList{u"fileType"_qs});
    // Every store, the template and the closed one, before a region is chosen.
    EXPECT_EQ(listedIn(dna, kDna), range(1240, 1253));
    // Choosing Zuid narrows the fourteen files 1240 to 1253 to the four from 1244 to 1247, and the
    // choice is stored under the DNA folder's prefix.
    dna.ON_DnaRegioChanged(u"Zuid"_qs);
    EXPECT_EQ(listedIn(dna, kDna), range(1244, 1247));
    EXPECT_TRUE(storedAs(u"dna_dnaRegio"_qs, "\"Zuid\""));
    // The empty choice shows all again, and is what is stored.
    dna.ON_DnaRegioChanged(std::nullopt);
    EXPECT_EQ(listedIn(dna, kDna), range(1240, 1253));
    EXPECT_TRUE(storedAs(u"dna_dnaRegio"_qs, "\"\""));
}

TEST_F(FileSystemDnaTest, AFixedRegionWinsOverTheStoredOneAndTheReadOnlyRoleHasNoUsers)
{
    signInAsBas();
    // Written before the opening, so that the state finds a region in its settings which differs
    // from the user's fixed one. Noord has to win, and the selector is not offered.
    runTask(m_application->setCookie(u"zt-file-system-app-Porvelt-desktop"_qs,
                                     uR"({"dna_dnaRegio":"Zuid"})"_qs));
    ZTFileSystemState &dna = open(uR"({"path":"DNA","readOnly":true,"fields":["filiaalnaam"]})"_qs);
    EXPECT_TRUE(dna.fixedRegio());
    EXPECT_EQ(dna.dnaRegio(), u"Noord"_qs);
    EXPECT_FALSE(dna.doUpdateDnaRegioSelector());
    // Bas gets the run from 1240 to 1243 and also 1253, which stands apart from it, so the ids
    // cannot be written as one range here.
    EXPECT_EQ(listedIn(dna, kDna), (Ids{1240, 1241, 1242, 1243, 1253}));
    EXPECT_FALSE(dna.shouldRenderUsersColumnInShopDnaList());
    EXPECT_TRUE(dna.fileRecordListFakeMetadataDefinitions().isEmpty());
    EXPECT_EQ(dna.fileRecordListFields(), (QStringList{u"name"_qs, u"filiaalnaam"_qs}));
    EXPECT_FALSE(dna.multipleSelect());
    EXPECT_EQ(dna.dropdownOptions(CorvaneText::of(ZTTextLanguage::en)).size(), 1);

    // Leaving the DNA root folder drops the region slot.
    runTask(dna.ON_FolderPathClick(kBeeldbank));
    EXPECT_FALSE(dna.doUpdateDnaRegioSelector());
    // Slot 2 is the region filter. Left in place, it would go on sifting the files of Beeldbank by
    // region.
    EXPECT_FALSE(dna.fileFiltering().asList()[2]);
}

TEST_F(FileSystemDnaTest, CountsTheUsersLinkedToAStore)
{
    signInAsAnna();
    // A failed call gives -1, so that it cannot pass for a store without users, which is an
    // answered call with an empty list.
    const auto count = [this](qint64 store) {
        const CallResult<Ids> ids = runTask(ZTDnaLinkedUsers::userIds(*m_client, kPorvelt, store));
        return ids.isAnswered() ? ids->size() : -1;
    };
    // anna's list, bas's link, the two campaign users and Sem Kok of the users list's demo
    EXPECT_EQ(count(1240), 5);
    EXPECT_EQ(count(1241), 1);
    EXPECT_EQ(count(1242), 0);
}

} // namespace
} // namespace zt
