#pragma once

#include "core/edit/zt_selection_lock.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

// Which users are linked to one store record of the shop DNA, through the user's single link
// field (one store id) and multiple link field (a list of store ids), without a screen: who the
// pick list offers, what a changed choice writes into each user, and the saves under one lock.
// It works on copies: the records it is given, which a store holds, are never written.
class ZTDnaUsersDiff final
{
public:
    ZT_DECLARE_LOGGER("ZTDnaUsersSelectDialog")

    using User = std::shared_ptr<const CorvaneUser>;
    using UserById = std::function<User(qint64 id)>;

    // The two link fields' definitions.
    struct Links
    {
        std::shared_ptr<const CorvaneMetadataDefinition> single;
        std::shared_ptr<const CorvaneMetadataDefinition> multiple;
    };

    // The same ids, whatever their order.
    static bool sameIds(const QList<qint64> &a, const QList<qint64> &b);
    // The linked ids in their order, then the chosen ones not among them.
    static QList<qint64> affectedIds(const QList<qint64> &linked, const QList<qint64> &chosen);
    // An active user of a campaign group in none of the excluded groups, not chosen yet.
    static bool isOffered(const CorvaneUser &user, const QList<qint64> &chosen,
                          const QList<qint64> &campaignGroups, const QList<qint64> &excludedGroups);

    // A copy of the user with the store linked (added) or unlinked, the two definitions listed
    // on it; none when neither link field changes.
    static std::optional<CorvaneUser> edited(const CorvaneUser &user, qint64 dnaRecordId,
                                             bool added, const Links &links);
    // The copies to save, in the order of affectedIds: the users added or removed whose links
    // change, those the lookup does not know skipped. Empty when the ids are the same.
    static QList<CorvaneUser> changes(const QList<qint64> &linked, const QList<qint64> &chosen,
                                      qint64 dnaRecordId, const Links &links, const UserById &byId);

    enum class Applied {
        saved,   // every copy stored (or none to store)
        refused, // not every user could be locked: nothing stored
        failed,  // a save failed or was refused: the ones before it are stored
    };
    // Locks the users (lockMultiple) before the first save, saves them one at a time, each
    // awaited, and releases the lock once, at the end or at the first failure. A refused lock
    // says "Not all records could be locked" and releases what it asked for; a failed save is
    // reported as the call's failure, a refused one as "Record not saved".
    static QCoro::Task<Applied> apply(ZTLockContext context, QList<CorvaneUser> changes);
};

} // namespace zt
