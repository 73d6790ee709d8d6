#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zt {

// Every endpoint group and method the client calls, as data. The typed proxies are generated
// from it at build time (tools/endpoint_proxy_gen.cpp); the generic call, the loopback test
// server and the tests read it at run time, so a method's wire shape is written down once.

enum class EndpointCallKind : std::uint8_t { Unary, Streaming };

// How a parameter's value travels (the call layer's encoder turns each into its JSON form).
enum class EndpointValueKind : std::uint8_t {
    Int,
    Bool,
    Text,
    IntList,
    TextList,
    Record,     // one record through its writer; recordType names its class
    RecordList, // a list of records of recordType
    JsonBlob,
    JsonBlobList,
    StorageEnum, // CorvaneFileStorageEnum, sent as its index
    DateTime,
};

// Where a parameter's value comes from.
enum class EndpointValueSource : std::uint8_t {
    Caller,        // an argument of the stub, in table order
    Fixed,         // the same value in every call
    Configuration, // the customer configuration, through IMetaParameterSource
};

// CorvaneFileStorageEnum by index.
enum class StorageId : std::uint8_t { Persistent = 0, Volatile = 1 };

// A fixed value: the kind of the parameter says which member is meant; isNull sends JSON null.
struct EndpointFixedValue
{
    bool isNull = false;
    bool boolValue = false;
    std::int64_t intValue = 0;
    std::string_view textValue;
};

struct EndpointParameter
{
    std::string_view name; // wire name, also the key of the parameter map
    EndpointValueKind kind = EndpointValueKind::Int;
    bool nullable = false; // the caller may pass null (sent as JSON null, never left out)
    EndpointValueSource source = EndpointValueSource::Caller;
    EndpointFixedValue fixed;    // for Fixed
    std::string_view recordType; // for Record and RecordList
    // For Configuration: the keys asked in order; the first non-empty answer wins, else
    // configurationDefault. A list-of-texts parameter asks only the first key.
    std::vector<std::string_view> configurationKeys;
    std::string_view configurationDefault;

    bool isCallerSupplied() const { return source == EndpointValueSource::Caller; }
};

// Result type names, as the serialisation manager's requested types:
//   "void"                       nothing (the answer's body is ignored)
//   "int" "bool" "String" "ByteData" "JsonBlob" or a record class name
//   "List<T>" "Map<K,V>"         collections of the above
//   a trailing "?"               null is a valid answer
// A streaming method's resultType is the type of one item.
struct EndpointMethod
{
    std::string_view name;
    EndpointCallKind call = EndpointCallKind::Unary;
    std::vector<EndpointParameter> parameters; // in wire order
    std::string_view resultType;
    // For "notifications": the stream's place (from 1) when every group is subscribed at once.
    std::uint8_t notificationRank = 0;

    // The parameters a stub takes, in wire order.
    std::vector<const EndpointParameter *> callerParameters() const;
    const EndpointParameter *parameter(std::string_view wireName) const;
};

struct EndpointGroup
{
    std::string_view wireName;  // also the client's field name
    std::string_view className; // the proxy class
    std::vector<EndpointMethod> methods;

    const EndpointMethod *method(std::string_view methodName) const;
    // The group's notification stream, or null when it pushes nothing.
    const EndpointMethod *notificationsMethod() const;
};

// The 48 groups in the client's field order.
std::span<const EndpointGroup> endpointGroups();
// The groups with a "notifications" method, in the order in which they are subscribed.
std::vector<const EndpointGroup *> notifyingEndpointGroups();
// The authentication module's groups that have methods; their wire names follow the module's
// prefix. Not part of the endpoint lookup by these names.
std::span<const EndpointGroup> authModuleEndpointGroups();
const EndpointGroup *endpointGroup(std::string_view wireName);
const EndpointMethod *endpointMethod(std::string_view groupWireName, std::string_view methodName);

// A name of the table as a QString (the table's texts are ASCII).
inline QString tableText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The method name every pushing group shares.
inline constexpr std::string_view kNotificationsMethod = "notifications";

} // namespace zt
