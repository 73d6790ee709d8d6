/*
 * Builds an entity from JSON by its type name, using one shared helper that bindEntityBuilders
 * fills on the first call of instance().
 */
#include "protocol/serialization/serializable_model_helper.h"

#include "protocol/serialization/protocol.h"
#include "protocol/serialization/record_registry.h"

namespace zt {

SerializableModelHelper &SerializableModelHelper::instance()
{
    static SerializableModelHelper helper = [] {
        SerializableModelHelper h;
        bindEntityBuilders(h);
        return h;
    }();
    return helper;
}

const QStringList &SerializableModelHelper::entityNames()
{
    static const QStringList names = {
#define ZT_BUILT_NAME(Name) QStringLiteral(#Name),
#define ZT_NOT_BUILT(Name)
        ZT_WIRE_CLASSES(ZT_NOT_BUILT, ZT_BUILT_NAME, ZT_NOT_BUILT, ZT_NOT_BUILT)
#undef ZT_BUILT_NAME
#undef ZT_NOT_BUILT
    };
    return names;
}

std::any SerializableModelHelper::fromJson(const QString &typeName, const JsonValue &json) const
{
    for (const QString &name : entityNames()) {
        if (name == typeName) {
            // A listed name without a reader leaves the loop and ends in the same throw as an
            // unknown name. The object check comes after the lookup, so an unknown name gives
            // EntityTypeNotImplemented even when the JSON is not an object.
            const auto reader = m_readers.constFind(name);
            if (reader == m_readers.cend())
                break;
            if (!json.isMap())
                throw DecodeTypeError(QStringLiteral("an object"), name, json.typeName());
            return (*reader)(json);
        }
    }
    throw EntityTypeNotImplemented();
}

} // namespace zt
