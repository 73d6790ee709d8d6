// The filename composer dialog over a window, offscreen: its part list, rows, edit dialog, add
// box and preview follow the dialog's model; OK hands the model back, Cancel nothing.
#include "pkg_filename_composer_material/l10n/filename_composer_text.h"
#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"
#include "pkg_filename_composer_material/zt_filename_composer_list.h"
#include "pkg_filename_composer_material/zt_filename_composer_part_add_widget.h"
#include "pkg_filename_composer_material/zt_filename_composer_part_edit_dialog.h"
#include "pkg_filename_composer_material/zt_filename_composer_result_preview.h"

#include "pkg_core/json_value.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

namespace {

using Type = ZTFilenameComposerPartType;

// The dialog opened over a window as a caller opens it, and what it answered.
class ComposerRun
{
public:
    explicit ComposerRun(JsonMapPtr map, std::optional<ZTFilenameComposerSeed> seed = {})
    {
        window.resize(900, 800);
        window.show();
        task = run(std::move(map), std::move(seed));
        dialog = window.findChild<ZTFilenameComposerDialog *>();
    }
    // A dialog left open goes with its overlay, and the run ends while this still lives.
    ~ComposerRun()
    {
        if (answered)
            return;
        for (ZTModalWindow *overlay :
             window.findChildren<ZTModalWindow *>(Qt::FindDirectChildrenOnly))
            delete overlay;
        waitUntil([this] { return answered; });
    }
    QCoro::Task<> run(JsonMapPtr map, std::optional<ZTFilenameComposerSeed> seed)
    {
        try {
            answer = co_await ZTFilenameComposerDialog::show(&window, std::move(map),
                                                             std::move(seed), 1ms);
        } catch (const ZTFilenameComposerReadError &error) {
            failure = QString::fromUtf8(error.what());
        }
        answered = true;
    }

    QStringList rowNames() const
    {
        QStringList names;
        for (int i = 0; i < dialog->list()->rowCount(); ++i)
            names << dialog->list()->row(i)->nameText()->text();
        return names;
    }
    QStringList offered() const
    {
        QStringList labels;
        for (const ZTDropdownOption &option : dialog->addBox()->dropdown()->options().options)
            labels << option.label();
        return labels;
    }
    ZTFilenameComposerPartEditor *rowOf(Type type) const
    {
        for (int i = 0; i < dialog->list()->rowCount(); ++i) {
            if (dialog->list()->row(i)->type() == type)
                return dialog->list()->row(i);
        }
        return nullptr;
    }

