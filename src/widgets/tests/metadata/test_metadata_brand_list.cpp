/*
 * Tests the brand list field as a read-only viewer and as an editor with dialogs for rows and
 * columns. Each test builds a BrandWorld, stores a value on its record and then makes the
 * component, which gets the record through a parameter map. Edits go through table buttons and
 * dialogs found under the world's window, and the tests check both the editor's document and the
 * number of changes reported. Waiting for a dialog to close comes before opening the next of its
 * kind, since dialogs are looked up by type.
 */
#include "widgets/metadata/zt_metadata_brand_list.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/records/entity_records.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace metadata_brand_list_test {

using namespace Qt::StringLiterals;

// The rows are deliberately out of alphabetical order, which tells the viewer's stored order from
// the editor's sorted one. Slot 1 is active without a name, slot 2 has a name but is inactive, and
// slots 3 and 4 have no flag at all, which counts as inactive.
const char *const kBrands = R"({"items":[
  {"name":"Zuiderzon","total":12,"values":[1,2,3,0,0]},
  {"name":"Café Noir","total":7,"values":[4,5,6,0,0]}],
  "names":["Koffie","","Thee","Oud",""],"actives":[true,true,false]})";

// One brand list field "merken" on a record of its own.
struct BrandWorld
{
    BrandWorld()
    {
        // The members are initialized before this body runs, so m_locale already holds the former
        // default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        definition = CorvaneMetadataDefinition::empty();
        definition.name = u"merken"_s;
        definition.inputType = u"BrandList"_s;
        record = IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
        window.resize(1000, 700);
        window.show();
    }
    // The callback captures this world and counts in `changes`, so a component must not report
    // once its world is gone.
    JsonMap map(ViewType viewType = ViewType::form)
    {
        JsonMap map;
        map.set(u"viewtype"_s, enumName(viewType));
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++changes; }));
        return map;
    }
    // The window owns the editor, and the lookups in `dialog` and `closed` search below that
    // window.
    ZTMetadataEditorBrandList *editor()
    {
        auto *made =
            new ZTMetadataEditorBrandList(u"k"_s, MetadataEditorParameters::fromMap(map()));
        made->setParent(&window);
        made->show();
        return made;
    }
    // Has no parent and is not shown; the caller owns it.
    std::unique_ptr<ZTMetadataViewerBrandList> viewer(ViewType viewType = ViewType::form)
    {
        return std::make_unique<ZTMetadataViewerBrandList>(
            u"k"_s, MetadataViewerParameters::fromMap(map(viewType)));
    }
    // Writes to the record alone; the tests call it before making the component that is to read
    // the value.
    void store(const FieldValue &value) { record->setField(definition.name, value); }
    template <class Dialog>
    Dialog *dialog()
    {
        Dialog *found = nullptr;
        // The condition assigns `found` as it polls. If the wait runs out, the failure is recorded
        // and null is returned, so the test itself goes on.
        EXPECT_TRUE(waitUntil([&] { return (found = window.findChild<Dialog *>()) != nullptr; }));
        return found;
    }
    // Waits until no dialog of the kind is left open.
    template <class Dialog>
    bool closed()
    {
        return waitUntil([&] { return window.findChild<Dialog *>() == nullptr; });
    }

    ~BrandWorld() { QLocale::setDefault(m_locale); }

    const QLocale m_locale; // the default before, put back at the end
    QWidget window;
    CorvaneMetadataDefinition definition;
    std::shared_ptr<IDatabaseObject> record;
    int changes = 0;
};

// What the user's typing does: the input's text replaced key by key.
void typeInto(ZTTextInput *input, const QString &text)
{
    auto *line = input->findChild<QLineEdit *>();
    // A failure here leaves this helper but not the test that called it.
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
}

QStringList lineOf(const ZTBrandListTable *table, int line)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->cellText(line, column));
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

