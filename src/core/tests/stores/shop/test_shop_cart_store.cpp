/*
 * Checks how the cart store finds, makes, follows and forgets the open cart of the signed-in user.
 * A run asks "exists" for an open cart, inserts one if there is none, reads the cart back with
 * findById and loads its lines. The tests count these calls on the server to see how many runs
 * took place and how far each got. Held look-ups keep a run open while a push, a sign-out or a
 * second caller comes in.
 */
#include "protocol/exceptions/corvane_exception.h"
#include "shop_cart_fixture.h"

#include <QRegularExpression>

using namespace zt;

TEST_F(ShopCartTest, FoundCartIsReadBackAndItsLinesLoadedInOneRun)
{
    // Belongs to the same customer but to user 52, so the look-up must take the user into account.
    seedCart(52); // another user's
    const qint64 cart = seedCart();
    const qint64 a = seedLine(cart, 700, 3);
    const qint64 b = seedLine(cart, 701, 4);
    runTask(m_cart->fetch());
    runTask(m_cart->fetch()); // again once it is ready: a second run, nothing new

    EXPECT_EQ(m_cart->shopCartId(), cart);
    EXPECT_EQ(m_cart->openCartId(), cart);
    EXPECT_EQ(heldLines(cart), (QList<qint64>{a, b}));
    // Two fetches give two look-ups, two reads and two notifications, one per run, and no insert
    // because the cart was found.
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 2);
    EXPECT_EQ(cartCalls(QStringLiteral("findById")), 2);
    EXPECT_EQ(cartCalls(QStringLiteral("insert")), 0);
    EXPECT_EQ(m_cartNotified, 2);
}

TEST_F(ShopCartTest, WithoutOpenCartOneIsMadeForTheUserAndReadBack)
{
    // A finalized cart of the right user does not count as open, so the run has to insert a new
    // one.
    seedCart(51, /*finalized=*/true);
    runTask(m_cart->fetch());

    const QList<RecordedRequest> inserts = m_server.calls(kCartPersister, QStringLiteral("insert"));
    ASSERT_EQ(inserts.size(), 1);
    const JsonMapPtr sent = inserts.front().argument(u"shopCart").toMap();
    EXPECT_EQ(sent->value(u"customerId").toInt(), 3);
    EXPECT_EQ(sent->value(u"userId").toInt(), 51);
    EXPECT_EQ(sent->value(u"userName").toString(), QStringLiteral("a11"));
    // The new cart is named after a date and time, year first and with seconds; the test checks
    // the form, not the moment.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(sent->value(u"name").toString())
                    .hasMatch())
        << sent->value(u"name").toString().toStdString();
    ASSERT_TRUE(m_cart->shopCartId());
    EXPECT_EQ(m_records.record(kCartClass, *m_cart->shopCartId())->value(u"userId").toInt(), 51);
    // The insert answers with an id alone; one read fetches the cart itself.
    EXPECT_EQ(cartCalls(QStringLiteral("findById")), 1);
    EXPECT_EQ(m_cartNotified, 1);
}

// A failed step ends in "ready" with one notification and no cart, and takes no later step.
TEST_F(ShopCartTest, FailuresEndReadyWithoutCart)
{
    // inserts and findByIds are the calls the case adds, which shows at which step the run
    // stopped.
    struct Case
    {
        const char *name;
        const char *method;
        HttpReply reply;
        int inserts;
        int findByIds;
    };
    // No cart is seeded. A failed look-up stops before the insert, an id of 0 stops before the
    // read, and an empty read leaves the run without a cart although one was inserted.
    const Case cases[] = {
        {"exists fails", "exists",
         answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, "down")), 0, 0},
        {"insert answers 0", "insert", HttpReply{200, "0"}, 1, 0},
        {"read-back finds nothing", "findById", answers::nullResult(), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The server's log runs on through the cases, so the calls are compared with the counts
        // from before the run.
        const int inserts = cartCalls(QStringLiteral("insert"));
        const int findByIds = cartCalls(QStringLiteral("findById"));
        m_cartNotified = 0;
        m_server.setAnswerSequence(kCartPersister, QString::fromLatin1(c.method), {c.reply});
        runTask(m_cart->fetch());
        EXPECT_EQ(m_cart->stateName(), QStringLiteral("ready"));
        EXPECT_EQ(m_cart->shopCartId(), std::nullopt);
        EXPECT_EQ(cartCalls(QStringLiteral("insert")) - inserts, c.inserts);
        EXPECT_EQ(cartCalls(QStringLiteral("findById")) - findByIds, c.findByIds);
        EXPECT_EQ(m_cartNotified, 1);
        const QList<qint64> made = m_records.idsOf(kCartClass, 3, {});
        // A cart that was inserted but not read back is still on the server; a later look-up would
        // find it.
        m_records.removeQuietly(kCartClass, QSet<qint64>(made.begin(), made.end()));
    }
}

