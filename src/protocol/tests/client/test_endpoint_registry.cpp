#include "client_fixture.h"

namespace zt {
namespace {

TEST_F(ClientTest, EndpointGroupsInFieldOrderThenModuleGroups)
{
    const QList<EndpointRef *> &all = m_client->endpoints();
    ASSERT_EQ(all.size(), 48 + 7 + 1);
    EXPECT_EQ(all.first()->name(), u"corvaneAddressCustomerPersister");
    EXPECT_EQ(all.at(33)->name(), u"corvaneRabbitMq");
    EXPECT_EQ(all.at(34)->name(), u"corvanePenrovaDefinitionPersister");
    EXPECT_EQ(all.at(35)->name(), u"corvanePenrova");
    EXPECT_EQ(all.at(36)->name(), u"corvaneServerTime");
    EXPECT_EQ(all.at(47)->name(), u"corvaneUserSettingPersister");
    QStringList modules;
    for (qsizetype i = 48; i < all.size(); ++i)
        modules.append(all.at(i)->name());
    EXPECT_EQ(modules,
              (QStringList{QStringLiteral("auth.admin"), QStringLiteral("auth.apple"),
                           QStringLiteral("auth.email"), QStringLiteral("auth.firebase"),
                           QStringLiteral("auth.google"), QStringLiteral("auth.status"),
                           QStringLiteral("auth.user"), QStringLiteral("kalvara.kalvara")}));
    for (const EndpointRef *endpoint : all)
        EXPECT_EQ(&endpoint->client(), m_client.get());
    EXPECT_EQ(&m_client->modules.kalvara.kalvara.caller(), &m_client->modules.kalvara);
}

TEST_F(ClientTest, LookupByWireName)
{
    EXPECT_EQ(m_client->lookupEndpoint(QStringLiteral("corvaneFilePersister")),
              &m_client->corvaneFilePersister);
    // Groups without methods exist all the same.
    EXPECT_EQ(m_client->lookupEndpoint(QStringLiteral("corvaneNominatim")),
              &m_client->corvaneNominatim);
    EXPECT_EQ(m_client->lookupEndpoint(QStringLiteral("auth.status")),
              &m_client->modules.auth.status);
    EXPECT_EQ(m_client->lookupEndpoint(QStringLiteral("corvaneNothing")), nullptr);
    const auto callers = m_client->modules.callers();
    ASSERT_EQ(callers.size(), 2);
    EXPECT_EQ(callers.at(0).first, u"auth");
    EXPECT_EQ(callers.at(1).first, u"kalvara");
}

TEST_F(ClientTest, AddressWithoutFinalSlashRunsIntoTheWireName)
{
    // The wire name is appended as it is: after a port, it follows the port's digits.
    auto client = makeClient(QUrl(QStringLiteral("http://127.0.0.1:") +
                                  QString::number(m_server.port()) + QStringLiteral("/api")));
    m_server.setResult(QStringLiteral("apicorvanePublicApi"), QStringLiteral("isEmpty"), true);
    EXPECT_TRUE(
        runTask(client->call<bool>(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"))));
    EXPECT_EQ(m_server.requests().last().http.path, u"/apicorvanePublicApi");
}

} // namespace
} // namespace zt
