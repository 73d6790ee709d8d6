// The layout editor in the program's own composition over the loopback server with the demo
// tenant: anna selects "Wobbler rond.pdf" in Sjablonen / Acties, opens it with the Files drawer's
// Edit, renames it and saves; the server holds the layout and the name, and has rendered it. A
// price she types for "Schapkaart actie.pdf" is in the texts of the PDF the server draws, and the
// file list's lock cell shows the file locked during the save and free once it is released.
#include "demo_program_fixture.h"
#include "file_system_drawer_taps.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"
#include "application/slideouts/penrova/zt_penrova_record_editor.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "protocol/records/entity_records.h"
#include "test_server/served_fixtures.h"
#include "test_server/token_painter.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"
#include "widgets/penrova/zt_penrova_editor_stage.h"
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
constexpr qint64 kShelfCard = 3930;

class LayoutEditorProgram : public testing::DemoProgramTest
{
protected:
    QString storedName() const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFile"_s, kWobbler);
        return map ? map->value(u"name"_s).toString() : QString();
    }

    bool locked(qint64 fileId) const
    {
        return m_served->locks.isLocked(kPorvelt, u"CorvaneFile"_s, fileId);
    }

    // Whether the file list's lock cell of the file shows it locked; none before it was asked.
    std::optional<bool> listShowsLocked(qint64 fileId)
    {
        const ZTFileSystemApp *app = shown<ZTFileSystemApp>();
        const ZTRecordCellStates *states =
            app && app->fileList() ? app->fileList()->cellStates() : nullptr;
        const ZTRecordCellState *cell =
            states ? states->state({ZTCellKind::lock, u"CorvaneFile"_s, fileId}) : nullptr;
        const auto *lock = cell ? std::get_if<ZTLockCellState>(&cell->value) : nullptr;
        if (!lock || !cell->answered)
            return std::nullopt;
        return lock->locked;
    }

    // Anna selects the file in Sjablonen / Acties and opens it with the drawer's Edit; the
    // editor once its layout is loaded, else none (the test has failed).
    ZTPenrovaRecordEditor *openInEditor(qint64 fileId)
    {
        signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
        FilesStore *files = context().stores.files;
        FoldersStore *folders = context().stores.folders;
        EXPECT_TRUE(files && folders);
        if (!files || !folders)
            return nullptr;
        launch(u"files-1"_s, ZTComponentTags::fileSystemApp);
        ZTFileSystemApp *app = nullptr;
        if (!waitUntil([&] { return (app = shown<ZTFileSystemApp>()) != nullptr; }, kLimitMs))
            return nullptr;
        runTask(folders->fetchById(kSjablonen));
        runTask(folders->fetchById(kActies));
        runTask(app->state().ON_FolderSelectionChanged({kActies}));
        if (!waitUntil([&] { return files->findById(fileId) != nullptr; }, kLimitMs))
            return nullptr;
        app->state().ON_FileSelectionChanged({fileId});
        app->scaffold()->openDrawer();
        EXPECT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }, kLimitMs));
        EXPECT_TRUE(tapDrawerEntry(*app, u"Edit"_s));
        ZTFileRecordEditorPenrovaSlideout *slideout = nullptr;
        if (!waitUntil(
                [&] { return (slideout = shown<ZTFileRecordEditorPenrovaSlideout>()) != nullptr; },
                kLimitMs))
            return nullptr;
        ZTPenrovaRecordEditor *editor = slideout->editor();
        EXPECT_TRUE(editor);
        EXPECT_TRUE(locked(fileId)) << "the file is locked while its editor is open";
        if (!editor ||
            !waitUntil([&] { return editor->flow()->load() == ZTPenrovaEditorFlow::Load::loaded; },
                       kLimitMs))
            return nullptr;
        return editor;
    }
};

TEST_F(LayoutEditorProgram, AnnaSavesALayoutThroughEditAndTheServerRendersIt)
{
    ZTPenrovaRecordEditor *editor = openInEditor(kWobbler);
    ASSERT_TRUE(editor);
    editor->session()->setValue(u"name"_s, FieldValue(u"Wobbler rond actie.pdf"_s));
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }, kLimitMs));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return storedName() == u"Wobbler rond actie.pdf"_s; }, kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return !m_served->renders.renders().isEmpty(); }, kLimitMs));
    EXPECT_EQ(m_served->renders.renders().last().fileId, kWobbler);
    ASSERT_TRUE(
        waitUntil([&] { return shown<ZTFileRecordEditorPenrovaSlideout>() == nullptr; }, kLimitMs))
        << "the slideout closes";
    EXPECT_TRUE(waitUntil([&] { return !locked(kWobbler); }, kLimitMs))
        << "the file is unlocked once the slideout has gone";
}

// A price typed in the form reaches the texts of the PDF the server draws; the list's lock cell
// follows the lock through the save.
TEST_F(LayoutEditorProgram, AnnasPriceIsInTheTextsOfTheRenderedShelfCard)
{
    ZTPenrovaRecordEditor *editor = openInEditor(kShelfCard);
    ASSERT_TRUE(editor);
    editor->session()->setValue(u"prijs"_s, FieldValue(u"2,99"_s));
    // The press comes once the canvas's text reads the new price, as anna sees it.
    const penrova::ElementModel *price =
        editor->stage()->host().state().model().elementById(u"schap-prijs"_s);
    ASSERT_TRUE(price);
    ASSERT_TRUE(waitUntil([&] { return price->properties().textInterpolated.contains(u"2,99"_s); },
                          kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }, kLimitMs));
    // The render waits: the file is stored and still locked, and the list shows it so.
    m_served->renders.hold = true;
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_served->renders.heldCount() == 1; }, kLimitMs));
    EXPECT_TRUE(waitUntil([&] { return listShowsLocked(kShelfCard) == true; }, kLimitMs))
        << "the list shows the file locked while it is saved";
    m_served->renders.hold = false;
    m_served->renders.releaseHeld();
    ASSERT_FALSE(m_served->renders.renders().isEmpty());
    const LayoutRenders::Render &render = m_served->renders.renders().last();
    EXPECT_EQ(render.fileId, kShelfCard);
    EXPECT_TRUE(render.pdf.startsWith("%PDF-"));
    const JsonMapPtr tree = parseJson(QByteArrayView(render.pdflibTokens)).toMap();
    ASSERT_TRUE(tree);
    const QStringList texts = TokenPainter::drawnTextsOf(*tree);
    EXPECT_TRUE(texts.contains(u"Actie 2,99"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"Nu twee halen, een betalen"_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return shown<ZTFileRecordEditorPenrovaSlideout>() == nullptr; }, kLimitMs));
    EXPECT_TRUE(waitUntil([&] { return !locked(kShelfCard); }, kLimitMs))
        << "the file is unlocked once the slideout has gone";
    EXPECT_TRUE(waitUntil([&] { return listShowsLocked(kShelfCard) == false; }, kLimitMs))
        << "the list's lock cell follows the release";
}

} // namespace test_layout_editor_program
} // namespace zt
