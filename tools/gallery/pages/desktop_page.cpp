// The program's window signed in as one of the demo tenant's accounts: the home route with the
// default scaffold of a customer without an edition of its own. Everything below the window is
// the program's own: the root controller signs in at the loopback test server whose address
// ZT_GALLERY_HOST gives (scripts/screenshots.sh starts it) and runs the sign-in start.
#include "application/root/server_connection_controller.h"
#include "application/startup/zt_startup.h"
#include "application/window/my_app.h"
#include "core/events/app_events.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace zt::gallery {
namespace {

using namespace std::chrono_literals;

// The program's long-lived objects for the page's life.
struct DesktopWorld
{
    DesktopWorld()
        : client(loopbackClient(keys.path()))
        , sessions(*client)
        , configuration(bus, ZTCommandLineOptions{})
    {
        ServerConnectionOptions options;
        // The sign-in start's pauses, short: the picture waits for its end.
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

DesktopWorld &world()
{
    static auto *instance = new DesktopWorld;
    return *instance;
}

// Signs in and waits (at most 10 s) for the end of the sign-in start, which the home route
// waits for too.
QCoro::Task<> signInAs(QString email, QString password)
{
    DesktopWorld &w = world();
    bool started = false;
    QObject context;
    const ZTEventBusSubscription signedIn = w.bus.listen<SignedInEvent>(
        &context, [&started](const SignedInEvent &) { started = true; });
    const auto answer = co_await w.sessions.signInWithEmail(email, password);
    if (!answer.success) {
        std::fprintf(stderr, "desktop page: the sign-in of %s was refused\n", qPrintable(email));
        co_return;
    }
    for (int i = 0; i < 100 && !started; ++i)
        co_await QCoro::sleepFor(100ms);
    // The stores' debounced notifications and the desktop configuration land after that.
    co_await QCoro::sleepFor(500ms);
}

QWidget *app()
{
    DesktopWorld &w = world();
    auto &observer = w.controller->scope().read<MyNavigatorObserver>();
    auto *window = new MyApp(startup::appRoutes(w.configuration), {&observer});
    // Embedded in the gallery's window: a widget, not a window of its own.
    window->setWindowFlags(Qt::Widget);
    return window;
}

const QSize kSize{1280, 768};

const PageRegistration rootPage{{.name = QStringLiteral("desktop-default-root"),
                                 .title = QStringLiteral("Desktop: the root user"),
                                 .build = &app,
                                 .size = kSize,
                                 .prepare = [] {
                                     return signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                                                     QStringLiteral("demo-root-101"));
                                 }}};
const PageRegistration userPage{{.name = QStringLiteral("desktop-default-user"),
                                 .title = QStringLiteral("Desktop: a user of Wendrik"),
                                 .build = &app,
                                 .size = kSize,
                                 .prepare = [] {
                                     return signInAs(QStringLiteral("lotte@wendrik.example"),
                                                     QStringLiteral("demo-lotte-107"));
                                 }}};
const PageRegistration inactivePage{
    {.name = QStringLiteral("desktop-inactive-user"),
     .title = QStringLiteral("Desktop: a user of the inactive Oldevaart"),
     .build = &app,
     .size = kSize,
     .prepare = [] {
         return signInAs(QStringLiteral("ivo@oldevaart.example"), QStringLiteral("demo-ivo-108"));
     }}};

} // namespace
} // namespace zt::gallery
