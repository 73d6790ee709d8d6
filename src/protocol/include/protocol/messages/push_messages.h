#pragma once

#include "pkg_server_utils/entity_class.h"
#include "protocol/wire/wire_columns.h"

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

class CorvaneEntityCreated final : public WireRecord<CorvaneEntityCreated>,
                                   public EntityPush<CorvaneEntityCreated>
{
    ZT_WIRE_RECORD(CorvaneEntityCreated)

    qint64 id = 0;
    std::optional<qint64> parentId;
    qint64 customerId = 0;
    QString className;
};

class CorvaneEntityChanged final : public WireRecord<CorvaneEntityChanged>,
                                   public EntityPush<CorvaneEntityChanged>
{
    ZT_WIRE_RECORD(CorvaneEntityChanged)

    qint64 id = 0;
    qint64 customerId = 0;
    qint64 version = 0;
    std::optional<qint64> parentId;
    QString className;
    // Take the record even when the copy has the same version; a missing key reads as false.
    bool force = false;
};

class CorvaneEntityDeleted final : public WireRecord<CorvaneEntityDeleted>,
                                   public EntityPush<CorvaneEntityDeleted>
{
    ZT_WIRE_RECORD(CorvaneEntityDeleted)

    qint64 id = 0;
    qint64 customerId = 0;
    std::optional<qint64> parentId;
    QString className;
};

// The fields of a lock taken or released.
struct EntityLockEventFields
{
    qint64 id = 0;
    qint64 customerId = 0;
    qint64 userId = 0;
    QString className;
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

// The fields of an image made anew.
struct ImageChangedFields
{
    qint64 id = 0;
    qint64 version = 0;
    qint64 customerId = 0;
    QString className;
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

struct QueueCountFields
{
    qint64 count = 0;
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

class CorvaneMaintenanceMode final : public WireRecord<CorvaneMaintenanceMode>
{
    ZT_WIRE_RECORD(CorvaneMaintenanceMode)

    bool maintenance = false;
};

class CorvaneServerTime final : public WireRecord<CorvaneServerTime>
{
    ZT_WIRE_RECORD(CorvaneServerTime)

    ZTDateTime time;
};

// The server's lock of one record.
class CorvaneEntityLock final : public WireRecord<CorvaneEntityLock>
{
    ZT_WIRE_RECORD(CorvaneEntityLock)

    std::optional<qint64> id;
    qint64 customerId = 0;
    qint64 recordId = 0;
    QString className;
    std::optional<qint64> lockedBy;
};

} // namespace zt
