/*
 * Runs the trunk order form against a test server, from loading a trunk to the cart line that an
 * order leaves behind. SetUp seeds the trunk with its groups and items, open() builds a form and
 * waits until it can order, and shown() flattens groups, items and amounts into strings, so one
 * comparison covers order and values. orderAndWait() waits for both the alert and the close. The
 * tests then read the stored line from the server's records and not from the form.
 */
#include "../folders/folder_stores_fixture.h"
#include "core/apps/zt_application_events.h"
#include "core/shop/zt_shop_trunk_order_form.h"
#include "shop_cart_fixture.h"

using namespace zt;

namespace {

constexpr qint64 kTrunkField = 90;
constexpr qint64 kTrunk = 800;
constexpr qint64 kTrunkFolder = 300;

} // namespace

// A trunk 800 over folder 300: "Drukwerk" (301, sort key 02), "Displays" (302, sort key 01B,
// so first), an empty group (304) and an inactive one (303); the server's files and folders over
// real sockets.
class ShopTrunkOrderFormTest : public ShopCartTest
{
protected:
    void SetUp() override
    {
        ShopCartTest::SetUp();
        m_definitions.add(kTrunkField, QStringLiteral("pakket"),
                          QStringLiteral("ShopTrunkOrderButton"));
        m_records.serveClass(QStringLiteral("CorvaneFolder"));
        CorvaneFile trunk = testFile(kTrunk, 1, QStringLiteral("Starterspakket.pdf"));
        // The trunk reaches its contents through a field: definition 90 is named pakket, the file
        // lists that definition and stores "300" under the name, which is the id of the folder
        // holding the groups.
        trunk.metadataDefinitionIds = QList<qint64>{kTrunkField};
        trunk.setField(QStringLiteral("pakket"), QString::number(kTrunkFolder));
        seed(trunk);
        seedFolder(kTrunkFolder, 1, QStringLiteral("inhoud"), {});
        seedFolder(301, kTrunkFolder, QStringLiteral("Drukwerk"), QStringLiteral("02"));
        seedFolder(302, kTrunkFolder, QStringLiteral("Displays"), QStringLiteral("01B"));
        // Key 00 would sort 303 and 304 ahead of 01B, so a group that slipped through the filter
        // would show up first and break the expected list.
        seedFolder(303, kTrunkFolder, QStringLiteral("Archief"), QStringLiteral("00"), false);
        seedFolder(304, kTrunkFolder, QStringLiteral("Leeg"), QStringLiteral("00"));
        seedItem(15, 301, QStringLiteral("Flyer.pdf.pdf"), 2);
        seedItem(16, 301, QStringLiteral("Kaart.PDF"), 5);
        seedItem(17, 301, QStringLiteral("Weg.pdf"), 1, false);
        seedItem(18, 302, QStringLiteral("Sticker.png"), 3);
        seedItem(19, 303, QStringLiteral("Oud.pdf"), 1);
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { m_stopped << e.componentId; });
    }
    void TearDown() override
    {
        // The form works with services of m_cart, so it has to go before the base class tears
        // down; the drain then runs microtasks still queued.
        m_form.reset();
        drainMicrotasks();
        ShopCartTest::TearDown();
    }

    void seedFolder(qint64 id, qint64 parent, const QString &name, std::optional<QString> sortKey,
                    bool active = true)
    {
        CorvaneFolder f = CorvaneFolder::empty();
        f.id = id;
        f.customerId = kCustomer;
        f.parentId = parent;
        f.name = name;
        f.sortKey = std::move(sortKey);
        f.active = active;
        seed(f);
    }
    void seedItem(qint64 id, qint64 folder, const QString &name, qint64 minimum, bool active = true)
    {
        CorvaneFile f = testFile(id, folder, name);
        f.active = active;
        f.setField(QStringLiteral("media_omschrijving"), QStringLiteral("Item %1").arg(id));
        f.setField(QStringLiteral("media_aantal"), minimum);
        seed(f);
    }
    // A form for the record, loaded until its groups are shown and it can order.
    ZTShopTrunkOrderForm &open(const QString &className, qint64 id)
    {
        // The previous form is destroyed by this assignment, so a reference from an earlier open()
        // must not be used afterwards. The class name decides whether the id means a trunk file or
        // a cart line.
        m_form = std::make_unique<ZTShopTrunkOrderForm>(
            m_cart->orderServices(m_definitions, QStringLiteral("en_US")),
            ZTShopOrderTrunkFormSlideoutParameters::of(entityClassFromName(className), id),
            QStringLiteral("form-1"));
        QObject::connect(m_form.get(), &ZTChangeNotifier::changed, m_form.get(), [] {});
        m_form->load();
        // EXPECT, because gtest's ASSERT macros return without a value and this method returns a
        // reference. The wait wants exactly two groups, so open() fits only forms over the seeded
        // folder.
        EXPECT_TRUE(until([this] {
            return m_form->canOrder() && shown().size() == 2 && !m_form->hasPendingNotification();
        }));
        return *m_form;
    }
    QStringList shown() const
    {
        QStringList names;
        for (const auto &group : m_form->shownGroups()) {
            QStringList items;
            for (const auto &item : group.files)
                items << QStringLiteral("%1=%2").arg(item.name).arg(m_form->amount(item.recordId));
            names << group.label + u':' + items.join(u',');
        }
        return names;
    }
    // Orders; the form closes once the line was taken.
    void orderAndWait()
    {
        // Alerts pile up during a test. A second order has to wait for one more than there were
        // before, or the first order's alert would already count.
        const qsizetype before = m_alertTexts.size();
        m_form->order();
        EXPECT_FALSE(m_form->canOrder()); // no second press while it runs
        ASSERT_TRUE(until([&] { return m_alertTexts.size() > before && m_form->isClosed(); }));
    }
    QList<JsonMapPtr> lines() const { return m_records.recordsOf(kLineClass); }

    QObject m_context;
    FakeDefinitions m_definitions;
    std::unique_ptr<ZTShopTrunkOrderForm> m_form;
    QStringList m_stopped;
    QStringList m_alertTexts;
    ZTEventBusSubscription m_stops;
    ZTEventBusSubscription m_alerts = m_bus.listen<AlertEvent>(
        &m_context, [this](const AlertEvent &e) { m_alertTexts << e.message; });
};

