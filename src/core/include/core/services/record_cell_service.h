#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/records/entity_records_fwd.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zt {

class Client;
class CorvaneEntityLocksIsLockedResult;
class FileDownloadService;

struct ZTImageDownloadOptions
{
    std::chrono::milliseconds transferTimeout{30'000};
    qint64 maxBytes = 16 * 1024 * 1024;
};

// One GET of an image link.
struct ZTImageDownload
{
    enum class Outcome {
        loaded,    // status 200, the whole body
        failed,    // any other status, a time-out or a transport error
        overlong,  // a body beyond the limit: aborted
        notLoaded, // no web link, or the server's own link while no key is known: no GET
    };
    Outcome outcome = Outcome::notLoaded;
    QByteArray bytes;
    int status = 0;
};

// The server work behind the record cells: a record's lock and its holder, a file's image links,
// stored content and renderings, a folder's subfolder count, a user's sign-in block, and the GET
// of an image link. Provided in the root scope. Every call but the GET goes through the call
// wrapper, which logs a failure under `what` (the descriptions the cells' logs have always
// used); a call that waits holds the client, never the service.
class IRecordCellService
{
public:
    virtual ~IRecordCellService() = default;

    virtual QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
    isLocked(qint64 customerId, QString className, qint64 recordId, QString what) = 0;
    // A user record of that customer (a lock's holder).
    virtual QCoro::Task<CallResult<std::optional<CorvaneUser>>>
    findUser(qint64 customerId, qint64 userId, QString what) = 0;
    // The link of a file's thumbnail, or of its first preview page; none when the server has
    // none. A link may carry a token: it is never written down.
    virtual QCoro::Task<CallResult<std::optional<QString>>> thumbnailLink(const CorvaneFile &file,
                                                                          QString what) = 0;
    virtual QCoro::Task<CallResult<std::optional<QString>>> previewLink(const CorvaneFile &file,
                                                                        QString what) = 0;
    // Whether the persistent storage holds the file's content.
    virtual QCoro::Task<CallResult<bool>> isStored(qint64 customerId, qint64 fileId,
                                                   QString what) = 0;
    // Whether the physical file of a file record exists.
    virtual QCoro::Task<CallResult<bool>> fileExists(qint64 customerId, qint64 parentId,
                                                     qint64 fileId, QString what) = 0;
    // Asks the server to render the file's thumbnail, or its previews.
    virtual QCoro::Task<CallResult<void>> requestThumbnail(qint64 customerId, qint64 parentId,
                                                           qint64 fileId, QString what) = 0;
    virtual QCoro::Task<CallResult<void>> requestPreview(qint64 customerId, qint64 parentId,
                                                         qint64 fileId, QString what) = 0;
    virtual QCoro::Task<CallResult<qint64>> folderCount(qint64 customerId, qint64 folderId,
                                                        QString what) = 0;
    // Whether the user is blocked after failed sign-ins; lifting it is false (or a failure)
    // when the server kept the block (the server decides who may lift one).
    virtual QCoro::Task<CallResult<bool>> isSignInBlocked(CorvaneUser user) = 0;
    virtual QCoro::Task<CallResult<bool>> unblockSignIn(CorvaneUser user) = 0;
    // The GET of an image link: only an http(s) address, no redirect, the Authorization header
    // only to the server's own origin (and nothing from there while no key is known), the body
    // capped.
    virtual QCoro::Task<ZTImageDownload> downloadImage(QUrl url,
                                                       ZTImageDownloadOptions options) = 0;
};

// Over the program's client, which outlives it. The downloads share one network access
// manager, made at the first.
class RecordCellService final : public IRecordCellService
{
public:
    explicit RecordCellService(Client &client);
    ~RecordCellService() override;

    QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
    isLocked(qint64 customerId, QString className, qint64 recordId, QString what) override;
    QCoro::Task<CallResult<std::optional<CorvaneUser>>> findUser(qint64 customerId, qint64 userId,
                                                                 QString what) override;
    QCoro::Task<CallResult<std::optional<QString>>> thumbnailLink(const CorvaneFile &file,
                                                                  QString what) override;
    QCoro::Task<CallResult<std::optional<QString>>> previewLink(const CorvaneFile &file,
                                                                QString what) override;
    QCoro::Task<CallResult<bool>> isStored(qint64 customerId, qint64 fileId, QString what) override;
    QCoro::Task<CallResult<bool>> fileExists(qint64 customerId, qint64 parentId, qint64 fileId,
                                             QString what) override;
    QCoro::Task<CallResult<void>> requestThumbnail(qint64 customerId, qint64 parentId,
                                                   qint64 fileId, QString what) override;
    QCoro::Task<CallResult<void>> requestPreview(qint64 customerId, qint64 parentId, qint64 fileId,
                                                 QString what) override;
    QCoro::Task<CallResult<qint64>> folderCount(qint64 customerId, qint64 folderId,
                                                QString what) override;
    QCoro::Task<CallResult<bool>> isSignInBlocked(CorvaneUser user) override;
    QCoro::Task<CallResult<bool>> unblockSignIn(CorvaneUser user) override;
    QCoro::Task<ZTImageDownload> downloadImage(QUrl url, ZTImageDownloadOptions options) override;

private:
    using LinkCall = QCoro::Task<std::optional<QString>> (FileDownloadService::*)(qint64, qint64,
                                                                                  qint64);
    QCoro::Task<CallResult<std::optional<QString>>>
    imageLink(LinkCall call, const CorvaneFile &file, QString what);

    Client &m_client;
    std::shared_ptr<QNetworkAccessManager> m_network;
};

} // namespace zt
