#pragma once

#include "core/stores/i_record_provider.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// What the folders store and the metadata renderer read of the metadata definitions store: the
// cached definitions of an input type, one definition by id and the first one of a name.
class IMetadataDefinitionLookup
{
public:
    virtual ~IMetadataDefinitionLookup() = default;
    virtual QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &inputType) const = 0;
    virtual RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const = 0;
    // Null when none has that name (or the lookup keeps no names).
    virtual RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &) const
    {
        return nullptr;
    }
};

} // namespace zt
