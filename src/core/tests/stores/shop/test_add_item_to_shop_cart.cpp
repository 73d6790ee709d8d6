/*
 * Checks what one order of a record does to the shop cart: which line is inserted or raised, what
 * the user is told and which calls the host gets. A test makes a machine for a host and a record,
 * starts it with doOrder and waits until the host is enabled again; it then reads the stored lines
 * from the server's records and the toasts from the bus. Lookups can be held and answers replaced
 * on the server, which lets a test act in the middle of a run or make one step fail. The runs use
 * the services of the fixture, so TearDown waits for the machines to be gone before the stores
 * are.
 */
#include "core/shop/zt_add_item_to_shop_cart_state_machine.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_state_machine/state_machine.h"
#include "protocol/exceptions/corvane_exception.h"
#include "shop_cart_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace zt;

namespace {

// Definitions kept in a hash by id. An id that was not added gives an empty pointer, which the
// tests use with id 99 for a definition that does not exist.
class Definitions final : public IMetadataDefinitionLookup
{
public:
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        return m_byId.value(id);
    }
    void add(qint64 id, const QString &name, const QString &en = {}, const QString &nl = {})
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = name;
        // The label is built as JSON text, so en and nl must not contain quotes or backslashes.
        // For id 13 it becomes {"en_US": "Red", "nl_NL": "Rood"}; without labels both values are
        // empty strings.
        d.label = JsonBlob::fromString(
            QStringLiteral("{\"en_US\": \"%1\", \"nl_NL\": \"%2\"}").arg(en, nl));
        m_byId.insert(id, std::make_shared<const CorvaneMetadataDefinition>(d));
    }

private:
    QHash<qint64, RecordPtr<CorvaneMetadataDefinition>> m_byId;
};

// Writes down the calls a machine makes, in their order, so a test can compare the whole sequence.
// It must live until the run has ended or releaseHost was called.
struct Host : IShopCartOrderHost
{
    int amount = 1;
    QStringList calls;
    int getAmount() override { return amount; }
    void doEnable() override { calls << QStringLiteral("enable"); }
    void doDisable() override { calls << QStringLiteral("disable"); }
    void onAddedToShopCart() override { calls << QStringLiteral("added"); }
};

} // namespace

class AddToShopCartTest : public ShopCartTest
{
protected:
    void SetUp() override
    {
        ShopCartTest::SetUp();
        m_alerts = m_bus.listen<AlertEvent>(
            &m_context, [this](const AlertEvent &e) { m_alertTexts << e.message; });
        // Counts SimpleErrorEvent alone; a FatalErrorEvent does not raise this number.
        m_errors = m_bus.listen<SimpleErrorEvent>(
            &m_context, [this](const SimpleErrorEvent &) { ++m_errorCount; });
    }
    // A run goes on after its machine and host went (it holds itself until "ready"), with the
    // services of this test: every run has ended before they go.
    void TearDown() override
    {
        // A weak pointer expires when the last owner is gone, be it the test's own pointer or a
        // run that holds its machine. A machine still owned here would go on with stores that the
        // next call destroys.
        EXPECT_TRUE(until([this] {
            return std::ranges::all_of(m_made, [](const auto &made) { return made.expired(); });
        }));
        ShopCartTest::TearDown();
    }

