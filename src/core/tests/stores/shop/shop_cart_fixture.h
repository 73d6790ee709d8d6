/*
 * Puts a cart store and an items store in front of the test server, with a fixed user who tells
 * the cart store for whom it works. SetUp builds the items store first and the cart store on top
 * of it. The seed helpers write carts and lines past these two stores, so a test sees them in a
 * store after a fetch or an order has read them. The call counters read the server's request log,
 * which grows during a test, so tests often compare with an earlier count.
 */
#pragma once

#include "../files_store_fixture.h"
#include "core/events/app_events.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "test_server/answer_sequence.h"
#include "zt_run_task.h"

#include <QLocale>

namespace zt {

// The signed-in user as the cart store reads it: customer 3, user record 51, user name "a11".
struct CartUser final : IStoreUserInfo
{
    // A test may change or empty these two ids; isSignedIn stays true whatever they hold.
    std::optional<qint64> customer = 3;
    std::optional<qint64> user = 51;
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
    std::optional<QString> userName() const override { return QStringLiteral("a11"); }
};

inline const QString kCartClass = QStringLiteral("CorvaneShopCart");
inline const QString kLineClass = QStringLiteral("CorvaneShopCartItem");
inline const QString kCartPersister = QStringLiteral("corvaneShopCartPersister");
inline const QString kLinePersister = QStringLiteral("corvaneShopCartItemPersister");

// The open-cart store and the lines store over real sockets, signed in as account 11 of
// customer 3, with the entity notifier's pushes fired on the bus.
class ShopCartTest : public FilesStoreTest
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FilesStoreTest::SetUp();
        m_records.serveClass(kCartClass);
        m_records.serveClass(kLineClass);
        signInAs(11);
        followNotifications(m_client->corvaneEntityNotifier);
        m_items = std::make_unique<ShopCartItemsStore>(
            *m_client, m_bus, m_userInfo, ShopCartItemsStore::Options{.delays = kDelays});
        // Fired and drained while the cart store does not exist yet, so a cart run cannot start
        // from this event.
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, m_user, *m_items);
        // Counts the cart store's notifications from its creation on; the connection ends with the
        // store.
        QObject::connect(m_cart.get(), &ZTChangeNotifier::changed, m_cart.get(),
                         [this] { ++m_cartNotified; });
    }
    void TearDown() override
    {
        // The cart store was built on *m_items and goes first; both were given the client and the
        // bus, so they go before the base fixture is torn down.
        m_cart.reset();
        m_items.reset();
        FilesStoreTest::TearDown();
        QLocale::setDefault(m_savedLocale);
    }

    qint64 seedCart(qint64 userId = 51, bool finalized = false)
    {
        CorvaneShopCart cart = CorvaneShopCart::empty();
        cart.customerId = kCustomer;
        cart.userId = userId;
        cart.name = QStringLiteral("cart of %1").arg(userId);
        cart.finalized = finalized;
        return seed(cart);
    }
    qint64 seedLine(qint64 cartId, qint64 belongsToId, qint64 amount)
    {
        CorvaneShopCartItem line = CorvaneShopCartItem::empty();
        line.customerId = kCustomer;
        line.parentId = cartId;
        line.belongsToId = belongsToId;
        line.belongsToClass = kFileClass;
        line.amount = amount;
        line.name = QStringLiteral("line %1").arg(belongsToId);
        return seed(line);
    }
    int cartCalls(const QString &method) const
    {
        return int(m_server.calls(kCartPersister, method).size());
    }
    int lineCalls(const QString &method) const
    {
        return int(m_server.calls(kLinePersister, method).size());
    }
    // The lines the items store holds for the cart, by id.
    QList<qint64> heldLines(qint64 cartId) const { return idsOf(m_items->findByParentId(cartId)); }
    // Starts a fetch and waits until its run has ended.
    void fetchAndWait()
    {
        runTask(m_cart->fetch());
        ASSERT_EQ(m_cart->stateName(), QStringLiteral("ready"));
    }

    // Takes the default locale when the fixture is constructed, before SetUp replaces it.
    QLocale m_savedLocale;
    CartUser m_user;
    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    int m_cartNotified = 0;
};

} // namespace zt
