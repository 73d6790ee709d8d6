// The webshop orders in the program's own composition over the loopback server with the demo
// tenant: root, working for Porvelt, filters his carts with the two boxes, reads an order with
// its logs, is told a cart another user holds is locked, and edits the other one.
#include "application/applications/shop/zt_shop_orders_app.h"
#include "application/slideouts/record_editors/zt_shop_order_record_slideouts.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/events/app_events.h"
#include "demo_program_fixture.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_editors.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_shop_orders_program {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kMarch = 3550;
constexpr qint64 kApril = 3551;
constexpr qint64 kOpen = 3552;
const QString kCartClass = u"CorvaneShopCart"_s;

using ShopOrdersProgram = zt::testing::DemoProgramTest;

TEST_F(ShopOrdersProgram, RootFiltersReadsAndEditsHisOrdersInPorvelt)
{
    signIn(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s);
    ASSERT_TRUE(actFor(kPorvelt));
    launch(u"shop-orders-1"_s, ZTComponentTags::shopOrdersApp);
    ZTShopOrdersApp *app = nullptr;
    const auto listed = [&] { return app->list()->filteredIds(); };
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTShopOrdersApp>();
            return app && app->list() && app->state().settingsLoaded() &&
                   listed() == QList<qint64>{kMarch};
        },
        kLimitMs));
    EXPECT_EQ(app->caption(app)(), u"Webwinkel orders"_s); // root reads Dutch
    EXPECT_FALSE(app->editFab()->isVisible()) << "nothing selected";

    // Un-ticking Finalized clears Processed and shows the open cart; ticking it again the
    // finalized one not processed yet.
    QTest::mouseClick(app->finalizedBox()->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return listed() == QList<qint64>{kOpen}; }, kLimitMs));
    EXPECT_FALSE(app->state().processed());
    EXPECT_FALSE(app->processedBox()->checked());
    QTest::mouseClick(app->finalizedBox()->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return listed() == QList<qint64>{kApril}; }, kLimitMs));

    // Info: the viewer with the address on four lines and the order's two logs.
    app->state().itemInfo(kApril);
    app->state().setFinalized(true);
    ZTShopOrderRecordViewerSlideout *viewer = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (viewer = shown<ZTShopOrderRecordViewerSlideout>()); }, kLimitMs));
    EXPECT_EQ(viewer->record().getString(ZTShopOrderRecords::kAddressText).count(u'\n'), 3);
    viewer->onCloseClick();
    ASSERT_TRUE(waitUntil([&] { return !shown<ZTShopOrderRecordViewerSlideout>(); }, kLimitMs));
    app->state().setProcessed(true);
    ASSERT_TRUE(waitUntil([&] { return listed() == QList<qint64>{kMarch}; }, kLimitMs));
    app->state().itemInfo(kMarch);
    ASSERT_TRUE(waitUntil(
        [&] {
            viewer = shown<ZTShopOrderRecordViewerSlideout>();
            return viewer && viewer->logPanels()->panelCount() == 2;
        },
        kLimitMs));
    viewer->onCloseClick();
    ASSERT_TRUE(waitUntil([&] { return !shown<ZTShopOrderRecordViewerSlideout>(); }, kLimitMs));

    // Edit of a cart another user holds says so and opens nothing.
    app->state().setProcessed(false);
    ASSERT_TRUE(waitUntil([&] { return listed() == QList<qint64>{kApril}; }, kLimitMs));
    app->list()->selectionUpdate(kApril, true);
    ASSERT_TRUE(waitUntil([&] {
        return app->state().selectedRecordIds() == QList<qint64>{kApril} &&
               app->editFab()->isVisible();
    }));
    QStringList heard;
    const ZTEventBusSubscription errors = m_program->bus().listen<SimpleErrorEvent>(
        app, [&heard](const SimpleErrorEvent &e) { heard << e.message; });
    m_served->locks.lock({kPorvelt, kCartClass, kApril, 702});
    app->onEditClick();
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }, kLimitMs));
    EXPECT_EQ(heard, QStringList{u"Element is vergrendeld"_s});
    EXPECT_FALSE(shown<ZTShopOrderRecordEditorSlideout>());
    m_served->locks.clear();

    // Free: the editor; Processed and the mail ticked, Save: the server holds those two.
    const JsonMapPtr before = m_served->records.record(kCartClass, kApril);
    app->onEditClick();
    ZTShopOrderRecordEditorSlideout *editor = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTShopOrderRecordEditorSlideout>();
            return editor && !editor->isBusy() && !editor->saveButton()->isDisabledButton();
        },
        kLimitMs));
    EXPECT_FALSE(app->editFab()->isVisible()) << "no floating button over a slideout";
    QPointer<ZTShopOrderRecordEditorSlideout> guarded(editor);
    editor->session()->setValue(u"processed"_s, true);
    editor->session()->setValue(u"sendProcessedMail"_s, true);
    editor->onSaveClick();
    ASSERT_TRUE(waitUntil([&] { return !guarded; }, kLimitMs));
    const JsonMapPtr after = m_served->records.record(kCartClass, kApril);
    EXPECT_TRUE(after->value(u"processed").toBool());
    EXPECT_TRUE(CorvaneShopCart::fromJson(JsonValue(after)).getBoolean(u"sendProcessedMail"_s));
    EXPECT_EQ(after->value(u"orderId").toString(), QString());
    EXPECT_EQ(writeJson(after->value(u"metadataDefinitionIds")),
              writeJson(before->value(u"metadataDefinitionIds")));
    ASSERT_TRUE(waitUntil([&] { return !m_served->locks.unlocked().isEmpty(); }, kLimitMs));
    EXPECT_EQ(m_served->locks.unlocked().size(), 1);
    EXPECT_EQ(m_served->locks.unlocked().first().recordId, kApril);
}

} // namespace test_shop_orders_program
} // namespace zt