TEST(MetadataBrandList, ViewerShowsActiveSlotsInStoredOrderAndDashesOtherwise)
{
    BrandWorld world;
    world.store(JsonBlob::fromString(QString::fromUtf8(kBrands)));
    const auto viewer = world.viewer();
    ZTBrandListTable *table = viewer->table();
    ASSERT_NE(table, nullptr);
    // The nameless active slot 1 is headed "--", while the inactive "Thee" and the unflagged "Oud"
    // get no column.
    EXPECT_EQ(lineOf(table, 0), (QStringList{u"Name"_s, u"Total"_s, u"Koffie"_s, u"--"_s}));
    EXPECT_EQ(lineOf(table, 1), (QStringList{u"Zuiderzon"_s, u"12"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(lineOf(table, 2), (QStringList{u"Café Noir"_s, u"7"_s, u"4"_s, u"5"_s}));
    // The view type decides before the value does: the same stored brands give no table in a table
    // cell and a ZTNothing in a list.
    EXPECT_EQ(world.viewer(ViewType::table)->table(), nullptr);
    EXPECT_NE(dynamic_cast<ZTNothing *>(world.viewer(ViewType::list)->content()), nullptr);

    struct Case
    {
        const char *name;
        FieldValue stored;
    };
    // Neither an unset field, a document without rows, plain text nor a number has brands to show,
    // and each must come out as a single dash text.
    for (const Case &c :
         {Case{"missing", FieldValue()}, Case{"no rows", JsonBlob::fromString(u"{\"items\":[]}"_s)},
          Case{"not a document", u"kapot"_s}, Case{"a number", qint64(3)}}) {
        world.store(c.stored);
        const auto shown = world.viewer();
        EXPECT_EQ(shown->table(), nullptr) << c.name;
        QStringList texts; // ZTText has no meta-object: findChild would take any widget
        for (QWidget *child : shown->content()->findChildren<QWidget *>()) {
            if (auto *text = dynamic_cast<ZTText *>(child))
                texts.append(text->text());
        }
        EXPECT_EQ(texts, QStringList{u"--"_s}) << c.name;
    }
}

TEST(MetadataBrandList, EditorSortsAndAddsARowThroughItsDialog)
{
    BrandWorld world;
    world.store(JsonBlob::fromString(QString::fromUtf8(kBrands)));
    ZTMetadataEditorBrandList *editor = world.editor();
    ZTBrandListTable *table = editor->table();
    EXPECT_EQ(table->cellText(1, 0), u"Café Noir"_s); // sorted on load
    // The line after the two rows is the one for adding a row.
    EXPECT_EQ(table->cellText(3, 0), u"new"_s);
    ASSERT_NE(table->button(u"addColumn"_s), nullptr);

    // Typed amounts are clamped; OK stores the row sorted, and the host hears once.
    table->button(u"addRow"_s)->press();
    auto *dialog = world.dialog<ZTBrandRowDialog>();
    ASSERT_NE(dialog, nullptr);
    // Inputs are asked for by slot: the nameless slot 1 has one because it is active, the inactive
    // slot 2 has none.
    ASSERT_NE(dialog->valueInput(1), nullptr);
    EXPECT_EQ(dialog->valueInput(2), nullptr);
    typeInto(dialog->nameInput(), u"Anker"_s);
    typeInto(dialog->totalInput(), u"12000"_s);
    typeInto(dialog->valueInput(0), u"-5"_s);
    typeInto(dialog->valueInput(1), u"1.9"_s);
    dialog->okButton()->press();
    ASSERT_TRUE(world.closed<ZTBrandRowDialog>());
    ASSERT_TRUE(waitUntil([&] { return world.changes == 1; }));
    // Sorting puts "Anker" first. Its total of 12000 is cut to 9999, -5 rises to 0 and 1.9 loses
    // its fraction; the slots without an input stay 0.
    const BrandListItem &anker = editor->document().items.at(0);
    EXPECT_EQ(anker.name, u"Anker"_s);
    EXPECT_EQ(anker.total, 9999);
    EXPECT_EQ(anker.values, (QList<qint64>{0, 1, 0, 0, 0}));

    // Add then Cancel leaves nothing and reports nothing.
    editor->table()->button(u"addRow"_s)->press();
    world.dialog<ZTBrandRowDialog>()->cancelButton()->press();
    ASSERT_TRUE(world.closed<ZTBrandRowDialog>());
    // The two stored rows and "Anker".
    EXPECT_EQ(editor->document().items.size(), 3);
    // Cancel of an existing row's dialog changes nothing either.
    editor->table()->button(u"editRow_1"_s)->press();
    world.dialog<ZTBrandRowDialog>()->cancelButton()->press();
    ASSERT_TRUE(world.closed<ZTBrandRowDialog>());
    // Still the one report from adding "Anker", so neither Cancel was reported.
    EXPECT_EQ(world.changes, 1);

    // The field was stored as a JsonBlob, but after an edit the editor returns a JsonObjectV2;
    // reading it back must give the same three rows.
    const FieldValue value = editor->getValue();
    const auto *object = std::get_if<JsonObjectV2>(&value);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(BrandListItems::fromJson(object->data()).items.size(), 3);
}

TEST(MetadataBrandList, ColumnsAddCancelAndRemoveAfterTheQuestion)
{
    BrandWorld world;
    world.store(JsonBlob::fromString(QString::fromUtf8(kBrands)));
    ZTMetadataEditorBrandList *editor = world.editor();
    // Taken after loading, so the sorted order is already part of the comparison.
    const QString before = editor->document().toString();

    // A new column's dialog has no Delete; Cancel takes the column away again.
    editor->table()->button(u"addColumn"_s)->press();
    auto *column = world.dialog<ZTBrandColumnDialog>();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->deleteButton(), nullptr);
    // While the dialog is open the document already has the column: slot 2, the first inactive
    // one, has been switched on. Cancel therefore has to undo a change, not just close.
    EXPECT_EQ(ZTBrandListRules::activeSlots(editor->document()), (QList<int>{0, 1, 2}));
    column->cancelButton()->press();
    ASSERT_TRUE(world.closed<ZTBrandColumnDialog>());
    EXPECT_EQ(editor->document().toString(), before);
    EXPECT_EQ(world.changes, 0);

    // Removing a column asks first; yes zeroes its values and keeps its name.
    editor->table()->button(u"removeColumn_0"_s)->press();
    auto *question = world.dialog<ZTYesNoDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->questionLabel()->shownText().contains(u"Koffie"_s));
    question->ON_YesClick();
    ASSERT_TRUE(waitUntil([&] { return world.changes == 1; }));
    // The remaining column keeps its slot number 1 and does not move up to 0.
    EXPECT_EQ(ZTBrandListRules::activeSlots(editor->document()), QList<int>{1});
    EXPECT_EQ(ZTBrandListRules::nameAt(editor->document(), 0), u"Koffie"_s);
    // Row 0 is "Café Noir" after sorting, which had 4 in this slot.
    EXPECT_EQ(editor->document().items.at(0).values.at(0), 0);

    // Five active slots leave no add button.
    world.store(JsonBlob::fromString(u"{\"items\":[],\"actives\":[true,true,true,true,true]}"_s));
    // A second editor is made because the record got a new value; all five slots are active in it.
    EXPECT_EQ(world.editor()->table()->button(u"addColumn"_s), nullptr);
}

TEST(MetadataBrandList, RowQuestionAndRefusedRemovalChangeNothing)
{
    BrandWorld world;
    // An empty name leaves out the quotes as well.
    EXPECT_EQ(ZTMetadataEditorBrandList::removeRowQuestion(u""_s), u"Remove row"_s);
    EXPECT_EQ(ZTMetadataEditorBrandList::removeRowQuestion(u"Café Noir"_s),
              u"Remove row 'Café Noir'"_s);

    world.store(JsonBlob::fromString(QString::fromUtf8(kBrands)));
    ZTMetadataEditorBrandList *editor = world.editor();
    editor->table()->button(u"removeRow_0"_s)->press();
    world.dialog<ZTYesNoDialog>()->ON_NoClick();
    ASSERT_TRUE(world.closed<ZTYesNoDialog>());
    // Both rows are still there after No, and no change was reported.
    EXPECT_EQ(editor->document().items.size(), 2);
    EXPECT_EQ(world.changes, 0);
}

TEST(MetadataBrandList, AValueThatIsNoDocumentIsKeptUntilAChange)
{
    BrandWorld world;
    world.store(u"kapot"_s);
    ZTMetadataEditorBrandList *editor = world.editor();
    // The text cannot be read as a document, so the editor works on an empty one while getValue
    // still returns the stored text. Opening and saving a record thus does not wipe a value the
    // editor cannot show.
    EXPECT_TRUE(editor->document().items.isEmpty());
    EXPECT_EQ(std::get<QString>(editor->getValue()), u"kapot"_s);

    // setValue takes a document text as it is, unsorted, and reports nothing.
    editor->setValue(u"{\"items\":[{\"name\":\"b\",\"total\":1},{\"name\":\"a\",\"total\":2}]}"_s);
    // Loading from the record would have put "a" first.
    EXPECT_EQ(editor->document().items.at(0).name, u"b"_s);
    // Once a document text has been taken over, getValue returns an object and no longer the text
    // "kapot".
    EXPECT_TRUE(std::holds_alternative<JsonObjectV2>(editor->getValue()));
    editor->setValue(u"no json"_s);
    // Text that is no document is ignored, so the two rows set before remain.
    EXPECT_EQ(editor->document().items.size(), 2);
    EXPECT_EQ(world.changes, 0);
}

} // namespace metadata_brand_list_test
} // namespace zt