TEST(ShopTrunkOrderFormRules, DescriptionsAreShortenedAndNamesLoseTheirImageEndings)
{
    const QString forty = QStringLiteral("Twelve chars. and then some more words.."); // ". " at 12
    ASSERT_EQ(forty.size(), 40);
    const QString early = QStringLiteral("Eight ch. and then some more words up to 40"); // at 8
    const QString hundred(100, u'x');
    struct Case
    {
        QString text;
        QString expected;
    };
    // A sentence end at index 12 cuts right after its dot and leaves "Twelve chars."; one at index
    // 8 does not cut, and that text stays whole at 43 characters. With no sentence end, 100
    // characters become 64 plus three dots, 67 in all.
    const Case cases[] = {
        {forty, forty.left(13)},
        {early, early},
        {hundred, hundred.left(64) + QStringLiteral("...")},
        {QStringLiteral("Short. text"), QStringLiteral("Short. text")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTShopTrunkOrderForm::truncateOmschrijving(c.text), c.expected)
            << c.text.toStdString();

    // The lower-case endings are taken out wherever they stand, not just at the end: "a.pdf.png"
    // loses both and "plan.pdfx" becomes "planx". Upper-case ".PDF" does not match and stays.
    const std::pair<const char *, const char *> names[] = {
        {"Flyer.pdf", "Flyer"}, {"Sticker.png", "Sticker"}, {"Kaart.PDF", "Kaart.PDF"},
        {"a.pdf.png", "a"},     {"plan.pdfx", "planx"},     {"Map", "Map"},
    };
    for (const auto &[name, expected] : names)
        EXPECT_EQ(ZTShopTrunkOrderForm::itemName(QString::fromUtf8(name)),
                  QString::fromUtf8(expected));

    // Sort key and label are joined before comparing.
    EXPECT_LT(ZTShopTrunkOrderForm::sortKeyOf({1, QStringLiteral("Y"), QStringLiteral("01B"), {}}),
              ZTShopTrunkOrderForm::sortKeyOf({2, QStringLiteral("X"), QStringLiteral("02"), {}}));
}

// Active groups with active items, sorted; items in the server's order, starting at their
// minimum; one panel open at a time; the caption without the extension.
TEST_F(ShopTrunkOrderFormTest, GroupsItemsAndPanels)
{
    ZTShopTrunkOrderForm &form = open(kFileClass, kTrunk);
    // Flyer.pdf.pdf has lost both endings. Item 17 is missing because it is inactive, although its
    // group is shown.
    EXPECT_EQ(shown(), (QStringList{"Displays:Sticker=3", "Drukwerk:Flyer=2,Kaart.PDF=5"}));
    EXPECT_EQ(form.shownGroups().at(1).files.at(0).label, QStringLiteral("Item 15"));
    EXPECT_EQ(form.caption(), QStringLiteral("Starterspakket"));
    EXPECT_FALSE(form.hasNoTrunkFolder());

    EXPECT_EQ(form.openPanel(), std::nullopt);
    form.togglePanel(1);
    EXPECT_EQ(form.openPanel(), 1);
    form.togglePanel(0);
    EXPECT_EQ(form.openPanel(), 0);
    form.togglePanel(0);
    EXPECT_EQ(form.openPanel(), std::nullopt);
}

// Opened for a trunk line, items start at the line's amounts and the rest at their minimum.
TEST_F(ShopTrunkOrderFormTest, StoredAmountsOfALine)
{
    const qint64 cart = seedCart();
    CorvaneShopCartItem line = CorvaneShopCartItem::empty();
    line.customerId = kCustomer;
    line.parentId = cart;
    line.belongsToId = kTrunk;
    line.belongsToClass = kFileClass;
    line.amount = 1;
    line.trunk = true;
    // Three cases in one line: item 15 has a stored 4 that beats its minimum of 2, item 18 has
    // text instead of a number and falls back to 3, and item 16 is absent and starts at 5.
    line.amounts = JsonBlob::fromString(QStringLiteral(R"({"15": 4, "18": "x"})"));
    const qint64 lineId = seed(line);

    open(kLineClass, lineId);
    EXPECT_EQ(shown(), (QStringList{"Displays:Sticker=3", "Drukwerk:Flyer=4,Kaart.PDF=5"}));
}

// Ordering twice leaves one line of 2 trunks with the second order's amounts, closed panels
// included; each success closes the form.
TEST_F(ShopTrunkOrderFormTest, OrderingTwiceGivesOneLineOfTwoWithTheNewAmounts)
{
    open(kFileClass, kTrunk);
    orderAndWait();
    EXPECT_EQ(m_alertTexts.last(), QStringLiteral("Starterspakket added to shop cart"));
    EXPECT_EQ(m_stopped, QStringList{QStringLiteral("form-1")});

    ZTShopTrunkOrderForm &again = open(kFileClass, kTrunk);
    again.togglePanel(0);
    again.setAmount(18, QStringLiteral("7"));
    again.setAmount(16, QStringLiteral("9")); // its panel is closed
    // Text that is no number leaves the amount as it was, so item 15 goes into the order with 2.
    // The second order raises the line's own amount from 1 to 2 but replaces the item amounts
    // instead of adding to them.
    again.setAmount(15, QStringLiteral("no number"));
    orderAndWait();
    EXPECT_EQ(m_alertTexts.last(), QStringLiteral("Starterspakket updated"));

    ASSERT_EQ(lines().size(), 1);
    const JsonMapPtr stored = lines().front();
    EXPECT_EQ(stored->value(u"amount").toInt(), 2);
    EXPECT_TRUE(stored->value(u"trunk").toBool());
    // The keys follow the order on the form, Displays with 18 before Drukwerk with 15 and 16, and
    // not the numeric order of the ids.
    EXPECT_EQ(JsonBlob::fromMap(stored->value(u"amounts")).toString(),
              QStringLiteral(R"({"18":7,"15":2,"16":9})"));
    EXPECT_EQ(m_stopped.size(), 2);
}

// A trunk without a trunk field has nothing to order, and its order button stays off.
TEST_F(ShopTrunkOrderFormTest, TrunkWithoutTrunkFieldCannotOrder)
{
    seed(testFile(801, 1, QStringLiteral("Los.pdf")));
    // Built by hand, since open() would wait for two groups that this trunk never shows.
    m_form = std::make_unique<ZTShopTrunkOrderForm>(
        m_cart->orderServices(m_definitions, QStringLiteral("en_US")),
        ZTShopOrderTrunkFormSlideoutParameters::of(EntityClass::CorvaneFile, 801),
        QStringLiteral("form-1"));
    m_form->load();
    ASSERT_TRUE(until([this] { return m_form->hasNoTrunkFolder(); }));
    EXPECT_EQ(m_form->caption(), QStringLiteral("Los"));
    EXPECT_FALSE(m_form->canOrder());
    m_form->order();
    drainMicrotasks();
    EXPECT_TRUE(lines().isEmpty());
}

// Cancel while the order looks the cart up: no line is written, also once the cart is found,
// and the form closes.
TEST_F(ShopTrunkOrderFormTest, CancelDuringAnOrderWritesNothing)
{
    open(kFileClass, kTrunk);
    m_records.switches.holdExists = true;
    m_form->order();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    m_form->cancel();
    EXPECT_TRUE(m_form->isClosed());
    ASSERT_TRUE(until([&] { return m_stopped == QStringList{QStringLiteral("form-1")}; }));
    // The order is still waiting for the held answer, so its remaining steps run after the form is
    // gone and must not depend on it.
    m_form.reset(); // the slideout goes with its stop
    m_records.switches.holdExists = false;
    m_records.releaseHeld();
    // Checking for lines before the cart has been found would prove nothing, because the order
    // could not have written one yet.
    ASSERT_TRUE(until([&] { return m_cart->shopCartId().has_value() && !m_cart->isRunning(); }));
    settle();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(m_server.calls(kLinePersister, QStringLiteral("insert")).size(), 0);
}
