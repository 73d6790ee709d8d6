// The program zmm: start-up in a fixed order, then the screen tree under the root controller.
#include "application/startup/zt_startup.h"

#include "application/customer/zt_edition_parts.h"

#include "application/startup/zt_program.h"
#include "pkg_colors/color_tables.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_allocator_tuning.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/theme/program_look.h"
#include "protocol/client/session_key_store.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <future>
#include <memory>
#include <utility>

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

} // namespace

int main(int argc, char **argv)
{
    // Logging and the command line come before the toolkit, so that help and a refused line
    // need no display; the toolkit then reads its own options (-platform ...) itself.
    tuneAllocator();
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
    startup::nameProgram();
    // A customer edition's sign-in page shows its pictures in the first picture: they are read
    // on a worker while the window is made.
    prefetchLoginPictures(commandLine.options.customer);
    // The style and fonts of the program itself, not the platform's: the window looks as the
    // gallery's pictures do on every desktop. Only the faces the first picture draws with: the
    // program registers the others once it is painted.
    startup::logFontsNotLoaded(ProgramLook::install(ProgramLook::Faces::firstPicture));
    // Qt carries the date formats of every locale; there is nothing to load.

    std::unique_ptr<ZTProgram> program;
    try {
        ZTProgramOptions options;
        options.commandLine = commandLine.options;
        program = std::make_unique<ZTProgram>(std::move(options));
    } catch (const std::invalid_argument &error) {
        // Only a default host from the settings can get here: the command line's is checked.
        std::fprintf(stderr, "zmm: %s\n", error.what());
        return 1;
    }
    const QString host = program->configuration().host();
    if (program->configuration().hostIsUnencrypted())
        mainLogger().log(Level::WARNING,
                         QStringLiteral("The server ") + startup::addressForLog(host) +
                             QStringLiteral(" is reached over plain http: session key and "
                                            "passwords cross the network unencrypted"));
    mainLogger().log(Level::FINEST, QStringLiteral("API Client @ ") + startup::addressForLog(host));

    JsonObjectV2::addStringEncoder(&startup::jsonBlobStringEncoder);
    // The colour tables take longer to build than the rest of start-up, and the sign-in page
    // reads none: they are built on a worker once the window is first painted, so that the
    // worker does not compete with the window's making (a reader before then builds the table
    // it reads itself; one after waits for a table still being built). The placeholder
    // warning is logged here, on this thread, as every record is.
    std::future<void> colorTables;
    startup::afterFirstPaint(app, [&colorTables] {
        colorTables = std::async(std::launch::async, &colors::buildColorTables);
    });
    colors::logStandInWarning();
    initLicense();
    initDirectories();

    FirstPaintReporter firstPaint;
    if (qEnvironmentVariableIntValue("ZMM_REPORT_FIRST_PAINT") == 1)
        app.installEventFilter(&firstPaint);

    detach(program->start(), "program start");
    const int code = QApplication::exec();
    program.reset();
    // The work the program left ends before the process does: the secret store's last write
    // (the event loop runs once more for it, not nested, at most five seconds), then every
    // caller the client resumed with its end.
    QCoro::Task<> finishing = [](std::chrono::milliseconds limit) -> QCoro::Task<> {
        co_await SessionKeyStore::finishJobs(limit);
        QCoreApplication::quit();
    }(std::chrono::seconds(5));
    if (!finishing.isReady())
        QApplication::exec();
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        if (drainMicrotasks() == 0)
            break;
    }
    return code;
}
