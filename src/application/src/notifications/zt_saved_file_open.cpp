/*
 * Opens a saved file with the system, but only a regular file inside the downloads folder that is
 * neither executable nor of a listed launcher type. open() passes the path to check(), which
 * resolves it and returns either a canonical path or a refusal. A refusal is logged and returned;
 * an accepted path goes to a detached coroutine, so the caller learns that the request was
 * started, not how it ended.
 */
#include "application/notifications/zt_saved_file_open.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_paths.h"
#include "pkg_core_ui/zt_file_picker.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <exception>

namespace zt {

namespace {

// Files that the system runs when asked to open them, executable bit or not.
constexpr std::array kFileOpenLauncherSuffixes{
    "app", "appimage", "bat", "cmd", "com", "command", "cpl", "desktop", "exe",
    "hta", "jar",      "js",  "jse", "lnk", "msi",     "msp", "pif",     "ps1",
    "reg", "scr",      "sh",  "url", "vbe", "vbs",     "wsf", "wsh"};

bool fileOpenIsLauncher(const QFileInfo &info)
{
    // suffix() takes what follows the last dot, so "report.pdf.EXE" gives "EXE" and, lowered,
    // matches "exe".
    const QString suffix = info.suffix().toLower();
    for (const char *launcher : kFileOpenLauncherSuffixes) {
        if (suffix == QLatin1String(launcher))
            return true;
    }
    return false;
}

constexpr Qt::CaseSensitivity kFileOpenPathCase =
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// Runs on by itself: nothing waits for the outcome, which is only logged.
QCoro::Task<> savedFileOpenAndLog(QString canonicalPath)
{
    // The path is a by-value parameter and so lives in the coroutine frame, which can outlast the
    // open() call that started it.
    const ZTFileOpenResult result = co_await ZTFileOpen::open(std::move(canonicalPath));
    if (result.type != ZTFileOpenType::opened)
        ZTSavedFileOpen::logger().log(
            Level::WARNING, QStringLiteral("the system did not open the file: ") + result.type);
}

} // namespace

QString toString(ZTFileOpenRefusal refusal)
{
    switch (refusal) {
    case ZTFileOpenRefusal::none:
        return QStringLiteral("none");
    case ZTFileOpenRefusal::missing:
        return QStringLiteral("missing");
    case ZTFileOpenRefusal::outsideDownloads:
        return QStringLiteral("outside the downloads folder");
    case ZTFileOpenRefusal::notAFile:
        return QStringLiteral("not a file");
    case ZTFileOpenRefusal::executable:
        return QStringLiteral("executable");
    case ZTFileOpenRefusal::noDownloads:
        return QStringLiteral("no downloads folder");
    }
    return QStringLiteral("unknown");
}

ZTSavedFileOpen::ZTSavedFileOpen()
    : ZTSavedFileOpen(Options{})
{}

ZTSavedFileOpen::ZTSavedFileOpen(Options options)
    : m_options(std::move(options))
{}

QString ZTSavedFileOpen::downloadsFolder() const
{
    // A folder function in the options wins over ZTPaths. A standard exception ends as an empty
    // string, which check() turns into noDownloads.
    try {
        return m_options.downloadsFolder ? m_options.downloadsFolder()
                                         : ZTPaths::instance().downloads();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("no downloads folder: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

ZTSavedFileOpen::Checked ZTSavedFileOpen::check(const QString &path) const
{
    const QString folder = downloadsFolder();
    const QString downloads = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    // Home, or a folder above it, as Downloads would open any file of the user's.
    if (downloads.isEmpty() || ZTPaths::coversHome(downloads, QDir::homePath()))
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::noDownloads};
    const QFileInfo given(path);
    // A relative path would be read against whatever the working folder is.
    if (path.isEmpty() || given.isRelative())
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::outsideDownloads};
    // Links and ".." are resolved here, so a link in the folder is judged by its target. The
    // result is empty when nothing exists at the path, hence missing is decided before the folder
    // test.
    const QString canonical = given.canonicalFilePath();
    if (canonical.isEmpty())
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::missing};
    // The closing slash keeps sibling folders out: with "/data/Downloads/" as the prefix,
    // "/data/Downloads2/a.pdf" does not match. A drive root such as "D:/" already has its slash.
    const QString inside =
        downloads.endsWith(QLatin1Char('/')) ? downloads : downloads + QLatin1Char('/');
    if (!canonical.startsWith(inside, kFileOpenPathCase))
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::outsideDownloads};
    const QFileInfo target(canonical);
    if (!target.isFile())
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::notAFile};
    if (target.isExecutable() || fileOpenIsLauncher(target))
        return {.canonicalPath = {}, .refusal = ZTFileOpenRefusal::executable};
    return {.canonicalPath = canonical, .refusal = ZTFileOpenRefusal::none};
}

ZTFileOpenRefusal ZTSavedFileOpen::open(const QString &path) const
{
    const Checked checked = check(path);
    if (checked.refusal != ZTFileOpenRefusal::none) {
        logger().log(Level::WARNING,
                     QStringLiteral("not opened (%1)").arg(toString(checked.refusal)));
        return checked.refusal;
    }
    // The checked canonical path is opened, not the one passed in, which may still hold links.
    detach(savedFileOpenAndLog(checked.canonicalPath), "opening a saved file");
    return ZTFileOpenRefusal::none;
}

} // namespace zt
