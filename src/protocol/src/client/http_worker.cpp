/*
 * Posts requests on the worker's thread and reports each outcome through answered. send() encodes
 * the body, starts the request and guards it with one timer that is reused for two phases.
 * m_replies holds the running requests, so abortAll can end them silently when the worker is
 * destroyed.
 */
#include "http_worker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <optional>

namespace zt::detail {

HttpWorker::HttpWorker(ClientTimeouts timeouts)
    : m_timeouts(timeouts)
{}

HttpWorker::~HttpWorker()
{
    abortAll();
}

// Must run in the worker's thread, because the network manager made here belongs to the thread
// that makes it.
void HttpWorker::send(quint64 call, QNetworkRequest request,
                      const std::function<QByteArray()> &body, std::exception_ptr &unencoded)
{
    QByteArray bytes;
    try {
        bytes = body();
    } catch (...) {
        unencoded = std::current_exception();
        Q_EMIT answered(call, false, 0, QByteArray(), QStringLiteral("the request did not encode"),
                        -1);
        return;
    }
    request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->post(request, bytes);
    m_replies.insert(call, reply);

    // One timer per phase: getting the request out, then getting the status line and headers.
    // Reading the body has no limit.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    struct Phase
    {
        std::chrono::milliseconds limit;
        std::optional<std::chrono::milliseconds> expired;
    };
    auto phase = std::make_shared<Phase>(Phase{m_timeouts.connection, std::nullopt});
    connect(timer, &QTimer::timeout, reply, [phase, reply] {
        // Records which limit ran out before aborting; the finished handler uses it to tell a
        // timeout from other failures.
        phase->expired = phase->limit;
        // Aborting finishes the reply at once: leave the timer's signal first.
        QTimer::singleShot(0, reply, &QNetworkReply::abort);
    });
    // Once the request is out, the same timer restarts with the answer limit. With limits of 5 s
    // and 30 s, a request sent after 2 s has 30 more seconds to get its headers.
    connect(reply, &QNetworkReply::requestSent, timer, [this, timer, phase] {
        phase->limit = m_timeouts.answer;
        timer->start(phase->limit);
    });
    connect(reply, &QNetworkReply::metaDataChanged, timer, &QTimer::stop);
    timer->start(phase->limit);

    connect(reply, &QNetworkReply::finished, this, [this, call, reply, timer, phase] {
        timer->stop();
        m_replies.remove(call);
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const qint64 expired = phase->expired ? qint64(phase->expired->count()) : -1;
        // An expired limit wins over a status. A 404 has a valid status although Qt also marks the
        // reply as an error, so it is answered with its body.
        if (expired < 0 && status.isValid())
            Q_EMIT answered(call, true, status.toInt(), reply->readAll(), QString(), -1);
        else
            Q_EMIT answered(call, false, 0, QByteArray(), reply->errorString(), expired);
    });
}

void HttpWorker::abortAll()
{
    // The map is emptied before the loop, so nothing can change it during the iteration.
    const QHash<quint64, QNetworkReply *> replies = std::exchange(m_replies, {});
    for (QNetworkReply *reply : replies) {
        // Comes before abort(), which emits finished at once and would otherwise send an answer.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace zt::detail
