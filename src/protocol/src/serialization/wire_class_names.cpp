#include "protocol/serialization/protocol.h"

namespace zt {

const QStringList &Protocol::recordClassNames()
{
    static const QStringList names = {
        // Entities and their metadata records.
        QStringLiteral("CorvaneCard"), QStringLiteral("CorvaneCustomer"),
        QStringLiteral("CorvaneDummyRecord"), QStringLiteral("CorvaneFile"),
        QStringLiteral("CorvaneFolder"), QStringLiteral("CorvaneHistory"),
        QStringLiteral("CorvaneImportDefinition"), QStringLiteral("CorvaneMetadataDefinition"),
        QStringLiteral("CorvanePenrovaDefinition"), QStringLiteral("CorvaneShopCart"),
        QStringLiteral("CorvaneShopCartItem"), QStringLiteral("CorvaneUser"),
        QStringLiteral("CorvaneUserGroup"), QStringLiteral("CorvaneUserSetting"),
        QStringLiteral("CorvaneCardMetadata"), QStringLiteral("CorvaneCustomerMetadata"),
        QStringLiteral("CorvaneDummyRecordMetadata"), QStringLiteral("CorvaneFileMetadata"),
        QStringLiteral("CorvaneFolderMetadata"), QStringLiteral("CorvaneHistoryMetadata"),
        QStringLiteral("CorvaneImportDefinitionMetadata"),
        QStringLiteral("CorvaneMetadataDefinitionMetadata"),
        QStringLiteral("CorvanePenrovaDefinitionMetadata"), QStringLiteral("CorvaneShopCartMetadata"),
        QStringLiteral("CorvaneShopCartItemMetadata"), QStringLiteral("CorvaneUserMetadata"),
        QStringLiteral("CorvaneUserGroupMetadata"), QStringLiteral("CorvaneUserSettingMetadata"),
        // Lock and metrics records.
        QStringLiteral("CorvaneEntityLock"), QStringLiteral("MachineMetrics"),
        QStringLiteral("QueueMetrics"),
        // Push messages.
        QStringLiteral("CorvaneEntityChanged"), QStringLiteral("CorvaneEntityCreated"),
        QStringLiteral("CorvaneEntityDeleted"), QStringLiteral("CorvaneEntityLocked"),
        QStringLiteral("CorvaneEntityUnlocked"), QStringLiteral("CorvaneFutureCallQueue"),
        QStringLiteral("CorvaneMailQueue"), QStringLiteral("CorvaneMaintenanceMode"),
        QStringLiteral("CorvanePreviewChanged"), QStringLiteral("CorvaneServerTime"),
        QStringLiteral("CorvaneThumbnailChanged"),
        // Chat.
        QStringLiteral("CorvaneChatAreYouThere"), QStringLiteral("CorvaneChatMessage"),
        QStringLiteral("CorvaneChatUserEntered"), QStringLiteral("CorvaneChatUserLeft"),
        QStringLiteral("CorvaneChatWhoIsThere"), QStringLiteral("CorvaneChatMessages"),
        QStringLiteral("CorvaneChatUser"), QStringLiteral("CorvaneChatUsers"),
        // Progress of long jobs.
        QStringLiteral("CorvaneAdminActivateScriptsTalkback"),
        QStringLiteral("CorvaneAdminActivateServerTalkback"),
        QStringLiteral("CorvaneCampaignCreateAllUserOrderFoldersTalkback"),
        QStringLiteral("CorvaneCampaignCreateProductionPackageTalkback"),
        QStringLiteral("CorvaneDnaGetHistoryChangesTalkback"),
        QStringLiteral("CorvaneEntityTalkback"), QStringLiteral("CorvaneGenericProgressTalkback"),
        QStringLiteral("CorvaneJsonImporterTalkback"),
        QStringLiteral("CorvaneSpreadsheetImportTalkback"),
        QStringLiteral("CorvaneWarmupFileCacheTalkback"),
        // Results.
        QStringLiteral("CorvaneDeleteRecursiveResult"),
        QStringLiteral("CorvaneDnaHistoryChangesResult"),
        QStringLiteral("CorvaneEntityLocksAreLockedResult"),
        QStringLiteral("CorvaneEntityLocksIsLockedResult"), QStringLiteral("CorvaneFileStackResult"),
        QStringLiteral("CorvaneFontInfoResult"), QStringLiteral("CorvaneJsonImporterResult"),
        QStringLiteral("CorvanePdfBlockDim"), QStringLiteral("CorvanePdfMediaboxResult"),
        QStringLiteral("CorvanePdfTrimboxResult"),
        QStringLiteral("CorvaneSimpleOrderProcessorResult"),
        QStringLiteral("CorvaneSpreadsheetImportResult"),
        QStringLiteral("CorvaneStockItemHistoryFetchResult"),
        QStringLiteral("CorvaneStorageDescriptionResult"), QStringLiteral("CorvaneValidationError"),
        QStringLiteral("CorvaneValidationResult"),
        // Campaign dashboard.
        QStringLiteral("CorvaneCampaignManagerInfoResult"),
        QStringLiteral("CorvaneCampaignUploaderInfoResult"),
        QStringLiteral("CorvaneCampaignUserOrderInfoResult"),
        QStringLiteral("CorvaneCampaignEmailLijstDnaItem"),
        // Payloads and job parameters.
        QStringLiteral("CorvaneSimpleOrderProcessorParameters"),
        QStringLiteral("MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload"),
        QStringLiteral("MailCampaignWeekDeadlineToAllManagersFutureCallPayload"),
        QStringLiteral("PdflibWendrikScriptingPayload"),
        QStringLiteral("RabbitMqPdflibBlocksGeneratorPayload"),
        QStringLiteral("RabbitMqPreviewGeneratorPayload"),
        QStringLiteral("RabbitMqPenrovaGeneratorPayload"),
        QStringLiteral("RabbitMqThumbnailGeneratorPayload"),
        // Enumerations and the server's exception.
        QStringLiteral("CorvaneExceptionEnum"), QStringLiteral("CorvaneAddressEnum"),
        QStringLiteral("CorvaneFileStorageEnum"),
        QStringLiteral("CorvaneSimpleOrderProcessorStatusEnum"), QStringLiteral("CorvaneException"),
        // Addresses, geocoder and small server records.
        QStringLiteral("CorvaneAddress"), QStringLiteral("CorvaneAddressCustomer"),
        QStringLiteral("CorvaneAddressPlace"), QStringLiteral("CorvaneCrashReport"),
        QStringLiteral("CorvaneStockItemHistory"), QStringLiteral("CachedBool"),
        QStringLiteral("CachedInt"), QStringLiteral("CachedString"),
        QStringLiteral("CorvaneEmailAttachment"), QStringLiteral("CorvaneEmailInfo"),
        QStringLiteral("FutureCallInfo"), QStringLiteral("NominatimPlace"),
        QStringLiteral("NominatimViewBox"),
        // Brand lists.
        QStringLiteral("BrandListItem"), QStringLiteral("BrandListItems"),
    };
    return names;
}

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
