#include "protocol/endpoints/meta_parameter_source.h"

namespace zt {

namespace {
QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

QString resolveMetaText(const EndpointParameter &parameter, const IMetaParameterSource *source)
{
    if (source) {
        for (const auto key : parameter.configurationKeys) {
            QString value = source->metaValue(toQString(key));
            if (!value.isEmpty())
                return value;
        }
    }
    QString fallback = toQString(parameter.configurationDefault);
    return fallback.isNull() ? QStringLiteral("") : fallback;
}

QStringList resolveMetaTextList(const EndpointParameter &parameter,
                                const IMetaParameterSource *source)
{
    if (!source || parameter.configurationKeys.empty())
        return {};
    return source->metaValues(toQString(parameter.configurationKeys.front()));
}

} // namespace zt
