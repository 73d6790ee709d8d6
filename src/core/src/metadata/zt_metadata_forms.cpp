/*
 * Holds a table that describes, for the kinds of metadata input, the form in which a definition is
 * set up: the fields it shows, how its settings are normalised and checked, and which rule makes
 * the validation fragment. Rules are stored as callables, so a user of the table needs no switch
 * over the kinds. From a description, metadataFormDefinitions makes ordinary definitions with
 * negative ids, one per field. ZTMetadataFormDefinitions can then answer id lookups from those and
 * passes the rest on to a shared lookup.
 */
#include "core/metadata/zt_metadata_forms.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_metadata_option_forms.h"
#include "pkg_server_utils/json_blob.h"

#include <QHash>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

// Listeners are told only of a real change, which keeps a listener that writes the same settings
// back from starting an endless round. The new value is stored before they run, so they read it.
void ZTMetadataFormModel::setSettings(const JsonObjectV2 &settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    notifyListeners();
}

void ZTMetadataFormModel::setValidation(const JsonObjectV2 &validation)
{
    if (m_validation == validation)
        return;
    m_validation = validation;
    notifyListeners();
}

// The table's own names, in a namespace of their own so that a batch of a unity build may hold
// this file beside others.
namespace metadata_forms_table {

namespace Rules = ZTMetadataFormRules;
using K = ZTMetadataFormKind;
using Shape = ZTMetadataFormShape;
using Field = ZTMetadataFormField;
using T = CorvaneText;

// The label is a pointer to a CorvaneText member, not a text: metadataFormDefinitions calls it on
// the English and the Dutch texts when it builds the definition. The name must equal the settings
// key that the rules read, such as "minimumLength".
Field field(const char16_t *sortKey, const char16_t *name, const QString &inputType,
            const char16_t *valueType, CorvaneText::Member label)
{
    return {.sortKey = QString::fromUtf16(sortKey),
            .name = QString::fromUtf16(name),
            .inputType = inputType,
            .valueType = QString::fromUtf16(valueType),
            .label = label};
}

Field defaultValue(const QString &inputType, const char16_t *valueType)
{
    return field(u"Z01", u"defaultValue", inputType, valueType, &T::formDefaultValue);
}

Field checkBox(const char16_t *sortKey, const char16_t *name, CorvaneText::Member label)
{
    return field(sortKey, name, u"CheckBox"_s, u"bool", label);
}

// The returned rule holds its own copies of both arguments, so it stays usable in the table after
// this call ends, and it ignores the settings it is given.
ZTMetadataFormRule fixed(const JsonValue &type, bool additional)
{
    return [type, additional](const JsonObjectV2 &) {
        return Rules::fixedInputValidation(type, additional);
    };
}

JsonValue stringOrNull()
{
    JsonValue list = JsonValue::newList();
    list.listIf()->push_back(u"string"_s);
    list.listIf()->push_back(u"null"_s);
    return list;
}

JsonValue integerOrNull()
{
    JsonValue list = JsonValue::newList();
    list.listIf()->push_back(u"integer"_s);
    list.listIf()->push_back(u"null"_s);
    return list;
}

ZTMetadataFormDescription message(K kind, const QString &inputType, ZTMetadataFormRule fragment)
{
    return {.kind = kind,
            .inputType = inputType,
            .shape = Shape::message,
            .inputValidation = std::move(fragment)};
}

ZTMetadataFormDescription text(K kind, const QString &inputType)
{
    return {.kind = kind,
            .inputType = inputType,
            .fields = {defaultValue(inputType, u"String"),
                       field(u"Z02", u"minimumLength", u"IntegerInput"_s, u"int",
                             &T::formMinimumLength),
                       field(u"Z03", u"maximumLength", u"IntegerInput"_s, u"int",
                             &T::formMaximumLength),
                       field(u"Z04", u"pattern", u"TextInput"_s, u"String", &T::formPattern),
                       checkBox(u"Z05", u"emptyAllowed", &T::formEmptyAllowed),
                       checkBox(u"Z06", u"readOnly", &T::formReadOnly)},
            .normalise = &Rules::normaliseTextSettings,
            .check = &Rules::checkText,
            .inputValidation = &Rules::textInputValidation};
}

// Integer forms: the integer number form and the shop forms, whose amount is an integer too.
bool isInteger(K kind)
{
    // The answer steers number(): value types, editors and the way bounds are read and written all
    // follow from it. A new whole-number kind left out here would be handled as decimal.
    return kind == K::integerInput || kind == K::shopItemOrderButton ||
           kind == K::shopUserItemOrderButton || kind == K::shopOrderAmountLimitInput;
}

ZTMetadataFormDescription number(K kind, const QString &inputType)
{
    const bool decimal = !isInteger(kind);
    // The bounds of a money field are edited as plain floats; only its default uses the
    // CurrencyInput editor. The shop kinds use IntegerInput for all three.
    const QString boundType = decimal ? u"FloatInput"_s : u"IntegerInput"_s;
    const char16_t *valueType = decimal ? u"double" : u"int";
    // These are settings for the form's own default, minimum and maximum fields, not for the field
    // being defined.
    JsonObjectV2 limits;
    limits.set(u"minimumValue"_s, -9999999.0);
    limits.set(u"maximumValue"_s, 9999999.0);
    QList<Field> fields = {
        defaultValue(decimal ? inputType : u"IntegerInput"_s, valueType),
        field(u"Z02", u"minimumValue", boundType, valueType, &T::formMinimumValue),
        field(u"Z03", u"maximumValue", boundType, valueType, &T::formMaximumValue),
        checkBox(u"Z04", u"exclusiveMinimumValue", &T::formLargerThanMinimum),
        checkBox(u"Z05", u"exclusiveMaximumValue", &T::formSmallerThanMaximum),
        checkBox(u"Z06", u"emptyAllowed", &T::formEmptyAllowed),
        checkBox(u"Z07", u"readOnly", &T::formReadOnly),
        checkBox(u"Z09", u"withSteppers", &T::formWithSteppers)};
    // The positions count here: 0 to 2 are the default, the minimum and the maximum, and position
    // 4 below is exclusiveMaximumValue. Inserting a field earlier in the list would move these
    // marks to the wrong fields.
    for (int i = 0; i < 3; ++i)
        fields[i].settings = limits;
    if (kind == K::currencyInput)
        fields[4].emptyInputValidation = true;
    if (kind == K::floatInput)
        fields.append(checkBox(u"Z10", u"roundToHalves", &T::formRoundToHalves));
    return {
        .kind = kind,
        .inputType = inputType,
        .fields = fields,
        .normalise =
            [decimal](const JsonObjectV2 &s) { return Rules::normaliseNumberSettings(s, decimal); },
        .check = [decimal](const CorvaneText &texts,
                           const JsonObjectV2 &s) { return Rules::checkNumber(texts, s, decimal); },
        .inputValidation =
            [decimal](const JsonObjectV2 &s) { return Rules::numberInputValidation(s, decimal); }};
}

ZTMetadataFormDescription date(K kind, const QString &inputType)
{
    return {.kind = kind,
            .inputType = inputType,
            .fields = {defaultValue(inputType, u"int"),
                       checkBox(u"Z02", u"emptyAllowed", &T::formEmptyAllowed)},
            .inputValidation = &Rules::dateInputValidation};
}

// inputType names the kind described, while editor is what edits the default; the two differ for
// LockedByApprovalCheckBox, whose default uses CheckBox. The last argument is the JSON type
// written to the fragment: "boolean", or "integer" for IntegerCheckBox.
ZTMetadataFormDescription yesNo(K kind, const QString &inputType, const QString &editor,
                                const char16_t *valueType, const QString &type)
{
    return {.kind = kind,
            .inputType = inputType,
            .fields = {defaultValue(editor, valueType)},
            .inputValidation = [type](const JsonObjectV2 &s) {
                return Rules::checkBoxInputValidation(s, type);
            }};
}

// Sort keys belong to the field, not to its position: a link with a thumbnail but no download
// would go from Z02 to Z04. File links get both extras, folder links only the download.
ZTMetadataFormDescription link(K kind, const QString &inputType, bool download, bool thumbnail)
{
    QList<Field> fields = {defaultValue(inputType, u"int"),
                           checkBox(u"Z02", u"emptyAllowed", &T::formEmptyAllowed)};
    if (download)
        fields.append(checkBox(u"Z03", u"downloadAllowed", &T::formDownloadAllowed));
    if (thumbnail)
        fields.append(checkBox(u"Z04", u"useAsItemThumbnail", &T::formUseAsItemThumbnail));
    return {.kind = kind,
            .inputType = inputType,
            .fields = fields,
            .inputValidation = &Rules::linkInputValidation};
}

// The combo-box and stock forms: a default chosen among the options, which the form's rows edit.
ZTMetadataFormDescription choice(K kind, const QString &inputType, const QString &editor,
                                 const char16_t *valueType, ZTMetadataFormRule fragment)
{
    QList<Field> fields = {defaultValue(editor, valueType),
                           checkBox(u"Z02", u"emptyAllowed", &T::formEmptyAllowed)};
    if (kind == K::stockItem)
        fields.append(checkBox(u"Z04", u"withSteppers", &T::formWithSteppers));
    return {.kind = kind,
            .inputType = inputType,
            .fields = fields,
            .inputValidation = std::move(fragment),
            .ownSettings = true,
            .defaultOffersSettings = true};
}

ZTMetadataFormDescription group(K kind, const QString &inputType)
{
    JsonValue anyOf = JsonValue::newList();
    for (const QString &type : {u"null"_s, u"string"_s}) {
        JsonObjectV2 one;
        one.set(u"type"_s, type);
        anyOf.listIf()->push_back(JsonValue(one));
    }
    // The fragment is built once and captured; each call returns a clone, so a caller that changes
    // its result can't change what later calls get.
    JsonObjectV2 fragment;
    fragment.set(u"anyOf"_s, anyOf);
    return {.kind = kind,
            .inputType = inputType,
            .shape = Shape::own,
            .inputValidation = [fragment](const JsonObjectV2 &) { return fragment.clone(); }};
}

// The order of this list is a rule: metadataFormDescription uses the kind's integer value as the
// position. Entry n, counted from 0, must describe the kind with value n, so a new kind goes at
// the matching place, and two swapped entries would hand out each other's form without any error.
QList<ZTMetadataFormDescription> makeDescriptions()
{
    const ZTMetadataFormRule localeText = fixed(u"object"_s, true);
    ZTMetadataFormDescription eMail{
        .kind = K::eMailInput,
        .inputType = u"EMailInput"_s,
        .fields = {defaultValue(u"EMailInput"_s, u"String"),
                   checkBox(u"Z02", u"emptyAllowed", &T::formEmptyAllowed)},
        .inputValidation = &Rules::eMailInputValidation};
    // The helper has no argument for this flag, so it is set afterwards; metadataFormDefinitions
    // then gives the definition of the default an empty validation blob.
    eMail.fields[0].emptyInputValidation = true;
    // Starts as a plain link form and changes the two things that differ for a list of links: the
    // value type of the default and the fragment rule, which asks for an array.
    ZTMetadataFormDescription dnaLinks = link(K::dnaLinks, u"DnaLinks"_s, false, false);
    dnaLinks.fields[0].valueType = u"List<int>"_s;
    dnaLinks.inputValidation = &Rules::dnaLinksInputValidation;
    return {
        text(K::textInput, u"TextInput"_s),
        text(K::textArea, u"TextArea"_s),
        eMail,
        message(K::localeTextInput, u"LocaleTextInput"_s, localeText),
        message(K::localeTextAreaInput, u"LocaleTextAreaInput"_s, localeText),
        number(K::integerInput, u"IntegerInput"_s),
        number(K::floatInput, u"FloatInput"_s),
        number(K::currencyInput, u"CurrencyInput"_s),
        message(K::dummy, u"Dummy"_s, fixed(stringOrNull(), false)),
        message(K::brandList, u"BrandList"_s, fixed(u"object"_s, true)),
        date(K::dateInput, u"DateInput"_s),
        date(K::dateTimeInput, u"DateTimeInput"_s),
        yesNo(K::checkBox, u"CheckBox"_s, u"CheckBox"_s, u"bool", u"boolean"_s),
        yesNo(K::integerCheckBox, u"IntegerCheckBox"_s, u"IntegerCheckBox"_s, u"int", u"integer"_s),
        // Its own editor is allowed on folder records only: the default is a plain check box.
        yesNo(K::lockedByApprovalCheckBox, u"LockedByApprovalCheckBox"_s, u"CheckBox"_s, u"bool",
              u"boolean"_s),
        {.kind = K::workflowSelect,
         .inputType = u"WorkflowSelect"_s,
         .fields = {field(u"Z01", u"defaultValue", u"WorkflowSelect"_s, u"String",
                          &T::formWorkflow),
                    checkBox(u"Z02", u"readOnly", &T::formReadOnly),
                    checkBox(u"Z04", u"startOnChildChange", &T::formStartOnChildChange),
                    field(u"Z05", u"script", u"TextInput"_s, u"String", &T::formScript)},
         .check = &Rules::checkWorkflow,
         .settingsOf = &Rules::composeWorkflowDefault,
         .inputValidation = fixed(u"string"_s, false)},
        link(K::dnaLink, u"DnaLink"_s, false, false),
        dnaLinks,
        link(K::fileLink, u"FileLink"_s, true, true),
        link(K::folderLink, u"FolderLink"_s, true, false),
        message(K::userLink, u"UserLink"_s, fixed(stringOrNull(), false)),
        link(K::pdflibBlocksTemplateLink, u"PdflibBlocksTemplateLink"_s, true, true),
        {.kind = K::pdflibBlocksFieldMapping,
         .inputType = u"PdflibBlocksFieldMapping"_s,
         .shape = Shape::mapping,
         .inputValidation = fixed(u"object"_s, true)},
        {.kind = K::jsonProperty,
         .inputType = u"JsonProperty"_s,
         .fields = {defaultValue(u"JsonProperty"_s, u"JsonBlob"),
                    field(u"Z02", u"query", u"TextInput"_s, u"String", &T::formQuery)},
         // Nothing can fail; the empty report clears what the container shows.
         .check = [](const CorvaneText &,
                     const JsonObjectV2 &) { return CorvaneValidationResult(); },
         .settingsOf =
             [](const JsonObjectV2 &s) {
                 JsonObjectV2 read = JsonObjectV2::fromJsonString(s.toString());
                 // Converts only when the key is there, so an absent default isn't added to the
                 // settings. A default typed as {"a":1} is set as an object; text that is no JSON
                 // object stays text.
                 if (read.containsKey(u"defaultValue"))
                     read.set(u"defaultValue"_s, Rules::jsonPropertyDefault(s[u"defaultValue"]));
                 return read;
             },
         .inputValidation = fixed(u"object"_s, true),
         .valueRow = true},
        {.kind = K::readOnlyJsonProperty,
         .inputType = u"ReadOnlyJsonProperty"_s,
         .fields = {defaultValue(u"TextInput"_s, u"String")},
         .inputValidation = fixed(u"string"_s, false)},
        choice(K::comboBox, u"ComboBox"_s, u"ComboBox"_s, u"String",
               &ZTOptionFormRules::comboBoxInputValidation),
        choice(K::multiComboBox, u"MultiComboBox"_s, u"MultiComboBox"_s, u"List<String>",
               &ZTOptionFormRules::multiComboBoxInputValidation),
        group(K::fieldSyncGroup, u"FieldSyncGroup"_s),
        group(K::productionTypeGroup, u"ProductionTypeGroup"_s),
        number(K::shopItemOrderButton, u"ShopItemOrderButton"_s),
        message(K::shopTrunkOrderButton, u"ShopTrunkOrderButton"_s, fixed(integerOrNull(), false)),
        number(K::shopUserItemOrderButton, u"ShopUserItemOrderButton"_s),
        number(K::shopOrderAmountLimitInput, u"ShopOrderAmountLimitInput"_s),
        choice(K::stockItem, u"StockItem"_s, u"ComboBox"_s, u"String",
               &ZTOptionFormRules::stockItemInputValidation),
        {.kind = K::stockItemViewer,
         .inputType = u"StockItemViewer"_s,
         .fields = {field(u"Z01", u"value", u"TextInput"_s, u"String", &T::formValue)},
         .inputValidation =
             [](const JsonObjectV2 &) {
                 JsonObjectV2 fragment;
                 fragment.set(u"type"_s, stringOrNull());
                 return fragment;
             },
         .viewOnly = true},
    };
}

const QList<ZTMetadataFormDescription> &descriptions()
{
    // Built on the first call and kept to the end of the program, so references into it stay
    // valid. The language makes that first build happen once, even when several threads arrive
    // together.
    static const QList<ZTMetadataFormDescription> all = makeDescriptions();
    return all;
}

} // namespace metadata_forms_table

