/*
 * Turns a call described by an endpoint method into the named parameters the server expects, and
 * hands it to the group's client. Arguments are matched by position to the parameters the caller
 * supplies, while fixed and configuration values are filled in between them in table order. Both
 * callEndpoint and streamEndpoint go through callParameters first, which refuses a method of the
 * other call kind before an argument is looked at. A refusal is an EndpointArgumentError, raised
 * before the client is asked to send. Streams also get a check that compares the class of arriving
 * items with the declared type.
 */
#include "protocol/endpoints/endpoint_call.h"

#include "protocol/client/client.h"
#include "protocol/serialization/protocol.h"

#include <typeinfo>

namespace zt {

namespace {

template <typename Values>
JsonValue listOf(const Values &values)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(static_cast<size_t>(values.size()));
    for (const auto &value : values)
        list->push_back(JsonValue(value));
    return JsonValue(std::move(list));
}

bool isRecordValue(const JsonValue &value)
{
    return value.isMapLike() || value.isOther();
}

// An empty list passes, as no item contradicts the test, while a value that is no list at all is
// refused. One unfit item refuses the whole list.
bool allOf(const JsonValue &value, bool (*fits)(const JsonValue &))
{
    const JsonList *items = value.listIf();
    if (!items)
        return false;
    return std::all_of(items->begin(), items->end(), fits);
}

bool fitsKind(const JsonValue &value, EndpointValueKind kind)
{
    switch (kind) {
    case EndpointValueKind::Int:
        return value.isInt();
    case EndpointValueKind::Bool:
        return value.isBool();
    case EndpointValueKind::Text:
        return value.isString();
    case EndpointValueKind::IntList:
        return allOf(value, [](const JsonValue &v) { return v.isInt(); });
    case EndpointValueKind::TextList:
        return allOf(value, [](const JsonValue &v) { return v.isString(); });
    // The shape alone is tested for a record: the class named in the parameter's recordType is not
    // compared here.
    case EndpointValueKind::Record:
    case EndpointValueKind::JsonBlob:
        return isRecordValue(value);
    case EndpointValueKind::RecordList:
    case EndpointValueKind::JsonBlobList:
        return allOf(value, isRecordValue);
    // A storage travels as its number, so being an integer is not enough: it must lie between 0
    // and StorageId::Volatile, both included. An enumerator numbered above Volatile would be
    // refused until this bound moves.
    case EndpointValueKind::StorageEnum:
        return value.isInt() && value.toInt() >= 0 &&
               value.toInt() <= static_cast<qint64>(StorageId::Volatile);
    case EndpointValueKind::DateTime:
        return value.isDateTime();
    }
    return false;
}

JsonValue fixedValue(const EndpointParameter &p)
{
    if (p.fixed.isNull)
        return {};
    switch (p.kind) {
    case EndpointValueKind::Bool:
        return p.fixed.boolValue;
    case EndpointValueKind::Text:
        return tableText(p.fixed.textValue);
    // Int and StorageEnum both land here, as both are held in intValue: FS("storageId",
    // persistent) goes out as the enumerator's number.
    default:
        return static_cast<qint64>(p.fixed.intValue);
    }
}

JsonValue configurationValue(const EndpointParameter &p, const IMetaParameterSource *source)
{
    if (p.kind == EndpointValueKind::TextList)
        return listOf(resolveMetaTextList(p, source));
    return resolveMetaText(p, source);
}

QString describe(const EndpointMethod &method, const EndpointParameter &p)
{
    return tableText(method.name) + QLatin1Char('.') + tableText(p.name);
}

} // namespace

JsonValue endpointArgument(const QStringList &values)
{
    return listOf(values);
}

JsonValue endpointArgument(const QList<qint64> &values)
{
    return listOf(values);
}

// Looks among endpointGroups() alone, so the authentication module's methods are not found by
// name. An unknown group and an unknown method give the same error.
const EndpointMethod &endpointMethodOf(const EndpointRef &group, std::string_view method)
{
    const EndpointMethod *found = endpointMethod(group.name().toStdString(), method);
    if (!found)
        throw EndpointArgumentError(group.name() + QStringLiteral(" has no method ") +
                                    tableText(method));
    return *found;
}

