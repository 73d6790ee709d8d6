#include "core/services/customer_image_service.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/services/file_download_service.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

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

void CustomerImageService::resolve(Client *client, qint64 customerId, qint64 fileId)
{
    m_client = client;
    detach(doResolve(customerId, fileId, ++m_generation), "resolving the customer image");
}

void CustomerImageService::cancel()
{
    ++m_generation; // nothing still under way is given out
    if (m_reply)
        m_reply->abort();
}

QCoro::Task<> CustomerImageService::doResolve(qint64 customerId, qint64 id, quint64 generation)
{
    QPointer<CustomerImageService> self(this);
    Client *client = m_client;
    if (client == nullptr)
        co_return;
    const CallResult<std::optional<CorvaneFile>> file = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, id] { return client->corvaneFilePersister.findById(customerId, id); },
        QStringLiteral("Fetch the %1 file record %2").arg(m_what).arg(id));
    // A failed call leaves what is shown; the call itself has reported the failure.
    if (!self || generation != m_generation || file.isFailed())
        co_return;
    const qint64 version = file.isAnswered() ? file->version : 0;
    const CallResult<std::optional<QString>> link = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, id, version] {
            return FileDownloadService::request(*client, customerId, id, version);
        },
        QStringLiteral("Fetch the download link of the %1 file %2").arg(m_what).arg(id));
    if (!self || generation != m_generation || link.isFailed())
        co_return;
    if (m_reply)
        m_reply->abort();
    const std::optional<QString> answer = link.toOptional();
    Q_EMIT linked(answer);
    if (self && generation == m_generation && answer)
        detach(load(QUrl(*answer, QUrl::StrictMode), generation), "loading the customer image");
}

QCoro::Task<> CustomerImageService::load(QUrl url, quint64 generation)
{
    Client *client = m_client;
    if (!client || !isDownloadAddress(url)) {
        Q_EMIT failed(QStringLiteral("its link is no web address"));
        co_return;
    }
    QPointer<CustomerImageService> self(this);
    const std::optional<QByteArray> authorization = co_await client->authorizationFor(url);
    if (!self || generation != m_generation)
        co_return;
    if (!authorization && client->isOwnOrigin(url))
        co_return; // the server's own files need the session key: nothing until it is known

    QNetworkReply *reply =
        m_network->get(downloadRequest(url, authorization, m_options.transferTimeout));
    m_reply = reply;
    auto body = std::make_shared<ZTCappedBody>();
    const qint64 limit = m_options.maxBytes;
    connect(reply, &QNetworkReply::readyRead, this,
            [reply, body, limit] { body->takeFrom(*reply, limit); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, limit, generation] {
        reply->deleteLater();
        try {
            body->takeFrom(*reply, limit);
            if (generation != m_generation)
                return; // a later resolution took over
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
