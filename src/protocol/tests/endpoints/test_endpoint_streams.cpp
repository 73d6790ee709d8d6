#include "../streaming/stream_fixture.h"
#include "endpoint_samples.h"
#include "protocol/records/entity_records.h"
#include "test_server/endpoint_answers.h"

#include <QRegularExpression>

#include <deque>

namespace zt {
namespace {

class EndpointStreamTest : public StreamTest
{
protected:
    void SetUp() override
    {
        StreamTest::SetUp();
        m_client->setMetaParameterSource(std::make_shared<KeyEchoConfiguration>());
    }

    static CorvaneFolder folder(qint64 id)
    {
        CorvaneFolder record;
        record.id = id;
        record.customerId = 7;
        record.name = QStringLiteral("Fonts");
        record.createdAt = *ZTDateTime::utc(2026, 1, 2);
        return record;
    }
    JsonValue wrapped(const std::any &record) const
    {
        return m_protocol->wrapWithClassName(record);
    }

    // Listens to a stream of any items: the ids of the records, the errors, the end.
    ZTStreamSubscription listenAny(const ZTStream<std::any> &stream, Seen &seen)
    {
        return stream.listen(ZTStreamHandlers<std::any>{
            .onData =
                [&seen](const std::any &item) {
                    const auto *record = std::any_cast<CorvaneFolder>(&item);
                    seen.ids.append(record && record->id ? *record->id : -1);
                    ++seen.items;
                },
            .onError = [&seen](std::exception_ptr) { seen.errors.append(QStringLiteral("error")); },
            .onDone = [&seen] { seen.done = true; }});
    }
};

// Every streaming method of the table, called with only its caller's arguments: its
// stream-open frame, all but the fresh connection id, is pinned line by line in
// streaming_frames.txt ("args" is the parameter map's JSON text, fixed and configuration
// values included), and an item of its type arrives decoded. ZT_UPDATE_GOLDEN=1 rewrites the
// file; review its diff.
TEST_F(EndpointStreamTest, EveryStreamingMethodSendsItsPinnedOpenFrame)
{
    runTask(m_store->put(QStringLiteral("5:key")));
    std::deque<Seen> seen; // stays put while the listeners hold on to its elements
    std::vector<ZTStreamSubscription> subscriptions;
    for (const EndpointGroup &g : endpointGroups()) {
        for (const EndpointMethod &m : g.methods) {
            if (m.call != EndpointCallKind::Streaming)
                continue;
            // One item of the method's type, as the server writes it ("Any": some record).
            QString type = tableText(m.resultType);
            if (type.endsWith(u'?'))
                type.chop(1);
            const JsonValue item =
                type == u"Any" ? wrapped(std::any(folder(1)))
                               : JsonValue(JsonMap::create({{QStringLiteral("className"), type},
                                                            {QStringLiteral("data"),
                                                             sampleEndpointResult(m.resultType)}}));
            m_server.sockets().setStream(tableText(g.wireName), tableText(m.name), script({item}));
            EndpointRef *ref = m_client->lookupEndpoint(tableText(g.wireName));
            ASSERT_NE(ref, nullptr);
            subscriptions.push_back(
                listenAny(streamEndpoint(*ref, m.name, sampleArguments(m)), seen.emplace_back()));
        }
    }
    ASSERT_EQ(seen.size(), 18u + 17u);
    ASSERT_TRUE(until([&] {
        return std::all_of(seen.begin(), seen.end(), [](const Seen &s) { return s.done; });
    }));
    for (const Seen &s : std::as_const(seen)) {
        EXPECT_TRUE(s.errors.isEmpty());
        EXPECT_EQ(s.items, 1);
    }

    static const QRegularExpression uuid4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QStringList lines;
    for (const JsonMapPtr &frame : sent(QStringLiteral("omsc"))) {
        JsonMap &data = *frame->value(u"data").toMap();
        EXPECT_TRUE(uuid4.match(data.value(u"cid").toString()).hasMatch());
        data.set(QStringLiteral("cid"), QStringLiteral("<cid>"));
        lines.append(QString::fromUtf8(writeJson(JsonValue(frame))));
    }
    ASSERT_EQ(size_t(lines.size()), seen.size());
    // Calls that wait for one connection may resume in any order; the pinned file is sorted.
    lines.sort();
    expectGolden(QStringLiteral("streaming_frames.txt"), lines);
}

TEST_F(EndpointStreamTest, TypedStreamsDeliverTheMethodsRecords)
{
    m_server.sockets().setStream(
        QStringLiteral("corvaneFolderPersister"), QStringLiteral("findByParentId"),
        script({wrapped(std::any(folder(3))), wrapped(std::any(folder(4)))}));
    QList<qint64> ids;
    bool done = false;
    const ZTStreamSubscription subscription =
        m_client->corvaneFolderPersister.findByParentId(7, 1).listen(
            ZTStreamHandlers<CorvaneFolder>{
                .onData = [&ids](const CorvaneFolder &f) { ids.append(f.id.value_or(-1)); },
                .onDone = [&done] { done = true; }});
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(ids, (QList<qint64>{3, 4}));
    EXPECT_EQ(sent(QStringLiteral("omsc")).first()->value(u"data").toMap()->value(u"args"),
              JsonValue(QStringLiteral(R"({"customerId":7,"parentId":1})")));
}

// A record of another class than the method's fails the listener: every open call ends.
TEST_F(EndpointStreamTest, AnItemOfTheWrongClassEndsTheStreams)
{
    CorvaneFile file;
    file.id = 9;
    file.createdAt = *ZTDateTime::utc(2026, 1, 2);
    m_server.sockets().setStream(QStringLiteral("corvaneFolderPersister"),
                                 QStringLiteral("findByParentId"),
                                 script({wrapped(std::any(file))}, StreamScript::End::StayOpen));
    Seen folders, notifications;
    const auto a = listenAny(m_client->corvaneAdmin.notifications(), notifications);
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 1; }));
    const auto b = listenAny(
        streamEndpoint(m_client->corvaneFolderPersister, "findByParentId", {7, 1}), folders);
    ASSERT_TRUE(until([&] { return folders.done && notifications.done; }));
    EXPECT_TRUE(folders.ids.isEmpty());
    EXPECT_EQ(folders.errors.size(), 1);
    EXPECT_EQ(notifications.errors.size(), 1);
}

