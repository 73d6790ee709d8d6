#pragma once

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

// The address of a stored file's content: it fetches no bytes and caches nothing; the caller
// loads the link itself, with the Authorization header only where the client gives one.
class FileDownloadService final
{
public:
    // The link of that version of the file in the persistent storage, asked of the server with
    // the client's own address as host; none when the server has none. A failed call throws
    // the client's error.
    static QCoro::Task<std::optional<QString>> request(Client &client, qint64 customerId,
                                                       qint64 fileId, qint64 version);
};

// The other link services, alike: the first page's preview, one page's preview of a file with
// several, the thumbnail and a font's file (version 0).
struct PreviewDownloadService final
{
    static QCoro::Task<std::optional<QString>> request(Client &client, qint64 customerId,
                                                       qint64 fileId, qint64 version);
};
struct PreviewsDownloadService final
{
    static QCoro::Task<std::optional<QString>> request(Client &client, qint64 customerId,
                                                       qint64 fileId, qint64 index,
                                                       CorvaneFileStorageEnum storageId,
                                                       qint64 version);
};
struct ThumbnailDownloadService final
{
    static QCoro::Task<std::optional<QString>> request(Client &client, qint64 customerId,
                                                       qint64 fileId, qint64 version);
};
struct FontDownloadService final
{
    static QCoro::Task<std::optional<QString>> request(Client &client, qint64 customerId,
                                                       qint64 fileId);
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
