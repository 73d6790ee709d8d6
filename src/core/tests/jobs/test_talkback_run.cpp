/*
 * Checks a run that listens on an event bus for the records sent to its own address and ends by
 * done, by fail or after too long a silence. The fixture owns the bus, the address source and one
 * run, and its handlers write the messages and ends into lists that the tests read. A fired record
 * is delivered later and not inside fire, so a test has to settle or wait before it looks.
 * Listener counts show that a run subscribes once and lets go when it ends or is destroyed.
 */
#include "core/jobs/zt_talkback_run.h"
#include "zt_counting_uuids.h"
#include "zt_until.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace zt {
namespace test_talkback_run {

using Talkback = CorvaneAdminActivateScriptsTalkback;
using ScriptsRun = ZTTalkbackRun<Talkback>;

// Not ready unless asked, so that a record does not end the run by accident.
Talkback talkback(const QString &address, const QString &message, bool ready = false)
{
    Talkback record;
    record.talkbackAddress = address;
    record.message = message;
    record.ready = ready;
    return record;
}

class TalkbackRunTest : public ::testing::Test
{
protected:
    // A run whose records and end the test reads; it ends when a ready record comes.
    std::unique_ptr<ScriptsRun> start(std::chrono::milliseconds silence = kTalkbackSilenceLimit)
    {
        // The handler ends the run through the member, so a ready record works only once the
        // caller has stored the result in run. A second run kept elsewhere writes to the same two
        // lists.
        auto made = std::make_unique<ScriptsRun>(
            &bus, uuids,
            [this](const Talkback &record) {
                messages.append(record.message);
                if (record.ready && run)
                    run->done();
            },
            [this](ZTTalkbackRunEnd how) { ends.append(how); }, silence);
        return made;
    }
    void settle() { drainMicrotasks(); }

    // Declared before run and therefore destroyed after it: the run still needs the bus when it
    // unsubscribes.
    ZTEventBus bus;
    testing::CountingUuids uuids;
    std::unique_ptr<ScriptsRun> run;
    QStringList messages;
    QList<ZTTalkbackRunEnd> ends;
};

TEST_F(TalkbackRunTest, EachRunHasAFreshAddressAndTakesExactlyItsOwnRecords)
{
    run = start();
    const std::unique_ptr<ScriptsRun> other = start();
    // The counting source hands out new-1 and new-2 in order of creation, which lets the test
    // write down near misses by hand.
    EXPECT_EQ(run->address(), u"new-1"_s);
    EXPECT_EQ(other->address(), u"new-2"_s);

    // Near misses of the address are someone else's.
    for (const QString &address :
         {u"new-2"_s, u"NEW-1"_s, u"new-1 "_s, u" new-1"_s, u"new-10"_s, u"new-"_s, QString()})
        bus.fire(talkback(address, u"foreign "_s + address));
    bus.fire(talkback(u"new-1"_s, u"own"_s));
    bus.fire(CorvaneAdminActivateServerTalkback{}); // another record kind
    settle();
    // The second run's own record reached only its own handler (same lists, so it shows).
    EXPECT_EQ(messages, (QStringList{u"foreign new-2"_s, u"own"_s}));
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(TalkbackRunTest, EndsOnceWhicheverWayAndUnsubscribes)
{
    enum class How { readyRecord, done, fail, silence };
    struct Case
    {
        How how;
        ZTTalkbackRunEnd expected;
    };
    const Case cases[] = {
        {How::readyRecord, ZTTalkbackRunEnd::done},
        {How::done, ZTTalkbackRunEnd::done},
        {How::fail, ZTTalkbackRunEnd::failed},
        {How::silence, ZTTalkbackRunEnd::timedOut},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        messages.clear();
        ends.clear();
        // Compared with the count before the start, so the check does not depend on what else is
        // listening.
        const int listenersBefore = bus.listenerCount();
        // Only the silence case gets a short limit; in the others the timer must not come first.
        run = start(c.how == How::silence ? 30ms : kTalkbackSilenceLimit);
        EXPECT_EQ(bus.listenerCount(), listenersBefore + 1);
        const QString address = run->address();
        switch (c.how) {
        case How::readyRecord:
            bus.fire(talkback(address, u"ready"_s, true));
            break;
        case How::done:
            run->done();
            break;
        case How::fail:
            run->fail();
            break;
        case How::silence:
            break;
        }
        // A ready record ends the run only once it is delivered, so the end is waited for in all
        // four cases.
        ASSERT_TRUE(waitUntil([&] { return run->isEnded(); }));
        EXPECT_EQ(run->end(), c.expected);
        // The completion is reached by a failure and a timeout as well; end() tells which it was.
        EXPECT_TRUE(run->finished().isCompleted());
        EXPECT_EQ(bus.listenerCount(), listenersBefore);

        // Nothing after the end counts: no second end, no more records.
        run->done();
        run->fail();
        bus.fire(talkback(address, u"late"_s, true));
        // Gives the late record the chance to arrive; without this the checks below would prove
        // nothing.
        settle();
        EXPECT_EQ(ends, QList<ZTTalkbackRunEnd>{c.expected});
        EXPECT_FALSE(messages.contains(u"late"_s));
        run.reset();
    }
}

TEST_F(TalkbackRunTest, AnOwnRecordStartsTheSilenceAgain)
{
    // Timers never fire much early, so a lower bound on the end holds however slow the machine.
    constexpr auto limit = 1000ms;
    QElapsedTimer clock;
    clock.start();
    run = start(limit);
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() >= 300; }));
    // On a very slow machine the limit could already have passed, and the rest would then measure
    // nothing.
    ASSERT_FALSE(run->isEnded());
    // Taken just before the record is fired, so the restarted silence cannot begin earlier than
    // this.
    const qint64 heardAt = clock.elapsed();
    bus.fire(talkback(run->address(), u"still working"_s));
    ASSERT_TRUE(waitUntil([&] { return run->isEnded(); }));
    EXPECT_EQ(run->end(), ZTTalkbackRunEnd::timedOut);
    // With the record heard at 300 ms the end must come at 1200 ms or later. A silence that was
    // not restarted would run out near 1000 ms. The 100 ms below the full limit leaves room for a
    // timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), heardAt + 900);
}

