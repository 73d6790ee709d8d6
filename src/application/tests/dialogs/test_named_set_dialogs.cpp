// The save and load dialogs of named filter and field sets over anna's settings on the demo
// server.
#include "../../../widgets/tests/lists_test_support.h"

#include "application/dialogs/zt_named_set_dialogs.h"
#include "core/events/app_events.h"
#include "core/lists/list_filter_object.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/pickers/zt_picklist.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace named_set_dialogs_test {

using namespace std::chrono_literals;
using Rows = QList<ListFilterObject>;

// Part of the key for saved sets, which is built as "zt-list-filter-edit-saved-", this name and
// "-desktop".
const QString kSheet = u"zt-list-filter-zt-file-system-app-porvelt"_s;

// The id follows from the value ("tulp" gives "id-tulp"), so rows with different values have
// different ids.
ListFilterObject row(const QString &value)
{
    return {.field = u"name"_s, .condition = u"contains"_s, .value = value, .id = u"id-"_s + value};
}

// Answers of all dialogs in a test land in one list, so the tests tell them apart by its size and
// last entry.
class NamedSetDialogsTest : public SignedInSettingsTest
{
protected:
    void SetUp() override
    {
        SignedInSettingsTest::SetUp();
        // Ordinary and fatal errors go into the same list, so one check for emptiness covers both.
        m_errorsHeard = m_bus.listen<SimpleErrorEvent>(
            m_host.get(), [this](const SimpleErrorEvent &e) { m_errors.append(e.message); });
        m_fatalsHeard = m_bus.listen<FatalErrorEvent>(
            m_host.get(), [this](const FatalErrorEvent &e) { m_errors.append(e.message); });
    }
    ZTNamedSetDialog::Services services()
    {
        return {.application = m_app.get(), .bus = &m_bus, .closeDelay = 10ms};
    }
    // Gives the dialog to the host, which then owns it, and returns it with its concrete type once
    // its store has loaded. Before that, the list of saved sets cannot be relied on.
    template <class Dialog>
    Dialog *shown(Dialog *dialog)
    {
        // Comes before show(), because Qt hides a widget when its parent changes.
        dialog->setParent(m_host.get());
        dialog->show();
        dialog->answer().onAnswer([this](const QString &text) { m_answers.append(text); });
        EXPECT_TRUE(waitUntil([dialog] { return dialog->store().isLoaded(); }));
        return dialog;
    }
    static void type(ZTNamedSetDialog &dialog, const QString &text)
    {
        QLineEdit *line = dialog.nameInput()->lineEdit();
        line->clear();
        QTest::keyClicks(line, text);
    }
    // The index must lie within the loaded rows; they are in the order shown, not the order saved.
    static void click(ZTNamedSetDialog &dialog, int row)
    {
        dialog.list()->click(dialog.list()->rows().at(row));
    }
    static QStringList rowValues(const QString &text)
    {
        QStringList values;
        for (const ListFilterObject &r : ListFilterObject::listFromJsonText(text))
            values.append(r.valueText());
        return values;
    }

    QStringList m_answers;
    QStringList m_errors;
    ZTEventBusSubscription m_errorsHeard;
    ZTEventBusSubscription m_fatalsHeard;
};

// Two sets saved one after the other come back by name; the first loads its own rows. Save
// needs a name that is not blank, Apply a clicked set; Cancel answers an empty list.
TEST_F(NamedSetDialogsTest, SavedFilterSetsLoadBackWithTheirRows)
{
    // Saved in reverse alphabetical order, so the check of the list below can tell sorting by name
    // from order of saving.
    const std::pair<QString, Rows> saves[] = {{u"Voorjaar"_s, {row(u"tulp"_s), row(u"roos"_s)}},
                                              {u"Najaar"_s, {row(u"blad"_s)}}};
    for (const auto &[name, rows] : saves) {
        auto *save = shown(new ZTListFilterEditSaveDialog(
            {.cookieSettingsName = kSheet, .filters = rows}, services()));
        EXPECT_TRUE(save->confirmButton()->isDisabledButton());
        type(*save, u"   "_s);
        EXPECT_TRUE(save->confirmButton()->isDisabledButton()) << "a blank name";
        type(*save, name);
        ASSERT_FALSE(save->confirmButton()->isDisabledButton());
        // Taken before the confirm so that the wait below sees this round's answer and not an
        // earlier one.
        const qsizetype before = m_answers.size();
        save->ON_ConfirmClick();
        // The dialog is busy as soon as the handler returns, while the write is still going on.
        EXPECT_TRUE(save->isProcessing());
        EXPECT_TRUE(save->cancelButton()->isDisabledButton());
        ASSERT_TRUE(waitUntil([&] { return m_answers.size() > before; }));
        EXPECT_EQ(rowValues(m_answers.last()).size(), rows.size());
        delete save;
    }
    EXPECT_TRUE(stored(u"zt-list-filter-edit-saved-"_s + kSheet + u"-desktop"_s));

    auto *load = shown(new ZTListFilterEditLoadDialog({.cookieSettingsName = kSheet}, services()));
    ASSERT_EQ(load->list()->rows().size(), 2);
    EXPECT_EQ(load->list()->rows().at(0)->name, u"Najaar"_s) << "by name";
    EXPECT_TRUE(load->confirmButton()->isDisabledButton()) << "nothing clicked";
    // Row 1 is "Voorjaar", the set saved first, since "Najaar" sorts before it.
    click(*load, 1);
    ASSERT_FALSE(load->confirmButton()->isDisabledButton());
    load->ON_ConfirmClick();
    // Two answers from saving and one from loading.
    ASSERT_TRUE(waitUntil([&] { return m_answers.size() == 3; }));
    EXPECT_EQ(rowValues(m_answers.last()), (QStringList{u"tulp"_s, u"roos"_s}));

    auto *cancelled =
        shown(new ZTListFilterEditLoadDialog({.cookieSettingsName = kSheet}, services()));
    // A set is clicked first to show that Cancel ignores the selection.
    click(*cancelled, 0);
    cancelled->cancel();
    ASSERT_TRUE(waitUntil([&] { return m_answers.size() == 4; }));
    EXPECT_EQ(m_answers.last(), u"[]"_s);
    EXPECT_TRUE(m_errors.isEmpty());
}

