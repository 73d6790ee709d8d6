#pragma once

#include "../../../protocol/tests/client/client_fixture.h"
#include "../entity_pushes.h"
#include "core/stores/files_store.h"
#include "protocol/messages/push_messages.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/record_fixtures.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zt {

// The user-info model as far as a store reads it.
struct FakeUserInfo final : IStoreUserInfo
{
    bool signedIn = true;
    qint64 customer = 3;
    bool isSignedIn() const override { return signedIn; }
    std::optional<qint64> customerId() const override { return customer; }
};

// A file record with the columns the stores read.
inline CorvaneFile testFile(qint64 id, std::optional<qint64> parentId, const QString &name,
                            qint64 customerId = 3, qint64 version = 1)
{
    CorvaneFile f = CorvaneFile::empty();
    f.id = id;
    f.parentId = parentId;
    f.name = name;
    f.customerId = customerId;
    f.version = version;
    return f;
}

// The ids of records, in their order.
template <class R>
QList<qint64> idsOf(const QList<RecordPtr<R>> &records)
{
    QList<qint64> ids;
    for (const auto &r : records)
        ids.append(r->id.value_or(0));
    return ids;
}

// A folders provider for the joker walk: the kit itself over CorvaneFolder.
class TestFolders final : public ZTRecordStore<CorvaneFolder>
{
public:
    ZT_DECLARE_LOGGER("TestFolders")
    TestFolders(ZTEventBus &bus, IStoreUserInfo &userInfo)
        : ZTRecordStore(logger(), bus, userInfo, EntityClass::CorvaneFolder)
    {}
    void add(qint64 id, std::optional<qint64> parentId)
    {
        CorvaneFolder folder = CorvaneFolder::empty();
        folder.id = id;
        folder.parentId = parentId;
        folder.customerId = 3;
        doUpdate(std::make_shared<const CorvaneFolder>(folder), {.silent = true});
    }
    using ZTRecordStore::doUpdate;
};

inline const QString kFileClass = QStringLiteral("CorvaneFile");
inline const QString kFilePersister = QStringLiteral("corvaneFilePersister");

