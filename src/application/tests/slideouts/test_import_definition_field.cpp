/*
 * Builds field cards and transformation rows straight from JSON and checks the JSON after menu
 * picks, typing and button presses. The fixture hands each widget a fixed clock, counted uuids and
 * the definitions store, so the JSON the widgets write can be compared as exact text. A
 * JsonObjectV2 passed by value still shares its contents with the caller's, which is how the row
 * tests see edits in the object they kept. Much of the widgets' work finishes after the call
 * returns, so most checks that follow a press or a pick sit behind waitUntil.
 */
#include "viewer_world.h"
#include "zt_context_at.h"

#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "core/editors/zt_import_field_list.h"
#include "core/editors/zt_transformation.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/inputs/zt_type_ahead_input.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "zt_captured_log.h"
#include "zt_counting_uuids.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace zt::test_import_definition_field {

using namespace Qt::StringLiterals;
using Mode = ZTMetadataContainerMode;
using Body = ZTImportDefinitionTransformation::Body;

using testing::CountingUuids;

JsonObjectV2 object(const QString &json)
{
    return JsonObjectV2::fromJsonString(json);
}

// A field with one entry per function named, each as stored.
JsonObjectV2 fieldWith(const QStringList &functions)
{
    // The entry under "transformations" is left out here and set below, so an empty function list
    // still gives the field an empty array, not a missing key.
    JsonObjectV2 field = object(uR"({"fieldname":"price","type":"string","value":"",)"
                                uR"("use":true,"mandatory":true})"_s);
    // The single arg() call fills both %1 places: "trim" becomes
    // {"uuid":"t-trim","function":"trim"}. The name keeps the case it was given, which lets the
    // tests store "Padding" or "PADDING".
    auto list = makeJsonList();
    for (const QString &function : functions)
        list->push_back(JsonValue(object(uR"({"uuid":"t-%1","function":"%1"})"_s.arg(function))));
    field.set(u"transformations"_s, JsonValue(list));
    return field;
}

// Field cards and transformation rows in the signed-in demo world's window.
class ImportDefinitionFieldTest : public ViewerWorldTest
{
protected:
    // The pointers in here belong to the fixture, so a widget built with them must not outlive it.
    // The clock stands still at 10:00 on 28 December 2026, so an entry added by a card has a
    // createdAt that can be checked to the millisecond.
    ZTImportDefinitionServices services()
    {
        return {.uuids = &uuids,
                .customerId = kPorvelt,
                .definitions = m_definitions.get(),
                .now = [] { return *ZTDateTime::local(2026, 12, 28, 10, 0, 0, 0); },
                .context = testing::contextAt(m_window.get())};
    }
    // Builds a card, shows it in the fixture's window and runs the queued microtasks, so that work
    // put off during construction is done before the test looks. The callbacks only count; a
    // pressed remove or duplicate button leaves the card itself standing.
    ZTImportDefinitionField *card(JsonObjectV2 field, Mode mode = Mode::edit, bool disabled = false,
                                  bool callbacks = true)
    {
        ZTImportDefinitionField::Params params{
            .field = std::move(field), .mode = mode, .disabled = disabled, .services = services()};
        // Without this step both callbacks stay empty, and the card is then expected to show
        // neither a duplicate nor a remove button.
        if (callbacks) {
            params.onRemove = [this] { ++removed; };
            params.onDuplicate = [this] { ++duplicated; };
        }
        auto *built = new ZTImportDefinitionField(std::move(params), m_window.get());
        m_window->adopt(built);
        built->show();
        drainMicrotasks();
        return built;
    }
    // Builds one transformation row on its own, without a card around it. The remove callback is
    // given every time, and the entry stays shared with the caller, who can read the row's edits
    // from the object passed in.
    ZTImportDefinitionTransformation *row(JsonObjectV2 entry, Mode mode = Mode::edit,
                                          bool disabled = false)
    {
        auto *built = new ZTImportDefinitionTransformation({.transformation = std::move(entry),
                                                            .mode = mode,
                                                            .onRemove = [this] { ++removed; },
                                                            .disabled = disabled,
                                                            .services = services()},
                                                           m_window.get());
        m_window->adopt(built);
        built->show();
        drainMicrotasks();
        return built;
    }
    // Gives null when the form's editor has another type than asked for, and a null from the form
    // stays null through the cast, so callers assert on the result before using it.
    template <class Editor>
    static Editor *editorOf(const ZTImportDefinitionField *card, const QString &name)
    {
        return dynamic_cast<Editor *>(card->form()->getEditor(name));
    }
    // Keeps the menu's own order, so a comparison with the result checks the order of the entries
    // too.
    static QStringList menuTexts(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        return texts;
    }

