// The web shop in the program's own composition over the loopback server with the demo tenant:
// anna opens the catalogue from the drawer, finds "Flyer A4" in its group, orders three, and
// places the order in the cart tab; the server holds her cart finalized.
#include "application/applications/shop/zt_shop_app.h"
#include "application/applications/shop/zt_shop_cart_app.h"
#include "application/customer/zt_customer_scaffold.h"
#include "application/slideouts/shop/zt_shop_cart_finalize_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/shop/zt_shop_app_state.h"
#include "core/shop/zt_shop_cart_finalize_flow.h"
#include "demo_program_fixture.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/shop/zt_shop_cart_button.h"
#include "widgets/shop/zt_shop_folders.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_shop_program {

using namespace Qt::StringLiterals;

// Ids in the demo tenant: the group clicked in the drawer, the one item the search should leave,
// and the cart checked on the server.
constexpr qint64 kFlyersEnFolders = 3500;
constexpr qint64 kFlyerA4 = 3510;
constexpr qint64 kAnnasShopCart = 830;

using ShopProgram = zt::testing::DemoProgramTest;

// Follows one order through the whole program. The header button is kept throughout as a running
// check: it counts 3 lines at the start, 4 after the order and 0 once the cart is finalized.
TEST_F(ShopProgram, AnnaOrdersFlyersFromTheCatalogueAndPlacesTheOrder)
{
    signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTCustomerScaffold *scaffold = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again on each poll, since the scaffold appears some time after signing in.
            // The test for null has to precede the use.
            scaffold = shown<ZTCustomerScaffold>();
            return scaffold && scaffold->drawerEntryTags().contains(ZTComponentTags::shopApp);
        },
        kLimitMs));
    ZTShopCartButton *button = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            button = shown<ZTShopCartButton>();
            return button && button->shownCount() == u"3"_s;
        },
        kLimitMs));

    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::shopApp;
    scaffold->doStartApplication(info);
    ZTShopApp *shop = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shop = shown<ZTShopApp>();
            return shop && shop->folders();
        },
        kLimitMs));
    // One panel for each block of the state's folders, and the drawer as wide as the state says.
    EXPECT_EQ(shop->folders()->blockPanels().size(), shop->state().folders().blocks().size());
    EXPECT_EQ(shop->drawerPanel()->width(), shop->state().folders().drawerWidth());
    QLabel *group = shop->folders()->entryOf(kFlyersEnFolders);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->text().endsWith(u"Flyers en folders"_s));
    // The shop folder holds items of its own: the drawer opens at the menu icon.
    ASSERT_TRUE(shop->scaffold());
    shop->scaffold()->openDrawer();
    // Clicked once the drawer has slid in: nothing lies over the entry.
    ASSERT_TRUE(waitUntil(
        [&] {
            // An entry counts as visible while the drawer is still sliding. childAt gives the
            // topmost widget at the entry's centre, so it equals the entry when a click there
            // would reach it.
            QWidget *top = group->window();
            return group->isVisible() &&
                   top->childAt(group->mapTo(top, group->rect().center())) == group;
        },
        kLimitMs));
    // As a user does: the shop folder's own items are in first.
    ASSERT_TRUE(waitUntil([&] { return shop->state().settingsLoaded() && !shop->state().isBusy(); },
                          kLimitMs));
    QTest::mouseClick(group, Qt::LeftButton);
    ZTRecordListWidget *list = shop->list();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil(
        [&] {
            // The selected id alone is not enough, since the list may still show the former
            // folder. The three items and the "records" body show that the new content is in.
            return shop->state().selectedFolderId() == kFlyersEnFolders &&
                   list->pageIds().size() == 3 && list->bodyShown() == u"records"_s;
        },
        kLimitMs));

    QTest::keyClicks(shop->search()->findChild<QLineEdit *>(), u"flyer"_s);
    ASSERT_TRUE(waitUntil([&] { return list->pageIds() == QList<qint64>{kFlyerA4}; }, kLimitMs));
    ZTMetadataShopOrderViewer *order = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Cleared on each poll, so that a viewer found in an earlier round and deleted since
            // is not kept.
            order = nullptr;
            // The viewer class has no meta object of its own: cast as C++ does.
            for (QWidget *widget : shop->findChildren<QWidget *>()) {
                auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(widget);
                // Skips viewers that are hidden or have no amount field to type in.
                if (viewer && viewer->isVisible() && viewer->amountInput())
                    order = viewer;
            }
            return order != nullptr;
        },
        kLimitMs))
        << "the tile's live order field";
    // Three pieces make one cart line, so the button goes from 3 to 4 and not to 6: it counts
    // lines, not pieces.
    order->amountInput()->setText(u"3"_s);
    order->orderClick();
    ASSERT_TRUE(waitUntil([&] { return button->shownCount() == u"4"_s; }, kLimitMs));

    // The same info is used again with another tag, so the cart tab starts by the same route as
    // the shop.
    info.componentTag = ZTComponentTags::shopCartApp;
    scaffold->doStartApplication(info);
    ZTShopCartApp *cart = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            cart = shown<ZTShopCartApp>();
            // Waits for the new line as well as for the enabled button, so that the order is not
            // placed with the three old lines alone.
            return cart && cart->lineCount() == 4 &&
                   !cart->placeOrderButton()->ink()->isDisabledButton();
        },
        kLimitMs));
    QTest::mouseClick(cart->placeOrderButton()->ink(), Qt::LeftButton);
    ZTShopCartFinalizeSlideout *finalize = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            finalize = shown<ZTShopCartFinalizeSlideout>();
            return finalize != nullptr;
        },
        kLimitMs));
    // anna has no store link: the address is what she types.
    finalize->flow().setAddress(u"Dorpsstraat 1<br>1234 AB Porvelt"_s);
    // Read back from the flow, so that the server's copy is compared with what the flow holds,
    // whatever form it gives the text.
    const QString address = finalize->flow().address();
    // Typed into the field, unlike the address, so the reference on the server also proves the way
    // from the field to the flow.
    QTest::keyClicks(finalize->referenceInput()->lineEdit(), u"PO-120"_s);
    finalize->flow().setConfirmed(true);
    ASSERT_TRUE(waitUntil([&] { return !finalize->placeOrderButton()->ink()->isDisabledButton(); },
                          kLimitMs));
    QTest::mouseClick(finalize->placeOrderButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            // Fetched anew on each poll and tested for null, since the finalized mark arrives some
            // time after the click.
            const JsonMapPtr held = m_served->records.record(u"CorvaneShopCart"_s, kAnnasShopCart);
            return held && held->value(u"finalized").toBool();
        },
        kLimitMs));
    const JsonMapPtr held = m_served->records.record(u"CorvaneShopCart"_s, kAnnasShopCart);
    EXPECT_EQ(held->value(u"reference").toString(), u"PO-120"_s);
    // The address is stored as a map, with its text under "value", while the reference is a plain
    // string.
    EXPECT_EQ(held->value(u"address").toMap()->value(u"value").toString(), address);
    EXPECT_TRUE(waitUntil([&] { return button->shownCount() == u"0"_s; }, kLimitMs));
}

} // namespace test_shop_program
} // namespace zt
