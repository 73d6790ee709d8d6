/*
 * Builds metadata editors from their registrations and checks what they show, what getValue gives
 * back, and when a change is reported. EditorWorld holds one definition, one record, an optional
 * edit session and a counter of change callbacks; make puts these into a parameter map and has the
 * matching registration create the editor. Stored values, active flags and the session are set
 * before make, so that the editor starts from them. DateWorld adds a shown window around the same
 * world, because the date pickers are opened by clicks and found among that window's children.
 * Where an answer or a layout comes later, the code waits for it with waitUntil instead of
 * checking at once.
 */
#include "metadata_fixture.h"

#include "core/edit/zt_record_edit_session.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/form/zt_form_field.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "zt_until.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QPointer>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zt {
namespace metadata_editors_test {

using namespace Qt::StringLiterals;

// One editor of a field "f" on a record of its own, with the settings given.
struct EditorWorld
{
    // The settings are copied one by one onto an empty definition, so a field that is not named
    // here keeps whatever the empty definition has. The name is both the definition's name and the
    // key under which store writes to the record.
    explicit EditorWorld(const QString &inputType, JsonMap settings = {}, QString name = u"f"_s)
    {
        definition = CorvaneMetadataDefinition::empty();
        definition.name = std::move(name);
        definition.inputType = inputType;
        for (const auto &[key, value] : settings.entries())
            definition.settings.setField(key, value);
        record = std::shared_ptr<IDatabaseObject>(
            IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    }
    // The client's editor of the type (the dummy error's by its tag), through its registration.
    template <class Editor>
    std::unique_ptr<Editor> make(bool disabled = false, ViewType viewType = ViewType::form)
    {
        // Puts together the parameters an editor is created from. Each call reads the world as it
        // is now, so a test can change the record or the definition and call it again to get a
        // second editor over the same record.
        JsonMap map;
        map.set(u"disabled"_s, disabled);
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        // The callback holds a pointer to this world, so the world must stay where it is and
        // outlive the editor. The tests get this by declaring the world before the editor, which
        // destroys the editor first.
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++changes; }));
        // The session is optional and is read only here, so it has to be assigned before make is
        // called; a later assignment does not reach an editor that already exists.
        if (session)
            map.set(u"session"_s, MetadataViewerParameters::sessionValue(session));
        for (const ZTMetadataTypeRegistration &row :
             ZTMetadataTypeRegistrations::instance().rows()) {
            // A definition with an empty input type cannot be told apart by type, so rows that
            // have a tag are then compared by tag. EditorWorld with QString() therefore lands on
            // the dummy error's row, while "FloatInput" is matched by type and ignores the tags.
            const bool byTag = definition.inputType.isEmpty() && !row.editorTag.isEmpty();
            if (!row.editor || (!byTag && row.inputType != definition.inputType) ||
                (byTag && row.editorTag != u"zt-metadata-editor-dummy-error"))
                continue;
            // The editor is created without a parent, so the returned unique_ptr is its only owner
            // until a test gives it a parent or releases it.
            auto *editor =
                dynamic_cast<Editor *>(row.editor(ZTComponentContext{}, u"k"_s, map, nullptr));
            if (editor)
                editor->resize(400, 200);
            // The first matching row decides. If its editor is not of the type asked for, the cast
            // gives null and so does make, which is why tests check the pointer before using it.
            return std::unique_ptr<Editor>(editor);
        }
        return nullptr;
    }
    // Writes straight to the record, past the session and without counting a change.
    void store(const FieldValue &value) { record->setField(definition.name, value); }

    CorvaneMetadataDefinition definition;
    std::shared_ptr<IDatabaseObject> record;
    std::shared_ptr<ZTRecordEditSession> session;
    // Counts calls of the valueChangedCallback from the editors made by this world. Setting a
    // value from code is expected to leave it alone, so it tells user edits from programmatic
    // ones.
    int changes = 0;
};

