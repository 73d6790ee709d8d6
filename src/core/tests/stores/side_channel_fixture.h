#pragma once

#include "../../../protocol/tests/client/client_fixture.h"
#include "../heard_on_bus.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/chat/chat_records.h"
#include "protocol/messages/push_messages.h"
#include "protocol/metrics/metrics.h"
#include "test_server/record_fixtures.h"
#include "test_server/side_channel.h"
#include "zt_until.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <any>
#include <vector>

namespace zt {

// A client of a loopback server that pushes the side-channel records, signed in as account 11
// of customer 3 (account 12 is of customer 4), with the six groups' notification streams
// fired on the bus as the root controller does.
class SideChannelTest : public ClientTest
{
protected:
    static constexpr qint64 kCustomer = 3;
    static constexpr qint64 kOtherCustomer = 4;

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_records.setAccountCustomer(11, kCustomer);
        m_records.setAccountCustomer(12, kOtherCustomer);
        m_server.addUser(TestUser::named(11, QStringLiteral("a11")));
        m_side.serve();
        ASSERT_TRUE(runTask(m_client->modules.auth.signInWithEmail(
                                QStringLiteral("a11@example.org"), QStringLiteral("pw")))
                        .success);
        follow(m_client->corvaneMachineMetrics.notifications());
        follow(m_client->corvaneQueueMetrics.notifications());
        follow(m_client->corvaneChat.notifications());
        follow(m_client->corvaneAdmin.notifications());
        follow(m_client->corvaneServerTime.notifications());
        follow(m_client->corvaneMailer.notifications());
        ASSERT_TRUE(until([this] { return m_server.sockets().openStreams().size() == 6; }));
    }

    void TearDown() override
    {
        m_streams.clear();
        ClientTest::TearDown();
    }

    // Pushes a record on its group's stream and waits until it has been fired and handled.
    template <class R>
    void pushAndWait(const R &record)
    {
        pushAndWait(QString::fromLatin1(R::kClassName), record.toJson().toMap());
    }
    void pushAndWait(const QString &className, JsonMapPtr data)
    {
        const int seen = m_pushesSeen;
        ASSERT_EQ(m_side.push(className, std::move(data)), 1);
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        drainMicrotasks();
    }
    // Waits until the streams have delivered that many more pushes.
    void waitForPushes(int count)
    {
        ASSERT_TRUE(until([&] { return m_pushesSeen >= count; }));
        drainMicrotasks();
    }

    // A POST of a control command of the test server; answers the status.
    int control(const QString &command, const JsonValue &body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(
            m_server.address().resolved(QUrl(QStringLiteral("_control/") + command)));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QNetworkReply *reply = network.post(request, writeJson(body));
        EXPECT_TRUE(until([reply] { return reply->isFinished(); }));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    static bool until(const std::function<bool()> &condition)
    {
        return waitUntil(condition, 15'000);
    }
    // Lets sockets and timers run for a while, for checks that something did not happen.
    static void settle(int ms = 60) { runEventsFor(ms); }

    ZTEventBus m_bus;
    RecordFixtures m_records{m_server};
    SideChannel m_side{m_server, &m_records};
    int m_pushesSeen = 0;

private:
    template <class... R>
    bool fireAs(const std::any &item)
    {
        return ((std::any_cast<R>(&item) ? (m_bus.fire(*std::any_cast<R>(&item)), true) : false) ||
                ...);
    }
    void follow(ZTStream<std::any> stream)
    {
        m_streams.push_back(stream.listen([this](const std::any &item) {
            fireAs<MachineMetrics, QueueMetrics, CorvaneChatMessage, CorvaneChatAreYouThere,
                   CorvaneChatUserEntered, CorvaneChatUserLeft, CorvaneMaintenanceMode,
                   CorvaneServerTime, CorvaneMailQueue>(item);
            ++m_pushesSeen;
        }));
    }

    std::vector<ZTStreamSubscription> m_streams;
};

} // namespace zt
