// The field dialog from the Files application's toolbar, made by the program's own makers over
// the demo tenant: the list follows every move, Cancel puts it back, and a named set saved and
// loaded is kept for the next start.
#include "file_system_app_window.h"
#include "widgets/common/zt_scope_context.h"

#include "application/applications/file_system/zt_file_system_file_pane.h"
#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_field_select_dialog.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/lists/zt_record_list.h"
#include "zt_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace zt {
namespace field_select_dialog_test {

// Drives the field dialog through one scenario: add fields, save them as a named set, cancel, load
// the set, apply, then show the app again. The fixture brings the app to a listed folder and opens
// dialogs; the test compares the app state's field list with what the dialog holds after each
// move. Dialogs are found by type among the visible widgets, so each one must be gone before
// another of its type is opened.
constexpr qint64 kCampagnes = 401;
constexpr qint64 kVoorjaar = 402;

// Returns the first visible widget of the type, or null. Hidden ones are skipped, so a closed
// dialog that still exists doesn't count as open.
template <class T>
T *openOne()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

class FieldSelectDialogTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        provideWindowWorld();
        m_context = componentContextOf(m_root);
        // The factories are made from the context and the context then points back at them, so
        // dialogs can only be set last. Both the root and the context get the field's address,
        // which is why it isn't a local.
        m_factories = makeDialogFactories(m_context);
        m_root.provideExternal<ZTDialogFactories>(&m_factories);
        m_context.dialogs = &m_factories;
    }
    // Checks here are EXPECT, as ASSERT can't be used in a function that returns a value; a failed
    // wait is recorded and the test goes on.
    ZTFileSystemApp &voorjaar()
    {
        ZTFileSystemApp *app = &showFiles(u"files-app-1"_qs, u"{}"_qs);
        EXPECT_TRUE(waitUntil(
            [app] {
                return app->state().settingsLoaded() && !app->state().busy() &&
                       app->state().navigations() > 0;
            },
            20'000));
        ZTRecordListWidget *folders = app->folderList();
        EXPECT_TRUE(folders);
        if (!folders)
            return *app;
        // Voorjaar can be selected only once Campagnes' child folders are on the page.
        folders->runAction(ZTRecordListAction::childFolders, kCampagnes);
        EXPECT_TRUE(waitUntil([&] { return folders->pageIds().contains(kVoorjaar); }));
        folders->selectionUpdate(kVoorjaar, true);
        EXPECT_TRUE(waitUntil(
            [&] { return app->state().filesFolderId() == kVoorjaar && !app->state().busy(); }));
        return *app;
    }
    // Gives null when no dialog shows in time, so callers assert the result.
    ZTFieldSelectDialog *openDialog(ZTFileSystemApp &app)
    {
        detach(app.filePane()->ON_FieldSelectClick(), "the field dialog");
        ZTFieldSelectDialog *dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialog = openOne<ZTFieldSelectDialog>()); }));
        return dialog;
    }
    template <class Sub>
    Sub *openSub(ZTButton *button)
    {
        // Being visible isn't enough: the wait also asks for a loaded store, since the test types
        // or picks a row right after.
        button->press();
        Sub *dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = openOne<Sub>();
            return dialog && dialog->store().isLoaded();
        }));
        return dialog;
    }

    ZTComponentContext m_context;
    ZTDialogFactories m_factories;
};

TEST_F(FieldSelectDialogTest, TheListFollowsTheDialogAndALoadedSetSurvivesARestart)
{
    ZTFileSystemApp &app = voorjaar();
    const QStringList opened = app.state().fields();
    ZTFieldSelectDialog *dialog = openDialog(app);
    ASSERT_TRUE(dialog);
    ZTPicklist *picklist = dialog->picklist();
    ASSERT_GE(picklist->leftList()->rows().size(), 2);

    // Two fields added: the list has them at once, in order.
    QStringList added;
    // The left rows are read anew each round because adding a field can change them. Waiting for
    // the new name at the end of the app's fields proves the order too.
    for (int i = 0; i < 2; ++i) {
        const ZTPicklist::Items rows = picklist->leftList()->rows();
        added.append(rows.at(0)->name);
        picklist->leftList()->click(rows.at(0));
        picklist->addButton()->press();
        ASSERT_TRUE(waitUntil([&] { return app.state().fields().endsWith(added.last()); }));
    }
    const QStringList chosen = app.state().fields();
    EXPECT_FALSE(dialog->columns().fields().contains(u"name"_qs)) << "never offered";
    EXPECT_EQ(chosen, QStringList{u"name"_qs} + dialog->columns().fields())
        << "the list keeps its leading column";

    auto *save = openSub<ZTFieldSelectSaveDialog>(dialog->saveButton());
    ASSERT_TRUE(save);
    QTest::keyClicks(save->nameInput()->lineEdit(), u"Mijn velden"_qs);
    save->ON_ConfirmClick();
    ASSERT_TRUE(waitUntil([&] { return !openOne<ZTFieldSelectSaveDialog>(); }));

    dialog->ON_CancelClick();
    // Checked without a wait: the fields must be back by the time the handler returns.
    EXPECT_EQ(app.state().fields(), opened) << "Cancel puts the opened list back";
    // Otherwise openDialog below could find the old dialog and return it.
    ASSERT_TRUE(waitUntil([] { return !openOne<ZTFieldSelectDialog>(); }));

    dialog = openDialog(app);
    ASSERT_TRUE(dialog);
    auto *load = openSub<ZTFieldSelectLoadDialog>(dialog->loadButton());
    ASSERT_TRUE(load);
    ASSERT_EQ(load->list()->rows().size(), 1);
    load->list()->click(load->list()->rows().at(0));
    load->ON_ConfirmClick();
    // Holds before Apply is clicked, so loading a set alone already changes the list.
    ASSERT_TRUE(waitUntil([&] { return app.state().fields() == chosen; }));
    EXPECT_EQ(QStringList{u"name"_qs} + dialog->columns().fields(), chosen);
    dialog->ON_ApplyClick();
    ASSERT_TRUE(waitUntil([] { return !openOne<ZTFieldSelectDialog>(); }));

    // Settings per root folder: what Campagnes keeps comes back once it is listed again.
    ZTFileSystemApp &again = voorjaar();
    // The payload is an empty object again and names no fields, so the chosen ones must come from
    // kept settings.
    EXPECT_TRUE(waitUntil([&] { return again.state().fields() == chosen; }))
        << again.state().fields().join(u',').toStdString();
}

} // namespace field_select_dialog_test
} // namespace zt