TEST_F(TalkbackRunTest, DestroyingTheRunUnsubscribesWithoutAnEnd)
{
    const int listenersBefore = bus.listenerCount();
    run = start(30ms);
    const QString address = run->address();
    // Kept apart from the run, so that it can still be asked after the run is gone.
    const ZTCompletion finished = run->finished();
    // Fired but not yet delivered when the run is destroyed; the empty messages below show that it
    // is dropped.
    bus.fire(talkback(address, u"fired before the run went"_s));
    run.reset();
    EXPECT_EQ(bus.listenerCount(), listenersBefore);
    // Destruction completes the run for those who wait on it, although the end handler is not
    // called.
    EXPECT_TRUE(finished.isCompleted());
    runEventsFor(60); // past the silence limit: the stopped timer says nothing
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(TalkbackRunTest, HandlersMayDestroyTheRun)
{
    // Destroyed from its end handler, and from its record handler.
    run = std::make_unique<ScriptsRun>(
        &bus, uuids, [](const Talkback &) {}, [this](ZTTalkbackRunEnd) { run.reset(); }, 20ms);
    // The handler deletes the run while the run is still calling it, so the run may not touch its
    // own members once a handler has returned.
    ASSERT_TRUE(waitUntil([&] { return !run; }));

    run = std::make_unique<ScriptsRun>(&bus, uuids, [this](const Talkback &) { run.reset(); });
    bus.fire(talkback(run->address(), u"bye"_s));
    ASSERT_TRUE(waitUntil([&] { return !run; }));
}

TEST_F(TalkbackRunTest, WithoutABusTheRunStillEnds)
{
    // With a null bus no record can arrive and the silence timer has to end the run. The record
    // handler is left empty as well.
    ScriptsRun alone(
        nullptr, uuids, {}, [this](ZTTalkbackRunEnd how) { ends.append(how); }, 20ms);
    ASSERT_TRUE(waitUntil([&] { return alone.isEnded(); }));
    EXPECT_EQ(ends, QList<ZTTalkbackRunEnd>{ZTTalkbackRunEnd::timedOut});
}

} // namespace test_talkback_run
} // namespace zt
