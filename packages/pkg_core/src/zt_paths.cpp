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
    if (isDir(standard) && QDir(standard) != QDir(QDir::homePath())) {
        ZTTracerMixin::warning(ZTPaths::logger(), QStringLiteral("no ") + inHome +
                                                      QStringLiteral(", using ") + standard);
        return standard;
    }
    ZTTracerMixin::warning(ZTPaths::logger(),
                           QStringLiteral("no ") + name + QStringLiteral(" folder, using ") + home);
    return home;
}

QString executableFolder()
{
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

    m_downloads = userFolder(m_home, QStringLiteral("Downloads"), QStandardPaths::DownloadLocation);
    record("downloads", m_downloads);

    m_fonts = m_home + QDir::separator() + QStringLiteral(".fonts");
    if (!isDir(m_fonts) && !QDir(m_home).mkdir(QStringLiteral(".fonts")))
        ZTTracerMixin::warning(logger(), QStringLiteral("cannot create ") + m_fonts);
    record("fonts", m_fonts);

    m_executable = executableFolder();
    if (!isDir(m_executable))
        throw std::runtime_error("Unhandled resolver for 'executable' folder.");
    record("executable", m_executable);
}

const ZTPaths &ZTPaths::instance()
{
    static std::mutex mutex;
    static std::unique_ptr<const ZTPaths> instance;
    const std::lock_guard lock(mutex);
    if (!instance)
        instance = std::make_unique<const ZTPaths>();
    return *instance;
}

} // namespace zt
