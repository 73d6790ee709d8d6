// The program itself, started as a separate process on the offscreen platform, and the names
// it goes by on the desktop.
#include "application/startup/zt_startup.h"
#include "protocol/client/session_key_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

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

// The program's names (startup::nameProgram) while it lives; the test program's afterwards.
class ProgramNames
{
public:
    ProgramNames() { zt::startup::nameProgram(); }
    ~ProgramNames()
    {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
        QGuiApplication::setApplicationDisplayName(m_displayName);
        QGuiApplication::setDesktopFileName(m_desktopFileName);
    }
    ProgramNames(const ProgramNames &) = delete;
    ProgramNames &operator=(const ProgramNames &) = delete;

private:
    QString m_organization = QCoreApplication::organizationName();
    QString m_application = QCoreApplication::applicationName();
    QString m_displayName = QGuiApplication::applicationDisplayName();
    QString m_desktopFileName = QGuiApplication::desktopFileName();
};

// The keys of a desktop entry's main group; empty when the file cannot be read.
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QFile file(path);
    QHash<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool mainGroup = false;
    for (QString line; in.readLineInto(&line);) {
        if (line.startsWith(u'['))
            mainGroup = line == u"[Desktop Entry]";
        else if (mainGroup && !line.startsWith(u'#') && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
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
        QString path;
        {
            const ProgramNames names;
            qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
            path = zt::SessionKeyStore().fallbackFilePath();
            qunsetenv("XDG_CONFIG_HOME");
        }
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

// The desktop finds the installed entry of a window by the window's names: a Wayland window's
// application id is the desktop file name, and an X11 window's class, which Qt takes from the
// application name, is the entry's StartupWMClass (its instance is the program's file name,
// the entry's Exec). An entry that names another class leaves the window beside its menu item.
TEST(Program, TheDesktopEntryNamesTheProgramsWindow)
{
    QString desktopFileName;
    QString windowClass;
    QString displayName;
    {
        const ProgramNames names;
        desktopFileName = QGuiApplication::desktopFileName();
        windowClass = QCoreApplication::applicationName();
        displayName = QGuiApplication::applicationDisplayName();
    }
    const QString path = QStringLiteral(ZT_ASSET_DIR "/linux/") + desktopFileName + u".desktop";
    const QHash<QString, QString> entry = desktopEntryKeys(path);
    ASSERT_FALSE(entry.isEmpty()) << "no desktop entry " << path.toStdString();
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")), windowClass);
    EXPECT_EQ(entry.value(QStringLiteral("Exec")),
              QFileInfo(QStringLiteral(ZMM_PROGRAM)).fileName());
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), desktopFileName);
    EXPECT_EQ(entry.value(QStringLiteral("Name")), displayName);
}
