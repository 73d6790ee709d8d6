#include "core/services/customer_image_service.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/services/file_download_service.h"
#include "pkg_core/zt_detach.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <exception>
#include <memory>

namespace zt {

CustomerImageService::CustomerImageService(QString what, Options options, QObject *owner)
    : QObject(owner)
    , m_what(std::move(what))
    , m_options(options)
    , m_network(new QNetworkAccessManager(this))
{}

void CustomerImageService::resolve(IFileDownloadService *downloads, qint64 customerId,
                                   qint64 fileId)
{
    cancel();
    if (downloads != nullptr)
        detach(doResolve(downloads, customerId, fileId), "resolving the customer image");
}

void CustomerImageService::cancel()
{
    m_version.drop();
    m_link.drop();
    m_key.drop();
    dropReply();
}

void CustomerImageService::dropReply()
{
    // A reply cut off from this object tells nothing any more, also of its abort.
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_reply = nullptr;
}

// `this` and the service (the scope's above the owner) are used only after an answer, which
// comes only while this object lives.
QCoro::Task<> CustomerImageService::doResolve(IFileDownloadService *downloads, qint64 customerId,
                                              qint64 id)
{
    const std::optional<CallResult<std::optional<qint64>>> version =
        co_await m_version.ask(downloads->fileVersion(
            customerId, id, QStringLiteral("Fetch the %1 file record %2").arg(m_what).arg(id)));
    // A failed call leaves what is shown; the call itself has reported the failure.
    if (!version || version->isFailed())
        co_return;
    const qint64 asked = version->valueOr(0);
    const std::optional<CallResult<std::optional<QString>>> link =
        co_await m_link.ask(ZTClientCallMixin::doClientCall(
            [downloads, customerId, id, asked] {
                return downloads->fileLink(customerId, id, asked);
            },
            QStringLiteral("Fetch the download link of the %1 file %2").arg(m_what).arg(id)));
    if (!link || link->isFailed())
        co_return;
    const std::optional<QString> answer = link->toOptional();
    const QPointer<CustomerImageService> self(this);
    const quint64 current = m_version.generation();
    Q_EMIT linked(answer);
    // A listener may have started another resolution meanwhile.
    if (!self || m_version.generation() != current || !answer)
        co_return;
    const QUrl url(*answer, QUrl::StrictMode);
    if (!isDownloadAddress(url)) {
        Q_EMIT failed(QStringLiteral("its link is no web address"));
        co_return;
    }
    const std::optional<std::optional<QByteArray>> key =
        co_await m_key.ask(downloads->authorizationFor(url));
    if (!key)
        co_return;
    if (!*key && downloads->isOwnOrigin(url))
        co_return; // the server's own files need the session key: nothing until it is known
    load(url, *key);
}

void CustomerImageService::load(QUrl url, const std::optional<QByteArray> &authorization)
{
    QNetworkReply *reply =
        m_network->get(downloadRequest(url, authorization, m_options.transferTimeout));
    m_reply = reply;
    auto body = std::make_shared<ZTCappedBody>();
    const qint64 limit = m_options.maxBytes;
    connect(reply, &QNetworkReply::readyRead, this,
            [reply, body, limit] { body->takeFrom(*reply, limit); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, limit] {
        reply->deleteLater();
        if (m_reply == reply)
            m_reply = nullptr;
        try {
            body->takeFrom(*reply, limit);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (body->overlong)
                Q_EMIT failed(QStringLiteral("the image is larger than %1 bytes").arg(limit));
            else if (reply->error() != QNetworkReply::NoError || status != 200)
                Q_EMIT failed(QStringLiteral("the download failed (status %1)").arg(status));
            else
                Q_EMIT loaded(body->bytes);
        } catch (const std::exception &error) {
            Q_EMIT failed(QString::fromUtf8(error.what()));
        } catch (...) {
            Q_EMIT failed(QStringLiteral("the image could not be taken"));
        }
    });
}

} // namespace zt
