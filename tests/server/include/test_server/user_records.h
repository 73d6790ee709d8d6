#pragma once

#include "test_server/entity_locks.h"
#include "test_server/record_fixtures.h"

namespace zt {

// The rights on user records: a user record is written by an administrator or a developer of
// its customer (a user record in a group named "admin" or "dev" of that customer), by an
// account of the root customer, or, for his own record, by the user it belongs to. A refusal
// is the server's typed error and writes nothing. Delete and deleteById are also refused, the
// same way, while another user holds the record's lock.
class UserRecords final
{
public:
    UserRecords(LoopbackServer &server, RecordFixtures &records, EntityLocks &locks)
        : m_server(server)
        , m_records(records)
        , m_locks(locks)
    {}

    // After the records are loaded (a clear drops the rule).
    void serve();

    // Whether the session may write that user record (the one sent or the stored one).
    bool mayWrite(const QByteArray &authorization, const JsonMap &user) const;

private:
    HttpReply answerDelete(const RecordedRequest &request, const QString &method);
    bool lockedByOther(const QByteArray &authorization, qint64 customerId, qint64 id) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    EntityLocks &m_locks;
};

} // namespace zt
