#include "core/admin/zt_metadata_definitions_payloads.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

namespace zt {

void ZTMetadataDefinitionsPayloads::unlinkActiveFromActive(
    IDatabaseObject &definition, const IMetadataDefinitionLookup &definitions, Logger &log)
{
    const QString active = QStringLiteral("active");
    if (definition.name != active)
        return;
    const RecordPtr<CorvaneMetadataDefinition> standard = definitions.findDefinitionByName(active);
    if (!standard) {
        log.log(Level::WARNING, active + QStringLiteral(" is absent"));
        return;
    }
    if (definition.metadataDefinitionIds && standard->id)
        definition.metadataDefinitionIds->removeAll(*standard->id);
}

void ZTMetadataDefinitionsPayloads::mergeJoker(IDatabaseObject &record,
                                               const IMetadataDefinitionLookup &definitions)
{
    const RecordPtr<CorvaneMetadataDefinition> joker =
        definitions.findDefinitionByName(QStringLiteral("*"));
    if (!joker)
        return;
    const QList<qint64> linked = joker->metadataDefinitionIds.value_or(QList<qint64>{});
    // The record's own keys, in their order: the fields a definition can carry.
    for (const QString &key : record.keys()) {
        const RecordPtr<CorvaneMetadataDefinition> field = definitions.findDefinitionByName(key);
        if (field && field->id && linked.contains(*field->id))
            record.setField(key, joker->getField(key));
    }
    record.userGroupIds = joker->userGroupIds;
    record.name = QString();
    record.active = true;
}

} // namespace zt
