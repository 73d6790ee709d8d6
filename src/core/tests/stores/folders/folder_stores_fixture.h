#pragma once

#include "../files_store_fixture.h"
#include "core/stores/folders_store.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/endpoints/meta_parameter_source.h"
#include "test_server/folder_stacks.h"

namespace zt {

// The metadata definitions the folders store reads, held by the test.
struct FakeDefinitions final : IMetadataDefinitionLookup
{
    QList<RecordPtr<CorvaneMetadataDefinition>> definitions;

    void add(qint64 id, const QString &name, const QString &inputType, bool active = true)
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = name;
        d.inputType = inputType;
        d.active = active;
        d.customerId = 3;
        definitions.append(std::make_shared<const CorvaneMetadataDefinition>(d));
    }
    // Matches the input type exactly and keeps the order of adding. Inactive definitions are
    // returned too, so a caller that wants active ones must check the flag itself.
    QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &inputType) const override
    {
        QList<RecordPtr<CorvaneMetadataDefinition>> found;
        for (const auto &d : definitions) {
            if (d->inputType == inputType)
                found.append(d);
        }
        return found;
    }
    // The first match wins if an id was added twice; null when there is none.
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        for (const auto &d : definitions) {
            if (d->id == id)
                return d;
        }
        return nullptr;
    }
};

// The customer configuration's field names.
struct FakeMetaSource final : IMetaParameterSource
{
    QHash<QString, QString> values;
    QString metaValue(const QString &key) const override { return values.value(key); }
    // An unset key gives a list holding one empty string, not an empty list.
    QStringList metaValues(const QString &key) const override { return {metaValue(key)}; }
};

template <class R>
R testRecord(std::optional<qint64> id, std::optional<qint64> parentId, const QString &name,
             qint64 customerId = 3)
{
    R r = R::empty();
    r.id = id;
    r.parentId = parentId;
    r.name = name;
    r.customerId = customerId;
    r.version = 1;
    return r;
}
inline CorvaneFolder testFolder(std::optional<qint64> id, std::optional<qint64> parentId,
                                const QString &name, qint64 customerId = 3)
{
    return testRecord<CorvaneFolder>(id, parentId, name, customerId);
}

inline const QString kFolderClass = QStringLiteral("CorvaneFolder");
inline const QString kFolderPersister = QStringLiteral("corvaneFolderPersister");

// The stores of this folder over real sockets, on the files store's server and client; each
// followed endpoint group's pushes are fired on the bus as the root controller does.
class RecordStoresTest : public FilesStoreTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates the client and the accounts.
        FilesStoreTest::SetUp();
        m_records.serveClass(kFolderClass);
        serveFolderStacks(m_server, m_records);
    }
    void TearDown() override
    {
        // Stores go before the subscriptions and the base teardown, since they hold references to
        // the client and the bus.
        m_ownStores.clear();
        m_followed.clear();
        FilesStoreTest::TearDown();
    }

    template <class Group>
    void follow(const Group &group)
    {
        // Counted before listening, because streams of earlier groups may still be open: with one
        // open, the wait ends at two.
        const int open = int(m_server.sockets().openStreams().size());
        m_followed.push_back(pushesToBus(group));
        ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() > open; }));
    }

    // Signs in, follows the group, makes the store, lets it take the customer and counts its
    // notifications.
    template <class S, class Group, class Make>
    S &make(const Group &group, Make makeStore, qint64 account = 11)
    {
        // Each call follows the group again, even one already followed.
        signInAs(account);
        follow(group);
        m_ownStores.push_back(makeStore());
        // The cast is unchecked, so makeStore must return an S.
        S &store = static_cast<S &>(*m_ownStores.back());
        // Connected before the event is fired, so notifications from the first load count in
        // m_notified as well.
        QObject::connect(&store, &ZTChangeNotifier::changed, &store, [this] { ++m_notified; });
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        return store;
    }

    FoldersStore &makeFolders(std::optional<qint64> fixedCustomerId = std::nullopt,
                              qint64 account = 11)
    {
        FoldersStore &store = make<FoldersStore>(
            m_client->corvaneFolderPersister,
            [&] {
                return std::make_unique<FoldersStore>(
                    *m_client, m_bus, m_cache, m_userInfo, m_definitions, fixedCustomerId,
                    FoldersStore::Options{.delays = kDelays, .metaSource = &m_meta});
            },
            account);
        // The new customer starts the load of the top folders.
        EXPECT_TRUE(until([&] { return folderCalls(QStringLiteral("findIdsByParentId")) > 0; }));
        // The wait above ends once the server has recorded the call; this gives the answer time to
        // reach the store.
        settle();
        return store;
    }

    template <class R>
    static JsonMapPtr wireOf(const R &r)
    {
        return toWireValue(r.toJson()).toMap();
    }
    // Stores a record on the server without telling anyone.
    template <class R>
    qint64 seedRecord(const QString &cls, const R &r)
    {
        m_records.switches.dropPushes = 1;
        return m_records.write(cls, wireOf(r));
    }
    // A write as another client; waits until its push has been handled.
    template <class R>
    void writeRecordAndWait(const QString &cls, const R &r, FixtureWriteOptions options = {})
    {
        // Read before the write so that its push can't be missed. The group must already be
        // followed, or the wait runs to its limit and fails.
        const int seen = m_pushesSeen;
        m_records.write(cls, wireOf(r), options);
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        drainMicrotasks();
        // Outlasts the 5 ms notification delay of kDelays.
        settle(30);
    }
    int folderCalls(const QString &method) const
    {
        return int(m_server.calls(kFolderPersister, method).size());
    }
    int fileCalls(const QString &method) const
    {
        return int(m_server.calls(kFilePersister, method).size());
    }

    SimpleCaching m_cache{m_bus};
    FakeDefinitions m_definitions;
    FakeMetaSource m_meta;
    // Declared after the cache, definitions and configuration that the stores refer to, so it is
    // destroyed before them.
    std::vector<std::unique_ptr<ZTChangeNotifier>> m_ownStores;
    std::vector<ZTStreamSubscription> m_followed;
};

} // namespace zt
