/*
 * Tests the help dropdown in the toolbar of the Files application's file pane against a served set
 * of records. The fixture adds an applications store to the window world of its base class, and
 * placeCampagnes() brings up the application on one root folder with the focus on the files. The
 * tests then check which documents the dropdown lists, what choosing one starts or reports, how
 * folder pushes on the bus show it, and how the focus switches it on and off. Nearly every step is
 * asynchronous, so state is polled with waitUntil before it is checked.
 */
#include "file_system_app_window.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/file_system/zt_file_system_file_pane.h"
#include "core/apps/applications_store.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/help/zt_help_documents.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/messages/push_messages.h"
#include "widgets/pickers/zt_help_dropdown.h"

#include <QTest>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// Serves as the tab's component id and as the parent id expected on a viewer that the help starts.
const QString kHelpAppId = u"files-help-1"_s;

// The Files application of anna in the top folder "Campagnes", the active tab of the store.
class FileSystemHelpTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        provideWindowWorld();
        m_root.provideExternal<ZTApplicationsStore>(&m_applications);
    }

    // The tab in the store and the window shown get the same id and payload, so both name the same
    // root folder.
    ZTFileSystemApp &placeCampagnes()
    {
        ZTApplicationInfo info;
        info.componentId = kHelpAppId;
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = uR"({"path":"Campagnes"})"_s;
        m_applications.add(std::make_shared<ZTTabbedApplication>(kHelpAppId, info));
        m_applications.activate(kHelpAppId);
        ZTFileSystemApp *app = &showFiles(kHelpAppId, info.payload);
        // EXPECT_TRUE, because gtest's ASSERT macros need a function returning void and this one
        // returns a reference. After a timeout the test therefore runs on with the failure
        // recorded.
        EXPECT_TRUE(waitUntil(
            [app] {
                const ZTFileSystemState &state = app->state();
                return state.settingsLoaded() && !state.busy() && state.filesFolderId() &&
                       state.rootFolder() == u"Campagnes";
            },
            20'000));
        // The dropdown is inert while the folders have the focus, so callers that want an active
        // one need this step.
        app->state().doUpdateFocus(FileSystemFocusMode::files);
        return *app;
    }

    // Keeps the order of the options and sorts nothing, so comparing the result with a list also
    // checks the order.
    static QStringList labelsOf(const ZTHelpDropdown &help)
    {
        QStringList labels;
        for (const ZTDropdownOption &option : help.dropdown()->options().options)
            labels << option.label();
        return labels;
    }

    ApplicationsStore m_applications{m_bus};
};

TEST_F(FileSystemHelpTest, TheToolbarListsTheRootFoldersHelpAndOpensItInItsViewer)
{
    ZTFileSystemApp &app = placeCampagnes();
    ZTHelpDropdown *help = app.filePane()->helpDropdown();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(waitUntil([&] { return help->isVisible() && help->dropdown()->isActive(); }));
    EXPECT_EQ(help->params().rootFolder, u"Campagnes");
    // Not the inactive one, not the uploaders', in the order of their sort keys.
    EXPECT_EQ(labelsOf(*help),
              (QStringList{u"Handleiding Campagnes"_s, u"Werkwijze.v2"_s, u"Planning"_s}));

    // Calls the option's own handler without opening the menu. An id that is not among the options
    // calls nothing, and the wait that follows then fails.
    const auto choose = [&](qint64 id) {
        for (const ZTDropdownOption &option : help->dropdown()->options().options) {
            if (option.value.toLongLong() == id)
                option.onSelect(option.value);
        }
    };
    choose(540);
    // Must be an ASSERT: the lines below index starts[0].
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }));
    EXPECT_EQ(starts[0].info.componentTag, u"zt-file-content-viewer-pdf-slideout");
    EXPECT_EQ(starts[0].info.payload, u"540");
    EXPECT_EQ(starts[0].info.parentId, std::optional(kHelpAppId));
    EXPECT_TRUE(errors.isEmpty());

    // The failure arrives as an error text naming the file with its extension, although the
    // dropdown lists it as "Planning".
    choose(544); // without stored content
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"Physical file 'Planning.pdf' does not exist"_s});
}

