/*
 * Sets up stream tests: a StreamConnection on top of the base fixture's client, builders for what
 * the test server will play, and recording of what a listener hears. A test hands the server a
 * script, listens through the fixture so that ids, error texts and the end land in a plain record,
 * then polls until the expected state is reached. The handlers keep a reference to that record, so
 * it must outlive the subscription.
 */
#pragma once

#include "../client/client_fixture.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/serialization/protocol.h"
#include "protocol/streaming/stream_connection.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zt {

// A small record that the streams carry in tests.
struct TestEntity
{
    qint64 id = 0;
    QString name;
    static TestEntity fromJson(const JsonMap &map)
    {
        return TestEntity{map.value(u"id").toInt(), map.value(u"name").toString()};
    }
};

inline JsonValue wrappedEntity(qint64 id, const QString &name = QStringLiteral("e"))
{
    // The class name has to equal the one SetUp registers for TestEntity, or the client cannot
    // read the item.
    return JsonMap::create(
        {{QStringLiteral("className"), QStringLiteral("CorvaneEntityLock")},
         {QStringLiteral("data"),
          JsonMap::create({{QStringLiteral("id"), id}, {QStringLiteral("name"), name}})}});
}

inline StreamScript script(QList<JsonValue> items = {},
                           StreamScript::End end = StreamScript::End::Done,
                           JsonValue exception = {})
{
    StreamScript result;
    result.items = std::move(items);
    result.end = end;
    result.exception = std::move(exception);
    return result;
}

inline StreamScript refused(const QString &result)
{
    StreamScript refusal;
    refusal.result = result;
    return refusal;
}

// What one listener saw of a stream.
struct Seen
{
    QList<qint64> ids;
    int items = 0;
    QStringList errors;
    bool done = false;
};

class StreamTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        m_protocol->registerRecord<TestEntity>(QStringLiteral("CorvaneEntityLock"));
        m_connection = std::make_unique<StreamConnection>(*m_client);
    }

    ZTStreamSubscription listen(const ZTStream<TestEntity> &stream, Seen &seen)
    {
        return stream.listen(ZTStreamHandlers<TestEntity>{
            .onData = [&seen](const TestEntity &e) { seen.ids.append(e.id); },
            .onError =
                [&seen](std::exception_ptr error) {
                    try {
                        // Rethrowing is how the type inside the pointer is found. The first
                        // matching handler wins, so the specific texts are taken before the
                        // general what().
                        std::rethrow_exception(error);
                    } catch (const ProtocolError &e) {
                        seen.errors.append(e.toString());
                    } catch (const TestServerError &e) {
                        seen.errors.append(e.message);
                    } catch (const std::exception &e) {
                        seen.errors.append(QString::fromUtf8(e.what()));
                    }
                },
            .onDone = [&seen] { seen.done = true; }});
    }

    static bool until(const std::function<bool()> &condition) { return waitUntil(condition); }

    // The frames the client sent of one kind, parsed.
    QList<JsonMapPtr> sent(const QString &type) const
    {
        QList<JsonMapPtr> frames;
        for (const QString &text : m_server.sockets().streamFrames()) {
            JsonMapPtr frame = parseJson(text).toMap();
            // A frame that does not parse to a map gives a null pointer and is skipped.
            if (frame && frame->value(u"type").toString() == type)
                frames.append(frame);
        }
        return frames;
    }

    // As a member of the derived class it is destroyed before the base fixture's members, so
    // before the client it was built on.
    std::unique_ptr<StreamConnection> m_connection;
};

} // namespace zt
