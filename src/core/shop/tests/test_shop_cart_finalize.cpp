/*
 * Covers the last step of an order, from composing the delivery address to finalizing the cart on
 * the server. Two plain tests pin the address text and the rule for the order button with tables
 * of cases. The fixture tests run the flow against the test server and judge it by the stored
 * cart, the flow's own flags, the bus events and the log. A successful order writes the cart once,
 * shows an alert and closes the slideout after a delay; a failed one reports one error and leaves
 * the flow ready for another try.
 */
#include "shop_world.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/shop/zt_shop_cart_finalize_flow.h"
#include "pkg_core/zt_detach.h"
#include "test_server/answer_sequence.h"

#include <chrono>

using namespace zt;
using namespace zt::shop_test;
using namespace std::chrono_literals;

TEST(ShopAddressTest, PiecesNullsAndLineBreaks)
{
    const ZTCustomerConfiguration configuration;
    struct Case
    {
        const char *name;
        QHash<QString, QString> fields;
        QString address;
    };
    const QHash<QString, QString> full{
        {"filiaalnaam", "Polder"},      {"dna_n_a_w_adres", "Polderweg"},
        {"dna_n_a_w_huisnummer", "60"}, {"dna_n_a_w_postcode", "2311 MN"},
        {"dna_n_a_w_plaats", "Leiden"}, {"dna_n_a_w_telefoonnummer", "071-5503003"}};
    // QHash copies on write, so changing this copy leaves the full set as it was.
    QHash<QString, QString> nullPhone = full;
    // The text "null" stands in the field here, which is different from a field that is absent.
    nullPhone["dna_n_a_w_telefoonnummer"] = "null";
    QHash<QString, QString> breaks = full;
    breaks["dna_n_a_w_adres"] = "Polderweg<br>achterom";
    // Separators stay when pieces are empty. In "missing" the street line is the single space
    // between street and number, the town line is the space between postcode and town, and the
    // text ends in the line break before the phone number. In "br" the break splits the street, so
    // the number follows "achterom".
    const QList<Case> cases{
        {"full", full,
         "Porvelt Filiaal 3003.json, Polder\nPolderweg 60\n2311 MN Leiden\n071-5503003"},
        {"null", nullPhone, "Porvelt Filiaal 3003.json, Polder\nPolderweg 60\n2311 MN Leiden\n"},
        {"br", breaks,
         "Porvelt Filiaal 3003.json, Polder\nPolderweg\nachterom 60\n2311 MN Leiden\n071-5503003"},
        {"missing", {}, "Porvelt Filiaal 3003.json, \n \n \n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The address pulls its fields through a callback, and QHash::value answers an empty
        // string for a name the case does not have.
        EXPECT_EQ(ZTShopAddress::of(
                      QStringLiteral("Porvelt"), QStringLiteral("3003.json"),
                      [&](const QString &name) { return c.fields.value(name); }, configuration),
                  c.address);
    }
    EXPECT_EQ(ZTShopAddress::emptyForNull(QStringLiteral("null")), QString());
    // The whole text has to be "null" to be emptied; a text that merely starts with it is kept.
    EXPECT_EQ(ZTShopAddress::emptyForNull(QStringLiteral("nullish")), QStringLiteral("nullish"));
}

// The columns are confirmed, processing and the expected answer. Of the four combinations one
// allows the order: ticked and not processing.
TEST(ShopFinalizeRulesTest, PlaceOrderNeedsTheTickAndNoProcessing)
{
    const QList<std::tuple<bool, bool, bool>> cases{
        {false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const auto &[confirmed, processing, enabled] : cases)
        EXPECT_EQ(ZTShopCartFinalizeFlow::canPlaceOrder(confirmed, processing), enabled)
            << confirmed << processing;
}

namespace {

class ShopFinalizeTest : public ShopWorldTest
{
protected:
    // Replaces the flow of an earlier call, so a reference returned before is no longer valid. The
    // new flow starts unconfirmed, and the test has to sign in first.
    ZTShopCartFinalizeFlow &makeFlow()
    {
        m_flow = std::make_unique<ZTShopCartFinalizeFlow>(
            ZTShopCartFinalizeServices{.client = m_client.get(),
                                       .bus = &m_bus,
                                       .userInfo = m_user.get(),
                                       .configuration = &m_configuration,
                                       .definitions = m_definitions.get()},
            QStringLiteral("finalize-1"), ZTShopCartFinalizeOptions{.closeDelay = 10ms});
        return *m_flow;
    }
    void TearDown() override
    {
        // The flow keeps plain pointers to the client, bus and definitions, so it goes before the
        // base destroys them.
        m_flow.reset();
        ShopWorldTest::TearDown();
    }
    // Reads the cart from the server's records, so it shows what was really written and not what
    // the client believes.
    JsonMapPtr annasCart() const
    {
        return m_served->records.record(u"CorvaneShopCart"_qs, kAnnasCart);
    }
    // Places the order and waits until the processing has ended.
    void place(ZTShopCartFinalizeFlow &flow)
    {
        runTask(flow.placeOrder());
        drainMicrotasks();
    }

    std::unique_ptr<ZTShopCartFinalizeFlow> m_flow;
};

} // namespace

TEST_F(ShopFinalizeTest, MarksStoreGivesTheAddressInFourLines)
{
    signInAs(kMarkAccount);
    ZTShopCartFinalizeFlow &flow = makeFlow();
    runTask(flow.loadFromUser());
    // The user's own shop file gives the id, and its fields give the address composed below.
    EXPECT_EQ(flow.shopFileId(), 1250);
    EXPECT_EQ(flow.address(),
              QStringLiteral("Porvelt Filiaal 3003.json, Porvelt Polder\nPolderweg 60\n2311 MN "
                             "Leiden\n071-5503003"));
    ASSERT_TRUE(flow.dnaLinkDefinition());
    // The entity behind the link field lists exactly one definition, the link's own.
    EXPECT_EQ(flow.dnaLinkEntity()->metadataDefinitionIds,
              QList<qint64>{*flow.dnaLinkDefinition()->id});
    const QString address = flow.address();
    // An empty value from the editor must not wipe the choice: shop and address both stay.
    runTask(flow.chooseShopValue(FieldValue())); // none from the editor: the stand-in's link
    EXPECT_EQ(flow.shopFileId(), 1250);
    EXPECT_EQ(flow.address(), address);
    // An id of 0 means no shop, and that does empty the address.
    runTask(flow.chooseShop(0));
    EXPECT_EQ(flow.address(), QString());
}

TEST_F(ShopFinalizeTest, PlacingTheOrderFinalizesTheCartOnceAndLogsNoAddress)
{
    signInAs(demo_accounts::kAnna);
    ZTShopCartFinalizeFlow &flow = makeFlow();
    flow.setReference(QStringLiteral("PO-77"));
    flow.setAddress(QStringLiteral("Geheimstraat 1\nLeiden"));
    EXPECT_FALSE(flow.canPlaceOrder());
    flow.setConfirmed(true);
    ASSERT_TRUE(flow.canPlaceOrder());
    // Detached and not awaited, so the test can look at the flow while the order is under way. The
    // processing flag has to be set before the call first suspends.
    detach(flow.placeOrder(), "placing the order");
    EXPECT_TRUE(flow.isProcessing());
    EXPECT_FALSE(flow.canCancel());
    // This call must end without a write of its own; the single update counted below shows that.
    runTask(flow.placeOrder()); // a second press while processing
    // The stop event comes after closeDelay, so the update and the alert are already done when it
    // is heard.
    ASSERT_TRUE(waitUntil([&] { return !m_stops.events.isEmpty(); }));
    EXPECT_EQ(calls(kCartPersisterName, "update"), 1);
    const JsonMapPtr cart = annasCart();
    EXPECT_TRUE(cart->value(u"finalized").toBool());
    EXPECT_EQ(cart->value(u"reference").toString(), QStringLiteral("PO-77"));
    // The address is stored as an object with its text under "value", unlike the reference, which
    // is a plain string.
    EXPECT_EQ(cart->value(u"address").mapIf()->value(u"value").toString(),
              QStringLiteral("Geheimstraat 1\nLeiden"));
    ASSERT_EQ(m_alerts.events.size(), 1);
    EXPECT_TRUE(m_alerts.events.first().message.startsWith(u"Thank you for your order."));
    EXPECT_EQ(m_stops.events.first().componentId, QStringLiteral("finalize-1"));
    EXPECT_TRUE(flow.isPlaced());
    // The tick is still set here, so it is the placed order that blocks a second one.
    EXPECT_FALSE(flow.canPlaceOrder());
    // Goes through the log records of all levels, because customer data must not show up in any of
    // them.
    for (const LogRecord &r : m_log.records) {
        EXPECT_FALSE(r.message.contains(u"Geheimstraat")) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(u"PO-77")) << r.message.toStdString();
    }
    const QStringList infos =
        m_log.messages(QStringLiteral("ZTShopCartFinalizeSlideout"), Level::INFO);
    // The cart's id is what the log may name, so an order can still be traced.
    EXPECT_TRUE(std::ranges::any_of(infos, [](const QString &m) {
        return m.contains(u"Order placed for shop cart 830");
    })) << infos.join(u'|').toStdString();
}

TEST_F(ShopFinalizeTest, APlacingThatStopsShowsWhyAndEndsTheProcessing)
{
    // An empty error means that just the number of reports is checked and not the wording.
    struct Case
    {
        const char *name;
        const char *method;
        QList<HttpReply> replies;
        QString error;
    };
    // The cases follow the order of the calls: is there an open cart, read it, update it. A reply
    // of 200 with the body false is a refusal and has its own message, while a 500 is a failed
    // request.
    const QList<Case> cases{
        {"no open cart", "exists", {answers::nullResult()}, "There is no open shop cart to order"},
        {"not read back",
         "findById",
         {answers::nullResult()},
         "There is no open shop cart to order"},
        {"update false", "update", {HttpReply{200, "false"}}, "The order was not placed"},
        {"update fails", "update", {answers::status(500)}, {}},
    };
    signInAs(demo_accounts::kAnna);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the report of the case before would add to the single one expected
        // here.
        m_simple.events.clear();
        m_fatal.events.clear();
        m_server.setAnswerSequence(kCartPersisterName, QString::fromLatin1(c.method), c.replies);
        ZTShopCartFinalizeFlow &flow = makeFlow();
        flow.setConfirmed(true);
        place(flow);
        EXPECT_FALSE(flow.isProcessing());
        EXPECT_FALSE(flow.isPlaced());
        EXPECT_TRUE(flow.canCancel());
        // The tick survives a failure, so the user can press again at once.
        EXPECT_TRUE(flow.canPlaceOrder());
        const QStringList reported = errors();
        ASSERT_EQ(reported.size(), 1);
        if (!c.error.isEmpty())
            EXPECT_EQ(reported.first(), c.error);
        EXPECT_TRUE(m_alerts.events.isEmpty());
        // The cart staying open on the server also matters for the next case, which orders the
        // same cart.
        EXPECT_FALSE(annasCart()->value(u"finalized").toBool());
    }
    // The stops are not cleared between the cases, so this covers all four: a failed order does
    // not close the slideout.
    EXPECT_TRUE(m_stops.events.isEmpty());
}
