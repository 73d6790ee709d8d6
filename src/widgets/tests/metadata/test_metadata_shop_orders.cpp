/*
 * Drives the shop order viewers of a signed-in demo user and checks what they show, what they tell
 * the user and what reaches the cart on the server. The fixture builds the stores the viewers find
 * through the scope, and gathers alert and warning texts in one list. Tests set an amount, click,
 * wait on the busy state and that list, then read the cart line back through the persister. The
 * trunk viewer's tests reuse the fixture but look at a folder path and at the request, response
 * and start events of an application launch.
 */
#include "../signed_in_widget_test.h"

#include "core/events/app_events.h"
#include "core/metadata/metadata_parameters.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_text_input.h"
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
        // The base fixture goes first: the client, bus, model and scope used below come from it.
        SignedInWidgetTest::SetUp();
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        // The items store is made before the cart store, which takes it as a constructor argument.
        m_items = std::make_unique<ShopCartItemsStore>(*m_client, m_bus, *m_model);
        m_cart = std::make_unique<ShopCartStore>(*m_client, m_bus, *m_model, *m_items);
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_scope->provideExternal<ShopCartStore>(m_cart.get());
        m_bus.fire(UserInfoModelEvent{});
        // Viewers below look definitions up without waiting, so the fetch has to be finished
        // before a test body runs.
        runTask(m_definitions->fetch());
        drainMicrotasks();
        // Both kinds of message land in the same list, so a count in a test covers alerts and
        // warnings together. Listening starts last, which keeps anything fired during set-up out
        // of that count.
        m_alerts = m_bus.listen<AlertEvent>(m_host.get(),
                                            [this](const AlertEvent &e) { m_told << e.message; });
        m_warnings = m_bus.listen<SimpleWarningEvent>(
            m_host.get(), [this](const SimpleWarningEvent &e) { m_told << e.message; });
    }
    void TearDown() override
    {
        // The handlers write to this fixture, so they are dropped before the base is torn down.
        // The stores outlive the base's TearDown because the scope was given bare pointers to
        // them; they then go in the reverse order of their making.
        m_alerts = {};
        m_warnings = {};
        SignedInWidgetTest::TearDown();
        m_cart.reset();
        m_items.reset();
        m_definitions.reset();
    }

    // Makes the button for the flyer's order field through its static create, the way a caller
    // with only a map would. Returns null when the record, the definition or the expected type is
    // missing, so callers assert on the result first.
    ZTMetadataShopOrderViewer *viewer(ViewType viewType)
    {
        const std::optional<CorvaneFile> flyer =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, kFlyer));
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_definitions->findDefinitionById(kFlyerOrder);
        EXPECT_TRUE(flyer);
        EXPECT_TRUE(definition) << m_definitions->length();
        // EXPECT_TRUE lets the function run on, so this return keeps the empty values from being
        // dereferenced below.
        if (!flyer || !definition)
            return nullptr;
        JsonMap map;
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s,
                MetadataEditorParameters::entityValue(std::make_shared<CorvaneFile>(*flyer)));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(*definition));
        auto *made = dynamic_cast<ZTMetadataShopOrderViewer *>(
            ZTMetadataViewerShopItemOrderButton::create(context(), u"k"_s, map, m_host.get()));
        if (made)
            made->show();
        return made;
    }
    // The shop view's parameters of a demo item's field holding the value given.
    MetadataViewerParameters shopParameters(qint64 item, qint64 field, const QString &value)
    {
        // Not const, because the value is put on this fetched copy. Nothing is saved, so the
        // record on the server keeps its own value.
        std::optional<CorvaneFile> record =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, item));
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_definitions->findDefinitionById(field);
        EXPECT_TRUE(record && definition);
        JsonMap map;
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(ViewType::shop));
        if (record && definition) {
            record->setField(definition->name, FieldValue(value));
            map.set(u"entity"_s,
                    MetadataViewerParameters::entityValue(std::make_shared<CorvaneFile>(*record)));
            map.set(u"metadataDefinitionId"_s,
                    MetadataViewerParameters::definitionValue(*definition));
        }
        // The context is set on the parameters afterwards, as it is not among the map's entries.
        MetadataViewerParameters parameters = MetadataViewerParameters::fromMap(map);
        parameters.setContext(context());
        return parameters;
    }
    // The amount of an item's line in anna's cart on the server; 0 when it has none.
    qint64 lineOf(qint64 item)
    {
        // The line is looked up by cart, item id and class name together. Each call asks the
        // server again, so it sees the result of an order just finished.
        const std::optional<CorvaneShopCartItem> line =
            runTask(m_client->corvaneShopCartItemPersister.exists(kPorvelt, kAnnasCart, item,
                                                                  u"CorvaneFile"_s));
        return line ? line->amount : 0;
    }
    qint64 flyerLine() { return lineOf(kFlyer); }
    // Places one order and waits until it is done. The last argument is the total of messages
    // since the test began, not those of this order: after two refusals the first order passes 3.
    // A failed assert here leaves only this helper, and the test goes on.
    void orderAndWait(ZTMetadataShopOrderViewer &v, const QString &amount, qsizetype told)
    {
        v.amountInput()->setText(amount);
        v.orderClick();
        // Busy is awaited first, so a click that starts no order fails here instead of at the
        // message count.
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.isBusy(); }, 10'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !v.isBusy() && m_told.size() == told; }, 10'000));
    }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<ShopCartItemsStore> m_items;
    std::unique_ptr<ShopCartStore> m_cart;
    ZTEventBusSubscription m_alerts;
    ZTEventBusSubscription m_warnings;
    // Never cleared within a test, so the counts waited for are running totals.
    QStringList m_told;
};

