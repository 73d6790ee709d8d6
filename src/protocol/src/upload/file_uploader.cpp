#include "protocol/upload/file_uploader.h"

#include "pkg_core/json_value.h"
#include "pkg_core/not_implemented_exception.h"
#include "pkg_core/zt_delete_later.h"
#include "pkg_server_utils/errors.h"
#include "protocol/client/client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>
#include <optional>

namespace zt {

namespace {

const JsonValue *member(const JsonMap &map, QStringView key)
{
    const JsonValue *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

void requireOptionalText(const JsonMap &map, QStringView key)
{
    const JsonValue *value = member(map, key);
    if (value && !value->isString())
        throw TypeException(QStringLiteral("The upload description's \"") + key +
                            QStringLiteral("\" must be a text"));
}

QUrl parseUrl(const JsonMap &map)
{
    const JsonValue *value = member(map, u"url");
    if (!value || !value->isString())
        throw TypeException(QStringLiteral("The upload description's \"url\" must be a text"));
    // The address comes from the server: only a web address is posted to, never a local file
    // or another scheme. The text itself stays out of the message, as it may carry a token.
    const QUrl url(*value->stringIf(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        throw FormatException(QStringLiteral("The upload url is not a valid absolute address"));
    if (url.scheme() != u"http" && url.scheme() != u"https")
        throw FormatException(QStringLiteral("The upload url must be an http or https address"));
    return url;
}

void reportProgress(const ProgressCallback &progress, qint64 sent, qint64 total)
{
    if (!progress)
        return;
    // Called from a network signal: the callback's error must not reach the event loop.
    try {
        progress(uploadPercent(sent, total), sent, total);
    } catch (const std::exception &error) {
        CorvaneFileUploader::logger().log(Level::SEVERE,
                                          QStringLiteral("Upload progress callback failed: ") +
                                              QString::fromUtf8(error.what()));
    }
}

} // namespace

int uploadPercent(qint64 sent, qint64 total)
{
    return total > 0 ? static_cast<int>(sent * 100 / total) : 100;
}

UploadDescription UploadDescription::parse(const QString &text)
{
    JsonValue json;
    try {
        json = parseJson(text);
    } catch (const JsonParseError &error) {
        throw FormatException(QString::fromUtf8(error.what()));
    }
    const JsonMap *map = json.mapIf();
    if (!map)
        throw TypeException(QStringLiteral("The upload description must be a JSON object, not ") +
                            json.typeName());

    UploadDescription description;
    const JsonValue *type = member(*map, u"type");
    if (type && type->toString() == u"binary")
        description.type = UploadType::binary;
    else if (type && type->toString() == u"multipart")
        description.type = UploadType::multipart;
    else
        throw FormatException(QStringLiteral("Missing type, can be binary or multipart"));

    description.url = parseUrl(*map);

    if (description.type == UploadType::multipart) {
        // Read and checked, not used: only binary uploads are sent.
        requireOptionalText(*map, u"field");
        requireOptionalText(*map, u"file-name");
        const JsonValue *fields = member(*map, u"request-fields");
        if (!fields || !fields->isMap())
            throw TypeException(
                QStringLiteral("The upload description's \"request-fields\" must be an object"));
    }
    return description;
}

UploaderAlreadyUsedError::UploaderAlreadyUsedError()
    : ProtocolError(QStringLiteral("Data has already been uploaded using this FileUploader."))
{}

CorvaneFileUploader::CorvaneFileUploader(const QString &descriptionText, UploadTimeouts timeouts)
    : m_description(UploadDescription::parse(descriptionText))
    , m_timeouts(timeouts)
{}

QCoro::Task<bool> CorvaneFileUploader::upload(Client &client, QByteArray bytes,
                                              ProgressCallback progress)
{
    // Marked before the first wait, so that a second call fails even while the first runs.
    if (m_used)
        throw UploaderAlreadyUsedError();
    m_used = true;
    if (m_description.type == UploadType::multipart)
        throw NotImplementedException();

    const QUrl url = m_description.url;
    const UploadTimeouts timeouts = m_timeouts;
    // The address comes from the server and may name another host: the key goes only to the
    // server's own origin (empty there when signed out); anywhere else there is no header.
    const bool ownOrigin = client.isOwnOrigin(url);
    const std::optional<QByteArray> authorization = co_await client.authorizationFor(url);

    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(bytes.size()));
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/octet-stream"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*"));
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("Keep-Alive"));
    if (ownOrigin)
        request.setRawHeader(QByteArrayLiteral("authorization"),
                             authorization.value_or(QByteArray("")));
    // A redirect would carry the body to wherever it points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    // Its own manager, so that its connections go with it whatever the outcome.
    ZTLaterPtr<QNetworkAccessManager> network(new QNetworkAccessManager);
    ZTLaterPtr<QNetworkReply> reply(network->post(request, bytes));
    QNetworkReply *raw = reply.get();

    // Qt reports the body's progress but not when an empty body is out: then the connect
    // limit runs until the answer's head arrives.
    bool receiving = false;
    bool expired = false;
    qint64 reported = -1;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, raw, [&expired, raw] {
        expired = true;
        // Aborting finishes the reply at once and resumes this coroutine, which owns the
        // timer: leave the timer's signal first.
        QTimer::singleShot(0, raw, &QNetworkReply::abort);
    });
    const auto startReceiving = [&] {
        timer.start(timeouts.receive);
        if (receiving)
            return;
        receiving = true;
        // An empty body has no progress of its own; it is out once the answer comes.
        if (bytes.isEmpty())
            reportProgress(progress, 0, 0);
    };
    QObject::connect(raw, &QNetworkReply::uploadProgress, &timer, [&](qint64 sent, qint64 total) {
        // Qt reports (0, 0) at the end, and may repeat the last report; neither says more.
        if (total <= 0 || receiving || sent == reported)
            return;
        reported = sent;
        reportProgress(progress, sent, total);
        if (sent >= total)
            startReceiving();
        else
            timer.start(timeouts.send);
    });
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &timer, startReceiving);
    QObject::connect(raw, &QNetworkReply::readyRead, &timer, startReceiving);
    timer.start(timeouts.connect);

    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();
    timer.stop();

    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool succeeded = !expired && raw->error() == QNetworkReply::NoError && status == 200;
    if (!succeeded) {
        // Neither the address nor Qt's error text (which repeats it) is logged: it may carry
        // a token.
        logger().log(Level::WARNING,
                     expired ? QStringLiteral("Upload timed out")
                     : status != 0
                         ? QStringLiteral("Upload answered with status ") + QString::number(status)
                         : QStringLiteral("Upload failed with network error ") +
                               QString::number(static_cast<int>(raw->error())));
    }
    reply.reset();
    network->clearConnectionCache();
    co_return succeeded;
}

} // namespace zt
