// Streams 100,000 file-like records as item messages from the loopback test server and
// compares decoding them into records with receiving the same frames undecoded.
#include "protocol/client/client.h"
#include "protocol/streaming/stream_connection.h"
#include "test_server/loopback_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace zt {
namespace {

constexpr int kRecords = 100'000;

// A record of the size and shape of a file record.
struct BenchFile
{
    qint64 id = 0;
    qint64 parentId = 0;
    QString name;
    QString mimeType;
    qint64 size = 0;
    QString modified;
    static BenchFile fromJson(const JsonMap &map)
    {
        return BenchFile{map.value(u"id").toInt(),      map.value(u"parentId").toInt(),
                         map.value(u"name").toString(), map.value(u"mimeType").toString(),
                         map.value(u"size").toInt(),    map.value(u"modified").toString()};
    }
};

StreamScript records()
{
    StreamScript script;
    script.items.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        auto data = JsonMap::create();
        data->append(QStringLiteral("id"), qint64(i));
        data->append(QStringLiteral("parentId"), qint64(i / 100));
        data->append(QStringLiteral("name"), QStringLiteral("brochure-%1.pdf").arg(i));
        data->append(QStringLiteral("mimeType"), QStringLiteral("application/pdf"));
        data->append(QStringLiteral("size"), qint64(100'000 + i));
        data->append(QStringLiteral("modified"), QStringLiteral("2026-12-01T10:00:00.000Z"));
        auto wrapped = JsonMap::create();
        wrapped->append(QStringLiteral("className"), QStringLiteral("CorvaneFile"));
        wrapped->append(QStringLiteral("data"), data);
        script.items.append(JsonValue(wrapped));
    }
    return script;
}

struct Fixture
{
    QTemporaryDir folder;
    LoopbackServer server;
    Protocol protocol;
    std::unique_ptr<Client> client;

    Fixture()
    {
        server.listen();
        server.sockets().setStream(QStringLiteral("corvaneFilePersister"), QStringLiteral("find"),
                                   records());
        protocol.registerRecord<BenchFile>(QStringLiteral("CorvaneFile"));
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        options.fileFolder = folder.path();
        Client::Options clientOptions;
        clientOptions.protocol = &protocol;
        client = std::make_unique<Client>(
            server.address(), std::make_shared<SessionKeyStore>(options), nullptr, clientOptions);
    }
};

double g_decodedSeconds = 0;
double g_rawSeconds = 0;

void BM_StreamDecoded(benchmark::State &state)
{
    Fixture fixture;
    StreamConnection connection(*fixture.client);
    for (auto _ : state) {
        QEventLoop loop;
        qint64 count = 0;
        QElapsedTimer clock;
        clock.start();
        auto stream = connection.call<BenchFile>(QStringLiteral("corvaneFilePersister"),
                                                 QStringLiteral("find"));
        auto subscription = stream.listen(
            ZTStreamHandlers<BenchFile>{.onData = [&count](const BenchFile &) { ++count; },
                                        .onError = [&loop](std::exception_ptr) { loop.quit(); },
                                        .onDone = [&loop] { loop.quit(); }});
        loop.exec();
        g_decodedSeconds = clock.nsecsElapsed() / 1e9;
        if (count != kRecords)
            state.SkipWithError("records missing");
        state.counters["records_per_s"] = count / g_decodedSeconds;
    }
}

// The same frames, counted as they arrive and never parsed.
void BM_StreamRaw(benchmark::State &state)
{
    Fixture fixture;
    for (auto _ : state) {
        QEventLoop loop;
        qint64 frames = 0;
        QElapsedTimer clock;
        clock.start();
        QWebSocket socket;
        QObject::connect(&socket, &QWebSocket::connected, &loop, [&socket] {
            socket.sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
            socket.sendTextMessage(QStringLiteral(
                "{\"type\":\"omsc\",\"data\":{\"en\":\"corvaneFilePersister\",\"m\":\"find\","
                "\"cid\":\"00000000-0000-4000-8000-000000000001\",\"args\":\"{}\",\"is\":[]}}"));
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop,
                         [&frames, &loop](const QString &text) {
                             ++frames;
                             if (text.startsWith(u"{\"type\":\"cmsc\""))
                                 loop.quit();
                         });
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        socket.open(webSocketAddress(fixture.server.address(), QStringLiteral("/v1/websocket")));
        loop.exec();
        g_rawSeconds = clock.nsecsElapsed() / 1e9;
        if (frames < kRecords)
            state.SkipWithError("frames missing");
        state.counters["frames_per_s"] = frames / g_rawSeconds;
    }
}

BENCHMARK(BM_StreamRaw)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamDecoded)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (zt::g_rawSeconds > 0)
        std::printf("decoded %.0f records/s; decoded vs raw time: %.2fx (goal: at most 2x)\n",
                    zt::kRecords / zt::g_decodedSeconds, zt::g_decodedSeconds / zt::g_rawSeconds);
    return 0;
}
