#pragma once

#include "protocol/serialization/serialization_manager.h"

#include <QStringList>

namespace zt {

// Builds an entity record of a requested type from a plain (unwrapped) JSON object, choosing
// the reader by the type's name among a fixed list of entity types; no fallback. Readers are
// bound one line per entity: bind<CorvaneFile>().
class SerializableModelHelper final
{
public:
    static SerializableModelHelper &instance();

    // The entity names it builds, in the order in which they are compared.
    static const QStringList &entityNames();

    // Binds T's reader under its wire type name, which must be one of entityNames().
    template <typename T>
    void bind(const QString &name)
    {
        registerWireTypeName(typeid(T), name);
        if (entityNames().contains(name))
            m_readers.insert(name, [](const JsonValue &json) {
                return std::any(T(serialization_detail::readRecord<T>(json)));
            });
    }

    // Throws EntityTypeNotImplemented for any other type, without reading anything.
    std::any fromJson(const QString &typeName, const JsonValue &json) const;
    template <typename T>
    T fromJson(const JsonValue &json) const
    {
        return std::any_cast<T>(fromJson(wireTypeName<T>(), json));
    }

private:
    QHash<QString, SerializationManager::Decoder> m_readers;
};

} // namespace zt
