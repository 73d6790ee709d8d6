/*
 * Drives the client's status connection against the test server and checks the statuses it
 * reports, the address and frames it sends, what it prints on failure and how long its listeners
 * live. The fixture's listener appends each reported status to a list, so a test can compare a
 * whole sequence and not just the latest value. Opening and closing run as tasks to their end,
 * while changes caused by the server are awaited by polling. The table tests reuse one connection,
 * so they clear the list and set the server's fault anew for each row.
 */
#include "protocol/client/connectivity_monitor.h"
#include "protocol/streaming/status_connection.h"
#include "stream_fixture.h"

#include <QElapsedTimer>
#include <QUrlQuery>

namespace zt {
namespace {

class StatusTest : public StreamTest
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        // This is the client's own connection and not a fresh one: the sign-in and connectivity
        // tests need the client to act on this very object.
        m_status = &m_client->statusConnection();
        // Changes are recorded from here on. The initial disconnected status is not among them, so
        // a successful open gives connecting, connected.
        m_listener = m_status->addStatusListener([this] { m_seen.append(m_status->status()); });
    }

    // The "auth" commands that reached the server, by their "key".
    QStringList sentKeys() const
    {
        QStringList keys;
        for (const QString &frame : m_server.sockets().statusFrames()) {
            const JsonMapPtr message = parseJson(frame).toMap();
            // Pings are left out. A null key becomes the text "null", which lets a sign-out be
            // compared like any other entry.
            if (message->value(u"command").toString() == u"auth")
                keys.append(message->value(u"args").toMap()->value(u"key").toDisplayString());
        }
        return keys;
    }

    StatusConnection *m_status = nullptr;
    QList<ConnectionStatus> m_seen;
    // Declared last and so destroyed first: its handler appends to m_seen and must not run once
    // that list is gone.
    ZTSubscription m_listener;
};

// Stands for the platform: the test says when connectivity comes and goes.
class FedMonitor final : public ConnectivityMonitor
{
public:
    FedMonitor()
        : ConnectivityMonitor(std::chrono::milliseconds(0))
    {}
    using ConnectivityMonitor::sourceReported;
};

using S = ConnectionStatus;

