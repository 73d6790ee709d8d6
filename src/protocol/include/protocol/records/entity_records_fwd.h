#pragma once

// The stored entity records and their metadata records by name, for headers that only hold or
// pass them (RecordPtr<T>, references); entity_records.h defines them.
namespace zt {

#define ZT_DECLARE_ENTITY_RECORD(Name)                                                             \
    class Name;                                                                                    \
    class Name##Metadata;

ZT_DECLARE_ENTITY_RECORD(CorvaneCard)
ZT_DECLARE_ENTITY_RECORD(CorvaneCustomer)
ZT_DECLARE_ENTITY_RECORD(CorvaneDummyRecord)
ZT_DECLARE_ENTITY_RECORD(CorvaneFile)
ZT_DECLARE_ENTITY_RECORD(CorvaneFolder)
ZT_DECLARE_ENTITY_RECORD(CorvaneHistory)
ZT_DECLARE_ENTITY_RECORD(CorvaneImportDefinition)
ZT_DECLARE_ENTITY_RECORD(CorvaneMetadataDefinition)
ZT_DECLARE_ENTITY_RECORD(CorvanePenrovaDefinition)
ZT_DECLARE_ENTITY_RECORD(CorvaneShopCart)
ZT_DECLARE_ENTITY_RECORD(CorvaneShopCartItem)
ZT_DECLARE_ENTITY_RECORD(CorvaneUser)
ZT_DECLARE_ENTITY_RECORD(CorvaneUserGroup)
ZT_DECLARE_ENTITY_RECORD(CorvaneUserSetting)

#undef ZT_DECLARE_ENTITY_RECORD

} // namespace zt
