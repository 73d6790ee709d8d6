#include "core/services/file_download_service.h"

#include "pkg_core_ui/zt_file_picker.h"
#include "protocol/client/client.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace zt {

QCoro::Task<std::optional<QString>> FileDownloadService::request(Client &client, qint64 customerId,
                                                                 qint64 fileId, qint64 version)
{
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getFileLink(host, customerId, fileId, version);
}

QCoro::Task<std::optional<QString>>
PreviewDownloadService::request(Client &client, qint64 customerId, qint64 fileId, qint64 version)
{
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getPreviewLink(host, StorageId::Persistent, customerId,
                                                            fileId, version, 0);
}

QCoro::Task<std::optional<QString>>
PreviewsDownloadService::request(Client &client, qint64 customerId, qint64 fileId, qint64 index,
                                 CorvaneFileStorageEnum storageId, qint64 version)
{
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getPreviewLink(host, storageIdOf(storageId),
                                                            customerId, fileId, version, index);
}

QCoro::Task<std::optional<QString>>
ThumbnailDownloadService::request(Client &client, qint64 customerId, qint64 fileId, qint64 version)
{
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getThumbnailLink(host, customerId, fileId, version);
}

QCoro::Task<std::optional<QString>> FontDownloadService::request(Client &client, qint64 customerId,
                                                                 qint64 fileId)
{
    const QString host = client.serverAddress().toString();
    co_return co_await client.corvaneStorage.getFontLink(host, customerId, fileId);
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
    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();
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
