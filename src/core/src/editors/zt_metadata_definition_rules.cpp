#include "core/editors/zt_metadata_definition_rules.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_metadata_forms.h"
#include "l10n/corvane_text.h"
#include "pkg_server_utils/record_util.h"

namespace zt {

namespace metadata_definition_rules {

struct OwnField
{
    const char16_t *sortKey;
    const char16_t *name;
    const char16_t *inputType;
    const char16_t *valueType;
    CorvaneText::Member label;
};

// Their names are the definition's own columns, which the form reads back by name.
const OwnField kOwnFields[] = {
    {u"Z01", u"label", u"LocaleTextAreaInput", u"String", &CorvaneText::metadataDefinitionLabel},
    {u"Z02", u"help", u"LocaleTextAreaInput", u"String", &CorvaneText::metadataDefinitionHelp},
    {u"Z03", u"private", u"CheckBox", u"bool", &CorvaneText::metadataDefinitionPrivate},
    {u"Z04", u"batchEditable", u"CheckBox", u"bool", &CorvaneText::metadataDefinitionBatchEditable},
    {u"Z05", u"inputType", u"ComboBox", u"String", &CorvaneText::metadataDefinitionInputType},
};

JsonBlob copyOf(const JsonBlob &blob)
{
    return JsonBlob::fromString(blob.toString());
}

JsonBlob blobOf(const JsonObjectV2 &object)
{
    try {
        return JsonBlob::fromString(object.toString());
    } catch (const std::exception &) {
        return JsonBlob();
    }
}

} // namespace metadata_definition_rules

QStringList ZTMetadataDefinitionRules::offeredInputTypes(const CorvaneMetadataDefinition &record,
                                                         const InputTypes &types)
{
    const bool every = isNotRecordId(record.id) || record.valueType.isEmpty();
    QStringList offered;
    for (const InputTypes::TypePtr &type : types.all()) {
        if (every || type->valueType() == record.valueType)
            offered << type->inputType();
    }
    return offered;
}

QStringList ZTMetadataDefinitionRules::allInputTypes(const InputTypes &types)
{
    QStringList names;
    for (const InputTypes::TypePtr &type : types.all())
        names << type->inputType();
    return names;
}

QString ZTMetadataDefinitionRules::valueTypeOf(const QString &inputType, const InputTypes &types)
{
    const IMetadataType *type = types.find(inputType);
    return type ? type->valueType() : QString();
}

JsonList ZTMetadataDefinitionRules::inputTypeOptions(const QStringList &inputTypes)
{
    JsonList options;
    for (qsizetype i = 0; i < inputTypes.size(); ++i) {
        const JsonMapPtr label = JsonMap::create(
            {{QStringLiteral("en_US"), JsonValue()}, {QStringLiteral("nl_NL"), inputTypes.at(i)}});
        options.push_back(JsonValue(JsonMap::create({
            {QStringLiteral("sortKey"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
            {QStringLiteral("active"), true},
            {QStringLiteral("label"), JsonValue(label)},
            {QStringLiteral("value"), inputTypes.at(i)},
            {QStringLiteral("selected"), false},
            {QStringLiteral("key"), QString()},
        })));
    }
    return options;
}

QList<CorvaneMetadataDefinition> ZTMetadataDefinitionRules::ownFields(const QStringList &inputTypes,
                                                                      bool editor)
{
    using namespace metadata_definition_rules;
    QList<CorvaneMetadataDefinition> fields;
    for (const OwnField &own : kOwnFields) {
        auto field = IDatabaseObject::forClassAs<CorvaneMetadataDefinition>(
            EntityClass::CorvaneMetadataDefinition);
        const QString name = QString::fromUtf16(own.name);
        field.sortKey = QString::fromUtf16(own.sortKey);
        field.name = name;
        field.inputType = QString::fromUtf16(own.inputType);
        const bool choice = name == u"inputType";
        if (editor || choice)
            field.valueType = QString::fromUtf16(own.valueType);
        field.label =
            blobOf(getLabelObject((CorvaneText::of(SharedText::Language::en).*own.label)(),
                                  (CorvaneText::of(SharedText::Language::nl).*own.label)()));
        if (choice) {
            auto options = std::make_shared<JsonList>(inputTypeOptions(inputTypes));
            field.settings =
                JsonBlob(*JsonMap::create({{QStringLiteral("objects"), JsonValue(options)}}));
        }
        fields << field;
    }
    return fields;
}

ZTMetadataDefinitionSettings::ZTMetadataDefinitionSettings(const CorvaneMetadataDefinition &opened)
    : m_inputType(opened.inputType)
    , m_settings(metadata_definition_rules::copyOf(opened.settings))
    , m_inputValidation(metadata_definition_rules::copyOf(opened.inputValidation))
{}

JsonObjectV2 ZTMetadataDefinitionSettings::settingsFor(const QString &inputType) const
{
    return inputType == m_inputType ? JsonObjectV2::fromJsonString(m_settings.toString())
                                    : JsonObjectV2();
}

void ZTMetadataDefinitionSettings::changeType(CorvaneMetadataDefinition &record,
                                              const QString &inputType) const
{
    using namespace metadata_definition_rules;
    const bool opened = inputType == m_inputType;
    record.inputType = inputType;
    record.valueType = ZTMetadataDefinitionRules::valueTypeOf(inputType);
    record.settings = opened ? copyOf(m_settings) : JsonBlob();
    record.inputValidation = opened ? copyOf(m_inputValidation) : JsonBlob();
}

void ZTMetadataDefinitionSettings::readBack(CorvaneMetadataDefinition &record,
                                            const IMetadataFormState *form)
{
    using namespace metadata_definition_rules;
    // A type the registry does not know keeps the value type it was stored with.
    if (const QString valueType = ZTMetadataDefinitionRules::valueTypeOf(record.inputType);
        !valueType.isEmpty())
        record.valueType = valueType;
    record.sortKey = record.sortKey.value_or(QString());
    if (!form)
        return;
    record.settings = blobOf(form->settings());
    record.inputValidation = blobOf(form->inputValidation());
}

} // namespace zt