JsonMapPtr buildEndpointParameters(const EndpointMethod &method,
                                   std::span<const JsonValue> arguments,
                                   const IMetaParameterSource *configuration)
{
    const auto callerCount = static_cast<size_t>(
        std::count_if(method.parameters.begin(), method.parameters.end(),
                      [](const EndpointParameter &p) { return p.isCallerSupplied(); }));
    // The walk below advances through the arguments without testing for their end, so the count
    // has to match first. getMailVariables has five parameters, one of them fixed, and therefore
    // takes four arguments.
    if (arguments.size() != callerCount)
        throw EndpointArgumentError(
            tableText(method.name) + QStringLiteral(" takes ") + QString::number(callerCount) +
            QStringLiteral(" arguments, not ") + QString::number(arguments.size()));
    auto map = JsonMap::create();
    map->reserve(static_cast<qsizetype>(method.parameters.size()));
    auto next = arguments.begin();
    for (const EndpointParameter &p : method.parameters) {
        JsonValue value;
        switch (p.source) {
        case EndpointValueSource::Caller:
            value = *next++;
            // Null is judged by nullability alone and skips the kind test: null passes for
            // NI("userId") and throws for I("id").
            if (value.isNull() ? !p.nullable : !fitsKind(value, p.kind))
                throw EndpointArgumentError(QStringLiteral("Unfit value for ") +
                                            describe(method, p) + QStringLiteral(": ") +
                                            value.typeName());
            break;
        case EndpointValueSource::Fixed:
            value = fixedValue(p);
            break;
        case EndpointValueSource::Configuration:
            value = configurationValue(p, configuration);
            break;
        }
        map->append(tableText(p.name), std::move(value));
    }
    return map;
}

JsonMapPtr endpointParameters(const EndpointRef &group, std::string_view method,
                              std::span<const JsonValue> arguments)
{
    return buildEndpointParameters(endpointMethodOf(group, method), arguments,
                                   group.client().metaParameterSource());
}

namespace {
// The method's parameter map when it is called the way it is served; thrown errors stay out of
// the coroutine frame.
JsonMapPtr callParameters(const EndpointRef &group, const EndpointMethod &m, EndpointCallKind kind,
                          std::span<const JsonValue> arguments)
{
    if (m.call != kind)
        throw EndpointArgumentError(group.name() + QLatin1Char('.') + tableText(m.name) +
                                    (m.call == EndpointCallKind::Unary
                                         ? QStringLiteral(" is a unary method")
                                         : QStringLiteral(" is a streaming method")));
    return buildEndpointParameters(m, arguments, group.client().metaParameterSource());
}

// The returned check holds the protocol by reference, so the protocol must outlive the stream that
// uses it. For "CorvaneCampaignManagerInfoResult?" the compared name loses its "?" and empty items
// pass; without the suffix an empty item fails.
StreamConnection::ItemCheck itemCheckFor(const Protocol &protocol, const QString &itemType)
{
    if (itemType == u"Any")
        return {};
    const bool nullable = itemType.endsWith(QLatin1Char('?'));
    QString base = nullable ? itemType.chopped(1) : itemType;
    // A class name follows from the C++ type alone: once a type passed, its items pass at
    // once, which a stream of 100,000 records asks 100,000 times.
    return [&protocol, base = std::move(base), nullable,
            passed = static_cast<const std::type_info *>(nullptr)](const std::any &item) mutable {
        if (!item.has_value())
            return nullable;
        if (passed && item.type() == *passed)
            return true;
        if (protocol.classNameOf(item) != base)
            return false;
        // A std::type_info lasts as long as the program, so the pointer stays valid after the item
        // is gone.
        passed = &item.type();
        return true;
    };
}
} // namespace

QCoro::Task<std::any> callEndpoint(const EndpointRef &group, const EndpointMethod &method,
                                   std::vector<JsonValue> arguments)
{
    JsonMapPtr parameters = callParameters(group, method, EndpointCallKind::Unary, arguments);
    co_return co_await group.client().callServerEndpoint(
        group.name(), tableText(method.name), std::move(parameters), tableText(method.resultType));
}

// An unknown method name throws straight from this call, as no coroutine has begun yet, whereas
// wrong arguments surface when the task is awaited. The method found lives in the static table, so
// the reference handed on stays valid while the task is suspended.
QCoro::Task<std::any> callEndpoint(const EndpointRef &group, std::string_view method,
                                   std::vector<JsonValue> arguments)
{
    return callEndpoint(group, endpointMethodOf(group, method), std::move(arguments));
}

ZTStream<std::any> streamEndpoint(const EndpointRef &group, const EndpointMethod &method,
                                  std::vector<JsonValue> arguments)
{
    JsonMapPtr parameters = callParameters(group, method, EndpointCallKind::Streaming, arguments);
    Client &client = group.client();
    return client.callStreamingEndpoint(
        group.name(), tableText(method.name), std::move(parameters),
        itemCheckFor(client.protocol(), tableText(method.resultType)));
}

ZTStream<std::any> streamEndpoint(const EndpointRef &group, std::string_view method,
                                  std::vector<JsonValue> arguments)
{
    return streamEndpoint(group, endpointMethodOf(group, method), std::move(arguments));
}

} // namespace zt
