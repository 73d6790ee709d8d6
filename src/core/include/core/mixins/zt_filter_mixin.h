#pragma once

#include "protocol/generic/i_database_object.h"

#include <QList>
#include <QSet>

namespace zt {

class ZTUserInfoModel;

// Narrows a list to the records the signed-in user may see, by the user-info model's rules.
// These rules decide only what a list shows: nothing is loaded, skipped or allowed because of
// them. The results keep the items' order; getters must give the same set on every call.
struct ZTFilterMixin
{
    // The record's user groups: none, or groups the user-info model admits (root users, users
    // in one of the named groups).
    static bool isValidForUserGroups(const ZTUserInfoModel &model, const QSet<qint64> &groupIds);
    // The record is not another user's link ("#user:<id>;"), and its users are none or name the
    // signed-in user.
    static bool isValidForUserId(const ZTUserInfoModel &model, const IDatabaseObject &record,
                                 const QSet<qint64> &userIds);
    // The record list's test of both: the user rule, then the group rule unless an
    // administrator looks at user records.
    static bool isVisibleForUser(const ZTUserInfoModel &model, const IDatabaseObject &record);

    template <class T, class IsActive>
    static QList<T> filterInactive(const QList<T> &items, IsActive isActive)
    {
        QList<T> kept;
        for (const T &item : items) {
            if (isActive(item))
                kept.append(item);
        }
        return kept;
    }
    template <class T, class GroupsOf>
    static QList<T> filterIsValidForUserGroups(const ZTUserInfoModel &model, const QList<T> &items,
                                               GroupsOf groupsOf)
    {
        QList<T> kept;
        for (const T &item : items) {
            if (isValidForUserGroups(model, groupsOf(item)))
                kept.append(item);
        }
        return kept;
    }
    // Items are records or pointers to records.
    template <class T, class UsersOf>
    static QList<T> filterIsValidForUserId(const ZTUserInfoModel &model, const QList<T> &items,
                                           UsersOf usersOf)
    {
        QList<T> kept;
        for (const T &item : items) {
            if (isValidForUserId(model, recordOf(item), usersOf(item)))
                kept.append(item);
        }
        return kept;
    }

    // A record's id list as a set; none gives the empty set.
    static QSet<qint64> idSet(const std::optional<QList<qint64>> &ids)
    {
        return ids ? QSet<qint64>(ids->cbegin(), ids->cend()) : QSet<qint64>();
    }

private:
    static const IDatabaseObject &recordOf(const IDatabaseObject &record) { return record; }
    template <class P>
    static const IDatabaseObject &recordOf(const P &pointer)
    {
        return *pointer;
    }
};

} // namespace zt
