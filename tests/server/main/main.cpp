// The loopback test server as a program, for running the client against it by hand.
#include "test_server/loopback_server.h"
#include "test_server/metrics_samples.h"
#include "test_server/served_fixtures.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // The renders of layouts draw text and pictures: a GUI application, on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt warns on stderr before the address is printed, and the scripts
    // that start the server read its first line of output; a private one of its own instead.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback test server on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption fixtures(
        QStringLiteral("fixtures"),
        QStringLiteral("Folder of <endpoint>.<method>.json results and records/*.json "
                       "(the demo tenant: tests/server/fixtures/demo)."),
        QStringLiteral("folder"));
    const QCommandLineOption runMode(
        QStringLiteral("run-mode"),
        QStringLiteral("What corvaneApplication.runMode answers (default: the fixtures' run "
                       "mode, else development)."),
        QStringLiteral("mode"));
    const QCommandLineOption storageUsed(
        QStringLiteral("storage-used"),
        QStringLiteral("Bytes a customer holds beside its uploads, as <customerId>:<bytes> "
                       "(the demo: 2:400000000)."),
        QStringLiteral("customer:bytes"));
    const QCommandLineOption largeFolder(
        QStringLiteral("large-folder"),
        QStringLiteral("Adds \"Groot archief\" to Porvelt with that many files (also "
                       "POST /_control/large-folder {\"files\": n})."),
        QStringLiteral("files"));
    const QCommandLineOption clockPeriod(
        QStringLiteral("clock-period"),
        QStringLiteral("Milliseconds between the pushes of the server's time (0: none)."),
        QStringLiteral("ms"), QString::number(zt::ServerClock::kDefaultPeriod.count()));
    const QCommandLineOption metricsEvery(
        QStringLiteral("metrics-every"),
        QStringLiteral("Milliseconds between the rounds of machine and queue metrics samples "
                       "(0: none)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOption(port);
    parser.addOption(metricsEvery);
    parser.addOption(clockPeriod);
    parser.addOption(largeFolder);
    parser.addOption(fixtures);
    parser.addOption(runMode);
    parser.addOption(storageUsed);
    parser.process(app);

    zt::LoopbackServer server;
    bool portOk = false;
    const uint wanted = parser.value(port).toUInt(&portOk);
    if (!portOk || wanted > 65535 || !server.listen(static_cast<quint16>(wanted))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    // Every method of the table answers a sample of its result type unless a fixture, the
    // records or a script says otherwise; a reset installs it all again.
    zt::ServedFixtures served(server, parser.value(fixtures));
    if (parser.isSet(runMode))
        served.bootstrap.switches.runMode = parser.value(runMode);
    for (const QString &given : parser.values(storageUsed)) {
        const QStringList parts = given.split(QLatin1Char(':'));
        bool customerOk = false;
        bool bytesOk = false;
        const qint64 customer = parts.value(0).toLongLong(&customerOk);
        const qint64 bytes = parts.value(1).toLongLong(&bytesOk);
        if (parts.size() != 2 || !customerOk || !bytesOk || bytes < 0) {
            std::fprintf(stderr, "--storage-used takes <customerId>:<bytes>, not %s\n",
                         qPrintable(given));
            return 1;
        }
        served.uploads.extraBytesUsed.insert(customer, bytes);
    }
    if (parser.isSet(largeFolder)) {
        bool filesOk = false;
        const int files = parser.value(largeFolder).toInt(&filesOk);
        if (!filesOk || files < 0 || files > 1'000'000) {
            std::fprintf(stderr, "--large-folder takes 0 to 1000000 files, not %s\n",
                         qPrintable(parser.value(largeFolder)));
            return 1;
        }
        served.largeFolder.setFiles(files);
    }
    bool periodOk = false;
    const int period = parser.value(clockPeriod).toInt(&periodOk);
    if (!periodOk || period < 0) {
        std::fprintf(stderr, "--clock-period takes milliseconds (0: none), not %s\n",
                     qPrintable(parser.value(clockPeriod)));
        return 1;
    }
    bool metricsOk = false;
    const int metricsPeriod = parser.value(metricsEvery).toInt(&metricsOk);
    if (!metricsOk || metricsPeriod < 0) {
        std::fprintf(stderr, "--metrics-every takes milliseconds (0: none), not %s\n",
                     qPrintable(parser.value(metricsEvery)));
        return 1;
    }
    if (!served.install()) {
        std::fprintf(stderr, "Cannot read the fixtures in %s\n",
                     qPrintable(parser.value(fixtures)));
        return 1;
    }
    if (period > 0)
        served.clock.start(std::chrono::milliseconds(period));
    zt::MetricsSamples metrics(served.side);
    if (metricsPeriod > 0)
        metrics.start(std::chrono::milliseconds(metricsPeriod));
    std::printf("%s\n", qPrintable(server.address().toString()));
    std::fflush(stdout);
    // The server mails nothing: the codes it would send show here (and at /_control/mails).
    QObject::connect(&server, &zt::LoopbackServer::mailSent, [](const zt::SentMail &mail) {
        std::printf("Mail to %s: %s code %s\n", qPrintable(mail.recipient),
                    qPrintable(mail.kindName()), qPrintable(mail.code));
        std::fflush(stdout);
    });
    // Nor the campaign's ad-hoc mails: one line per shop.
    served.campaignMails.printed = [](const QString &line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    return app.exec();
}