    std::shared_ptr<const CorvaneFile> owner(const QString &name = QStringLiteral("Flyer A5.pdf"),
                                             qint64 id = 700) const
    {
        CorvaneFile f = testFile(id, 1, name);
        return std::make_shared<const CorvaneFile>(f);
    }
    // Makes a machine that is set up and idle. The settings are the JSON of the definition that
    // the order is placed from, and edited, when given, supplies the record as it stands in an
    // editor.
    std::shared_ptr<ZTAddItemToShopCartStateMachine>
    machine(Host &host, std::shared_ptr<const IDatabaseObject> record,
            const QString &settings = QStringLiteral("{}"), ZTEditedRecordSource edited = {})
    {
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = QStringLiteral("bestellen");
        definition.settings = JsonBlob::fromString(settings);
        auto m = std::make_shared<ZTAddItemToShopCartStateMachine>();
        // Kept weakly: an owning pointer here would keep the machine alive and the wait in
        // TearDown could not succeed.
        m_made.push_back(m);
        m->initAdditemToShopCart(ZTShopCartOrderServices{*m_client, m_bus, m_user, *m_cart,
                                                         m_definitions, QStringLiteral("en_US")},
                                 &host, std::move(edited), std::move(record), definition);
        return m;
    }
    // Orders and waits until the machine is back in "ready" with its host enabled.
    void order(ZTAddItemToShopCartStateMachine &m, Host &host)
    {
        // Counted before the order, because a host may have been enabled by an earlier one. The
        // wait then needs one more "enable" than before.
        const qsizetype enabled = host.calls.count(QStringLiteral("enable"));
        m.doOrder();
        ASSERT_TRUE(until([&] { return host.calls.count(QStringLiteral("enable")) > enabled; }));
        // Lets the work that is already queued run before the test looks at the outcome.
        drainMicrotasks();
    }
    // Read from the server's records and not from the items store, so the tests check what was
    // really saved.
    QList<JsonMapPtr> lines() const { return m_records.recordsOf(kLineClass); }

    QObject m_context;
    Definitions m_definitions;
    ZTEventBusSubscription m_alerts;
    ZTEventBusSubscription m_errors;
    QStringList m_alertTexts;
    int m_errorCount = 0;
    std::vector<std::weak_ptr<ZTAddItemToShopCartStateMachine>> m_made; // every machine made
};

// The plain path with nothing stored beforehand: the order has to make the cart before it can add
// the line.
TEST_F(AddToShopCartTest, FirstOrderMakesTheCartAndOneNamedLine)
{
    Host host;
    host.amount = 3;
    auto m = machine(host, owner());
    order(*m, host);

    ASSERT_EQ(lines().size(), 1);
    const JsonMapPtr line = lines().front();
    // The file is called "Flyer A5.pdf"; the line gets the name without the ending.
    EXPECT_EQ(line->value(u"name").toString(), QStringLiteral("Flyer A5"));
    EXPECT_EQ(line->value(u"amount").toInt(), 3);
    // Without a cart the expected id is -1, which a stored parent id does not equal, so the check
    // fails instead of passing by chance.
    EXPECT_EQ(line->value(u"parentId").toInt(), m_cart->shopCartId().value_or(-1));
    EXPECT_EQ(line->value(u"belongsToId").toInt(), 700);
    EXPECT_EQ(line->value(u"belongsToClass").toString(), kFileClass);
    EXPECT_EQ(line->value(u"userId").toInt(), 51);
    EXPECT_EQ(m_records.idsOf(kCartClass, 3, {}).size(), 1);
    EXPECT_TRUE(until([&] { return !m_alertTexts.isEmpty(); }));
    EXPECT_EQ(m_alertTexts, QStringList{QStringLiteral("Flyer A5 added to shop cart")});
    // The host is told of the success before it is enabled again, so a host may rely on "added"
    // coming while it is still disabled.
    EXPECT_EQ(host.calls, (QStringList{"disable", "added", "enable"}));
    EXPECT_EQ(m->stateName(), QStringLiteral("ready"));
}

