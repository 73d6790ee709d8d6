/*
 * Describes the metadata test pages as data: for each input type the starting settings, the
 * starting value, how a changed settings form yields a new value, and the rows to show.
 * makeSpecs() builds the list from shared row layouts, small value functions and a few page
 * templates. all() builds it once on first use, and find() looks a page up by its entry text. The
 * functions take settings and inputs as arguments and keep no state, so a spec can serve any
 * number of page instances. Settings that cannot be read as a list are logged and give an empty
 * list.
 */
#include "core/test_workbench/zt_test_metadata_page_specs.h"

#include "pkg_core/logging.h"
#include "pkg_server_utils/json_blob.h"

namespace zt {

namespace {

// The logger is fetched on first use and the reference is kept for later calls.
Logger &specsLogger()
{
    static Logger &instance = Logger::get(QStringLiteral("ZTTestMetadataPageSpecs"));
    return instance;
}

// The settings key that most pages read their value from. The JSON property page takes its form
// value from "query" instead, and the stock item viewer uses "value" throughout.
const QString kDefault = QStringLiteral("defaultValue");

using Rows = QList<ZTTestRowSpec>;

// The four rows most pages show: editor and viewer, active and disabled.
Rows fourRows(bool disabledReports, ZTTestRecreate disabledRecreate,
              const QString &viewerLabel = QStringLiteral("viewer"))
{
    // The order is relied on elsewhere: localePage writes to rows 1 and 3 because those are the
    // viewers. The two parameters affect only the disabled editor; the active editor reports in
    // each case and sets no recreate rule of its own.
    return {
        {.label = QStringLiteral("plain input"), .dividers = ZTTestDividers::both, .reports = true},
        {.label = viewerLabel, .kind = ZTTestRowKind::viewer},
        {.label = QStringLiteral("plain input (disabled)"),
         .active = false,
         .reports = disabledReports,
         .recreate = disabledRecreate},
        {.label = viewerLabel + QStringLiteral(" (disabled)"),
         .kind = ZTTestRowKind::viewer,
         .active = false},
    };
}

// Six rows: the editor and the viewer in two view types, active and then disabled.
Rows sixRows(const QString &firstViewer, const QString &secondViewer, const QString &viewType,
             bool activeReports, bool disabledReports, ZTTestRecreate disabledRecreate)
{
    Rows rows;
    // Each pass adds an editor and two viewers, so the active rows are 0 to 2 and the disabled
    // ones 3 to 5. Only the second viewer of a pass, rows 2 and 5, carries the view type; the
    // workflow page tells its viewers apart by that.
    for (const bool active : {true, false}) {
        const QString tail = active ? QString() : QStringLiteral(" (disabled)");
        // The recreate rule passed in applies to the disabled editor alone; the active one is
        // kept. The active editor has dividers on both sides, the disabled one only below.
        rows.append({.label = QStringLiteral("plain input") + tail,
                     .dividers = active ? ZTTestDividers::both : ZTTestDividers::bottomOnly,
                     .active = active,
                     .reports = active ? activeReports : disabledReports,
                     .recreate = active ? ZTTestRecreate::keep : disabledRecreate});
        rows.append({.label = firstViewer + tail, .kind = ZTTestRowKind::viewer, .active = active});
        rows.append({.label = secondViewer + tail,
                     .kind = ZTTestRowKind::viewer,
                     .active = active,
                     .viewType = viewType});
    }
    return rows;
}

// The text page's eight groups: four variants, active and then disabled, 60 apart.
Rows textInputRows()
{
    // An empty mode means an ordinary text input; the viewer row then names the mode "text"
    // itself.
    struct Variant
    {
        QString input;
        QString view;
        QString mode;
    };
    // The position in this list sets the model number, so the first variant is model 1 and the
    // last is model 4. Reordering it also affects which row gets suggestions and the variantOrder
    // of the text page.
    const QList<Variant> variants = {
        {QStringLiteral("plain input"), QStringLiteral("text view"), QString()},
        {QStringLiteral("plain input with type-ahead"), QStringLiteral("text view"), QString()},
        {QStringLiteral("password input"), QStringLiteral("password view"),
         QStringLiteral("password")},
        {QStringLiteral("uuid input"), QStringLiteral("uuid view"), QStringLiteral("uuid")},
    };
    Rows rows;
    for (const bool active : {true, false}) {
        const QString tail = active ? QString() : QStringLiteral(" (disabled)");
        for (int i = 0; i < variants.size(); ++i) {
            const Variant &variant = variants.at(i);
            const bool password = variant.mode == QLatin1StringView("password");
            // The editor and viewer of a variant share one model number, and so do their disabled
            // twins. For i = 1 that is model 2 in four rows, of which the two editors offer
            // suggestions. The gap is 0 only for the very first row, when the list is still empty;
            // each later group starts kGroupGap lower.
            rows.append({.label = variant.input + tail,
                         .dividers = ZTTestDividers::both,
                         .active = active,
                         .mode = variant.mode,
                         .reports = true,
                         .model = i + 1,
                         .gapAbove = rows.isEmpty() ? 0 : ZTTestMetadataPageSpecs::kGroupGap,
                         .suggestions = i == 1});
            // The viewer sets no gap, so it stays with its editor. The password viewer uses a
            // field and definition name of its own, while the other three variants share "test".
            rows.append(
                {.label = variant.view + tail,
                 .kind = ZTTestRowKind::viewer,
                 .active = active,
                 .mode = variant.mode.isEmpty() ? QStringLiteral("text") : variant.mode,
                 .fieldName = password ? QStringLiteral("password") : QStringLiteral("test"),
                 .definitionName = password ? QStringLiteral("password") : QStringLiteral("test"),
                 .model = i + 1});
        }
    }
    return rows;
}

JsonObjectV2 parsed(const char16_t *text)
{
    return JsonObjectV2::fromJsonString(text);
}

// The settings the link pages and the shop trunk start from.
JsonObjectV2 linkSettings(const ZTTestPageInputs &)
{
    // The default is null, in step with noValue: these pages start without a value and get one
    // from the form.
    return parsed(u"{\"defaultValue\":null,\"emptyAllowed\":false,\"useAsItemThumbnail\":false}");
}

FieldValue noValue(const JsonObjectV2 &, const ZTTestPageInputs &)
{
    // A default-constructed FieldValue stands for an editor with nothing in it.
    return {};
}

FieldValue textOfDefault(const JsonObjectV2 &settings, const FieldValue &)
{
    return settings.getString(kDefault);
}

// Reads the same setting as textOfDefault. Two functions are needed because the start of a page is
// given the page inputs, while a form change is given the value held so far.
FieldValue initialTextOfDefault(const JsonObjectV2 &settings, const ZTTestPageInputs &)
{
    return settings.getString(kDefault);
}

FieldValue integerOfDefault(const JsonObjectV2 &settings, const FieldValue &)
{
    return settings.getInteger(kDefault);
}

// The options of the two combo-box pages around their default.
JsonObjectV2 comboSettings(const QString &defaultValue)
{
    // The default is inserted as raw JSON, so the caller supplies the quotes or brackets. That
    // lets one function serve the single choice, with a quoted text, and the multiple choice, with
    // an array of texts.
    QString options;
    const QList<std::pair<const char *, const char *>> rows = {
        {"Brobankratten", "brobankratten"},
        {"Brobankratten met inlay", "brobankratten_met_inlay"},
        {"Houten planken", "houten_planken"},
        {"n.v.t.", "n_v_t"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        // The comma goes before each option except the first, because JSON allows none after the
        // last.
        if (i > 0)
            options += QLatin1Char(',');
        // The first arg() call fills the lowest marker, %1, with the index; the second fills %2
        // and %3 together. For i = 2 this gives sort key "2", the label "Houten planken" and the
        // value "houten_planken". The defaults given by the two pages must match one of these
        // values.
        options +=
            QStringLiteral("{\"sortKey\":\"%1\",\"active\":true,"
                           "\"label\":{\"en_US\":null,\"nl_NL\":\"%2\"},"
                           "\"value\":\"%3\",\"selected\":false,\"key\":\"\"}")
                .arg(i)
                .arg(QLatin1StringView(rows.at(i).first), QLatin1StringView(rows.at(i).second));
    }
    // Both parts are filled in by one arg() call, so a percent sign inside the default or the
    // options is not read as a marker.
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"batchEditable\":true,\"emptyAllowed\":false,\"defaultValue\":%1,"
                       "\"objects\":[%2]}")
            .arg(defaultValue, options));
}

const char16_t *const kBrandList =
    u"{\"items\":[{\"name\":\"Biodermal\",\"total\":15,\"values\":[1,2,3,0,0]},"
    u"{\"name\":\"Cola\",\"total\":15,\"values\":[0,0,0,0,0]},"
    u"{\"name\":\"Dr. Vogel\",\"total\":25,\"values\":[0,0,0,0,0]},"
    u"{\"name\":\"L'Or\u00e9al\",\"total\":20,\"values\":[0,0,0,0,0]},"
    u"{\"name\":\"Nivea\",\"total\":10,\"values\":[0,0,0,0,0]}],"
    u"\"names\":[\"aap\",\"noot\",\"mies\",\"\",\"\"],"
    u"\"actives\":[true,true,true,false,false]}";

const char16_t *const kJsonSample = u"{\"test\":123,\"name\":\"one\",\"two\":\"three\"}";

JsonObjectV2 jsonPropertySettings(const ZTTestPageInputs &)
{
    JsonObjectV2 settings = parsed(u"{\"query\":\"test;name\"}");
    // The sample is stored as a parsed object, not as a text holding JSON. The "query" beside it
    // is what the JSON property page returns after a form change.
    settings.set(kDefault, JsonValue(parsed(kJsonSample)));
    return settings;
}

FieldValue jsonSampleBlob(const JsonObjectV2 &, const ZTTestPageInputs &)
{
    // Parsed again from the sample text instead of taken from the settings, so the starting value
    // does not depend on them.
    return JsonBlob::fromString(QString::fromUtf16(kJsonSample));
}

JsonObjectV2 stockSettings(const ZTTestPageInputs &)
{
    QString units;
    const QList<std::pair<const char *, const char *>> rows = {
        {"verpakking", "Verpakking"}, {"doos", "Doos"}, {"kist", "Kist"}};
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            units += QLatin1Char(',');
        // The index fills %3 in two places, the sort key and one digit of the id. For "doos", i =
        // 1 gives sort key "001" and an id that differs from its neighbours in that digit. The id
        // keeps its length only while the index has a single digit.
        units += QStringLiteral("{\"active\":true,\"key\":\"\",\"value\":\"%1\","
                                "\"label\":{\"nl_NL\":\"%2\",\"en_US\":\"\"},"
                                "\"sortKey\":\"00%3\",\"selected\":false,"
                                "\"id\":\"3ae1e18%3-01ab-11ec-9ebd-05f4a87035f1\"}")
                     .arg(QLatin1StringView(rows.at(i).first), QLatin1StringView(rows.at(i).second))
                     .arg(i);
    }
    // Value and default both name "doos", which has to be one of the units built above.
    return JsonObjectV2::fromJsonString(
        QStringLiteral("{\"value\":\"doos\",\"objects\":[%1],\"emptyAllowed\":true,"
                       "\"defaultValue\":\"doos\",\"readOnly\":false,\"withSteppers\":false,"
                       "\"batchEditable\":false}")
            .arg(units));
}

