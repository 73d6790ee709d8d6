#pragma once

// The client's own table of wire classes, in table order; the class-name table, the bindings
// of the serialisation manager and the entity builder's list are all made from it:
//   R(Name)  a record
//   B(Name)  a record that the entity builder also builds from a plain JSON object
//   E(Name)  an enumeration, read from its index
//   X(Name)  the server's exception (a record that callers can raise)
// A new record is one entry here, besides its column list.
// clang-format off
#define ZT_WIRE_CLASSES(R, B, E, X)                                                                \
    /* Entities and their metadata records. */                                                     \
    B(CorvaneCard) B(CorvaneCustomer) B(CorvaneDummyRecord) B(CorvaneFile) B(CorvaneFolder)        \
    R(CorvaneHistory) B(CorvaneImportDefinition) B(CorvaneMetadataDefinition)                      \
    R(CorvanePenrovaDefinition) B(CorvaneShopCart) B(CorvaneShopCartItem) B(CorvaneUser)           \
    B(CorvaneUserGroup) R(CorvaneUserSetting) R(CorvaneCardMetadata) R(CorvaneCustomerMetadata)    \
    R(CorvaneDummyRecordMetadata) R(CorvaneFileMetadata) R(CorvaneFolderMetadata)                  \
    R(CorvaneHistoryMetadata) R(CorvaneImportDefinitionMetadata)                                   \
    R(                                         CorvaneMetadataDefinitionMetadata)                  \
    R(CorvanePenrovaDefinitionMetadata) R(CorvaneShopCartMetadata)                                 \
    R(CorvaneShopCartItemMetadata) R(CorvaneUserMetadata) R(CorvaneUserGroupMetadata)              \
    R(CorvaneUserSettingMetadata)                                                                  \
    /* Lock and metrics records. */                                                                \
    B(CorvaneEntityLock) R(MachineMetrics) R(QueueMetrics)                                         \
    /* Push messages. */                                                                           \
    R(CorvaneEntityChanged) R(CorvaneEntityCreated) R(CorvaneEntityDeleted)                        \
    R(CorvaneEntityLocked) R(CorvaneEntityUnlocked) R(CorvaneFutureCallQueue)                      \
    R(CorvaneMailQueue) R(CorvaneMaintenanceMode) R(CorvanePreviewChanged) R(CorvaneServerTime)    \
    R(CorvaneThumbnailChanged)                                                                     \
    /* Chat. */                                                                                    \
    R(CorvaneChatAreYouThere) R(CorvaneChatMessage) R(CorvaneChatUserEntered)                      \
    R(CorvaneChatUserLeft) R(CorvaneChatWhoIsThere) R(CorvaneChatMessages) R(CorvaneChatUser)      \
    R(CorvaneChatUsers)                                                                            \
    /* Progress of long jobs. */                                                                   \
    R(CorvaneAdminActivateScriptsTalkback) R(CorvaneAdminActivateServerTalkback)                   \
    R(CorvaneCampaignCreateAllUserOrderFoldersTalkback)                                            \
    R(CorvaneCampaignCreateProductionPackageTalkback) R(CorvaneDnaGetHistoryChangesTalkback)       \
    R(CorvaneEntityTalkback) R(CorvaneGenericProgressTalkback) R(CorvaneJsonImporterTalkback)      \
    R(CorvaneSpreadsheetImportTalkback) R(CorvaneWarmupFileCacheTalkback)                          \
    /* Results. */                                                                                 \
    R(CorvaneDeleteRecursiveResult) R(CorvaneDnaHistoryChangesResult)                              \
    R(CorvaneEntityLocksAreLockedResult) R(CorvaneEntityLocksIsLockedResult)                       \
    R(CorvaneFileStackResult) R(CorvaneFontInfoResult) R(CorvaneJsonImporterResult)                \
    R(CorvanePdfBlockDim) R(CorvanePdfMediaboxResult) R(CorvanePdfTrimboxResult)                   \
    R(CorvaneSimpleOrderProcessorResult) R(CorvaneSpreadsheetImportResult)                         \
    R(CorvaneStockItemHistoryFetchResult) R(CorvaneStorageDescriptionResult)                       \
    R(CorvaneValidationError) R(CorvaneValidationResult)                                           \
    /* Campaign dashboard. */                                                                      \
    R(CorvaneCampaignManagerInfoResult) R(CorvaneCampaignUploaderInfoResult)                       \
    R(CorvaneCampaignUserOrderInfoResult) R(CorvaneCampaignEmailLijstDnaItem)                      \
    /* Payloads and job parameters. */                                                             \
    R(CorvaneSimpleOrderProcessorParameters)                                                       \
    R(MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload)                                      \
    R(MailCampaignWeekDeadlineToAllManagersFutureCallPayload) R(PdflibWendrikScriptingPayload)     \
    R(RabbitMqPdflibBlocksGeneratorPayload) R(RabbitMqPreviewGeneratorPayload)                     \
    R(RabbitMqPenrovaGeneratorPayload) R(RabbitMqThumbnailGeneratorPayload)                        \
    /* Enumerations and the server's                                                                       exception. */\
    E(CorvaneExceptionEnum) E(CorvaneAddressEnum) E(CorvaneFileStorageEnum)                        \
    E(CorvaneSimpleOrderProcessorStatusEnum) X(CorvaneException)                                   \
    /* Addresses, geocoder and small server records. */                                            \
    R(CorvaneAddress) R(CorvaneAddressCustomer) R(CorvaneAddressPlace) R(CorvaneCrashReport)       \
    R(CorvaneStockItemHistory) R(CachedBool) R(CachedInt) R(CachedString)                          \
    R(CorvaneEmailAttachment) R(CorvaneEmailInfo) R(FutureCallInfo) R(NominatimPlace)              \
    R(NominatimViewBox)                                                                            \
    /* Brand lists. */                                                                             \
    R(BrandListItem) R(BrandListItems)
// clang-format on