// The amount added to a line, at least 1, and to a new line.
TEST_F(AddToShopCartTest, AmountsAddUpAndStayAtLeastOne)
{
    // stored is the amount of a line seeded beforehand, or empty when the record has no line yet;
    // entered is what the host answers to getAmount.
    struct Case
    {
        std::optional<qint64> stored;
        int entered;
        qint64 expected;
    };
    // 3 + 2 gives 5. 4 - 10 would be -6 and is raised to 1. A new line entered as -10 or 0 also
    // starts at 1.
    const Case cases[] = {{3, 2, 5}, {4, -10, 1}, {std::nullopt, -10, 1}, {std::nullopt, 0, 1}};
    // The cases share one cart but use the records 801 to 804, so a line of one case cannot be
    // found by another.
    const qint64 cart = seedCart();
    qint64 record = 800;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entered);
        ++record;
        if (c.stored)
            seedLine(cart, record, *c.stored);
        Host host;
        host.amount = c.entered;
        auto m = machine(host, owner(QStringLiteral("Flyer A5.pdf"), record));
        order(*m, host);
        // Stays -1 when the record has no line, which matches none of the expected amounts.
        qint64 amount = -1;
        for (const JsonMapPtr &line : lines()) {
            if (line->value(u"belongsToId").toInt() == record)
                amount = line->value(u"amount").toInt();
        }
        EXPECT_EQ(amount, c.expected);
        ASSERT_TRUE(until([&] { return !m_alertTexts.isEmpty(); }));
        // The text shows which way was taken: "updated" for a line that existed, "added" for a new
        // one. Taking the toast out empties the list, so the next case waits for its own.
        EXPECT_EQ(m_alertTexts.takeLast(), c.stored
                                               ? QStringLiteral("Flyer A5 updated")
                                               : QStringLiteral("Flyer A5 added to shop cart"));
    }
}

// Both functions are static and get the same input here, independently of each other: caption cuts
// the file ending and leaves markup in, stripMarkup removes tags and leaves the ending.
TEST(AddToShopCartNames, CaptionsAndMarkup)
{
    // ".pdf" is cut as an ending while ".A5" stays part of the name. A lone ">" is not a tag and
    // stays. A name made of tags alone becomes empty.
    const struct
    {
        const char *given;
        const char *caption;
        const char *stripped;
    } cases[] = {
        {"Flyer A5.pdf", "Flyer A5", "Flyer A5.pdf"},
        {"Flyer.A5", "Flyer.A5", "Flyer.A5"},
        {"Poster <b>A3</b> red", "Poster <b>A3</b> red", "Poster A3 red"},
        {"a > b", "a > b", "a > b"},
        {"<b></b>", "<b></b>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ZTAddItemToShopCartStateMachine::caption(QString::fromUtf8(c.given)),
                  QString::fromUtf8(c.caption));
        EXPECT_EQ(ZTAddItemToShopCartStateMachine::stripMarkup(QString::fromUtf8(c.given)),
                  QString::fromUtf8(c.stripped));
    }
}

// Here both steps work on one name: "Poster <b>A3</b> red.pdf" loses its ending and its tags.
// "<b></b>" leaves nothing, so the toast is the sentence without a name.
TEST_F(AddToShopCartTest, NewLineNameIsPlainAndAnUnnamedOneSaysSo)
{
    Host host;
    auto poster = machine(host, owner(QStringLiteral("Poster <b>A3</b> red.pdf"), 901));
    order(*poster, host);
    auto bare = machine(host, owner(QStringLiteral("<b></b>"), 902));
    order(*bare, host);
    // Toasts may arrive after the host is enabled, hence the wait for both before the list is
    // compared.
    ASSERT_TRUE(until([&] { return m_alertTexts.size() == 2; }));
    EXPECT_EQ(m_alertTexts, (QStringList{QStringLiteral("Poster A3 red added to shop cart"),
                                         QStringLiteral("Added to shop cart")}));
    EXPECT_EQ(lines().front()->value(u"name").toString(), QStringLiteral("Poster A3 red"));
}

