// The program itself, started as a separate process on the offscreen platform.
#include "protocol/client/session_key_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

// Runs zmm with a configuration folder of its own; a generous limit for a loaded machine.
ProgramRun runProgram(const QStringList &arguments, const QTemporaryDir &config,
                      const QStringList &environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("HOME"), config.path());
    // No desktop secret store: the session key comes from its file.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (const QString &entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZMM_PROGRAM), arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(120'000);
    if (!run.finished)
        process.kill();
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(Program, ExitCodesOfTheCommandLine)
{
    struct Row
    {
        QStringList arguments;
        int exitCode;
        const char *out; // the standard output holds this ("" for nothing at all)
        const char *err; // the standard error holds this ("" for nothing at all)
    };
    const Row rows[] = {
        {{QStringLiteral("--help")}, 0, "--host <url>", ""},
        {{QStringLiteral("-c"), QStringLiteral("Porvelt"), QStringLiteral("--help")},
         0,
         "customer name for gui",
         ""},
        {{QStringLiteral("--bogus")}, 1, "", "zmm: Unknown option 'bogus'."},
        {{QStringLiteral("-c")}, 1, "", "Missing value after '-c'."},
        {{QStringLiteral("-h"), QStringLiteral("file:///tmp/")}, 1, "", "http:// or https://"},
    };
    const QTemporaryDir config;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const ProgramRun run = runProgram(row.arguments, config);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
        if (*row.out)
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(row.out))) << run.out.toStdString();
        else
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        if (*row.err) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.err))) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(u"Try 'zmm --help' for the usage."));
        } else {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        }
    }
}

// A full start up to the first painted window, with a stored session key and a password in
// the address: the remote plain-http warning is printed, neither secret is.
TEST(Program, StartsToItsFirstPaintWithoutPrintingSecrets)
{
    const QTemporaryDir config;
    const QString key = QStringLiteral("k3y-0f-th3-s3ss10n");
    {
        // Where the program's key store keeps its file, under the program's names.
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("zelmo"));
        QCoreApplication::setApplicationName(QStringLiteral("zmm"));
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString path = zt::SessionKeyStore().fallbackFilePath();
        qunsetenv("XDG_CONFIG_HOME");
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        ASSERT_TRUE(path.startsWith(config.path())) << path.toStdString();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(key.toUtf8());
    }
    const ProgramRun run =
        runProgram({QStringLiteral("--host"), QStringLiteral("http://ann:Pa55w0rd@192.0.2.7:9/")},
                   config, {QStringLiteral("ZMM_REPORT_FIRST_PAINT=1")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"first-paint\n")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(u"WARNING: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"Main:The server http://192.0.2.7:9/ is reached over plain http"))
        << run.err.toStdString();
    for (const QString &text : {run.out, run.err}) {
        EXPECT_FALSE(text.contains(u"Pa55w0rd")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"ann:")) << text.toStdString();
        EXPECT_FALSE(text.contains(key)) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(zt::SessionKeyStore::headerValueOf(key))));
    }
}
