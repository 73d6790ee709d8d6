/*
 * Drives the cart button from outside: the tests fire bus events or click a line, then look at
 * what the button fires in return. SetUp builds the items store, the cart store on top of it and
 * the button's flows on both, and waits for the three lines of the open cart. Opening a line in
 * the shop is a conversation over the bus in which the test plays the application host, so its
 * steps must keep their order. The fixture records requests, starts and pushes for that.
 */
#include "shop_world.h"

#include "core/shop/zt_shop_cart_button_flows.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "zt_counting_uuids.h"

using namespace zt;
using namespace zt::shop_test;

namespace {

class ShopCartButtonFlowsTest : public ShopWorldTest
{
protected:
    void SetUp() override
    {
        ShopWorldTest::SetUp();
        signInAs(demo_accounts::kAnna);
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_user);
        // The cart store takes the items store by reference, so the items store is built before it
        // and destroyed after it.
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_user, *m_items);
        m_bus.fire(UserInfoModelEvent{}); // the items store takes the user's customer
        // Delivers the event before the flows are built, so the items store already knows its
        // customer when they start.
        drainMicrotasks();
        m_flows = std::make_unique<ZTShopCartButtonFlows>(
            ZTShopCartButtonServices{.client = m_client.get(),
                                     .bus = &m_bus,
                                     .userInfo = m_user.get(),
                                     .files = m_files.get(),
                                     .definitions = m_definitions.get(),
                                     .shopCart = m_cart.get(),
                                     .items = m_items.get(),
                                     .uuids = &m_uuids});
        m_flows->start();
        // start returns before the lines are loaded, and the tests count on all three being there.
        ASSERT_TRUE(waitUntil([this] { return m_flows->lineCount() == 3; }));
    }
    void TearDown() override
    {
        // Taken down in the reverse of the building order: the flows point at both stores, and the
        // cart store refers to the items store.
        m_flows.reset();
        m_cart.reset();
        m_items.reset();
        ShopWorldTest::TearDown();
    }

    zt::testing::CountingUuids m_uuids;
    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    std::unique_ptr<ZTShopCartButtonFlows> m_flows;
    // These listeners take the base's m_bus, which exists by then because base members are
    // constructed before those of the derived class.
    HeardOnBus<ZTApplicationInfoRequestEvent> m_requests{m_bus};
    HeardOnBus<ZTApplicationStartEvent> m_starts{m_bus};
    HeardOnBus<ZTApplicationPushEvent> m_pushes{m_bus};
};

} // namespace

TEST_F(ShopCartButtonFlowsTest, CountsTheOpenCartsLinesAndFollowsFinalizing)
{
    QStringList names;
    for (const auto &line : m_flows->lines())
        names << line->name;
    // The order of the names is compared as well as their number.
    EXPECT_EQ(names, (QStringList{"Folder voorjaar", "Schapkaart", "Tulpen"}));
    int closes = 0;
    QObject::connect(m_flows.get(), &ZTShopCartButtonFlows::closePanelRequested, m_flows.get(),
                     [&] { ++closes; });
    m_bus.fire(ShopCartFinalizingEvent{true});
    drainMicrotasks();
    EXPECT_TRUE(m_flows->isFinalizing());
    EXPECT_FALSE(m_flows->isRemovable());
    m_bus.fire(ShopCartFinalizingEvent{false});
    drainMicrotasks();
    EXPECT_TRUE(m_flows->isRemovable());
    // The panel is asked to close on both events, at the start of finalizing and at its end, which
    // makes 2.
    EXPECT_EQ(closes, 2);
}

TEST_F(ShopCartButtonFlowsTest, ATrunkLineStartsTheShopPushesItsFolderAndOpensTheForm)
{
    // A trunk line of the starter pack, in anna's cart.
    JsonMapPtr trunk = JsonMap::create();
    // The values are copied deeply, so the changes below cannot reach the stored record 833.
    for (const auto &[key, value] : *m_served->records.record(u"CorvaneShopCartItem"_qs, 833))
        trunk->append(key, value.deepCopy());
    trunk->remove(u"id");
    trunk->set(QStringLiteral("name"), JsonValue(QStringLiteral("Starterspakket")));
    trunk->set(QStringLiteral("trunk"), JsonValue(true));
    trunk->set(QStringLiteral("belongsToId"), JsonValue(qint64(1475)));
    const qint64 lineId = m_served->records.write(u"CorvaneShopCartItem"_qs, trunk);
    // The line was written straight into the server's records, so the items store has to fetch the
    // cart before the click can find it.
    runTask(m_items->fetch(kAnnasCart));
    ASSERT_TRUE(m_items->findById(lineId));

    // A click first asks over the bus about a running shop. At this point nothing has been started
    // or pushed.
    runTask(m_flows->clickLine(lineId));
    drainMicrotasks();
    ASSERT_EQ(m_requests.events.size(), 1);
    const ZTApplicationInfoRequestEvent request = m_requests.events.first();
    EXPECT_EQ(request.applicationId, m_flows->instanceId());
    ASSERT_TRUE(request.info);
    EXPECT_EQ(request.info->componentTag, QStringLiteral("zt-shop-app"));
    // The request already carries the form to open, so the line's target travels along with the
    // question and its answer.
    EXPECT_TRUE(request.info->payload.contains(u"zt-shop-order-trunk-form-slideout"));
    // The stored line is left as it was.
    EXPECT_TRUE(m_items->findById(lineId)->getField(u"__viewer"_qs).index() == 0);

    // The shop is not open: the button starts it, and once started it opens the line there.
    m_bus.fire(ZTApplicationInfoResponseEvent{m_flows->instanceId(), request.info, std::nullopt});
    drainMicrotasks();
    ASSERT_EQ(m_starts.events.size(), 1);
    // The start event's info is kept, because its componentId has to be the one the push addresses
    // and the form names as its parent.
    ZTApplicationInfo shop = m_starts.events.first().info;
    EXPECT_EQ(shop.componentTag, QStringLiteral("zt-shop-app"));
    m_bus.fire(ZTApplicationStartedEvent{m_flows->instanceId(), shop});
    // The second start is the form. By then the folder push must have been sent, exactly once, to
    // the shop that just started.
    ASSERT_TRUE(waitUntil([this] { return m_starts.events.size() == 2; }));
    ASSERT_EQ(m_pushes.events.size(), 1);
    EXPECT_EQ(m_pushes.events.first().componentId, shop.componentId);
    // The trunk file's folder: "Shop" (1220).
    EXPECT_TRUE(m_pushes.events.first().pushValue.contains(u"CorvaneFolder"));
    EXPECT_TRUE(m_pushes.events.first().pushValue.contains(u"1220"));
    const ZTApplicationInfo form = m_starts.events[1].info;
    EXPECT_EQ(form.componentTag, QStringLiteral("zt-shop-order-trunk-form-slideout"));
    EXPECT_EQ(form.parentId, std::optional<QString>(shop.componentId));
    EXPECT_TRUE(form.modal);
    // The payload is a reference and not the whole line: for a line id of 900 it reads
    // {"@class":"CorvaneShopCartItem","id":900}.
    EXPECT_EQ(form.payload,
              QStringLiteral("{\"@class\":\"CorvaneShopCartItem\",\"id\":%1}").arg(lineId));
}
