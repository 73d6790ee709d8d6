/*
 * Works out which user records change when the users linked to a store are chosen anew, and saves
 * them under one lock. `changes` compares the linked with the chosen ids and has `edited` make an
 * altered copy of each user that differs. `apply` then locks those users together, sends the
 * updates one after another, stops at the first that is not saved and gives the lock back. A link
 * sits in two fields of a user, one single and one multiple, and `edited` changes both in one go.
 */
#include "core/dialogs/zt_dna_users_diff.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <QSet>

namespace zt {

namespace dna_users_diff {

const QString kUserClass = QStringLiteral("CorvaneUser");

bool isRecordId(qint64 id)
{
    return id > 0;
}

// A link value that does not read as ids counts as none.
qint64 singleOf(const CorvaneUser &user, const QString &field)
{
    try {
        return user.getInteger(field, 0);
    } catch (const std::exception &) {
        return 0;
    }
}

QList<qint64> multipleOf(const CorvaneUser &user, const QString &field)
{
    try {
        return user.getIntegers(field);
    } catch (const std::exception &) {
        return {};
    }
}

// A user without a group list is in no group. An empty `groups` matches nobody either, so
// `isOffered` offers no user when there are no campaign groups.
bool inAny(const CorvaneUser &user, const QList<qint64> &groups)
{
    if (!user.userGroupIds)
        return false;
    for (const qint64 group : *user.userGroupIds) {
        if (groups.contains(group))
            return true;
    }
    return false;
}

} // namespace dna_users_diff

// Order does not count: [1, 2] and [2, 1] are the same. The size check tells [1, 1] from [1],
// which the sets alone would treat as equal.
bool ZTDnaUsersDiff::sameIds(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() &&
           QSet<qint64>(a.begin(), a.end()) == QSet<qint64>(b.begin(), b.end());
}

// Linked ids come first in their own order, followed by the newly chosen ones: linked [3, 5] and
// chosen [5, 7] give [3, 5, 7].
QList<qint64> ZTDnaUsersDiff::affectedIds(const QList<qint64> &linked, const QList<qint64> &chosen)
{
    QList<qint64> ids = linked;
    for (const qint64 id : chosen) {
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

bool ZTDnaUsersDiff::isOffered(const CorvaneUser &user, const QList<qint64> &chosen,
                               const QList<qint64> &campaignGroups,
                               const QList<qint64> &excludedGroups)
{
    return user.active && !chosen.contains(user.id.value_or(0)) &&
           dna_users_diff::inAny(user, campaignGroups) &&
           !dna_users_diff::inAny(user, excludedGroups);
}

std::optional<CorvaneUser> ZTDnaUsersDiff::edited(const CorvaneUser &user, qint64 dnaRecordId,
                                                  bool added, const Links &links)
{
    // The field names come from the two definitions, so without both of them there is nothing to
    // write to.
    if (!links.single || !links.multiple)
        return std::nullopt;
    CorvaneUser copy = user;
    // The definition ids go into the copy so that the record lists the fields it is about to
    // carry. They do not count as a change: if neither link field changes, the copy is dropped.
    copy.addMetadataDefinitionId(*links.single);
    copy.addMetadataDefinitionId(*links.multiple);
    const QString singleField = links.single->name;
    const QString multipleField = links.multiple->name;
    const qint64 single = dna_users_diff::singleOf(user, singleField);
    QList<qint64> multiple = dna_users_diff::multipleOf(user, multipleField);
    bool changed = false;
    if (added) {
        // A single link that is already set stays as it is. Adding 9 to single 4 and multiple [4]
        // gives 4 and [4, 9]; adding it to 0 and [] gives 9 and [9].
        if (!dna_users_diff::isRecordId(single)) {
            copy.setField(singleField, dnaRecordId);
            changed = true;
        }
        if (!multiple.contains(dnaRecordId)) {
            multiple.append(dnaRecordId);
            copy.setField(multipleField, multiple);
            changed = true;
        }
    } else {
        // Only the first of the store's entries goes.
        if (multiple.removeOne(dnaRecordId)) {
            copy.setField(multipleField, multiple);
            changed = true;
        }
        // The single link moves on to the first store left, else to none.
        if (single == dnaRecordId) {
            // This relies on the removal above having been done. With single 4 and multiple [4,
            // 9], removing 4 leaves [9] and the single link becomes 9; removing 9 after that gives
            // 0 and [].
            copy.setField(singleField, multiple.isEmpty() ? qint64(0) : multiple.first());
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return copy;
}

QList<CorvaneUser> ZTDnaUsersDiff::changes(const QList<qint64> &linked, const QList<qint64> &chosen,
                                           qint64 dnaRecordId, const Links &links,
                                           const UserById &byId)
{
    QList<CorvaneUser> copies;
    // An empty result also stands for missing definitions or a missing lookup, and `apply` answers
    // an empty list with `saved`.
    if (sameIds(linked, chosen) || !links.single || !links.multiple || !byId)
        return copies;
    for (const qint64 id : affectedIds(linked, chosen)) {
        const bool wasLinked = linked.contains(id);
        const bool isChosen = chosen.contains(id);
        // A user on both sides keeps the link. With linked [3, 5] and chosen [5, 7], 5 is skipped,
        // 3 is edited as a removal and 7 as an addition.
        if (wasLinked == isChosen)
            continue;
        const User user = byId(id);
        if (!user)
            continue;
        if (std::optional<CorvaneUser> copy = edited(*user, dnaRecordId, isChosen, links))
            copies.append(std::move(*copy));
    }
    return copies;
}

QCoro::Task<ZTDnaUsersDiff::Applied> ZTDnaUsersDiff::apply(ZTLockContext context,
                                                           QList<CorvaneUser> changes)
{
    if (changes.isEmpty())
        co_return Applied::saved;
    QList<qint64> ids;
    for (const CorvaneUser &user : changes)
        ids.append(user.id.value_or(0));
    // The ids are locked in one call before the first update, so a refused lock leaves every
    // record untouched.
    const CallResult<bool> locked = co_await ZTSelectionLock::lockOrRelease(
        ZTSelectionLock::Kind::all, context, dna_users_diff::kUserClass, ids);
    // lockMultiple takes what nobody else holds even when it answers false: given back.
    ZTSelectionLock lock = ZTSelectionLock::adopt(context, dna_users_diff::kUserClass,
                                                  locked.isFailed() ? QList<qint64>() : ids);
    if (!locked.isAnswered() || !locked.value()) {
        if (locked.isAnswered())
            co_await lock.doUnlockAllEntities();
        if (context.bus)
            context.bus->fire(
                SimpleErrorEvent{context.texts().notAllRecordsLocked(), std::nullopt});
        co_return Applied::refused;
    }
    Applied applied = Applied::saved;
    for (const CorvaneUser &user : changes) {
        // The client is looked up again in each round, since it can be destroyed while the
        // previous update is awaited.
        const QPointer<Client> client = context.client;
        if (!client) {
            applied = Applied::failed;
            break;
        }
        const CallResult<bool> saved = co_await ZTClientCallMixin::doClientCall(
            [client, user] { return client->corvaneUserPersister.update(user); },
            QStringLiteral("update(user %1)").arg(user.id.value_or(0)));
        if (saved.isAnswered() && saved.value())
            continue;
        // A failed call carries its own error to report. An answer of false, or no answer, has
        // none, so the general message is fired instead.
        if (context.bus) {
            if (saved.isFailed())
                ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *saved.failure());
            else
                context.bus->fire(SimpleErrorEvent{
                    CorvaneText::of(context.language).recordNotSaved(), std::nullopt});
        }
        // Updates already stored are not taken back. If the second of three fails, the first
        // remains saved, the third is not sent, and the result is `failed`.
        applied = Applied::failed;
        break;
    }
    // The loop is left with `break` and not with a return, so that this release is reached after a
    // failure too.
    co_await lock.doUnlockAllEntities();
    co_return applied;
}

} // namespace zt
