/*
 * Builds the eleven settings of an import sheet as metadata definitions in code, so a metadata
 * form can show editors for them. definitions() assembles the list from small builders: setting()
 * fills what all of them share, and the combo, row and switch variants add their own part. apply()
 * is the way in for a form and appends that list to its settings as extra definitions. Nothing is
 * kept between calls; each one makes new definitions.
 */
#include "application/slideouts/record_editors/import_definition/zt_import_definition_metadata.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/json_blob.h"
#include "widgets/metadata/zt_metadata_settings.h"

namespace zt {

namespace import_definition_metadata {

using Member = ApplicationText::Member;

// Reads the text in English and in Dutch, whatever language is current, so the finished definition
// carries both and need not be rebuilt when the language changes.
JsonBlob bilingual(Member text)
{
    return JsonBlob::fromString(
        getLabelObject((ApplicationText::of(SharedText::Language::en).*text)(),
                       (ApplicationText::of(SharedText::Language::nl).*text)())
            .toString());
}

// One combo option; a label without English shows the Dutch text in both languages.
JsonValue option(const QString &sortKey, const QString &value, const JsonValue &label)
{
    JsonMapPtr entry = JsonMap::create();
    entry->set(QStringLiteral("sortKey"), JsonValue(sortKey));
    entry->set(QStringLiteral("active"), JsonValue(true));
    entry->set(QStringLiteral("label"), label);
    entry->set(QStringLiteral("value"), JsonValue(value));
    // No option is marked as selected; the starting choice is named once, by defaultValue in
    // comboSetting().
    entry->set(QStringLiteral("selected"), JsonValue(false));
    entry->set(QStringLiteral("key"), JsonValue(QString()));
    return JsonValue(entry);
}

// For values shown just as they are stored, such as "File". The English entry is present but null,
// not left out.
JsonValue valueLabel(const QString &value)
{
    JsonMapPtr label = JsonMap::create();
    label->set(QStringLiteral("en_US"), JsonValue());
    label->set(QStringLiteral("nl_NL"), JsonValue(value));
    return JsonValue(label);
}

// Unwraps the two-language text into a plain value, so that it can be nested in an option.
JsonValue textLabel(Member text)
{
    return bilingual(text).value();
}

// The part common to all settings. It starts from an empty definition, so whatever is not set
// here, such as settings and inputValidation, stays as empty() leaves it until a caller fills it
// in.
CorvaneMetadataDefinition setting(const QString &sortKey, const QString &name,
                                  const QString &inputType, const QString &valueType, Member label,
                                  Member help)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.sortKey = sortKey;
    definition.name = name;
    definition.active = true;
    definition.inputType = inputType;
    definition.valueType = valueType;
    definition.label = bilingual(label);
    definition.help = bilingual(help);
    return definition;
}

// The two combo boxes are whole definitions, as a stored one would be.
CorvaneMetadataDefinition comboSetting(const QString &sortKey, const QString &name, Member label,
                                       Member help, const QString &defaultValue,
                                       JsonListPtr options, std::optional<qint64> customerId)
{
    CorvaneMetadataDefinition definition =
        setting(sortKey, name, QStringLiteral("ComboBox"), QStringLiteral("String"), label, help);
    // No stored definition stands behind this one, so id and version are simply 0.
    definition.id = 0;
    definition.version = 0;
    // A missing customer becomes 0, while a given 42 stays 42. Only the combo definitions carry
    // the customer.
    definition.customerId = customerId.value_or(0);
    definition.batchEditable = true;
    // The time of the call, so two lists made one after the other can differ in this field
    // although their content is the same.
    definition.createdAt = ZTDateTime::now();
    definition.description = QString();
    definition.isPrivate = false;
    JsonBlob validation;
    validation.setField(QStringLiteral("type"), JsonValue(QStringLiteral("string")));
    validation.setField(QStringLiteral("additionalProperties"), JsonValue(false));
    definition.inputValidation = validation;
    JsonBlob settings;
    // Since an empty choice is not allowed, the default must match the "value" of one of the
    // options. Both callers keep to this: "File" and "nothing" each occur in their lists.
    settings.setField(QStringLiteral("emptyAllowed"), JsonValue(false));
    settings.setField(QStringLiteral("defaultValue"), JsonValue(defaultValue));
    settings.setField(QStringLiteral("objects"), JsonValue(std::move(options)));
    definition.settings = settings;
    return definition;
}

// An integer setting with a lower limit of its own and a shared upper limit of 99: "sheetindex"
// runs from -1 to 99, "headerrow" and "startrow" from 0 to 99.
CorvaneMetadataDefinition rowSetting(const QString &sortKey, const QString &name, qint64 minimum,
                                     Member label, Member help)
{
    CorvaneMetadataDefinition definition =
        setting(sortKey, name, QStringLiteral("IntegerInput"), QStringLiteral("int"), label, help);
    JsonBlob settings;
    settings.setField(QStringLiteral("minimumValue"), JsonValue(minimum));
    settings.setField(QStringLiteral("maximumValue"), JsonValue(qint64(99)));
    definition.settings = settings;
    return definition;
}

// Passes no value type and adds no settings, so a switch that needs a default must get it from the
// caller, as "needsparentid" does.
CorvaneMetadataDefinition switchSetting(const QString &sortKey, const QString &name, Member label,
                                        Member help)
{
    return setting(sortKey, name, QStringLiteral("CheckBox"), QString(), label, help);
}

} // namespace import_definition_metadata

