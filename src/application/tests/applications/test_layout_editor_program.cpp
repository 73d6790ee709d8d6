// The layout editor in the program's own composition over the loopback server with the demo
// tenant: anna selects "Wobbler rond.pdf" in Sjablonen / Acties, opens it with the Files drawer's
// Edit, renames it and saves, or types a price into "Schapkaart actie.pdf" and saves; the server
// holds the layout and the value, has rendered it, and the file is unlocked again.
#include "demo_program_fixture.h"
#include "file_system_drawer_taps.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"
#include "application/slideouts/penrova/zt_penrova_record_editor.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "protocol/records/entity_records.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_layout_editor_program {

using namespace Qt::StringLiterals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kSjablonen = 801;
constexpr qint64 kActies = 3880;
constexpr qint64 kWobbler = 3881;
constexpr qint64 kSchapkaart = 3930;

struct EditCase
{
    const char *name;
    qint64 fileId;
    QString field;
    QString value;
};

class LayoutEditorProgram : public testing::DemoProgramTest,
                            public ::testing::WithParamInterface<EditCase>
{
protected:
    QString stored(qint64 id, const QString &field) const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFile"_s, id);
        if (!map)
            return {};
        if (field == u"name")
            return map->value(u"name"_s).toString();
        const JsonListPtr metadata = map->value(u"metadata"_s).toList();
        for (const JsonValue &entry : metadata ? *metadata : JsonList()) {
            const JsonMapPtr fields = entry.toMap();
            if (fields && fields->value(u"key"_s).toString() == field)
                return fields->value(u"value"_s).toString();
        }
        return {};
    }
};

// A rename, and a text field the layout's text shows: stored, rendered, the slideout gone and the
// file unlocked.
TEST_P(LayoutEditorProgram, AnnaSavesALayoutThroughEditAndTheServerRendersIt)
{
    const EditCase c = GetParam();
    signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    FilesStore *files = context().stores.files;
    FoldersStore *folders = context().stores.folders;
    ASSERT_TRUE(files && folders);
    launch(u"files-1"_s, ZTComponentTags::fileSystemApp);
    ZTFileSystemApp *app = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (app = shown<ZTFileSystemApp>()) != nullptr; }, kLimitMs));
    runTask(folders->fetchById(kSjablonen));
    runTask(folders->fetchById(kActies));
    runTask(app->state().ON_FolderSelectionChanged({kActies}));
    ASSERT_TRUE(waitUntil([&] { return files->findById(c.fileId) != nullptr; }, kLimitMs));
    app->state().ON_FileSelectionChanged({c.fileId});
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }, kLimitMs));
    ASSERT_TRUE(tapDrawerEntry(*app, u"Edit"_s));

    ZTFileRecordEditorPenrovaSlideout *slideout = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (slideout = shown<ZTFileRecordEditorPenrovaSlideout>()) != nullptr; },
        kLimitMs));
    ZTPenrovaRecordEditor *editor = slideout->editor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil(
        [&] { return editor->flow()->load() == ZTPenrovaEditorFlow::Load::loaded; }, kLimitMs));
    ASSERT_TRUE(m_served->locks.isLocked(kPorvelt, u"CorvaneFile"_s, c.fileId));
    editor->session()->setValue(c.field, FieldValue(c.value));
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }, kLimitMs));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return stored(c.fileId, c.field) == c.value; }, kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return !m_served->renders.renders().isEmpty(); }, kLimitMs));
    EXPECT_EQ(m_served->renders.renders().last().fileId, c.fileId);
    ASSERT_TRUE(
        waitUntil([&] { return shown<ZTFileRecordEditorPenrovaSlideout>() == nullptr; }, kLimitMs))
        << "the slideout closes";
    EXPECT_TRUE(waitUntil(
        [&] { return !m_served->locks.isLocked(kPorvelt, u"CorvaneFile"_s, c.fileId); }, kLimitMs))
        << "the file is unlocked once the slideout has gone";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LayoutEditorProgram,
    ::testing::Values(EditCase{"rename", kWobbler, u"name"_s, u"Wobbler rond actie.pdf"_s},
                      EditCase{"price", kSchapkaart, u"prijs"_s, u"2,99"_s}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

} // namespace test_layout_editor_program
} // namespace zt
