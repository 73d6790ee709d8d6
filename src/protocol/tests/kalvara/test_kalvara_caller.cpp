#include "client/client_fixture.h"
#include "protocol/kalvara/kalvara_records.h"
#include "protocol/serialization/protocol.h"

namespace zt {
namespace {

// The module's requests go through the server client to the module's endpoint, and its
// answers come back as module records.
TEST_F(ClientTest, ModuleCallerReachesItsEndpointAndDecodesModuleRecords)
{
    Caller &caller = m_client->modules.kalvara;
    const QString endpoint = caller.kalvara.name();
    EXPECT_EQ(endpoint, m_protocol->kalvaraModulePrefix() + QStringLiteral("kalvara"));
    EXPECT_EQ(m_client->lookupEndpoint(endpoint), &caller.kalvara);
    EXPECT_EQ(&caller.client(), m_client.get());

    m_server.setResult(endpoint, QStringLiteral("getInfo"),
                       parseJson(std::string_view(
                           R"({"program":"p","version":"1","date":"2024-03-01T10:00:00Z",
                               "currency":"EUR","symbol":"e","language":"nl","rounding":2,
                               "application":"a","platform":"x"})")));
    const auto info =
        runTask(caller.client().call<SystemGetInfoResponse>(endpoint, QStringLiteral("getInfo")));
    EXPECT_EQ(info->rounding, 2);
    EXPECT_EQ(info->currency, QStringLiteral("EUR"));
    ASSERT_EQ(m_server.calls(endpoint, QStringLiteral("getInfo")).size(), 1);

    // An answer that does not fit the record is a failure, not an empty record.
    m_server.setResult(endpoint, QStringLiteral("getInfo"),
                       parseJson(std::string_view(R"({"program":"p"})")));
    EXPECT_THROW(
        runTask(caller.client().call<SystemGetInfoResponse>(endpoint, QStringLiteral("getInfo"))),
        RecordDecodeError);
    EXPECT_EQ(m_failures.size(), 1);
}

} // namespace
} // namespace zt
