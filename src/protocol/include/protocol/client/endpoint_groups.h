#pragma once

#include "protocol/client/endpoint_ref.h"

namespace zt {

// The server's endpoint groups in the client's field order (alphabetical by class, except that
// the layout-definition persister comes before the layout group, both after the message
// queue). X(field and wire name, proxy class).
#define ZT_ENDPOINT_GROUPS(X)                                                                      \
    X(corvaneAddressCustomerPersister, EndpointCorvaneAddressCustomerPersister)                    \
    X(corvaneAddressPersister, EndpointCorvaneAddressPersister)                                    \
    X(corvaneAddressPlacePersister, EndpointCorvaneAddressPlacePersister)                          \
    X(corvaneAdmin, EndpointCorvaneAdmin)                                                          \
    X(corvaneApplication, EndpointCorvaneApplication)                                              \
    X(corvaneBatchProcessor, EndpointCorvaneBatchProcessor)                                        \
    X(corvaneCampaign, EndpointCorvaneCampaign)                                                    \
    X(corvaneCardPersister, EndpointCorvaneCardPersister)                                          \
    X(corvaneChat, EndpointCorvaneChat)                                                            \
    X(corvaneCrashReport, EndpointCorvaneCrashReport)                                              \
    X(corvaneCustomerPersister, EndpointCorvaneCustomerPersister)                                  \
    X(corvaneDnaUtilities, EndpointCorvaneDnaUtilities)                                            \
    X(corvaneEntityLocks, EndpointCorvaneEntityLocks)                                              \
    X(corvaneEntityNotifier, EndpointCorvaneEntityNotifier)                                        \
    X(corvaneFilePersister, EndpointCorvaneFilePersister)                                          \
    X(corvaneFilenameComposer, EndpointCorvaneFilenameComposer)                                    \
    X(corvaneFolderPersister, EndpointCorvaneFolderPersister)                                      \
    X(corvaneFontInfo, EndpointCorvaneFontInfo)                                                    \
    X(corvaneFutureCalls, EndpointCorvaneFutureCalls)                                              \
    X(corvaneHistoryPersister, EndpointCorvaneHistoryPersister)                                    \
    X(corvaneImportDefinitionPersister, EndpointCorvaneImportDefinitionPersister)                  \
    X(corvaneImpositionGenerator, EndpointCorvaneImpositionGenerator)                              \
    X(corvaneJsonImporter, EndpointCorvaneJsonImporter)                                            \
    X(corvaneMachineMetrics, EndpointCorvaneMachineMetrics)                                        \
    X(corvaneMailer, EndpointCorvaneMailer)                                                        \
    X(corvaneMetadataDefinitionPersister, EndpointCorvaneMetadataDefinitionPersister)              \
    X(corvaneNominatim, EndpointCorvaneNominatim)                                                  \
    X(corvaneOpenSearch, EndpointCorvaneOpenSearch)                                                \
    X(corvanePdfInfo, EndpointCorvanePdfInfo)                                                      \
    X(corvanePdflibBlocks, EndpointCorvanePdflibBlocks)                                            \
    X(corvanePreviewGenerator, EndpointCorvanePreviewGenerator)                                    \
    X(corvanePublicApi, EndpointCorvanePublicApi)                                                  \
    X(corvaneQueueMetrics, EndpointCorvaneQueueMetrics)                                            \
    X(corvaneRabbitMq, EndpointCorvaneRabbitMq)                                                    \
    X(corvanePenrovaDefinitionPersister, EndpointCorvanePenrovaDefinitionPersister)                \
    X(corvanePenrova, EndpointCorvanePenrova)                                                      \
    X(corvaneServerTime, EndpointCorvaneServerTime)                                                \
    X(corvaneShopCartItemPersister, EndpointCorvaneShopCartItemPersister)                          \
    X(corvaneShopCartPersister, EndpointCorvaneShopCartPersister)                                  \
    X(corvaneSimpleOrderProcessor, EndpointCorvaneSimpleOrderProcessor)                            \
    X(corvaneSpreadsheetProcessor, EndpointCorvaneSpreadsheetProcessor)                            \
    X(corvaneStockItemHistoryPersister, EndpointCorvaneStockItemHistoryPersister)                  \
    X(corvaneStorage, EndpointCorvaneStorage)                                                      \
    X(corvaneTempFile, EndpointCorvaneTempFile)                                                    \
    X(corvaneThumbnailGenerator, EndpointCorvaneThumbnailGenerator)                                \
    X(corvaneUserGroupPersister, EndpointCorvaneUserGroupPersister)                                \
    X(corvaneUserPersister, EndpointCorvaneUserPersister)                                          \
    X(corvaneUserSettingPersister, EndpointCorvaneUserSettingPersister)

// One proxy class per group: an endpoint reference under the group's fixed wire name. The
// methods of a group are added to its class; the class itself holds nothing else.
#define ZT_DECLARE_ENDPOINT_GROUP(field, cls)                                                      \
    class cls final : public EndpointRef                                                           \
    {                                                                                              \
    public:                                                                                        \
        static constexpr QStringView kWireName = u## #field;                                       \
        explicit cls(EndpointCaller &caller)                                                       \
            : EndpointRef(kWireName.toString(), caller)                                            \
        {}                                                                                         \
    };
ZT_ENDPOINT_GROUPS(ZT_DECLARE_ENDPOINT_GROUP)
#undef ZT_DECLARE_ENDPOINT_GROUP

} // namespace zt