QList<CorvaneMetadataDefinition>
ZTImportDefinitionMetadata::definitions(std::optional<qint64> customerId)
{
    using namespace import_definition_metadata;
    using T = ApplicationText;
    // The three record classes use their stored name as label, so they read the same in both
    // languages.
    JsonListPtr classes = makeJsonList();
    classes->push_back(option(QStringLiteral("0"), QStringLiteral("File"), valueLabel(u"File"_qs)));
    classes->push_back(
        option(QStringLiteral("1"), QStringLiteral("Folder"), valueLabel(u"Folder"_qs)));
    classes->push_back(option(QStringLiteral("1"), QStringLiteral("User"), valueLabel(u"User"_qs)));
    JsonListPtr existing = makeJsonList();
    // Here value and label part ways: the stored words "inactive", "delete" and "nothing" are
    // fixed, and only the labels are translated.
    existing->push_back(option(QStringLiteral("0"), QStringLiteral("inactive"),
                               textLabel(&T::importSheetExistingInactive)));
    existing->push_back(option(QStringLiteral("1"), QStringLiteral("delete"),
                               textLabel(&T::importSheetExistingDelete)));
    existing->push_back(option(QStringLiteral("6"), QStringLiteral("nothing"),
                               textLabel(&T::importSheetExistingNothing)));
    // Built ahead of the list because it is the only switch with settings: it gets a default of
    // true, and the others are left without one.
    CorvaneMetadataDefinition parentId =
        switchSetting(QStringLiteral("Z07"), QStringLiteral("needsparentid"),
                      &T::importSheetNeedsParentId, &T::importSheetNeedsParentIdHelp);
    JsonBlob parentSettings;
    parentSettings.setField(QStringLiteral("defaultValue"), JsonValue(true));
    parentId.settings = parentSettings;
    return {
        comboSetting(QStringLiteral("z01"), QStringLiteral("targetclass"),
                     &T::importSheetRecordType, &T::importSheetRecordTypeHelp,
                     QStringLiteral("File"), classes, customerId),
        comboSetting(QStringLiteral("z02"), QStringLiteral("existing"), &T::importSheetExisting,
                     &T::importSheetExistingHelp, QStringLiteral("nothing"), existing, customerId),
        rowSetting(QStringLiteral("Z03"), QStringLiteral("sheetindex"), -1, &T::importSheetIndex,
                   &T::importSheetIndexHelp),
        rowSetting(QStringLiteral("Z04"), QStringLiteral("headerrow"), 0, &T::importSheetHeaderRow,
                   &T::importSheetHeaderRowHelp),
        rowSetting(QStringLiteral("Z05"), QStringLiteral("startrow"), 0, &T::importSheetStartRow,
                   &T::importSheetStartRowHelp),
        switchSetting(QStringLiteral("Z06"), QStringLiteral("hasheader"), &T::importSheetHasHeader,
                      &T::importSheetHasHeaderHelp),
        parentId,
        switchSetting(QStringLiteral("Z08"), QStringLiteral("update"), &T::importSheetUpdate,
                      &T::importSheetUpdateHelp),
        switchSetting(QStringLiteral("Z09"), QStringLiteral("newonly"), &T::importSheetNewOnly,
                      &T::importSheetNewOnlyHelp),
        switchSetting(QStringLiteral("Z10"), QStringLiteral("existingonly"),
                      &T::importSheetExistingOnly, &T::importSheetExistingOnlyHelp),
        switchSetting(QStringLiteral("Z12"), QStringLiteral("recursive"), &T::importSheetRecursive,
                      &T::importSheetRecursiveHelp),
    };
}

// Changes the settings in place and is meant to run once for each settings object. The hidden
// field is added only if it is not yet there, but the definitions are appended each time, so a
// second call would list all eleven twice.
void ZTImportDefinitionMetadata::apply(ZTMetadataSettings &settings,
                                       std::optional<qint64> customerId)
{
    // Keeps the "value" field out of the form; entries the caller has already hidden stay in the
    // list.
    if (!settings.hiddenFields.contains(u"value"))
        settings.hiddenFields.append(QStringLiteral("value"));
    settings.extraDefinitions.append(definitions(customerId));
}

} // namespace zt
