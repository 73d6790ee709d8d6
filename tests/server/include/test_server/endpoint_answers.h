#pragma once

#include "pkg_core/json_value.h"
#include "protocol/endpoints/endpoint_table.h"
#include "test_server/loopback_server.h"

#include <functional>

namespace zt {

// Makes the server answer every unary method of the endpoint table. A call whose argument
// names are not the method's, in wire order, is answered 400 with the names it should have
// had; any other call gets the method's result: the one returned by result (null for "void"),
// by default a sample of its result type. A later setResult or setReply of the server for one
// method replaces its answer.
using EndpointResult = std::function<JsonValue(const EndpointGroup &, const EndpointMethod &)>;
void answerEveryEndpointMethod(LoopbackServer &server, EndpointResult result = {});

// A value of a result type as the server writes it: "int" 42, "bool" true, "String" "text",
// "ByteData" the bytes "hi", "JsonBlob" {"sample":1}, a list of one sample, a map of one
// entry "key"; a nullable type gives its base type's sample. A record type (those that unary
// methods answer, and the authentication module's "UserInfo") gives a record of that type
// written by its own writer, with its required keys and a few values other than their
// defaults (entities are id 1 of customer 2, named "sample"); every date is
// 2026-01-02T03:04:05.006Z. Throws std::invalid_argument for a type it has no sample of.
JsonValue sampleEndpointResult(std::string_view resultType);

} // namespace zt