// A record its reader refuses is an unreadable message: answered with "brm", and the streams
// end with the listener's error.
TEST_F(EndpointStreamTest, AnUnreadableRecordIsAnsweredAndEndsTheStreams)
{
    JsonValue item = wrapped(std::any(folder(3)));
    item.toMap()->value(u"data").toMap()->set(QStringLiteral("id"), QStringLiteral("three"));
    m_server.sockets().setStream(QStringLiteral("corvaneFolderPersister"),
                                 QStringLiteral("findByParentId"),
                                 script({wrapped(std::any(folder(2))), item}));
    Seen seen;
    const auto subscription =
        listenAny(streamEndpoint(m_client->corvaneFolderPersister, "findByParentId", {7, 1}), seen);
    ASSERT_TRUE(until([&] { return seen.done; }));
    EXPECT_EQ(seen.ids, (QList<qint64>{2}));
    EXPECT_EQ(seen.errors.size(), 1);
    ASSERT_TRUE(until([&] { return !sent(QStringLiteral("brm")).isEmpty(); }));
    EXPECT_TRUE(sent(QStringLiteral("brm"))
                    .first()
                    ->value(u"data")
                    .toMap()
                    ->value(u"req")
                    .toString()
                    .contains(u"\"three\""));
}

// Calls that do not fit the table fail before anything is sent.
TEST_F(EndpointStreamTest, CallsThatDoNotFitTheTableSendNothing)
{
    EXPECT_THROW(streamEndpoint(m_client->corvaneFilePersister, "findById", {7, 8}),
                 EndpointArgumentError);
    EXPECT_THROW(streamEndpoint(m_client->corvaneFilePersister, "findByParentId", {7}),
                 EndpointArgumentError);
    EXPECT_EQ(m_server.sockets().streamConnectionCount(), 0);
}

} // namespace
} // namespace zt
