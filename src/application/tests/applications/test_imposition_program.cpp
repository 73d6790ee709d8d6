// The imposition editor in the program's own composition over the loopback server with the demo
// tenant: anna selects "Vouwblad 8-op SRA3.pdf" in Sjablonen / Drukwerk, opens it with the Files
// drawer's Edit, adds a column and saves; the server holds the new definition.
#include "demo_program_fixture.h"
#include "file_system_drawer_taps.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/imposition/zt_file_record_editor_imposition_app.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/records/entity_records.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/imposition/zt_imposition_editor_frame.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_imposition_program {

using namespace Qt::StringLiterals;

// Ids in the served demo data: the outer folder, the inner folder and the template file in it.
constexpr qint64 kSjablonen = 801;
constexpr qint64 kDrukwerk = 3980;
constexpr qint64 kVouwblad = 3981;

class ImpositionProgram : public testing::DemoProgramTest
{
protected:
    // Reads the column count from the server's record, not from the client's stores, so a changed
    // value proves that the save arrived. A missing record, an unparsable definition or one that
    // is no map gives 0, which lets a polling caller simply try again.
    qint64 storedColumns() const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFile"_s, kVouwblad);
        if (!map)
            return 0;
        // The definition is JSON text inside a string field, so it takes a second parse: a text of
        // {"columns":4} gives 4.
        const QString text =
            CorvaneFile::fromJson(JsonValue(map)).getString(u"_templateDefinition"_s);
        try {
            const JsonMapPtr definition = parseJson(text).toMap();
            return definition ? definition->value(u"columns").toInt() : 0;
        } catch (const std::exception &) {
            return 0;
        }
    }
};

TEST_F(ImpositionProgram, AnnaAddsAColumnThroughEditAndSaves)
{
    signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    FilesStore *files = context().stores.files;
    FoldersStore *folders = context().stores.folders;
    ASSERT_TRUE(files && folders);
    // Fixes the starting value, so that the 4 awaited at the end can't have been there before the
    // save.
    ASSERT_EQ(storedColumns(), 3);
    launch(u"files-1"_s, ZTComponentTags::fileSystemApp);
    ZTFileSystemApp *app = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (app = shown<ZTFileSystemApp>()) != nullptr; }, kLimitMs));
    // Both folders of the path are fetched, the outer one first, before the selection names the
    // inner one by its id.
    runTask(folders->fetchById(kSjablonen));
    runTask(folders->fetchById(kDrukwerk));
    runTask(app->state().ON_FolderSelectionChanged({kDrukwerk}));
    // The file has to be in the client's store before it is selected by id, and the drawer's Edit
    // then works on that selection.
    ASSERT_TRUE(waitUntil([&] { return files->findById(kVouwblad) != nullptr; }, kLimitMs));
    app->state().ON_FileSelectionChanged({kVouwblad});
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }, kLimitMs));
    ASSERT_TRUE(tapDrawerEntry(*app, u"Edit"_s));

    ZTFileRecordEditorImpositionApp *editor = nullptr;
    // The lambda assigns the pointer and tests it at once, so editor is set as soon as the wait
    // succeeds.
    ASSERT_TRUE(waitUntil(
        [&] { return (editor = shown<ZTFileRecordEditorImpositionApp>()) != nullptr; }, kLimitMs));
    EXPECT_EQ(editor->templateFile().id, kVouwblad);
    // Sets the model directly instead of typing into a field; the save button is then clicked as a
    // user would.
    editor->parametersModel()->setColumns(ZTImpositionNumber::integer(4));
    QTest::mouseClick(editor->content()->saveButton(), Qt::LeftButton);
    // The click returns before the server has the record, hence the polling until the stored count
    // goes from 3 to 4.
    ASSERT_TRUE(waitUntil([&] { return storedColumns() == 4; }, kLimitMs));
}

} // namespace test_imposition_program
} // namespace zt