    QWidget window;
    QCoro::Task<> task;
    ZTFilenameComposerDialog *dialog = nullptr;
    std::shared_ptr<ZTFilenameComposerModel> answer;
    QString failure;
    bool answered = false;
};

JsonMapPtr composition(const QString &json)
{
    return parseJson(json).toMap();
}

// Every type active, in their order.
JsonMapPtr allActive()
{
    JsonListPtr parts = makeJsonList();
    for (const Type type : ZTFilenameComposerPartTypes::all())
        parts->emplace_back(ZTFilenameComposerPartData(type, {}, {}, true).toJson());
    return JsonMap::create({{u"data"_qs, JsonValue(parts)}});
}

ZTFilenameComposerPartEditDialog *openEdit(ComposerRun &run, Type type)
{
    ZTFilenameComposerPartEditor *row = run.rowOf(type);
    if (!row || !row->editButton()->hasAction())
        return nullptr;
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    ZTFilenameComposerPartEditDialog *edit = nullptr;
    waitUntil([&] { return (edit = run.window.findChild<ZTFilenameComposerPartEditDialog *>()); });
    return edit;
}

void sendMouse(QWidget *to, QEvent::Type kind, const QPoint &global)
{
    const Qt::MouseButtons held =
        kind == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(kind, to->mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

TEST(FilenameComposerDialog, TheDefaultCompositionShowsItsSevenFixedParts)
{
    ComposerRun run(composition(u"{}"_qs), ZTFilenameComposerSeed({.sheet_size = u"SRA3"_qs}));
    ASSERT_NE(run.dialog, nullptr);
    EXPECT_EQ(run.dialog->box()->width(), ZTFilenameComposerDialog::kWidth);
    EXPECT_EQ(run.dialog->list()->height(), 252);
    EXPECT_EQ(run.rowNames(),
              (QStringList{u"prefix_hard"_qs, u"sheet_size"_qs, u"sides"_qs, u"page_size"_qs,
                           u"common_marker"_qs, u"sequence"_qs, u"duplication"_qs}));
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(run.dialog->list()->row(i)->editButton()->hasAction()) << i;
        EXPECT_FALSE(run.dialog->list()->row(i)->removeButton()->hasAction()) << i;
    }
    EXPECT_EQ(run.rowOf(Type::sheet_size)->valueText()->text(), u"SRA3");
    EXPECT_EQ(run.rowOf(Type::sides)->valueText()->text(), u"--");
    EXPECT_EQ(run.offered().size(), 30);
    EXPECT_EQ(run.offered().first(), u"prefix");
    EXPECT_EQ(run.dialog->addBox()->chosen(), Type::prefix) << "the first inactive type";
    EXPECT_EQ(run.dialog->addBox()->dropdown()->height(), 32);
    EXPECT_EQ(run.dialog->preview()->name(), u"SRA3.pdf");
    EXPECT_EQ(run.dialog->preview()->nameText()->text(), u"SRA3.pdf");
    EXPECT_TRUE(run.dialog->preview()->tooltip()->hasMessage());

    // The menu is 320 wide.
    QMenu *menu = run.dialog->addBox()->dropdown()->openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width(), 320);
    menu->hide();
}

TEST(FilenameComposerDialog, RemovedPartsComeBackAsTheLastRow)
{
    ComposerRun run(composition(
        u"{\"data\": [{\"partType\": \"sides\", \"data\": \"ez\", \"active\": true},"
        "{\"partType\": \"field1\", \"data\": \"2\", \"template\": \"v{data}\", \"active\": true},"
        "{\"partType\": \"field2\", \"data\": \"x\"}, {\"partType\": \"field3\"}]}"_qs));
    ASSERT_NE(run.dialog, nullptr);
    EXPECT_EQ(run.dialog->preview()->name(), u"EZ_v2.pdf");
    EXPECT_EQ(run.offered(), (QStringList{u"field2 (x)"_qs, u"field3"_qs}));
    ZTFilenameComposerPartEditor *field1 = run.rowOf(Type::field1);
    ASSERT_NE(field1, nullptr);
    EXPECT_EQ(field1->valueText()->text(), u"v2") << "the row shows the template with its data";
    EXPECT_TRUE(field1->editButton()->hasAction());
    EXPECT_TRUE(field1->removeButton()->hasAction());

    QTest::mouseClick(field1->removeButton(), Qt::LeftButton);
    EXPECT_EQ(run.rowNames(), QStringList{u"sides"_qs});
    EXPECT_EQ(run.offered(), (QStringList{u"field1 (2)"_qs, u"field2 (x)"_qs, u"field3"_qs}));
    EXPECT_EQ(run.dialog->preview()->name(), u"EZ.pdf");
    EXPECT_EQ(run.dialog->addBox()->chosen(), Type::field2) << "a removal chooses nothing new";

    run.dialog->addBox()->ON_Select(Type::field1);
    auto *face = qobject_cast<ZTDropdownSelectedItem *>(run.dialog->addBox()->dropdown()->face());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->label()->shownText(), u"field1") << "the closed drop-down shows the bare name";
    QTest::mouseClick(run.dialog->addBox()->addButton(), Qt::LeftButton);
    EXPECT_EQ(run.rowNames(), (QStringList{u"sides"_qs, u"field1"_qs}));
    EXPECT_EQ(run.dialog->preview()->name(), u"EZ_v2.pdf");
    EXPECT_EQ(run.dialog->addBox()->chosen(), Type::field2) << "the first inactive type again";
}

