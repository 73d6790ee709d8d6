/*
 * Resolves endpoint parameters from an optional source of metadata values, using the parameter's
 * own key table and, for single texts, its default.
 */
#include "protocol/endpoints/meta_parameter_source.h"

namespace zt {

QString resolveMetaText(const EndpointParameter &parameter, const IMetaParameterSource *source)
{
    if (source) {
        for (const auto key : parameter.configurationKeys) {
            QString value = source->metaValue(tableText(key));
            // An empty value counts as missing, so the next key is tried.
            if (!value.isEmpty())
                return value;
        }
    }
    QString fallback = tableText(parameter.configurationDefault);
    // Turns a null default into a non-null empty string.
    return fallback.isNull() ? QStringLiteral("") : fallback;
}

QStringList resolveMetaTextList(const EndpointParameter &parameter,
                                const IMetaParameterSource *source)
{
    if (!source || parameter.configurationKeys.empty())
        return {};
    // Only the first key is consulted here; there is no default.
    return source->metaValues(tableText(parameter.configurationKeys.front()));
}

} // namespace zt
