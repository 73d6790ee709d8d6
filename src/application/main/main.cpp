// The program zmm: start-up in a fixed order, then the screen tree under the root controller.
#include "application/startup/zt_startup.h"

#include "application/root/server_connection_controller.h"
#include "application/window/my_app.h"
#include "core/application/corvane_application_impl.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "pkg_colors/color_tables.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "protocol/client/connectivity_monitor.h"
#include "protocol/client/session_key_store.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <future>
#include <memory>

namespace {

using namespace zt;
using zt::startup::mainLogger;

void info(const QString &message)
{
    mainLogger().log(Level::INFO, message);
}

// With ZMM_REPORT_FIRST_PAINT=1 the program prints "first-paint" once its window has been
// painted for the first time, and ends: the cold-start benchmark's finish line.
class FirstPaintReporter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::fputs("first-paint\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

void initLicense()
{
    info(QStringLiteral("License ") + startup::buildYear(startup::buildStamp()));
}

void initDirectories()
{
    info(QStringLiteral("Documents ") +
         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    info(QStringLiteral("Downloads ") + (downloads.isEmpty() ? QStringLiteral("--") : downloads));
}

// Everything start-up makes that lives for the whole run.
struct Program
{
    ZTEventBus bus;
    std::unique_ptr<ZTConfigurationModel> configuration;
    std::unique_ptr<Client> client;
    std::unique_ptr<PlatformConnectivityMonitor> connectivity;
    std::unique_ptr<ZTSessionManager> sessionManager;
    std::unique_ptr<CorvaneApplicationImpl> preferences;
    std::unique_ptr<ServerConnectionController> controller;
    std::unique_ptr<MyApp> window;
};

// The root controller with its provider scope above everything; the window below it holds
// the toast place around the minimum-size container (1280 by 768) around the navigator.
void composeRoot(Program &program)
{
    program.controller = std::make_unique<ServerConnectionController>(
        *program.client, *program.sessionManager, program.bus, *program.configuration);
    auto &observer = program.controller->scope().read<MyNavigatorObserver>();
    program.window = std::make_unique<MyApp>(startup::appRoutes(*program.configuration),
                                             QList<MyNavigatorObserver *>{&observer});
}

// The steps from the window on. They wait for the preferences without blocking the event loop.
QCoro::Task<> startWindow(Program *program)
{
    program->preferences = std::make_unique<CorvaneApplicationImpl>(program->bus, *program->client);
    const startup::WindowGeometry geometry =
        co_await startup::readWindowGeometry(*program->preferences);
    for (const QString &line : startup::featureFlagLines())
        info(line);
    composeRoot(*program);
    startup::showWindow(*program->window, geometry);
}

} // namespace

int main(int argc, char **argv)
{
    // Logging and the command line come before the toolkit, so that help and a refused line
    // need no display; the toolkit then reads its own options (-platform ...) itself.
    initLogging();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const startup::CommandLine commandLine = startup::parseCommandLine(arguments);
    info(QStringLiteral("ARGS: ") + startup::argumentsForLog(arguments));
    if (commandLine.exitCode) {
        std::fputs(commandLine.out.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.err.toLocal8Bit().constData(), stderr);
        return *commandLine.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zelmo"));
    QApplication::setApplicationName(QStringLiteral("zmm"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelmo Media Manager"));
    // Qt carries the date formats of every locale; there is nothing to load.

    Program program;
    program.configuration =
        std::make_unique<ZTConfigurationModel>(program.bus, commandLine.options);
    const QString host = program.configuration->host();
    if (program.configuration->hostIsUnencrypted())
        mainLogger().log(Level::WARNING,
                         QStringLiteral("The server ") + startup::addressForLog(host) +
                             QStringLiteral(" is reached over plain http: session key and "
                                            "passwords cross the network unencrypted"));

    mainLogger().log(Level::FINEST, QStringLiteral("API Client @ ") + startup::addressForLog(host));
    try {
        program.client = std::make_unique<Client>(QUrl(host), std::make_shared<SessionKeyStore>(),
                                                  &Client::logFailedCall);
    } catch (const std::invalid_argument &error) {
        // Only a default host from the settings can get here: the command line's is checked.
        std::fprintf(stderr, "zmm: %s\n", error.what());
        return 1;
    }
    program.connectivity = std::make_unique<PlatformConnectivityMonitor>();
    program.client->attachConnectivityMonitor(program.connectivity.get());
    program.configuration->setClient(*program.client);
    // Initialised by the root controller when it starts.
    program.sessionManager = std::make_unique<ZTSessionManager>(*program.client);

    JsonObjectV2::addStringEncoder(&startup::jsonBlobStringEncoder);
    // The colour tables take longer to build than the rest of start-up: they are built on a
    // worker while the window comes up (a reader waits for a table still being built), and the
    // placeholder warning is logged here, on this thread, as every record is.
    const std::future<void> colorTables = std::async(std::launch::async, &colors::buildColorTables);
    colors::logStandInWarning();
    initLicense();
    initDirectories();

    FirstPaintReporter firstPaint;
    if (qEnvironmentVariableIntValue("ZMM_REPORT_FIRST_PAINT") == 1)
        app.installEventFilter(&firstPaint);

    QCoro::Task<> window = startWindow(&program);
    const int code = QApplication::exec();
    // The screens go before the controller, and the controller before what it uses.
    if (program.window)
        program.window->dispose();
    program.window.reset();
    program.controller.reset();
    return code;
}
