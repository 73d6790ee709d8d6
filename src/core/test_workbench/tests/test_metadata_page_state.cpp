/*
 * Checks the specs of the metadata pages and the state object that runs one page. Most tests build
 * a ZTTestMetadataPageState from a spec and kInputs, feed it through formChanged or editorChanged,
 * and read the models back as a kind and JSON text through described(). Where the effect on the
 * rows matters, a QSignalSpy catches rowsChanged, and its ZTTestRowChange tells which rows are
 * made anew and which are only handed the value. The last test drives ZTTestSettingsModel on its
 * own.
 */
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_metadata_page_state.h"
#include "core/test_workbench/zt_test_page_list.h"
#include "core/test_workbench/zt_test_settings_model.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/type_helper.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace zt;

namespace {

// Goes into each page state below, the golden comparison included, so a change here can also
// change the initial states written there.
const ZTTestPageInputs kInputs{.userName = QStringLiteral("teun"),
                               .placeholderText = QStringLiteral("Lorem ipsum.")};

// Throws rather than returning null: a misspelt entry then fails its own test with the entry as
// the message, where following a null pointer would end the whole program.
const ZTTestMetadataPageSpec &pageOf(const char *entry)
{
    const ZTTestMetadataPageSpec *spec = ZTTestMetadataPageSpecs::find(QLatin1StringView(entry));
    if (!spec)
        throw std::runtime_error(entry);
    return *spec;
}

// The value as JSON text beside its kind: "int 3", "double 4.0", "String \"\"".
QString described(const FieldValue &value)
{
    JsonObjectV2 box;
    box.set(QStringLiteral("v"), ClientTypeHelper::instance().jsonify(value));
    // The text relies on toString() being compact. For the int 3 it is {"v":3}, seven characters
    // long, so mid(5, 1) drops the five characters up to the colon and the closing brace, and
    // leaves 3. A space after the colon would shift the cut.
    const QString text = box.toString();
    return fieldKindName(value) + QLatin1Char(' ') + text.mid(5, text.size() - 6);
}

// Needs at least one caught signal, as last() may not be called on an empty spy; callers assert
// the count first.
ZTTestRowChange lastChange(const QSignalSpy &spy)
{
    return spy.last().at(0).value<ZTTestRowChange>();
}

} // namespace

// QSignalSpy keeps signal arguments as QVariant, and this lets a ZTTestRowChange be stored in one.
// The macro belongs at global scope, hence the qualified name.
Q_DECLARE_METATYPE(zt::ZTTestRowChange)

TEST(TestMetadataPageSpecs, OnePerMetadataEntryInListOrder)
{
    QStringList entries;
    for (const ZTTestMetadataPageSpec &spec : ZTTestMetadataPageSpecs::all())
        entries.append(spec.entry);
    // Compares content and order at once, so an MD entry added to the page list without a spec, or
    // with its spec in another place, fails here.
    EXPECT_EQ(entries,
              ZTTestPageList::entries().filter(QRegularExpression(QStringLiteral("^MD "))));
    EXPECT_EQ(pageOf("MD integerCheckbox").logger, QStringLiteral("ZTTestMdIntegerCheckbox"));
    // This entry is in the page list but outside the MD group; find answers null for it, the case
    // that pageOf turns into an exception.
    EXPECT_EQ(ZTTestMetadataPageSpecs::find(QStringLiteral("IO vertx")), nullptr);
    // Only the field mapping's form is laid out unnarrowed.
    for (const ZTTestMetadataPageSpec &spec : ZTTestMetadataPageSpecs::all()) {
        const bool mapping = spec.entry == QLatin1StringView("MD pdflibBlocksFieldMapping");
        EXPECT_EQ(spec.narrowForm, !mapping) << spec.entry.toStdString();
    }
}

