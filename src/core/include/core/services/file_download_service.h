#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/enums/wire_enums.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkReply;
class QUrl;

class QNetworkAccessManager;

namespace zt {

class Client;

// The addresses of a stored file's content, as downloads ask them: they fetch no bytes and
// cache nothing; the caller loads the link itself, with the Authorization header only where
// authorizationFor gives one. Provided in the root scope. Each link is asked of the server with
// the client's own address as host; none when the server has none. A failed call throws the
// client's error.
class IFileDownloadService
{
public:
    virtual ~IFileDownloadService() = default;

    // The link of that version of the file in the persistent storage.
    virtual QCoro::Task<std::optional<QString>> fileLink(qint64 customerId, qint64 fileId,
                                                         qint64 version) = 0;
    // The first page's preview.
    virtual QCoro::Task<std::optional<QString>> previewLink(qint64 customerId, qint64 fileId,
                                                            qint64 version) = 0;
    // One page's preview of a file with several.
    virtual QCoro::Task<std::optional<QString>> pageLink(qint64 customerId, qint64 fileId,
                                                         qint64 index,
                                                         CorvaneFileStorageEnum storageId,
                                                         qint64 version) = 0;
    virtual QCoro::Task<std::optional<QString>> thumbnailLink(qint64 customerId, qint64 fileId,
                                                              qint64 version) = 0;
    // A font's file (version 0).
    virtual QCoro::Task<std::optional<QString>> fontLink(qint64 customerId, qint64 fileId) = 0;
    // The version of the stored file record, for its link; none when the server holds no such
    // record. Through the call wrapper, which logs and reports a failure under `what`.
    virtual QCoro::Task<CallResult<std::optional<qint64>>>
    fileVersion(qint64 customerId, qint64 fileId, QString what) = 0;
    // The Authorization header for a link: the server's own origin only, none while no key is
    // known or elsewhere.
    virtual QCoro::Task<std::optional<QByteArray>> authorizationFor(QUrl url) = 0;
    virtual bool isOwnOrigin(const QUrl &url) const = 0;
};

// Over the program's client, which outlives it; each call takes the client as it starts.
class FileDownloadService final : public IFileDownloadService
{
public:
    explicit FileDownloadService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<std::optional<QString>> fileLink(qint64 customerId, qint64 fileId,
                                                 qint64 version) override;
    QCoro::Task<std::optional<QString>> previewLink(qint64 customerId, qint64 fileId,
                                                    qint64 version) override;
    QCoro::Task<std::optional<QString>> pageLink(qint64 customerId, qint64 fileId, qint64 index,
                                                 CorvaneFileStorageEnum storageId,
                                                 qint64 version) override;
    QCoro::Task<std::optional<QString>> thumbnailLink(qint64 customerId, qint64 fileId,
                                                      qint64 version) override;
    QCoro::Task<std::optional<QString>> fontLink(qint64 customerId, qint64 fileId) override;
    QCoro::Task<CallResult<std::optional<qint64>>> fileVersion(qint64 customerId, qint64 fileId,
                                                               QString what) override;
    QCoro::Task<std::optional<QByteArray>> authorizationFor(QUrl url) override;
    bool isOwnOrigin(const QUrl &url) const override;

private:
    Client &m_client;
};

// The storage kind of a call's argument.
StorageId storageIdOf(CorvaneFileStorageEnum storage);

// Whether a link can be loaded at all: an absolute http or https address with a host.
bool isDownloadAddress(const QUrl &url);

// The GET of a link: no redirect is followed (neither the key nor the body leaves for another
// address), the transfer gives up after the time-out, and the Authorization header goes along
// only when given (Client::authorizationFor gives it for the server's own origin only).
QNetworkRequest downloadRequest(const QUrl &url, const std::optional<QByteArray> &authorization,
                                std::chrono::milliseconds transferTimeout);

// The body of a download, read as it arrives and never held past a limit: the first byte
// beyond it aborts the reply and marks the body overlong.
struct ZTCappedBody
{
    QByteArray bytes;
    bool overlong = false;

    // Takes what the reply has ready; call it on every readyRead and once at the end.
    void takeFrom(QNetworkReply &reply, qint64 limit);
};

// What one capped GET gave.
struct ZTCappedGet
{
    enum class Outcome {
        loaded,   // status 200, the whole body within the limit
        failed,   // any other status, a time-out or a transport error
        overlong, // the body ran past the limit: aborted, nothing kept
    };
    Outcome outcome = Outcome::failed;
    int status = 0;
    QByteArray bytes; // the whole body when loaded
};

// The GET of downloadRequest, its body read through a ZTCappedBody of `limit` bytes. The
// manager must outlive the call.
QCoro::Task<ZTCappedGet> cappedGet(QNetworkAccessManager &network, QUrl url,
                                   std::optional<QByteArray> authorization,
                                   std::chrono::milliseconds transferTimeout, qint64 limit);

} // namespace zt
