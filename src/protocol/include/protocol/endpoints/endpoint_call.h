#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/client/endpoint_ref.h"
#include "protocol/client/protocol_error.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/endpoints/meta_parameter_source.h"
#include "protocol/serialization/wire_types.h"
#include "protocol/streaming/stream_connection.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zt {

class Client;

// A call that does not fit the table: an unknown method, the wrong number of arguments, a
// value of the wrong kind, null where the parameter takes none, or a result type that is not
// the method's. Raised before anything is sent.
class EndpointArgumentError final : public ProtocolError
{
public:
    using ProtocolError::ProtocolError;
};

// The wire form of one caller argument, from the values callers hold. Records go through
// their writer (toJson), optional values give null when empty.
inline JsonValue endpointArgument(const JsonValue &value)
{
    return value;
}
inline JsonValue endpointArgument(std::nullopt_t)
{
    return {};
}
inline JsonValue endpointArgument(bool value)
{
    return value;
}
inline JsonValue endpointArgument(int value)
{
    return value;
}
inline JsonValue endpointArgument(qint64 value)
{
    return value;
}
inline JsonValue endpointArgument(const QString &value)
{
    return value;
}
inline JsonValue endpointArgument(StorageId value)
{
    return static_cast<qint64>(value);
}
inline JsonValue endpointArgument(const ZTDateTime &value)
{
    return value;
}
inline JsonValue endpointArgument(JsonMapPtr value)
{
    return JsonValue(std::move(value));
}
inline JsonValue endpointArgument(const JsonBlob &blob)
{
    return blob.value();
}
JsonValue endpointArgument(const QStringList &values);
JsonValue endpointArgument(const QList<qint64> &values);
template <typename T>
requires requires(const T &t)
{
    JsonValue(t.toJson());
}
JsonValue endpointArgument(const T &record)
{
    return JsonValue(record.toJson());
}
template <typename T>
JsonValue endpointArgument(const std::optional<T> &value)
{
    return value ? endpointArgument(*value) : JsonValue();
}
// A list of records or blobs.
template <typename T>
JsonValue endpointArgument(const QList<T> &records)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(static_cast<size_t>(records.size()));
    for (const T &record : records)
        list->push_back(endpointArgument(record));
    return JsonValue(std::move(list));
}

// The method of a group, or EndpointArgumentError.
const EndpointMethod &endpointMethodOf(const EndpointRef &group, std::string_view method);

// The parameter map of one call, in wire order: the caller's arguments (in the order of the
// method's caller parameters), the fixed values and the customer configuration's values.
// Throws EndpointArgumentError for arguments that do not fit.
JsonMapPtr buildEndpointParameters(const EndpointMethod &method,
                                   std::span<const JsonValue> arguments,
                                   const IMetaParameterSource *configuration);

// The parameter map of a call of the group's method, with the group's client's configuration.
JsonMapPtr endpointParameters(const EndpointRef &group, std::string_view method,
                              std::span<const JsonValue> arguments);

// One unary call of a method of the table, given only its caller's arguments. The answer is
// decoded as the method's result type; a "void" method gives an empty value. The typed proxies
// pass their table entry; the by-name form serves the tests that walk the whole table.
QCoro::Task<std::any> callEndpoint(const EndpointRef &group, const EndpointMethod &method,
                                   std::vector<JsonValue> arguments);
QCoro::Task<std::any> callEndpoint(const EndpointRef &group, std::string_view method,
                                   std::vector<JsonValue> arguments);

// The wire forms of a stub's arguments. (Outside the coroutine: GCC 12 cannot build an
// initializer list inside one.)
template <typename... Args>
std::vector<JsonValue> endpointArguments(const Args &...args)
{
    return {endpointArgument(args)...};
}

// The body of a generated unary proxy method: Result is the C++ type of the method's result
// type ("void" for nothing), which the generator derived from the same table entry.
template <typename Result>
QCoro::Task<Result> callEndpointAs(const EndpointRef &group, const EndpointMethod &method,
                                   std::vector<JsonValue> arguments)
{
    std::any result = co_await callEndpoint(group, method, std::move(arguments));
    if constexpr (!std::is_void_v<Result>)
        co_return std::any_cast<Result>(std::move(result));
}

// One streaming call of a method of the table, given only its caller's arguments. Every item
// must have the method's item type by its class name ("Any": whatever has one; a nullable type
// also lets null through). Arguments that do not fit throw before anything is sent.
ZTStream<std::any> streamEndpoint(const EndpointRef &group, const EndpointMethod &method,
                                  std::vector<JsonValue> arguments);
ZTStream<std::any> streamEndpoint(const EndpointRef &group, std::string_view method,
                                  std::vector<JsonValue> arguments);

// The body of a generated streaming proxy method: Item is the C++ type of the method's item
// type (std::optional of it for a nullable one).
template <typename Item>
ZTStream<Item> streamEndpointAs(const EndpointRef &group, const EndpointMethod &method,
                                std::vector<JsonValue> arguments)
{
    return streamItemsAs<Item>(streamEndpoint(group, method, std::move(arguments)));
}

} // namespace zt