// The stock record stays; a packing unit chosen in the form becomes its "packing".
FieldValue stockFormValue(const JsonObjectV2 &settings, const FieldValue &held)
{
    // The held value may be a blob or a JSON object that contains a map. Anything else is dropped,
    // and the result starts from an empty blob.
    JsonBlob record;
    if (const auto *blob = std::get_if<JsonBlob>(&held))
        record = *blob;
    else if (const auto *object = std::get_if<JsonObjectV2>(&held);
             object && object->data().isMap())
        record = JsonBlob::fromMap(object->data());
    const QString packing = settings.getString(kDefault);
    // An empty choice leaves the record's own packing in place. With a held record of actual 1,
    // minimum 2, contents 3 and packing "doos", a default of "kist" changes only the packing and
    // keeps the three numbers.
    if (!packing.isEmpty())
        record.data().set(QStringLiteral("packing"), JsonValue(packing));
    return record;
}

QList<ZTTestMetadataPageSpec> makeSpecs()
{
    using R = ZTTestRecreate;
    // The order of the append calls is the order all() hands out. Specs held in a local variable
    // are adjusted before they are appended, because append stores a copy and later changes to the
    // local would be lost.
    QList<ZTTestMetadataPageSpec> specs;

    specs.append(
        {.entry = QStringLiteral("MD brandsList"),
         .inputType = QStringLiteral("BrandList"),
         .logger = QStringLiteral("ZTTestMdBrandList"),
         .initialSettings =
             [](const ZTTestPageInputs &) {
                 // The brand list is kept as an object under the default key, and both value
                 // functions read it back as an object. The rows are written out because the
                 // active editor here is recreated when the value changes, which fourRows cannot
                 // express.
                 JsonObjectV2 settings;
                 settings.set(kDefault, JsonValue(parsed(kBrandList)));
                 return settings;
             },
         .initialValue = [](const JsonObjectV2 &settings, const ZTTestPageInputs &) -> FieldValue {
             return settings.getJsonObject(kDefault);
         },
         .formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
             return settings.getJsonObject(kDefault);
         },
         .rows =
             {
                 {.label = QStringLiteral("plain input"),
                  .dividers = ZTTestDividers::both,
                  .reports = true,
                  .recreate = R::onValueChange},
                 {.label = QStringLiteral("viewer"), .kind = ZTTestRowKind::viewer},
                 {.label = QStringLiteral("plain input (disabled)"),
                  .active = false,
                  .recreate = R::everyBuild},
                 {.label = QStringLiteral("viewer (disabled)"),
                  .kind = ZTTestRowKind::viewer,
                  .active = false},
             },
         .brandList = true});

    specs.append(
        {.entry = QStringLiteral("MD checkBox"),
         .inputType = QStringLiteral("CheckBox"),
         .logger = QStringLiteral("ZTTestMdCheckBox"),
         .initialSettings =
             [](const ZTTestPageInputs &) { return parsed(u"{\"defaultValue\":true}"); },
         .initialValue = [](const JsonObjectV2 &settings, const ZTTestPageInputs &) -> FieldValue {
             // The fallbacks differ: without a default the page starts checked, while a form that
             // leaves the default out unchecks it.
             return settings.getBoolean(kDefault, true);
         },
         .formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
             return settings.getBoolean(kDefault, false);
         },
         .rows = fourRows(false, R::keep)});

    // The quotes belong to the JSON, and the text is the value of the third option in
    // comboSettings.
    specs.append({.entry = QStringLiteral("MD comboBox"),
                  .inputType = QStringLiteral("ComboBox"),
                  .logger = QStringLiteral("ZTTestMdComboBox"),
                  .initialSettings =
                      [](const ZTTestPageInputs &) {
                          return comboSettings(QStringLiteral("\"houten_planken\""));
                      },
                  .initialValue = initialTextOfDefault,
                  .formValue = textOfDefault,
                  .rows = fourRows(false, R::onValueChange)});

    const auto numberRule = [](const char *entry, const char *type, const char *logger,
                               bool disabledReports, R disabledRecreate) {
        // The template leaves formValue unset because the two number pages read the form
        // differently; each sets its own before it is appended. The settings hold limits but no
        // default, so the starting value is a fixed 123. numberOrZero ensures that the editor is
        // handed a number even when the held value is something else.
        ZTTestMetadataPageSpec spec{
            .entry = QLatin1StringView(entry),
            .inputType = QLatin1StringView(type),
            .logger = QLatin1StringView(logger),
            .initialSettings =
                [](const ZTTestPageInputs &) {
                    return parsed(u"{\"minimumValue\":-1.1,\"maximumValue\":5.1}");
                },
            .initialValue = [](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                return qint64(123);
            },
            .editorValue = ZTTestMetadataPageSpecs::numberOrZero,
            .rows = fourRows(disabledReports, disabledRecreate)};
        return spec;
    };

    ZTTestMetadataPageSpec currency = numberRule("MD currencyInput", "CurrencyInput",
                                                 "ZTTestMdCurrencyInput", false, R::onValueChange);
    // A default that does not convert to a double gives 0.0.
    currency.formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
        return settings.getNumber(kDefault).toDouble(0.0);
    };
    specs.append(currency);

    // The default is read as an integer both at the start, where it is 0, and after a form change.
    specs.append(
        {.entry = QStringLiteral("MD dateInput"),
         .inputType = QStringLiteral("DateInput"),
         .logger = QStringLiteral("ZTTestMdDateInput"),
         .initialSettings =
             [](const ZTTestPageInputs &) { return parsed(u"{\"defaultValue\":0}"); },
         .initialValue = [](const JsonObjectV2 &settings, const ZTTestPageInputs &) -> FieldValue {
             return settings.getInteger(kDefault);
         },
         .formValue = integerOfDefault,
         .rows = fourRows(false, R::keep)});

    const auto linkPage = [](const char *entry, const char *type, const char *logger) {
        // Link pages start empty and take the default as text after a form change. A page whose
        // link is not a text replaces formValue on its own copy, as the two DNA pages below do.
        ZTTestMetadataPageSpec spec{.entry = QLatin1StringView(entry),
                                    .inputType = QLatin1StringView(type),
                                    .logger = QLatin1StringView(logger),
                                    .initialSettings = linkSettings,
                                    .initialValue = noValue,
                                    .formValue = textOfDefault,
                                    .rows = fourRows(true, R::onValueChange)};
        return spec;
    };

    ZTTestMetadataPageSpec dnaLink = linkPage("MD dnaLink", "DnaLink", "ZTTestMdDnaLink");
    // This link is a single integer id, so the text reader of the template is replaced.
    dnaLink.formValue = integerOfDefault;
    specs.append(dnaLink);
    ZTTestMetadataPageSpec dnaLinks = linkPage("MD dnaLinks", "DnaLinks", "ZTTestMdDnaLinks");
    // Several links are held as a list of integers; integersOf turns an empty or unusable default
    // into an empty list.
    dnaLinks.formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
        return ZTTestMetadataPageSpecs::integersOf(settings, kDefault);
    };
    specs.append(dnaLinks);

    specs.append({.entry = QStringLiteral("MD emailInput"),
                  .inputType = QStringLiteral("EMailInput"),
                  .logger = QStringLiteral("ZTTestMdEmailInput"),
                  .initialSettings =
                      [](const ZTTestPageInputs &inputs) {
                          // The default is built from the page's user name, so a user "demo" gets
                          // "demo@" plus the domain. The starting value below ignores it and uses
                          // the fixed "tester@" address, so the default shows up only after a form
                          // change.
                          JsonObjectV2 settings;
                          settings.set(kDefault, JsonValue(inputs.userName + QLatin1Char('@') +
                                                           ZTTestMetadataPageSpecs::kEmailDomain));
                          return settings;
                      },
                  .initialValue = [](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                      return QStringLiteral("tester@") + ZTTestMetadataPageSpecs::kEmailDomain;
                  },
                  .formValue = textOfDefault,
                  .rows = fourRows(true, R::keep)});

    specs.append(linkPage("MD fileLink", "FileLink", "ZTTestMdFileLink"));

    // Differs from the currency page in that the disabled editor reports as well, and the default
    // is read directly as a double.
    ZTTestMetadataPageSpec floatPage =
        numberRule("MD floatInput", "FloatInput", "ZTTestMdFloatInput", true, R::onValueChange);
    floatPage.formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
        return settings.getDouble(kDefault);
    };
    specs.append(floatPage);

    specs.append(linkPage("MD folderLink", "FolderLink", "ZTTestMdFolderLink"));

    // The settings start empty, so the starting value of 1 is given here and not read from a
    // default.
    specs.append({.entry = QStringLiteral("MD integerCheckbox"),
                  .inputType = QStringLiteral("IntegerCheckBox"),
                  .logger = QStringLiteral("ZTTestMdIntegerCheckbox"),
                  .initialSettings = [](const ZTTestPageInputs &) { return JsonObjectV2(); },
                  .initialValue = [](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                      return qint64(1);
                  },
                  .formValue = integerOfDefault,
                  .rows = fourRows(true, R::onValueChange)});

    specs.append({.entry = QStringLiteral("MD integerInput"),
                  .inputType = QStringLiteral("IntegerInput"),
                  .logger = QStringLiteral("ZTTestMdIntegerInput"),
                  .initialSettings = [](const ZTTestPageInputs &) { return JsonObjectV2(); },
                  .initialValue = [](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                      return qint64(123);
                  },
                  .formValue = integerOfDefault,
                  .rows = fourRows(true, R::onValueChange)});

    // The page starts with the JSON sample, but a form change replaces it with the query text,
    // "test;name" in the starting settings.
    specs.append({.entry = QStringLiteral("MD jsonProperty"),
                  .inputType = QStringLiteral("JsonProperty"),
                  .logger = QStringLiteral("ZTTestMdJsonProperty"),
                  .initialSettings = jsonPropertySettings,
                  .initialValue = jsonSampleBlob,
                  .formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
                      return settings.getString(u"query");
                  },
                  .rows = sixRows(QStringLiteral("form, penrova viewer"),
                                  QStringLiteral("table, tile viewer"), QStringLiteral("table"),
                                  true, false, R::onValueChange)});

    const auto localePage = [](const char *entry, const char *type, const char *logger,
                               const char16_t *label) {
        // The lambda captures the label as a pointer and runs long after this function has
        // returned, so callers must pass a string literal or other text that lives as long as the
        // program. The translations are handed over as one JSON text, not as a parsed object. No
        // formValue is set for these pages.
        ZTTestMetadataPageSpec spec{
            .entry = QLatin1StringView(entry),
            .inputType = QLatin1StringView(type),
            .logger = QLatin1StringView(logger),
            .initialSettings = [](const ZTTestPageInputs &) { return JsonObjectV2(); },
            .initialValue = [label](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                return QString::fromUtf16(label);
            },
            .rows = fourRows(true, R::keep, QStringLiteral("text view"))};
        // Rows 1 and 3 are the viewers in the fourRows layout; a change of order there has to be
        // followed here.
        spec.rows[1].mode = QStringLiteral("text");
        spec.rows[3].mode = QStringLiteral("text");
        return spec;
    };
    specs.append(localePage("MD localeTextAreaInput", "LocaleTextAreaInput",
                            "ZTTestMdLocaleTextAreaInput",
                            u"{\"nl_NL\":\"Toepassen\",\"en_US\":\"Apply\"}"));
    // The bilingual line shows the plain text viewer.
    ZTTestMetadataPageSpec localeLine =
        localePage("MD localeTextInput", "LocaleTextInput", "ZTTestMdLocaleTextInput",
                   u"{\"nl_NL\":\"Annuleren\",\"en_US\":\"Cancel\"}");
    localeLine.viewerInputType = QStringLiteral("TextInput");
    specs.append(localeLine);

    specs.append(
        {.entry = QStringLiteral("MD multiComboBox"),
         .inputType = QStringLiteral("MultiComboBox"),
         .logger = QStringLiteral("ZTTestMdMultiComboBox"),
         .initialSettings =
             [](const ZTTestPageInputs &) {
                 // The array names the first and third option, and textsOf reads it as a list of
                 // texts both at the start and after a form change.
                 return comboSettings(QStringLiteral("[\"brobankratten\",\"houten_planken\"]"));
             },
         .initialValue = [](const JsonObjectV2 &settings, const ZTTestPageInputs &) -> FieldValue {
             return ZTTestMetadataPageSpecs::textsOf(settings, kDefault);
         },
         .formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
             return ZTTestMetadataPageSpecs::textsOf(settings, kDefault);
         },
         .rows = fourRows(false, R::onValueChange)});

    // The field mapping's form lays itself out in the page's own row model.
    ZTTestMetadataPageSpec mapping =
        linkPage("MD pdflibBlocksFieldMapping", "PdflibBlocksFieldMapping",
                 "ZTTestMdPdflibBlocksFieldMapping");
    // Set before the append below, which copies the spec.
    mapping.narrowForm = false;
    specs.append(mapping);
    specs.append(linkPage("MD pdflibBlocksTemplateLink", "PdflibBlocksTemplateLink",
                          "ZTTestMdPdflibBlocksTemplateLink"));

    // Shares its settings and sample with the JSON property page, but neither editor reports and
    // the disabled one is kept, since both flags are false and the rule is keep.
    specs.append({.entry = QStringLiteral("MD readOnlyJsonProperty"),
                  .inputType = QStringLiteral("ReadOnlyJsonProperty"),
                  .logger = QStringLiteral("ZTTestMdReadOnlyJsonProperty"),
                  .initialSettings = jsonPropertySettings,
                  .initialValue = jsonSampleBlob,
                  .formValue = textOfDefault,
                  .rows = sixRows(QStringLiteral("form, penrova viewer"),
                                  QStringLiteral("table, tile viewer"), QStringLiteral("table"),
                                  false, false, R::keep)});

    // Behaves like a link page but needs six rows, because its viewer is also shown in the "shop"
    // view type, so it does not use linkPage.
    ZTTestMetadataPageSpec trunk{.entry = QStringLiteral("MD shopTrunkOrderButton"),
                                 .inputType = QStringLiteral("ShopTrunkOrderButton"),
                                 .logger = QStringLiteral("ZTTestMdShopTrunkOrderButton"),
                                 .initialSettings = linkSettings,
                                 .initialValue = noValue,
                                 .formValue = textOfDefault,
                                 .rows = sixRows(QStringLiteral("viewer"), QStringLiteral("shop"),
                                                 QStringLiteral("shop"), true, true, R::keep)};
    specs.append(trunk);

    specs.append({.entry = QStringLiteral("MD stockItem"),
                  .inputType = QStringLiteral("StockItem"),
                  .logger = QStringLiteral("ZTTestMdStockItem"),
                  .initialSettings = stockSettings,
                  .initialValue = [](const JsonObjectV2 &, const ZTTestPageInputs &) -> FieldValue {
                      // The packing matches the default in stockSettings, so form and record agree
                      // at the start. stockFormValue later updates this record in place of
                      // building a new one.
                      return JsonBlob::fromString(QStringLiteral(
                          "{\"actual\":1,\"minimum\":2,\"contents\":3,\"packing\":\"doos\"}"));
                  },
                  .formValue = stockFormValue,
                  .rows = {
                      {.label = QStringLiteral("plain input"),
                       .dividers = ZTTestDividers::both,
                       .reports = true},
                      {.label = QStringLiteral("plain input (disabled)"),
                       .dividers = ZTTestDividers::both,
                       .active = false,
                       .reports = true},
                      {.label = QStringLiteral("viewer"),
                       .kind = ZTTestRowKind::text,
                       .text = QStringLiteral("This item has no viewer")},
                  }});

    // Both value functions read "value", because these settings have no default. There are only
    // two rows, with no disabled pair.
    specs.append(
        {.entry = QStringLiteral("MD stockItemViewer"),
         .inputType = QStringLiteral("StockItemViewer"),
         .logger = QStringLiteral("ZTTestMdStockItemViewer"),
         .initialSettings =
             [](const ZTTestPageInputs &) { return parsed(u"{\"value\":\"dozijn\"}"); },
         .initialValue = [](const JsonObjectV2 &settings, const ZTTestPageInputs &) -> FieldValue {
             return settings.getString(u"value");
         },
         .formValue = [](const JsonObjectV2 &settings, const FieldValue &) -> FieldValue {
             return settings.getString(u"value");
         },
         .rows =
             {
                 {.label = QStringLiteral("plain input"),
                  .dividers = ZTTestDividers::both,
                  .reports = true},
                 {.label = QStringLiteral("viewer"), .kind = ZTTestRowKind::viewer},
             }});

    specs.append({.entry = QStringLiteral("MD textArea"),
                  .inputType = QStringLiteral("TextArea"),
                  .logger = QStringLiteral("ZTTestMdTextArea"),
                  .initialSettings =
                      [](const ZTTestPageInputs &inputs) {
                          JsonObjectV2 settings;
                          // The placeholder text from the page inputs becomes the default, and
                          // initialTextOfDefault then makes it the starting value.
                          settings.set(kDefault, JsonValue(inputs.placeholderText));
                          return settings;
                      },
                  .initialValue = initialTextOfDefault,
                  .formValue = textOfDefault,
                  .rows = fourRows(true, R::keep),
                  .placeholder = true});

    // The number of variants must equal the number of models that textInputRows hands out, 1 to 4.
    // In the variant order, 3 is the password model and 2 the type-ahead one.
    specs.append({.entry = QStringLiteral("MD textInput"),
                  .inputType = QStringLiteral("TextInput"),
                  .logger = QStringLiteral("ZTTestMdTextInput"),
                  .initialSettings =
                      [](const ZTTestPageInputs &) { return parsed(u"{\"defaultValue\":\"\"}"); },
                  .initialValue = initialTextOfDefault,
                  .formValue = textOfDefault,
                  .variants = 4,
                  // Plain text, password, type-ahead, UUID: the order a form change fills them.
                  .variantOrder = {1, 3, 2, 4},
                  .rows = textInputRows()});

    specs.append({.entry = QStringLiteral("MD workflowSelect"),
                  .inputType = QStringLiteral("WorkflowSelect"),
                  .logger = QStringLiteral("ZTTestMdWorkflowSelect"),
                  .initialSettings =
                      [](const ZTTestPageInputs &) {
                          return parsed(u"{\"defaultValue\":\"ScriptRunner\","
                                        u"\"script\":\"Examples/scripts/example.js\"}");
                      },
                  .initialValue = initialTextOfDefault,
                  .formValue = textOfDefault,
                  .rows = sixRows(QStringLiteral("form viewer"), QStringLiteral("table viewer"),
                                  QStringLiteral("table"), true, true, R::keep)});
    // This has to directly follow the append of the workflow page, since it changes the last spec
    // in the list. Of its six rows only the two form viewers, 1 and 4, get definition ids: the
    // editors are no viewers, and the table viewers have a view type.
    for (ZTTestRowSpec &row : specs.last().rows) {
        if (row.kind == ZTTestRowKind::viewer && row.viewType.isEmpty())
            row.definitionIds = true;
    }
    return specs;
}

} // namespace