TEST(FilenameComposerDialog, WithEveryTypeActiveTheAddBoxIsDisabled)
{
    ComposerRun run(allActive());
    ASSERT_NE(run.dialog, nullptr);
    EXPECT_EQ(run.dialog->list()->rowCount(), 37);
    EXPECT_TRUE(run.dialog->addBox()->isBoxDisabled());
    EXPECT_TRUE(run.dialog->addBox()->disabledWrapper()->isDimming());
    EXPECT_FALSE(run.dialog->addBox()->addButton()->hasAction());
    EXPECT_EQ(run.dialog->preview()->name(), u"00.pdf") << "only the empty time gives text";

    run.dialog->model()->removeItem(Type::suffix);
    EXPECT_FALSE(run.dialog->addBox()->isBoxDisabled());
    EXPECT_EQ(run.offered(), QStringList{u"suffix"_qs});
    EXPECT_EQ(run.dialog->addBox()->chosen(), std::nullopt) << "nothing chosen until picked";
    EXPECT_FALSE(run.dialog->addBox()->addButton()->hasAction());
    run.dialog->addBox()->ON_Select(Type::suffix);
    EXPECT_TRUE(run.dialog->addBox()->addButton()->hasAction());
}

TEST(FilenameComposerDialog, TheEditDialogStoresTrimmedTexts)
{
    ComposerRun run(composition(
        u"{\"data\": [{\"partType\": \"field1\", \"data\": \"\", \"template\": \"v{data}\", "
        "\"active\": true}, {\"partType\": \"prefix\", \"data\": \"p\", \"active\": true}]}"_qs));
    ASSERT_NE(run.dialog, nullptr);
    EXPECT_EQ(run.rowOf(Type::field1)->valueText()->text(), u"--")
        << "no data shows --, whatever the template";
    EXPECT_EQ(run.dialog->preview()->name(), u"v_p.pdf") << "v{data} of nothing is v: not blank";

    // Clearing both inputs and OK stores empty texts.
    ZTFilenameComposerPartEditDialog *edit = openEdit(run, Type::field1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->header()->heading()->shownText(), PkgWidgetsText::current().edit());
    EXPECT_EQ(edit->dataInput()->labelText(), u"field1");
    EXPECT_EQ(edit->templateInput()->text(), u"v{data}");
    edit->dataInput()->lineEdit()->clear();
    edit->templateInput()->lineEdit()->clear();
    QTest::mouseClick(edit->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] { return run.dialog->model()->getItemData(Type::field1).template_().isEmpty(); }));
    EXPECT_EQ(run.dialog->model()->getItemData(Type::field1).data(), QString());
    EXPECT_TRUE(run.dialog->model()->getItemData(Type::field1).active()) << "the flag stays";

    // An untouched part without a template stores "{data}"; Enter is OK; texts are trimmed.
    edit = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return !run.window.findChild<ZTFilenameComposerPartEditDialog *>(); }));
    edit = openEdit(run, Type::prefix);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->templateInput()->text(), u"{data}");
    edit->dataInput()->lineEdit()->setText(u"  najaar "_qs);
    QTest::keyClick(edit->dataInput()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] { return run.dialog->model()->getItemData(Type::prefix).data() == u"najaar"; }));
    EXPECT_EQ(run.dialog->model()->getItemData(Type::prefix).template_(), u"{data}");
    EXPECT_EQ(run.rowOf(Type::prefix)->valueText()->text(), u"najaar");

    // Cancel changes nothing.
    ASSERT_TRUE(
        waitUntil([&] { return !run.window.findChild<ZTFilenameComposerPartEditDialog *>(); }));
    edit = openEdit(run, Type::prefix);
    ASSERT_NE(edit, nullptr);
    edit->dataInput()->lineEdit()->setText(u"other"_qs);
    QTest::mouseClick(edit->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return !run.window.findChild<ZTFilenameComposerPartEditDialog *>(); }));
    EXPECT_EQ(run.dialog->model()->getItemData(Type::prefix).data(), u"najaar");
}

TEST(FilenameComposerDialog, OkHandsTheEditedModelBackAndCancelNothing)
{
    {
        ComposerRun run(composition(u"{}"_qs));
        ASSERT_NE(run.dialog, nullptr);
        run.dialog->model()->addItem(Type::field1);
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, nullptr);
    }
    {
        ComposerRun run(composition(u"{}"_qs));
        ASSERT_NE(run.dialog, nullptr);
        const std::shared_ptr<ZTFilenameComposerModel> model = run.dialog->model();
        model->addItem(Type::field1);
        QTest::mouseClick(run.dialog->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        ASSERT_EQ(run.answer, model);
        EXPECT_EQ(run.answer->selectedPartTypes().last(), Type::field1);
        ASSERT_TRUE(waitUntil([&] { return !run.window.findChild<ZTFilenameComposerDialog *>(); }));
        EXPECT_TRUE(run.answer->isDisposed()) << "disposed with the dialog";
        EXPECT_EQ(run.answer->selectedPartTypes().size(), 8) << "and still readable";
    }
}

