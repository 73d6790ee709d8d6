/*
 * Supplies the type names of the protocol as two fixed lists. One is generated from the
 * ZT_WIRE_CLASSES table and follows it by itself; the other is written by hand and has to be kept
 * up to date by whoever adds a type. Each list is built on its first call and then returned by
 * reference, so callers share it for the life of the program.
 */
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/record_registry.h"

namespace zt {

// Takes the names of all four groups, enums and exceptions included, in table order. They are bare
// names, without '?' or List<> forms.
const QStringList &Protocol::recordClassNames()
{
    static const QStringList names = {
#define ZT_CLASS_NAME(Name) QStringLiteral(#Name),
        ZT_WIRE_CLASSES(ZT_CLASS_NAME, ZT_CLASS_NAME, ZT_CLASS_NAME, ZT_CLASS_NAME)
#undef ZT_CLASS_NAME
    };
    return names;
}

// The spelling is part of the name, since decoders are looked up by the exact string:
// "Map<int,int>" has no space after the comma. A nullable form is an entry of its own, as with
// "List<int>" and "List<int>?". In "List<String?>?" the inner mark belongs to the items and the
// outer one to the list. JsonBlob and BiggerInt stand here too; bindRecordTypes also binds them
// apart from the table.
const QStringList &Protocol::collectionTypeNames()
{
    static const QStringList names = {
        QStringLiteral("List<String>"),
        QStringLiteral("JsonBlob?"),
        QStringLiteral("List<int>?"),
        QStringLiteral("List<CorvaneCardMetadata>?"),
        QStringLiteral("List<CorvaneCustomerMetadata>?"),
        QStringLiteral("List<CorvaneDummyRecordMetadata>?"),
        QStringLiteral("List<CorvaneFileMetadata>?"),
        QStringLiteral("List<CorvaneFolderMetadata>?"),
        QStringLiteral("List<CorvaneHistoryMetadata>?"),
        QStringLiteral("List<CorvaneImportDefinitionMetadata>?"),
        QStringLiteral("List<CorvaneMetadataDefinitionMetadata>?"),
        QStringLiteral("List<CorvanePenrovaDefinitionMetadata>?"),
        QStringLiteral("List<CorvaneShopCartMetadata>?"),
        QStringLiteral("List<CorvaneShopCartItemMetadata>?"),
        QStringLiteral("List<CorvaneUserMetadata>?"),
        QStringLiteral("List<CorvaneUserGroupMetadata>?"),
        QStringLiteral("List<CorvaneUserSettingMetadata>?"),
        QStringLiteral("JsonBlob"),
        QStringLiteral("List<String?>?"),
        QStringLiteral("List<CorvanePdfBlockDim>"),
        QStringLiteral("Map<int,int>"),
        QStringLiteral("List<CorvaneFolder>"),
        QStringLiteral("List<int>"),
        QStringLiteral("List<String>?"),
        QStringLiteral("List<CorvaneValidationError>"),
        QStringLiteral("List<BrandListItem>"),
        QStringLiteral("List<bool>"),
        QStringLiteral("List<CorvaneChatMessage>"),
        QStringLiteral("List<CorvaneChatUser>"),
        QStringLiteral("List<CorvaneEmailAttachment>?"),
        QStringLiteral("List<CorvaneAddressCustomer>"),
        QStringLiteral("List<CorvaneAddressPlace>"),
        QStringLiteral("List<CorvaneEmailInfo>"),
        QStringLiteral("List<JsonBlob>"),
        QStringLiteral("List<CorvaneFile>"),
        QStringLiteral("List<FutureCallInfo>"),
        QStringLiteral("List<CorvaneMetadataDefinition>"),
        QStringLiteral("List<NominatimPlace>"),
        QStringLiteral("Map<String,dynamic>"),
        QStringLiteral("Map<String,String>"),
        QStringLiteral("List<List<String>>"),
        QStringLiteral("List<CorvaneUserSetting>"),
        QStringLiteral("BiggerInt"),
        QStringLiteral("BiggerInt?"),
    };
    return names;
}

} // namespace zt
