#include "core/services/record_cell_service.h"

#include "core/services/entity_lock_service.h"
#include "core/services/file_download_service.h"
#include "core/services/sign_in_block_service.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace zt {

namespace {

QCoro::Task<ZTImageDownload> download(std::shared_ptr<QNetworkAccessManager> network,
                                      QPointer<Client> client, QUrl url,
                                      ZTImageDownloadOptions options)
{
    ZTImageDownload result;
    if (!client || !isDownloadAddress(url))
        co_return result;
    const std::optional<QByteArray> key = co_await client->authorizationFor(url);
    if (!client)
        co_return result;
    // Never an empty header; the server's own files need the key, so without one nothing loads.
    const std::optional<QByteArray> authorization =
        key && !key->isEmpty() ? key : std::optional<QByteArray>();
    if (!authorization && client->isOwnOrigin(url))
        co_return result;
    const ZTCappedGet got = co_await cappedGet(*network, std::move(url), authorization,
                                               options.transferTimeout, options.maxBytes);
    result.status = got.status;
    switch (got.outcome) {
    case ZTCappedGet::Outcome::loaded:
        result.outcome = ZTImageDownload::Outcome::loaded;
        result.bytes = got.bytes;
        break;
    case ZTCappedGet::Outcome::overlong:
        result.outcome = ZTImageDownload::Outcome::overlong;
        break;
    case ZTCappedGet::Outcome::failed:
        result.outcome = ZTImageDownload::Outcome::failed;
        break;
    }
    co_return result;
}

} // namespace

RecordCellService::RecordCellService(Client &client)
    : m_client(client)
{}

RecordCellService::~RecordCellService() = default;

QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
RecordCellService::isLocked(qint64 customerId, QString className, qint64 recordId, QString what)
{
    return EntityLockService(m_client).isLocked(customerId, std::move(className), recordId,
                                                std::move(what));
}

QCoro::Task<CallResult<std::optional<CorvaneUser>>>
RecordCellService::findUser(qint64 customerId, qint64 userId, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, userId] {
            return client->corvaneUserPersister.findById(customerId, userId);
        },
        std::move(what));
}

QCoro::Task<CallResult<std::optional<QString>>>
RecordCellService::thumbnailLink(const CorvaneFile &file, QString what)
{
    return imageLink(&FileDownloadService::thumbnailLink, file, std::move(what));
}

QCoro::Task<CallResult<std::optional<QString>>>
RecordCellService::previewLink(const CorvaneFile &file, QString what)
{
    return imageLink(&FileDownloadService::previewLink, file, std::move(what));
}

QCoro::Task<CallResult<std::optional<QString>>>
RecordCellService::imageLink(LinkCall call, const CorvaneFile &file, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, call, customerId = file.customerId, id = file.id.value_or(0),
         version = file.version] {
            return (FileDownloadService(*client).*call)(customerId, id, version);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> RecordCellService::isStored(qint64 customerId, qint64 fileId,
                                                          QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, fileId] {
            return client->corvaneStorage.existsById(StorageId::Persistent, customerId, fileId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> RecordCellService::fileExists(qint64 customerId, qint64 parentId,
                                                            qint64 fileId, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, parentId, fileId] {
            return client->corvaneFilePersister.existsById(customerId, parentId, fileId);
        },
        std::move(what));
}

QCoro::Task<CallResult<void>>
RecordCellService::requestThumbnail(qint64 customerId, qint64 parentId, qint64 fileId, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, parentId, fileId] {
            return client->corvaneThumbnailGenerator.create(customerId, parentId, fileId);
        },
        std::move(what));
}

QCoro::Task<CallResult<void>> RecordCellService::requestPreview(qint64 customerId, qint64 parentId,
                                                                qint64 fileId, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, parentId, fileId] {
            return client->corvanePreviewGenerator.create(customerId, parentId, fileId, false);
        },
        std::move(what));
}

QCoro::Task<CallResult<qint64>> RecordCellService::folderCount(qint64 customerId, qint64 folderId,
                                                               QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, folderId] {
            return client->corvaneFolderPersister.getFolderCount(customerId, folderId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> RecordCellService::isSignInBlocked(CorvaneUser user)
{
    return SignInBlockService(m_client).isBlocked(std::move(user));
}

QCoro::Task<CallResult<bool>> RecordCellService::unblockSignIn(CorvaneUser user)
{
    return SignInBlockService(m_client).unblock(std::move(user));
}

QCoro::Task<ZTImageDownload> RecordCellService::downloadImage(QUrl url,
                                                              ZTImageDownloadOptions options)
{
    if (!m_network)
        m_network = std::shared_ptr<QNetworkAccessManager>(
            new QNetworkAccessManager, [](QNetworkAccessManager *n) { n->deleteLater(); });
    return download(m_network, QPointer<Client>(&m_client), std::move(url), options);
}

} // namespace zt
