#include "core/admin/zt_list_app_payloads.h"

#include "core/apps/zt_slideout_parameters.h"
#include "core/edit/zt_definition_ids.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "protocol/records/entity_records.h"

namespace zt {

QString ZTListAppPayloads::batchRecordEditor(const ZTListAppProfile &profile,
                                             const QList<qint64> &ids, const QStringList &fields)
{
    ZTBatchRecordEditorParameters parameters;
    parameters.setEntityClass(profile.entityClass);
    parameters.setRecordIds(ids);
    parameters.setFields(fields);
    return parameters.toJsonText();
}

QString ZTListAppPayloads::metadataConnector(const ZTListAppProfile &profile, const QString &label,
                                             qint64 id)
{
    ZTMetadataConnectorParameters parameters;
    parameters.setEntityClass(profile.entityClass);
    parameters.setLabel(label);
    parameters.setRecordId(id);
    return parameters.toJsonText();
}

QString ZTListAppPayloads::batchMetadataConnector(const ZTListAppProfile &profile,
                                                  const QList<qint64> &ids)
{
    ZTBatchMetadataConnectorParameters parameters;
    parameters.setEntityClass(profile.entityClass);
    parameters.setIds(ids);
    return parameters.toJsonText();
}

std::unique_ptr<IDatabaseObject>
ZTListAppPayloads::transformed(const ZTListAppProfile &profile, const IDatabaseObject &record,
                               const IMetadataDefinitionLookup *definitions, Logger &log)
{
    std::unique_ptr<IDatabaseObject> copy = record.cloneObject();
    if (definitions)
        ZTDefinitionIds::append(*copy, *definitions, profile.transformNames, &log);
    else if (!copy->metadataDefinitionIds)
        copy->metadataDefinitionIds = QList<qint64>{};
    return copy;
}

std::unique_ptr<IDatabaseObject>
ZTListAppPayloads::duplicateOf(const ZTListAppProfile &profile, const IDatabaseObject &source,
                               const IMetadataDefinitionLookup *definitions,
                               SharedText::Language language, Logger &log)
{
    std::unique_ptr<IDatabaseObject> copy = transformed(profile, source, definitions, log);
    if (profile.caption)
        copy->name = (CorvaneText::of(language).*profile.caption)(1);
    copy->id = 0;
    copy->version = 0;
    if (profile.duplicateSetsCopyOf)
        copy->copyOfId = source.id;
    if (profile.duplicateClearsAccount)
        copy->setField(QStringLiteral("userInfo"), FieldValue(qint64(0)));
    return copy;
}

std::unique_ptr<IDatabaseObject>
ZTListAppPayloads::newRecord(const ZTListAppProfile &profile, const NewRecord &values,
                             const IMetadataDefinitionLookup *definitions)
{
    std::unique_ptr<IDatabaseObject> record = IDatabaseObject::forClass(profile.entityClass);
    if (profile.caption)
        record->name = (CorvaneText::of(values.language).*profile.caption)(1);
    if (profile.newRecordCustomerId)
        record->customerId = values.customerId;
    if (values.userId)
        record->setField(QStringLiteral("userId"), *values.userId);
    if (!record->metadataDefinitionIds)
        record->metadataDefinitionIds = QList<qint64>{};
    if (!definitions)
        return record;
    // Written back with its own value: a column keeps it, any other field gets its entry.
    for (const QString &name :
         ZTDefinitionIds::append(*record, *definitions, profile.addNames, nullptr))
        record->setField(name, record->getField(name));
    return record;
}

ZTFlowQuestion ZTListAppPayloads::deleteQuestion(const QString &firstName, qsizetype count,
                                                 SharedText::Language language)
{
    const CorvaneText &texts = CorvaneText::of(language);
    return {.title = texts.drawerDelete(),
            .question = count == 1 ? texts.deleteUserSettingNamed(firstName)
                                   : texts.deleteUserSettings(QString::number(count)),
            .icon = ZTFileIcons::trash};
}

} // namespace zt
