/*
 * Builds the stores that belong to one customer and derives contexts that point at them. A caller
 * gets a store pair from storesFor and passes it to forCustomer, which returns a copy of the
 * context with the folder and file stores exchanged.
 */
#include "core/composition/zt_component_context.h"

#include "core/client_call/zt_server_calls.h"
#include "core/composition/zt_customer_stores.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"

namespace zt {

ZTCustomerStores::ZTCustomerStores(std::unique_ptr<FoldersStore> folders,
                                   std::unique_ptr<FilesStore> files)
    : m_folders(std::move(folders))
    , m_files(std::move(files))
{}

// Defined here, where the included headers make both store types complete, as unique_ptr needs to
// delete them.
ZTCustomerStores::~ZTCustomerStores() = default;

// The definitions store wins over the separate lookup when both are set; with neither, the result
// is null.
const IMetadataDefinitionLookup *ZTStores::definitionLookup() const
{
    if (definitions)
        return definitions;
    return lookup;
}

Client *ZTComponentContext::client() const
{
    return server ? &server->client() : nullptr;
}

std::shared_ptr<ZTCustomerStores> ZTComponentContext::storesFor(qint64 customerId) const
{
    // Everything dereferenced below is checked first, so an incomplete context yields null rather
    // than a half-built pair.
    if (!server || !bus || !userInfo || !stores.caching || !stores.definitions)
        return nullptr;
    auto made = std::make_shared<ZTCustomerStores>(
        std::make_unique<FoldersStore>(server->client(), *bus, *stores.caching, *userInfo,
                                       *stores.definitions, customerId),
        std::make_unique<FilesStore>(server->client(), *bus, *userInfo, customerId));
    // The fetch is started but not awaited: the caller may receive the pair before the top folders
    // have arrived.
    detach(made->folders().fetch(), "customer top folders");
    return made;
}

std::unique_ptr<MetadataDefinitionsStore>
ZTComponentContext::definitionsFor(qint64 customerId) const
{
    if (!server || !bus || !userInfo)
        return nullptr;
    return std::make_unique<MetadataDefinitionsStore>(server->client(), *bus, *userInfo,
                                                      customerId);
}

ZTComponentContext ZTComponentContext::forCustomer(const ZTCustomerStores &customer) const
{
    // Works on a copy, so this context keeps its own stores. The copy only takes addresses, so the
    // customer's stores must outlive its use.
    ZTComponentContext context = *this;
    context.stores.folders = &customer.folders();
    context.stores.files = &customer.files();
    return context;
}

} // namespace zt
