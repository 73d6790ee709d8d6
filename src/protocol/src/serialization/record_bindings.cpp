/*
 * Binds the classes of the ZT_WIRE_CLASSES table to the two objects that decode them: a
 * SerializationManager, and the SerializableModelHelper that builds entities by name. The table
 * takes four macros, one for each group, in the order records, entities, enums, exceptions. What
 * is passed in a place decides what happens to that group. JsonBlob and BiggerInt are bound by
 * hand after the table.
 */
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/record_registry.h"
#include "protocol/serialization/serializable_model_helper.h"

#include "protocol/chat/chat_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/enums/wire_enums.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/generic/column.h"
#include "protocol/generic/entity_record.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/generic/i_metadata_object.h"
#include "protocol/generic/record_codec.h"
#include "protocol/generic/record_errors.h"
#include "protocol/messages/push_messages.h"
#include "protocol/metrics/metrics.h"
#include "protocol/payloads/payloads.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/talkbacks/talkbacks.h"
#include "protocol/vo/value_objects.h"
#include "protocol/wire/wire_columns.h"

#include "pkg_server_utils/json_blob.h"

namespace zt {

// The readers and writers are compiled with each record's table, not again here.
#define ZT_EXTERN_CODEC(Name) ZT_RECORD_CODEC(extern, Name)
// Enums sit in the third place of the table and get no extern codec.
#define ZT_NO_CODEC(Name)
ZT_WIRE_CLASSES(ZT_EXTERN_CODEC, ZT_EXTERN_CODEC, ZT_NO_CODEC, ZT_EXTERN_CODEC)
#undef ZT_EXTERN_CODEC
#undef ZT_NO_CODEC

// Every class of the client's own table (record_registry.h), bound to its reader and writer.
void bindRecordTypes(SerializationManager &manager)
{
// The registered name is the C++ class name as written, so renaming a class also changes its name
// in the manager.
#define ZT_BIND_RECORD(Name) manager.registerRecord<Name>(QStringLiteral(#Name));
// The member count is taken from EnumNames, so a member added there changes the registered count
// too.
#define ZT_BIND_ENUM(Name)                                                                         \
    manager.registerEnum<Name>(QStringLiteral(#Name), int(EnumNames<Name>::members.size()));
#define ZT_BIND_EXCEPTION(Name) manager.registerException<Name>(QStringLiteral(#Name));
    ZT_WIRE_CLASSES(ZT_BIND_RECORD, ZT_BIND_RECORD, ZT_BIND_ENUM, ZT_BIND_EXCEPTION)
#undef ZT_BIND_RECORD
#undef ZT_BIND_ENUM
#undef ZT_BIND_EXCEPTION
    manager.registerReader<JsonBlob>(
        QStringLiteral("JsonBlob"), SerializationManager::JsonKind::Object,
        [](const JsonValue &data) { return JsonBlob::fromMap(data); },
        [](const JsonBlob &blob) { return blob.value(); });
    manager.registerReader<BiggerInt>(
        QStringLiteral("BiggerInt"), SerializationManager::JsonKind::Object,
        [](const JsonValue &data) { return BiggerInt::fromJson(data); },
        [](const BiggerInt &value) { return value.toJson(); });
}

// Only the second group gets a builder. For names of the other three groups
// SerializableModelHelper::fromJson ends in EntityTypeNotImplemented.
void bindEntityBuilders(SerializableModelHelper &helper)
{
#define ZT_BIND_BUILDER(Name) helper.bind<Name>(QStringLiteral(#Name));
#define ZT_NOT_BUILT(Name)
    ZT_WIRE_CLASSES(ZT_NOT_BUILT, ZT_BIND_BUILDER, ZT_NOT_BUILT, ZT_NOT_BUILT)
#undef ZT_BIND_BUILDER
#undef ZT_NOT_BUILT
}

} // namespace zt
