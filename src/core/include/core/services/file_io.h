#pragma once

#include "core/services/i_file_io.h"
#include "pkg_core/logging.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zt {

class CorvaneStorageDescriptionResult;
class ZTEventBus;

// A save that did not happen: the name was refused, the folder is unusable, the download
// failed or was cut off, or the file could not be written. The user has been told already.
class FileSaveError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes files into the user's downloads folder and tells the user how it went: a toast
// (PopupNotificationEvent) with a link to the saved file, and the progress of a download as
// the status message "download-progress" of the screen that asked. One instance per root
// controller, found in the provider tree.
//
// Every name, whether a screen made it or the server sent it, goes through safeDownloadPath:
// a file is only ever written inside the downloads folder, never over an existing file, and
// never in the working directory. A file appears under its name only once it is complete.
class FileIo final : public QObject, public IFileIo
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("FileIo")

    struct Options
    {
        // The downloads folder; by default the one ZTPaths found.
        std::function<QString()> downloadsFolder;
        // The longest silence of a download (no headers, no bytes) before it is given up.
        std::chrono::milliseconds downloadSilence{30'000};
    };

    explicit FileIo(ZTEventBus &bus, QObject *parent = nullptr);
    FileIo(ZTEventBus &bus, Options options, QObject *parent = nullptr);
    ~FileIo() override;

    // The free path in `folder` under which a file called `name` is saved, or none when the
    // name is refused or the folder is unusable. Only the last part of the name counts (after
    // "/" or "\"); an empty, "." or ".." part, or one with a control character, is refused;
    // the rest is cleaned by StringExtension::toSafeFilename. The folder must be an absolute,
    // existing, writable folder, and the target's canonical folder must be that folder. When
    // the name (or its ".part" twin) is taken, " (1)", " (2)", ... go before the extension.
    static std::optional<QString> safeDownloadPath(const QString &folder, const QString &name);

    // Saves the text as UTF-8 (or the bytes as they are) into the downloads folder, made first
    // when it is missing (the folder only, never its parents). Answers the saved path, empty
    // when nothing was saved; the file appears only when complete.
    QCoro::Task<QString> writeStringToDownloadFolder(QString content, QString fileName);
    QCoro::Task<QString> writeBinaryToDownloadFolder(QByteArray bytes, QString fileName);

    // The same, then the toast "File saved" with the file's link, or as an error "Could not
    // save file as <name>", with the reason when the downloads folder is missing and cannot
    // be made; completes once the toast is fired.
    QCoro::Task<QString> writeStringToDownloadFolderWithNotification(QString content,
                                                                     QString fileName) override;
    QCoro::Task<QString> writeBinaryToDownloadFolderWithNotification(QByteArray bytes,
                                                                     QString fileName);

    // Downloads the file that the server prepared and describes (its uploadDescriptionData's
    // "url", an absolute http or https address, fetched without any Authorization header)
    // under `name`, or the description's name when none is given. The bytes go to
    // "<path>.part", renamed to the path once the whole body arrived; progress is the status
    // message "download-progress" of `parentId`. Answers the saved path after the toast "File
    // saved". Any failure (the downloads folder among them, made as for a save) removes the
    // part file, fires the one error toast and throws FileSaveError: the caller reports
    // nothing more.
    QCoro::Task<QString> writeUploadToDownloadFolder(QString parentId,
                                                     CorvaneStorageDescriptionResult description,
                                                     std::optional<QString> name = std::nullopt);

private:
    // A folder to write into, or the toast text that says why there is none.
    struct ReadyFolder
    {
        QString path;
        QString failure;
    };
    // A save's path, or the toast text that says why there is none.
    struct Saved
    {
        QString path;
        QString failure;
    };

    // The folder as given, made when it is missing and its parent is there.
    static ReadyFolder readyFolder(const QString &folder, const QString &fileName);
    QString downloadsFolder() const;
    Saved saveBytes(const QByteArray &bytes, const QString &fileName) const;
    QString notify(const Saved &saved);
    void notifySaved(const QString &path);
    void reportProgress(const QString &parentId, qint64 received, qint64 total, qint64 fileSize,
                        int &lastPercent);

    ZTEventBus &m_bus;
    Options m_options;
};

} // namespace zt