TEST_F(StatusTest, StatusFollowsTheServer)
{
    struct Row
    {
        const char *name;
        SocketFault fault;
        QList<ConnectionStatus> expected;
    };
    // An open socket is not enough for connected, the server has to answer. In the silent row the
    // status goes from connecting straight to disconnected.
    const QList<Row> rows{
        {"answers the ping", SocketFault::None, {S::connecting, S::connected}},
        {"stays silent", SocketFault::Silence, {S::connecting, S::disconnected}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_seen.clear();
        m_server.sockets().setFault(row.fault);
        runTask(m_status->open());
        ASSERT_TRUE(until([&] { return m_seen.size() == row.expected.size(); }));
        EXPECT_EQ(m_seen, row.expected);
        // Closing a live connection reports a status too. The list is therefore compared before
        // this step and cleared at the top of the next round.
        runTask(m_status->close(std::chrono::milliseconds(0)));
    }
    // The server's frames are not cleared between rows, so the two are one ping from each open.
    ASSERT_TRUE(until([&] { return m_server.sockets().statusFrames().size() == 2; }));
    EXPECT_EQ(m_server.sockets().statusFrames().first(),
              QStringLiteral("{\"command\":\"ping\",\"args\":{}}"));
}

TEST_F(StatusTest, SignedOutAddressHasNoQueryAndAuthCarriesNull)
{
    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    EXPECT_FALSE(m_server.sockets().statusRequests().first().hasQuery());
    m_status->sendNewSessionKey(std::nullopt);
    m_status->sendNewSessionKey(QStringLiteral("9:k+y"));
    // Three frames: the ping of the open, then the two keys in the order they were sent. That is
    // why the checks below start at index 1.
    ASSERT_TRUE(until([&] { return m_server.sockets().statusFrames().size() == 3; }));
    EXPECT_EQ(m_server.sockets().statusFrames()[1],
              QStringLiteral("{\"command\":\"auth\",\"args\":{\"key\":null}}"));
    EXPECT_EQ(m_server.sockets().statusFrames()[2],
              QStringLiteral("{\"command\":\"auth\",\"args\":{\"key\":\"") +
                  QString::fromLatin1(SessionKeyStore::headerValueOf(QStringLiteral("9:k+y"))) +
                  QStringLiteral("\"}}"));
}

TEST_F(StatusTest, SignedInAddressCarriesTheKey)
{
    runTask(m_store->put(QStringLiteral("3:a b&c")));
    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    const QUrl requested = m_server.sockets().statusRequests().first();
    EXPECT_EQ(requested.path(), QStringLiteral("/websocket"));
    // The space and the ampersand would break an unescaped query: the value would end at "3:a b".
    // Getting the whole key back after decoding shows that it was escaped.
    EXPECT_EQ(QUrlQuery(requested).queryItemValue(QStringLiteral("auth"), QUrl::FullyDecoded),
              QStringLiteral("3:a b&c"));
}

TEST_F(StatusTest, RefusedOpenRaisesAndStaysDisconnected)
{
    // Here the task of opening itself throws. With a silent server it returns normally and the
    // failure shows only in the status.
    m_server.sockets().setFault(SocketFault::RefuseUpgrade);
    EXPECT_THROW(runTask(m_status->open()), ConnectionException);
    EXPECT_EQ(m_status->status(), S::disconnected);
}

// Failures print one line on the standard output, never the address or the key it carries,
// and nothing on the warning stream. A binary frame fails the listening: it is the first
// message, and the listeners hear "disconnected" once.
TEST_F(StatusTest, FailuresPrintOneLineWithoutTheKeyAndReportOnce)
{
    const QString key = QStringLiteral("3:s3cret key&x");
    runTask(m_store->put(key));
    QStringList warnings;
    // The handle is needed to take the listener off again at the end, because the lambda refers to
    // a local list.
    const int handle = Logger::addListener([&warnings](const LogRecord &record) {
        if (record.loggerName == u"StatusConnection" && record.level >= Level::WARNING)
            warnings.append(record.message);
    });
    struct Row
    {
        const char *name;
        SocketFault fault;
        bool openFails;
        QString line;
        QList<ConnectionStatus> expected;
    };
    // Where the open itself fails, no status is reported at all, not even connecting. The binary
    // frame comes after a successful open, so that row sees connecting and then disconnected.
    const QList<Row> rows{
        {"refused upgrade",
         SocketFault::RefuseUpgrade,
         true,
         QStringLiteral("Failed to open streaming connection: "),
         {}},
        {"wrong accept key",
         SocketFault::WrongAccept,
         true,
         QStringLiteral("Failed to open streaming connection: "),
         {}},
        {"binary frame",
         SocketFault::BinaryFrame,
         false,
         QStringLiteral("Error while listening to websocket stream: "),
         {S::connecting, S::disconnected}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_seen.clear();
        m_server.sockets().setFault(row.fault);
        // Capturing starts before the open, since a refused open prints its line while the task
        // runs.
        testing::internal::CaptureStdout();
        if (row.openFails) {
            EXPECT_THROW(runTask(m_status->open()), ConnectionException);
        } else {
            runTask(m_status->open());
            ASSERT_TRUE(until([&] { return m_status->status() == S::disconnected; }));
        }
        // Past the first-message limit: nothing more is reported.
        QElapsedTimer clock;
        clock.start();
        // The result is ignored on purpose, the call only lets time pass. A second line or a
        // second status would turn up in this span and fail the checks below.
        until([&] { return clock.elapsed() > 2 * kShortTimeout.count(); });
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(m_seen, row.expected);
        EXPECT_EQ(m_status->status(), S::disconnected);
        EXPECT_TRUE(out.startsWith(row.line)) << out.toStdString();
        // Together with the check of the beginning, a single line break means that the expected
        // line is the only one.
        EXPECT_EQ(out.count(QLatin1Char('\n')), 1) << out.toStdString();
        EXPECT_FALSE(out.contains(u"s3cret"_qs)) << out.toStdString();
        EXPECT_FALSE(out.contains(u"/websocket"_qs)) << out.toStdString();
    }
    Logger::removeListener(handle);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A status listener lasts as long as its subscription: destroyed, or its owner destroyed
// (even by an earlier listener of the same report), it is not called again.
TEST_F(StatusTest, StatusListenerEndsWithItsSubscriptionOrItsOwner)
{
    QStringList calls;
    auto owner = std::make_unique<QObject>();
    // Tied to the connection itself, so this listener stays for the whole test although nobody
    // holds its subscription.
    m_status
        ->addStatusListener([&] {
            calls.append(u"first"_qs);
            // This runs on every report. From the second one on the pointer is already empty and
            // the reset does nothing.
            owner.reset();
        })
        .ownedBy(m_status);
    m_status->addStatusListener([&] { calls.append(u"owned"_qs); }).ownedBy(owner.get());
    // Kept in an optional so that the subscription can be destroyed at a chosen moment further
    // down.
    auto held = std::make_optional(m_status->addStatusListener([&] { calls.append(u"held"_qs); }));
    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    // Connecting: the first listener drops the owner before the owned one's turn.
    EXPECT_EQ(calls, (QStringList{u"first"_qs, u"held"_qs, u"first"_qs, u"held"_qs}));
    held.reset();
    calls.clear();
    runTask(m_status->close(std::chrono::milliseconds(0)));
    // The held listener went with its subscription and the owned one with its owner, which leaves
    // the first. There is no wait, so the report must have been made by the time the close task
    // ends.
    EXPECT_EQ(calls, QStringList{u"first"_qs});
}

TEST_F(StatusTest, DroppedSocketReportsDisconnected)
{
    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    m_server.sockets().dropAll();
    ASSERT_TRUE(until([&] { return m_status->status() == S::disconnected; }));
    EXPECT_EQ(m_seen, (QList<S>{S::connecting, S::connected, S::disconnected}));
}

TEST_F(StatusTest, SignInAndSignOutAnnounceTheKey)
{
    m_server.addUser(TestUser{.id = 4,
                              .email = QStringLiteral("cy@example.org"),
                              .password = QStringLiteral("pw"),
                              .userName = QStringLiteral("cy"),
                              .scopeNames = {}});
    runTask(m_status->open());
    // Connected before signing in, so the key has to travel as an "auth" command on the open
    // socket and not in the address.
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    runTask(m_client->modules.auth.signInWithEmail(QStringLiteral("cy@example.org"),
                                                   QStringLiteral("pw")));
    // Read before signing out, while the store still holds the key that the first command must
    // match.
    const std::optional<QString> key = runTask(m_store->get());
    ASSERT_TRUE(key);
    runTask(m_client->modules.auth.signOut());
    ASSERT_TRUE(until([&] { return sentKeys().size() == 2; }));
    EXPECT_EQ(sentKeys(), (QStringList{QString::fromLatin1(SessionKeyStore::headerValueOf(*key)),
                                       QStringLiteral("null")}));
}

TEST_F(StatusTest, LossOfConnectivityClosesAUsedStatusConnection)
{
    FedMonitor monitor;
    m_client->attachConnectivityMonitor(&monitor);

    // Never opened: a loss changes nothing.
    monitor.sourceReported(false);
    EXPECT_TRUE(m_seen.isEmpty());
    monitor.sourceReported(true);

    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    // No close is called here: the attached monitor's report alone must make the client end the
    // connection.
    monitor.sourceReported(false);
    ASSERT_TRUE(until([&] { return m_status->status() == S::disconnected; }));
    // Regained connectivity does not reopen it by itself.
    monitor.sourceReported(true);
    EXPECT_EQ(m_seen, (QList<S>{S::connecting, S::connected, S::disconnected}));

    // A monitor that was replaced is not heard any more.
    FedMonitor next;
    m_client->attachConnectivityMonitor(&next);
    runTask(m_status->open());
    ASSERT_TRUE(until([&] { return m_status->status() == S::connected; }));
    monitor.sourceReported(false);
    // The old monitor's loss must have no effect, while the same report from the new one ends the
    // connection just below. So it is the replacing that silences it, not a client that has
    // stopped listening.
    EXPECT_EQ(m_status->status(), S::connected);
    next.sourceReported(false);
    ASSERT_TRUE(until([&] { return m_status->status() == S::disconnected; }));
}

} // namespace
} // namespace zt
