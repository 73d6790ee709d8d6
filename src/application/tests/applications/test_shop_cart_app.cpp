/*
 * Runs the cart tab, the header's cart button and the finalize slideout as live widgets against a
 * served demo tenant, with the real cart stores in between. The fixture puts the stores in the
 * window's scope and announces the user before a test builds its widget. Results are then read in
 * three places: the widget's own state, the start and stop events collected from the bus, and the
 * records the server holds. Much of the work is asynchronous, so the tests wait for a state with a
 * time limit before they check what follows from it.
 */
#include "../slideouts/viewer_world.h"

#include "application/applications/shop/zt_shop_cart_app.h"
#include "application/slideouts/shop/zt_shop_cart_finalize_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/shop/zt_shop_cart_button_flows.h"
#include "core/shop/zt_shop_cart_finalize_flow.h"
#include "core/shop/zt_shop_cart_lines.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/cells/zt_shop_cart_item_list.h"
#include "widgets/metadata/zt_metadata_link_editors.h"
#include "widgets/shop/zt_shop_cart_button.h"

#include "zt_counting_uuids.h"

#include <QTest>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kAnnasShopCart = 830;

// anna's open cart (three lines) in the cart tab and the finalize slideout, over the demo.
class ShopCartAppTest : public ViewerWorldTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below use its client, model and window. The items
        // store precedes the cart store, which takes a reference to it.
        ViewerWorldTest::SetUp();
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_model, *m_items);
        ZTProvider &scope = m_window->scope();
        scope.provideExternal<ShopCartStore>(m_cart.get());
        // The same object is provided twice, under its class and under its interface, so that both
        // lookups reach one cart state.
        scope.provideExternal<IOpenShopCart>(m_cart.get());
        scope.provideExternal<ShopCartItemsStore>(m_items.get());
        // Counted ids make the id of a newly opened slideout predictable: the first one is
        // "new-1".
        scope.provideExternal<IUuidFactory>(&m_uuids);
        // Fired once the stores exist, since they are handed the bus when built and cannot hear an
        // earlier event.
        m_bus.fire(UserInfoModelEvent{});
        runTask(m_definitions->fetch());
        drainMicrotasks();
        m_starts = m_bus.listen<ZTApplicationStartEvent>(
            m_window.get(), [this](const ZTApplicationStartEvent &e) { starts.append(e.info); });
    }
    void TearDown() override
    {
        // Taken down in the reverse order of use: the window with its widgets, then the microtasks
        // they may have left, then the cart store, and last the items store it refers to.
        m_window.reset();
        drainMicrotasks();
        m_cart.reset();
        m_items.reset();
        ViewerWorldTest::TearDown();
    }
    // The header's cart button at the window's top right, given time to count anna's three
    // lines (the caller checks that it does).
    ZTShopCartButton *shownCartButton()
    {
        auto *button = new ZTShopCartButton(testing::contextAt(m_window.get()), m_window.get());
        m_window->adopt(button);
        // Close to the right edge, so that a panel wider than the button has to be shifted to stay
        // inside the window.
        button->move(m_window->width() - 60, 4);
        button->show();
        (void)QTest::qWaitFor([&] { return button->shownCount() == u"3"_s; }, 10'000);
        return button;
    }
    // Reads the record the server holds and not the store's copy, so a check on it proves that the
    // change was really sent.
    JsonMapPtr annasCart() const
    {
        return m_served->records.record(u"CorvaneShopCart"_s, kAnnasShopCart);
    }

    zt::testing::CountingUuids m_uuids;
    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    QList<ZTApplicationInfo> starts;
    ZTEventBusSubscription m_starts;
};

// mark, whose user record links store 1250 ("3003.json"), with the customer configuration that
// names the store's address fields.
class ShopFinalizeAsMarkTest : public ShopCartAppTest
{
protected:
    // The inherited set-up runs with this account, so the stores and the window belong to mark
    // without further changes.
    Account account() const override
    {
        return {u"mark@porvelt.example"_s, u"demo-mark-110"_s, 110};
    }
    void SetUp() override
    {
        ShopCartAppTest::SetUp();
        // Needs the window of the base set-up, and has to be in the scope before the slideout is
        // made.
        m_window->scope().provideExternal<ZTCustomerConfiguration>(&m_customerConfiguration);
    }