// Takes the kind as a position, so it needs no search but relies on the order in makeDescriptions.
// The reference stays valid, as the table is const once built.
const ZTMetadataFormDescription &metadataFormDescription(ZTMetadataFormKind kind)
{
    return metadata_forms_table::descriptions().at(int(kind));
}

const QList<ZTMetadataFormKind> &metadataFormKinds()
{
    static const QList<ZTMetadataFormKind> kinds = [] {
        QList<ZTMetadataFormKind> all;
        for (const ZTMetadataFormDescription &d : metadata_forms_table::descriptions())
            all.append(d.kind);
        return all;
    }();
    return kinds;
}

// Compares the whole name, case included, so "textinput" isn't found. A type without a form gives
// no value rather than some default kind.
std::optional<ZTMetadataFormKind> metadataFormKindOf(const QString &inputType)
{
    for (const ZTMetadataFormDescription &d : metadata_forms_table::descriptions()) {
        if (d.inputType == inputType)
            return d.kind;
    }
    return std::nullopt;
}

// Each capital starts a word, with a dash before it except at the start: "DateTimeInput" becomes
// "date-time-input". Capitals in a row are split one by one, so "AB" becomes "a-b".
QString dashCase(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper()) {
            if (i > 0)
                out += u'-';
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

// "FileLink" gives "zt-metadata-form-file-link".
QString metadataFormTag(const QString &inputType)
{
    // The prefix is written out: by the rule, the two capitals of "ZT" would be two words.
    return u"zt-metadata-form-"_s + dashCase(inputType);
}

QList<CorvaneMetadataDefinition> metadataFormDefinitions(const ZTMetadataFormDescription &form,
                                                         qint64 customerId)
{
    QList<CorvaneMetadataDefinition> definitions;
    const CorvaneText &english = CorvaneText::of(CorvaneText::Language::en);
    const CorvaneText &dutch = CorvaneText::of(CorvaneText::Language::nl);
    // Ids run -1, -2, -3 in the order of form.fields, before sorting, so an id follows a field's
    // place in the description and not its sorted place. Inserting a field shifts the ids of those
    // after it.
    qint64 id = 0;
    for (const ZTMetadataFormField &f : form.fields) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        // Negative ids: the form's own lookup answers them, no stored definition has one.
        d.id = --id;
        d.sortKey = f.sortKey;
        d.name = f.name;
        d.inputType = f.inputType;
        d.valueType = f.valueType;
        d.customerId = customerId;
        d.label =
            JsonBlob::fromMap(JsonValue(getLabelObject((english.*f.label)(), (dutch.*f.label)())));
        if (f.settings)
            d.settings = JsonBlob::fromMap(JsonValue(*f.settings));
        if (f.emptyInputValidation)
            d.inputValidation = JsonBlob();
        definitions.append(d);
    }
    // Keys are compared as text, so the numbers need two digits: "Z2" would come after "Z10".
    // Equal keys keep the order of the fields, and a missing key counts as empty and comes first.
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const CorvaneMetadataDefinition &a, const CorvaneMetadataDefinition &b) {
                         return a.sortKey.value_or(QString()) < b.sortKey.value_or(QString());
                     });
    return definitions;
}

