#include "core/mixins/zt_filter_mixin.h"

#include "core/models/zt_user_info_model.h"
#include "protocol/records/entity_records.h"

namespace zt {

bool ZTFilterMixin::isValidForUserGroups(const ZTUserInfoModel &model, const QSet<qint64> &groupIds)
{
    if (groupIds.isEmpty())
        return true;
    QList<ZTUserGroupRef> groups;
    groups.reserve(groupIds.size());
    for (const qint64 id : groupIds)
        groups.append(ZTUserGroupRef(id));
    return model.isValidForUserGroups(groups, true);
}

bool ZTFilterMixin::isValidForUserId(const ZTUserInfoModel &model, const IDatabaseObject &record,
                                     const QSet<qint64> &userIds)
{
    if (!model.isValidForUser(record))
        return false;
    if (userIds.isEmpty())
        return true;
    return model.isValidForUsers(FieldValue(QList<qint64>(userIds.cbegin(), userIds.cend())));
}

bool ZTFilterMixin::isVisibleForUser(const ZTUserInfoModel &model, const IDatabaseObject &record)
{
    // Every listed record passes here at each recompute: most have no user or group list, and
    // those make no set.
    const bool users = record.userIds && !record.userIds->isEmpty();
    if (users ? !isValidForUserId(model, record, idSet(record.userIds))
              : !model.isValidForUser(record))
        return false;
    if (record.klass() == EntityClass::CorvaneUser && model.isAdministrator())
        return true;
    if (!record.userGroupIds || record.userGroupIds->isEmpty())
        return true;
    return isValidForUserGroups(model, idSet(record.userGroupIds));
}

} // namespace zt
