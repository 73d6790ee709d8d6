#pragma once

#include "pkg_server_utils/entity_class.h"
#include "protocol/wire/wire_record.h"

#include <optional>

// The records that the server pushes about stored records and its own state. Each is fired
// unchanged on the event bus; receivers pick the ones of their entity class and customer.
namespace zt {

// Matching of a push by the entity class and customer that it concerns.
template <class Self>
class EntityPush
{
public:
    // The entity class named, or none for a name that is no entity class.
    std::optional<EntityClass> entityClass() const;
    // True when the push names exactly that class and customer.
    bool concerns(EntityClass klass, qint64 customerId) const
    {
        return self().customerId == customerId && self().className == entityClassName(klass);
    }
    // True when it concerns that class and record id.
    bool concernsRecord(EntityClass klass, qint64 id) const
    {
        return self().id == id && self().className == entityClassName(klass);
    }

private:
    const Self &self() const { return static_cast<const Self &>(*this); }
};

std::optional<EntityClass> entityClassOfName(const QString &className);

template <class Self>
std::optional<EntityClass> EntityPush<Self>::entityClass() const
{
    return entityClassOfName(self().className);
}

#define ZT_CORVANE_ENTITY_CREATED_COLUMNS(C, X)                                                    \
    C(qint64, id)                                                                                  \
    C(std::optional<qint64>, parentId)                                                             \
    C(qint64, customerId)                                                                          \
    C(QString, className)

class CorvaneEntityCreated final : public WireRecord<CorvaneEntityCreated>,
                                   public EntityPush<CorvaneEntityCreated>
{
    ZT_WIRE_RECORD(CorvaneEntityCreated, ZT_CORVANE_ENTITY_CREATED_COLUMNS)
};

#define ZT_CORVANE_ENTITY_CHANGED_COLUMNS(C, X)                                                    \
    C(qint64, id)                                                                                  \
    C(qint64, customerId)                                                                          \
    C(qint64, version)                                                                             \
    C(std::optional<qint64>, parentId)                                                             \
    C(QString, className)                                                                          \
    /* Take the record even when the copy has the same version; a missing key reads as false. */   \
    C(bool, force, kDefaultedFlag)

class CorvaneEntityChanged final : public WireRecord<CorvaneEntityChanged>,
                                   public EntityPush<CorvaneEntityChanged>
{
    ZT_WIRE_RECORD(CorvaneEntityChanged, ZT_CORVANE_ENTITY_CHANGED_COLUMNS)
};

#define ZT_CORVANE_ENTITY_DELETED_COLUMNS(C, X)                                                    \
    C(qint64, id)                                                                                  \
    C(qint64, customerId)                                                                          \
    C(std::optional<qint64>, parentId)                                                             \
    C(QString, className)

class CorvaneEntityDeleted final : public WireRecord<CorvaneEntityDeleted>,
                                   public EntityPush<CorvaneEntityDeleted>
{
    ZT_WIRE_RECORD(CorvaneEntityDeleted, ZT_CORVANE_ENTITY_DELETED_COLUMNS)
};

#define ZT_ENTITY_LOCK_EVENT_COLUMNS(C, X)                                                         \
    C(qint64, id)                                                                                  \
    C(qint64, customerId)                                                                          \
    C(qint64, userId)                                                                              \
    C(QString, className)

// The fields of a lock taken or released.
struct EntityLockEventFields
{
    ZT_RECORD_FIELDS(ZT_ENTITY_LOCK_EVENT_COLUMNS)
};

class CorvaneEntityLocked final : public EntityLockEventFields,
                                  public WireRecord<CorvaneEntityLocked>,
                                  public EntityPush<CorvaneEntityLocked>
{
    ZT_WIRE_RECORD(CorvaneEntityLocked)
};

class CorvaneEntityUnlocked final : public EntityLockEventFields,
                                    public WireRecord<CorvaneEntityUnlocked>,
                                    public EntityPush<CorvaneEntityUnlocked>
{
    ZT_WIRE_RECORD(CorvaneEntityUnlocked)
};

#define ZT_IMAGE_CHANGED_COLUMNS(C, X)                                                             \
    C(qint64, id)                                                                                  \
    C(qint64, version)                                                                             \
    C(qint64, customerId)                                                                          \
    C(QString, className)

// The fields of an image made anew.
struct ImageChangedFields
{
    ZT_RECORD_FIELDS(ZT_IMAGE_CHANGED_COLUMNS)
};

class CorvaneThumbnailChanged final : public ImageChangedFields,
                                      public WireRecord<CorvaneThumbnailChanged>,
                                      public EntityPush<CorvaneThumbnailChanged>
{
    ZT_WIRE_RECORD(CorvaneThumbnailChanged)
};

class CorvanePreviewChanged final : public ImageChangedFields,
                                    public WireRecord<CorvanePreviewChanged>,
                                    public EntityPush<CorvanePreviewChanged>
{
    ZT_WIRE_RECORD(CorvanePreviewChanged)
};

#define ZT_QUEUE_COUNT_COLUMNS(C, X) C(qint64, count)

struct QueueCountFields
{
    ZT_RECORD_FIELDS(ZT_QUEUE_COUNT_COLUMNS)
};

class CorvaneMailQueue final : public QueueCountFields, public WireRecord<CorvaneMailQueue>
{
    ZT_WIRE_RECORD(CorvaneMailQueue)
};

class CorvaneFutureCallQueue final : public QueueCountFields,
                                     public WireRecord<CorvaneFutureCallQueue>
{
    ZT_WIRE_RECORD(CorvaneFutureCallQueue)
};

#define ZT_CORVANE_MAINTENANCE_MODE_COLUMNS(C, X) C(bool, maintenance)

class CorvaneMaintenanceMode final : public WireRecord<CorvaneMaintenanceMode>
{
    ZT_WIRE_RECORD(CorvaneMaintenanceMode, ZT_CORVANE_MAINTENANCE_MODE_COLUMNS)
};

#define ZT_CORVANE_SERVER_TIME_COLUMNS(C, X) C(ZTDateTime, time)

class CorvaneServerTime final : public WireRecord<CorvaneServerTime>
{
    ZT_WIRE_RECORD(CorvaneServerTime, ZT_CORVANE_SERVER_TIME_COLUMNS)
};

#define ZT_CORVANE_ENTITY_LOCK_COLUMNS(C, X)                                                       \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(qint64, recordId)                                                                            \
    C(QString, className)                                                                          \
    C(std::optional<qint64>, lockedBy)

// The server's lock of one record.
class CorvaneEntityLock final : public WireRecord<CorvaneEntityLock>
{
    ZT_WIRE_RECORD(CorvaneEntityLock, ZT_CORVANE_ENTITY_LOCK_COLUMNS)
};

} // namespace zt
