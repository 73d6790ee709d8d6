#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/models/user_info/user_info_fixture.h"

#include "core/application/corvane_application_impl.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"
#include "zt_counting_uuids.h"

#include <QSignalSpy>

#include <chrono>
#include <memory>

namespace zt::editions_test {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

inline constexpr qint64 kRootCustomer = 1;
inline constexpr qint64 kPorvelt = 2;
inline constexpr qint64 kWendrik = 3;
inline constexpr qint64 kRq = 5;
inline constexpr qint64 kTovani = 6;
inline constexpr qint64 kFandel = 7;
inline constexpr qint64 kRqShop = 2862;
inline constexpr qint64 kRqHelp = 2863;
inline constexpr qint64 kRqDna = 2861;
inline constexpr qint64 kWeek08 = 2866;
inline constexpr qint64 kStore5101 = 2840;

struct Account
{
    const char *email;
    const char *password;
    qint64 authId;
};
inline constexpr Account kRoot{"root@zelmo-tarrowin.example", "demo-root-101", 101};
inline constexpr Account kAnna{"anna@porvelt.example", "demo-anna-102", 102};
inline constexpr Account kRik{"rik@rq.example", "demo-rik-111", 111};
inline constexpr Account kTim{"tim@tovani.example", "demo-tim-121", 121};
inline constexpr Account kFleur{"fleur@fandel-co.example", "demo-fleur-122", 122};

// One demo account signed in over real sockets with every store the edition's scaffold model
// reads (all empty), the application object of the cookies, the app-wide configuration, hooks
// and theme, and the pushes of the folder group fired on the bus as the program does.
class EditionsWorldTest : public DemoClientTest
{
protected:
    static ZTCustomerScaffoldOptions shortOptions()
    {
        return {.notifyDelay = 5ms, .folderDelay = 60ms, .ownsScaffold = true};
    }

    void TearDown() override { dropWorld(); }

    void dropWorld()
    {
        m_model.reset();
        drainMicrotasks();
        m_pushes = {};
        m_application.reset();
        m_shopCart.reset();
        m_shopCartItems.reset();
        m_files.reset();
        m_folders.reset();
        m_cache.reset();
        m_definitions.reset();
        m_groups.reset();
        m_user.reset();
        m_customers.reset();
        drainMicrotasks();
    }

    void signInAs(const Account &account)
    {
        dropWorld();
        ASSERT_TRUE(
            signIn(QString::fromLatin1(account.email), QString::fromLatin1(account.password)));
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
        m_shopCartItems = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_user);
        m_shopCart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_user, *m_shopCartItems);
        m_application = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        m_user->setMetaParameterSource(&m_configuration);
        m_user->setUserGroupsStore(m_groups.get(),
                                   [store = m_groups.get()] { return store->fetch(); });
        m_user->setMetadataDefinitionsStore(m_definitions.get());
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account.authId));
        ASSERT_TRUE(user);
        runTask(m_customers->fetchById(user->customerId));
        runTask(m_user->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks(); // the stores take the model's customer
        m_bus.fire(UserInfoEvent{m_user.get(), m_user->user()});
        drainMicrotasks();
        followPushes();
        m_server.clearRequests();
    }

    // A root user working for another customer, as the customer picker makes him.
    void actFor(qint64 customerId)
    {
        runTask(m_customers->fetchById(customerId));
        m_user->setImpersonateFor(m_customers->findById(customerId));
        drainMicrotasks();
    }

    void followPushes()
    {
        const auto forward = [this](const std::any &item) {
            if (const auto *m = std::any_cast<CorvaneEntityCreated>(&item))
                m_bus.fire(*m);
            else if (const auto *m = std::any_cast<CorvaneEntityChanged>(&item))
                m_bus.fire(*m);
            else if (const auto *m = std::any_cast<CorvaneEntityDeleted>(&item))
                m_bus.fire(*m);
        };
        m_pushes[0] = m_client->corvaneFolderPersister.notifications().listen(forward);
        m_pushes[1] = m_client->corvaneFilePersister.notifications().listen(forward);
        ASSERT_TRUE(waitUntil([this] { return m_server.sockets().openStreams().size() >= 2; }));
    }

    ZTCustomerScaffoldServices services()
    {
        return {.bus = &m_bus,
                .userInfo = m_user.get(),
                .customers = m_customers.get(),
                .userGroups = m_groups.get(),
                .shopCart = m_shopCart.get(),
                .folders = m_folders.get(),
                .definitions = m_definitions.get(),
                .configuration = &m_configuration,
                .callbacks = &m_callbacks,
                .theme = &m_theme,
                .application = m_application.get(),
                .uuids = &m_uuids};
    }

    // The edition of the user's working customer, as the scaffold picks it.
    ZTCustomerScaffoldModel &makeModel(ZTCustomerScaffoldOptions options = shortOptions())
    {
        m_model.reset();
        std::optional<QString> name;
        if (const RecordPtr<CorvaneCustomer> &acting = m_user->impersonateFor())
            name = acting->name;
        else if (const RecordPtr<CorvaneCustomer> &own = m_user->customer())
            name = own->name;
        const EditionProfile &edition = EditionProfile::find(name);
        m_model = std::make_unique<ZTCustomerScaffoldModel>(edition, services(), options);
        return *m_model;
    }
    // Until the model's latest run has applied and notified.
    void settle(ZTCustomerScaffoldModel &model)
    {
        EXPECT_TRUE(waitUntil(
            [&] { return model.appliedGeneration() == model.generation() && !model.isBusy(); }));
        drainMicrotasks();
    }
    ZTCustomerScaffoldModel &openModel(ZTCustomerScaffoldOptions options = shortOptions())
    {
        ZTCustomerScaffoldModel &model = makeModel(options);
        settle(model);
        return model;
    }

    testing::CapturedLog m_log;
    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_customer;
    ZTCustomerConfiguration m_configuration;
    ZTCustomerCallbackProviders m_callbacks;
    ZTThemeModel m_theme{ZTTheme::Default};
    testing::CountingUuids m_uuids;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_user;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<ShopCartItemsStore> m_shopCartItems;
    std::unique_ptr<ShopCartStore> m_shopCart;
    std::unique_ptr<CorvaneApplicationImpl> m_application;
    std::array<ZTStreamSubscription, 2> m_pushes;
    std::unique_ptr<ZTCustomerScaffoldModel> m_model;
};

} // namespace zt::editions_test
