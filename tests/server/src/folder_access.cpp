/*
 * Guards the access lists of a stored folder: its user groups and its metadata definitions. The
 * write rule compares the sent folder with the stored one, and when either list differs it asks
 * that the caller's account belong to the root customer, or that the caller's user be in a group
 * of the folder's customer named admin or manager.
 */
#include "test_server/folder_access.h"

#include "test_server/record_fixtures.h"

namespace zt {

namespace {

const QString kAccessFolderClass = QStringLiteral("CorvaneFolder");
const QString kAccessUserClass = QStringLiteral("CorvaneUser");
const QString kAccessGroupClass = QStringLiteral("CorvaneUserGroup");

// The ids of a list field, in order; an absent or null list is the empty one.
QList<qint64> accessIds(const JsonMap &record, QStringView key)
{
    QList<qint64> ids;
    if (const JsonList *list = record.value(key).listIf()) {
        for (const JsonValue &id : *list)
            ids.append(id.toInt());
    }
    return ids;
}

bool mayChangeAccess(const RecordFixtures &records, const QByteArray &authorization,
                     qint64 customerId)
{
    const std::optional<qint64> own = records.customerOfAccount(authorization);
    // The root id must be positive, so a root id of 0 matches no account.
    if (own && records.rootCustomerId() > 0 && *own == records.rootCustomerId())
        return true;
    const std::optional<qint64> caller = records.userIdOf(authorization);
    const JsonMapPtr user = caller ? records.record(kAccessUserClass, *caller) : nullptr;
    if (!user)
        return false;
    for (const qint64 id : accessIds(*user, u"userGroupIds")) {
        const JsonMapPtr group = records.record(kAccessGroupClass, id);
        if (group && group->value(u"customerId").toInt() == customerId &&
            (group->value(u"name").toString() == u"admin" ||
             group->value(u"name").toString() == u"manager"))
            return true;
    }
    return false;
}

} // namespace

void serveFolderAccess(RecordFixtures &records)
{
    records.addWriteRule(
        kAccessFolderClass,
        [&records](const QByteArray &authorization, const JsonMap *sent, const JsonMap *stored) {
            // With one side missing there is nothing to compare, and this rule has no objection.
            if (!sent || !stored)
                return true;
            // Order counts: [1, 2] against [2, 1] is a change, while an absent list equals an
            // empty one.
            const bool changes =
                accessIds(*sent, u"userGroupIds") != accessIds(*stored, u"userGroupIds") ||
                accessIds(*sent, u"metadataDefinitionIds") !=
                    accessIds(*stored, u"metadataDefinitionIds");
            // The customer is taken from the stored folder, so the sent record cannot choose whose
            // groups are looked at.
            return !changes ||
                   mayChangeAccess(records, authorization, stored->value(u"customerId").toInt());
        });
}

} // namespace zt
