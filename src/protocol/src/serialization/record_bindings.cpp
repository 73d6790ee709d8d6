#include "protocol/serialization/protocol.h"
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

// Every record of the client's own class-name table, bound to its reader and writer. A record
// missing here decodes as "No deserialization found for type ...".
void bindRecordTypes(SerializationManager &manager)
{
    manager.registerRecord<CorvaneCard>(QStringLiteral("CorvaneCard"));
    manager.registerRecord<CorvaneCustomer>(QStringLiteral("CorvaneCustomer"));
    manager.registerRecord<CorvaneDummyRecord>(QStringLiteral("CorvaneDummyRecord"));
    manager.registerRecord<CorvaneFile>(QStringLiteral("CorvaneFile"));
    manager.registerRecord<CorvaneFolder>(QStringLiteral("CorvaneFolder"));
    manager.registerRecord<CorvaneHistory>(QStringLiteral("CorvaneHistory"));
    manager.registerRecord<CorvaneImportDefinition>(QStringLiteral("CorvaneImportDefinition"));
    manager.registerRecord<CorvaneMetadataDefinition>(QStringLiteral("CorvaneMetadataDefinition"));
    manager.registerRecord<CorvanePenrovaDefinition>(QStringLiteral("CorvanePenrovaDefinition"));
    manager.registerRecord<CorvaneShopCart>(QStringLiteral("CorvaneShopCart"));
    manager.registerRecord<CorvaneShopCartItem>(QStringLiteral("CorvaneShopCartItem"));
    manager.registerRecord<CorvaneUser>(QStringLiteral("CorvaneUser"));
    manager.registerRecord<CorvaneUserGroup>(QStringLiteral("CorvaneUserGroup"));
    manager.registerRecord<CorvaneUserSetting>(QStringLiteral("CorvaneUserSetting"));
    manager.registerRecord<CorvaneCardMetadata>(QStringLiteral("CorvaneCardMetadata"));
    manager.registerRecord<CorvaneCustomerMetadata>(QStringLiteral("CorvaneCustomerMetadata"));
    manager.registerRecord<CorvaneDummyRecordMetadata>(
        QStringLiteral("CorvaneDummyRecordMetadata"));
    manager.registerRecord<CorvaneFileMetadata>(QStringLiteral("CorvaneFileMetadata"));
    manager.registerRecord<CorvaneFolderMetadata>(QStringLiteral("CorvaneFolderMetadata"));
    manager.registerRecord<CorvaneHistoryMetadata>(QStringLiteral("CorvaneHistoryMetadata"));
    manager.registerRecord<CorvaneImportDefinitionMetadata>(
        QStringLiteral("CorvaneImportDefinitionMetadata"));
    manager.registerRecord<CorvaneMetadataDefinitionMetadata>(
        QStringLiteral("CorvaneMetadataDefinitionMetadata"));
    manager.registerRecord<CorvanePenrovaDefinitionMetadata>(
        QStringLiteral("CorvanePenrovaDefinitionMetadata"));
    manager.registerRecord<CorvaneShopCartMetadata>(QStringLiteral("CorvaneShopCartMetadata"));
    manager.registerRecord<CorvaneShopCartItemMetadata>(
        QStringLiteral("CorvaneShopCartItemMetadata"));
    manager.registerRecord<CorvaneUserMetadata>(QStringLiteral("CorvaneUserMetadata"));
    manager.registerRecord<CorvaneUserGroupMetadata>(QStringLiteral("CorvaneUserGroupMetadata"));
    manager.registerRecord<CorvaneUserSettingMetadata>(
        QStringLiteral("CorvaneUserSettingMetadata"));
    manager.registerRecord<CorvaneEntityLock>(QStringLiteral("CorvaneEntityLock"));
    manager.registerRecord<MachineMetrics>(QStringLiteral("MachineMetrics"));
    manager.registerRecord<QueueMetrics>(QStringLiteral("QueueMetrics"));
    manager.registerRecord<CorvaneEntityChanged>(QStringLiteral("CorvaneEntityChanged"));
    manager.registerRecord<CorvaneEntityCreated>(QStringLiteral("CorvaneEntityCreated"));
    manager.registerRecord<CorvaneEntityDeleted>(QStringLiteral("CorvaneEntityDeleted"));
    manager.registerRecord<CorvaneEntityLocked>(QStringLiteral("CorvaneEntityLocked"));
    manager.registerRecord<CorvaneEntityUnlocked>(QStringLiteral("CorvaneEntityUnlocked"));
    manager.registerRecord<CorvaneFutureCallQueue>(QStringLiteral("CorvaneFutureCallQueue"));
    manager.registerRecord<CorvaneMailQueue>(QStringLiteral("CorvaneMailQueue"));
    manager.registerRecord<CorvaneMaintenanceMode>(QStringLiteral("CorvaneMaintenanceMode"));
    manager.registerRecord<CorvanePreviewChanged>(QStringLiteral("CorvanePreviewChanged"));
    manager.registerRecord<CorvaneServerTime>(QStringLiteral("CorvaneServerTime"));
    manager.registerRecord<CorvaneThumbnailChanged>(QStringLiteral("CorvaneThumbnailChanged"));
    manager.registerRecord<CorvaneChatAreYouThere>(QStringLiteral("CorvaneChatAreYouThere"));
    manager.registerRecord<CorvaneChatMessage>(QStringLiteral("CorvaneChatMessage"));
    manager.registerRecord<CorvaneChatUserEntered>(QStringLiteral("CorvaneChatUserEntered"));
    manager.registerRecord<CorvaneChatUserLeft>(QStringLiteral("CorvaneChatUserLeft"));
    manager.registerRecord<CorvaneChatWhoIsThere>(QStringLiteral("CorvaneChatWhoIsThere"));
    manager.registerRecord<CorvaneChatMessages>(QStringLiteral("CorvaneChatMessages"));
    manager.registerRecord<CorvaneChatUser>(QStringLiteral("CorvaneChatUser"));
    manager.registerRecord<CorvaneChatUsers>(QStringLiteral("CorvaneChatUsers"));
    manager.registerRecord<CorvaneAdminActivateScriptsTalkback>(
        QStringLiteral("CorvaneAdminActivateScriptsTalkback"));
    manager.registerRecord<CorvaneAdminActivateServerTalkback>(
        QStringLiteral("CorvaneAdminActivateServerTalkback"));
    manager.registerRecord<CorvaneCampaignCreateAllUserOrderFoldersTalkback>(
        QStringLiteral("CorvaneCampaignCreateAllUserOrderFoldersTalkback"));
    manager.registerRecord<CorvaneCampaignCreateProductionPackageTalkback>(
        QStringLiteral("CorvaneCampaignCreateProductionPackageTalkback"));
    manager.registerRecord<CorvaneDnaGetHistoryChangesTalkback>(
        QStringLiteral("CorvaneDnaGetHistoryChangesTalkback"));
    manager.registerRecord<CorvaneEntityTalkback>(QStringLiteral("CorvaneEntityTalkback"));
    manager.registerRecord<CorvaneGenericProgressTalkback>(
        QStringLiteral("CorvaneGenericProgressTalkback"));
    manager.registerRecord<CorvaneJsonImporterTalkback>(
        QStringLiteral("CorvaneJsonImporterTalkback"));
    manager.registerRecord<CorvaneSpreadsheetImportTalkback>(
        QStringLiteral("CorvaneSpreadsheetImportTalkback"));
    manager.registerRecord<CorvaneWarmupFileCacheTalkback>(
        QStringLiteral("CorvaneWarmupFileCacheTalkback"));
    manager.registerRecord<CorvaneDeleteRecursiveResult>(
        QStringLiteral("CorvaneDeleteRecursiveResult"));
    manager.registerRecord<CorvaneDnaHistoryChangesResult>(
        QStringLiteral("CorvaneDnaHistoryChangesResult"));
    manager.registerRecord<CorvaneEntityLocksAreLockedResult>(
        QStringLiteral("CorvaneEntityLocksAreLockedResult"));
    manager.registerRecord<CorvaneEntityLocksIsLockedResult>(
        QStringLiteral("CorvaneEntityLocksIsLockedResult"));
    manager.registerRecord<CorvaneFileStackResult>(QStringLiteral("CorvaneFileStackResult"));
    manager.registerRecord<CorvaneFontInfoResult>(QStringLiteral("CorvaneFontInfoResult"));
    manager.registerRecord<CorvaneJsonImporterResult>(QStringLiteral("CorvaneJsonImporterResult"));
    manager.registerRecord<CorvanePdfBlockDim>(QStringLiteral("CorvanePdfBlockDim"));
    manager.registerRecord<CorvanePdfMediaboxResult>(QStringLiteral("CorvanePdfMediaboxResult"));
    manager.registerRecord<CorvanePdfTrimboxResult>(QStringLiteral("CorvanePdfTrimboxResult"));
    manager.registerRecord<CorvaneSimpleOrderProcessorResult>(
        QStringLiteral("CorvaneSimpleOrderProcessorResult"));
    manager.registerRecord<CorvaneSpreadsheetImportResult>(
        QStringLiteral("CorvaneSpreadsheetImportResult"));
    manager.registerRecord<CorvaneStockItemHistoryFetchResult>(
        QStringLiteral("CorvaneStockItemHistoryFetchResult"));
    manager.registerRecord<CorvaneStorageDescriptionResult>(
        QStringLiteral("CorvaneStorageDescriptionResult"));
    manager.registerRecord<CorvaneValidationError>(QStringLiteral("CorvaneValidationError"));
    manager.registerRecord<CorvaneValidationResult>(QStringLiteral("CorvaneValidationResult"));
    manager.registerRecord<CorvaneCampaignManagerInfoResult>(
        QStringLiteral("CorvaneCampaignManagerInfoResult"));
    manager.registerRecord<CorvaneCampaignUploaderInfoResult>(
        QStringLiteral("CorvaneCampaignUploaderInfoResult"));
    manager.registerRecord<CorvaneCampaignUserOrderInfoResult>(
        QStringLiteral("CorvaneCampaignUserOrderInfoResult"));
    manager.registerRecord<CorvaneCampaignEmailLijstDnaItem>(
        QStringLiteral("CorvaneCampaignEmailLijstDnaItem"));
    manager.registerRecord<CorvaneSimpleOrderProcessorParameters>(
        QStringLiteral("CorvaneSimpleOrderProcessorParameters"));
    manager.registerRecord<MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload>(
        QStringLiteral("MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload"));
    manager.registerRecord<MailCampaignWeekDeadlineToAllManagersFutureCallPayload>(
        QStringLiteral("MailCampaignWeekDeadlineToAllManagersFutureCallPayload"));
    manager.registerRecord<PdflibWendrikScriptingPayload>(
        QStringLiteral("PdflibWendrikScriptingPayload"));
    manager.registerRecord<RabbitMqPdflibBlocksGeneratorPayload>(
        QStringLiteral("RabbitMqPdflibBlocksGeneratorPayload"));
    manager.registerRecord<RabbitMqPreviewGeneratorPayload>(
        QStringLiteral("RabbitMqPreviewGeneratorPayload"));
    manager.registerRecord<RabbitMqPenrovaGeneratorPayload>(
        QStringLiteral("RabbitMqPenrovaGeneratorPayload"));
    manager.registerRecord<RabbitMqThumbnailGeneratorPayload>(
        QStringLiteral("RabbitMqThumbnailGeneratorPayload"));
    manager.registerRecord<CorvaneAddress>(QStringLiteral("CorvaneAddress"));
    manager.registerRecord<CorvaneAddressCustomer>(QStringLiteral("CorvaneAddressCustomer"));
    manager.registerRecord<CorvaneAddressPlace>(QStringLiteral("CorvaneAddressPlace"));
    manager.registerRecord<CorvaneCrashReport>(QStringLiteral("CorvaneCrashReport"));
    manager.registerRecord<CorvaneStockItemHistory>(QStringLiteral("CorvaneStockItemHistory"));
    manager.registerRecord<CachedBool>(QStringLiteral("CachedBool"));
    manager.registerRecord<CachedInt>(QStringLiteral("CachedInt"));
    manager.registerRecord<CachedString>(QStringLiteral("CachedString"));
    manager.registerRecord<CorvaneEmailAttachment>(QStringLiteral("CorvaneEmailAttachment"));
    manager.registerRecord<CorvaneEmailInfo>(QStringLiteral("CorvaneEmailInfo"));
    manager.registerRecord<FutureCallInfo>(QStringLiteral("FutureCallInfo"));
    manager.registerRecord<NominatimPlace>(QStringLiteral("NominatimPlace"));
    manager.registerRecord<NominatimViewBox>(QStringLiteral("NominatimViewBox"));
    manager.registerRecord<BrandListItem>(QStringLiteral("BrandListItem"));
    manager.registerRecord<BrandListItems>(QStringLiteral("BrandListItems"));
    manager.registerEnum<CorvaneAddressEnum>(QStringLiteral("CorvaneAddressEnum"), 2);
    manager.registerEnum<CorvaneFileStorageEnum>(QStringLiteral("CorvaneFileStorageEnum"), 2);
    manager.registerEnum<CorvaneSimpleOrderProcessorStatusEnum>(
        QStringLiteral("CorvaneSimpleOrderProcessorStatusEnum"), 5);
    manager.registerEnum<CorvaneExceptionEnum>(QStringLiteral("CorvaneExceptionEnum"), 21);
    manager.registerException<CorvaneException>(QStringLiteral("CorvaneException"));
    manager.registerReader<JsonBlob>(
        QStringLiteral("JsonBlob"), SerializationManager::JsonKind::Object,
        [](const JsonValue &data) { return JsonBlob::fromMap(data); },
        [](const JsonBlob &blob) { return blob.value(); });
    manager.registerReader<BiggerInt>(
        QStringLiteral("BiggerInt"), SerializationManager::JsonKind::Object,
        [](const JsonValue &data) { return BiggerInt::fromJson(data); },
        [](const BiggerInt &value) { return value.toJson(); });
}

void bindEntityBuilders(SerializableModelHelper &helper)
{
    helper.bind<CorvaneCard>(QStringLiteral("CorvaneCard"));
    helper.bind<CorvaneCustomer>(QStringLiteral("CorvaneCustomer"));
    helper.bind<CorvaneEntityLock>(QStringLiteral("CorvaneEntityLock"));
    helper.bind<CorvaneFile>(QStringLiteral("CorvaneFile"));
    helper.bind<CorvaneFolder>(QStringLiteral("CorvaneFolder"));
    helper.bind<CorvaneImportDefinition>(QStringLiteral("CorvaneImportDefinition"));
    helper.bind<CorvaneMetadataDefinition>(QStringLiteral("CorvaneMetadataDefinition"));
    helper.bind<CorvaneShopCart>(QStringLiteral("CorvaneShopCart"));
    helper.bind<CorvaneShopCartItem>(QStringLiteral("CorvaneShopCartItem"));
    helper.bind<CorvaneUser>(QStringLiteral("CorvaneUser"));
    helper.bind<CorvaneUserGroup>(QStringLiteral("CorvaneUserGroup"));
    helper.bind<CorvaneDummyRecord>(QStringLiteral("CorvaneDummyRecord"));
}

} // namespace zt
