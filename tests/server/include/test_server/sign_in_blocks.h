#pragma once

#include "test_server/record_fixtures.h"

#include <QSet>

namespace zt {

// The users blocked after too many failed sign-in attempts, by user record id:
// corvaneUserPersister.blockedByFailedSignInRequests (user) answers the user's flag, for a
// session that may read the user's customer (403 otherwise); unblockFailedSignInRequests (user)
// clears it and answers true for an administrator of that customer (a user record of the
// caller's account in a group named "admin" of that customer) or an account of the root
// customer, and refuses everyone else with the server's typed error, the flag kept. The
// records' "serverState" lists the blocked users: "signInBlocked": [ids].
class SignInBlocks final
{
public:
    SignInBlocks(LoopbackServer &server, RecordFixtures &records);

    // Installs both answers and takes the blocks of the records' server state.
    void serve();
    void clear() { m_blocked.clear(); }

    void setBlocked(qint64 userId, bool blocked);
    bool isBlocked(qint64 userId) const { return m_blocked.contains(userId); }

private:
    HttpReply answerBlocked(const RecordedRequest &request) const;
    HttpReply answerUnblock(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QSet<qint64> m_blocked;
};

} // namespace zt
