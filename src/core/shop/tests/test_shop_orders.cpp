/*
 * Checks the shop orders screen from its record helpers up to locking and opening an order. The
 * record tests cover column definitions, the rewritten display copy of a cart and the merge that
 * turns edits back into a cart to save. The state tests drive the two flags and the stored
 * settings with fakes and no server. The flow tests use a signed-in user, a carts store and the
 * server's lock table: edit() takes a lock, then launches an editor through the port, which
 * inherits that lock. Settings are read by start(), and nothing is written before it has run.
 */
#include "shop_world.h"

#include "core/edit/zt_selection_lock.h"
#include "core/shop/zt_shop_order_records.h"
#include "core/shop/zt_shop_orders_state.h"
#include "core/stores/shop_carts_store.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

using namespace zt;
using namespace zt::shop_test;
using namespace Qt::StringLiterals;

namespace test_shop_orders {

// Root's carts in Porvelt (records/shop.json) and root's user record.
constexpr qint64 kMarch = 3550;
constexpr qint64 kApril = 3551;
constexpr qint64 kOpen = 3552;
constexpr qint64 kRootRecord = 701;
const QString kOrdersCartClass = u"CorvaneShopCart"_s;
const QString kLocksEndpoint = u"corvaneEntityLocks"_s;

// The other fields stay as empty() leaves them, so filters under test can tell these carts apart
// by id and the two flags alone.
RecordPtr<CorvaneShopCart> cartOf(qint64 id, bool finalized, bool processed)
{
    CorvaneShopCart cart = CorvaneShopCart::empty();
    cart.id = id;
    cart.finalized = finalized;
    cart.processed = processed;
    return std::make_shared<const CorvaneShopCart>(std::move(cart));
}

QList<qint64> idsOf(const QList<RecordPtr<CorvaneShopCart>> &carts)
{
    QList<qint64> ids;
    // A cart without an id shows up as 0 in the list rather than being skipped, so sizes still
    // match.
    for (const RecordPtr<CorvaneShopCart> &cart : carts)
        ids << cart->id.value_or(0);
    return ids;
}

// Stands in for the surrounding window: launches are recorded instead of opened, so a test can
// inspect what would have been shown.
class FakeOrdersPort final : public IShopOrdersPort
{
public:
    void launchChild(ZTApplicationInfo info) override { launched.append(std::move(info)); }
    bool isShown() const override { return shown; }
    QList<ZTApplicationInfo> launched;
    bool shown = true;
};

// The stored settings the cookie hands back, and what was written.
class CookieApplication final : public IApplication
{
public:
    // The name asked for is ignored and the same text comes back for any cookie; the name is
    // checked on the writing side instead.
    QCoro::Task<QString> getCookie(QString) override { co_return stored; }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        // A write is logged without touching "stored", so a later read would still return the text
        // the test put in.
        written.append({name, text});
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_names; }

    QString stored;
    QList<std::pair<QString, QString>> written;
    JsonMap m_labels;
    QStringList m_names;
};

// Claims that any tag is registered yet builds no widget. That is enough here, since the flow
// tests look at the launch information and never create a component.
class AllTags final : public IWidgetFactory
{
public:
    std::optional<Constructor> factory(const QString &) const override { return std::nullopt; }
    QWidget *create(const QString &, const ZTComponentContext &, const std::optional<QString> &,
                    const std::optional<JsonMap> &, QWidget *) const override
    {
        return nullptr;
    }
    bool isRegistered(const QString &) const override { return true; }
};

} // namespace test_shop_orders

using namespace test_shop_orders;