TEST_F(ShopCartTest, PushesOfTheCartRunAgainOnlyWhenReadyAndOnlyForItsCart)
{
    const qint64 cart = seedCart();
    const qint64 other = seedCart(52);
    runTask(m_cart->fetch());
    ASSERT_EQ(cartCalls(QStringLiteral("exists")), 1);

    // A line of another cart, then a line of this one: one more run, which loads it.
    CorvaneShopCartItem line = CorvaneShopCartItem::empty();
    line.customerId = kCustomer;
    line.parentId = other;
    line.belongsToClass = kFileClass;
    line.belongsToId = 9;
    writeAndWait(line);
    // Gives an unwanted run time to start before the count is checked.
    settle();
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 1);
    line.parentId = cart;
    const int notified = m_cartNotified;
    writeAndWait(line);
    ASSERT_TRUE(until([&] { return m_cartNotified > notified; }));
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 2);
    EXPECT_EQ(heldLines(cart).size(), 1);

    // During a run a push is dropped: the run under way already reads the cart again.
    m_records.switches.holdExists = true;
    auto run = m_cart->fetch();
    // The look-up is held, so the run is certainly under way when the cart's push arrives.
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    afterPushOf([&] {
        JsonMapPtr changed = JsonMap::create();
        for (const auto &[key, value] : *m_records.record(kCartClass, cart))
            changed->append(key, value);
        m_records.write(kCartClass, changed);
    });
    m_records.switches.holdExists = false;
    m_records.releaseHeld();
    runTask(std::move(run));
    settle();
    // One look-up from the first fetch, one from the pushed line and one from the held fetch; the
    // push during that fetch added none.
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 3);
}

TEST_F(ShopCartTest, SignOutForgetsTheCartAtOnceAndStopsFollowingIt)
{
    const qint64 cart = seedCart();
    runTask(m_cart->fetch());
    const int notified = m_cartNotified;
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    // The cart is gone after the queued work alone, without waiting for an answer from the server.
    EXPECT_EQ(m_cart->shopCartId(), std::nullopt);
    EXPECT_EQ(m_cartNotified, notified + 1);

    // Neither this line nor the pushed one below may start a run, although both belong to the cart
    // that was followed before.
    seedLine(cart, 5, 1);
    CorvaneShopCartItem line = CorvaneShopCartItem::empty();
    line.customerId = kCustomer;
    line.parentId = cart;
    writeAndWait(line);
    settle();
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 1);
}

// An answer to a machine that a clear replaced moves the new one nowhere.
TEST_F(ShopCartTest, LateAnswerAfterAClearTakesNoStep)
{
    seedCart();
    m_records.switches.holdExists = true;
    auto run = m_cart->fetch();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    // Ends although its look-up is still held: the sign-out finished the run without the answer.
    runTask(std::move(run)); // the replaced run has ended
    m_records.releaseHeld();
    settle();
    EXPECT_EQ(m_cart->stateName(), QStringLiteral("ready"));
    EXPECT_EQ(m_cart->shopCartId(), std::nullopt);
    // The held answer names an existing cart. Had the new machine taken it, a read of that cart
    // would have followed.
    EXPECT_EQ(cartCalls(QStringLiteral("findById")), 0);
}

TEST_F(ShopCartTest, ConcurrentOrdersShareOneRunAndOneCart)
{
    m_records.switches.holdExists = true;
    auto first = m_cart->ensureOpenCart();
    auto second = m_cart->ensureOpenCart();
    // Two callers but one held look-up: the second waits for the run of the first.
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    m_records.switches.holdExists = false;
    m_records.releaseHeld();
    const CallResult<qint64> a = runTask(std::move(first));
    const CallResult<qint64> b = runTask(std::move(second));
    ASSERT_TRUE(a.isAnswered());
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 1);
    // No cart was there beforehand, so two separate runs could each have inserted one.
    EXPECT_EQ(m_records.idsOf(kCartClass, 3, {}).size(), 1);
    // Known now: read again to see that it is still open, and no new run.
    const int reads = cartCalls(QStringLiteral("findById"));
    EXPECT_EQ(runTask(m_cart->ensureOpenCart()).value(), a.value());
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 1);
    EXPECT_EQ(cartCalls(QStringLiteral("findById")), reads + 1);
}

TEST_F(ShopCartTest, SignInAfterTheBootstrapFetchRunsNothingMore)
{
    seedCart();
    runTask(m_cart->fetch());
    // The cart is already known here, so the sign-in must not repeat the look-up.
    m_bus.fire(SignedInEvent{});
    settle();
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 1);
    // A sign-in that no fetch came before starts its own run.
    m_bus.fire(SignedOutEvent{});
    // Follows the sign-out with no draining in between, so the store must handle both events in
    // their order.
    m_bus.fire(SignedInEvent{});
    drainMicrotasks();
    // The old cart is forgotten at once, and the new run has not been answered yet.
    EXPECT_EQ(m_cart->shopCartId(), std::nullopt);
    ASSERT_TRUE(until([&] { return m_cart->shopCartId().has_value(); }));
    EXPECT_EQ(cartCalls(QStringLiteral("exists")), 2);
}

// A turn is held for one combination of cart, class and record id. Orders of the same record wait
// for each other, so that one does not overwrite the other's amount.
TEST_F(ShopCartTest, LineTurnsOfOneRecordFollowEachOther)
{
    auto first = runTask(m_cart->lineTurn(1, kFileClass, 7));
    bool secondHas = false;
    // Arguments, not captures: the lambda is gone before its coroutine resumes.
    auto waiting = [](ShopCartStore *cart, bool *has) -> QCoro::Task<> {
        auto turn = co_await cart->lineTurn(1, kFileClass, 7);
        *has = true;
    }(m_cart.get(), &secondHas);
    // Differs in the record id alone. runTask returning shows that this turn did not have to wait
    // for the first.
    auto other = runTask(m_cart->lineTurn(1, kFileClass, 8)); // another record: at once
    settle(5);
    EXPECT_FALSE(secondHas);
    {
        // Moved into an inner scope, the turn ends at the closing brace, which lets the waiting
        // coroutine go on.
        [[maybe_unused]] auto done = std::move(first);
    }
    runTask(std::move(waiting));
    EXPECT_TRUE(secondHas);
}