    // The scope is given its address alone. TearDown drops the window before this member is
    // destroyed, so the pointer does not dangle.
    ZTCustomerConfiguration m_customerConfiguration;
};

} // namespace

TEST_F(ShopCartAppTest, PlaceOrderTurnsTheLinesReadOnlyAndOpensTheFinalizeSlideout)
{
    auto *app = make<ZTShopCartApp>(ZTComponentTags::shopCartApp, QString());
    ASSERT_TRUE(app);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->lineCount() == 3; }, 10'000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !app->placeOrderButton()->ink()->isDisabledButton(); }));
    EXPECT_TRUE(app->lines().isRemovable());
    app->onPlaceOrderClick();
    // Checked without waiting: the lines turn read-only in the click itself, before the slideout's
    // start event is awaited.
    EXPECT_TRUE(app->lines().isFinalizing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !starts.isEmpty(); }, 5'000));
    const ZTApplicationInfo finalize = starts.last();
    EXPECT_EQ(finalize.componentTag, ZTComponentTags::shopCartFinalizeSlideout);
    EXPECT_TRUE(finalize.modal);
    EXPECT_EQ(finalize.componentId, u"new-1"_s); // a fresh id for each opening
}

TEST_F(ShopCartAppTest, TheFinalizeSlideoutPlacesTheOrderOnceTicked)
{
    auto *slideout =
        make<ZTShopCartFinalizeSlideout>(ZTComponentTags::shopCartFinalizeSlideout, QString());
    ASSERT_TRUE(slideout);
    EXPECT_TRUE(slideout->placeOrderButton()->ink()->isDisabledButton());
    // Sets the field and the flow separately, so the test does not rely on the field passing on a
    // text set by code.
    slideout->referenceInput()->setText(u"PO-9"_s);
    slideout->flow().setReference(u"PO-9"_s);
    slideout->flow().setAddress(u"Dorpsstraat 1"_s);
    slideout->flow().setConfirmed(true);
    ASSERT_FALSE(slideout->placeOrderButton()->ink()->isDisabledButton());
    QTest::mouseClick(slideout->placeOrderButton()->ink(), Qt::LeftButton);
    // Read straight after the click, with no wait in between, so the order cannot be cancelled
    // from the moment it is being placed.
    EXPECT_TRUE(slideout->cancelButton()->ink()->isDisabledButton());
    // The slideout asks to be stopped when the order has gone through, so the record is read after
    // that event and not before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops.contains(u"viewer-1"_s); }, 10'000));
    EXPECT_TRUE(annasCart()->value(u"finalized").toBool());
    EXPECT_EQ(annasCart()->value(u"reference").toString(), u"PO-9"_s);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ShopCartAppTest, TheCartButtonCountsTheLinesAndItsPanelStaysInTheWindow)
{
    EXPECT_EQ(ZTShopCartButton::listHeightFor(0), 0);
    // A line is 62 high: 3 * 62 = 186. Twelve lines would need 744, but the height stops at 10 *
    // 62 = 620.
    EXPECT_EQ(ZTShopCartButton::listHeightFor(3), 186);
    EXPECT_EQ(ZTShopCartButton::listHeightFor(12), 620); // 10 lines, the rest scrolls
    ZTShopCartButton *button = shownCartButton();
    ASSERT_EQ(button->shownCount(), u"3"_s);
    button->showPanel();
    ASSERT_TRUE(button->isPanelOpen());
    QWidget *panel = button->panel();
    ASSERT_TRUE(panel);
    // mapTo requires the window to be an ancestor of the panel, so this also relies on the panel
    // being a child in the window and not a separate popup.
    const QRect shown(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(m_window->rect().contains(shown)) << "inside the window";
    const auto *lines = panel->findChild<ZTShopCartItemList *>(u"shop-cart-panel-lines"_s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(),
              QSize(ZTShopCartButton::kPanelWidth, 3 * ZTShopCartButton::kLineHeight));
    // The event closes an open panel and also stops lines from being removed through the button's
    // flows.
    m_bus.fire(ShopCartFinalizingEvent{true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isPanelOpen(); }));
    EXPECT_FALSE(button->flows().isRemovable());
}