// Covers two settings of the definition: "fields" adds values to the name, "objects" copies
// definitions with their values to the line.
TEST_F(AddToShopCartTest, FieldsJoinTheNameAndObjectsAreCopied)
{
    m_definitions.add(12, QStringLiteral("kleur"));
    m_definitions.add(13, QStringLiteral("rood"), QStringLiteral("Red"), QStringLiteral("Rood"));
    m_definitions.add(14, QStringLiteral("formaat"));
    CorvaneFile f = testFile(700, 1, QStringLiteral("Flyer A5.pdf"));
    // The file links definitions 12 and 14. Definition 13 is not linked; it is the value chosen
    // for "kleur" in the edited record below.
    f.metadataDefinitionIds = QList<qint64>{12, 14};
    f.setField(QStringLiteral("kleur"), QStringLiteral("Blue"));
    f.setField(QStringLiteral("formaat"), QStringLiteral("A5"));
    const auto record = std::make_shared<const CorvaneFile>(f);
    Host host;

    // The owner's own values, then the edited label of a linked definition.
    auto named = machine(host, record, QStringLiteral("{\"fields\": [12, \"14\", 99]}"), [] {
        // The edited record holds "13" for "kleur", the id of a definition as text. The name shows
        // that definition's en_US label, "Red", because the machine was made with that language.
        auto edited = std::make_unique<CorvaneFile>(CorvaneFile::empty());
        edited->setField(QStringLiteral("kleur"), QStringLiteral("13"));
        return std::unique_ptr<IDatabaseObject>(std::move(edited));
    });
    // Ids may be numbers or strings: 12 gives "Blue" and "14" gives "A5", while the unknown 99
    // adds nothing. No order is placed here, so the cart stays empty for the next part.
    EXPECT_EQ(named->addFieldsToName(named->getOwnerName()),
              QStringLiteral("Flyer A5, Blue, A5, Red"));

    // 14 is known and copied, 99 is unknown and skipped. 12 is linked to the file but not listed,
    // so it stays off the line.
    auto copying = machine(host, record, QStringLiteral("{\"objects\": [14, 99]}"));
    order(*copying, host);
    ASSERT_EQ(lines().size(), 1);
    const JsonMapPtr line = lines().front();
    const JsonList *ids = line->value(u"metadataDefinitionIds").listIf();
    ASSERT_TRUE(ids);
    ASSERT_EQ(ids->size(), 1);
    EXPECT_EQ(ids->front().toInt(), 14);
    // Read back through the record type, which shows that the value went along with the
    // definition's id.
    const CorvaneShopCartItem stored = CorvaneShopCartItem::fromJson(JsonValue(line));
    EXPECT_EQ(stored.getString(QStringLiteral("formaat")), QStringLiteral("A5"));
}

// A refused or failed call ends in "ready" with the host enabled and no success toast.
TEST_F(AddToShopCartTest, FailuresEndReadyWithoutSuccess)
{
    const qint64 cart = seedCart();
    // Record 700 has a line and goes the way of an update; 701 and 702 have none and go the way of
    // an insert.
    seedLine(cart, 700, 3);
    // replies are the answers the named method gives in turn; errors is the number of
    // SimpleErrorEvents expected.
    struct Case
    {
        const char *name;
        qint64 record;
        const char *method;
        QList<HttpReply> replies;
        int errors;
    };
    const HttpReply refused{200, "false"};
    // An exception from the server is reported as one error, while a refusal (an id of 0, or
    // false) reports none. The update is refused twice because a single refusal is followed by a
    // second attempt, which would succeed.
    const Case cases[] = {
        {"insert fails",
         701,
         "insert",
         {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, "no"))},
         1},
        {"insert answers 0", 702, "insert", {HttpReply{200, "0"}}, 0},
        {"update refused twice", 700, "update", {refused, refused}, 0},
        {"update fails",
         700,
         "update",
         {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, "no"))},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_errorCount = 0;
        m_server.setAnswerSequence(kLinePersister, QString::fromLatin1(c.method), c.replies);
        Host host;
        auto m = machine(host, owner(QStringLiteral("Flyer A5.pdf"), c.record));
        order(*m, host);
        // Leaves time for a late toast or error, since the checks below are about things that must
        // not happen.
        settle();
        EXPECT_EQ(m->stateName(), QStringLiteral("ready"));
        EXPECT_TRUE(m_alertTexts.isEmpty()) << m_alertTexts.join(u'|').toStdString();
        EXPECT_FALSE(host.calls.contains(QStringLiteral("added")));
        EXPECT_EQ(m_errorCount, c.errors);
        // An empty sequence ends the replaced answers, so none is left for the next case.
        m_server.setAnswerSequence(kLinePersister, QString::fromLatin1(c.method), {});
    }
    // The seeded line still has its amount of 3 after the failed updates.
    EXPECT_EQ(m_records.record(kLineClass, lines().front()->value(u"id").toInt())
                  ->value(u"amount")
                  .toInt(),
              3);
}