// A FilesStore over real sockets: a loopback server with versioned file records, a client
// signed in as an account of customer 3 (root customer 1 has account 10), and the file
// persister's notifications fired on the bus as the root controller does.
class FilesStoreTest : public ClientTest
{
protected:
    static constexpr qint64 kCustomer = 3;
    static constexpr qint64 kRootCustomer = 1;
    static constexpr RecordStoreDelays kDelays{.notifyMs = 5, .storageReportMs = 5};

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_records.serveClass(kFileClass);
        m_records.setRootCustomerId(kRootCustomer);
        m_records.setAccountCustomer(10, kRootCustomer);
        m_records.setAccountCustomer(11, kCustomer);
        m_records.setAccountCustomer(12, 4);
        for (qint64 account : {10, 11, 12}) {
            m_server.addUser(TestUser{.id = account,
                                      .email = QStringLiteral("a%1@example.org").arg(account),
                                      .password = QStringLiteral("pw"),
                                      .userName = QStringLiteral("a%1").arg(account),
                                      .scopeNames = {},
                                      .blocked = false});
        }
    }

    void TearDown() override
    {
        m_stores.clear();
        m_notifications.cancel();
        ClientTest::TearDown();
    }

    void signInAs(qint64 account)
    {
        const AuthenticationResponse response = runTask(m_client->modules.auth.signInWithEmail(
            QStringLiteral("a%1@example.org").arg(account), QStringLiteral("pw")));
        ASSERT_TRUE(response.success);
    }

    // Signs in, opens the notification stream and makes a store whose customer is set.
    FilesStore &makeStore(std::optional<qint64> fixedCustomerId = std::nullopt, qint64 account = 11,
                          int chunksInFlight = FilesStoreOptions{}.chunksInFlight)
    {
        signInAs(account);
        if (!m_notifications.isActive())
            followNotifications();
        m_stores.push_back(std::make_unique<FilesStore>(
            *m_client, m_bus, m_userInfo, fixedCustomerId,
            FilesStore::Options{
                .delays = kDelays, .chunksInFlight = chunksInFlight, .progressMs = kNoProgress}));
        FilesStore &store = *m_stores.back();
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        QObject::connect(&store, &ZTChangeNotifier::changed, &store, [this] { ++m_notified; });
        return store;
    }

    void followNotifications() { followNotifications(m_client->corvaneFilePersister); }
    // The group's pushes, fired on the bus.
    void followNotifications(const NotifyingEndpointRef &group)
    {
        m_notifications = pushesToBus(group);
        ASSERT_TRUE(until([this] { return !m_server.sockets().openStreams().isEmpty(); }));
    }
    // Fires the entity pushes of the group's notification stream on the bus, counting them.
    template <class Group>
    ZTStreamSubscription pushesToBus(const Group &group)
    {
        return group.notifications().listen([this](const std::any &item) {
            ++m_pushesSeen;
            fireEntityPush(m_bus, item);
        });
    }

    static CorvaneFile file(qint64 id, std::optional<qint64> parentId, const QString &name,
                            qint64 customerId = kCustomer)
    {
        return testFile(id, parentId, name, customerId);
    }
    template <class R>
    static JsonMapPtr wire(const R &r)
    {
        return toWireValue(r.toJson()).toMap();
    }

    // Stores a record on the server without telling anyone.
    template <class R>
    qint64 seed(const R &r)
    {
        m_records.switches.dropPushes = 1;
        return m_records.write(QString::fromLatin1(R::kClassName), wire(r));
    }
    // Runs a server-side action of another client; waits until its push has arrived and been
    // handled.
    void afterPushOf(const std::function<void()> &act)
    {
        const int seen = m_pushesSeen;
        act();
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        drainMicrotasks();
    }
    template <class R>
    void writeAndWait(const R &r, FixtureWriteOptions options = {})
    {
        afterPushOf([&] { m_records.write(QString::fromLatin1(R::kClassName), wire(r), options); });
    }
    void pushAndWait(const QString &pushClass, JsonMapPtr data,
                     const QString &endpoint = kFilePersister)
    {
        afterPushOf([&] {
            m_server.sockets().pushNotification(
                endpoint, JsonValue(JsonMap::create({{QStringLiteral("className"), pushClass},
                                                     {QStringLiteral("data"), JsonValue(data)}})));
        });
    }

    int calls(const QString &method) const
    {
        return int(m_server.calls(kFilePersister, method).size());
    }
    // The chunks of ids that the findByIds streams asked for, in order.
    QList<qsizetype> streamedChunks() const
    {
        QList<qsizetype> sizes;
        for (const JsonMapPtr &args : openedStreams(kFilePersister, QStringLiteral("findByIds")))
            sizes.append(args->value(u"ids").listIf()->size());
        return sizes;
    }
    // The arguments of the streams opened on that method of that group, in order.
    QList<JsonMapPtr> openedStreams(const QString &endpoint, const QString &method) const
    {
        QList<JsonMapPtr> opened;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (!data || frame->value(u"type").toString() != u"omsc" ||
                data->value(u"en").toString() != endpoint || data->value(u"m").toString() != method)
                continue;
            opened.append(parseJson(data->value(u"args").toString()).toMap());
        }
        return opened;
    }

    // Runs the event loop and the deferred tasks until the condition holds (bounded only so
    // that a broken run ends).
    static bool until(const std::function<bool()> &condition)
    {
        return waitUntil(condition, 15'000);
    }
    // Lets timers and sockets run for a while, for checks that something did not happen.
    static void settle(int ms = 60) { runEventsFor(ms); }
    // No throttled notification within a test: only the first chunk's and the end's.
    static constexpr int kNoProgress = 3'600'000;

    ZTEventBus m_bus;
    FakeUserInfo m_userInfo;
    RecordFixtures m_records{m_server};
    std::vector<std::unique_ptr<FilesStore>> m_stores;
    ZTStreamSubscription m_notifications;
    int m_pushesSeen = 0;
    int m_notified = 0;
};

} // namespace zt