TEST(ShopOrderRecordsTest, ListColumnsAndTheirDefinitions)
{
    EXPECT_EQ(
        ZTShopOrderRecords::listFields(),
        (QStringList{u"name"_s, u"orderId"_s, u"userName"_s, u"productionPath"_s, u"createdAt"_s,
                     u"active"_s, u"reference"_s, u"finalized"_s, u"processed"_s}));
    struct Row
    {
        QList<CorvaneMetadataDefinition> definitions;
        QStringList names;
        QString lastDutch;
    };
    // The expected names are in display order, and the same field can sit at different places:
    // userName is second in the list but last in the editor.
    const QList<Row> rows{
        {ZTShopOrderRecords::listDefinitions(),
         {u"orderId"_s, u"userName"_s, u"productionPath"_s, u"createdAt"_s, u"reference"_s,
          u"finalized"_s, u"processed"_s},
         u"Verwerkt"_s},
        {ZTShopOrderRecords::editorDefinitions(),
         {u"productionPath"_s, u"reference"_s, u"__address"_s, u"finalized"_s, u"processed"_s,
          u"sendProcessedMail"_s, u"userName"_s},
         u"Gebruikersnaam"_s},
        {ZTShopOrderRecords::viewerDefinitions(),
         {u"orderId"_s, u"userName"_s, u"productionPath"_s, u"createdAt"_s, u"reference"_s,
          u"__address"_s, u"finalized"_s, u"processed"_s},
         u"Verwerkt"_s},
    };
    for (const Row &row : rows) {
        QStringList names;
        for (qsizetype i = 0; i < row.definitions.size(); ++i) {
            const CorvaneMetadataDefinition &d = row.definitions.at(i);
            names << d.name;
            // The key is "Z" plus the position counted from 1 and padded to two digits: index 0
            // gives Z01, index 9 gives Z10. The padding keeps text order equal to list order, as
            // Z2 would sort after Z10.
            EXPECT_EQ(d.sortKey, u"Z%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')))
                << d.name.toStdString();
            // The value type follows from the input type: a CheckBox holds a bool, and the other
            // inputs in these lists hold a String.
            EXPECT_EQ(d.valueType, d.inputType == u"CheckBox" ? u"bool"_s : u"String"_s);
        }
        EXPECT_EQ(names, row.names);
        EXPECT_EQ(row.definitions.last().label.getString(u"nl_NL"), row.lastDutch);
    }
    // Index 5 in the viewer and index 2 in the editor are both __address, the field that holds
    // several lines of text.
    EXPECT_EQ(ZTShopOrderRecords::viewerDefinitions().at(5).inputType, u"TextArea"_s);
    EXPECT_EQ(ZTShopOrderRecords::editorDefinitions().at(2).inputType, u"TextArea"_s);
}

TEST(ShopOrderRecordsTest, TheShownCopyIsRewrittenOnceAndTheCartStays)
{
    struct Case
    {
        const char *what;
        bool customerKnown;
        QString orderId;
        QList<qint64> listed;
        bool nameDefined;
        QString shownOrderId;
        QList<qint64> shownIds;
        bool warned;
    };
    // The rewrite appends 11 (active) and 12 (name) to the listed ids where they are missing: {5}
    // becomes {5, 11, 12}, while {12, 11} keeps its own order. An empty order id shows as n.v.t.
    // for a known customer, and an unknown customer gives "--" even when the cart has an order id.
    const QList<Case> cases{
        {"known, empty order id", true, u""_s, {}, true, u"n.v.t."_s, {11, 12}, false},
        {"known, order id kept", true, u"WW-1"_s, {5}, true, u"WW-1"_s, {5, 11, 12}, false},
        {"unknown customer", false, u"WW-1"_s, {}, true, u"--"_s, {11, 12}, false},
        {"listed already", true, u""_s, {12, 11}, true, u"n.v.t."_s, {12, 11}, false},
        {"no name definition", true, u""_s, {}, false, u"n.v.t."_s, {11}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zt::testing::CapturedLog log;
        CorvaneShopCart cart = CorvaneShopCart::empty();
        cart.id = 9;
        cart.orderId = c.orderId;
        cart.metadataDefinitionIds = c.listed;
        JsonBlob address;
        // The address mixes an HTML break with a plain newline; the display text must have a
        // newline in both places.
        address.setField(u"value"_s, JsonValue(u"Polder<br>Polderweg 60\n2311 MN Leiden"_s));
        address.setField(u"kind"_s, JsonValue(u"shop"_s));
        cart.address = address;
        const ZTShopOrderRecords::Lookups lookups{
            .customerKnown = [&](qint64) { return c.customerKnown; },
            .definitionId = [&](const QString &name) -> std::optional<qint64> {
                // Just "name" can be undefined in these cases, so the fifth one ends with {11} and
                // a logged warning.
                if (name == u"active")
                    return 11;
                return c.nameDefined ? std::optional<qint64>(12) : std::nullopt;
            },
            .warnAbsent = true};
        const CorvaneShopCart shown = ZTShopOrderRecords::rewrite(cart, lookups);
        EXPECT_EQ(shown.orderId, c.shownOrderId);
        EXPECT_EQ(shown.metadataDefinitionIds.value_or(QList<qint64>{}), c.shownIds);
        EXPECT_EQ(shown.getString(ZTShopOrderRecords::kAddressText),
                  u"Polder\nPolderweg 60\n2311 MN Leiden"_s);
        EXPECT_TRUE(shown.getBoolean(ZTShopOrderRecords::kTransformed));
        EXPECT_EQ(
            log.messages(u"ZTShopOrderRecords"_s, Level::WARNING).contains(u"name is absent"_s),
            c.warned);
        // Again: nothing added twice; the cart itself is as it was.
        const CorvaneShopCart again = ZTShopOrderRecords::rewrite(shown, lookups);
        EXPECT_EQ(again.toString(), shown.toString());
        EXPECT_EQ(cart.orderId, c.orderId);
        EXPECT_EQ(cart.metadataDefinitionIds.value_or(QList<qint64>{}), c.listed);
        // The display text and the transformed mark are set on the copy; a count of 0 shows that
        // none of it leaked into the source cart.
        EXPECT_EQ(cart.metadataCount(), 0);
    }
}

// Save sends the stored cart with its version and the dirty values only: no rewrite, no
// display keys, no disabled fields; the address text into "value", its other keys kept.
TEST(ShopOrderRecordsTest, TheSaveSendsTheStoredCartWithTheEditsMergedIn)
{
    CorvaneShopCart stored = CorvaneShopCart::empty();
    stored.id = 3550;
    stored.customerId = 2;
    stored.version = 3;
    stored.name = u"Bestelling"_s;
    stored.reference = u"Voorjaar"_s;
    // A null order id is written as an empty string, as the expected JSON below shows.
    stored.orderId = QString();
    // The list is set but empty, so the 11 that the rewrite adds to the shown copy would be
    // visible if it reached the saved cart.
    stored.metadataDefinitionIds = QList<qint64>{};
    stored.createdAt = *ZTDateTime::utc(2026, 3, 2, 9, 15);
    stored.updatedAt = stored.createdAt;
    JsonBlob address;
    address.setField(u"value"_s, JsonValue(u"Polder\nPolderweg 60"_s));
    address.setField(u"kind"_s, JsonValue(u"shop"_s));
    stored.address = address;
    const ZTShopOrderRecords::Lookups lookups{
        .customerKnown = [](qint64) { return true; },
        .definitionId = [](const QString &) { return std::optional<qint64>(11); }};
    // Editing starts from the rewritten copy, as on screen, so the copy carries display values
    // that must not be sent.
    CorvaneShopCart edited = ZTShopOrderRecords::rewrite(stored, lookups);
    edited.processed = true;
    edited.setField(u"sendProcessedMail"_s, true);
    edited.setField(ZTShopOrderRecords::kAddressText, u"Polder\nAchterom 2"_s);
    // The reference is changed and also named as dirty below, yet the saved text stays "Voorjaar":
    // being dirty is not enough for a field to be taken over.
    edited.reference = u"typed into a disabled field"_s;
    // The version sent must be the stored 3; the 9 on the edited copy has to be ignored.
    edited.version = 9;
    // Of the seven dirty names, three take effect: processed, sendProcessedMail and the address
    // text. The others are a disabled field or products of the rewrite, and they must be dropped
    // even when reported as changed.
    const CorvaneShopCart sent = ZTShopOrderRecords::saveMerge(
        stored, edited,
        {u"processed"_s, u"sendProcessedMail"_s, ZTShopOrderRecords::kAddressText, u"reference"_s,
         u"orderId"_s, ZTShopOrderRecords::kTransformed, u"metadataDefinitionIds"_s});
    // The comparison is on text, so the order of the keys counts too. The address keeps "kind"
    // while its "value" is replaced.
    const QString golden =
        uR"({"id":3550,"customerId":2,"name":"Bestelling","active":true,)"
        uR"("version":3,"createdAt":"2026-03-02T09:15:00.000Z",)"
        uR"("updatedAt":"2026-03-02T09:15:00.000Z","metadataDefinitionIds":[],)"
        uR"("address":{"value":"Polder\nAchterom 2",)"
        uR"("kind":"shop"},"reference":"Voorjaar","finalized":false,)"
        uR"("processed":true,"productionPath":"","orderId":"","userGroupIds":[]})"_s;
    JsonMapPtr got = parseJson(QByteArrayView(sent.toString().toUtf8())).toMap();
    // The metadata entry's identity is the record's business: its key and value are checked.
    got->remove(u"metadata");
    // The single metadata entry is sendProcessedMail; the address text and the transformed mark
    // would raise the count if they were sent along.
    EXPECT_EQ(sent.metadataCount(), 1);
    EXPECT_TRUE(sent.getBoolean(u"sendProcessedMail"_s));
    EXPECT_EQ(QString::fromUtf8(writeJson(JsonValue(got))), golden);
    // The merge builds a new address; changing the stored cart's own blob would show here as
    // "Achterom 2".
    EXPECT_EQ(stored.address.getString(u"value"), u"Polder\nPolderweg 60"_s) << "stored kept";
}

TEST(ShopOrdersStateTest, FlagFilterAndUnfinalizing)
{
    // The four carts cover the four combinations of finalized and processed, so a filter must
    // match both flags exactly to keep a single id.
    const QList<RecordPtr<CorvaneShopCart>> carts{cartOf(1, true, true), cartOf(2, true, false),
                                                  cartOf(3, false, false), cartOf(4, false, true)};
    struct Case
    {
        bool finalized;
        bool processed;
        QList<qint64> kept;
    };
    for (const Case &c : QList<Case>{
             {true, true, {1}}, {true, false, {2}}, {false, false, {3}}, {false, true, {4}}})
        EXPECT_EQ(idsOf(ZTShopOrdersState::flagFilter(carts, c.finalized, c.processed)), c.kept);

    FakeOrdersPort port;
    ZTShopOrdersState state({}, {}, port);
    // The filter is fetched afresh at each call, so it reflects the flags as they are at that
    // moment.
    const auto listed = [&] { return idsOf(state.filtering().asList().at(0)(carts)); };
    EXPECT_EQ(listed(), QList<qint64>{1}) << "both ticked at first";
    state.setFinalized(false);
    EXPECT_FALSE(state.processed()) << "un-finalizing clears processed";
    EXPECT_EQ(listed(), QList<qint64>{3});
    // Ticking finalized again does not bring processed back: the list moves from cart 3 to cart 2,
    // not to cart 1.
    state.setFinalized(true);
    EXPECT_FALSE(state.processed());
    EXPECT_EQ(listed(), QList<qint64>{2});
    state.setFinalized(false);
    // Clearing happens at the moment of un-finalizing and is no lasting ban: processed can be
    // ticked afterwards, which selects cart 4.
    state.setProcessed(true);
    EXPECT_EQ(listed(), QList<qint64>{4});
    state.dispose();
}

// Stored settings replace the defaults whole (a missing flag reads false); nothing is saved
// before they are read, and then the boxes' values with the fields.
TEST(ShopOrdersStateTest, SettingsLoadReplacesTheDefaultsAndSavesOnlyAfterIt)
{
    struct Case
    {
        const char *what;
        QString stored;
        bool finalized;
        bool processed;
    };
    // With nothing stored both flags are true, but text that is present and unreadable counts as
    // settings without flags, so both read false.
    const QList<Case> cases{
        {"none stored", QString(), true, true},
        {"finalized only", uR"({"finalized":true})"_s, true, false},
        {"both", uR"({"finalized":false,"processed":true})"_s, false, true},
        {"not JSON", u"{oops"_s, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeOrdersPort port;
        CookieApplication application;
        application.stored = c.stored;
        ZTShopOrdersServices services;
        services.application = &application;
        ZTShopOrdersState state({}, services, port);
        // This change must not be written, and start() overrules it: in the first case finalized
        // is true again after the load.
        state.setFinalized(false);
        EXPECT_TRUE(application.written.isEmpty()) << "nothing before the load";
        runTask(state.start());
        EXPECT_TRUE(state.settingsLoaded());
        EXPECT_EQ(state.finalized(), c.finalized);
        EXPECT_EQ(state.processed(), c.processed);
        EXPECT_EQ(state.settingsName(), u"zt-shop-orders-app-default"_s);
        // Flipping the loaded value guarantees a real change, whichever case is running.
        state.setProcessed(!c.processed);
        // The save runs as a deferred task, so the queue is drained before the writes are counted.
        drainMicrotasks();
        ASSERT_EQ(application.written.size(), 1);
        // The cookie's name is the settings name with "-desktop" appended.
        EXPECT_EQ(application.written.first().first, u"zt-shop-orders-app-default-desktop"_s);
        const JsonObjectV2 saved = JsonObjectV2::fromJsonString(application.written.first().second);
        // The pair is finalized, then processed. In the "finalized only" case it goes from true
        // and false to true and true, so the untouched flag is saved along with the changed one.
        EXPECT_EQ(ZTShopOrdersState::flagsOf(saved), std::make_pair(c.finalized, !c.processed));
        EXPECT_EQ(saved.getStrings(u"fields"), ZTShopOrderRecords::listFields());
        state.dispose();
    }
}

// Root, working for Porvelt, over real sockets: the carts store, the locks and the children.
class ShopOrdersFlowTest : public ShopWorldTest
{
protected:
    void SetUp() override
    {
        ShopWorldTest::SetUp();
        // A fatal failure inside a helper ends just that helper; the macro also stops this setup,
        // so later steps don't run without a signed-in user.
        ASSERT_NO_FATAL_FAILURE(signInAs(zt::demo_accounts::kRoot));
        m_user->setImpersonateFor(m_customers->findById(2));
        drainMicrotasks();
        m_carts = std::make_unique<ShopCartsStore>(*m_client, m_bus, *m_user);
        // The store takes the user and the customer worked for as the program tells it.
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        ZTApplicationInfo tab;
        // This id comes back as the parentId of the children that the state launches.
        tab.componentId = u"orders-tab"_s;
        m_state = std::make_unique<ZTShopOrdersState>(tab,
                                                      ZTShopOrdersServices{.client = m_client.get(),
                                                                           .bus = &m_bus,
                                                                           .userInfo = m_user.get(),
                                                                           .carts = m_carts.get(),
                                                                           .uuids = &m_uuids,
                                                                           .factory = &m_factory},
                                                      m_port);
        // No application is passed in the services, so there are no stored settings to read and
        // both flags keep their default of true.
        runTask(m_state->start());
        // Requests made while setting up are dropped, so the call counts in the tests start from
        // zero.
        m_server.clearRequests();
    }
    void TearDown() override
    {
        // Torn down in reverse order of creation: the state points to the carts store, and the
        // store refers to the client and the user of the base fixture.
        m_state.reset();
        m_carts.reset();
        ShopWorldTest::TearDown();
    }
    // Reads the server's own lock table rather than what the client believes, and counts root's
    // locks on carts alone.
    QList<qint64> heldByRoot() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.locks())
            if (lock.userId == kRootRecord && lock.className == kOrdersCartClass)
                ids << lock.recordId;
        return ids;
    }

    FakeOrdersPort m_port;
    AllTags m_factory;
    ZTUuidFactory m_uuids;
    std::unique_ptr<ShopCartsStore> m_carts;
    std::unique_ptr<ZTShopOrdersState> m_state;
};

TEST_F(ShopOrdersFlowTest, TheListHoldsRootsCartsInPorvelt)
{
    EXPECT_EQ(m_carts->findIds({}).size(), 3);
    // Three carts are in the store, but the default flags ask for finalized and processed ones,
    // which leaves March.
    const auto listed = idsOf(m_state->filtering().asList().at(0)(m_carts->find()));
    EXPECT_EQ(listed, QList<qint64>{kMarch});
}

TEST_F(ShopOrdersFlowTest, EditLocksTheFirstSelectedCartAndHandsItToTheEditor)
{
    struct Case
    {
        const char *what;
        QList<qint64> selected;
        bool heldElsewhere;
        const char *failing; // the locks' method that fails
        bool refused;        // lock answers false
        QStringList errors;
        bool opens;
    };
    // In the first case April is selected before March, so taking the first selected differs from
    // taking the lowest id. The other cases each stop edit() at another point, before an editor
    // opens.
    const QList<Case> cases{
        {"free, two selected", {kApril, kMarch}, false, nullptr, false, {}, true},
        {"locked", {kMarch}, true, nullptr, false, {u"Item is locked"_s}, false},
        {"lock false", {kMarch}, false, nullptr, true, {u"Item is locked"_s}, false},
        {"isLocked fails", {kMarch}, false, "isLocked", false, {u"Unknown error"_s}, false},
        {"lock fails", {kMarch}, false, "lock", false, {u"Unknown error"_s}, false},
        {"nothing selected", {}, false, nullptr, false, {u"Select something first"_s}, false},
    };
    const HttpReply failure =
        answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"server down"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The state and the server are shared by the cases, so locks, events, launches and
        // requests are cleared to keep one case from affecting the next.
        m_served->locks.clear();
        m_simple.events.clear();
        m_fatal.events.clear();
        m_port.launched.clear();
        m_server.clearRequests();
        m_state->setSelection(c.selected);
        // The lock belongs to user 702, not to root's 701, so it counts as held by someone else.
        if (c.heldElsewhere)
            m_served->locks.lock({2, kOrdersCartClass, kMarch, 702});
        if (c.failing)
            m_server.setAnswerSequence(kLocksEndpoint, QString::fromLatin1(c.failing), {failure});
        // A successful response with the body "false" is a refusal and not an exception, and it
        // must give the same message as a cart that is already locked.
        if (c.refused)
            m_server.setAnswerSequence(kLocksEndpoint, u"lock"_s, {HttpReply{200, "false"}});
        runTask(m_state->edit());
        // The busy mark has to be cleared on the failing paths too, or no further edit could
        // start.
        EXPECT_FALSE(m_state->busy());
        const QStringList heard = errors();
        EXPECT_EQ(heard.size(), c.errors.size()) << heard.join(u", ").toStdString();
        // For a failing server call the number of errors is compared and the text is not.
        if (!c.failing)
            EXPECT_EQ(heard, c.errors);
        ASSERT_EQ(m_port.launched.size(), c.opens ? 1 : 0);
        if (!c.opens) {
            // An edit that does not open must leave no lock of root's behind, as no editor would
            // be there to release it.
            EXPECT_TRUE(heldByRoot().isEmpty());
            continue;
        }
        const ZTApplicationInfo &info = m_port.launched.first();
        EXPECT_EQ(info.componentTag, u"zt-shop-order-record-editor-slideout"_s);
        EXPECT_EQ(info.parentId, u"orders-tab"_s);
        EXPECT_TRUE(info.modal);
        // The cart travels to the editor as JSON text in the payload, from which its id is read
        // back.
        EXPECT_EQ(JsonObjectV2::fromJsonString(info.payload).getInteger(u"id"), kApril);
        EXPECT_EQ(heldByRoot(), QList<qint64>{kApril}) << "only the first, held for the editor";
        // The editor takes the id over and releases it once.
        ZTSelectionLock adopted =
            ZTSelectionLock::adopt(m_state->lockContext(), kOrdersCartClass, {kApril});
        // The first release answers true and empties the adopted lock; the second answers false
        // and sends nothing, so one unlockMultiple request is recorded.
        EXPECT_TRUE(runTask(adopted.doUnlockAllEntities()));
        EXPECT_FALSE(runTask(adopted.doUnlockAllEntities()));
        EXPECT_EQ(m_server.calls(kLocksEndpoint, u"unlockMultiple"_s).size(), 1);
        EXPECT_TRUE(heldByRoot().isEmpty());
    }
}

// A second press while the first waits does nothing; info opens the viewer without a lock.
TEST_F(ShopOrdersFlowTest, OneEditAtATimeAndInfoOpensTheViewer)
{
    m_state->setSelection({kMarch});
    // A QCoro task starts running when it is called and not when it is awaited, so the state is
    // already busy on the next line.
    QCoro::Task<> first = m_state->edit();
    EXPECT_TRUE(m_state->busy());
    runTask(m_state->edit());
    // The first task is finished after the second press has returned, which shows that the press
    // neither cancelled nor replaced it.
    runTask(std::move(first));
    EXPECT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_server.calls(kLocksEndpoint, u"lock"_s).size(), 1);

    m_port.launched.clear();
    // The viewer gets its cart by id: kOpen is not the selected cart. The unknown id 9999 launches
    // nothing, which keeps the count at one.
    m_state->itemInfo(kOpen);
    m_state->itemInfo(9999);
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched.first().componentTag, u"zt-shop-order-record-viewer-slideout"_s);
    EXPECT_FALSE(m_port.launched.first().modal);
    // The one lock request is still that of the earlier edit; a lock taken for the viewer would
    // make it two.
    EXPECT_EQ(m_server.calls(kLocksEndpoint, u"lock"_s).size(), 1);
}
