#pragma once

#include "protocol/endpoints/endpoint_table.h"

#include <QString>
#include <QStringList>

namespace zt {

// The customer configuration as the endpoints see it. Each value is the name of a metadata
// field on the server, or empty where the customer edition names none. The configuration
// implements this later; the protocol only knows this interface.
class IMetaParameterSource
{
public:
    virtual ~IMetaParameterSource() = default;

    virtual QString metaValue(const QString &configurationKey) const = 0;
    virtual QStringList metaValues(const QString &configurationKey) const = 0;
};

// The text a configuration parameter sends: the first non-empty answer of its keys, else its
// default. Without a source every key counts as empty, so a text is never sent as null.
QString resolveMetaText(const EndpointParameter &parameter, const IMetaParameterSource *source);
QStringList resolveMetaTextList(const EndpointParameter &parameter,
                                const IMetaParameterSource *source);

} // namespace zt