// A label that has no wrapper counts as not greyed, so the result is false both for a missing
// wrapper and for one whose flag is off.
bool metadataEditorsGreyed(const ZTLabel &label)
{
    return label.disabledWrapper() && label.disabledWrapper()->isDisabledFlag();
}

JsonMap settingsOf(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    JsonMap map;
    for (const auto &[key, value] : entries)
        map.set(key, value);
    return map;
}

// Each row goes through three stages: the text shown at the start, the value read back while
// untouched, and the value read after setValue. The start text and the untouched value can differ:
// with nothing stored, the integer editor shows "0" but still gives back none.
TEST(MetadataEditors, NumbersStartReadAndSet)
{
    struct Case
    {
        const char *what;
        QString type;
        FieldValue stored;
        QString startText;
        // Goes in through setValue and not through key events, so no change may be reported for
        // it.
        QString typed;
        FieldValue read;
    };
    // The expected values show how differently the types read text: "12.7" is cut to 12, "1,5"
    // takes the comma as a decimal point and gives 1.5, and "x" in a float field comes back as the
    // text "x". Empty text becomes 0 for integer and currency.
    const Case cases[] = {
        {"integer cut", u"IntegerInput"_s, qint64(4), u"4"_s, u"12.7"_s, qint64(12)},
        {"integer empty", u"IntegerInput"_s, FieldValue(), u"0"_s, u""_s, qint64(0)},
        {"float comma", u"FloatInput"_s, 2.5, u"2.5"_s, u"1,5"_s, 1.5},
        {"float none", u"FloatInput"_s, FieldValue(), u"0.0"_s, u"x"_s, u"x"_s},
        {"currency", u"CurrencyInput"_s, 1234.5, u"1234.50"_s, u""_s, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The minimum is given as the text "0x2" to show that a setting may be hexadecimal text;
        // it must arrive as 2. The maximum 9.5 stays 9.5 for float and currency but becomes 9 for
        // the integer kind.
        EditorWorld world(c.type, settingsOf({{u"minimumValue"_s, JsonValue(u"0x2"_s)},
                                              {u"maximumValue"_s, JsonValue(9.5)}}));
        world.store(c.stored);
        const auto editor = world.make<ZTMetadataEditorNumberInput>();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->input(), nullptr);
        EXPECT_EQ(editor->input()->text(), c.startText);
        EXPECT_EQ(editor->getValue(), c.type == u"CurrencyInput" ? FieldValue(1234.5) : c.stored)
            << "unchanged while untouched";
        EXPECT_DOUBLE_EQ(editor->input()->options().minimum, 2);
        EXPECT_DOUBLE_EQ(editor->input()->options().maximum,
                         editor->kind() == ZTMetadataEditorNumberInput::Kind::integer ? 9 : 9.5);
        // The limits do not clamp a value set from code: the first row reads back 12 although its
        // maximum is 9.
        editor->setValue(c.typed);
        EXPECT_EQ(editor->getValue(), c.read);
        EXPECT_EQ(world.changes, 0) << "setValue reports nothing";
        EXPECT_FALSE(editor->input()->options().withBorder);
    }
}