// Every page's first settings and value, with the value's kind, against the golden file; a
// mismatch leaves what was made beside the test program.
TEST(TestMetadataPageSpecs, InitialStatesMatchTheGoldenFile)
{
    JsonObjectV2 pages;
    for (const ZTTestMetadataPageSpec &spec : ZTTestMetadataPageSpecs::all()) {
        ZTTestMetadataPageState state(spec, kInputs);
        JsonValue models = JsonValue::newList();
        // A page can hold more than one model: the text page has five, so the golden file keeps a
        // list for each entry.
        for (int i = 0; i < state.modelCount(); ++i) {
            JsonObjectV2 model;
            // Settings objects have an identity, as isSameObject shows, so a clone goes into the
            // result and the model keeps its own object.
            model.set(QStringLiteral("settings"), JsonValue(state.model(i)->settings().clone()));
            // The kind is written out because the JSON alone can't tell it: an empty List<int> and
            // an empty List<String> both read [].
            model.set(QStringLiteral("kind"), JsonValue(fieldKindName(state.model(i)->value())));
            model.set(QStringLiteral("value"),
                      ClientTypeHelper::instance().jsonify(state.model(i)->value()));
            models.toList()->push_back(JsonValue(model));
        }
        pages.set(spec.entry, models);
    }
    // The comparison is byte for byte, so the indentation of two and the final newline count as
    // much as the values.
    const QByteArray actual = pages.toUtf8(2) + '\n';
    QFile golden(QStringLiteral(ZT_WORKBENCH_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << ZT_WORKBENCH_GOLDEN;
    const bool same = actual == golden.readAll();
    if (!same) {
        QFile made(QCoreApplication::applicationDirPath() +
                   QStringLiteral("/initial_states.actual.json"));
        // If this file can't be opened, only the help for comparing is lost; the expectation below
        // fails all the same.
        if (made.open(QIODevice::WriteOnly))
            made.write(actual);
    }
    EXPECT_TRUE(same) << "see initial_states.actual.json beside the test program";
}

// Each row gives settings to a fresh page and names the value its reader makes of them. A wrong
// type mostly falls back to the empty value of the kind: 2.5 gives int 0 for the integer checkbox,
// and the text "4" gives double 0.0 for the currency. The file link is looser and turns 12 into
// "12". The link list takes 4.0 as 4, but one text item empties the whole list. The JSON property
// reads query, not defaultValue, and an empty packing becomes "doos".
TEST(TestMetadataPageSpecs, FormChangeReaders)
{
    struct Row
    {
        const char *entry;
        const char16_t *settings;
        QString expected;
    };
    const QList<Row> rows = {
        {"MD checkBox", u"{}", QStringLiteral("bool false")},
        {"MD checkBox", u"{\"defaultValue\":\"yes\"}", QStringLiteral("bool false")},
        {"MD checkBox", u"{\"defaultValue\":true}", QStringLiteral("bool true")},
        {"MD integerCheckbox", u"{\"defaultValue\":2.5}", QStringLiteral("int 0")},
        {"MD integerInput", u"{\"defaultValue\":7}", QStringLiteral("int 7")},
        {"MD floatInput", u"{\"defaultValue\":4}", QStringLiteral("double 4.0")},
        {"MD floatInput", u"{\"defaultValue\":null}", QStringLiteral("double 0.0")},
        {"MD currencyInput", u"{\"defaultValue\":4}", QStringLiteral("double 4.0")},
        {"MD currencyInput", u"{\"defaultValue\":\"4\"}", QStringLiteral("double 0.0")},
        {"MD dateInput", u"{}", QStringLiteral("int 0")},
        {"MD dnaLink", u"{}", QStringLiteral("int 0")},
        {"MD dnaLink", u"{\"defaultValue\":null}", QStringLiteral("int 0")},
        {"MD dnaLinks", u"{\"defaultValue\":[3,4.0]}", QStringLiteral("List<int> [3,4]")},
        {"MD dnaLinks", u"{\"defaultValue\":null}", QStringLiteral("List<int> []")},
        {"MD dnaLinks", u"{\"defaultValue\":\"\"}", QStringLiteral("List<int> []")},
        {"MD dnaLinks", u"{\"defaultValue\":{\"a\":1}}", QStringLiteral("List<int> []")},
        {"MD dnaLinks", u"{\"defaultValue\":[1,\"x\"]}", QStringLiteral("List<int> []")},
        {"MD fileLink", u"{\"defaultValue\":null}", QStringLiteral("String \"\"")},
        {"MD fileLink", u"{\"defaultValue\":12}", QStringLiteral("String \"12\"")},
        {"MD jsonProperty", u"{\"query\":\"a;b\",\"defaultValue\":{}}",
         QStringLiteral("String \"a;b\"")},
        {"MD jsonProperty", u"{}", QStringLiteral("String \"\"")},
        {"MD multiComboBox", u"{\"defaultValue\":[\"a\"]}", QStringLiteral("List<String> [\"a\"]")},
        {"MD multiComboBox", u"{\"defaultValue\":5}", QStringLiteral("List<String> []")},
        {"MD brandsList", u"{}", QStringLiteral("JsonObject {}")},
        {"MD stockItemViewer", u"{}", QStringLiteral("String \"\"")},
        {"MD stockItem", u"{\"defaultValue\":\"kist\"}",
         QStringLiteral(
             "JsonBlob {\"actual\":1,\"minimum\":2,\"contents\":3,\"packing\":\"kist\"}")},
        {"MD stockItem", u"{\"defaultValue\":\"\"}",
         QStringLiteral(
             "JsonBlob {\"actual\":1,\"minimum\":2,\"contents\":3,\"packing\":\"doos\"}")},
    };
    for (const Row &row : rows) {
        const JsonObjectV2 settings = JsonObjectV2::fromJsonString(row.settings);
        ZTTestMetadataPageState state(pageOf(row.entry), kInputs);
        state.formChanged(settings);
        EXPECT_EQ(described(state.model()->value()), row.expected)
            << row.entry << " " << settings.toString().toStdString();
        // Equal content isn't enough: the model has to hold the very object the form passed in.
        EXPECT_TRUE(state.model()->settings().isSameObject(settings));
    }
    // The bilingual forms have nothing to set: the value stays.
    ZTTestMetadataPageState locale(pageOf("MD localeTextInput"), kInputs);
    locale.formChanged(JsonObjectV2());
    // The value is a String that itself contains JSON, and described() prints it as JSON again,
    // which is where the escaped inner quotes come from.
    EXPECT_EQ(described(locale.model()->value()),
              QStringLiteral(
                  "String \"{\\\"nl_NL\\\":\\\"Annuleren\\\",\\\"en_US\\\":\\\"Cancel\\\"}\""));
}

// On the float and currency pages a report that is no number, whether none or text, is stored as
// double 0.0. A number keeps its kind: qint64 2 stays "int 2" and doesn't become "double 2.0".
TEST(TestMetadataPageSpecs, NumberEditorsTakeOnlyNumbers)
{
    const QList<std::pair<FieldValue, QString>> rows = {
        {FieldValue(), QStringLiteral("double 0.0")},
        {FieldValue(QStringLiteral("12")), QStringLiteral("double 0.0")},
        {FieldValue(qint64(2)), QStringLiteral("int 2")},
        {FieldValue(2.5), QStringLiteral("double 2.5")},
    };
    for (const char *entry : {"MD floatInput", "MD currencyInput"}) {
        for (const auto &[reported, expected] : rows) {
            ZTTestMetadataPageState state(pageOf(entry), kInputs);
            state.editorChanged(0, reported);
            EXPECT_EQ(described(state.model()->value()), expected) << entry;
        }
    }
    // The integer page has no such fallback: an empty report is stored as none.
    ZTTestMetadataPageState integer(pageOf("MD integerInput"), kInputs);
    integer.editorChanged(0, FieldValue());
    EXPECT_EQ(described(integer.model()->value()), QStringLiteral("none null"));
}

// Rows are named by their position on the page. For a report from row 0 of the check box page,
// rows 1 and 3 are remade and row 2 is handed the value; row 0 is in neither list, since it
// already shows what was typed. A reporter is listed only where it has to be made anew itself, as
// row 2 of the integer checkbox. On the text page a variant owns two pairs of rows eight apart: 0,
// 1, 8, 9 or 4, 5, 12, 13.
TEST(TestMetadataPageState, ValueChangeRemakesViewersAndUnkeptEditorsAndHandsTheRest)
{
    struct Row
    {
        const char *entry;
        int reporter;
        ZTTestRowChange expected;
    };
    const QList<Row> rows = {
        // The kept disabled editor is handed the value; the reporter is not.
        {"MD checkBox", 0, {.remade = {1, 3}, .handed = {2}}},
        // The disabled editor is made anew at every value; it reports as the active one.
        {"MD integerCheckbox", 0, {.remade = {1, 2, 3}, .handed = {}}},
        {"MD integerCheckbox", 2, {.remade = {1, 2, 3}, .handed = {0}}},
        {"MD brandsList", 0, {.remade = {0, 1, 2, 3}, .handed = {}}},
        {"MD jsonProperty", 0, {.remade = {1, 2, 3, 4, 5}, .handed = {}}},
        {"MD stockItem", 1, {.remade = {}, .handed = {0}}},
        // Only the plain-text variant's four rows.
        {"MD textInput", 0, {.remade = {1, 9}, .handed = {8}}},
        {"MD textInput", 12, {.remade = {5, 13}, .handed = {4}}},
    };
    qRegisterMetaType<ZTTestRowChange>();
    for (const Row &row : rows) {
        ZTTestMetadataPageState state(pageOf(row.entry), kInputs);
        QSignalSpy spy(&state, &ZTTestMetadataPageState::rowsChanged);
        state.editorChanged(row.reporter, FieldValue(QStringLiteral("typed")));
        // One report must give one signal that carries both lists. Stopping here also keeps
        // lastChange from reading an empty spy.
        ASSERT_EQ(spy.size(), 1) << row.entry;
        EXPECT_EQ(lastChange(spy), row.expected) << row.entry << " " << row.reporter;
        // Asks for the model by row, because on the text page the value lands in the model of the
        // reporting variant and not in the one model() returns.
        EXPECT_EQ(described(state.modelOfRow(row.reporter)->value()),
                  QStringLiteral("String \"typed\""));
    }
}

// Rows 1 and 2 of the check box page are the ones a report from row 0 remakes or hands the value
// to. A report coming from them must be dropped, with no signal and no new value; otherwise a
// display row could overwrite the model.
TEST(TestMetadataPageState, RowsThatDoNotReportChangeNothing)
{
    for (const auto &[entry, row] :
         QList<std::pair<const char *, int>>{{"MD checkBox", 2},
                                             {"MD jsonProperty", 3},
                                             {"MD readOnlyJsonProperty", 0},
                                             {"MD currencyInput", 2},
                                             {"MD checkBox", 1}}) {
        ZTTestMetadataPageState state(pageOf(entry), kInputs);
        // Taken from the page itself, since the first value differs from page to page.
        const QString before = described(state.model()->value());
        QSignalSpy spy(&state, &ZTTestMetadataPageState::rowsChanged);
        state.editorChanged(row, FieldValue(QStringLiteral("typed")));
        EXPECT_EQ(spy.size(), 0) << entry;
        EXPECT_EQ(described(state.model()->value()), before) << entry;
    }
}

TEST(TestMetadataPageState, TextPageVariantsKeepApartUntilTheFormChanges)
{
    ZTTestMetadataPageState state(pageOf("MD textInput"), kInputs);
    ASSERT_EQ(state.modelCount(), 5);
    ASSERT_EQ(pageOf("MD textInput").rows.size(), 16);
    state.editorChanged(0, FieldValue(QStringLiteral("typed")));
    // Row 0 belongs to model 1, not to the model that model() returns without an index, which
    // keeps its empty text below.
    EXPECT_EQ(described(state.model(1)->value()), QStringLiteral("String \"typed\""));
    EXPECT_EQ(described(state.model(2)->value()), QStringLiteral("String \"Typeahead\""));
    EXPECT_EQ(described(state.model()->value()), QStringLiteral("String \"\""));

    // Made only after the first report, so the count of one below covers the form change alone.
    QSignalSpy spy(&state, &ZTTestMetadataPageState::rowsChanged);
    const JsonObjectV2 settings = JsonObjectV2::fromJsonString(u"{\"defaultValue\":\"x\"}");
    state.formChanged(settings);
    // The form change reaches all five models and replaces the text typed into model 1 as well.
    // Model 0 keeps the object passed in, while models 1 to 4 hold equal copies, so a later change
    // to one variant's settings can't show up in another.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(described(state.model(i)->value()), QStringLiteral("String \"x\"")) << i;
        EXPECT_EQ(state.model(i)->settings().toString(), settings.toString());
        // Each variant a copy of its own.
        EXPECT_EQ(state.model(i)->settings().isSameObject(settings), i == 0) << i;
    }
    ASSERT_EQ(spy.size(), 1);
    // New settings concern each row, so all sixteen are remade and none is merely handed a value.
    EXPECT_EQ(lastChange(spy).remade.size(), 16);
    EXPECT_TRUE(lastChange(spy).handed.isEmpty());
    // The password viewers read the masked field.
    for (const ZTTestRowSpec &row : pageOf("MD textInput").rows) {
        const bool passwordView = row.label.startsWith(QLatin1StringView("password view"));
        EXPECT_EQ(row.fieldName,
                  passwordView ? QStringLiteral("password") : QStringLiteral("test"));
        EXPECT_EQ(row.definitionName, row.fieldName);
    }
}

TEST(TestMetadataPageState, FormChangeLogsTheSettingsIndented)
{
    // Capturing has to begin before formChanged runs. The name is that of the page's logger, so a
    // changed logger name in the spec leaves the list of messages empty.
    zt::testing::CapturedLog log(QStringLiteral("ZTTestMdCheckBox"));
    ZTTestMetadataPageState state(pageOf("MD checkBox"), kInputs);
    state.formChanged(JsonObjectV2::fromJsonString(u"{\"defaultValue\":false}"));
    // Expects exactly one message at this level, with the line breaks and the indentation of two
    // inside it.
    EXPECT_EQ(log.messages(QStringLiteral("ZTTestMdCheckBox"), Level::INFO),
              QStringList{QStringLiteral("formChanged({\n  \"defaultValue\": false\n})")});
}

TEST(TestSettingsModel, SettersNotifyAtOnce)
{
    ZTTestSettingsModel model;
    // No event loop runs between a setter and the count after it, so the signal has to be emitted
    // within the call.
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setSettings(JsonObjectV2::fromJsonString(u"{\"a\":1}"));
    EXPECT_EQ(spy.size(), 1);
    model.setValue(qint64(3));
    EXPECT_EQ(spy.size(), 2);
    // std::get throws if the variant holds another kind, so this checks the kind along with the
    // number.
    EXPECT_EQ(std::get<qint64>(model.value()), 3);
    model.dispose();
    // The object is still alive here, only disposed; a setter called late must stay silent.
    model.setValue(qint64(4));
    EXPECT_EQ(spy.size(), 2);
}
