#include "core/edit/zt_definition_ids.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

namespace zt {

QStringList ZTDefinitionIds::append(IDatabaseObject &record,
                                    const IMetadataDefinitionLookup &definitions,
                                    const QStringList &names, Logger *absent)
{
    QStringList found;
    QList<qint64> ids = record.metadataDefinitionIds.value_or(QList<qint64>{});
    for (const QString &name : names) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            definitions.findDefinitionByName(name);
        if (!definition) {
            if (absent)
                absent->log(Level::WARNING, name + QStringLiteral(" is absent"));
            continue;
        }
        found.append(name);
        const qint64 id = definition->id.value_or(0);
        if (id > 0 && !ids.contains(id))
            ids.append(id);
    }
    record.metadataDefinitionIds = std::move(ids);
    return found;
}

} // namespace zt
