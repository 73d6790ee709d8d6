/*
 * Builds the protocol object for test clients and registers the server's exception class with it,
 * so that an error's message and type arrive as a TestServerError.
 */
#include "test_server/test_client_protocol.h"

#include "protocol/serialization/protocol.h"

namespace zt {

TestServerError TestServerError::fromJson(const JsonMap &json)
{
    TestServerError error;
    error.message = json.value(u"message").toString();
    error.errorType = json.value(u"errorType").toInt();
    return error;
}

std::shared_ptr<Protocol> makeTestClientProtocol()
{
    auto protocol = std::make_shared<Protocol>();
    protocol->registerException<TestServerError>(QStringLiteral("CorvaneException"));
    return protocol;
}

} // namespace zt
