#pragma once

// The loopback test server as a process of its own and the program's long-lived objects signed
// in against it, for the benchmarks that measure screens over a real server: the server's work
// never runs on the measured UI thread.
#include "application/root/server_connection_controller.h"
#include "core/events/app_events.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"

#include <QCoro/QCoroTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace zt::bench {

// zt-test-server with a fixtures folder, for the life of the object.
class DemoServer
{
public:
    explicit DemoServer(const QString &fixtures)
    {
        m_process.setProgram(QStringLiteral(ZT_TEST_SERVER_PROGRAM));
        m_process.setArguments({QStringLiteral("--fixtures"), fixtures});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // Its first line is its address.
        while (m_process.waitForReadyRead(10'000)) {
            m_address += QString::fromUtf8(m_process.readAll());
            if (m_address.contains(u'\n'))
                break;
        }
        m_address = m_address.section(u'\n', 0, 0).trimmed();
    }
    ~DemoServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    const QString &address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

inline std::unique_ptr<Client> clientOf(const QString &address, const QString &keyFolder)
{
    SessionKeyStore::Options keys;
    keys.useSecretStore = false;
    keys.fileFolder = keyFolder;
    return std::make_unique<Client>(QUrl(address), std::make_shared<SessionKeyStore>(keys),
                                    [](const std::exception &, const QString &) {});
}

// The program's long-lived objects (the root controller and its scope) over that server.
struct SignedInWorld
{
    explicit SignedInWorld(const QString &address)
        : client(clientOf(address, keys.path()))
        , sessions(*client)
        , configuration(bus, ZTCommandLineOptions{})
    {
        using namespace std::chrono_literals;
        ServerConnectionOptions options;
        options.delays.bootstrap = 10ms;
        options.delays.signedIn = 10ms;
        options.delays.developmentData = 10ms;
        controller = std::make_unique<ServerConnectionController>(
            *client, sessions, bus, configuration, std::move(options));
    }

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    ZTSessionManager sessions;
    ZTConfigurationModel configuration;
    std::unique_ptr<ServerConnectionController> controller;
};

// Signs in and waits (at most 10 s) for the end of the sign-in start and the stores' first
// notifications; false when the server refused.
inline bool signIn(SignedInWorld &w, const QString &email, const QString &password)
{
    using namespace std::chrono_literals;
    bool done = false;
    bool ok = false;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<> {
        bool started = false;
        QObject context;
        const ZTEventBusSubscription signedIn = w.bus.listen<SignedInEvent>(
            &context, [&started](const SignedInEvent &) { started = true; });
        const auto answer = co_await w.sessions.signInWithEmail(email, password);
        ok = answer.success;
        for (int i = 0; ok && i < 100 && !started; ++i)
            co_await QCoro::sleepFor(100ms);
        co_await QCoro::sleepFor(500ms);
        done = true;
        loop.quit();
    };
    auto task = run();
    if (!done)
        loop.exec();
    return ok;
}

// The world over that server with Porvelt's anna signed in, for the life of the program.
inline SignedInWorld *annaSignedIn(const QString &address)
{
    auto *w = new SignedInWorld(address);
    if (!signIn(*w, QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")))
        std::fprintf(stderr, "the demo server refused the sign-in\n");
    return w;
}

} // namespace zt::bench