QList<qint64> ZTTestMetadataPageSpecs::integersOf(const JsonObjectV2 &settings, QStringView key)
{
    const JsonValue entry = settings.getField(key);
    // A missing choice is normal, so null and an empty text give an empty list without a warning.
    if (entry.isNull() || (entry.isString() && entry.toDisplayString().isEmpty()))
        return {};
    if (entry.isList()) {
        QList<qint64> out;
        // One element that is not a number rejects the whole list: [4, "x"] gives an empty list
        // and a warning, not [4].
        bool numbers = true;
        for (const JsonValue &item : *entry.toList()) {
            if (!item.isNumber()) {
                numbers = false;
                break;
            }
            // A number stored as a double loses its fraction, so 7.9 becomes 7.
            out.append(item.isInt() ? item.toInt() : qint64(item.toDouble()));
        }
        if (numbers)
            return out;
    }
    // Reached by a value that is neither empty nor a list, and by a list with a wrong element.
    specsLogger().log(
        Level::WARNING,
        QStringLiteral("%1 is no list of numbers: %2").arg(key, entry.toDisplayString()));
    return {};
}

QStringList ZTTestMetadataPageSpecs::textsOf(const JsonObjectV2 &settings, QStringView key)
{
    try {
        // getStrings signals an unsuitable value by throwing. Catching it here lets the page go on
        // with an empty list while the log names the key.
        return settings.getStrings(key);
    } catch (const std::exception &error) {
        specsLogger().log(
            Level::WARNING,
            QStringLiteral("%1 is no list of texts: %2").arg(key, QString::fromUtf8(error.what())));
        return {};
    }
}

FieldValue ZTTestMetadataPageSpecs::numberOrZero(const FieldValue &value)
{
    // A value that is already a number passes through with its type, so an integer stays an
    // integer.
    if (std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value))
        return value;
    // A number wrapped in a JsonValue is unwrapped to the matching type. Texts, lists, an empty
    // value and other kinds end as the double 0.0.
    if (const auto *json = std::get_if<JsonValue>(&value); json && json->isNumber())
        return json->isInt() ? FieldValue(json->toInt()) : FieldValue(json->toDouble());
    return 0.0;
}

const QList<ZTTestMetadataPageSpec> &ZTTestMetadataPageSpecs::all()
{
    // Built on the first call and never changed afterwards, which is what keeps the references
    // from all() and the pointers from find() valid until the program ends.
    static const QList<ZTTestMetadataPageSpec> specs = makeSpecs();
    return specs;
}

const ZTTestMetadataPageSpec *ZTTestMetadataPageSpecs::find(const QString &entry)
{
    for (const ZTTestMetadataPageSpec &spec : all()) {
        // The comparison is exact, including letter case and the "MD " prefix. The caller has to
        // handle the null returned for an unknown entry.
        if (spec.entry == entry)
            return &spec;
    }
    return nullptr;
}

} // namespace zt