// A cart that cannot be looked up or made is the user's to hear about: an error, no line, and
// the button back.
TEST_F(AddToShopCartTest, ACartThatCannotBeOpenedIsReportedAsAnError)
{
    // The fixture counts errors but drops their text, and this test needs the text. Message and
    // detail are joined, so the expected words may stand in either.
    QStringList errors;
    const ZTEventBusSubscription heard =
        m_bus.listen<SimpleErrorEvent>(&m_context, [&](const SimpleErrorEvent &e) {
            errors << e.message + u' ' + e.detail.value_or(QString());
        });
    struct Case
    {
        const char *name;
        const char *method;
        HttpReply reply;
        QString message;
    };
    // No cart is seeded. The first case stops at the look-up; in the second the look-up finds
    // nothing and the insert answers 0, which is not a usable id. Neither leaves a cart behind for
    // the other.
    const Case cases[] = {
        {"the look-up fails", "exists",
         answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, "kapot")),
         QStringLiteral("kapot")},
        {"the new cart gets no id", "insert", HttpReply{200, "0"},
         QStringLiteral("The shop cart could not be opened: nothing was added")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        m_server.setAnswerSequence(kCartPersister, QString::fromLatin1(c.method), {c.reply});
        Host host;
        auto m = machine(host, owner());
        order(*m, host);
        ASSERT_TRUE(until([&] { return !errors.isEmpty(); }));
        EXPECT_TRUE(errors.first().contains(c.message)) << errors.join(u'|').toStdString();
        EXPECT_EQ(m->stateName(), QStringLiteral("ready"));
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_FALSE(host.calls.contains(QStringLiteral("added")));
    }
}

// The cart kept from the last order was finalised elsewhere (no push came): the next orders go
// into one new open cart, not into the closed one.
TEST_F(AddToShopCartTest, ACartFinalisedElsewhereIsReplacedByOneNewCart)
{
    Host host;
    auto first = machine(host, owner());
    order(*first, host);
    // A missing cart becomes 0, and the check below then stops the test before that id is used.
    const qint64 closed = m_cart->shopCartId().value_or(0);
    ASSERT_GT(closed, 0);
    // Closed once the store's own reads after the order have ended: an answer under way would
    // be older than the closing.
    drainMicrotasks();
    ASSERT_TRUE(until([&] { return !m_cart->isRunning(); }));
    // Built as a new map, so the stored record is not changed in place but replaced by the write.
    JsonMapPtr finalised = JsonMap::create();
    for (const auto &[key, value] : *m_records.record(kCartClass, closed))
        finalised->append(key, value);
    finalised->set(QStringLiteral("finalized"), true);
    // Without a push the cart store still holds the id of the closed cart, which is the situation
    // under test.
    m_records.write(kCartClass, finalised, {.push = false});

    Host a;
    Host b;
    auto one = machine(a, owner(QStringLiteral("Poster.pdf"), 801));
    auto two = machine(b, owner(QStringLiteral("Folder.pdf"), 802));
    // Both orders start before anything is waited for, so they meet the closed cart at the same
    // time and must share the new one.
    one->doOrder();
    two->doOrder();
    ASSERT_TRUE(until([&] { return a.calls.contains("enable") && b.calls.contains("enable"); }));
    drainMicrotasks();
    const QList<qint64> carts = m_records.idsOf(kCartClass, kCustomer, {});
    ASSERT_EQ(carts.size(), 2) << "one new cart for both orders";
    // The closed cart may be first or last in the list; the other one is the new cart.
    const qint64 open = carts.first() == closed ? carts.last() : carts.first();
    EXPECT_EQ(m_cart->shopCartId(), open);
    QList<qint64> parents;
    for (const JsonMapPtr &line : lines())
        parents << line->value(u"parentId").toInt();
    // The first order's line stays in the closed cart and the two later ones are in the new cart.
    EXPECT_EQ(parents, (QList<qint64>{closed, open, open}));
}