// In the form view the content is a plain label with the stored amount, and there is no button to
// order with.
TEST_F(ShopOrderViewerTest, OutsideTheShopTheNumberShows)
{
    ZTMetadataShopOrderViewer *form = viewer(ViewType::form);
    ASSERT_TRUE(form);
    auto *label = dynamic_cast<ZTLabel *>(form->content());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->shownText(), u"2"_s);
    EXPECT_FALSE(form->orderButton());
}

// The limits are 2 and 20, so 1 and 21 are tried as the nearest amounts outside them. Orders of 3
// and 4 then have to end up as 7 more on the same line.
TEST_F(ShopOrderViewerTest, OrdersWithinTheLimitsAddUpOnOneLine)
{
    ZTMetadataShopOrderViewer *shop = viewer(ViewType::shop);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->amountInput());
    EXPECT_EQ(shop->amountInput()->text(), u"2"_s);
    EXPECT_TRUE(shop->amountInput()->options().withSteppers);
    // Later checks are relative to this amount, so they hold whether or not the cart already has a
    // flyer line.
    const qint64 before = flyerLine();

    shop->amountInput()->setText(u"1"_s);
    shop->orderClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_told.isEmpty(); }, 5000));
    EXPECT_EQ(m_told, QStringList{u"Minimum order amount is 2"_s});
    shop->amountInput()->setText(u"21"_s);
    shop->orderClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_told.size() == 2; }, 5000));
    EXPECT_EQ(m_told.last(), u"Maximum order amount is 20"_s);
    // Inserts and updates are summed because an order may do either; zero shows that both refusals
    // came before any write to the cart.
    EXPECT_EQ(calls("corvaneShopCartItemPersister", "insert") +
                  calls("corvaneShopCartItemPersister", "update"),
              0);

    // The 3 counts the two refusals above and this order's own message.
    orderAndWait(*shop, u"3"_s, 3);
    EXPECT_EQ(m_told.last(), u"Flyer A5 added to shop cart"_s);
    EXPECT_EQ(flyerLine(), before + 3);
    // The input is back with its first text; a second order raises the same line.
    ASSERT_TRUE(shop->amountInput());
    EXPECT_EQ(shop->amountInput()->text(), u"2"_s);
    orderAndWait(*shop, u"4"_s, 4);
    EXPECT_EQ(m_told.last(), u"Flyer A5 updated"_s);
    // 3 from the first order and 4 from the second.
    EXPECT_EQ(flyerLine(), before + 7);
}

