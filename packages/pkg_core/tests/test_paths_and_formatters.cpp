/*
 * Checks the lookup of the user's folders, the helpers for file names and paths, and the
 * formatting of timestamps and empty values. The folder tests build a scratch home, point
 * environment variables at it and only then construct ZTPaths, whose constructor does the looking
 * up and logging. Guard objects hold the environment for one scope, so their place among the
 * temporary folders matters. The formatter tests need no folders, but one of them sets the time
 * zone in the same way.
 */
#include "pkg_core/file_extension.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_paths.h"
#include "zt_captured_log.h"
#include "zt_scoped_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zt;
using zt::testing::CapturedLog;
using zt::testing::ScopedEnv;
namespace fe = zt::FileExtension;

namespace {

// Extracts the label from a traced message: the part after the first "(" and before the next ":".
// A message such as "X.y(home: /a)" gives "home".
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
    // HOME has to be set and the capture running before ZTPaths is built, since it reads the one
    // and logs to the other while being constructed.
    const ScopedEnv env("HOME", home.path().toUtf8());
    CapturedLog log;

    const ZTPaths paths;
    EXPECT_EQ(paths.home(), home.path());
    EXPECT_EQ(paths.documents(), home.path() + QStringLiteral("/Documents"));
    EXPECT_EQ(paths.downloads(), home.path() + QStringLiteral("/Downloads"));
    EXPECT_EQ(paths.fonts(), home.path() + QStringLiteral("/.fonts"));
    // The setup made Documents and Downloads but no .fonts, so its presence here shows that the
    // constructor made it.
    EXPECT_TRUE(QFileInfo(paths.fonts()).isDir()) << "a missing font folder is created";
    EXPECT_TRUE(QFileInfo(paths.executable()).isDir());
    EXPECT_FALSE(paths.tmp().isEmpty());

    const QStringList records = log.messages(QStringLiteral("ZTPaths"), Level::CONFIG);
    // One CONFIG record per folder, and the list below fixes their order as well. A folder added
    // to ZTPaths has to be added here.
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
    // With the variable unset, the desktop's file is looked for in .config under home, where it
    // was written above.
    const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    CapturedLog log;

    const ZTPaths paths;
    EXPECT_EQ(paths.documents(), home.path() + QStringLiteral("/Dokumente"));
    EXPECT_EQ(paths.downloads(), home.path() + QStringLiteral("/Downloads"))
        << "no Downloads anywhere: the platform's default, never home itself";
    EXPECT_FALSE(QFileInfo::exists(paths.downloads())) << "made by the first save, not here";
    // Documents and Downloads are both missing from home, and each costs one warning. The missing
    // font folder adds none, because it is created.
    EXPECT_EQ(log.messages(QStringLiteral("ZTPaths"), Level::WARNING).size(), 2);
}

// One home folder and desktop setting, with the Downloads folder that must follow from them. An
// empty userDirs means that no user-dirs.dirs file is written at all, which differs from a file
// naming a useless folder.
struct DownloadsLocationCase
{
    const char *what;
    QStringList folders;                // made in home first
    std::optional<QByteArray> userDirs; // the desktop's XDG_DOWNLOAD_DIR line's value
    QString downloads;                  // the answer, inside home
};

