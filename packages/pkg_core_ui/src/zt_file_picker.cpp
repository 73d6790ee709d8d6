/*
 * Lets the user pick files, opens a file with the desktop's application for it and launches web
 * addresses. Each of the three goes through a process-wide slot that holds a Qt implementation
 * until a setter replaces it; setting null brings the Qt one back. Both pickers run through
 * pickFiles, and every operation that waits holds its own share of the implementation it uses.
 */
#include "pkg_core_ui/zt_file_picker.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace zt {

namespace {

class QtFileDialog final : public IZTFileDialog
{
public:
    // The dialog has no parent to delete it, so this coroutine does so after reading it. nullopt
    // means that the dialog was dismissed or no longer exists.
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest request) override
    {
        // Opened with open(), never exec(): no nested event loop.
        QPointer<QFileDialog> dialog =
            new QFileDialog(nullptr, QString(), request.initialDirectory);
        // Deleted here once read, not on close: a dialog deleted on close can be gone before
        // the awaited finished signal resumes this, and then the pick never ends.
        dialog->setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles
                                                  : QFileDialog::ExistingFile);
        // Extensions are given without the dot: png and jpg make the filter "(*.png *.jpg)". An
        // empty list sets no filter.
        if (!request.extensions.isEmpty()) {
            QStringList patterns;
            for (const auto &extension : request.extensions)
                patterns << QStringLiteral("*.") + extension;
            dialog->setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
        }
        dialog->open();
        const int result = co_await qCoro(dialog.data(), &QDialog::finished);
        // The dialog may have been destroyed during the wait; the QPointer is then null and must
        // not be dereferenced.
        if (!dialog)
            co_return std::nullopt;
        // Deferred deletion leaves the dialog usable for selectedFiles() below, and does not
        // destroy it while it may still be emitting finished.
        dialog->deleteLater();
        if (result != QDialog::Accepted)
            co_return std::nullopt;
        QStringList files = dialog->selectedFiles();
        if (!request.allowMultiple && files.size() > 1)
            files = files.mid(0, 1);
        co_return files;
    }
};

class QtFileOpener final : public IZTFileOpener
{
public:
    QCoro::Task<ZTFileOpenResult> open(QString path) override
    {
        const QFileInfo info(path);
        // Existence is tested first because isReadable() is also false for a missing file, which
        // would then be reported as a denied permission.
        if (!info.exists())
            co_return ZTFileOpenResult{ZTFileOpenType::fileNotFound,
                                       QStringLiteral("the file does not exist: ") + path};
        if (!info.isReadable())
            co_return ZTFileOpenResult{ZTFileOpenType::permissionDenied,
                                       QStringLiteral("the file cannot be read: ") + path};
        // Any refusal by the desktop is reported as noApplication. The result opened means that
        // the request was accepted, not that the application has shown the file.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            co_return ZTFileOpenResult{ZTFileOpenType::noApplication,
                                       QStringLiteral("no application opens ") + path};
        co_return ZTFileOpenResult{ZTFileOpenType::opened, QStringLiteral("done")};
    }
};

class QtUrlLauncher final : public IZTUrlLauncher
{
public:
    // Judges only the form of the address and does not ask the desktop whether a browser exists;
    // launch does not repeat the check.
    QCoro::Task<bool> canLaunch(QUrl url) override { co_return ZTUrlLauncher::isWebAddress(url); }
    QCoro::Task<bool> launch(QUrl url) override { co_return QDesktopServices::openUrl(url); }
};

// The default is made on first use. The slot is returned by reference so that the setters can
// assign to it, while users copy the pointer.
std::shared_ptr<IZTFileDialog> &dialogSlot()
{
    static std::shared_ptr<IZTFileDialog> slot = std::make_shared<QtFileDialog>();
    return slot;
}
std::shared_ptr<IZTFileOpener> &openerSlot()
{
    static std::shared_ptr<IZTFileOpener> slot = std::make_shared<QtFileOpener>();
    return slot;
}

std::shared_ptr<IZTUrlLauncher> &launcherSlot()
{
    static std::shared_ptr<IZTUrlLauncher> slot = std::make_shared<QtUrlLauncher>();
    return slot;
}