TEST(FilenameComposerDialog, ACompositionThatDoesNotReadOpensNothing)
{
    ComposerRun run(composition(u"{\"data\": [{\"partType\": \"nope\"}]}"_qs));
    EXPECT_EQ(run.dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    EXPECT_TRUE(run.failure.contains(u"names no part"_qs)) << run.failure.toStdString();
}

TEST(FilenameComposerDialog, AnEmptyNameShowsNoTooltip)
{
    ZTFilenameComposerModel model(ZTFilenameComposer({Type::prefix}));
    ZTFilenameComposerResultPreview preview(&model);
    EXPECT_EQ(preview.name(), QString());
    EXPECT_FALSE(preview.tooltip()->hasMessage());
    model.setItemData(model.getItemData(Type::prefix).copyWith({.data = u"<b>x</b>"_qs}));
    EXPECT_EQ(preview.nameText()->text(), u"<b>x</b>.pdf");
    EXPECT_EQ(preview.nameText()->label()->textFormat(), Qt::PlainText) << "never markup";
    EXPECT_TRUE(preview.tooltip()->hasMessage());
}

TEST(FilenameComposerDialog, DraggingARowByItsHandleReorders)
{
    EXPECT_EQ(ZTFilenameComposerList::dropIndex(0, 1), 2) << "down one place is i + 2";
    EXPECT_EQ(ZTFilenameComposerList::dropIndex(2, 0), 0);
    EXPECT_EQ(ZTFilenameComposerList::dropIndex(1, 3), 4);

    ComposerRun run(composition(u"{}"_qs));
    ASSERT_NE(run.dialog, nullptr);
    ZTFilenameComposerList *list = run.dialog->list();
    ASSERT_TRUE(waitUntil([&] { return list->row(1)->isVisible(); }));
    QWidget *handle = list->dragHandle(0);
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    // Let go in the lower half of the second row: it takes the second place.
    const QPoint over = list->row(1)->mapToGlobal(QPoint(10, list->row(1)->height() - 5));
    sendMouse(handle, QEvent::MouseButtonPress, start);
    EXPECT_EQ(list->draggedRow(), 0);
    sendMouse(handle, QEvent::MouseMove, over);
    EXPECT_EQ(list->dropTargetRow(), 1);
    sendMouse(handle, QEvent::MouseButtonRelease, over);
    EXPECT_EQ(list->draggedRow(), -1);
    EXPECT_EQ(run.rowNames().mid(0, 3),
              (QStringList{u"sheet_size"_qs, u"prefix_hard"_qs, u"sides"_qs}));

    // Up from the last row to the first.
    list->moveRow(6, 0);
    EXPECT_EQ(run.rowNames().first(), u"duplication");
    EXPECT_EQ(run.dialog->model()->selectedPartTypes().first(), Type::duplication);
}

TEST(FilenameComposerDialog, SpeaksTheKitsLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    {
        ZTFilenameComposerDialog dialog(std::make_shared<ZTFilenameComposerModel>());
        EXPECT_EQ(dialog.header()->heading()->shownText(), u"Bestandsnaam samenstelling");
        EXPECT_EQ(dialog.cancelButton()->labelText(), u"Annuleren");
        EXPECT_EQ(FilenameComposerText::of(&dialog).addLeading(), u"Toevoegen:");
        EXPECT_EQ(dialog.list()->row(0)->editButton()->tooltipText(), u"Bewerken");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ZTFilenameComposerDialog dialog(std::make_shared<ZTFilenameComposerModel>());
    EXPECT_EQ(dialog.header()->heading()->shownText(), u"Filename composer");
    EXPECT_EQ(dialog.list()->row(0)->removeButton()->tooltipText(), u"Remove");
    QLocale::setDefault(before);
}
