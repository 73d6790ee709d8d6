#include "../signed_in_widget_test.h"

#include "core/events/app_events.h"
#include "core/metadata/metadata_parameters.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"

#include <QtTest/QTest>

using namespace zt;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kFlyer = 1471;      // "Flyer A5.pdf" of the demo shop
constexpr qint64 kFlyerOrder = 1440; // its order field: minimum 2, maximum 20, steppers
constexpr qint64 kAnnasCart = 830;

} // namespace

// The order fields of the demo shop's items, signed in as anna, whose open cart holds three
// lines, with the cart and definitions stores in the host's scope.
class ShopOrderViewerTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_model, *m_items);
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_scope->provideExternal<ShopCartStore>(m_cart.get());
        m_bus.fire(UserInfoModelEvent{});
        runTask(m_definitions->fetch());
        drainMicrotasks();
        m_alerts = m_bus.listen<AlertEvent>(m_host.get(),
                                            [this](const AlertEvent &e) { m_told << e.message; });
        m_warnings = m_bus.listen<SimpleWarningEvent>(
            m_host.get(), [this](const SimpleWarningEvent &e) { m_told << e.message; });
    }
    void TearDown() override
    {
        m_alerts = {};
        m_warnings = {};
        SignedInWidgetTest::TearDown();
        m_cart.reset();
        m_items.reset();
        m_definitions.reset();
    }

    ZTMetadataShopOrderViewer *viewer(ViewType viewType)
    {
        const std::optional<CorvaneFile> flyer =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, kFlyer));
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_definitions->findDefinitionById(kFlyerOrder);
        EXPECT_TRUE(flyer);
        EXPECT_TRUE(definition) << m_definitions->length();
        if (!flyer || !definition)
            return nullptr;
        JsonMap map;
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s,
                MetadataEditorParameters::entityValue(std::make_shared<CorvaneFile>(*flyer)));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(*definition));
        auto *made = dynamic_cast<ZTMetadataShopOrderViewer *>(
            ZTMetadataViewerShopItemOrderButton::create(u"k"_s, map, m_host.get()));
        if (made)
            made->show();
        return made;
    }
    // The amount of the flyer's line in anna's cart on the server; 0 when it has none.
    qint64 flyerLine()
    {
        const std::optional<CorvaneShopCartItem> line =
            runTask(m_client->corvaneShopCartItemPersister.exists(kPorvelt, kAnnasCart, kFlyer,
                                                                  u"CorvaneFile"_s));
        return line ? line->amount : 0;
    }
    void orderAndWait(ZTMetadataShopOrderViewer &v, const QString &amount, qsizetype told)
    {
        v.amountInput()->setText(amount);
        v.orderClick();
        QTRY_VERIFY_WITH_TIMEOUT(v.isBusy(), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!v.isBusy() && m_told.size() == told, 10'000);
    }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    ZTEventBusSubscription m_alerts;
    ZTEventBusSubscription m_warnings;
    QStringList m_told;
};

TEST_F(ShopOrderViewerTest, OutsideTheShopTheNumberShows)
{
    ZTMetadataShopOrderViewer *form = viewer(ViewType::form);
    ASSERT_TRUE(form);
    auto *label = dynamic_cast<ZTLabel *>(form->content());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->shownText(), u"2"_s);
    EXPECT_FALSE(form->orderButton());
}

TEST_F(ShopOrderViewerTest, OrdersWithinTheLimitsAddUpOnOneLine)
{
    ZTMetadataShopOrderViewer *shop = viewer(ViewType::shop);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->amountInput());
    EXPECT_EQ(shop->amountInput()->text(), u"2"_s);
    EXPECT_TRUE(shop->amountInput()->options().withSteppers);
    const qint64 before = flyerLine();

    shop->amountInput()->setText(u"1"_s);
    shop->orderClick();
    QTRY_COMPARE(m_told, QStringList{u"Minimum order amount is 2"_s});
    shop->amountInput()->setText(u"21"_s);
    shop->orderClick();
    QTRY_COMPARE(m_told.size(), 2);
    EXPECT_EQ(m_told.last(), u"Maximum order amount is 20"_s);
    EXPECT_EQ(calls("corvaneShopCartItemPersister", "insert") +
                  calls("corvaneShopCartItemPersister", "update"),
              0);

    orderAndWait(*shop, u"3"_s, 3);
    EXPECT_EQ(m_told.last(), u"Flyer A5 added to shop cart"_s);
    EXPECT_EQ(flyerLine(), before + 3);
    // The input is back with its first text; a second order raises the same line.
    ASSERT_TRUE(shop->amountInput());
    EXPECT_EQ(shop->amountInput()->text(), u"2"_s);
    orderAndWait(*shop, u"4"_s, 4);
    EXPECT_EQ(m_told.last(), u"Flyer A5 updated"_s);
    EXPECT_EQ(flyerLine(), before + 7);
}
