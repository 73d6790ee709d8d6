/*
 * Uploads a list of local files one after another and reports to the owner through callbacks.
 * start() filters the entries and fills the queue, run() works through it with a pause before each
 * file, and uploadLocalFile() reads a file and passes its bytes to the upload service. A file that
 * cannot be uploaded yields a failed response and the batch goes on with the next. Since a
 * callback may destroy the batch, run() holds a QPointer to it and tests that before it touches
 * members again.
 */
#include "core/services/upload_batch.h"

#include "pkg_core/logging.h"
#include "pkg_core/zt_detach.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <qcoro/qcorotimer.h>

namespace zt {

namespace {

Logger &uploadLog()
{
    static Logger &logger = Logger::get(QStringLiteral("ZTUploadBatch"));
    return logger;
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// A positive folder id wins. Without one, volatile storage falls back to the user's record:
// folderId 0 with userRecordId 7 gives 7 there, but nothing in persistent storage. Nothing means
// that no upload can start.
std::optional<qint64> ZTUploadTarget::parentId() const
{
    if (folderId && *folderId > 0)
        return folderId;
    if (storage == CorvaneFileStorageEnum::volatile_ && userRecordId > 0)
        return userRecordId;
    return std::nullopt;
}

std::optional<QString> localUploadPath(const QString &entry)
{
    // A scheme of two letters or more: a one-letter one is a drive.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    // "C:/a.pdf" does not match, as the pattern needs two characters before the colon, and is
    // returned unchanged like any plain path. A file URL is converted to a local path, and an
    // entry with another scheme gives nothing.
    const QRegularExpressionMatch match = scheme.match(entry);
    if (!match.hasMatch())
        return entry;
    if (match.captured(1).compare(u"file", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QUrl url(entry);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    return url.toLocalFile();
}

// An empty list allows every name. Otherwise the text after the last dot decides, regardless of
// case: "a.tar.GZ" passes with "gz" in the list, and a name without a dot is refused. The list
// holds extensions without their dot.
bool isAllowedUploadName(const QString &path, const QStringList &allowedExtensions)
{
    if (allowedExtensions.isEmpty())
        return true;
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return allowedExtensions.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

// Reports every refusal as a failed response instead of an exception. The target is taken by
// value, so the coroutine keeps its own copy while the batch that started it may go away.
QCoro::Task<UploadResponse> uploadLocalFile(ZTUploadTarget target, QString path,
                                            ProgressCallback onFileProgress)
{
    const std::optional<QString> local = localUploadPath(path);
    const std::optional<qint64> parentId = target.parentId();
    if (!local || !parentId || !target.uploads || !target.providers)
        co_return UploadResponse::failed(path, 0);
    const QFileInfo info(*local);
    if (!info.isFile())
        co_return UploadResponse::failed(*local, 0);
    const qint64 size = info.size();
    if (size > target.maximumContentLength)
        co_return UploadResponse::failed(*local, size);
    QFile file(*local);
    if (!file.open(QIODevice::ReadOnly))
        co_return UploadResponse::failed(*local, size);
    // One byte more than stated tells a file that grew since.
    const QByteArray bytes = file.read(size + 1);
    file.close();
    // With a stated size of 100, up to 101 bytes are read: 101 means the file grew, fewer than 100
    // that it shrank or could not be read fully. Either way the bytes no longer fit the size sent
    // along.
    if (bytes.size() != size)
        co_return UploadResponse::failed(*local, size);

    try {
        IUploadService &uploads = *target.uploads;
        // Asked before the upload because the answer also switches off thumbnails and previews for
        // the first record; the categorize step requests them for the record it files.
        const bool categorize = co_await uploads.shouldCategorizeByTrimbox(
            *target.providers, target.customerId, target.storage, *parentId);
        UploadResponse response = co_await uploads.doUpload(UploadArguments{
            .bytes = bytes,
            .fileSize = size,
            .customerId = target.customerId,
            .texts = target.texts,
            .maxFileSize = target.maximumContentLength,
            .name = info.fileName(),
            .onProgress = std::move(onFileProgress),
            .skipExisting = target.skipExisting,
            .storageId = target.storage,
            .parentId = *parentId,
            .withThumbnailsAndPreviews = !categorize,
            .timeouts = target.timeouts,
        });
        if (categorize)
            co_await uploads.doCategorizeByTrimbox(*target.providers, target.customerId,
                                                   response.fileId, target.storage);
        co_return response;
    } catch (const std::exception &error) {
        uploadLog().log(Level::INFO,
                        QStringLiteral("Upload failed: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        uploadLog().log(Level::INFO, QStringLiteral("Upload failed"));
    }
    co_return UploadResponse::failed(*local, size);
}

ZTUploadBatch::ZTUploadBatch(ZTUploadPace pace, QObject *parent)
    : QObject(parent)
    , m_pace(pace)
{}

// Returns false, with nothing changed, while a batch is running or when the target has no parent.
// Entries with a refused extension are dropped silently, and a batch left empty still starts and
// finishes.
bool ZTUploadBatch::start(const QStringList &entries, ZTUploadTarget target,
                          ZTUploadCallbacks callbacks, bool single)
{
    if (m_running || !target.parentId())
        return false;
    QStringList accepted;
    for (const QString &entry : entries) {
        // An entry with a foreign scheme stays in the queue as it is, so that uploadLocalFile()
        // reports it as failed instead of it vanishing.
        const QString path = localUploadPath(entry).value_or(entry);
        if (isAllowedUploadName(path, target.allowedExtensions))
            accepted.append(path);
    }
    if (single && accepted.size() > 1)
        accepted = accepted.mid(0, 1);
    m_target = std::move(target);
    m_callbacks = std::move(callbacks);
    m_queue = accepted;
    m_index = 0;
    m_count = int(accepted.size());
    m_running = true;
    const QPointer<ZTUploadBatch> self(this);
    if (m_callbacks.onBrowseStart)
        m_callbacks.onBrowseStart();
    // The callback above may have destroyed the batch. A QCoro task starts at once, so an empty
    // batch reaches onBrowseReady before start() returns.
    if (self)
        detach(run(), "upload batch");
    return true;
}

QCoro::Task<> ZTUploadBatch::run()
{
    const QPointer<ZTUploadBatch> self(this);
    while (true) {
        // Cancelling empties the queue and leaves by the normal end, so the owner still gets
        // onBrowseReady. A transfer under way is not interrupted, as the question is asked between
        // files.
        if (m_callbacks.isCancelled && m_callbacks.isCancelled())
            m_queue.clear();
        if (!self)
            co_return;
        if (m_queue.isEmpty())
            break;
        co_await QCoro::sleepFor(m_pace.pause);
        if (!self)
            co_return;
        const QString entry = m_queue.takeFirst();
        ++m_index;
        const std::optional<QString> local = localUploadPath(entry);
        const QString shown = local ? *local : entry;
        if (m_callbacks.onFilename)
            m_callbacks.onFilename(m_pace.fullPathToOwner ? shown : fileNameOf(shown));
        if (!self)
            co_return;
        // The index was raised before this call, so three files report 1 of 3, 2 of 3 and 3 of 3,
        // each ahead of its transfer.
        if (m_callbacks.onProgress)
            m_callbacks.onProgress(m_index, m_count);
        if (!self)
            co_return;
        // The transfer's progress reaches the owner only while the batch lives.
        ProgressCallback progress;
        if (m_callbacks.onFileProgress) {
            progress = [self](int percent, qint64 sent, qint64 total) {
                if (self && self->m_callbacks.onFileProgress)
                    self->m_callbacks.onFileProgress(percent, sent, total);
            };
        }
        const UploadResponse response = co_await uploadLocalFile(m_target, entry, progress);
        if (!self)
            co_return;
        if (m_callbacks.onUpload)
            m_callbacks.onUpload(response);
        if (!self)
            co_return;
    }
    // Cleared before the owner hears of the end, so that start() no longer refuses by then.
    m_running = false;
    if (m_callbacks.onBrowseReady)
        m_callbacks.onBrowseReady();
}

} // namespace zt
