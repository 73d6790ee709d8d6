#pragma once

#include "protocol/client/client.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zt::detail {

// Sends the client's unary requests from a thread of its own. The network layer reads a
// request's body through the thread that sent it, and answers through it in pieces: on the UI
// thread a request waited for every paint queued before it, and the answer's pieces came
// between the window's events.
class HttpWorker final : public QObject
{
    Q_OBJECT
public:
    explicit HttpWorker(ClientTimeouts timeouts);
    ~HttpWorker() override;

    // In the worker's thread. One answer per call: answered, once. A body that does not
    // encode is not sent: its exception goes into `unencoded` before the answer (no status).
    void send(quint64 call, QNetworkRequest request, const std::function<QByteArray()> &body,
              std::exception_ptr &unencoded);
    // In the worker's thread: every reply ends without an answer.
    void abortAll();

Q_SIGNALS:
    // The status (none when the server sent no status line), the body, the error text, and
    // the phase's limit in milliseconds when it ran out (else -1).
    void answered(quint64 call, bool hasStatus, int status, const QByteArray &body,
                  const QString &error, qint64 expiredMs);

private:
    ClientTimeouts m_timeouts;
    QNetworkAccessManager *m_network = nullptr; // made in the worker's thread when first used
    QHash<quint64, QNetworkReply *> m_replies;
};

} // namespace zt::detail