    // Hands out "new-1", "new-2" and so on. Googletest makes a new fixture for each test, so the
    // count starts afresh there, but widgets within one test draw from the same count.
    CountingUuids uuids;
    // Raised by the remove callback of cards and of rows alike.
    int removed = 0;
    int duplicated = 0;
};

// Eight functions can be offered. The stored "Padding" takes away one of them whatever its case,
// while "trim" is not among the eight and takes away none, so seven remain.
TEST_F(ImportDefinitionFieldTest, TransformMenuOffersOnlyTheMissingFunctions)
{
    ZTImportDefinitionField *shown = card(fieldWith({u"Padding"_s, u"trim"_s}));
    ASSERT_TRUE(shown->transformButton());
    QTest::mouseClick(shown->transformButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return shown->transformMenu() && shown->transformMenu()->isVisible(); }));
    EXPECT_EQ(menuTexts(shown->transformMenu()),
              QStringList({u"isempty"_s, u"isnotempty"_s, u"lowercase"_s, u"prefix"_s, u"replace"_s,
                           u"suffix"_s, u"uppercase"_s}));
    // The spy has to be in place before the entry is triggered, or the signal could pass unseen.
    // Index 4 of the seven entries is "replace".
    QSignalSpy changed(shown, &ZTImportDefinitionField::transformationsChanged);
    shown->transformMenu()->actions().at(4)->trigger();
    // Two stored entries and the picked one make three rows, and the change must have been
    // signalled exactly once.
    ASSERT_TRUE(
        waitUntil([&] { return changed.size() == 1 && shown->transformationRows().size() == 3; }));
    // A picked function goes to the end of the list, so the last entry is the new one.
    const JsonObjectV2 added = ZTTransformation::entriesOf(shown->field()).last();
    EXPECT_EQ(added.getString(u"function"), u"replace"_s);
    EXPECT_EQ(added.getField(u"createdAt"), JsonValue(u"2026-12-28T10:00:00.000"_s));
    EXPECT_EQ(shown->transformationRows().last()->body(), Body::replaceEdit);

    // With all eight held there is nothing to offer and no button.
    ZTImportDefinitionField *full =
        card(fieldWith({u"isempty"_s, u"isnotempty"_s, u"lowercase"_s, u"PADDING"_s, u"prefix"_s,
                        u"replace"_s, u"suffix"_s, u"uppercase"_s}));
    EXPECT_FALSE(full->transformButton());
    // The duplicate button shows that the card did build its buttons, and that the transform
    // button alone is left out.
    ASSERT_TRUE(full->duplicateButton());
    // Removing one brings the button back.
    full->transformationRows().first()->removeButton()->press();
    // The first row is "isempty". Once it is gone, seven of the eight entries are held and there
    // is one function to offer again.
    ASSERT_TRUE(waitUntil([&] { return full->transformButton() != nullptr; }));
    EXPECT_EQ(ZTTransformation::entriesOf(full->field()).size(), 7);
}

