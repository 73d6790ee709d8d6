/*
 * Works out the folders the program uses when instance() is first called, and logs each of them.
 * Home is settled early because the documents, downloads and fonts folders are derived from it;
 * for the first two a substitute is looked for and logged as a warning. A missing fonts folder is
 * created if possible, a downloads folder may be absent, and a missing executable folder makes
 * construction throw.
 */
#include "pkg_core/zt_paths.h"

#include "pkg_core/zt_tracer_mixin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace zt {

namespace {

bool isDir(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void record(const char *name, const QString &path)
{
    ZTTracerMixin::config(ZTPaths::logger(), QLatin1String(name) + QStringLiteral(": ") + path);
}

// The folder `name` inside home, else the platform's standard location, else home itself.
QString userFolder(const QString &home, const QString &name,
                   QStandardPaths::StandardLocation location)
{
    const QString inHome = home + QDir::separator() + name;
    if (isDir(inHome))
        return inHome;
    const QString standard = QStandardPaths::writableLocation(location);
    // A standard location that is the home folder itself is refused. QDir compares the folders, so
    // a trailing slash makes no difference.
    if (isDir(standard) && QDir(standard) != QDir(QDir::homePath())) {
        ZTTracerMixin::warning(ZTPaths::logger(), QStringLiteral("no ") + inHome +
                                                      QStringLiteral(", using ") + standard);
        return standard;
    }
    ZTTracerMixin::warning(ZTPaths::logger(),
                           QStringLiteral("no ") + name + QStringLiteral(" folder, using ") + home);
    return home;
}

// Where downloads go: "Downloads" inside home when it is there, else the platform's location
// (the desktop's user folders). A location that is home itself or above it (a user-dirs entry
// of "$HOME" switches the folder off) would put files loose in home, so "Downloads" inside
// home stands in. The folder may be missing: FileIo makes it at the first save. Without a home
// there is none.
QString downloadsFolder(const QString &home)
{
    // The constructor falls back to "." for home, which is relative and ends here with an empty
    // result.
    if (!QDir::isAbsolutePath(home)) {
        ZTTracerMixin::warning(ZTPaths::logger(),
                               QStringLiteral("no home, so no downloads folder"));
        return {};
    }
    const QString inHome = home + QDir::separator() + QStringLiteral("Downloads");
    if (isDir(inHome))
        return inHome;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || ZTPaths::coversHome(folder, home)) {
        ZTTracerMixin::warning(ZTPaths::logger(),
                               QStringLiteral("the platform's downloads folder '") + folder +
                                   QStringLiteral("' is no folder of its own, using ") + inHome);
        folder = inHome;
    } else {
        // Cleaned of doubled or trailing slashes before it is compared with inHome as text below.
        folder = QDir::cleanPath(folder);
    }
    if (!isDir(folder))
        ZTTracerMixin::warning(ZTPaths::logger(),
                               QStringLiteral("no ") + folder +
                                   QStringLiteral(" yet, made at the first save"));
    else if (folder != inHome)
        ZTTracerMixin::warning(ZTPaths::logger(), QStringLiteral("no ") + inHome +
                                                      QStringLiteral(", using ") + folder);
    return folder;
}

QString executableFolder()
{
    // applicationDirPath() needs an application object. Before there is one, the /proc/self/exe
    // link is followed to the program file.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .absolutePath();
}

} // namespace

ZTPaths::ZTPaths()
{
    m_tmp = QDir::tempPath();
    record("tmp", m_tmp);

    const QString envHome = qEnvironmentVariable("HOME");
    m_home = isDir(envHome) ? envHome : QStringLiteral(".");
    record("home", m_home);

    m_documents =
        userFolder(m_home, QStringLiteral("Documents"), QStandardPaths::DocumentsLocation);
    record("documents", m_documents);

    m_downloads = downloadsFolder(m_home);
    record("downloads", m_downloads);

    m_fonts = m_home + QDir::separator() + QStringLiteral(".fonts");
    // A failed mkdir is only logged; the path is kept all the same.
    if (!isDir(m_fonts) && !QDir(m_home).mkdir(QStringLiteral(".fonts")))
        ZTTracerMixin::warning(logger(), QStringLiteral("cannot create ") + m_fonts);
    record("fonts", m_fonts);

    m_executable = executableFolder();
    if (!isDir(m_executable))
        throw std::runtime_error("Unhandled resolver for 'executable' folder.");
    record("executable", m_executable);
}

bool ZTPaths::coversHome(const QString &folder, const QString &home)
{
    // Canonical paths have links resolved, and are empty for a path that does not exist, in which
    // case the answer is false.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalHome.isEmpty())
        return false;
    if (canonicalFolder == canonicalHome)
        return true;
    // The closing slash keeps "/home/ab" from matching "/home/abc", while "/home" does cover it.
    // The root "/" ends in one already.
    const QString above = canonicalFolder.endsWith(QLatin1Char('/'))
                              ? canonicalFolder
                              : canonicalFolder + QLatin1Char('/');
    return canonicalHome.startsWith(above);
}

const ZTPaths &ZTPaths::instance()
{
    static std::mutex mutex;
    static std::unique_ptr<const ZTPaths> instance;
    // The constructor runs with this mutex held, so nothing it calls may call instance():
    // std::mutex must not be locked twice by one thread. If it throws, the pointer stays empty and
    // the next call tries again.
    const std::lock_guard lock(mutex);
    if (!instance)
        instance = std::make_unique<const ZTPaths>();
    return *instance;
}

} // namespace zt
