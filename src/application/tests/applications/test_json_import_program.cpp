// The JSON import in the program's own composition over the loopback server with the demo
// tenant: root, acting for Porvelt, selects "Projecten" in the Files application, opens the
// JSON import from its drawer, browses a fixture and imports it; its records appear in the
// folder.
#include "demo_program_fixture.h"
#include "file_system_drawer_taps.h"

#include "application/applications/admin/zt_json_import_app.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "application/login/zt_login_dialog.h"
#include "application/startup/zt_program.h"
#include "core/admin/zt_json_import_run.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "zt_run_task.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_json_import_program {

using namespace std::chrono_literals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kProjecten = 1223;

// The picker as a user answers it.
class PickedFixture final : public IZTFileDialog
{
public:
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest) override { co_return answer; }
    std::optional<QStringList> answer;
};

class JsonImportProgram : public testing::DemoProgramTest
{
protected:
    void SetUp() override
    {
        ZTPlatformFiles::setDialog(m_picked);
        ZTJsonImportApp::setBrowsePauseForTests(std::chrono::milliseconds(1));
        DemoProgramTest::SetUp();
    }
    void TearDown() override
    {
        DemoProgramTest::TearDown();
        ZTPlatformFiles::setDialog(nullptr);
    }

    // Root, acting for Porvelt, opens the JSON import from the Files drawer on "Projecten" and
    // browses the fixture of a folder, two layouts and a text file.
    void openAndBrowse(ZTJsonImportApp *&import)
    {
        signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
        auto *folders = scope().maybeOf<FoldersStore>();
        ASSERT_TRUE(folders);
        ASSERT_TRUE(actFor(kPorvelt));
        launch(QStringLiteral("files-1"), ZTComponentTags::fileSystemApp);
        ZTFileSystemApp *app = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                app = shown<ZTFileSystemApp>();
                return app && folders->findById(kProjecten) != nullptr;
            },
            kLimitMs));
        runTask(app->state().ON_FolderSelectionChanged({kProjecten}));
        app->scaffold()->openDrawer();
        ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }, kLimitMs));
        ASSERT_TRUE(tapDrawerEntry(*app, u"Import/Export"_qs, u"JSON import"_qs));

        import = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                import = shown<ZTJsonImportApp>();
                return import && import->run().isLimitKnown() && import->targetPath() &&
                       !import->browseButton()->desktop()->isDisabled();
            },
            kLimitMs));
        EXPECT_EQ(import->run().targetId(), kProjecten);
        EXPECT_FALSE(import->importButton()->isEnabled()) << "nothing uploaded";

        m_picked->answer =
            QStringList{ServedFixtures::demoFolder() + u"/imports/projecten-layouts.json"_qs};
        import->browseButton()->desktop()->browse();
        ASSERT_TRUE(waitUntil(
            [&] {
                return import->run().files().size() == 1 && import->importButton()->isEnabled();
            },
            kLimitMs));
        EXPECT_EQ(import->shownFileNames(), QStringList{u"projecten-layouts.json"_qs});
    }

    std::shared_ptr<PickedFixture> m_picked = std::make_shared<PickedFixture>();
};

TEST_F(JsonImportProgram, RootImportsAFixtureIntoProjectenFromFilesAndItsRecordsAppear)
{
    ZTJsonImportApp *import = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndBrowse(import));
    auto *files = scope().maybeOf<FilesStore>();
    ASSERT_TRUE(files);
    QTest::mouseClick(import->importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return import->run().isProcessing(); }, kLimitMs));
    EXPECT_FALSE(import->importButton()->isEnabled()) << "no second run while one goes";
    ASSERT_TRUE(waitUntil([&] { return !import->run().isProcessing(); }, kLimitMs));
    EXPECT_TRUE(import->run().log().startsWith(
        u"projecten-layouts.json: 4 created, 0 updated, 0 failed, 0 invalid, 0 unhandled"_qs))
        << import->run().log().toStdString();

    // The records the server wrote came to the client in the folder.
    QStringList names;
    ASSERT_TRUE(waitUntil(
        [&] {
            names.clear();
            for (const RecordPtr<CorvaneFile> &file : files->findByParentId(kProjecten))
                names << file->name;
            return names.contains(u"affiche-import.json"_qs) &&
                   names.contains(u"toelichting-import.txt"_qs);
        },
        kLimitMs))
        << names.join(u", "_qs).toStdString();

    // Closing the window while a run waits for the server ends the run, and nothing is sent
    // after.
    m_served->jsonImports.silent = true;
    QTest::mouseClick(import->importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_served->jsonImports.imported().size() == 2; }, kLimitMs));
    ASSERT_TRUE(import->status());
    m_program.reset();
    runEventsFor(50);
    EXPECT_EQ(m_served->jsonImports.imported().size(), 2);
}

// Without a running generator the imported layouts go to the program's PDF formatter, over the
// window, with the import as caller and Cancel and Close.
TEST_F(JsonImportProgram, ImportedLayoutsWithoutAGeneratorOpenTheFormatter)
{
    m_served->generators.switches.consumers = 0;
    ZTJsonImportApp *import = nullptr;
    ASSERT_NO_FATAL_FAILURE(openAndBrowse(import));
    QTest::mouseClick(import->importButton(), Qt::LeftButton);
    ZTPenrovaFormatterDialog *formatter = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (formatter = shown<ZTPenrovaFormatterDialog>()); }, kLimitMs));
    EXPECT_EQ(formatter->payload().callerId, import->applicationInfo().componentId);
    EXPECT_TRUE(formatter->payload().withCloseButton);
    EXPECT_EQ(formatter->payload().records.size(), 2) << "the two layouts only";
    expectLayoutsFormattedHere(formatter->payload().records);
}

} // namespace test_json_import_program
} // namespace zt
