#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace zt {

// Plain values of the wire that have no Qt type of their own.
using WireDuration = std::chrono::microseconds;

// An integer of any size, kept as its decimal text (optional sign, digits only).
struct WireBigInt
{
    QString decimal;
    friend bool operator==(const WireBigInt &, const WireBigInt &) = default;
};

// A map decoded from the wire, in the order in which its entries arrived.
template <typename K, typename V>
using OrderedMap = std::vector<std::pair<K, V>>;

// The C++ type of every requested type that a decoder answers is fixed by its name:
//   "int" qint64, "double" double, "String" QString, "bool" bool, "DateTime" ZTDateTime,
//   "ByteData" QByteArray, "Duration" WireDuration, "UuidValue" QUuid, "Uri" QUrl,
//   "BigInt" WireBigInt, "dynamic" JsonValue, a record's name its record type;
//   "<T>?" std::optional<T>, "List<T>" QList<T>, "Map<K,V>" OrderedMap<K, V>.
// Record types are named when they are registered with a serialisation manager.
void registerWireTypeName(std::type_index type, const QString &name);
QString registeredWireTypeName(std::type_index type); // empty when unknown

template <typename T>
struct WireTypeName
{
    static QString get()
    {
        const QString name = registeredWireTypeName(typeid(T));
        return name.isEmpty() ? QString::fromLatin1(typeid(T).name()) : name;
    }
};

#define ZT_PLAIN_WIRE_TYPE(Type, text)                                                             \
    template <>                                                                                    \
    struct WireTypeName<Type>                                                                      \
    {                                                                                              \
        static QString get() { return QStringLiteral(text); }                                      \
    };
ZT_PLAIN_WIRE_TYPE(qint64, "int")
ZT_PLAIN_WIRE_TYPE(double, "double")
ZT_PLAIN_WIRE_TYPE(QString, "String")
ZT_PLAIN_WIRE_TYPE(bool, "bool")
ZT_PLAIN_WIRE_TYPE(ZTDateTime, "DateTime")
ZT_PLAIN_WIRE_TYPE(QByteArray, "ByteData")
ZT_PLAIN_WIRE_TYPE(WireDuration, "Duration")
ZT_PLAIN_WIRE_TYPE(QUuid, "UuidValue")
ZT_PLAIN_WIRE_TYPE(QUrl, "Uri")
ZT_PLAIN_WIRE_TYPE(WireBigInt, "BigInt")
ZT_PLAIN_WIRE_TYPE(JsonValue, "dynamic")
#undef ZT_PLAIN_WIRE_TYPE

template <typename T>
struct WireTypeName<std::optional<T>>
{
    static QString get() { return WireTypeName<T>::get() + QLatin1Char('?'); }
};

template <typename T>
struct WireTypeName<QList<T>>
{
    static QString get()
    {
        return QStringLiteral("List<") + WireTypeName<T>::get() + QLatin1Char('>');
    }
};

template <typename K, typename V>
struct WireTypeName<OrderedMap<K, V>>
{
    static QString get()
    {
        return QStringLiteral("Map<") + WireTypeName<K>::get() + QLatin1Char(',') +
               WireTypeName<V>::get() + QLatin1Char('>');
    }
};

template <typename T>
QString wireTypeName()
{
    return WireTypeName<T>::get();
}

} // namespace zt
