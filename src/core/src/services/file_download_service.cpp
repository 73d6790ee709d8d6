#include "core/services/file_download_service.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace zt {

// Each link call reads the client before its first wait only, so it goes on when the service
// is gone; the host lives in the call's frame until the endpoint has answered.

QCoro::Task<std::optional<QString>> FileDownloadService::fileLink(qint64 customerId, qint64 fileId,
                                                                  qint64 version)
{
    Client &client = m_client;
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getFileLink(host, customerId, fileId, version);
}

QCoro::Task<std::optional<QString>> FileDownloadService::previewLink(qint64 customerId,
                                                                     qint64 fileId, qint64 version)
{
    Client &client = m_client;
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getPreviewLink(host, StorageId::Persistent, customerId,
                                                            fileId, version, 0);
}

QCoro::Task<std::optional<QString>> FileDownloadService::pageLink(qint64 customerId, qint64 fileId,
                                                                  qint64 index,
                                                                  CorvaneFileStorageEnum storageId,
                                                                  qint64 version)
{
    Client &client = m_client;
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getPreviewLink(host, storageIdOf(storageId),
                                                            customerId, fileId, version, index);
}

QCoro::Task<std::optional<QString>>
FileDownloadService::thumbnailLink(qint64 customerId, qint64 fileId, qint64 version)
{
    Client &client = m_client;
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getThumbnailLink(host, customerId, fileId, version);
}

QCoro::Task<std::optional<QString>> FileDownloadService::fontLink(qint64 customerId, qint64 fileId)
{
    Client &client = m_client;
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getFontLink(host, customerId, fileId);
}

QCoro::Task<CallResult<std::optional<qint64>>>
FileDownloadService::fileVersion(qint64 customerId, qint64 fileId, QString what)
{
    Client &client = m_client;
    const CallResult<std::optional<CorvaneFile>> file = co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fileId] {
            return client.corvaneFilePersister.findById(customerId, fileId);
        },
        std::move(what));
    using Version = CallResult<std::optional<qint64>>;
    if (file.isFailed())
        co_return Version::failed(*file.failure());
    co_return file.isAnswered() ? Version::answered(file->version) : Version::nothing();
}

QCoro::Task<std::optional<QByteArray>> FileDownloadService::authorizationFor(QUrl url)
{
    return m_client.authorizationFor(std::move(url));
}

bool FileDownloadService::isOwnOrigin(const QUrl &url) const
{
    return m_client.isOwnOrigin(url);
}

StorageId storageIdOf(CorvaneFileStorageEnum storage)
{
    return storage == CorvaneFileStorageEnum::volatile_ ? StorageId::Volatile
                                                        : StorageId::Persistent;
}

bool isDownloadAddress(const QUrl &url)
{
    return ZTUrlLauncher::isWebAddress(url);
}

QNetworkRequest downloadRequest(const QUrl &url, const std::optional<QByteArray> &authorization,
                                std::chrono::milliseconds transferTimeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(transferTimeout.count()));
    if (authorization)
        request.setRawHeader(QByteArrayLiteral("Authorization"), *authorization);
    return request;
}

void ZTCappedBody::takeFrom(QNetworkReply &reply, qint64 limit)
{
    // An aborted reply is closed: there is nothing more to read.
    if (overlong || !reply.isOpen())
        return;
    bytes += reply.read(limit + 1 - bytes.size());
    if (bytes.size() > limit) {
        overlong = true;
        reply.abort();
    }
}

QCoro::Task<ZTCappedGet> cappedGet(QNetworkAccessManager &network, QUrl url,
                                   std::optional<QByteArray> authorization,
                                   std::chrono::milliseconds transferTimeout, qint64 limit)
{
    // Deleted later however the call ends; a reply the manager took with it is left alone.
    struct ReplyOwner
    {
        QPointer<QNetworkReply> reply;
        ~ReplyOwner()
        {
            if (reply)
                reply->deleteLater();
        }
    };
    QNetworkReply *raw = network.get(downloadRequest(url, authorization, transferTimeout));
    const ReplyOwner owner{raw};
    auto body = std::make_shared<ZTCappedBody>();
    QObject::connect(raw, &QNetworkReply::readyRead, raw,
                     [raw, body, limit] { body->takeFrom(*raw, limit); });
    if (!raw->isFinished()) {
        // A reply that its manager deletes while it runs never finishes: its end ends the wait
        // too, later, and the owner then finds it gone.
        ZTCompletion ended;
        QObject::connect(raw, &QNetworkReply::finished, [ended]() mutable { ended.complete(); });
        QObject::connect(raw, &QObject::destroyed, [ended]() mutable { ended.complete(); });
        co_await ended;
    }
    if (!owner.reply)
        co_return ZTCappedGet{};
    body->takeFrom(*raw, limit);
    ZTCappedGet result;
    result.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (body->overlong)
        result.outcome = ZTCappedGet::Outcome::overlong;
    else if (raw->error() == QNetworkReply::NoError && result.status == 200) {
        result.outcome = ZTCappedGet::Outcome::loaded;
        result.bytes = std::move(body->bytes);
    }
    co_return result;
}

} // namespace zt
