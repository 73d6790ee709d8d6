/*
 * Test fixture that signs a demo account in and builds, around one scaffold model, the stores and
 * services it works on. A test calls signInAs, optionally actFor, then openModel for a settled
 * model or makeModel for one that may still be loading. The configuration, hooks and theme are
 * shared by successive models, so a test can see what one edition leaves to the next. The model
 * holds pointers into the fixture and therefore has to go before the stores do.
 */
#pragma once

#include "../../tests/signed_in_world.h"

#include "core/application/corvane_application_impl.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/events/app_events.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/zt_microtask.h"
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

using Account = DemoAccount;
using namespace demo_accounts; // root, anna, rik, tim and fleur sign in here

// One demo account signed in over real sockets with every store the edition's scaffold model
// reads (all empty), the application object of the cookies, the app-wide configuration, hooks
// and theme, and the pushes of the folder group fired on the bus as the program does.
class EditionsWorldTest : public SignedInWorldTest
{
protected:
    static ZTCustomerScaffoldOptions shortOptions()
    {
        return {.notifyDelay = 5ms, .folderDelay = 60ms, .ownsScaffold = true};
    }

    void TearDown() override { dropWorld(); }

    // Takes down what signInAs built, users before the things they use. It also runs before the
    // first sign-in, when the members are still empty.
    void dropWorld()
    {
        m_model.reset();
        // Work the model left queued runs now, while the stores it may touch still exist.
        drainMicrotasks();
        m_pushes = {};
        m_application.reset();
        // The cart was built on the cart items, so it goes first.
        m_shopCart.reset();
        m_shopCartItems.reset();
        dropStores();
    }

    void signInAs(const Account &account)
    {
        dropWorld();
        // A fatal failure in a called function only leaves that function; the macro also ends this
        // one before it uses the client.
        ASSERT_NO_FATAL_FAILURE(signInWithStores(account));
        m_shopCartItems = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_user);
        m_shopCart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_user, *m_shopCartItems);
        m_application = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account.authId));
        ASSERT_TRUE(user);
        runTask(m_customers->fetchById(user->customerId));
        runTask(m_user->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks(); // the stores take the model's customer
        // Fired after the user is set, because the event carries the current user.
        m_bus.fire(UserInfoEvent{m_user.get(), m_user->user()});
        drainMicrotasks();
        followPushes();
        // Drops the sign-in's own requests, so a test that reads them finds only what came
        // afterwards.
        m_server.clearRequests();
    }

    // A root user working for another customer, as the customer picker makes him.
    void actFor(qint64 customerId)
    {
        // The fetch comes first, as findById below looks the customer up in the store. A model
        // already built keeps its edition; open a new one afterwards.
        runTask(m_customers->fetchById(customerId));
        m_user->setImpersonateFor(m_customers->findById(customerId));
        drainMicrotasks();
    }

    void followPushes()
    {
        const auto forward = [this](const std::any &item) { fireEntityPush(m_bus, item); };
        m_pushes[0] = m_client->corvaneFolderPersister.notifications().listen(forward);
        m_pushes[1] = m_client->corvaneFilePersister.notifications().listen(forward);
        // Waits until the server has both streams open; a rename made earlier could be pushed
        // before anyone listens.
        ASSERT_TRUE(waitUntil([this] { return m_server.sockets().openStreams().size() >= 2; }));
    }

    ZTCustomerScaffoldServices services()
    {
        // Bare pointers to the fixture's members, valid until the next dropWorld. A test may
        // change one entry of the returned value, for instance to pass a definitions store of its
        // own.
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
        // The old model goes before the new one exists, so the two never write to the shared
        // configuration together.
        m_model.reset();
        std::optional<QString> name;
        // The customer acted for wins over the user's own: root working for Rq gets the rq
        // edition. With neither, the name stays unset and find() returns the default.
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
        // Both conditions are needed: the latest run can have applied while an older one is still
        // loading and keeps the model busy.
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
    // Not reset by dropWorld, so hooks from an earlier model stay until another import or a test's
    // own reset replaces them.
    ZTCustomerCallbackProviders m_callbacks;
    ZTThemeModel m_theme{ZTTheme::Default};
    testing::CountingUuids m_uuids;
    std::unique_ptr<ShopCartItemsStore> m_shopCartItems;
    std::unique_ptr<ShopCartStore> m_shopCart;
    std::unique_ptr<CorvaneApplicationImpl> m_application;
    std::array<ZTStreamSubscription, 2> m_pushes;
    // Declared last so that it is destroyed first, ahead of the members it points to.
    std::unique_ptr<ZTCustomerScaffoldModel> m_model;
};

} // namespace zt::editions_test
