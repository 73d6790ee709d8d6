#include "protocol/messages/push_messages.h"

#include "pkg_server_utils/errors.h"

namespace zt {

namespace {

template <class R>
ColumnTable<R> entityLockEventTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("id", &EntityLockEventFields::id)
        .add("customerId", &EntityLockEventFields::customerId)
        .add("userId", &EntityLockEventFields::userId)
        .add("className", &EntityLockEventFields::className)
        .build();
}

template <class R>
ColumnTable<R> imageChangedTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("id", &ImageChangedFields::id)
        .add("version", &ImageChangedFields::version)
        .add("customerId", &ImageChangedFields::customerId)
        .add("className", &ImageChangedFields::className)
        .build();
}

template <class R>
ColumnTable<R> queueCountTable(const char *className)
{
    return WireTableBuilder<R>(className).add("count", &QueueCountFields::count).build();
}

} // namespace

std::optional<EntityClass> entityClassOfName(const QString &className)
{
    try {
        return entityClassFromName(className);
    } catch (const ArgumentException &) {
        return std::nullopt;
    }
}

const ColumnTable<CorvaneEntityCreated> &CorvaneEntityCreated::columns()
{
    using R = CorvaneEntityCreated;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("parentId", &R::parentId)
                                            .add("customerId", &R::customerId)
                                            .add("className", &R::className)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEntityChanged> &CorvaneEntityChanged::columns()
{
    using R = CorvaneEntityChanged;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("version", &R::version)
                                            .add("parentId", &R::parentId)
                                            .add("className", &R::className)
                                            .addDefaultedFlag("force", &R::force)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEntityDeleted> &CorvaneEntityDeleted::columns()
{
    using R = CorvaneEntityDeleted;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("parentId", &R::parentId)
                                            .add("className", &R::className)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEntityLocked> &CorvaneEntityLocked::columns()
{
    static const auto table = entityLockEventTable<CorvaneEntityLocked>(kClassName);
    return table;
}

const ColumnTable<CorvaneEntityUnlocked> &CorvaneEntityUnlocked::columns()
{
    static const auto table = entityLockEventTable<CorvaneEntityUnlocked>(kClassName);
    return table;
}

const ColumnTable<CorvaneThumbnailChanged> &CorvaneThumbnailChanged::columns()
{
    static const auto table = imageChangedTable<CorvaneThumbnailChanged>(kClassName);
    return table;
}

const ColumnTable<CorvanePreviewChanged> &CorvanePreviewChanged::columns()
{
    static const auto table = imageChangedTable<CorvanePreviewChanged>(kClassName);
    return table;
}

const ColumnTable<CorvaneMailQueue> &CorvaneMailQueue::columns()
{
    static const auto table = queueCountTable<CorvaneMailQueue>(kClassName);
    return table;
}

const ColumnTable<CorvaneFutureCallQueue> &CorvaneFutureCallQueue::columns()
{
    static const auto table = queueCountTable<CorvaneFutureCallQueue>(kClassName);
    return table;
}

const ColumnTable<CorvaneMaintenanceMode> &CorvaneMaintenanceMode::columns()
{
    static const auto table = WireTableBuilder<CorvaneMaintenanceMode>(kClassName)
                                  .add("maintenance", &CorvaneMaintenanceMode::maintenance)
                                  .build();
    return table;
}

const ColumnTable<CorvaneServerTime> &CorvaneServerTime::columns()
{
    static const auto table = WireTableBuilder<CorvaneServerTime>(kClassName)
                                  .add("time", &CorvaneServerTime::time)
                                  .build();
    return table;
}

const ColumnTable<CorvaneEntityLock> &CorvaneEntityLock::columns()
{
    using R = CorvaneEntityLock;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("recordId", &R::recordId)
                                            .add("className", &R::className)
                                            .add("lockedBy", &R::lockedBy)
                                            .build();
    return table;
}

} // namespace zt