TEST_F(AddToShopCartTest, RefusedUpdateReadsBackOnceAndAddsToTheNewerLine)
{
    const qint64 cart = seedCart();
    const qint64 lineId = seedLine(cart, 700, 3);
    Host host;
    host.amount = 2;
    auto m = machine(host, owner());
    // Another client raises the line between the read-back and the update.
    m_server.setAnswerSequence(kLinePersister, QStringLiteral("update"), {HttpReply{200, "false"}});
    JsonMapPtr raised = JsonMap::create();
    for (const auto &[key, value] : *m_records.record(kLineClass, lineId))
        raised->append(key, value);
    raised->set(QStringLiteral("amount"), 10);
    m_records.write(kLineClass, raised, {.push = false});
    order(*m, host);
    // The entered 2 is added to the stored 10, giving 12. Counting from the older 3 would give 5,
    // and adding on both attempts would give 14.
    EXPECT_EQ(m_records.record(kLineClass, lineId)->value(u"amount").toInt(), 12);
    ASSERT_TRUE(until([&] { return !m_alertTexts.isEmpty(); }));
    EXPECT_EQ(m_alertTexts, QStringList{QStringLiteral("Flyer A5 updated")});
}

// The second order must see the line of the first one; if both looked before either had saved, two
// lines would be stored.
TEST_F(AddToShopCartTest, TwoQuickOrdersOfOneRecordGiveOneLine)
{
    Host a;
    a.amount = 3;
    Host b;
    b.amount = 2;
    auto first = machine(a, owner());
    auto second = machine(b, owner());
    first->doOrder();
    second->doOrder();
    first->doOrder(); // under way: dropped
    ASSERT_TRUE(until([&] { return a.calls.contains("enable") && b.calls.contains("enable"); }));
    drainMicrotasks();
    ASSERT_EQ(lines().size(), 1);
    // 3 + 2 gives 5. The repeated order of the first machine counts for nothing, otherwise the
    // amount would be 8.
    EXPECT_EQ(lines().front()->value(u"amount").toInt(), 5);
    EXPECT_EQ(m_records.idsOf(kCartClass, 3, {}).size(), 1);
}

TEST_F(AddToShopCartTest, SetUpOnceAndAGoneHostHearsNothing)
{
    Host host;
    auto m = machine(host, owner());
    // Setting a machine up a second time throws, and the machine must remain usable: the order
    // below is placed with it.
    EXPECT_THROW(m->initAdditemToShopCart(
                     ZTShopCartOrderServices{*m_client, m_bus, m_user, *m_cart, m_definitions, {}},
                     &host, {}, owner(), CorvaneMetadataDefinition::empty()),
                 IllegalStateMachineMutation);

    m_records.switches.holdExists = true;
    m->doOrder();
    // Mid-run: a look-up held, so the run cannot end before the host goes.
    ASSERT_TRUE(until([&] { return m_records.heldCount() >= 1; }));
    // Called while the host still exists; from here on the machine must not call it.
    m->releaseHost();
    const std::weak_ptr<ZTAddItemToShopCartStateMachine> weak = m;
    m.reset(); // the run keeps it until it ends
    m_records.switches.holdExists = false;
    m_records.releaseHeld();
    // The order is carried out although nobody is left to hear of it.
    ASSERT_TRUE(until([&] { return lines().size() == 1; }));
    ASSERT_TRUE(until([&] { return weak.expired(); }));
    // "disable" came before the release. "added" and "enable" belong to the rest of the run and
    // must be absent.
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("disable")});
}