// A viewer handed on to another record shows and orders that record as one made for it does:
// the amount starts over from the record's, without the message of what was typed for the
// other, and the order goes to the new record alone. A text field stays, a spin is made anew;
// while an order runs the viewer is not handed on.
TEST_F(ShopOrderViewerTest, AViewerHandedOnShowsAndOrdersTheOtherRecordOnly)
{
    constexpr qint64 kDraagtas = 1473;
    constexpr qint64 kPoster = 1472;
    constexpr qint64 kOrder = 1441; // no limits, no steppers
    struct Case
    {
        qint64 field;
        // Whether the very same input object is still there after the rebind.
        bool inputKept;
    };
    for (const Case &c : {Case{kOrder, true}, Case{kFlyerOrder, false}}) {
        SCOPED_TRACE(c.field);
        auto *shop = new ZTMetadataViewerShopItemOrderButton(
            u"k"_s, shopParameters(kDraagtas, c.field, u"5"_s));
        shop->setParent(m_host.get());
        shop->show();
        ASSERT_TRUE(shop->amountInput());
        EXPECT_EQ(shop->amountInput()->text(), u"5"_s);
        ZTIntegerInput *input = shop->amountInput();
        // Backspace leaves a message on the input, the leftover that the rebind must clear. The
        // step is skipped when the input has no editor widget.
        if (QWidget *field = input->input() ? input->input()->editor() : nullptr) {
            QTest::keyClick(field, Qt::Key_Backspace);
            ASSERT_TRUE(input->message());
        }

        ASSERT_TRUE(shop->rebind(u"k2"_s, shopParameters(kPoster, c.field, u"3"_s)));
        EXPECT_EQ(shop->key(), u"k2"_s);
        EXPECT_EQ(shop->entity()->id, std::optional<qint64>(kPoster));
        ASSERT_TRUE(shop->amountInput());
        // Only the addresses are compared. The old pointer is not followed after the rebind, since
        // the input behind it may have been replaced.
        EXPECT_EQ(shop->amountInput() == input, c.inputKept);
        EXPECT_EQ(shop->amountInput()->text(), u"3"_s);
        EXPECT_FALSE(shop->amountInput()->message());
        // Deleted here so that the next case starts without this viewer under the host.
        delete shop;
    }

    auto *shop =
        new ZTMetadataViewerShopItemOrderButton(u"k"_s, shopParameters(kDraagtas, kOrder, u"5"_s));
    shop->setParent(m_host.get());
    shop->show();
    const qint64 draagtas = lineOf(kDraagtas);
    const qint64 poster = lineOf(kPoster);
    // A finished order comes before the rebind, so the test also covers a viewer that has already
    // ordered for its first record.
    orderAndWait(*shop, u"1"_s, 1);
    ASSERT_EQ(lineOf(kDraagtas), draagtas + 1);
    ASSERT_TRUE(shop->rebind(u"k2"_s, shopParameters(kPoster, kOrder, u"3"_s)));
    shop->amountInput()->setText(u"2"_s);
    shop->orderClick();
    // The refusal below only counts while the order is running, so the test waits for busy before
    // it tries to hand the viewer on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shop->isBusy(); }, 10'000));
    EXPECT_FALSE(shop->rebind(u"k3"_s, shopParameters(kDraagtas, kOrder, u"3"_s)));
    EXPECT_EQ(shop->entity()->id, std::optional<qint64>(kPoster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shop->isBusy() && m_told.size() == 2; }, 10'000));
    // The poster gains the 2 typed after the rebind, not the 3 its record came with, and the other
    // item stays at its single extra piece.
    EXPECT_EQ(lineOf(kPoster), poster + 2);
    EXPECT_EQ(lineOf(kDraagtas), draagtas + 1);
}

namespace {
constexpr qint64 kTrunk = 1475;      // "Starterspakket.pdf"
constexpr qint64 kTrunkField = 1444; // its trunk field, the folder 1450
} // namespace

// Inherits the stores and the message list, and adds a maker for the trunk button.
class ShopTrunkViewerTest : public ShopOrderViewerTest
{
protected:
    // Without a value the record keeps its stored folder. A given value replaces it on the fetched
    // copy only. Null comes back under the same conditions as for the order viewer.
    ZTMetadataViewerShopTrunkOrderButton *trunk(ViewType viewType, FieldValue value = {})
    {
        std::optional<CorvaneFile> record =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, kTrunk));
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_definitions->findDefinitionById(kTrunkField);
        EXPECT_TRUE(record && definition);
        if (!record || !definition)
            return nullptr;
        if (!isNone(value))
            record->setField(definition->name, value);
        JsonMap map;
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s,
                MetadataEditorParameters::entityValue(std::make_shared<CorvaneFile>(*record)));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(*definition));
        auto *made = dynamic_cast<ZTMetadataViewerShopTrunkOrderButton *>(
            ZTMetadataViewerShopTrunkOrderButton::create(context(), u"k"_s, map, m_host.get()));
        if (made)
            made->show();
        return made;
    }
};

