#include "application/dialogs/zt_dialog_options.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "l10n/shared_text.h"
#include "pkg_server_utils/json_blob.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"

namespace zt::dialog_options {

CorvaneMetadataDefinition option(const QString &sortKey, const QString &name,
                                 ApplicationText::Member label, const QString &inputType)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.sortKey = sortKey;
    definition.name = name;
    definition.active = true;
    definition.inputType = inputType;
    definition.label = JsonBlob::fromString(
        getLabelObject((ApplicationText::of(SharedText::Language::en).*label)(),
                       (ApplicationText::of(SharedText::Language::nl).*label)())
            .toString());
    return definition;
}

JsonBlob requiredSettings()
{
    JsonBlob settings;
    settings.setField(QStringLiteral("batchEditable"), JsonValue(false));
    settings.setField(QStringLiteral("emptyAllowed"), JsonValue(false));
    return settings;
}

JsonBlob formatSettings(const QList<std::pair<QString, QString>> &formats)
{
    JsonBlob settings = requiredSettings();
    settings.setField(QStringLiteral("defaultValue"), JsonValue(formats.first().first));
    JsonListPtr objects = makeJsonList();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        JsonMapPtr label = JsonMap::create();
        label->set(QStringLiteral("en_US"), JsonValue());
        label->set(QStringLiteral("nl_NL"), JsonValue(formats[i].second));
        JsonMapPtr entry = JsonMap::create();
        entry->set(QStringLiteral("sortKey"), JsonValue(QString::number(i)));
        entry->set(QStringLiteral("active"), JsonValue(true));
        entry->set(QStringLiteral("label"), JsonValue(label));
        entry->set(QStringLiteral("value"), JsonValue(formats[i].first));
        entry->set(QStringLiteral("selected"), JsonValue(false));
        entry->set(QStringLiteral("key"), JsonValue(QString()));
        objects->push_back(JsonValue(entry));
    }
    settings.setField(QStringLiteral("objects"), JsonValue(objects));
    return settings;
}

CorvaneMetadataDefinition formatOption(const QString &htmlLabel)
{
    CorvaneMetadataDefinition format =
        option(QStringLiteral("Z03"), QStringLiteral("fileExtension"),
               &ApplicationText::spreadsheetExportFormat, QStringLiteral("ComboBox"));
    format.valueType = QStringLiteral("String");
    format.settings = formatSettings({{QStringLiteral("tsv"), QStringLiteral("Generic (tsv)")},
                                      {QStringLiteral("html"), htmlLabel},
                                      {QStringLiteral("ods"), QStringLiteral("OpenDocument (ods)")},
                                      {QStringLiteral("xlsx"), QStringLiteral("MS Excel (xlsx)")}});
    return format;
}

bool boolOf(const FieldValue &value)
{
    const bool *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

ZTMetadataContainer *optionForm(const ZTComponentContext &context,
                                std::shared_ptr<IDatabaseObject> record,
                                const IMetadataDefinitionLookup *definitions,
                                QList<CorvaneMetadataDefinition> fields,
                                std::function<void()> onChanged)
{
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = definitions;
    settings->extraDefinitions = std::move(fields);
    settings->showFileType = false;
    settings->validationResult = CorvaneValidationResult();
    settings->setEntity(std::move(record));
    settings->valueChangedCallback = [onChanged = std::move(onChanged)](IMetadataEditorComponent &,
                                                                        IMetadataEditorState &) {
        if (onChanged)
            onChanged();
    };
    return new ZTMetadataContainer(context, settings);
}

} // namespace zt::dialog_options
