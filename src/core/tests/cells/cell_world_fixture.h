#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../models/user_info/user_info_fixture.h"

#include "core/cells/zt_image_cache.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/composition/zt_component_context.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/record_cell_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <memory>

namespace zt {

// A demo account signed in on the loopback server (by default Porvelt's administrator anna,
// user record 702) with what the record cells read: the user-info model (with its groups), the
// shared cache, the
// metadata definitions (loaded), the folders (the top ones and those of "Campagnes", so that
// the approval of "Najaar 2027" is known), the files and shop-cart items stores and the image
// cache.
class CellWorldTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        signInAs(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs, 102);
    }

    void signInAs(const QString &email, const QString &password, qint64 account)
    {
        ASSERT_TRUE(signIn(email, password));
        m_session.signedIn = true;
        m_service = std::make_unique<RecordCellService>(*m_client);
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        m_cache = std::make_unique<SimpleCaching>(m_bus);
        // Made before the user is set, so that they hear the signed-in user's customer.
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        m_folders =
            std::make_unique<FoldersStore>(*m_client, m_bus, *m_cache, *m_model, *m_definitions);
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model);
        m_cartItems = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_model);
        m_model->setUserGroupsStore(m_groups.get(),
                                    [store = m_groups.get()] { return store->fetch(); });
        m_model->setMetadataDefinitionsStore(m_definitions.get());
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account));
        ASSERT_TRUE(user);
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        runTask(m_groups->fetch()); // the administrator's group
        m_model->refreshUserGroups();
        if (m_model->customerId() == kPorvelt)
            ASSERT_TRUE(waitUntil(
                [this] { return m_definitions->findById(359) && m_definitions->findById(810); }));
        runTask(m_folders->fetch());
        runTask(m_folders->fetch(401));
        m_server.clearRequests();
    }

    void TearDown() override
    {
        m_states.reset();
        drainMicrotasks();
        m_cartItems.reset();
        m_files.reset();
        m_folders.reset();
        m_definitions.reset();
        m_groups.reset();
        m_cache.reset();
        m_model.reset();
        m_customers.reset();
        m_service.reset();
        drainMicrotasks();
    }

    ZTRecordCellStates::Dependencies dependencies()
    {
        return {m_service.get(),     &m_bus,        m_model.get(), m_files.get(), m_folders.get(),
                m_definitions.get(), m_cache.get(), &m_images};
    }
    // A context of the fixture's services and stores, for the cells built over them.
    ZTComponentContext cellContext()
    {
        ZTComponentContext context;
        context.services.recordCells = m_service.get();
        context.bus = &m_bus;
        context.userInfo = m_model.get();
        context.stores.files = m_files.get();
        context.stores.folders = m_folders.get();
        context.stores.definitions = m_definitions.get();
        context.stores.caching = m_cache.get();
        context.images = &m_images;
        return context;
    }
    // Made fresh, with quick timings; the fixture owns them.
    ZTRecordCellStates &makeStates(ZTRecordCellStatesOptions options = {
                                       .debounce = std::chrono::milliseconds(5)})
    {
        m_states = std::make_unique<ZTRecordCellStates>(dependencies(), options);
        return *m_states;
    }

    // Paints the cells in one frame of the view and waits until the states ask nothing more.
    void paintAndSettle(ZTRecordCellStates &states, const QList<ZTCellPlacement> &cells,
                        const QObject *view = nullptr)
    {
        states.painted(view ? view : &m_view, cells);
        settle(states);
    }
    void settle(ZTRecordCellStates &states)
    {
        drainMicrotasks(); // the bus delivers what was fired
        EXPECT_TRUE(waitUntil([&] { return states.isIdle(); }));
    }

    static ZTCellPlacement cell(ZTCellKind kind, const QString &className, qint64 id,
                                std::shared_ptr<const IDatabaseObject> record = {}, int row = 0)
    {
        return {.key = {kind, className, id},
                .row = row,
                .column = int(kind),
                .record = std::move(record),
                .imageBox = QSize(64, 64)};
    }
    std::shared_ptr<const CorvaneFile> file(qint64 id)
    {
        const std::optional<CorvaneFile> found =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, id));
        return found ? std::make_shared<const CorvaneFile>(*found) : nullptr;
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }

    ZTEventBus m_bus;
    std::unique_ptr<RecordCellService> m_service;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<ShopCartItemsStore> m_cartItems;
    ZTImageCache m_images;
    QObject m_view;
    std::unique_ptr<ZTRecordCellStates> m_states;
};

} // namespace zt