QString errorText(const std::exception_ptr &error)
{
    // Rethrowing is the way to reach the object behind an exception_ptr. The pointer must not be
    // null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// One dialog round for either picker: logs, asks, and logs a platform error before rethrowing.
QCoro::Task<QStringList> pickFiles(const Logger &logger, const QString &name, bool allowMultiple,
                                   QStringList extensions, QString initialDirectory)
{
    // The logger and the name are held by reference across the wait, so a caller must await this
    // task in the same expression that passes them, as both pickers do.
    logger.log(Level::INFO, name + QStringLiteral(".pick()"));
    auto dialog = dialogSlot(); // kept alive while the dialog is open
    // The exception is kept here so that it can be logged and rethrown after the catch block has
    // ended; the caller receives the original exception.
    std::exception_ptr failure;
    std::optional<QStringList> files;
    // A named request: temporaries inside a co_await expression are fragile with g++ 12.
    ZTFileDialogRequest request{allowMultiple, std::move(extensions), std::move(initialDirectory)};
    try {
        auto asking = dialog->open(std::move(request));
        files = co_await std::move(asking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logger.log(Level::SEVERE, name + QStringLiteral(".pick() error: ") + errorText(failure));
        std::rethrow_exception(failure);
    }
    // A dismissed dialog gives an empty list rather than an error.
    co_return files.value_or(QStringList());
}

} // namespace

// The reference shares no ownership: it is good only until setDialog replaces the implementation.
IZTFileDialog &ZTPlatformFiles::dialog()
{
    return *dialogSlot();
}

IZTFileOpener &ZTPlatformFiles::opener()
{
    return *openerSlot();
}

IZTUrlLauncher &ZTPlatformFiles::urlLauncher()
{
    return *launcherSlot();
}

// A launch already under way keeps its own pointer to the earlier launcher, so a replacement
// affects later calls only.
void ZTPlatformFiles::setUrlLauncher(std::shared_ptr<IZTUrlLauncher> launcher)
{
    launcherSlot() = launcher ? std::move(launcher) : std::make_shared<QtUrlLauncher>();
}

void ZTPlatformFiles::setDialog(std::shared_ptr<IZTFileDialog> dialog)
{
    dialogSlot() = dialog ? std::move(dialog) : std::make_shared<QtFileDialog>();
}

void ZTPlatformFiles::setOpener(std::shared_ptr<IZTFileOpener> opener)
{
    openerSlot() = opener ? std::move(opener) : std::make_shared<QtFileOpener>();
}

QCoro::Task<ZTFilePickerResult> ZTFilePicker::pick(QStringList extensions, QString initialDirectory)
{
    QStringList files = co_await pickFiles(logger(), QStringLiteral("ZTFilePicker"), false,
                                           std::move(extensions), std::move(initialDirectory));
    co_return ZTFilePickerResult(std::move(files));
}

QCoro::Task<ZTFilesPickerResult> ZTFilesPicker::pick(QStringList extensions,
                                                     QString initialDirectory)
{
    QStringList files = co_await pickFiles(logger(), QStringLiteral("ZTFilesPicker"), true,
                                           std::move(extensions), std::move(initialDirectory));
    co_return ZTFilesPickerResult(std::move(files));
}

QCoro::Task<ZTFileOpenResult> ZTFileOpen::open(QString path)
{
    logger().log(Level::INFO, QStringLiteral("ZTOpenFile.open(") + path + QLatin1Char(')'));
    // The copy lives in the coroutine's frame, so replacing the slot during the wait does not
    // destroy the opener in use.
    auto opener = openerSlot();
    co_return co_await opener->open(std::move(path));
}

bool ZTUrlLauncher::isWebAddress(const QUrl &url)
{
    const bool web = url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ||
                     url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    // Relative addresses, schemes such as file or mailto, and an http address without a host all
    // fail.
    return url.isValid() && !url.isRelative() && web && !url.host().isEmpty();
}

std::optional<QUrl> ZTUrlLauncher::webAddress(const QString &text)
{
    // Strict parsing rejects malformed text that QUrl's default mode would try to repair. Only the
    // surrounding white space is forgiven.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

QCoro::Task<bool> ZTUrlLauncher::launch(QString text)
{
    // The check comes before the launcher is fetched, so an implementation set from outside is
    // also handed nothing but web addresses through this method.
    const std::optional<QUrl> url = webAddress(text);
    if (!url) {
        // Not the address itself: a shown document's link may carry anything.
        logger().log(Level::WARNING, QStringLiteral("refused to launch an address that is no web "
                                                    "address"));
        co_return false;
    }
    auto launcher = launcherSlot(); // kept while asked
    if (!co_await launcher->canLaunch(*url))
        co_return false;
    co_return co_await launcher->launch(*url);
}

} // namespace zt