// The shared lookup may be null, and then only the own definitions are found. It is kept as a
// pointer and asked on later calls, so it must live as long as this object is in use.
ZTMetadataFormDefinitions::ZTMetadataFormDefinitions(QList<CorvaneMetadataDefinition> own,
                                                     const IMetadataDefinitionLookup *shared)
    : m_shared(shared)
{
    for (CorvaneMetadataDefinition &d : own)
        m_own.append(std::make_shared<const CorvaneMetadataDefinition>(std::move(d)));
}

// The form's own definitions are left out of this search, so only those of the shared lookup are
// found by input type.
QList<RecordPtr<CorvaneMetadataDefinition>>
ZTMetadataFormDefinitions::findAllByInputType(const QString &inputType) const
{
    return m_shared ? m_shared->findAllByInputType(inputType)
                    : QList<RecordPtr<CorvaneMetadataDefinition>>();
}

RecordPtr<CorvaneMetadataDefinition> ZTMetadataFormDefinitions::findDefinitionById(qint64 id) const
{
    // Own definitions win over shared ones. Those made by metadataFormDefinitions have negative
    // ids, so they don't hide a stored definition.
    for (const auto &d : m_own) {
        if (d->id == id)
            return d;
    }
    return m_shared ? m_shared->findDefinitionById(id) : nullptr;
}

// Own names, such as "defaultValue", are not found here; the form's own definitions are reached
// through their ids.
RecordPtr<CorvaneMetadataDefinition>
ZTMetadataFormDefinitions::findDefinitionByName(const QString &name) const
{
    return m_shared ? m_shared->findDefinitionByName(name) : nullptr;
}

// Keeps the order in which the definitions were passed in. Each of them must have an id, since it
// is dereferenced without a test; metadataFormDefinitions sets one on every definition it makes.
QList<qint64> ZTMetadataFormDefinitions::ids() const
{
    QList<qint64> ids;
    for (const auto &d : m_own)
        ids.append(*d->id);
    return ids;
}

} // namespace zt
