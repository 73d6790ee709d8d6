/*
 * Defines the column tables of the push messages and a lookup of entity classes that does not
 * throw on an unknown name. The lock and unlock events, the two image events and the two queue
 * events share one column list per pair, so a change to one message changes its partner.
 */
#include "protocol/messages/push_messages.h"

#include "pkg_server_utils/errors.h"
#include "protocol/wire/wire_columns.h"

namespace zt {

// Catches just the ArgumentException of entityClassFromName(); other exceptions still reach the
// caller.
std::optional<EntityClass> entityClassOfName(const QString &className)
{
    try {
        return entityClassFromName(className);
    } catch (const ArgumentException &) {
        return std::nullopt;
    }
}

ZT_RECORD_TABLE(CorvaneEntityCreated, ZT_CORVANE_ENTITY_CREATED_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityChanged, ZT_CORVANE_ENTITY_CHANGED_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityDeleted, ZT_CORVANE_ENTITY_DELETED_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityLocked, ZT_ENTITY_LOCK_EVENT_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityUnlocked, ZT_ENTITY_LOCK_EVENT_COLUMNS)

ZT_RECORD_TABLE(CorvaneThumbnailChanged, ZT_IMAGE_CHANGED_COLUMNS)

ZT_RECORD_TABLE(CorvanePreviewChanged, ZT_IMAGE_CHANGED_COLUMNS)

ZT_RECORD_TABLE(CorvaneMailQueue, ZT_QUEUE_COUNT_COLUMNS)

ZT_RECORD_TABLE(CorvaneFutureCallQueue, ZT_QUEUE_COUNT_COLUMNS)

ZT_RECORD_TABLE(CorvaneMaintenanceMode, ZT_CORVANE_MAINTENANCE_MODE_COLUMNS)

ZT_RECORD_TABLE(CorvaneServerTime, ZT_CORVANE_SERVER_TIME_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityLock, ZT_CORVANE_ENTITY_LOCK_COLUMNS)

} // namespace zt
