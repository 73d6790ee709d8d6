#pragma once

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/upload_service.h"
#endif

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class SharedText;
class ZTCustomerCallbackProviders;

// What the owner hears of a batch, in this order: onBrowseStart; per file onFilename,
// onProgress (its 1-based number, the number accepted), onFileProgress while its bytes go, and
// one onUpload; at the end onBrowseReady. None is called once the batch is gone.
struct ZTUploadCallbacks
{
    std::function<void(const QString &)> onFilename;
    std::function<void(const UploadResponse &)> onUpload;
    std::function<void()> onBrowseStart;
    std::function<void()> onBrowseReady;
    std::function<void(int current, int total)> onProgress;
    ProgressCallback onFileProgress;
    // Asked before each file; true empties the queue. None: never cancelled.
    std::function<bool()> isCancelled;
};

// Where and how the files go.
struct ZTUploadTarget
{
    // Both the root scope's, outliving the batches.
    IUploadService *uploads = nullptr;
    const ZTCustomerCallbackProviders *providers = nullptr;
    const SharedText *texts = nullptr; // the current language's when none
    qint64 customerId = 0;
    CorvaneFileStorageEnum storage = CorvaneFileStorageEnum::persistent;
    // The target folder; a persistent upload needs one above 0. Volatile storage without one
    // takes the user's own record id as the parent.
    std::optional<qint64> folderId;
    qint64 userRecordId = 0;
    qint64 maximumContentLength = 0;
    bool skipExisting = false;
    QStringList allowedExtensions; // without the dot, any case; empty: every file
    UploadTimeouts timeouts{};

    // The parent of the new records, or none when this target takes no upload.
    std::optional<qint64> parentId() const;
};

// The pace and naming of one control's batches.
struct ZTUploadPace
{
    std::chrono::milliseconds pause{500}; // before each file
    bool fullPathToOwner = false;         // onFilename gets the local path, else the file name
};

// The local path of a dropped or picked entry: a "file:" URL decoded to its local path, a
// local path as it stands; none for any other scheme.
std::optional<QString> localUploadPath(const QString &entry);
// Whether the file name's extension (after its last ".") is one of the allowed ones, in any
// case; every name passes an empty list.
bool isAllowedUploadName(const QString &path, const QStringList &allowedExtensions);

// One file of a batch, read with its size checked first: a missing or unreadable path, a
// folder, a file over the limit (not read) or one whose length changed while read gives a
// failed response carrying the local path; so does any failure of the upload or its filing.
QCoro::Task<UploadResponse> uploadLocalFile(ZTUploadTarget target, QString path,
                                            ProgressCallback onFileProgress);

// Runs the batches of one control, one file after another: the queue, the pause before each
// file, the cancel asked between files and the order of the owner's callbacks. Owned by its
// control; a batch whose runner is gone calls nobody.
class ZTUploadBatch final : public QObject
{
    Q_OBJECT
public:
    explicit ZTUploadBatch(ZTUploadPace pace, QObject *parent = nullptr);

    bool isRunning() const { return m_running; }
    int index() const { return m_index; }
    int count() const { return m_count; }

    // Starts a batch of the entries (local paths or URLs, in order) that pass the extension
    // filter; at most one when single. False, and nothing called, while a batch runs or when
    // the target takes no upload.
    bool start(const QStringList &entries, ZTUploadTarget target, ZTUploadCallbacks callbacks,
               bool single = false);

private:
    QCoro::Task<> run();

    ZTUploadPace m_pace;
    ZTUploadTarget m_target;
    ZTUploadCallbacks m_callbacks;
    QStringList m_queue;
    int m_index = 0;
    int m_count = 0;
    bool m_running = false;
};

} // namespace zt