// The transform button depends on the mode and the disabled flag alone; duplicate and remove need
// their callbacks as well. A row's own remove button follows the mode and the flag, so it is there
// even for the card without callbacks.
TEST_F(ImportDefinitionFieldTest, ButtonsOnlyInEditModeWithCallbacks)
{
    const struct
    {
        const char *what;
        Mode mode;
        bool disabled;
        bool callbacks;
        // The buttons the card is expected to show.
        bool transform, duplicate, remove;
    } cases[] = {
        {"editor", Mode::edit, false, true, true, true, true},
        {"no callbacks", Mode::edit, false, false, true, false, false},
        {"inactive definition", Mode::edit, true, true, false, false, false},
        {"viewer", Mode::view, false, true, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ZTImportDefinitionField *shown =
            card(fieldWith({u"prefix"_s}), c.mode, c.disabled, c.callbacks);
        EXPECT_EQ(shown->transformButton() != nullptr, c.transform);
        EXPECT_EQ(shown->duplicateButton() != nullptr, c.duplicate);
        EXPECT_EQ(shown->removeButton() != nullptr, c.remove);
        // The row is shown in all four cases, so a viewer still sees the transformations. The
        // check is fatal because the next one takes the first row.
        ASSERT_EQ(shown->transformationRows().size(), 1);
        EXPECT_EQ(shown->transformationRows().first()->removeButton() != nullptr,
                  c.mode == Mode::edit && !c.disabled);
    }
    // An item that is no object is kept in its place and not shown.
    ZTImportDefinitionField *mixed =
        card(object(uR"({"transformations":[7,{"function":"lowercase"}]})"_s));
    // Row 0 stands for array item 1 here, since the 7 has no row. Removing by the row's index
    // would take away the 7 and keep "lowercase"; the text "[7]" below shows that the right item
    // went.
    EXPECT_EQ(mixed->transformationRows().size(), 1);
    mixed->transformationRows().first()->removeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return mixed->transformationRows().isEmpty(); }));
    EXPECT_EQ(QString::fromUtf8(writeJson(mixed->field().getField(u"transformations"))), u"[7]"_s);

    // The row removed just above must not have called the card's own remove callback: with this
    // card's press the count comes to exactly 1.
    ZTImportDefinitionField *shown = card(fieldWith({}));
    shown->duplicateButton()->press();
    shown->removeButton()->press();
    EXPECT_EQ(duplicated, 1);
    EXPECT_EQ(removed, 1);
}

// After each edit the whole JSON text is compared with a copy changed by hand in one key. A lost
// unknown key such as "extra", or a write to a second key, would therefore show.
TEST_F(ImportDefinitionFieldTest, EditsWriteOnlyTheirOwnKey)
{
    const QString stored = uR"({"fieldname":"approved","use":true,"type":"Boolean","value":false,)"
                           uR"("mandatory":false,"uuid":"f1","extra":{"kept":[1,2]}})"_s;
    ZTImportDefinitionField *shown = card(object(stored));
    // The card's start: type, value and the active flag normalised, nothing else.
    JsonObjectV2 expected = object(stored);
    // This object is parsed anew rather than copied from the card's, as a copy would share the
    // card's changes and the comparison would prove nothing.
    ZTImportFieldList::prepareForCard(expected);
    EXPECT_EQ(shown->field().getString(u"type"), u"boolean"_s);
    EXPECT_EQ(shown->field().toString(), expected.toString());

    auto *name = editorOf<ZTMetadataEditorTextInput>(shown, u"fieldname"_s);
    ASSERT_TRUE(name && name->typeAheadInput());
    // The typed text lands behind the stored one: "approved" and "_on" give "approved_on".
    QTest::keyClicks(name->typeAheadInput()->input()->lineEdit(), u"_on"_s);
    expected.set(u"fieldname"_s, JsonValue(u"approved_on"_s));
    EXPECT_EQ(shown->field().toString(), expected.toString());

    auto *type = editorOf<ZTMetadataEditorComboBox>(shown, u"type"_s);
    ASSERT_TRUE(type);
    // The options can arrive after the editor is built, so the choice waits until all five are
    // there.
    ASSERT_TRUE(waitUntil([&] { return type->options().size() == 5; }));
    type->choose(u"date"_s);
    // Changing the type leaves the value as it stands, even though it was stored for a boolean.
    expected.set(u"type"_s, JsonValue(u"date"_s));
    EXPECT_EQ(shown->field().toString(), expected.toString());

    auto *mandatory = editorOf<ZTMetadataEditorCheckBox>(shown, u"mandatory"_s);
    ASSERT_TRUE(mandatory && mandatory->checkBox());
    // The click is a real mouse event on the button, so the button has to be on screen first.
    ASSERT_TRUE(waitUntil([&] { return mandatory->checkBox()->button()->isVisible(); }));
    QTest::mouseClick(mandatory->checkBox()->button(), Qt::LeftButton);
    expected.set(u"mandatory"_s, JsonValue(true));
    ASSERT_TRUE(waitUntil([&] { return shown->field().toString() == expected.toString(); }))
        << shown->field().toString().toStdString();
}