// The host goes while the cart is looked up (a shop row rebuilt, the tab closed): the line
// still carries the amount and the extra order data the order was started with.
TEST_F(AddToShopCartTest, AGoneHostsOrderKeepsItsAmountAndExtraData)
{
    struct Extras final : Host
    {
        ZTOrderLineExtras extraOrderData() override
        {
            // The function captures nothing of the host, so it can still be applied to the line
            // after the host is destroyed.
            return [](CorvaneShopCartItem &line) {
                line.trunk = true;
                line.amounts = JsonBlob::fromString(QStringLiteral(R"({"15":4})"));
            };
        }
    };
    struct Case
    {
        const char *name;
        bool extras;
        qint64 existing; // the amount of a line already in the cart, 0 for none
        qint64 expected;
    };
    const Case cases[] = {
        {"a new line", false, 0, 4},
        {"a raised line", false, 3, 7},
        {"a new trunk line", true, 0, 4},
    };
    qint64 record = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++record;
        // A line must be seeded in the cart the order will use: the one the store knows from an
        // earlier case, or a new one if it knows none.
        if (c.existing > 0)
            seedLine(m_cart->shopCartId() ? *m_cart->shopCartId() : seedCart(), record, c.existing);
        std::unique_ptr<Host> host =
            c.extras ? std::make_unique<Extras>() : std::make_unique<Host>();
        host->amount = 4;
        auto m = machine(*host, owner(QStringLiteral("Flyer A5.pdf"), record));
        m_records.switches.holdExists = true;
        m->doOrder();
        // The run is under way once a look-up is held (the cart's and the line's may both be).
        ASSERT_TRUE(until([&] { return m_records.heldCount() >= 1; }));
        m->releaseHost();
        // The host is really destroyed here, so the amount and the extra data must have been taken
        // from it when the order started.
        host.reset();
        m.reset();
        m_records.switches.holdExists = false;
        m_records.releaseHeld();
        JsonMapPtr line;
        ASSERT_TRUE(until([&] {
            for (const JsonMapPtr &l : lines()) {
                // A seeded line is there from the start, so it is passed over until its amount has
                // changed. For a new line existing is 0, and an amount of 4 is accepted at once.
                if (l->value(u"belongsToId").toInt() == record &&
                    l->value(u"amount").toInt() != c.existing)
                    line = l;
            }
            return line != nullptr;
        }));
        // 0 + 4 gives 4 for the new lines and 3 + 4 gives 7 for the raised one.
        EXPECT_EQ(line->value(u"amount").toInt(), c.expected);
        EXPECT_EQ(line->value(u"trunk").toBool(), c.extras);
        drainMicrotasks();
    }
}

// A host whose amount cannot be read ends the run in "ready" with the error reported.
TEST_F(AddToShopCartTest, AThrowingHostEndsTheRunWithoutALine)
{
    struct Throwing final : Host
    {
        // The exception comes out of the host in the middle of the run; the run must catch it and
        // enable the host again, or the wait in order() would fail.
        int getAmount() override { throw std::runtime_error("no number"); }
    } host;
    auto m = machine(host, owner());
    int fatal = 0;
    const ZTEventBusSubscription reports =
        m_bus.listen<FatalErrorEvent>(&m_context, [&](const FatalErrorEvent &) { ++fatal; });
    order(*m, host);
    EXPECT_TRUE(lines().isEmpty());
    // This failure arrives as a FatalErrorEvent, for which the fixture has no listener, so the
    // test adds its own.
    ASSERT_TRUE(until([&] { return fatal == 1; }));
    EXPECT_TRUE(m_alertTexts.isEmpty());
    EXPECT_EQ(m->stateName(), QStringLiteral("ready"));
}
