/*
 * Answers whether failed sign-ins have blocked a user, and lets an administrator lift such a
 * block. serve() registers both calls on the persister of the user class and fills m_blocked from
 * the server state of the record fixtures. Both answers take the user record from the request's
 * arguments, check read access to its customer and then consult or change that shared set through
 * its id.
 */
#include "test_server/sign_in_blocks.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {

namespace {

const QString kBlockedUserClass = QStringLiteral("CorvaneUser");

// The user record of the request, whatever the argument's name.
JsonMapPtr userArgument(const RecordedRequest &request)
{
    if (!request.arguments)
        return {};
    for (const auto &[name, value] : *request.arguments) {
        if (const JsonMapPtr user = value.toMap())
            return user;
    }
    return {};
}

} // namespace

SignInBlocks::SignInBlocks(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void SignInBlocks::serve()
{
    const QString users = RecordFixtures::persisterOf(kBlockedUserClass);
    m_server.setHandler(users, QStringLiteral("blockedByFailedSignInRequests"),
                        [this](const RecordedRequest &request) { return answerBlocked(request); });
    m_server.setHandler(users, QStringLiteral("unblockFailedSignInRequests"),
                        [this](const RecordedRequest &request) { return answerUnblock(request); });
    // A server state without this list adds no blocks; setBlocked() can still add them later.
    if (const JsonList *blocked = m_records.serverState().value(u"signInBlocked").listIf()) {
        for (const JsonValue &id : *blocked)
            setBlocked(id.toInt(), true);
    }
}

// Membership in the set is the whole state, so blocking twice or lifting an absent block changes
// nothing.
void SignInBlocks::setBlocked(qint64 userId, bool blocked)
{
    if (blocked)
        m_blocked.insert(userId);
    else
        m_blocked.remove(userId);
}

HttpReply SignInBlocks::answerBlocked(const RecordedRequest &request) const
{
    const JsonMapPtr user = userArgument(request);
    // The null test must come first, because the access check reads customerId from the user.
    if (!user || !m_records.mayRead(request.http.header("authorization"),
                                    user->value(u"customerId").toInt()))
        return HttpReply{403, {}, {}};
    return HttpReply{200, writeJson(JsonValue(isBlocked(user->value(u"id").toInt())))};
}

HttpReply SignInBlocks::answerUnblock(const RecordedRequest &request)
{
    const JsonMapPtr user = userArgument(request);
    const QByteArray authorization = request.http.header("authorization");
    if (!user || !m_records.mayRead(authorization, user->value(u"customerId").toInt()))
        return HttpReply{403, {}, {}};
    // Read access alone is not enough here: a reader who does not administer the customer gets a
    // server exception, not the 403 above.
    if (!m_records.administers(authorization, user->value(u"customerId").toInt()))
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown,
                             QStringLiteral("Only an administrator lifts a sign-in block")));
    setBlocked(user->value(u"id").toInt(), false);
    // The answer is true even if the user was not blocked.
    return HttpReply{200, writeJson(JsonValue(true))};
}

} // namespace zt
