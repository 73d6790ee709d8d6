#include "test_server/answer_sequence.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/loopback_server.h"

namespace zt {

namespace {

QString sequenceKey(const QString &endpoint, const QString &method)
{
    return endpoint + QLatin1Char('\n') + method;
}

} // namespace

namespace answers {

HttpReply nullResult()
{
    return HttpReply{200, QByteArrayLiteral("null")};
}

HttpReply serverException(const CorvaneException &error, int status)
{
    return HttpReply{status, writeJson(JsonValue(JsonMap::create({
                                 {QStringLiteral("className"), QStringLiteral("CorvaneException")},
                                 {QStringLiteral("data"), error.toJson()},
                             })))};
}

HttpReply status(int code, QByteArray body)
{
    return HttpReply{code, std::move(body), QByteArrayLiteral("text/plain")};
}

HttpReply stall()
{
    HttpReply reply;
    reply.stall = true;
    return reply;
}

} // namespace answers

void LoopbackServer::setAnswerSequence(const QString &endpoint, const QString &method,
                                       QList<HttpReply> replies)
{
    if (replies.isEmpty())
        m_sequences.remove(sequenceKey(endpoint, method));
    else
        m_sequences.insert(sequenceKey(endpoint, method), std::move(replies));
}

std::optional<HttpReply> LoopbackServer::takeSequencedAnswer(const RecordedRequest &request)
{
    const auto found = m_sequences.find(sequenceKey(request.endpoint, request.method));
    if (found == m_sequences.end())
        return std::nullopt;
    HttpReply reply = found->takeFirst();
    if (found->isEmpty())
        m_sequences.erase(found); // used up: the method's normal answer from now on
    return reply;
}

} // namespace zt
