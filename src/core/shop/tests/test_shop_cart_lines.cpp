/*
 * Exercises changing and removing cart lines, with the server's records as the measure of what was
 * written. The fixture seeds a cart, fetches it and then builds the lines object on the cart
 * store; alerts, errors and finalizing flags from the bus are gathered in lists. Tests hand their
 * changes to runAll, which returns after the tasks have ended, no toast is pending and the bus has
 * delivered. After that the stored amount, the updates sent and the texts shown can be compared
 * exactly.
 */
#include "../../tests/stores/shop/shop_cart_fixture.h"

#include "core/shop/zt_shop_cart_lines.h"
#include "pkg_core/zt_detach.h"
#include "protocol/exceptions/corvane_exception.h"

#include <chrono>

using namespace zt;
using namespace std::chrono_literals;

TEST(ShopCartLinesRuleTest, AmountRule)
{
    // The result is not clamped: 1 with a change of -2 gives -1, which still falls under deleting.
    // A value of 0 is an amount, so 7 with 0 gives 0 and not 7.
    struct Case
    {
        qint64 current;
        qint64 value;
        qint64 stored;
    };
    // A negative value is a change; any other value is the amount (0 or below deletes).
    const QList<Case> cases{{3, -1, 2}, {3, 5, 5}, {3, -3, 0}, {1, -2, -1}, {7, 0, 0}, {2, 1, 1}};
    for (const Case &c : cases) {
        // Puts both inputs into one number for the failure text: 3 and -1 show as 299, 3 and 5 as
        // 305.
        SCOPED_TRACE(c.current * 100 + c.value);
        EXPECT_EQ(ZTShopCartLines::newAmount(c.current, c.value), c.stored);
    }
}

class ShopCartLinesTest : public ShopCartTest
{
protected:
    void SetUp() override
    {
        ShopCartTest::SetUp();
        m_alerts = m_bus.listen<AlertEvent>(
            &m_context, [this](const AlertEvent &e) { m_alertTexts << e.message; });
        m_errors = m_bus.listen<SimpleErrorEvent>(
            &m_context, [this](const SimpleErrorEvent &e) { m_errorTexts << e.message; });
        // Simple and fatal errors share one list, so an empty list means neither kind was heard.
        m_fatal = m_bus.listen<FatalErrorEvent>(
            &m_context, [this](const FatalErrorEvent &e) { m_errorTexts << e.message; });
        m_finalizing = m_bus.listen<ShopCartFinalizingEvent>(
            &m_context, [this](const ShopCartFinalizingEvent &e) { m_flags << e.slideoutOpen; });
        // The cart has to exist and be fetched before the lines object is built on the cart store.
        m_cartId = seedCart();
        fetchAndWait();
        m_lines =
            std::make_unique<ZTShopCartLines>(ZTShopCartLinesServices{.client = m_client.get(),
                                                                      .bus = &m_bus,
                                                                      .userInfo = &m_user,
                                                                      .shopCart = m_cart.get()},
                                              // Shorter than any write: a burst says its
                                              // one toast by the rule, not by a race.
                                              ZTShopCartLinesOptions{.toastDelay = 0ms});
    }
    void TearDown() override
    {
        // The lines object points at the client, the bus and the cart store, so it is destroyed
        // before the base teardown.
        m_lines.reset();
        ShopCartTest::TearDown();
    }

    // Gives -1 for a line that no longer exists, so a deleted line cannot be mistaken for one with
    // amount 0.
    qint64 storedAmount(qint64 lineId) const
    {
        const JsonMapPtr line = m_records.record(kLineClass, lineId);
        return line ? line->value(u"amount").toInt() : -1;
    }
    // The amounts the line's updates sent, in the order the server took them.
    QList<qint64> sentAmounts() const
    {
        QList<qint64> amounts;
        for (const RecordedRequest &r : m_server.calls(kLinePersister, QStringLiteral("update")))
            if (const JsonMap *line = r.argument(u"shopCartItem").mapIf())
                amounts << line->value(u"amount").toInt();
        return amounts;
    }
    // Wraps one task for the overload below. A QCoro task can be moved but not copied, so it goes
    // in through push_back and not through an initializer list.
    void runAll(QCoro::Task<> task)
    {
        std::vector<QCoro::Task<>> tasks;
        tasks.push_back(std::move(task));
        runAll(std::move(tasks));
    }
    void runAll(std::vector<QCoro::Task<>> tasks)
    {
        int done = 0;
        // The coroutine gets the task and the counter as parameters and captures nothing:
        // parameters live in its frame, while captures would die with the temporary lambda at its
        // first suspension. The counter is a reference to done, which the wait below keeps alive
        // until the tasks have ended.
        for (QCoro::Task<> &task : tasks)
            detach(
                [](QCoro::Task<> t, int &count) -> QCoro::Task<> {
                    co_await std::move(t);
                    ++count;
                }(std::move(task), done),
                "a line change");
        ASSERT_TRUE(until([&] { return done == int(tasks.size()); }));
        // A toast is announced after its delay, so the tasks being done does not yet mean that the
        // texts are complete.
        ASSERT_TRUE(until([this] { return !m_lines->hasPendingToast(); }));
        drainMicrotasks(); // the bus delivers after the work that fired
    }