TEST_F(ShopCartAppTest, TheOpenPanelShrinksToItsLinesWhenOneIsRemoved)
{
    ZTShopCartButton *button = shownCartButton();
    ASSERT_EQ(button->shownCount(), u"3"_s);
    button->showPanel();
    QWidget *panel = button->panel();
    ASSERT_TRUE(panel);
    const int before = panel->height();
    const auto *lines = panel->findChild<ZTShopCartItemList *>(u"shop-cart-panel-lines"_s);
    ASSERT_TRUE(lines);
    for (const char *name : {"shop-cart-panel-cart", "shop-cart-panel-shop"}) {
        const auto *launch = panel->findChild<ZTIconButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(launch) << name;
        EXPECT_TRUE(launch->showsIcon()) << name;
        EXPECT_EQ(launch->width(), ZTShopCartButton::kPanelWidth) << name;
    }
    const qint64 first = button->flows().lines().first()->id.value_or(0);
    // Starts the removal without awaiting it, so the wait below watches the server's records for
    // its effect.
    detach(button->flows().removeLine(first), "removing a line");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_served->records.record(u"CorvaneShopCartItem"_s, first); }, 10'000));
    // The server's push of the deletion, as the socket would hand it on.
    CorvaneEntityDeleted push;
    // The push names both the deleted line and, as its parent, the cart it belonged to.
    push.id = first;
    push.customerId = kPorvelt;
    push.parentId = kAnnasShopCart;
    push.className = u"CorvaneShopCartItem"_s;
    m_bus.fire(push);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->shownCount() == u"2"_s; }, 10'000));
    ASSERT_TRUE(button->isPanelOpen());
    EXPECT_EQ(lines->height(), 2 * ZTShopCartButton::kLineHeight);
    // The panel loses exactly one line's height, so its other parts, the two launch buttons among
    // them, keep theirs.
    EXPECT_EQ(panel->height(), before - ZTShopCartButton::kLineHeight);
    const QRect shown(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(m_window->rect().contains(shown));
}

TEST_F(ShopFinalizeAsMarkTest, TheShopIsTheLinkEditorOfTheUsersStoreAndRestsWhileProcessing)
{
    auto *slideout =
        make<ZTShopCartFinalizeSlideout>(ZTComponentTags::shopCartFinalizeSlideout, QString());
    ASSERT_TRUE(slideout);
    // Two waits, because the flow learns the shop's id apart from the editor being built. The
    // editor may still be null, so the second wait tests for it first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slideout->flow().shopFileId() == 1250; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return slideout->shopEditor() && slideout->shopEditor()->link() == 1250; }));
    EXPECT_FALSE(slideout->shopEditor()->disabledText());
    EXPECT_TRUE(slideout->addressInput()->text().startsWith(u"Porvelt Filiaal 3003.json"_s));
    EXPECT_EQ(slideout->addressInput()->text().count(u'\n'), 3);

    // While the order is placed the shop is its id's text; mark has no open cart, so the
    // placing ends with the reason and the editor is back.
    m_served->records.switches.holdExists = true;
    slideout->flow().setConfirmed(true);
    QTest::mouseClick(slideout->placeOrderButton()->ink(), Qt::LeftButton);
    // Once a request is held, the placing stands still halfway and the resting editor can be
    // checked without a race.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_served->records.heldCount() > 0; }, 5'000));
    ASSERT_TRUE(slideout->shopEditor());
    EXPECT_TRUE(slideout->shopEditor()->disabledText());
    // Switched off before the release, so that a later request of the same kind is not held in
    // turn.
    m_served->records.switches.holdExists = false;
    m_served->records.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slideout->flow().canCancel(); }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return slideout->shopEditor() && !slideout->shopEditor()->disabledText(); }));
    // The failed order leaves the chosen shop as it was.
    EXPECT_EQ(slideout->shopEditor()->link(), 1250);
}

} // namespace zt
