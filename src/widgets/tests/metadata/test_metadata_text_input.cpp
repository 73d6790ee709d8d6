#include "text_fields_fixture.h"

#include "pkg_core/i_uuid_factory.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/json/zt_json_editor.h"
#include "widgets/inputs/zt_password_input.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::text_fields_test {
namespace text_input_test {

using Mode = ZTMetadataInputtypesEditorsTextInputMode;

void typeInto(ZTTextInput *input, const QString &text)
{
    QWidget *editor = input->editor();
    editor->setFocus();
    if (auto *line = input->lineEdit())
        line->selectAll();
    else
        input->textEdit()->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

TEST(MetadataTextInput, PlainModeShowsAndNormalisesItsText)
{
    struct Case
    {
        const char *what;
        FieldValue stored;
        QString settings;
        QString shown;
        QString typed; // empty: read untouched
        FieldValue value;
    };
    const Case cases[] = {
        {"missing", FieldValue(), u"{}"_s, u"--"_s, {}, u""_s},
        {"missing, empty allowed",
         FieldValue(),
         uR"({"emptyAllowed":true})"_s,
         u"--"_s,
         {},
         FieldValue()},
        {"blanks trimmed", u"x"_s, u"{}"_s, u"x"_s, u"  a b  "_s, u"a b"_s},
        {"null kept", u"x"_s, u"{}"_s, u"x"_s, u"null"_s, u"null"_s},
        {"null as none", u"x"_s, uR"({"emptyAllowed":true})"_s, u"x"_s, u"null"_s, FieldValue()},
        {"default shown", FieldValue(), uR"({"defaultValue":"d"})"_s, u"d"_s, {}, u"d"_s},
        {"number as text", qint64(12), u"{}"_s, u"12"_s, {}, u"12"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(u"TextInput"_s, c.settings);
        world.store(c.stored);
        std::unique_ptr<ZTMetadataEditorTextInput> editor(world.edit<ZTMetadataEditorTextInput>());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mode(), Mode::text);
        ASSERT_NE(editor->input(), nullptr);
        EXPECT_EQ(editor->input()->text(), c.shown);
        EXPECT_FALSE(editor->input()->isMultiLine());
        EXPECT_EQ(editor->generateButton(), nullptr);
        if (!c.typed.isNull()) {
            typeInto(editor->input(), c.typed);
            EXPECT_GT(*world.changes, 0) << "a typed change reports";
        }
        EXPECT_EQ(editor->getValue(), c.value);
    }
}

TEST(MetadataTextInput, JsonLikeTextsTakeFiveLinesAndSetValueReportsNothing)
{
    // The mode looks at the field only: a JSON-like default stays text.
    TextFieldWorld byDefault(u"TextInput"_s, uR"({"defaultValue":"{\"a\":1}"})"_s);
    std::unique_ptr<ZTMetadataEditorTextInput> fromDefault(
        byDefault.edit<ZTMetadataEditorTextInput>());
    EXPECT_EQ(fromDefault->mode(), Mode::text);
    ASSERT_NE(fromDefault->input(), nullptr);
    EXPECT_EQ(fromDefault->input()->text(), u"{\"a\":1}"_s);
    EXPECT_TRUE(fromDefault->input()->isMultiLine());

    // A text mode given over a JSON value: five lines, and suggestions are not used.
    TextFieldWorld given(u"TextInput"_s);
    given.store(u"[1,2]"_s);
    given.extra.set(u"mode"_s, ZTMetadataEditorTextInput::modeValue(Mode::text));
    given.extra.set(u"suggestionsCallback"_s,
                    ZTMetadataEditorTextInput::suggestionsValue(
                        [](QString) -> QCoro::Task<QStringList> { co_return QStringList(); }));
    std::unique_ptr<ZTMetadataEditorTextInput> editor(given.edit<ZTMetadataEditorTextInput>());
    EXPECT_EQ(editor->typeAheadInput(), nullptr);
    ASSERT_NE(editor->input(), nullptr);
    EXPECT_TRUE(editor->input()->isMultiLine());

    editor->setValue(u"set"_s);
    EXPECT_EQ(editor->input()->text(), u"set"_s);
    EXPECT_EQ(editor->getValue(), FieldValue(u"set"_s));
    EXPECT_EQ(*given.changes, 0);
    EXPECT_EQ(given.record->getField(u"f"_s), FieldValue(u"[1,2]"_s)) << "the record untouched";
}

TEST(MetadataTextInput, SuggestionsAreAskedAndAChosenOneIsTheValue)
{
    TextFieldWorld world(u"TextInput"_s);
    world.store(u"a"_s);
    QStringList asked;
    world.extra.set(u"suggestionsCallback"_s,
                    ZTMetadataEditorTextInput::suggestionsValue(
                        [&asked](QString text) -> QCoro::Task<QStringList> {
                            asked.append(text);
                            co_return QStringList{text + u"1"_s, text + u"2"_s};
                        }));
    QWidget window;
    auto *editor = world.edit<ZTMetadataEditorTextInput>(&window);
    window.resize(400, 300);
    window.show();
    ASSERT_NE(editor->typeAheadInput(), nullptr);
    EXPECT_EQ(editor->input(), nullptr);
    EXPECT_EQ(editor->typeAheadInput()->text(), u"a"_s);
    ZTTextInput *field = editor->typeAheadInput()->input();
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), u"b"_s);
    ASSERT_TRUE(
        waitUntil([&] { return editor->typeAheadInput()->shownSuggestions().size() == 2; }));
    EXPECT_EQ(asked.last(), u"ab"_s);
    const int before = *world.changes;
    editor->typeAheadInput()->choose(u"ab2"_s);
    EXPECT_EQ(*world.changes, before + 1);
    EXPECT_EQ(editor->getValue(), FieldValue(u"ab2"_s));
}

