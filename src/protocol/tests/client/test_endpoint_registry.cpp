/*
 * Checks the order of the client's endpoint list, the lookup of endpoints by wire name and the
 * final slash of the server address. The first two tests read the fixture's client only. The third
 * builds a client for each address and compares the path that the fixture's server recorded.
 */
#include "client_fixture.h"

namespace zt {
namespace {

TEST_F(ClientTest, EndpointGroupsInFieldOrderThenModuleGroups)
{
    const QList<EndpointRef *> &all = m_client->endpoints();
    // The 48 groups take indexes 0 to 47, and seven auth endpoints and one kalvara endpoint take
    // 48 to 55. This is an ASSERT because a shorter list would send the at() calls below out of
    // range.
    ASSERT_EQ(all.size(), 48 + 7 + 1);
    EXPECT_EQ(all.first()->name(), u"corvaneAddressCustomerPersister");
    // These neighbours show that the order is not alphabetical: corvaneRabbitMq stands before the
    // Penrova groups. A group added or moved ahead of them shifts the indexes here.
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
    // Comparing addresses proves that the lookup hands out the client's own member and not a
    // second object of the same name.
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

// A call's address is the server address and the wire name, so the client adds a missing
// final "/" and refuses an address that cannot take one.
TEST_F(ClientTest, ServerAddressGetsItsFinalSlash)
{
    const QString origin = QStringLiteral("http://127.0.0.1:") + QString::number(m_server.port());
    // The server knows an endpoint by the whole path in front of it, so the clients whose address
    // ends in "/api/" need an answer of their own under "api/corvanePublicApi".
    m_server.setResult(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"), true);
    m_server.setResult(QStringLiteral("api/corvanePublicApi"), QStringLiteral("isEmpty"), true);
    struct Row
    {
        QString address;
        QString path;
    };
    const QList<Row> rows{
        {origin, QStringLiteral("/corvanePublicApi")},
        {origin + u'/', QStringLiteral("/corvanePublicApi")},
        {origin + QStringLiteral("/api"), QStringLiteral("/api/corvanePublicApi")},
        {origin + QStringLiteral("/api/"), QStringLiteral("/api/corvanePublicApi")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        auto client = makeClient(QUrl(row.address));
        EXPECT_TRUE(client->serverAddress().path().endsWith(u'/'));
        EXPECT_TRUE(runTask(client->corvanePublicApi.isEmpty()));
        EXPECT_EQ(m_server.requests().last().http.path, row.path);
    }
    // In turn: no scheme, a bare path, a scheme other than HTTP, an empty host, a query and a
    // fragment. In the last two, a wire name added at the end of "/api?x=1" would become part of
    // the query and not of the path.
    for (const char *bad : {"127.0.0.1:8080/", "/api/", "ftp://127.0.0.1/", "http:///api/",
                            "http://127.0.0.1/api?x=1", "http://127.0.0.1/api#top"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(makeClient(QUrl(QString::fromLatin1(bad))), std::invalid_argument);
    }
}

} // namespace
} // namespace zt