// Clicking a set and saving under another name replaces it; the field sets' tooltips name
// the fields' labels.
TEST_F(NamedSetDialogsTest, AClickedSetSavedUnderANewNameIsReplaced)
{
    const QString list = u"zt-file-system-app-porvelt"_s;
    // Upper case makes a label differ from its field name, so the tooltip check proves that labels
    // are used.
    const auto label = [](const QString &name) { return name.toUpper(); };
    auto *first = shown(new ZTFieldSelectSaveDialog(
        {.cookieSettingsName = list, .fields = {u"name"_s}, .fieldLabel = label}, services()));
    type(*first, u"Mijn velden"_s);
    first->ON_ConfirmClick();
    ASSERT_TRUE(waitUntil([&] { return m_answers.size() == 1; }));

    auto *second = shown(new ZTFieldSelectSaveDialog(
        {.cookieSettingsName = list, .fields = {u"title"_s, u"kleur"_s}, .fieldLabel = label},
        services()));
    ASSERT_EQ(second->list()->rows().size(), 1);
    // The click fills in the name and also marks the set to be replaced; typing another name
    // afterwards does not undo that.
    click(*second, 0);
    EXPECT_EQ(second->nameInput()->text(), u"Mijn velden"_s);
    type(*second, u"Andere"_s);
    second->ON_ConfirmClick();
    ASSERT_TRUE(waitUntil([&] { return m_answers.size() == 2; }));
    EXPECT_EQ(m_answers.last(), u"[\"title\",\"kleur\"]"_s);

    auto *load = shown(
        new ZTFieldSelectLoadDialog({.cookieSettingsName = list, .fieldLabel = label}, services()));
    // One row and not two: the second save changed both name and fields of the first set.
    ASSERT_EQ(load->list()->rows().size(), 1);
    EXPECT_EQ(load->list()->rows().at(0)->name, u"Andere"_s);
    // The tooltip is read from the view's model, so no mouse hover is needed.
    const QModelIndex index = load->list()->view()->model()->index(0, 0);
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), u"TITLE, KLEUR"_s);
}

// A write the server refuses is reported; the dialog stays open, usable, with its name.
TEST_F(NamedSetDialogsTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    auto *save = shown(new ZTListFilterEditSaveDialog(
        {.cookieSettingsName = kSheet, .filters = {row(u"a"_s)}}, services()));
    type(*save, u"Mislukt"_s);
    // Set after the dialog has loaded. Both operations fail, so the write is refused whether the
    // setting is new or already exists.
    m_served->settings.switches.fail = {u"insert"_s, u"update"_s};
    save->ON_ConfirmClick();
    ASSERT_TRUE(waitUntil([&] { return !m_errors.isEmpty(); }));
    // Waited for separately, since the error may be reported before the dialog is usable again.
    ASSERT_TRUE(waitUntil([&] { return !save->isProcessing(); }));
    EXPECT_TRUE(m_answers.isEmpty());
    EXPECT_FALSE(save->confirmButton()->isDisabledButton());
    EXPECT_FALSE(save->cancelButton()->isDisabledButton());

    m_served->settings.switches.fail.clear();
    // Confirmed again without typing, which works only if the dialog has kept the name.
    save->ON_ConfirmClick();
    // A single answer in total: the failed attempt gave none.
    ASSERT_TRUE(waitUntil([&] { return m_answers.size() == 1; }));
    EXPECT_EQ(rowValues(m_answers.last()), QStringList{u"a"_s});
}

} // namespace named_set_dialogs_test
} // namespace zt::lists_test