// Downloads follows the desktop's user folders (read from $XDG_CONFIG_HOME/user-dirs.dirs),
// but never lands on home or above it, whatever the desktop names.
TEST(ZTPaths, DownloadsIsAFolderOfItsOwnWhateverTheDesktopNames)
{
    // A Downloads folder in home wins over the desktop's choice. Otherwise the desktop's folder
    // counts, even if it does not exist yet. Home itself, a folder above it or a relative path is
    // refused, and the answer is then Downloads in home.
    const QList<DownloadsLocationCase> cases{
        {"Downloads in home",
         {QStringLiteral("Downloads")},
         std::nullopt,
         QStringLiteral("Downloads")},
        {"Downloads in home wins",
         {QStringLiteral("Downloads"), QStringLiteral("Telechargements")},
         QByteArray("$HOME/Telechargements"),
         QStringLiteral("Downloads")},
        {"the desktop's folder",
         {QStringLiteral("Telechargements")},
         QByteArray("$HOME/Telechargements"),
         QStringLiteral("Telechargements")},
        {"the desktop's folder, not made yet",
         {},
         QByteArray("$HOME/Telechargements"),
         QStringLiteral("Telechargements")},
        {"nothing named, nothing there", {}, std::nullopt, QStringLiteral("Downloads")},
        {"switched off: home itself", {}, QByteArray("$HOME"), QStringLiteral("Downloads")},
        {"home with a trailing slash", {}, QByteArray("$HOME/"), QStringLiteral("Downloads")},
        {"above home", {}, QByteArray("$HOME/.."), QStringLiteral("Downloads")},
        {"the root", {}, QByteArray("/"), QStringLiteral("Downloads")},
        {"relative", {}, QByteArray("Downloads-here"), QStringLiteral("Downloads")},
    };
    for (const DownloadsLocationCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new root per row keeps folders made for one case from being found by the next.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir dir(root.path());
        // Home and config lie side by side below the root, so "$HOME/.." still points into the
        // temporary folder.
        ASSERT_TRUE(dir.mkpath(QStringLiteral("home")) && dir.mkpath(QStringLiteral("config")));
        const QString home = root.filePath(QStringLiteral("home"));
        for (const QString &folder : c.folders)
            ASSERT_TRUE(QDir(home).mkdir(folder));
        if (c.userDirs) {
            QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write("XDG_DOWNLOAD_DIR=\"" + *c.userDirs + "\"\n");
        }
        // Both guards are declared after the temporary folder and so are undone before it is
        // removed.
        const ScopedEnv homeEnv("HOME", home.toUtf8());
        const ScopedEnv config("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());

        const ZTPaths paths;
        EXPECT_EQ(paths.downloads(), home + QLatin1Char('/') + c.downloads);
        // The folder exists only if the row made it. For "the desktop's folder, not made yet" the
        // list is empty, so the path is returned but nothing may be on disk.
        EXPECT_EQ(QFileInfo(paths.downloads()).isDir(), c.folders.contains(c.downloads))
            << "finding the folder makes none";
    }
}

TEST(ZTPaths, CoversHomeOnlyForHomeAndTheFoldersAboveIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    // Downloads must really exist, as one case below climbs back to home through it. The sibling
    // "home-other" catches a comparison that looks only at the start of the text.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("home/Downloads")) &&
                dir.mkpath(QStringLiteral("home-other")));
    // A link to home is a different path to the same folder, so comparing path texts alone would
    // miss it.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("home")),
                            root.filePath(QStringLiteral("to-home"))));
    const QString home = root.filePath(QStringLiteral("home"));
    const struct
    {
        QString folder;
        // True if the folder is home or contains it. A folder inside home, a missing one below it
        // and an empty path are all false.
        bool covers;
    } cases[] = {
        {home, true},
        {home + QStringLiteral("/"), true},
        {home + QStringLiteral("/Downloads/.."), true},
        {root.filePath(QStringLiteral("to-home")), true},
        {root.path(), true},
        {QStringLiteral("/"), true},
        {home + QStringLiteral("/Downloads"), false},
        {root.filePath(QStringLiteral("home-other")), false}, // shares the name's start only
        {home + QStringLiteral("/missing"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(ZTPaths::coversHome(c.folder, home), c.covers);
    }
}

TEST(ZTPaths, HomeFallsBackToTheCurrentFolder)
{
    // HOME is first unset and then set to a folder that does not exist; both must lead to the same
    // fallback.
    for (const std::optional<QByteArray> &value :
         {std::optional<QByteArray>(), std::optional<QByteArray>("/no/such/home")}) {
        QTemporaryDir cwd;
        const QString previous = QDir::currentPath();
        // The fallback is relative to the current folder, so the test moves to a scratch one.
        // Anything created through "./.fonts" then stays out of the folder the tests were started
        // from.
        QDir::setCurrent(cwd.path());
        {
            const ScopedEnv env("HOME", value);
            const ZTPaths paths;
            EXPECT_EQ(paths.home(), QStringLiteral("."));
            EXPECT_EQ(paths.documents(), QStringLiteral("."));
            EXPECT_EQ(paths.fonts(), QStringLiteral("./.fonts"));
            // Downloads alone has no fallback here: callers get an empty path and must be ready
            // for it.
            EXPECT_TRUE(paths.downloads().isEmpty()) << "no downloads in the working folder";
        }
        // Goes back before cwd is destroyed, since the process would otherwise be left in a
        // deleted folder.
        QDir::setCurrent(previous);
    }
}

// The first separator request sets up the process-wide folders; a scratch home keeps that
// from creating anything in the real one.
class FileExtensionTest : public ::testing::Test
{
protected:
    // Must stay above m_env, whose initialiser uses its path. Members are destroyed in reverse, so
    // HOME is restored before the folder disappears.
    QTemporaryDir m_home;
    ScopedEnv m_env{"HOME", m_home.path().toUtf8()};
};

TEST_F(FileExtensionTest, NamesAndSeparators)
{
    EXPECT_EQ(fe::pathSeparator(), QStringLiteral("/"));
    // Both kinds of slash end a folder part, whatever the platform. A path that ends in a
    // separator has an empty name.
    const std::vector<std::pair<const char *, const char *>> names = {
        {"/tmp/a.txt", "a.txt"},
        {"C:\\data\\b.pdf", "b.pdf"},
        {"plain", "plain"},
        {"/tmp/dir/", ""},
    };
    for (const auto &[path, expected] : names)
        EXPECT_EQ(fe::getName(QLatin1String(path)), QLatin1String(expected)) << path;
    // This one answers from the text it is given, unlike pathSeparator() above.
    EXPECT_EQ(fe::getPathSeparator(QStringLiteral("a\\b")), QStringLiteral("\\"));
    EXPECT_EQ(fe::getPathSeparator(QStringLiteral("a/b")), QStringLiteral("/"));
}

TEST_F(FileExtensionTest, ResolvesPaths)
{
    // A ".." removes the part before it. At the start there is none, so it stays, and a second
    // ".." then removes the first: "/../x" is unchanged but "/../../x" becomes "/x".
    const std::vector<std::pair<const char *, const char *>> rows = {
        {"/a/./b/../c", "/a/c"}, {"/a//b/", "/a/b"}, {"/../x", "/../x"},
        {"/../../x", "/x"},      {"/", "/"},         {"/a/..", "/"},
    };
    for (const auto &[path, expected] : rows)
        EXPECT_EQ(fe::resolvedPath(QLatin1String(path)), QLatin1String(expected)) << path;
    // A relative path is first placed under the current folder, so the result is absolute.
    EXPECT_EQ(fe::resolvedPath(QStringLiteral("x/../y")),
              QDir::currentPath() + QStringLiteral("/y"));
}

TEST(ZTFormattersMixin, ShowsTimestampsInLocalTime)
{
    // In a TZ value the sign is reversed: "-2" means two hours ahead of UTC. Hence 03:11:41 UTC is
    // shown as 05:11:41.
    const ScopedEnv tz("TZ", QByteArray("ZTT-2"));
    const qint64 ms = QDateTime(QDate(2026, 5, 15), QTime(3, 11, 41), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(ZTFormattersMixin::formatDateTime(ms), QStringLiteral("2026-05-15 - 05:11:41"));
    // The double overload must accept a fraction of a millisecond without changing the result.
    EXPECT_EQ(ZTFormattersMixin::formatDateTime(double(ms) + 0.9),
              QStringLiteral("2026-05-15 - 05:11:41"));
    EXPECT_EQ(ZTFormattersMixin::formatTime(ms), QStringLiteral("05:11:41"));
    EXPECT_EQ(ZTFormattersMixin::formatDate(ms), QStringLiteral("2026-05-15"));
    EXPECT_EQ(ZTFormattersMixin::formatDate(1), QStringLiteral("1970-01-01"));
    // One millisecond is the smallest value that counts as a time; the 02:00 comes from the zone's
    // two hours.
    EXPECT_EQ(ZTFormattersMixin::formatTimestamp(1), QStringLiteral("1970-01-01 02:00:00.001"));
    EXPECT_EQ(ZTFormattersMixin::formatTimestamp(ms + 7),
              QStringLiteral("2026-05-15 05:11:41.007"));

    // Zero and negative numbers mean "no time" and give the placeholder, so times before 1970
    // cannot be shown.
    for (const qint64 empty : {qint64(0), qint64(-5)}) {
        EXPECT_EQ(ZTFormattersMixin::formatDate(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatDateTime(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatTime(empty), QStringLiteral("--"));
        EXPECT_EQ(ZTFormattersMixin::formatTimestamp(empty), QStringLiteral("--"));
    }
    // Too large a value throws and is not passed off as empty; this is one above
    // 8,640,000,000,000,000.
    EXPECT_THROW(ZTFormattersMixin::formatDate(8'640'000'000'000'001), std::out_of_range);
    // 1e300 does not fit in a qint64, and converting it would be undefined, so the range has to be
    // checked on the double.
    EXPECT_THROW(ZTFormattersMixin::formatDateTime(1e300), std::out_of_range);
}

TEST(ZTFormattersMixin, EmptyValuesBothWays)
{
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QString()), QStringLiteral("--"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QString(), QStringLiteral("n/a")),
              QStringLiteral("n/a"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(std::optional<QString>()), QStringLiteral("--"));
    // A zero is a value and is shown; only an invalid variant is empty.
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QVariant(0)), QStringLiteral("0"));
    EXPECT_EQ(ZTFormattersMixin::formatEmpty(QVariant()), QStringLiteral("--"));

    // The way back: the placeholder that formatEmpty() writes is read as no value, so a field left
    // untouched is not stored as "--".
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QStringLiteral("--")), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QString()), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(std::nullopt), std::nullopt);
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QVariant()), std::nullopt);
    // A lone space counts as text here, since nothing is trimmed first.
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(ZTFormattersMixin::nullForEmpty(QVariant(0)), QStringLiteral("0"));
}
