/*
 * Runs the JSON and system-time metadata fields through a TextFieldWorld, which joins one record,
 * one definition and the viewers, editors and table cells made from them. A test builds a world
 * from an input type and settings, stores a value, then makes the widget, because the widget is
 * checked against what the record already holds. Viewer tests compare the widget's label with the
 * text the cell or the text functions give for the same parameters. Editor tests go both ways,
 * from record to shown text and from typed text to getValue, and use the world's change counter to
 * tell a user's edit from a refresh.
 */
#include "text_fields_fixture.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_text_input.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::text_fields_test {
namespace json_fields_test {

// The fallback text keeps a viewer without a label apart from one whose label is empty, since
// several cases expect an empty string.
QString jsonFieldsLabelText(const QWidget *viewer)
{
    const auto *label = viewer->findChild<ZTLabel *>();
    return label ? label->shownText() : u"<no label>"_s;
}

// A path steps into nested objects at "/" and paths are separated by ";". With a/b;c the object
// gives 1 for a/b and x for c, joined as "1, x".
TEST(MetadataJsonFields, PropertyViewersShowTheirQueriesOutsideTheForm)
{
    const QString object = u"{\"a\":{\"b\":1},\"c\":\"x\"}"_s;
    struct Case
    {
        const char *what;
        QString type;
        QString settings;
        FieldValue stored;
        QString table;
    };
    // JsonProperty takes its paths from "query" alone, so a "defaultValue" gives it nothing to
    // show. ReadOnlyJsonProperty also accepts "query" but takes "defaultValue" as its path when
    // there is no query. A path that is not found leaves no gap: zz;c gives "x", not ", x". Text
    // that is not JSON gives an empty string, while a missing read-only field gives "--".
    const Case cases[] = {
        {"paths", u"JsonProperty"_s, uR"({"query":"a/b;c"})"_s, object, u"1, x"_s},
        {"no query", u"JsonProperty"_s, uR"({"defaultValue":"{}"})"_s, object, u""_s},
        {"not JSON", u"JsonProperty"_s, uR"({"query":"c"})"_s, u"plain"_s, u""_s},
        {"missing path skipped", u"JsonProperty"_s, uR"({"query":"zz;c"})"_s, object, u"x"_s},
        {"read-only paths", u"ReadOnlyJsonProperty"_s, uR"({"query":"a/b;c"})"_s, object,
         u"1, x"_s},
        {"read-only by default", u"ReadOnlyJsonProperty"_s, uR"({"defaultValue":"c"})"_s, object,
         u"x"_s},
        {"read-only missing field", u"ReadOnlyJsonProperty"_s, uR"({"defaultValue":"c"})"_s,
         FieldValue(), u"--"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(c.type, c.settings);
        world.store(c.stored);
        std::unique_ptr<QWidget> viewer(world.view<ZTMetadataRenderedViewer>(ViewType::table));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(jsonFieldsLabelText(viewer.get()), c.table);
        // The cell is built from the parameters without the widget, so both ways of drawing the
        // field have to agree.
        EXPECT_EQ(world.row().cell(world.viewerParameters(ViewType::table), {}).text, c.table)
            << "the cell face shows the same";
    }
}

// In a form the roles of the settings differ from the table: the read-only type picks top-level
// keys from "defaultValue" and does not look at "query", so {"query":"a"} leaves an empty object.
TEST(MetadataJsonFields, FormsShowTheObjectOrItsSelectedKeysAsATree)
{
    const QString object = u"{\"a\":1,\"b\":2,\"c\":3}"_s;
    struct Case
    {
        const char *what;
        QString type;
        QString settings;
        FieldValue stored;
        QString json; // what the label is given
    };
    const Case cases[] = {
        {"whole object", u"JsonProperty"_s, u"{}"_s, object, object},
        {"plain text", u"JsonProperty"_s, u"{}"_s, u"just text"_s, u"just text"_s},
        {"keys a;b", u"ReadOnlyJsonProperty"_s, uR"({"defaultValue":"a;b"})"_s, object,
         u"{\"a\":1,\"b\":2}"_s},
        {"no key list", u"ReadOnlyJsonProperty"_s, uR"({"query":"a"})"_s, object, u"{}"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(c.type, c.settings);
        world.store(c.stored);
        const MetadataViewerParameters parameters = world.viewerParameters(ViewType::form);
        // The text is taken from the function belonging to the type, because the tree label is
        // checked below only for its kind of rendering.
        const QString shown = c.type == u"JsonProperty"
                                  ? metadataJsonPropertyText(parameters)
                                  : metadataReadOnlyJsonPropertyText(parameters);
        EXPECT_EQ(shown, c.json);
        std::unique_ptr<QWidget> viewer(world.view<ZTMetadataRenderedViewer>(ViewType::form));
        const auto *label = viewer->findChild<ZTLabel *>();
        ASSERT_NE(label, nullptr);
        // Text starting with a brace is expected as a tree, and that includes the empty object
        // "{}"; "just text" stays plain.
        EXPECT_EQ(label->rendering(), c.json.startsWith(u'{') ? ZTLabel::Rendering::jsonTree
                                                              : ZTLabel::Rendering::text);
    }
}

// One editor serves all the cases, so each begins by replacing the text the previous refresh left
// behind.
TEST(MetadataJsonFields, ThePropertyEditorLaysOutParsesAndRefreshes)
{
    TextFieldWorld world(u"JsonProperty"_s, uR"({"emptyAllowed":true})"_s);
    world.store(u"{\"a\":1}"_s);
    std::unique_ptr<ZTMetadataEditorJsonProperty> editor(
        world.edit<ZTMetadataEditorJsonProperty>());
    ASSERT_NE(editor->input(), nullptr);
    ASSERT_NE(editor->refreshButton(), nullptr);
    // The compact stored text is laid out anew with two blanks of indentation, so the shown text
    // differs from the record's although the value is the same.
    EXPECT_EQ(editor->input()->text(), u"{\n  \"a\": 1\n}"_s);
    FieldValue value = editor->getValue();
    // An editable field gives back a parsed object, not the string that was stored.
    ASSERT_TRUE(std::holds_alternative<JsonObjectV2>(value));
    EXPECT_EQ(std::get<JsonObjectV2>(value).getInteger(u"a"), 1);

    struct Case
    {
        const char *what;
        QString typed;
        FieldValue value; // none: check the kind only
        QString afterRefresh;
    };
    // Text that does not parse is kept as a trimmed string: " {a} " gives "{a}", and refreshing
    // leaves it so. Both an empty field and the word null give no value, and refreshing writes
    // "null" for either. The array's content is checked only through its refreshed layout.
    const Case cases[] = {
        {"braces that do not parse", u" {a} "_s, u"{a}"_s, u"{a}"_s},
        {"cleared", u""_s, FieldValue(), u"null"_s},
        {"null", u"null"_s, FieldValue(), u"null"_s},
        {"array", u"[1,2]"_s, JsonObjectV2(), u"[\n  1,\n  2\n]"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        editor->input()->setText(c.typed);
        // Counted after setText, so that only getValue and the refresh lie between this number and
        // the comparison at the end of the case.
        const int changes = *world.changes;
        value = editor->getValue();
        // An expected JsonObjectV2 asks for the kind alone; the other expected values, none
        // included, are compared exactly.
        if (std::holds_alternative<JsonObjectV2>(c.value))
            EXPECT_TRUE(std::holds_alternative<JsonObjectV2>(value));
        else
            EXPECT_EQ(value, c.value);
        editor->ON_Refresh();
        EXPECT_EQ(editor->input()->text(), c.afterRefresh);
        EXPECT_EQ(*world.changes, changes) << "refreshing reports nothing";
    }

    // Typing reports.
    QWidget *field = editor->input()->editor();
    // The key goes to the inner text widget, which needs the focus, and so takes the path of a
    // user's typing instead of setText.
    field->setFocus();
    QTest::keyClicks(field, u"x"_s);
    EXPECT_GT(*world.changes, 0);
}

// With "readOnly" set a label takes the place of the input. getValue then hands back the stored
// string unparsed, yet setValue still writes to the record.
TEST(MetadataJsonFields, ADisabledPropertyEditorGivesTheHeldValue)
{
    TextFieldWorld world(u"JsonProperty"_s, uR"({"readOnly":true})"_s);
    world.store(u"{\"a\":1}"_s);
    std::unique_ptr<ZTMetadataEditorJsonProperty> editor(
        world.edit<ZTMetadataEditorJsonProperty>());
    EXPECT_EQ(editor->input(), nullptr);
    ASSERT_NE(editor->valueLabel(), nullptr);
    EXPECT_EQ(editor->valueLabel()->rendering(), ZTLabel::Rendering::jsonTree);
    EXPECT_EQ(editor->getValue(), FieldValue(u"{\"a\":1}"_s));
    editor->setValue(u"{\"b\":2}"_s);
    EXPECT_EQ(world.record->getField(u"f"_s), FieldValue(u"{\"b\":2}"_s));
}

TEST(MetadataJsonFields, TheReadOnlyEditorShowsItsKeysAndIsNeverHidden)
{
    struct Case
    {
        const char *what;
        QString keys;
        FieldValue stored;
        QString shown;
    };
    // Both ";" and "," part the keys, but blanks are not trimmed: "a, b" asks for "a" and " b",
    // and the object has no key " b", so only a remains.
    const Case cases[] = {
        {"a;b", u"a;b"_s, u"{\"a\":1,\"b\":2,\"c\":3}"_s, u"{\"a\":1,\"b\":2}"_s},
        {"a, b keeps the blank", u"a, b"_s, u"{\"a\":1,\"b\":2}"_s, u"{\"a\":1}"_s},
        {"missing", u"a"_s, FieldValue(), u"{}"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(u"ReadOnlyJsonProperty"_s, u"{\"defaultValue\":\"%1\"}"_s.arg(c.keys));
        world.store(c.stored);
        // Set before the editor is made; the label must exist all the same.
        world.extra.set(u"hidden"_s, true);
        std::unique_ptr<ZTMetadataEditorReadOnlyJsonProperty> editor(
            world.edit<ZTMetadataEditorReadOnlyJsonProperty>());
        ASSERT_NE(editor->valueLabel(), nullptr);
        EXPECT_EQ(editor->shownText(), c.shown);
        EXPECT_EQ(editor->valueLabel()->rendering(), ZTLabel::Rendering::jsonTree);
        // The selection of keys affects only what is shown. The value stays the whole stored text,
        // or none when nothing was stored.
        EXPECT_EQ(editor->getValue(), c.stored);
        editor->setValue(u"{\"z\":1}"_s);
        EXPECT_EQ(world.record->getField(u"f"_s), c.stored) << "setValue changes nothing";
    }
}

TEST(MetadataJsonFields, SystemViewersShowTheirTimesAndPlaceholders)
{
    // Built from local date and time, so the expected 12:30:05 does not depend on the time zone of
    // the machine as long as the viewer formats local time too.
    const qint64 noon = QDateTime(QDate(2026, 5, 15), QTime(12, 30, 5)).toMSecsSinceEpoch();
    struct Case
    {
        const char *what;
        QString type;
        QString field;
        FieldValue stored;
        QString shown;
    };
    // LoginTime reads the field "_loginTime", PersistTime the definition's own field "f". A login
    // time of zero counts as missing. In the microseconds case the extra 999 microseconds stay
    // below one millisecond and must not move the shown second.
    const Case cases[] = {
        {"login", u"LoginTime"_s, u"_loginTime"_s, noon, u"2026-05-15 - 12:30:05"_s},
        {"login zero", u"LoginTime"_s, u"_loginTime"_s, qint64(0), u"--"_s},
        {"login missing", u"LoginTime"_s, u"_loginTime"_s, FieldValue(), u"--"_s},
        {"persisted", u"PersistTime"_s, u"f"_s, noon, u"2026-05-15 - 12:30:05"_s},
        {"persisted microseconds", u"PersistTime"_s, u"f"_s,
         ZTDateTime::fromMicrosecondsSinceEpoch(noon * 1000 + 999), u"2026-05-15 - 12:30:05"_s},
        {"persisted missing", u"PersistTime"_s, u"f"_s, FieldValue(), u"--"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextFieldWorld world(c.type);
        world.record->setField(c.field, c.stored);
        // An inactive record does not grey a system viewer.
        world.record->active = false;
        std::unique_ptr<QWidget> viewer(world.view<ZTMetadataRenderedViewer>(ViewType::table));
        ASSERT_NE(viewer, nullptr);
        const auto *label = viewer->findChild<ZTLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->shownText(), c.shown);
        // Passes when the label has no disabled wrapper at all, as well as when it has one that is
        // switched off.
        EXPECT_FALSE(label->disabledWrapper() && label->disabledWrapper()->isDisabledFlag());
        const ZTMetadataCell face = world.row().cell(world.viewerParameters(ViewType::table), {});
        EXPECT_EQ(face.text, c.shown);
        // The tooltip gives the pattern of the time even where the text is only "--".
        EXPECT_EQ(face.tooltip, u"YYYY-MM-DD - HH:MM:SS"_s);
    }

    // Kept alive through both loops, whose expected tooltips are English sentences.
    const TextFieldsLocale english(u"en_GB"_s);
    for (const QString &type : {u"SystemDummy"_s, u"FileDrop"_s}) {
        for (const bool hidden : {true, false}) {
            SCOPED_TRACE(type.toStdString() + (hidden ? " hidden" : " shown"));
            // The third argument names the definition, and that name has to come back inside the
            // tooltip.
            TextFieldWorld world(type, u"{}"_s, u"brand"_s);
            world.store(u"stored value"_s);
            std::unique_ptr<QWidget> viewer(
                world.view<ZTMetadataRenderedViewer>(ViewType::form, hidden));
            const auto *tooltip = viewer->findChild<ZTTooltip *>();
            ASSERT_NE(tooltip, nullptr);
            EXPECT_EQ(tooltip->child()->height(), 21);
            // The hidden flag alone picks the sentence: hidden gives "not visible", otherwise "not
            // connected". The stored value plays no part in it.
            const QString expected =
                hidden ? u"Metadata-definition 'brand' is not visible on this record"_s
                       : u"Metadata-definition 'brand' is not connected on this record"_s;
            EXPECT_EQ(metadataSystemDummyTooltip(world.viewerParameters(ViewType::form, hidden)),
                      expected);
            const ZTMetadataCell face =
                world.row().cell(world.viewerParameters(ViewType::table, hidden), {});
            EXPECT_EQ(face.text, u""_s) << "never the stored value";
            EXPECT_EQ(face.tooltip, expected);
        }
    }
}

} // namespace json_fields_test
} // namespace zt::text_fields_test