TEST(MetadataEditors, DisabledEditorsGiveTheHeldValueAndSetIntoTheSession)
{
    struct Case
    {
        QString type;
        FieldValue stored;
        QString shown;
    };
    const Case cases[] = {
        {u"IntegerInput"_s, u"12a"_s, u"12a"_s},    {u"FloatInput"_s, FieldValue(), u"--"_s},
        {u"CurrencyInput"_s, 1234.5, u"1234.50"_s}, {u"TextArea"_s, u"{\"a\":1}"_s, u"{\"a\":1}"_s},
        {u"EMailInput"_s, FieldValue(), u"--"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        EditorWorld world(c.type);
        world.store(c.stored);
        // With a session present, a disabled editor has a place to put a set value without
        // touching the record. It must exist before make, which passes it on.
        world.session = std::make_shared<ZTRecordEditSession>(world.record);
        // Asks for the list view on purpose: the label inside must still report the form view, so
        // the editor does not hand its own view type down.
        const auto editor = world.make<ZTMetadataEditorBase>(true, ViewType::list);
        ASSERT_NE(editor, nullptr);
        auto *label = editor->findChild<ZTLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(editor->findChild<ZTTextInput *>(), nullptr);
        EXPECT_EQ(label->viewType(), ViewType::form);
        // The held value comes back as stored, without conversion: the integer field returns the
        // text "12a", and an empty field returns none, not a placeholder.
        EXPECT_EQ(editor->getValue(), c.stored);
        editor->setValue(u"77"_s);
        EXPECT_EQ(world.session->value(u"f"_s), FieldValue(u"77"_s)) << "into the session";
        // The three checks belong together: the session holds "77", the record keeps its old
        // value, and getValue follows the session rather than the record.
        EXPECT_EQ(world.record->getField(u"f"_s), c.stored) << "the record is not written";
        EXPECT_EQ(editor->getValue(), FieldValue(u"77"_s));
        EXPECT_EQ(world.changes, 0);
    }
}

// Each row combines the form's disabled flag, the active flags of record and definition, and the
// readOnly setting, and says whether the editor may still be used.
TEST(MetadataEditors, TheDisabledRulesOfTheActiveFieldAndTheReadOnlySetting)
{
    struct Case
    {
        const char *what;
        QString type, name;
        bool disabled, recordActive, definitionActive, readOnly;
        bool editable;
    };
    // The rows come in contrasts. A CheckBox on the field "active" stays usable on an inactive
    // record, since otherwise the record could not be switched on again, but a
    // LockedByApprovalCheckBox on that same field does not. The readOnly setting stops the text
    // area and leaves the e-mail editor editable.
    const Case cases[] = {
        {"active on an inactive record", u"CheckBox"_s, u"active"_s, false, false, true, false,
         true},
        {"active, disabled form", u"CheckBox"_s, u"active"_s, true, true, true, false, false},
        {"active, inactive definition", u"IntegerCheckBox"_s, u"active"_s, false, true, false,
         false, false},
        {"locked by approval on an inactive record", u"LockedByApprovalCheckBox"_s, u"active"_s,
         false, false, true, false, false},
        {"read-only text area", u"TextArea"_s, u"f"_s, false, true, true, true, false},
        {"read-only e-mail stays editable", u"EMailInput"_s, u"f"_s, false, true, true, true, true},
        {"date on an inactive record", u"DateInput"_s, u"f"_s, false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld world(c.type, settingsOf({{u"readOnly"_s, JsonValue(c.readOnly)}}), c.name);
        // Both flags are set before make, so the editor is created under the state the row
        // describes.
        world.record->active = c.recordActive;
        world.definition.active = c.definitionActive;
        const auto editor = world.make<ZTMetadataEditorBase>(c.disabled);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(!editor->shouldRenderDisabled(), c.editable);
        // Only the check box rows get this further check: such an editor holds either a check box
        // or a viewer, never both and never neither. For the text and date rows the cast gives
        // null and the block is skipped.
        if (auto *box = dynamic_cast<ZTMetadataEditorCheckBoxBase *>(editor.get())) {
            EXPECT_EQ(box->checkBox() != nullptr, c.editable);
            EXPECT_EQ(box->viewer() != nullptr, !c.editable);
        }
    }
}

TEST(MetadataEditors, CheckBoxesStartTickAndSet)
{
    EditorWorld plain(u"CheckBox"_s);
    // The blanks and the capital are part of the case: " Ja " must still be recognised as a yes.
    plain.store(u" Ja "_s);
    const auto box = plain.make<ZTMetadataEditorCheckBoxBase>();
    EXPECT_TRUE(box->checked()) << "a text start by the yes-words";
    // A real click is used because it has to go the user's way: it unticks the box and reports one
    // change. The setValue after it accepts "waar" as true.
    QTest::mouseClick(box->checkBox()->button(), Qt::LeftButton);
    EXPECT_EQ(box->getValue(), FieldValue(false));
    EXPECT_EQ(plain.changes, 1);
    box->setValue(u"waar"_s);
    EXPECT_EQ(box->getValue(), FieldValue(true));

    struct Case
    {
        FieldValue stored;
        bool checked;
    };
    // A stored start value ticks the box only when it is a number above zero: 2 ticks and is read
    // back as 1, while -1, "abc" and none all read back as 0.
    for (const Case &c : {Case{qint64(2), true}, Case{qint64(-1), false}, Case{u"abc"_s, false},
                          Case{FieldValue(), false}}) {
        EditorWorld world(u"IntegerCheckBox"_s);
        world.store(c.stored);
        const auto editor = world.make<ZTMetadataEditorCheckBoxBase>();
        EXPECT_EQ(editor->getValue(), FieldValue(qint64(c.checked ? 1 : 0)));
    }
    EditorWorld integer(u"IntegerCheckBox"_s);
    const auto editor = integer.make<ZTMetadataEditorCheckBoxBase>();
    // Setting follows another rule than starting. The text "x" ticks the box here, though a stored
    // "abc" leaves it unticked above; " 0 " is trimmed and unticks it.
    editor->setValue(u"x"_s);
    EXPECT_EQ(editor->getValue(), FieldValue(qint64(1)));
    editor->setValue(u" 0 "_s);
    EXPECT_EQ(editor->getValue(), FieldValue(qint64(0)));
    EXPECT_EQ(integer.changes, 0);
}

TEST(MetadataEditors, TextAreaEmailAndLocaleTextGiveBackWhatWasNotEdited)
{
    EditorWorld area(u"TextArea"_s, settingsOf({{u"emptyAllowed"_s, JsonValue(true)}}));
    area.store(u"{\"a\":1}"_s);
    const auto text = area.make<ZTMetadataEditorTextArea>();
    ASSERT_NE(text->input(), nullptr);
    // The text area lays stored JSON out over several lines for reading, but that layout is not an
    // edit, so the untouched editor still returns the compact text.
    EXPECT_EQ(text->input()->text(), u"{\n  \"a\": 1\n}"_s);
    EXPECT_EQ(text->getValue(), FieldValue(u"{\"a\":1}"_s)) << "unchanged while untouched";
    // The text is put in first and an empty replacement follows, which goes through the editor's
    // own editing path. After both, exactly one change has been counted and the value is read from
    // the text instead of the stored field.
    text->input()->setText(u" -- "_s);
    text->replaceSelection(QString());
    EXPECT_TRUE(isNone(text->getValue())) << "edited: \"--\" is empty, and empty is none";
    EXPECT_EQ(area.changes, 1);

    EditorWorld mail(u"EMailInput"_s);
    const auto email = mail.make<ZTMetadataEditorEMailInput>();
    ASSERT_NE(email->input(), nullptr);
    // An empty address is displayed as "--", and that placeholder itself counts as an invalid
    // address, hence the invalid colour from the start.
    EXPECT_EQ(email->input()->text(), u"--"_s);
    EXPECT_EQ(email->input()->effectiveTextColor(), ZTMetadataEditorEMailInput::invalidColor());
    email->input()->clear();
    QTest::keyClicks(email->input()->editor(), u" anna@example.org "_s);
    EXPECT_TRUE(email->isValid()) << "the blanks around it do not count";
    EXPECT_NE(email->input()->effectiveTextColor(), ZTMetadataEditorEMailInput::invalidColor());
    EXPECT_EQ(email->getValue(), FieldValue(u"anna@example.org"_s)) << "trimmed";
    // A lone blank is trimmed to nothing, and this editor then gives "--" back, unlike the text
    // area above, which gives none.
    email->input()->clear();
    QTest::keyClicks(email->input()->editor(), u" "_s);
    EXPECT_EQ(email->getValue(), FieldValue(u"--"_s));

    EditorWorld locale(u"LocaleTextInput"_s);
    // The stored value has no Dutch text and has a German one, for which no field is looked up
    // here. That covers both a missing language and one that must survive an edit.
    locale.store(JsonBlob::fromString(u"{\"en_US\":\"Hi\",\"de_DE\":\"Hallo\"}"_s));
    const auto bilingual = locale.make<ZTMetadataEditorLocaleTextInputBase>();
    ASSERT_NE(bilingual->input(), nullptr);
    ZTTextInput *dutch = bilingual->input()->field(u"nl_NL"_s);
    ASSERT_NE(dutch, nullptr);
    EXPECT_EQ(dutch->text(), u""_s);
    EXPECT_EQ(bilingual->input()->field(u"en_US"_s)->text(), u"Hi"_s);
    QTest::keyClicks(dutch->editor(), u"Hoi"_s);
    // Editing one language must merge into the stored value instead of replacing it: "Hoi" is
    // added, while "Hi" and "Hallo" stay.
    const FieldValue merged = bilingual->getValue();
    ASSERT_TRUE(std::holds_alternative<JsonBlob>(merged));
    const JsonBlob &blob = std::get<JsonBlob>(merged);
    EXPECT_EQ(blob.getField(u"nl_NL").toString(), u"Hoi"_s);
    EXPECT_EQ(blob.getField(u"en_US").toString(), u"Hi"_s);
    EXPECT_EQ(blob.getField(u"de_DE").toString(), u"Hallo"_s) << "the third key is kept";

    EditorWorld plain(u"LocaleTextAreaInput"_s);
    // A plain text without language keys fills both fields, so neither language starts empty.
    plain.store(u"Welkom"_s);
    const auto opened = plain.make<ZTMetadataEditorLocaleTextInputBase>();
    EXPECT_EQ(opened->input()->field(u"nl_NL"_s)->text(), u"Welkom"_s);
    EXPECT_EQ(opened->input()->field(u"en_US"_s)->text(), u"Welkom"_s);
    // A second editor over the same record, this time disabled and without a session. The set
    // value is dropped here, and both the record and the editor keep "Welkom".
    const auto shown = plain.make<ZTMetadataEditorLocaleTextInputBase>(true);
    shown->setValue(u"{\"nl_NL\":\"Nieuw\"}"_s);
    EXPECT_EQ(plain.record->getField(u"f"_s), FieldValue(u"Welkom"_s)) << "disabled: unchanged";
    EXPECT_EQ(shown->getValue(), FieldValue(u"Welkom"_s));
}

TEST(MetadataEditors, TheDummiesShowTheirTextAndGiveItBack)
{
    EditorWorld world(u"Dummy"_s);
    const auto editable = world.make<ZTMetadataEditorDummyBase>();
    ASSERT_NE(editable->text(), nullptr);
    EXPECT_EQ(editable->text()->text(), u""_s);
    // The flag changes between two make calls, so the same world gives first an editable editor
    // with a text input and then one with a value label. The disabled parameter stays false for
    // both, which is why the label is not greyed.
    world.record->active = false;
    const auto inactive = world.make<ZTMetadataEditorDummyBase>();
    ASSERT_NE(inactive->valueLabel(), nullptr);
    EXPECT_EQ(inactive->valueLabel()->shownText(), u"--"_s);
    EXPECT_FALSE(metadataEditorsGreyed(*inactive->valueLabel()))
        << "not greyed without the parameter";
    // The "--" is only shown; the value behind it remains none.
    EXPECT_TRUE(isNone(inactive->getValue()));

    // The empty input type makes the lookup go by tag and pick the dummy error editor.
    EditorWorld error{QString()};
    error.store(ZTMetadataEditorDummyError::reason());
    const auto reason = error.make<ZTMetadataEditorDummyBase>(true, ViewType::list);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->valueLabel()->shownText(), ZTMetadataEditorDummyError::reason());
    EXPECT_TRUE(metadataEditorsGreyed(*reason->valueLabel()));
    // The reason is fixed: a set value is ignored and the same text is given back.
    reason->setValue(u"x"_s);
    EXPECT_EQ(reason->getValue(), FieldValue(ZTMetadataEditorDummyError::reason()));
}

TEST(MetadataEditors, TextAndDateEditorsTakeTheFormFieldsWidth)
{
    // The field box keeps a child that does not ask for the width at its own, which cut an
    // address and put the date buttons right after the date.
    for (const QString &type :
         {u"DateInput"_s, u"TextArea"_s, u"EMailInput"_s, u"LocaleTextInput"_s}) {
        SCOPED_TRACE(type.toStdString());
        EditorWorld world(type);
        QWidget window;
        window.resize(900, 400);
        auto *column = new QVBoxLayout(&window);
        // Ownership passes from the unique_ptr to the widget tree of the window. The window is
        // declared after the world, so it is destroyed first and takes the editor with it while
        // the world still exists.
        QWidget *editor = world.make<ZTMetadataEditorBase>().release();
        ASSERT_NE(editor, nullptr);
        column->addWidget(new ZTFormField({.label = [] { return u"f"_s; }, .child = editor}));
        window.show();
        // The data cell is 450 wide; on its own, each of these is at most half that.
        EXPECT_TRUE(waitUntil([&] { return editor->width() >= 400; })) << editor->width();
    }
}

// A date editor in a shown window, its pickers answered as a user would.
struct DateWorld
{
    explicit DateWorld(const QString &type, bool emptyAllowed = true)
        : world(type, settingsOf({{u"emptyAllowed"_s, JsonValue(emptyAllowed)}}))
    {
        // The window is shown before an editor exists, so an editor opened later can take real
        // mouse clicks.
        window.resize(800, 600);
        window.show();
    }
    void open()
    {
        // Call this after storing the start value. The editor becomes a child of the window, and
        // since setParent hides a widget, it has to be shown again afterwards.
        editor = world.make<ZTMetadataEditorDateInputBase>();
        editor->setParent(&window);
        editor->show();
    }
    template <class Dialog>
    Dialog *waitForPicker()
    {
        // Gives null when no picker is ready in time. Waiting for isProcessing to end matters
        // because a dialog that is found but still busy is not yet ready for the clicks that
        // follow.
        Dialog *found = nullptr;
        const bool shown = waitUntil([&] {
            found = window.findChild<Dialog *>();
            return found && !found->isProcessing();
        });
        return shown ? found : nullptr;
    }
    bool pickersGone()
    {
        // Checks for both kinds of dialog, because choosing a date and time passes through one
        // after the other.
        return waitUntil([&] {
            return !window.findChild<ZTDatePickerDialog *>() &&
                   !window.findChild<ZTTimePickerDialog *>();
        });
    }

    // The order of these members matters on destruction, which runs backwards: the editor goes
    // first and leaves the window's children, so the window does not delete it again, and the
    // world its callback points to goes last.
    EditorWorld world;
    QWidget window;
    std::unique_ptr<ZTMetadataEditorDateInputBase> editor;
};

TEST(MetadataEditors, DatesShowClearAndSetTheirValue)
{
    const qint64 evening = QDateTime(QDate(2026, 5, 15), QTime(18, 30, 5)).toMSecsSinceEpoch();
    DateWorld date(u"DateTimeInput"_s);
    date.world.store(QString::number(evening));
    date.open();
    EXPECT_EQ(date.editor->getValue(), FieldValue(evening)) << "a text start by the integer rule";
    EXPECT_EQ(date.editor->valueLabel()->shownText(), u"2026-05-15 - 18:30:05"_s);
    EXPECT_TRUE(date.editor->clearButton()->isVisible());

    struct Case
    {
        FieldValue given;
        qint64 expected;
    };
    const qint64 midnight = QDate(2026, 1, 2).startOfDay().toMSecsSinceEpoch();
    // The rows build on each other. "not a date" is expected to leave the midnight set by the row
    // before it, so the order must be kept. The last row sets none, which gives timestamp 0, and
    // the label and clear button are checked in that state.
    for (const Case &c : {Case{u"2026-01-02"_s, midnight}, Case{u"not a date"_s, midnight},
                          Case{qint64(5000), 5000}, Case{FieldValue(), 0}}) {
        date.editor->setValue(c.given);
        EXPECT_EQ(date.editor->timestamp(), c.expected);
    }
    EXPECT_EQ(date.editor->valueLabel()->shownText(), u"--"_s);
    EXPECT_FALSE(date.editor->clearButton()->isVisible());
    date.editor->setValue(qint64(5000));
    QTest::mouseClick(date.editor->clearButton(), Qt::LeftButton);
    EXPECT_EQ(date.editor->getValue(), FieldValue(qint64(0)));
    EXPECT_EQ(date.world.changes, 1) << "only the user's clear is reported";

    DateWorld strict(u"DateInput"_s, false);
    // A non-zero timestamp is stored so that the hidden clear button can only come from
    // emptyAllowed being off, not from an empty value.
    strict.world.store(qint64(5000));
    strict.open();
    EXPECT_FALSE(strict.editor->clearButton()->isVisible()) << "no clear without emptyAllowed";
}

TEST(MetadataEditors, ThePickersSetTheDateAndTimeOrChangeNothing)
{
    DateWorld day(u"DateInput"_s);
    day.open();
    QTest::mouseClick(day.editor->browseButton(), Qt::LeftButton);
    auto *picker = day.waitForPicker<ZTDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate::currentDate()) << "no value: today";
    picker->calendar()->setSelectedDate(QDate(2026, 3, 4));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    // The picker's answer arrives after the click returns, so the code waits for the counter
    // before it reads the timestamp.
    ASSERT_TRUE(waitUntil([&] { return day.world.changes == 1; }));
    EXPECT_EQ(day.editor->timestamp(), QDate(2026, 3, 4).startOfDay().toMSecsSinceEpoch());

    DateWorld time(u"DateTimeInput"_s);
    const qint64 stored = QDateTime(QDate(2026, 5, 15), QTime(9, 41, 7)).toMSecsSinceEpoch();
    time.world.store(stored);
    time.open();
    QTest::mouseClick(time.editor->browseButton(), Qt::LeftButton);
    picker = time.waitForPicker<ZTDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2026, 6, 1));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    auto *clock = time.waitForPicker<ZTTimePickerDialog>();
    ASSERT_NE(clock, nullptr);
    // The clock starts from hours and minutes only: the stored 09:41:07 appears as 09:41:00.
    EXPECT_EQ(clock->timeEdit()->time(), QTime(9, 41)) << "the stored time of day";
    // Cancelling the second dialog also discards the date already accepted in the first; a
    // half-finished choice of 1 June must not reach the editor.
    QTest::mouseClick(clock->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(time.pickersGone());
    EXPECT_EQ(time.editor->timestamp(), stored) << "dismissed: unchanged";
    EXPECT_EQ(time.world.changes, 0);

    QTest::mouseClick(time.editor->browseButton(), Qt::LeftButton);
    picker = time.waitForPicker<ZTDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2026, 6, 1));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    clock = time.waitForPicker<ZTTimePickerDialog>();
    ASSERT_NE(clock, nullptr);
    // The seconds are given to show that they are dropped: 07:05:30 ends up as 07:05:00 on the
    // chosen day.
    clock->timeEdit()->setTime(QTime(7, 5, 30));
    QTest::mouseClick(clock->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return time.world.changes == 1; }));
    EXPECT_EQ(time.editor->timestamp(),
              QDateTime(QDate(2026, 6, 1), QTime(7, 5)).toMSecsSinceEpoch());

    // An answer after the editor went is dropped.
    DateWorld gone(u"DateInput"_s);
    gone.open();
    QTest::mouseClick(gone.editor->browseButton(), Qt::LeftButton);
    picker = gone.waitForPicker<ZTDatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The editor is destroyed while its picker is still open. The picker belongs to the window's
    // tree and survives, so its OK button can still be clicked, and the answer must neither count
    // a change nor write to the record.
    gone.editor.reset();
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(gone.pickersGone());
    EXPECT_EQ(gone.world.changes, 0);
    EXPECT_TRUE(isNone(gone.world.record->getField(u"f"_s)));
}

} // namespace metadata_editors_test
} // namespace zt
