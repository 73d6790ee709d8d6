#include "captured_log.h"
#include "pkg_core/file_extension.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

using namespace zt;
using zt::testing::CapturedLog;
namespace fe = zt::FileExtension;

namespace {

// Sets an environment variable while it lives.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
        tzset();
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
        tzset();
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

QString configPrefix(const QString &message)
{
    return message.section(QStringLiteral("("), 1).section(QStringLiteral(":"), 0, 0);
}

} // namespace

TEST(ZTPaths, FindsAndLogsTheFoldersInOrder)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QDir(home.path()).mkpath(QStringLiteral("Downloads"));
    const ScopedEnv env("HOME", home.path().toUtf8());
    CapturedLog log;

    const ZTPaths paths;
    EXPECT_EQ(paths.home(), home.path());
    EXPECT_EQ(paths.documents(), home.path() + QStringLiteral("/Documents"));
    EXPECT_EQ(paths.downloads(), home.path() + QStringLiteral("/Downloads"));
    EXPECT_EQ(paths.fonts(), home.path() + QStringLiteral("/.fonts"));
    EXPECT_TRUE(QFileInfo(paths.fonts()).isDir()) << "a missing font folder is created";
    EXPECT_TRUE(QFileInfo(paths.executable()).isDir());
    EXPECT_FALSE(paths.tmp().isEmpty());

    const QStringList records = log.messages(QStringLiteral("ZTPaths"), Level::CONFIG);
    ASSERT_EQ(records.size(), 6);
    QStringList order;
    for (const QString &r : records)
        order << configPrefix(r);
    EXPECT_EQ(order, QStringList({QStringLiteral("tmp"), QStringLiteral("home"),
                                  QStringLiteral("documents"), QStringLiteral("downloads"),
                                  QStringLiteral("fonts"), QStringLiteral("executable")}));
    EXPECT_TRUE(records[1].contains(QStringLiteral("home: ") + home.path()));
    EXPECT_TRUE(log.messages(QStringLiteral("ZTPaths"), Level::WARNING).isEmpty());
}

TEST(ZTPaths, MissingUserFoldersFallBackWithAWarning)
{
    QTemporaryDir home;
    // The desktop's own names for the folders, as a localised Linux session keeps them.
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    QDir(home.path()).mkpath(QStringLiteral("Dokumente"));
    QFile dirs(home.path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    const ScopedEnv env("HOME", home.path().toUtf8());
    const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    CapturedLog log;

    const ZTPaths paths;
    EXPECT_EQ(paths.documents(), home.path() + QStringLiteral("/Dokumente"));
    EXPECT_EQ(paths.downloads(), home.path()) << "no Downloads anywhere: the home folder";
    EXPECT_EQ(log.messages(QStringLiteral("ZTPaths"), Level::WARNING).size(), 2);
}

TEST(ZTPaths, HomeFallsBackToTheCurrentFolder)
{
    for (const std::optional<QByteArray> &value :
         {std::optional<QByteArray>(), std::optional<QByteArray>("/no/such/home")}) {
        QTemporaryDir cwd;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        {
            const ScopedEnv env("HOME", value);
            const ZTPaths paths;
            EXPECT_EQ(paths.home(), QStringLiteral("."));
            EXPECT_EQ(paths.documents(), QStringLiteral("."));
            EXPECT_EQ(paths.fonts(), QStringLiteral("./.fonts"));
        }
        QDir::setCurrent(previous);
    }
}

// The first separator request sets up the process-wide folders; a scratch home keeps that
// from creating anything in the real one.
class FileExtensionTest : public ::testing::Test
{
protected:
    QTemporaryDir m_home;
    ScopedEnv m_env{"HOME", m_home.path().toUtf8()};
};

TEST_F(FileExtensionTest, NamesAndSeparators)
{
    EXPECT_EQ(fe::pathSeparator(), QStringLiteral("/"));
    const std::vector<std::pair<const char *, const char *>> names = {
        {"/tmp/a.txt", "a.txt"},
        {"C:\\data\\b.pdf", "b.pdf"},
        {"plain", "plain"},
        {"/tmp/dir/", ""},
    };
    for (const auto &[path, expected] : names)
        EXPECT_EQ(fe::getName(QLatin1String(path)), QLatin1String(expected)) << path;
    EXPECT_EQ(fe::getPathSeparator(QStringLiteral("a\\b")), QStringLiteral("\\"));
    EXPECT_EQ(fe::getPathSeparator(QStringLiteral("a/b")), QStringLiteral("/"));
}

TEST_F(FileExtensionTest, ResolvesPaths)
{
    const std::vector<std::pair<const char *, const char *>> rows = {
        {"/a/./b/../c", "/a/c"}, {"/a//b/", "/a/b"}, {"/../x", "/../x"},
        {"/../../x", "/x"},      {"/", "/"},         {"/a/..", "/"},
    };
    for (const auto &[path, expected] : rows)
        EXPECT_EQ(fe::resolvedPath(QLatin1String(path)), QLatin1String(expected)) << path;
    EXPECT_EQ(fe::resolvedPath(QStringLiteral("x/../y")),
              QDir::currentPath() + QStringLiteral("/y"));
}

TEST(ZTFormattersMixin, ShowsTimestampsInLocalTime)
{
    const ScopedEnv tz("TZ", QByteArray("ZTT-2"));
    const qint64 ms = QDateTime(QDate(2026, 5, 15), QTime(3, 11, 41), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(ZTFormattersMixin::formatDateTime(ms), QStringLiteral("2026-05-15 - 05:11:41"));
    EXPECT_EQ(ZTFormattersMixin::formatDateTime(double(ms) + 0.9),
              QStringLiteral("2026-05-15 - 05:11:41"));
    EXPECT_EQ(ZTFormattersMixin::formatTime(ms), QStringLiteral("05:11:41"));
    EXPECT_EQ(ZTFormattersMixin::formatDate(ms), QStringLiteral("2026-05-15"));
    EXPECT_EQ(ZTFormattersMixin::formatDate(1), QStringLiteral("1970-01-01"));
    EXPECT_EQ(ZTFormattersMixin::formatTimestamp(1), QStringLiteral("1970-01-01 02:00:00.001"));
    EXPECT_EQ(ZTFormattersMixin::formatTimestamp(ms + 7),
              QStringLiteral("2026-05-15 05:11:41.007"));

    for (const qint64 empty : {qint64(0), qint64(-5)}) {
        EXPECT_EQ(ZTFormattersMixin::formatDate(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatDateTime(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatTime(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatTimestamp(empty), QStringLiteral("--"));
    }
    EXPECT_THROW(ZTFormattersMixin::formatDate(8'640'000'000'000'001), std::out_of_range);
    EXPECT_THROW(ZTFormattersMixin::formatDateTime(1e300), std::out_of_range);
}

TEST(ZTFormattersMixin, EmptyValuesBothWays)
{
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QString()), QStringLiteral("--"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QString(), QStringLiteral("n/a")),
              QStringLiteral("n/a"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(std::optional<QString>()), QStringLiteral("--"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QVariant(0)), QStringLiteral("0"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QVariant()), QStringLiteral("--"));

    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QStringLiteral("--")), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QString()), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(std::nullopt), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QVariant()), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QVariant(0)), QStringLiteral("0"));
}