    qint64 m_cartId = 0;
    std::unique_ptr<ZTShopCartLines> m_lines;
    QObject m_context;
    // Held as members so that the listening lasts for the whole test.
    ZTEventBusSubscription m_alerts, m_errors, m_fatal, m_finalizing;
    QStringList m_alertTexts, m_errorTexts;
    QList<bool> m_flags;
};

TEST_F(ShopCartLinesTest, QuickChangesOfOneLineWriteOneAtATimeAndSayItOnce)
{
    const qint64 line = seedLine(m_cartId, 700, 3);
    m_server.clearRequests();
    // QCoro tasks start when they are created, so all three changes are under way before the first
    // is waited for.
    std::vector<QCoro::Task<>> tasks; // started in this order
    tasks.push_back(m_lines->changeAmount(line, 5));
    tasks.push_back(m_lines->changeAmount(line, -1));
    tasks.push_back(m_lines->changeAmount(line, 9));
    runAll(std::move(tasks));
    EXPECT_EQ(storedAmount(line), 9);
    // Each change reads the line the one before it wrote: the change of -1 lowers 5.
    EXPECT_EQ(sentAmounts(), (QList<qint64>{5, 4, 9}));
    // Three writes and one text: a burst on the same line is announced once, after the last of
    // them.
    EXPECT_EQ(m_alertTexts, QStringList{"line 700 updated"});
    EXPECT_TRUE(m_errorTexts.isEmpty());
}

TEST_F(ShopCartLinesTest, AnAmountOfZeroDeletesAndSaysSoAtOnce)
{
    const qint64 line = seedLine(m_cartId, 700, 3);
    // From 3, a change of -3 gives 0, so the line is deleted and not stored with amount 0.
    runAll(m_lines->changeAmount(line, -3));
    EXPECT_FALSE(m_records.record(kLineClass, line));
    EXPECT_EQ(m_alertTexts, QStringList{"Deleted line 700"});
    EXPECT_FALSE(m_lines->hasPendingToast());
}

TEST_F(ShopCartLinesTest, ARefusedVersionIsReadBackAndAppliedAgain)
{
    const qint64 line = seedLine(m_cartId, 700, 3);
    // Has the server change this line just before the update arrives, so the version the client
    // sends is out of date and is refused.
    m_records.switches.changeBeforeUpdateOf = line;
    runAll(m_lines->changeAmount(line, -1));
    EXPECT_EQ(storedAmount(line), 2);
    // Both updates send 2, because the change of -1 is applied again to the amount read back,
    // which is still 3. Applying it to the first result would have sent 1.
    EXPECT_EQ(sentAmounts(), (QList<qint64>{2, 2}));
    EXPECT_EQ(m_alertTexts, QStringList{"line 700 updated"});
}

TEST_F(ShopCartLinesTest, FailuresAndRefusalsAreReportedWithoutAToast)
{
    struct Case
    {
        const char *name;
        QList<HttpReply> deletes;
        bool reported;
    };
    // One refusal leads to a second try, so it takes two false replies to get a report. A line
    // that is already gone is what the user wanted, so that case stays silent.
    const QList<Case> cases{
        {"failed delete", {answers::status(500)}, true},
        {"refused twice", {HttpReply{200, "false"}, HttpReply{200, "false"}}, true},
        {"gone meanwhile", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_alertTexts.clear();
        m_errorTexts.clear();
        const qint64 line = seedLine(m_cartId, 700, 3);
        // An empty reply list marks the case in which the line disappears on the server before the
        // client removes it.
        if (c.deletes.isEmpty())
            m_records.remove(kLineClass, line);
        m_server.setAnswerSequence(kLinePersister, QStringLiteral("delete"), c.deletes);
        runAll(m_lines->remove(line));
        EXPECT_TRUE(m_alertTexts.isEmpty());
        EXPECT_EQ(!m_errorTexts.isEmpty(), c.reported) << m_errorTexts.join(u'|').toStdString();
        // Drops replies that were not used, so they cannot answer the delete of the next case.
        m_server.setAnswerSequence(kLinePersister, QStringLiteral("delete"), {});
    }
}

TEST_F(ShopCartLinesTest, FinalizingFollowsTheSlideout)
{
    EXPECT_TRUE(m_lines->isRemovable());
    // Blocks removing at once but fires nothing, as the empty flag list shows; the event belongs
    // to the slideout opening.
    m_lines->beginFinalize();
    EXPECT_FALSE(m_lines->isRemovable());
    EXPECT_TRUE(m_flags.isEmpty());
    m_lines->setSlideoutOpen(true);
    // Repeating the same state fires no second event, so the flags are true and false and not
    // true, true, false.
    m_lines->setSlideoutOpen(true);
    m_lines->setSlideoutOpen(false);
    drainMicrotasks();
    EXPECT_EQ(m_flags, (QList<bool>{true, false}));
    // Closing the slideout brings the lines back to editing, without a separate call to end the
    // finalizing.
    EXPECT_EQ(m_lines->mode(), ZTShopCartLines::Mode::edit);
}
