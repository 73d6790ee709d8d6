/*
 * Guards writes to user records on the test server and refuses to delete one that another user has
 * locked. serve() hands mayWrite to the record store as its write rule and takes over both delete
 * methods. answerDelete asks lockedByOther first and then passes the request on to the store. The
 * rule and the handlers keep this object's address, so it must outlive them.
 */
#include "test_server/user_records.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {

namespace user_records {

const QString kUserClass = QStringLiteral("CorvaneUser");

HttpReply refusal(const QString &why)
{
    return answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, why));
}

} // namespace user_records

using namespace user_records;

void UserRecords::serve()
{
    // An update has to pass for both records: an admin of customer 2 who sends customerId 3 passes
    // on the stored record but needs rights to the sent one as well. A side that is null counts as
    // passed.
    m_records.setWriteRule(
        kUserClass, [this](const QByteArray &auth, const JsonMap *sent, const JsonMap *stored) {
            return (!sent || mayWrite(auth, *sent)) && (!stored || mayWrite(auth, *stored));
        });
    const QString persister = RecordFixtures::persisterOf(kUserClass);
    for (const QString &method : {QStringLiteral("delete"), QStringLiteral("deleteById")}) {
        m_server.setHandler(persister, method, [this, method](const RecordedRequest &request) {
            return answerDelete(request, method);
        });
    }
}

bool UserRecords::mayWrite(const QByteArray &authorization, const JsonMap &user) const
{
    const qint64 customerId = user.value(u"customerId").toInt();
    const std::optional<qint64> own = m_records.customerOfAccount(authorization);
    // A root customer id of 0 or less gives nobody this right.
    if (own && m_records.rootCustomerId() > 0 && *own == m_records.rootCustomerId())
        return true;
    const std::optional<qint64> account = m_server.accountOf(authorization);
    if (!account)
        return false;
    if (user.value(u"userInfo").isInt() && user.value(u"userInfo").toInt() == *account)
        return true; // his own record
    const std::optional<qint64> caller = m_records.userIdOf(authorization);
    const JsonMapPtr record = caller ? m_records.record(kUserClass, *caller) : nullptr;
    const JsonList *groups = record ? record->value(u"userGroupIds").listIf() : nullptr;
    for (const JsonValue &id : groups ? *groups : JsonList()) {
        // The group must belong to the record's customer: an admin group of customer 3 gives no
        // right to a record of customer 2.
        const JsonMapPtr group = m_records.record(QStringLiteral("CorvaneUserGroup"), id.toInt());
        if (!group || group->value(u"customerId").toInt() != customerId)
            continue;
        const QString name = group->value(u"name").toString();
        if (name == u"admin" || name == u"dev")
            return true;
    }
    return false;
}

bool UserRecords::lockedByOther(const QByteArray &authorization, qint64 customerId, qint64 id) const
{
    const std::optional<qint64> caller = m_records.userIdOf(authorization);
    for (const EntityLocks::Lock &lock : m_locks.locks()) {
        // A caller without a user id can't own a lock, so any lock on the record then counts as
        // another's.
        if (lock.customerId == customerId && lock.className == kUserClass && lock.recordId == id &&
            (!caller || lock.userId != *caller))
            return true;
    }
    return false;
}

HttpReply UserRecords::answerDelete(const RecordedRequest &request, const QString &method)
{
    const QByteArray auth = request.http.header("authorization");
    qint64 customerId = request.argument(u"customerId").toInt();
    qint64 id = request.argument(u"id").toInt();
    if (method == u"delete") {
        // A delete carries the whole record: the first argument that holds a map gives both ids,
        // whatever its name.
        for (const QString &name : request.argumentNames()) {
            if (const JsonMapPtr user = request.argument(name).toMap()) {
                customerId = user->value(u"customerId").toInt();
                id = user->value(u"id").toInt();
                break;
            }
        }
    }
    if (m_records.mayRead(auth, customerId) && lockedByOther(auth, customerId, id))
        return refusal(QStringLiteral("The user record is locked by another user"));
    return m_records.answerUnary(kUserClass, method, request);
}

} // namespace zt
