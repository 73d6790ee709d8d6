#include "test_server/endpoint_answers.h"

#include <QStringList>

namespace zt {

namespace {

QStringList wireNames(const EndpointMethod &method)
{
    QStringList names;
    for (const EndpointParameter &p : method.parameters)
        names.append(tableText(p.name));
    return names;
}

JsonValue listOfOne(JsonValue item)
{
    return JsonValue(std::make_shared<JsonList>(JsonList{std::move(item)}));
}

} // namespace

JsonValue sampleEndpointResult(std::string_view type)
{
    if (type.ends_with('?'))
        type.remove_suffix(1);
    if (type == "void")
        return {};
    if (type == "int")
        return 42;
    if (type == "bool")
        return true;
    if (type == "String")
        return QStringLiteral("text");
    if (type == "ByteData")
        return QStringLiteral("decode('aGk=', 'base64')");
    if (type.starts_with("List<") && type.ends_with('>'))
        return listOfOne(sampleEndpointResult(type.substr(5, type.size() - 6)));
    if (type.starts_with("Map<String,") && type.ends_with('>'))
        return JsonValue(JsonMap::create(
            {{QStringLiteral("key"), sampleEndpointResult(type.substr(11, type.size() - 12))}}));
    // JsonBlob and records: an object that the test's record stand-ins read.
    return JsonValue(JsonMap::create({{QStringLiteral("sample"), 1}}));
}

void answerEveryEndpointMethod(LoopbackServer &server, EndpointResult result)
{
    for (const EndpointGroup &group : endpointGroups()) {
        for (const EndpointMethod &method : group.methods) {
            if (method.call != EndpointCallKind::Unary)
                continue;
            const JsonValue answer =
                result ? result(group, method) : sampleEndpointResult(method.resultType);
            const QStringList expected = wireNames(method);
            server.setHandler(tableText(group.wireName), tableText(method.name),
                              [expected, answer](const RecordedRequest &request) {
                                  if (request.argumentNames() != expected)
                                      return HttpReply{400,
                                                       QStringLiteral("Expected arguments %1")
                                                           .arg(expected.join(u','))
                                                           .toUtf8(),
                                                       QByteArrayLiteral("text/plain")};
                                  return HttpReply{200, writeJson(answer)};
                              });
        }
    }
}

} // namespace zt
