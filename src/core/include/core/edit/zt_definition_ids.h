#pragma once

#include <QStringList>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;
class Logger;

// The metadata definitions a record lists, so that the editors and viewers show those fields.
struct ZTDefinitionIds
{
    // Appends the id of each named definition to the record's list (made when absent), in
    // order, once each; gives the names found. A name without a definition is logged on
    // `absent` ("<name> is absent"), or skipped silently without it.
    static QStringList append(IDatabaseObject &record, const IMetadataDefinitionLookup &definitions,
                              const QStringList &names, Logger *absent);
};

} // namespace zt
