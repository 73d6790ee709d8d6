#include "protocol/serialization/serializable_model_helper.h"

#include "protocol/serialization/protocol.h"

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
        QStringLiteral("CorvaneCard"),
        QStringLiteral("CorvaneCustomer"),
        QStringLiteral("CorvaneEntityLock"),
        QStringLiteral("CorvaneFile"),
        QStringLiteral("CorvaneFolder"),
        QStringLiteral("CorvaneImportDefinition"),
        QStringLiteral("CorvaneMetadataDefinition"),
        QStringLiteral("CorvaneShopCart"),
        QStringLiteral("CorvaneShopCartItem"),
        QStringLiteral("CorvaneUser"),
        QStringLiteral("CorvaneUserGroup"),
        QStringLiteral("CorvaneDummyRecord"),
    };
    return names;
}

std::any SerializableModelHelper::fromJson(const QString &typeName, const JsonValue &json) const
{
    for (const QString &name : entityNames()) {
        if (name == typeName) {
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