// A help folder that comes after the toolbar was made (here made by another user meanwhile,
// told by the server's push) brings the help to the toolbar at once, not at the next navigation.
TEST_F(FileSystemHelpTest, TheHelpComesToTheToolbarWithTheHelpFolder)
{
    const QString folderClass = u"CorvaneFolder"_s;
    // Taken before the removal, since its fields are the source of the new folder made below.
    const JsonMapPtr help = m_served->records.record(folderClass, 1221);
    ASSERT_TRUE(help);
    ASSERT_TRUE(m_served->records.remove(folderClass, 1221));
    CorvaneEntityDeleted deleted;
    deleted.id = 1221;
    deleted.customerId = kPorvelt;
    deleted.className = folderClass;
    // Removing the served record is followed by a push fired by hand on the bus. The wait below
    // lets the folders store drop the folder first, so that the toolbar is made without help.
    m_bus.fire(deleted);
    ASSERT_TRUE(waitUntil([&] { return !m_folders->findByName(ZTHelpRules::kHelpFolderName); }));
    ZTFileSystemApp &app = placeCampagnes();
    ZTHelpDropdown *dropdown = app.filePane()->helpDropdown();
    ASSERT_NE(dropdown, nullptr);
    // The dropdown exists but is hidden. The same pointer is checked again after the push, so the
    // toolbar must show this very widget.
    EXPECT_FALSE(dropdown->isVisible());

    JsonMapPtr made = JsonMap::create();
    // Copies every field except the id and version, as the record is written as a new one. The id
    // that write() returns goes into the push.
    for (const auto &[key, value] : *help) {
        if (key != u"id" && key != u"version")
            made->set(key, value);
    }
    CorvaneEntityCreated created;
    created.id = m_served->records.write(folderClass, made);
    created.customerId = kPorvelt;
    created.className = folderClass;
    m_bus.fire(created);
    EXPECT_TRUE(waitUntil([&] { return dropdown->isVisible(); }));
}

// The help is for the files: in the whole tree walked into "Campagnes / Voorjaar 2027" its
// icon is inert and opens no menu while the folders have the focus, and it lists the root
// folder's documents once the files take the focus, until the folders take it back.
TEST_F(FileSystemHelpTest, TheHelpIconIsInertWhileTheFoldersHaveTheFocus)
{
    ZTFileSystemApp &app = showFiles(kHelpAppId, u"{}"_s);
    ASSERT_TRUE(
        waitUntil([&] { return app.state().settingsLoaded() && !app.state().busy(); }, 20'000));
    // The path is walked from 401 to 402, yet the root folder stays "Campagnes", the folder whose
    // help is listed.
    runTask(app.state().ON_ChildFolderClick(401));
    runTask(app.state().ON_FolderSelectionChanged({402}));
    ASSERT_EQ(app.state().rootFolder(), u"Campagnes");
    ASSERT_EQ(app.state().focus(), FileSystemFocusMode::folders);
    ZTHelpDropdown *help = app.filePane()->helpDropdown();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->documents(), nullptr);
    // An ASSERT inside a lambda leaves only the lambda. Here it keeps a null icon face from being
    // dereferenced, while the test itself goes on.
    const auto inert = [&] {
        EXPECT_TRUE(help->params().disabled);
        EXPECT_FALSE(help->dropdown()->isActive());
        EXPECT_EQ(help->dropdown()->openMenu(), nullptr);
        ASSERT_NE(help->dropdown()->iconFace(), nullptr);
        EXPECT_EQ(help->dropdown()->iconFace()->effectiveColor(), ZTDropdown::inertColor());
    };
    // Waits for the documents to finish loading, so that the inert state checked next is not
    // merely that of a pending load.
    ASSERT_TRUE(waitUntil([&] { return help->isVisible() && !help->documents()->isLoading(); }));
    inert();

    ASSERT_NE(app.fileFocusBar(), nullptr);
    QTest::mouseClick(app.fileFocusBar(), Qt::LeftButton);
    ASSERT_EQ(app.state().focus(), FileSystemFocusMode::files);
    ASSERT_TRUE(waitUntil([&] { return help->dropdown()->isActive(); }));
    EXPECT_EQ(labelsOf(*help),
              (QStringList{u"Handleiding Campagnes"_s, u"Werkwijze.v2"_s, u"Planning"_s}));

    ASSERT_NE(app.folderFocusBar(), nullptr);
    QTest::mouseClick(app.folderFocusBar(), Qt::LeftButton);
    ASSERT_EQ(app.state().focus(), FileSystemFocusMode::folders);
    // Waits again for any loading to end before the same checks.
    ASSERT_TRUE(waitUntil([&] { return !help->documents()->isLoading(); }));
    inert();
}

} // namespace
} // namespace zt