TEST(MetadataTextInput, DisabledModesShowALabelAndGiveTheHeldValue)
{
    struct Case
    {
        const char *what;
        std::optional<Mode> mode;
        FieldValue stored;
        QString settings;
        bool recordActive;
        bool definitionActive;
        bool parameter;
        QString name;
        QString label;
    };
    const Case cases[] = {
        {"read only", std::nullopt, u"x"_s, uR"({"readOnly":true})"_s, true, true, false, u"f"_s,
         u"x"_s},
        {"inactive record", std::nullopt, u"x"_s, u"{}"_s, false, true, false, u"f"_s, u"x"_s},
        {"inactive definition", Mode::uuid, u"x"_s, u"{}"_s, true, false, false, u"f"_s, u"x"_s},
        {"parameter", Mode::password, u"secret"_s, u"{}"_s, true, true, true, u"f"_s, u"//"_s},
        {"json", std::nullopt, u"{\"a\":1}"_s, uR"({"readOnly":true})"_s, true, true, false, u"f"_s,
         u"{\"a\":1}"_s},
        {"missing", std::nullopt, FieldValue(), uR"({"readOnly":true})"_s, true, true, false,
         u"f"_s, u"--"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(u"TextInput"_s, c.settings, c.name);
        world.store(c.stored);
        world.record->active = c.recordActive;
        world.definition.active = c.definitionActive;
        if (c.mode)
            world.extra.set(u"mode"_s, ZTMetadataEditorTextInput::modeValue(*c.mode));
        std::unique_ptr<ZTMetadataEditorTextInput> editor(
            world.edit<ZTMetadataEditorTextInput>(nullptr, c.parameter));
        ASSERT_NE(editor->valueLabel(), nullptr);
        if (c.label.startsWith(u'{'))
            EXPECT_EQ(editor->valueLabel()->rendering(), ZTLabel::Rendering::jsonTree);
        else
            EXPECT_EQ(editor->valueLabel()->shownText(), c.label);
        ASSERT_NE(editor->valueLabel()->disabledWrapper(), nullptr);
        EXPECT_TRUE(editor->valueLabel()->disabledWrapper()->isDisabledFlag());
        EXPECT_EQ(editor->findChild<ZTTextInput *>(), nullptr);
        EXPECT_EQ(editor->findChild<ZTPasswordInput *>(), nullptr);
        EXPECT_EQ(editor->findChild<ZTIconButton *>(), nullptr) << "no generator";
        EXPECT_EQ(editor->findChild<ZTJsonEditor *>(), nullptr);
        EXPECT_EQ(editor->getValue(), c.stored);
    }
}

TEST(MetadataTextInput, ShopNamesLoseAPreviewedExtensionWhenShownDisabled)
{
    const struct
    {
        QString stored;
        QString shown;
    } cases[] = {{u"Poster.PDF"_s, u"Poster"_s}, {u"notes.abc"_s, u"notes.abc"_s}};
    for (const auto &c : cases) {
        TextFieldWorld world(u"TextInput"_s, u"{}"_s, u"name"_s);
        world.store(c.stored);
        std::unique_ptr<ZTMetadataEditorTextInput> editor(
            world.edit<ZTMetadataEditorTextInput>(nullptr, true, ViewType::shop));
        ASSERT_NE(editor->valueLabel(), nullptr);
        EXPECT_EQ(editor->valueLabel()->shownText(), c.shown);
    }
}

class CountingUuids final : public IUuidFactory
{
public:
    QString newUuid() override
    {
        return u"6f1c2b9e-0d4a-4c3e-9f6a-%1"_s.arg(++count, 12, 10, QLatin1Char('0'));
    }
    int count = 0;
};

TEST(MetadataTextInput, TheIdentifierButtonPutsANewUuidAndReports)
{
    TextFieldWorld world(u"TextInput"_s);
    world.store(u"old"_s);
    world.extra.set(u"mode"_s, ZTMetadataEditorTextInput::modeValue(Mode::uuid));
    QWidget window;
    ZTProvider scope(&window);
    CountingUuids uuids;
    scope.provideExternal<IUuidFactory>(&uuids);
    auto *editor = world.edit<ZTMetadataEditorTextInput>(&window);
    ASSERT_NE(editor->input(), nullptr);
    ASSERT_NE(editor->generateButton(), nullptr);
    EXPECT_EQ(editor->input()->text(), u"old"_s);
    editor->ON_IdGeneratorClick();
    EXPECT_EQ(uuids.count, 1);
    EXPECT_EQ(editor->getValue(), FieldValue(u"6f1c2b9e-0d4a-4c3e-9f6a-000000000001"_s));
    EXPECT_EQ(*world.changes, 1);
}

TEST(MetadataTextInput, JsonModeGivesTheStoredValueUntilEditedThenTheEditInItsType)
{
    struct Case
    {
        const char *what;
        FieldValue stored;
        QString edited; // typed into the text view
        FieldValue value;
    };
    const Case cases[] = {
        {"object", u"{\"a\":1}"_s, u"{\"a\": 2}"_s, u"{\"a\":2}"_s},
        {"array stays an array", u"[1,2]"_s, u"[1, 2, 3]"_s, u"[1,2,3]"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(u"TextInput"_s);
        world.store(c.stored);
        std::unique_ptr<ZTMetadataEditorTextInput> editor(world.edit<ZTMetadataEditorTextInput>());
        ASSERT_EQ(editor->mode(), Mode::json);
        ZTJsonEditor *json = editor->jsonEditor();
        ASSERT_NE(json, nullptr);
        EXPECT_EQ(editor->getValue(), c.stored) << "unchanged before an edit";
        EXPECT_EQ(json->parentWidget()->height(), ZTMetadataEditorTextInput::kJsonEditorHeight);
        EXPECT_EQ(QString::fromUtf8(writeJson(json->value())), std::get<QString>(c.stored));

        json->setEditor(ZTJsonEditors::text);
        json->textEdit()->setPlainText(c.edited);
        ASSERT_TRUE(waitUntil([&] { return *world.changes == 1; }));
        EXPECT_EQ(editor->getValue(), c.value);
    }
}

TEST(MetadataTextInput, TheRegistrationGivesTheEditorOfTheType)
{
    EXPECT_TRUE(ZTMetadataTypeRegistrations::instance().hasEditor(u"TextInput"_s));
    // A value that is no mode counts as absent.
    TextFieldWorld world(u"TextInput"_s);
    world.store(u"{\"a\":1}"_s);
    world.extra.set(u"mode"_s, JsonValue(u"ZTMetadataInputtypesEditorsTextInputMode.text"_s));
    std::unique_ptr<ZTMetadataEditorTextInput> editor(world.edit<ZTMetadataEditorTextInput>());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mode(), Mode::json);
}

} // namespace text_input_test
} // namespace zt::text_fields_test