TEST_F(ImportDefinitionFieldTest, FieldNameSuggestsActiveDefinitionNames)
{
    // The suggestions come from the names in the store, which has to be filled before anything is
    // typed.
    runTask(m_definitions->fetch());
    const QStringList names = m_definitions->findAllNames();
    ASSERT_FALSE(names.isEmpty());
    // Three characters of an existing name, or the whole name if it is shorter, so there is at
    // least one name that begins with the typed text.
    const QString typed = names.first().left(3);
    ZTImportDefinitionField *shown = card(object(uR"({"fieldname":""})"_s));
    auto *name = editorOf<ZTMetadataEditorTextInput>(shown, u"fieldname"_s);
    ASSERT_TRUE(name && name->typeAheadInput());
    name->typeAheadInput()->input()->lineEdit()->setFocus();
    QTest::keyClicks(name->typeAheadInput()->input()->lineEdit(), typed);
    // The expected list comes from the same function that the core offers for suggestions. The
    // test thus covers the way from the store to the input's popup, not the matching rules
    // themselves.
    const QStringList offered = ZTImportFieldList::fieldNameSuggestions(names, typed);
    ASSERT_TRUE(waitUntil([&] { return name->typeAheadInput()->shownSuggestions() == offered; }))
        << name->typeAheadInput()->shownSuggestions().join(u',').toStdString();
}

// Function names are matched without regard to case, as "Padding" and "ISEMPTY" show. An entry the
// row has no body for, and a "prefix" whose parameter is no object, both fall back to a
// placeholder.
TEST_F(ImportDefinitionFieldTest, RowBodiesPerFunction)
{
    const struct
    {
        const char *entry;
        Body body;
        // The text the row shows: empty for bodies made of inputs, the entry's own JSON for a
        // placeholder.
        QString shown;
    } cases[] = {
        {R"({"function":"Padding","params":[{"template":"000"}]})", Body::textParameter, {}},
        {R"({"function":"lowercase"})", Body::description, u"Make text lowercase"_s},
        {R"({"function":"ISEMPTY"})", Body::description,
         u"Set boolean 'true' if empty, 'false' when not empty"_s},
        {R"({"function":"replace","params":[{"search":"a","replace":"b"}]})",
         Body::replaceEdit,
         {}},
        {R"({"function":"trim","uuid":"t"})", Body::placeholder,
         uR"({"function":"trim","uuid":"t"})"_s},
        {R"({"function":"prefix","params":[7]})", Body::placeholder,
         uR"({"function":"prefix","params":[7]})"_s},
    };
    // Has to exist before the first row is built, because the warnings counted below come up while
    // the rows are made.
    testing::CapturedLog log(u"ZTImportDefinitionTransformation"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        ZTImportDefinitionTransformation *shown = row(object(QString::fromUtf8(c.entry)));
        EXPECT_EQ(shown->body(), c.body);
        // For a placeholder this also shows that the entry was left alone: no id or customerId was
        // added to its JSON.
        EXPECT_EQ(shown->shownText(), c.shown);
        // Every body can be removed in edit mode; only replace adds.
        ASSERT_TRUE(shown->removeButton());
        EXPECT_EQ(shown->addButton() != nullptr, c.body == Body::replaceEdit);
    }
    // One warning for each of the two placeholder entries, "trim" and the "prefix" with the
    // parameter 7; the other four stay quiet.
    EXPECT_EQ(log.messages(u"ZTImportDefinitionTransformation"_s, Level::WARNING).size(), 2);
    // In view mode a replace entry gets its own body even when it has no pairs at all.
    EXPECT_EQ(row(object(uR"({"function":"replace","params":[]})"_s), Mode::view)->body(),
              Body::replaceView);
}

