#pragma once

#include "../../../tests/server/tests/demo_client_fixture.h"
#include "entity_pushes.h"
#include "models/user_info/user_info_fixture.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <memory>

namespace zt {

// One demo account signed in over real sockets with the stores every signed-in screen reads
// (all empty), linked to the user model as the sign-in start links them.
class SignedInWorldTest : public DemoClientTest
{
protected:
    // Signs in and makes the stores, dropping those of the account before. The model has no
    // user yet.
    void signInWithStores(const DemoAccount &account)
    {
        dropStores();
        ASSERT_TRUE(signIn(account));
        m_session.signedIn = true;
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_user = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_customer, nullptr,
                                                   *m_customers);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_user);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_user);
        m_cache = std::make_unique<SimpleCaching>(m_bus);
        m_folders = std::make_unique<FoldersStore>(
            *m_client, m_bus, *m_cache, *m_user, *m_definitions, std::nullopt,
            FoldersStore::Options{.metaSource = &m_configuration});
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_user);
        m_user->setMetaParameterSource(&m_configuration);
        m_user->setUserGroupsStore(m_groups.get(),
                                   [store = m_groups.get()] { return store->fetch(); });
        m_user->setMetadataDefinitionsStore(m_definitions.get());
    }

    // The stores, the later ones first.
    void dropStores()
    {
        m_files.reset();
        m_folders.reset();
        m_cache.reset();
        m_definitions.reset();
        m_groups.reset();
        m_user.reset();
        m_customers.reset();
        drainMicrotasks();
    }

    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_customer;
    ZTCustomerConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_user;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
};

} // namespace zt
