#include "widgets/common/zt_placed_part.h"

#include "core/models/mail_queue_model.h"
#include "core/models/server_time_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_download_service.h"
#include "core/services/future_calls_service.h"
#include "core/services/server_info_service.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/scaffold/zt_scaffold_model.h"

namespace zt {

ZTPlacedPartDependencies ZTPlacedPartDependencies::of(const QObject *context)
{
    return {
        .bus = maybeOf<ZTEventBus>(context),
        .userInfo = maybeOf<ZTUserInfoModel>(context),
        .customers = maybeOf<CustomersStore>(context),
        .definitions = maybeOf<MetadataDefinitionsStore>(context),
        .serverTime = maybeOf<ZTServerTimeModel>(context),
        .mailQueue = maybeOf<ZTMailQueueModel>(context),
        .scaffold = maybeOf<ZTScaffoldModel>(context),
        .storageUsage = maybeOf<IStorageUsageService>(context),
        .folderStacks = maybeOf<IFolderStackService>(context),
        .futureCalls = maybeOf<IFutureCallsService>(context),
        .server = maybeOf<IServerInfoService>(context),
        .downloads = maybeOf<IFileDownloadService>(context),
    };
}

ZTPlacedPart::ZTPlacedPart(std::optional<Dependencies> dependencies, QWidget *parent)
    : QWidget(parent)
    , m_dependencies(dependencies.value_or(Dependencies{}))
    , m_given(dependencies.has_value())
{
    if (!m_given)
        whenPlaced(this, [this] { refreshDependencies(); }, {.onShow = true, .parentedOnly = true});
}

ZTEventBus *ZTPlacedPart::eventBus() const
{
    return m_bus;
}

void ZTPlacedPart::refreshDependencies()
{
    if (!m_given)
        m_dependencies = Dependencies::of(this);
    ZTEventBus *bus = m_dependencies.bus;
    if (bus != m_bus || (bus != nullptr && !m_registered)) {
        m_bus = bus;
        m_registered = bus != nullptr;
        registerOn(bus);
    }
    dependenciesChanged();
}

void ZTPlacedPart::registerOn(ZTEventBus *) {}

} // namespace zt