TEST_F(ImportDefinitionFieldTest, ParameterEditsKeepTheOtherKeys)
{
    JsonObjectV2 prefix = object(uR"({"function":"prefix","params":[{"text":"A_","uuid":"p"}]})"_s);
    ZTImportDefinitionTransformation *shown = row(prefix);
    // Attaching gave the parameter what it lacked.
    EXPECT_EQ(
        prefix.toString(),
        uR"({"function":"prefix","params":[{"text":"A_","uuid":"p","id":0,"customerId":2}]})"_s);
    // The uuid "p" was there and stays; only id and customerId were added, behind the existing
    // keys.
    auto *editor =
        dynamic_cast<ZTMetadataEditorTextInput *>(shown->parameterForm()->getEditor(u"text"_s));
    ASSERT_TRUE(editor && editor->input());
    EXPECT_EQ(editor->input()->text(), u"A_"_s);
    // The key goes in behind "A_", and the test's own object holds "A_x" at once, without a save
    // step.
    QTest::keyClicks(editor->input()->lineEdit(), u"x"_s);
    EXPECT_EQ(
        prefix.toString(),
        uR"({"function":"prefix","params":[{"text":"A_x","uuid":"p","id":0,"customerId":2}]})"_s);

    // Replace pairs: edited in place, added, and never all removed.
    JsonObjectV2 replace =
        object(uR"({"function":"replace","params":[{"search":"a","replace":"b","uuid":"r"}]})"_s);
    ZTImportDefinitionTransformation *pairs = row(replace);
    ASSERT_EQ(pairs->pairInputs().size(), 1);
    // Each pair holds the search input first and the replacement second, so this turns "b" into
    // "bc".
    QTest::keyClicks(pairs->pairInputs().first().second->lineEdit(), u"c"_s);
    pairs->addButton()->press();
    ASSERT_TRUE(waitUntil([&] { return pairs->pairInputs().size() == 2; }));
    // The stored pair keeps its uuid and got id and customerId when the row was built. The added
    // one has just a uuid, "new-1", the first one drawn in this test because the earlier
    // parameters brought their own.
    EXPECT_EQ(QString::fromUtf8(writeJson(replace.getField(u"params"))),
              uR"([{"search":"a","replace":"bc","uuid":"r","id":0,"customerId":2},)"
              uR"({"search":"","replace":"","uuid":"new-1"}])"_s);
    // Takes away the "bc" pair; the empty pair "new-1" moves up to index 0.
    pairs->pairRemoveButtons().at(0)->press();
    ASSERT_TRUE(waitUntil([&] { return pairs->pairInputs().size() == 1; }));
    // Removing the last pair puts a fresh empty one in its place.
    pairs->pairRemoveButtons().at(0)->press();
    // There is one remove button before and after this press, so the count alone would be met too
    // early. The uuid changing from "new-1" to "new-2" tells that the pair was replaced.
    ASSERT_TRUE(waitUntil([&] {
        return pairs->pairRemoveButtons().size() == 1 &&
               ZTTransformation::replacePairs(replace).first().getString(u"uuid") == u"new-2";
    }));
    EXPECT_EQ(QString::fromUtf8(writeJson(replace.getField(u"params"))),
              uR"([{"search":"","replace":"","uuid":"new-2"}])"_s);
}

} // namespace zt::test_import_definition_field
