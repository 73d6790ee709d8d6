#pragma once

#include "protocol/client/endpoint_ref.h"

namespace zt {

// The server's endpoint groups in the client's field order (alphabetical by class, except that
// the layout-definition persister comes before the layout group, both after the message
// queue). X(field and wire name, proxy class, base: NotifyingEndpointRef for the groups that
// push notifications).
#define ZT_ENDPOINT_GROUPS(X)                                                                      \
    X(corvaneAddressCustomerPersister, EndpointCorvaneAddressCustomerPersister, EndpointRef)       \
    X(corvaneAddressPersister, EndpointCorvaneAddressPersister, EndpointRef)                       \
    X(corvaneAddressPlacePersister, EndpointCorvaneAddressPlacePersister, EndpointRef)             \
    X(corvaneAdmin, EndpointCorvaneAdmin, NotifyingEndpointRef)                                    \
    X(corvaneApplication, EndpointCorvaneApplication, EndpointRef)                                 \
    X(corvaneBatchProcessor, EndpointCorvaneBatchProcessor, EndpointRef)                           \
    X(corvaneCampaign, EndpointCorvaneCampaign, NotifyingEndpointRef)                              \
    X(corvaneCardPersister, EndpointCorvaneCardPersister, EndpointRef)                             \
    X(corvaneChat, EndpointCorvaneChat, NotifyingEndpointRef)                                      \
    X(corvaneCrashReport, EndpointCorvaneCrashReport, EndpointRef)                                 \
    X(corvaneCustomerPersister, EndpointCorvaneCustomerPersister, EndpointRef)                     \
    X(corvaneDnaUtilities, EndpointCorvaneDnaUtilities, NotifyingEndpointRef)                      \
    X(corvaneEntityLocks, EndpointCorvaneEntityLocks, NotifyingEndpointRef)                        \
    X(corvaneEntityNotifier, EndpointCorvaneEntityNotifier, NotifyingEndpointRef)                  \
    X(corvaneFilePersister, EndpointCorvaneFilePersister, NotifyingEndpointRef)                    \
    X(corvaneFilenameComposer, EndpointCorvaneFilenameComposer, EndpointRef)                       \
    X(corvaneFolderPersister, EndpointCorvaneFolderPersister, NotifyingEndpointRef)                \
    X(corvaneFontInfo, EndpointCorvaneFontInfo, EndpointRef)                                       \
    X(corvaneFutureCalls, EndpointCorvaneFutureCalls, NotifyingEndpointRef)                        \
    X(corvaneHistoryPersister, EndpointCorvaneHistoryPersister, EndpointRef)                       \
    X(corvaneImportDefinitionPersister, EndpointCorvaneImportDefinitionPersister, EndpointRef)     \
    X(corvaneImpositionGenerator, EndpointCorvaneImpositionGenerator, EndpointRef)                 \
    X(corvaneJsonImporter, EndpointCorvaneJsonImporter, NotifyingEndpointRef)                      \
    X(corvaneMachineMetrics, EndpointCorvaneMachineMetrics, NotifyingEndpointRef)                  \
    X(corvaneMailer, EndpointCorvaneMailer, NotifyingEndpointRef)                                  \
    X(corvaneMetadataDefinitionPersister, EndpointCorvaneMetadataDefinitionPersister, EndpointRef) \
    X(corvaneNominatim, EndpointCorvaneNominatim, EndpointRef)                                     \
    X(corvaneOpenSearch, EndpointCorvaneOpenSearch, EndpointRef)                                   \
    X(corvanePdfInfo, EndpointCorvanePdfInfo, EndpointRef)                                         \
    X(corvanePdflibBlocks, EndpointCorvanePdflibBlocks, EndpointRef)                               \
    X(corvanePreviewGenerator, EndpointCorvanePreviewGenerator, EndpointRef)                       \
    X(corvanePublicApi, EndpointCorvanePublicApi, EndpointRef)                                     \
    X(corvaneQueueMetrics, EndpointCorvaneQueueMetrics, NotifyingEndpointRef)                      \
    X(corvaneRabbitMq, EndpointCorvaneRabbitMq, EndpointRef)                                       \
    X(corvanePenrovaDefinitionPersister, EndpointCorvanePenrovaDefinitionPersister, EndpointRef)   \
    X(corvanePenrova, EndpointCorvanePenrova, EndpointRef)                                         \
    X(corvaneServerTime, EndpointCorvaneServerTime, NotifyingEndpointRef)                          \
    X(corvaneShopCartItemPersister, EndpointCorvaneShopCartItemPersister, EndpointRef)             \
    X(corvaneShopCartPersister, EndpointCorvaneShopCartPersister, EndpointRef)                     \
    X(corvaneSimpleOrderProcessor, EndpointCorvaneSimpleOrderProcessor, NotifyingEndpointRef)      \
    X(corvaneSpreadsheetProcessor, EndpointCorvaneSpreadsheetProcessor, NotifyingEndpointRef)      \
    X(corvaneStockItemHistoryPersister, EndpointCorvaneStockItemHistoryPersister, EndpointRef)     \
    X(corvaneStorage, EndpointCorvaneStorage, EndpointRef)                                         \
    X(corvaneTempFile, EndpointCorvaneTempFile, NotifyingEndpointRef)                              \
    X(corvaneThumbnailGenerator, EndpointCorvaneThumbnailGenerator, EndpointRef)                   \
    X(corvaneUserGroupPersister, EndpointCorvaneUserGroupPersister, EndpointRef)                   \
    X(corvaneUserPersister, EndpointCorvaneUserPersister, NotifyingEndpointRef)                    \
    X(corvaneUserSettingPersister, EndpointCorvaneUserSettingPersister, EndpointRef)

// One proxy class per group: an endpoint reference under the group's fixed wire name. The
// methods of a group are added to its class; the class itself holds nothing else.
#define ZT_DECLARE_ENDPOINT_GROUP(field, cls, base)                                                \
    class cls final : public base                                                                  \
    {                                                                                              \
    public:                                                                                        \
        static constexpr QStringView kWireName = u## #field;                                       \
        explicit cls(EndpointCaller &caller)                                                       \
            : base(kWireName.toString(), caller)                                                   \
        {}                                                                                         \
    };
ZT_ENDPOINT_GROUPS(ZT_DECLARE_ENDPOINT_GROUP)
#undef ZT_DECLARE_ENDPOINT_GROUP

} // namespace zt
