// Streams 100,000 file records as item messages from the loopback test server and
// compares decoding them into records with receiving the same frames undecoded.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "protocol/client/client.h"
#include "protocol/endpoints/endpoint_call.h"
#include "protocol/serialization/protocol.h"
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

// Both benchmarks pull the same scripted stream from one shared Fixture, which holds the server,
// the protocol and the client. One calls findByParentId on the client and counts the records
// handed to its callback; the other opens a bare QWebSocket, sends the request as literal JSON and
// counts text frames. Each waits in a local QEventLoop that the end of the stream or a failure
// quits, then checks its count. main drops the fixture after the runs and prints the ratio and the
// decoding rate.
constexpr int kRecords = 100'000;

// The records as the server pushes them, each wrapped with its class name.
StreamScript records(const Protocol &protocol)
{
    StreamScript script;
    script.items.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        script.items.append(protocol.wrapWithClassName(std::any(benchFileRecord(i))));
    return script;
}

struct Fixture
{
    QTemporaryDir folder;
    LoopbackServer server;
    Protocol protocol;
    // Declared last, so destroyed first: it was given a pointer to protocol, and its session key
    // store uses folder.
    std::unique_ptr<Client> client;

    Fixture()
    {
        server.listen();
        // These two names must match the call in BM_StreamDecoded and the en and m values in
        // BM_StreamRaw's request.
        server.sockets().setStream(QStringLiteral("corvaneFilePersister"),
                                   QStringLiteral("findByParentId"), records(protocol));
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        options.fileFolder = folder.path();
        Client::Options clientOptions;
        clientOptions.protocol = &protocol;
        client = std::make_unique<Client>(
            server.address(), std::make_shared<SessionKeyStore>(options), nullptr, clientOptions);
    }
};

// One server and client for every repetition; building the 100,000 items takes longer than
// streaming them. Dropped before the application ends.
std::unique_ptr<Fixture> g_fixture;

Fixture &sharedFixture()
{
    // Built on first use, which both benchmarks reach before their timed loop, so making the
    // records is not measured.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_StreamDecoded(benchmark::State &state)
{
    Fixture &fixture = sharedFixture();
    for (auto _ : state) {
        QEventLoop loop;
        qint64 count = 0;
        QElapsedTimer clock;
        clock.start();
        auto stream = fixture.client->corvaneFilePersister.findByParentId(3, 500);
        // The handlers capture loop and count by reference; both are declared earlier and so
        // outlive the subscription.
        auto subscription = stream.listen(
            ZTStreamHandlers<CorvaneFile>{.onData = [&count](const CorvaneFile &) { ++count; },
                                          .onError = [&loop](std::exception_ptr) { loop.quit(); },
                                          .onDone = [&loop] { loop.quit(); }});
        loop.exec();
        // An error quits the loop just as a normal end does, so a stream cut short shows up only
        // in this count.
        if (count != kRecords)
            state.SkipWithError("records missing");
        state.counters["records_per_s"] = double(count) / (double(clock.nsecsElapsed()) / 1e9);
    }
}

// The same frames, counted as they arrive and never parsed.
void BM_StreamRaw(benchmark::State &state)
{
    Fixture &fixture = sharedFixture();
    for (auto _ : state) {
        QEventLoop loop;
        qint64 frames = 0;
        QElapsedTimer clock;
        // Started before the socket opens, so connecting is part of the measured time.
        clock.start();
        QWebSocket socket;
        // The handlers are attached before open, and the request waits for connected because an
        // unconnected socket cannot send it.
        QObject::connect(&socket, &QWebSocket::connected, &loop, [&socket] {
            socket.sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
            socket.sendTextMessage(QStringLiteral(
                "{\"type\":\"omsc\",\"data\":{\"en\":\"corvaneFilePersister\",\"m\":"
                "\"findByParentId\","
                "\"cid\":\"00000000-0000-4000-8000-000000000001\",\"args\":\"{}\",\"is\":[]}}"));
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop,
                         [&frames, &loop](const QString &text) {
                             ++frames;
                             // A prefix test finds the closing message without parsing, which
                             // relies on type being the first key, with no spaces.
                             if (text.startsWith(u"{\"type\":\"cmsc\""))
                                 loop.quit();
                         });
        // A lost or refused connection must also end the wait, or exec would never return.
        QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        socket.open(webSocketAddress(fixture.server.address(), QStringLiteral("/v1/websocket")));
        loop.exec();
        // Every text frame is counted, the closing one included, so the test is for at least
        // kRecords rather than equality.
        if (frames < kRecords)
            state.SkipWithError("frames missing");
        state.counters["frames_per_s"] = double(frames) / (double(clock.nsecsElapsed()) / 1e9);
    }
}

// The work happens on the event loop and the server's side, so wall time is what counts.
BENCHMARK(BM_StreamRaw)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamDecoded)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::g_fixture.reset();
    zt::bench::printRatio(summary, "streamed records decoded / frames received only",
                          "BM_StreamDecoded", "BM_StreamRaw", "goal at most 2");
    // Null skips the line. With one iteration the time covers the whole stream: 0.5 s would print
    // 200000.
    if (const double *decoded = summary.seconds("BM_StreamDecoded"))
        std::printf("figure: %-52s %6.0f\n", "streamed records decoded per second",
                    zt::kRecords / *decoded);
    return 0;
}