TEST_F(ShopTrunkViewerTest, TheFormShowsTheTrunkFoldersPathAskedOnce)
{
    auto *viewer = trunk(ViewType::form);
    ASSERT_TRUE(viewer);
    // The path reads "--" until the folder stack has been answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->path() != u"--"_s; }, 5000));
    EXPECT_EQ(viewer->path(), u"Shop/Starterspakket-inhoud"_s);
    EXPECT_EQ(calls("corvaneFolderPersister", "getFolderStack"), 1);
    // A text that is no folder id asks nothing.
    auto *none = trunk(ViewType::form, FieldValue(u"abc"_s));
    ASSERT_TRUE(none);
    // Leaves time for a wrong request to go out; the count below would then be 2 instead of 1.
    QTest::qWait(50);
    EXPECT_EQ(none->path(), u"--"_s);
    EXPECT_EQ(calls("corvaneFolderPersister", "getFolderStack"), 1);
}

TEST_F(ShopTrunkViewerTest, APressOpensTheFormForTheRecordUnderTheActiveApplication)
{
    auto *viewer = trunk(ViewType::shop);
    ASSERT_TRUE(viewer && viewer->orderButton());
    QStringList asked;
    QList<ZTApplicationInfo> started;
    // Both subscriptions are declared after the lists their handlers write to, so they end before
    // those lists do.
    const ZTEventBusSubscription requests = m_bus.listen<ZTApplicationInfoRequestEvent>(
        m_host.get(), [&](const ZTApplicationInfoRequestEvent &e) { asked << e.applicationId; });
    const ZTEventBusSubscription starts = m_bus.listen<ZTApplicationStartEvent>(
        m_host.get(), [&](const ZTApplicationStartEvent &e) { started << e.info; });
    viewer->orderClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    // The request carries the viewer's own caller id, by which it later recognises its answer.
    EXPECT_EQ(asked, QStringList{viewer->callerId()});
    ZTApplicationInfo active;
    active.componentId = u"files-tab"_s;
    // An answer to another caller opens nothing; the viewer's own opens the form.
    m_bus.fire(ZTApplicationInfoResponseEvent{u"someone-else"_s, std::nullopt, active});
    // Both answers hold the same active application, so the caller id alone decides which one
    // opens the form.
    m_bus.fire(ZTApplicationInfoResponseEvent{viewer->callerId(), std::nullopt, active});
    // After the launcher's wait, the slideout starts; nobody asked twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.size() == 1; }, 5000));
    EXPECT_EQ(started.front().componentTag, u"zt-shop-order-trunk-form-slideout"_s);
    EXPECT_EQ(started.front().parentId, std::optional<QString>(u"files-tab"_s));
    EXPECT_TRUE(started.front().modal);
    EXPECT_EQ(asked.size(), 1);
    // The record travels as its class and id, without its other fields.
    EXPECT_EQ(started.front().payload, u"{\"@class\":\"CorvaneFile\",\"id\":1475}"_s);
}
