#pragma once

#include "core/stores/i_record_provider.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// What the folders store reads of the metadata definitions store: the cached definitions of an
// input type and one definition by id.
class IMetadataDefinitionLookup
{
public:
    virtual ~IMetadataDefinitionLookup() = default;
    virtual QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &inputType) const = 0;
    virtual RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const = 0;
};

} // namespace zt
