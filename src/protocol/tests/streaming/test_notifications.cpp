/*
 * Checks that the client's notification endpoints share one connection, subscribe in a fixed order
 * and end together when it drops. Each endpoint gets a listener that writes into the slot with the
 * endpoint's index, so a group's position in the expected list also finds what its listener heard.
 * Pushes from the test server show up as ids in those slots, cancelling is checked by the server's
 * list of open streams, and a drop by the slots' end flags and errors.
 */
#include "stream_fixture.h"

namespace zt {
namespace {

// The groups that push, in the order in which the server expects them to be subscribed.
const QStringList kNotificationGroups{
    QStringLiteral("corvaneEntityLocks"),
    QStringLiteral("corvaneEntityNotifier"),
    QStringLiteral("corvaneMachineMetrics"),
    QStringLiteral("corvaneAdmin"),
    QStringLiteral("corvaneCampaign"),
    QStringLiteral("corvaneChat"),
    QStringLiteral("corvaneDnaUtilities"),
    QStringLiteral("corvaneFilePersister"),
    QStringLiteral("corvaneFolderPersister"),
    QStringLiteral("corvaneFutureCalls"),
    QStringLiteral("corvaneJsonImporter"),
    QStringLiteral("corvaneMailer"),
    QStringLiteral("corvaneQueueMetrics"),
    QStringLiteral("corvaneServerTime"),
    QStringLiteral("corvaneSpreadsheetProcessor"),
    QStringLiteral("corvaneSimpleOrderProcessor"),
    QStringLiteral("corvaneTempFile"),
    QStringLiteral("corvaneUserPersister"),
};

class NotificationTest : public StreamTest
{
protected:
    void subscribeAll()
    {
        const QList<NotifyingEndpointRef *> &groups = m_client->notificationEndpoints();
        // Sized in full before an address is taken: the handlers keep pointers into this list, and
        // growing it later could move its elements.
        m_seen.resize(groups.size());
        for (qsizetype i = 0; i < m_seen.size(); ++i) {
            Seen *seen = &m_seen[i];
            m_subscriptions.push_back(groups[i]->notifications().listen(ZTStreamHandlers<std::any>{
                .onData =
                    [seen](const std::any &item) {
                        // The cast to a reference throws when the item holds another type, so the
                        // pushes must carry a wrapped TestEntity.
                        seen->ids.append(std::any_cast<const TestEntity &>(item).id);
                    },
                .onError = [seen](std::exception_ptr) { seen->errors.append(u"error"_qs); },
                .onDone = [seen] { seen->done = true; }}));
        }
        ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 18; }));
    }
    QList<Seen> m_seen;
    std::vector<ZTStreamSubscription> m_subscriptions;
};

TEST_F(NotificationTest, EighteenStreamsOpenWithEmptyArgumentsAndDeliverPushes)
{
    // Stored before subscribing, because the opens checked below must carry "auth".
    runTask(m_store->put(QStringLiteral("2:k")));
    subscribeAll();
    const auto opens = sent(QStringLiteral("omsc"));
    ASSERT_EQ(opens.size(), 18);
    // One connection for all: the first call connects, the others wait for it.
    EXPECT_EQ(sent(QStringLiteral("ping")).size(), 1);
    QSet<QString> cids;
    QStringList groups;
    for (const JsonMapPtr &open : opens) {
        const JsonMapPtr data = open->value(u"data").toMap();
        groups.append(data->value(u"en").toString());
        EXPECT_EQ(data->value(u"m").toString(), QStringLiteral("notifications"));
        // The arguments travel as JSON text inside a string, so no arguments means the two
        // characters of an empty object.
        EXPECT_EQ(data->value(u"args").toString(), QStringLiteral("{}"));
        EXPECT_EQ(writeJson(data->value(u"is")), QByteArray("[]"));
        EXPECT_TRUE(data->contains(u"auth"));
        cids.insert(data->value(u"cid").toString());
    }
    // A set drops duplicates, so 18 entries mean that no two streams share a call id.
    EXPECT_EQ(cids.size(), 18);
    EXPECT_EQ(groups, kNotificationGroups);

    EXPECT_EQ(m_server.sockets().pushNotification(QStringLiteral("corvaneAdmin"), wrappedEntity(5)),
              1);
    EXPECT_EQ(m_server.sockets().pushNotification(QStringLiteral("corvaneEntityNotifier"),
                                                  wrappedEntity(5)),
              1);
    const qsizetype admin = kNotificationGroups.indexOf(u"corvaneAdmin"_qs);
    const qsizetype notifier = kNotificationGroups.indexOf(u"corvaneEntityNotifier"_qs);
    ASSERT_TRUE(
        until([&] { return m_seen[admin].ids.size() == 1 && m_seen[notifier].ids.size() == 1; }));
    EXPECT_EQ(m_seen[admin].ids, m_seen[notifier].ids);

    // Cancelled and subscribed again: 18 new method streams with new ids.
    for (auto &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
    // Without this wait the old streams could satisfy the count of 18 in subscribeAll before the
    // new ones are open.
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().isEmpty(); }));
    subscribeAll();
    // The key of an open stream begins with its call id, which ends at the first colon.
    for (const QString &key : m_server.sockets().openStreams())
        EXPECT_FALSE(cids.contains(key.section(QLatin1Char(':'), 0, 0)));
}

TEST_F(NotificationTest, DroppedConnectionEndsAllEighteenWithAnError)
{
    subscribeAll();
    m_server.sockets().dropAll();
    ASSERT_TRUE(until([&] {
        return std::all_of(m_seen.begin(), m_seen.end(), [](const Seen &s) { return s.done; });
    }));
    for (const Seen &seen : std::as_const(m_seen))
        EXPECT_EQ(seen.errors.size(), 1);
}

} // namespace
} // namespace zt
