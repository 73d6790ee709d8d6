#include "viewer_world.h"

#include "application/slideouts/zt_shop_order_trunk_form_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/shop/zt_shop_trunk_order_form.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_touch_spin.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include <QLabel>
#include <QTest>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The demo shop's trunk "Starterspakket.pdf": "Displays" (Raamsticker 1463 from 2, Stoepbord
// 1464 from 1) and "Drukwerk" (Folder A4 1461 from 50, Visitekaartjes 1462 from 100); its
// "Archief" group is inactive. Anna's open cart is 830.
constexpr qint64 kTrunk = 1475;
constexpr qint64 kFlyer = 1471;
constexpr qint64 kAnnasCart = 830;

class ShopOrderTrunkFormSlideoutTest : public ViewerWorldTest
{
protected:
    void SetUp() override
    {
        ViewerWorldTest::SetUp();
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_model, *m_items);
        m_window->scope().provideExternal<ShopCartStore>(m_cart.get());
        m_bus.fire(UserInfoModelEvent{});
        runTask(m_definitions->fetch());
        drainMicrotasks();
        m_alerts = m_bus.listen<AlertEvent>(
            m_window.get(), [this](const AlertEvent &e) { alerts.append(e.message); });
    }
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_cart.reset();
        m_items.reset();
        ViewerWorldTest::TearDown();
    }

    // The form for a record, once it can order.
    ZTShopOrderTrunkFormSlideout *open(qint64 id)
    {
        auto *form = make<ZTShopOrderTrunkFormSlideout>(
            ZTComponentTags::shopOrderTrunkFormSlideout,
            ZTShopOrderTrunkFormSlideoutParameters::of(EntityClass::CorvaneFile, id).toJsonText());
        EXPECT_TRUE(form);
        if (form) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !form->orderButton()->isDisabledButton(); }, 10'000));
        }
        return form;
    }
    static QStringList headers(const ZTShopOrderTrunkFormSlideout &form)
    {
        QStringList texts;
        for (int i = 0; i < form.panels()->panelCount(); ++i) {
            const auto labels = form.panels()->headerRow(i)->findChildren<QLabel *>();
            texts << (labels.isEmpty() ? QString() : labels.front()->text());
        }
        return texts;
    }
    // The panels' bodies come to show as given (an opened one fades in).
    static bool openAre(const ZTShopOrderTrunkFormSlideout &form, const QList<bool> &expected)
    {
        return QTest::qWaitFor(
            [&] {
                QList<bool> shown;
                for (int i = 0; i < form.panels()->panelCount(); ++i)
                    shown << form.panels()->body(i)->isVisible();
                return shown == expected;
            },
            5'000);
    }
    std::optional<CorvaneShopCartItem> trunkLine()
    {
        return runTask(m_client->corvaneShopCartItemPersister.exists(kPorvelt, kAnnasCart, kTrunk,
                                                                     u"CorvaneFile"_s));
    }

    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    QStringList alerts;
    ZTEventBusSubscription m_alerts;
};

// The active groups as closed panels in sort order, one open at a time, the items' amounts
// from their minimum, and the caption without the extension.
TEST_F(ShopOrderTrunkFormSlideoutTest, GroupsArePanelsOneOpenAtATime)
{
    ZTShopOrderTrunkFormSlideout *form = open(kTrunk);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->panels()->panelCount() == 2; }, 10'000));
    EXPECT_EQ(headers(*form), (QStringList{u"Displays"_s, u"Drukwerk"_s}));
    EXPECT_TRUE(openAre(*form, {false, false}));
    EXPECT_EQ(form->caption(nullptr)(), u"Starterspakket"_s);
    EXPECT_FALSE(form->message()->isVisible());

    QTest::mouseClick(form->panels()->headerRow(1), Qt::LeftButton);
    EXPECT_TRUE(openAre(*form, {false, true}));
    QTest::mouseClick(form->panels()->headerRow(0), Qt::LeftButton);
    EXPECT_TRUE(openAre(*form, {true, false}));
    QTest::mouseClick(form->panels()->headerRow(0), Qt::LeftButton);
    EXPECT_TRUE(openAre(*form, {false, false}));

    ASSERT_TRUE(form->amountInput(1461));
    EXPECT_EQ(form->amountInput(1461)->spin()->valueText(), u"50"_s);
    EXPECT_EQ(form->amountInput(1463)->spin()->valueText(), u"2"_s);
}

// A step on an input counts even with its panel closed; ordering twice gives one line of 2
// trunks with the second order's amounts, and each success closes the form.
TEST_F(ShopOrderTrunkFormSlideoutTest, OrderingTwiceGivesOneLineOfTwo)
{
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ZTShopOrderTrunkFormSlideout *form = open(kTrunk);
        ASSERT_TRUE(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->panels()->panelCount() == 2; }, 10'000));
        if (round == 2) {
            QTest::mouseClick(form->panels()->headerRow(0), Qt::LeftButton);
            TouchSpin *spin = form->amountInput(1463)->spin();
            QTest::mouseClick(spin->addButton(), Qt::LeftButton);
            QTest::mouseClick(form->panels()->headerRow(0), Qt::LeftButton); // closed again
            ASSERT_EQ(form->form()->amount(1463), 3);
        }
        const qsizetype before = stops.size();
        QTest::mouseClick(form->orderButton(), Qt::LeftButton);
        EXPECT_TRUE(form->orderButton()->isDisabledButton()); // no second press while it runs
        ASSERT_TRUE(QTest::qWaitFor([&] { return stops.size() > before; }, 10'000));
        EXPECT_EQ(stops.last(), u"viewer-1"_s);
        delete form;
    }
    EXPECT_EQ(alerts,
              (QStringList{u"Starterspakket added to shop cart"_s, u"Starterspakket updated"_s}));
    const std::optional<CorvaneShopCartItem> line = trunkLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->amount, 2);
    EXPECT_TRUE(line->trunk);
    EXPECT_EQ(line->amounts.toString(), uR"({"1463":3,"1464":1,"1461":50,"1462":100})"_s);
}

// A file without a trunk field says so and cannot be ordered.
TEST_F(ShopOrderTrunkFormSlideoutTest, FileWithoutTrunkFolderSaysSo)
{
    auto *form = make<ZTShopOrderTrunkFormSlideout>(
        ZTComponentTags::shopOrderTrunkFormSlideout,
        ZTShopOrderTrunkFormSlideoutParameters::of(EntityClass::CorvaneFile, kFlyer).toJsonText());
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->message()->isVisible(); }, 10'000));
    EXPECT_EQ(form->message()->text(), u"This item has no trunk folder"_s);
    EXPECT_TRUE(form->orderButton()->isDisabledButton());
    EXPECT_EQ(form->panels()->panelCount(), 0);
}

} // namespace
} // namespace zt
