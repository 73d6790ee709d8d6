/*
 * Turns a list app's profile and the caller's records or ids into what its actions need: JSON
 * parameter text and component tags for slideouts, ready-made record objects, and the question put
 * before a delete. The profile's flags and name lists carry the differences between entity
 * classes, so no function here branches on the class itself. A duplicate goes through
 * transformed() first and is then adjusted, while a new record starts from a fresh object of the
 * profile's class. Nothing is kept between calls, and the caller owns each returned object.
 */
#include "core/admin/zt_list_app_payloads.h"

#include "core/admin/zt_metadata_definitions_payloads.h"
#include "core/apps/tags/zt_slideout_tags.h"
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

namespace zt_list_app_payloads {

// Parameters must offer setEntityClass, setLabel, setRecordId and toJsonText; the compiler checks
// this for each type that connector() names.
template <class Parameters>
QString recordConnector(const ZTListAppProfile &profile, const QString &label, qint64 id)
{
    Parameters parameters;
    parameters.setEntityClass(profile.entityClass);
    parameters.setLabel(label);
    parameters.setRecordId(id);
    return parameters.toJsonText();
}

// The batch form carries ids and no label. An empty list is passed on as it is.
template <class Parameters>
QString idsConnector(const ZTListAppProfile &profile, const QList<qint64> &ids)
{
    Parameters parameters;
    parameters.setEntityClass(profile.entityClass);
    parameters.setIds(ids);
    return parameters.toJsonText();
}

} // namespace zt_list_app_payloads

QString ZTListAppPayloads::connector(Connector kind, const ZTListAppProfile &profile,
                                     const QString &label, qint64 id)
{
    using namespace zt_list_app_payloads;
    switch (kind) {
    case Connector::metadata:
        return recordConnector<ZTMetadataConnectorParameters>(profile, label, id);
    case Connector::users:
        return recordConnector<ZTUserConnectorParameters>(profile, label, id);
    case Connector::userGroups:
        return recordConnector<ZTUserGroupConnectorParameters>(profile, label, id);
    }
    // Reached only when kind holds none of the values above; the caller then gets an empty string.
    return {};
}

QString ZTListAppPayloads::batchConnector(Connector kind, const ZTListAppProfile &profile,
                                          const QList<qint64> &ids)
{
    using namespace zt_list_app_payloads;
    switch (kind) {
    case Connector::metadata:
        return idsConnector<ZTBatchMetadataConnectorParameters>(profile, ids);
    case Connector::users:
        return idsConnector<ZTBatchUserConnectorParameters>(profile, ids);
    case Connector::userGroups:
        return idsConnector<ZTBatchUserGroupConnectorParameters>(profile, ids);
    }
    return {};
}

// Follows the same kinds as connector(), so a new kind needs a case in both, or its parameters
// would come with an empty tag.
QString ZTListAppPayloads::connectorTag(Connector kind)
{
    switch (kind) {
    case Connector::metadata:
        return ZTComponentTags::metadataConnectorSlideout;
    case Connector::users:
        return ZTComponentTags::userConnectorSlideout;
    case Connector::userGroups:
        return ZTComponentTags::userGroupConnectorSlideout;
    }
    return {};
}

QString ZTListAppPayloads::batchConnectorTag(Connector kind)
{
    switch (kind) {
    case Connector::metadata:
        return ZTComponentTags::batchMetadataConnectorSlideout;
    case Connector::users:
        return ZTComponentTags::batchUserConnectorSlideout;
    case Connector::userGroups:
        return ZTComponentTags::batchUserGroupConnectorSlideout;
    }
    return {};
}

// Works on a clone, so the record passed in stays unchanged. Without definitions the profile's
// transformNames go unused: a missing id list becomes an empty one and an existing list is kept.
std::unique_ptr<IDatabaseObject>
ZTListAppPayloads::transformed(const ZTListAppProfile &profile, const IDatabaseObject &record,
                               const IMetadataDefinitionLookup *definitions, Logger &log)
{
    std::unique_ptr<IDatabaseObject> copy = record.cloneObject();
    if (definitions) {
        ZTDefinitionIds::append(*copy, *definitions, profile.transformNames, &log);
        if (profile.transformUnlinksActive)
            ZTMetadataDefinitionsPayloads::unlinkActiveFromActive(*copy, *definitions, log);
    } else if (!copy->metadataDefinitionIds)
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
    // Zero replaces the id and version cloned from the source, so the duplicate doesn't carry the
    // identity of the stored record.
    copy->id = 0;
    copy->version = 0;
    // The id is read from source because copy->id is already 0 here. With the flag off, copyOfId
    // stays as transformed() left it.
    if (profile.duplicateSetsCopyOf)
        copy->copyOfId = source.id;
    if (profile.duplicateClearsAccount)
        copy->setField(QStringLiteral("userInfo"), FieldValue(qint64(0)));
    return copy;
}

// The order of steps matters: the e-mail domain is derived from the name, and the fields are
// filled before the definitions are appended, so the write-back loop reads the final values.
std::unique_ptr<IDatabaseObject>
ZTListAppPayloads::newRecord(const ZTListAppProfile &profile, const NewRecord &values,
                             const IMetadataDefinitionLookup *definitions)
{
    std::unique_ptr<IDatabaseObject> record = IDatabaseObject::forClass(profile.entityClass);
    if (profile.caption)
        record->name = (CorvaneText::of(values.language).*profile.caption)(1);
    if (profile.newRecordCustomerId)
        record->customerId = values.customerId;
    // A record named Demo gets demo.nl.
    if (profile.newRecordEmailDomain)
        record->setField(QStringLiteral("emailDomain"), record->name.toLower() + u".nl");
    if (values.userId)
        record->setField(QStringLiteral("userId"), *values.userId);
    if (!record->metadataDefinitionIds)
        record->metadataDefinitionIds = QList<qint64>{};
    // Without definitions the record is returned here, with neither appended names nor the joker
    // merge, which both need the lookup.
    if (!definitions)
        return record;
    // Written back with its own value: a column keeps it, any other field gets its entry.
    for (const QString &name :
         ZTDefinitionIds::append(*record, *definitions, profile.addNames, nullptr))
        record->setField(name, record->getField(name));
    if (profile.newRecordMergesJoker)
        ZTMetadataDefinitionsPayloads::mergeJoker(*record, *definitions);
    return record;
}

// Only a count of exactly 1 uses firstName; any other count, 0 included, puts the number in the
// text, so 3 records give "3".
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
