/*
 * Runs the order processor's job against the test server and checks what a run shows its user:
 * log, progress, busy state, output folder and failure reason. The fixture signs in and forwards
 * pushed progress lines from the client's notification stream to the event bus, where the run
 * picks up those with its own talkback address. A test then creates a run with makeRun and starts
 * it with process. The stream has to be open before a run starts, and the run has to be destroyed
 * before the client and bus it points to.
 */
#include "shop_world.h"

#include "core/shop/zt_sop_rules.h"
#include "core/shop/zt_sop_run.h"
#include "pkg_core/zt_uuid_factory.h"
#include "protocol/messages/push_messages.h"
#include "test_server/simple_order_processing.h"

#include <chrono>

using namespace zt;
using namespace zt::shop_test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace test_sop_run {

// Tovani's order folder of week 12 and its media folder (records/order_processor.json).
constexpr qint64 kTovani = 6;
constexpr qint64 kWeek12Sheet = 3580;
constexpr qint64 kMedia = 3573;
constexpr qint64 kOutput = 3574;

// tim of Tovani, the processor's progress pushed on the bus as the program's router does.
class SopRunTest : public ShopWorldTest
{
protected:
    void SetUp() override
    {
        ShopWorldTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInAs(zt::demo_accounts::kTim));
        m_served->orderProcessing.talkbackGap = 5ms;
        m_pushes = m_client->corvaneSimpleOrderProcessor.notifications().listen(
            ZTStreamHandlers<std::any>{.onData = [this](const std::any &item) {
                // The stream carries values of any type. The pointer form of any_cast gives null
                // for another type instead of throwing, so other notifications are passed over.
                if (const auto *line = std::any_cast<CorvaneGenericProgressTalkback>(&item))
                    m_bus.fire(*line);
            }});
        // Listening returns before the server has the stream open. A run started earlier could
        // miss its first lines, so the set-up waits until the server lists the stream.
        ASSERT_TRUE(waitUntil([&] {
            const QStringList open = m_server.sockets().openStreams();
            return std::ranges::any_of(open, [](const QString &key) {
                return key.endsWith(u":corvaneSimpleOrderProcessor:notifications"_s);
            });
        }));
    }
    void TearDown() override
    {
        // The run goes first because it holds plain pointers to the client and the bus. The
        // subscription follows, since its callback uses the bus, and the base class comes last.
        m_run.reset();
        m_pushes = {};
        ShopWorldTest::TearDown();
    }
    // The default silence limit of 60s is far longer than a test takes, so it does not end a run
    // by accident. Tests about silence pass a short one. A second call replaces the earlier run,
    // but m_progress keeps what was recorded before.
    ZTSopRun &makeRun(std::chrono::milliseconds silence = 60s)
    {
        m_run = std::make_unique<ZTSopRun>(
            ZTSopRunServices{.client = m_client.get(), .bus = &m_bus, .uuids = &m_uuids}, silence);
        QObject::connect(m_run.get(), &ZTSopRun::progressChanged, m_run.get(),
                         [this] { m_progress << m_run->progress(); });
        return *m_run;
    }
    static CorvaneSimpleOrderProcessorParameters parameters()
    {
        const ZTSopFormValues values{.spreadsheetId = kWeek12Sheet,
                                     .mediaFolder = kMedia,
                                     .templateName = u"2-up A4"_s,
                                     .ordernummer = u"2027-12"_s};
        // The talkback address is left empty on purpose: the run puts in its own, which the first
        // test reads back from the request.
        return ZTSopRules::parameters(values, kTovani, u"2-up A4"_s, u"en_US"_s, QString());
    }
    // The end of the process task is not the end of the job, as progress arrives by push, so both
    // flags are awaited. A failed ASSERT here leaves only this helper; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void runToEnd(ZTSopRun &run)
    {
        runTask(run.process(parameters(), kMedia));
        ASSERT_TRUE(waitUntil([&] { return !run.isRunning() && !run.isBusy(); }));
    }

    ZTUuidFactory m_uuids;
    ZTStreamSubscription m_pushes;
    std::unique_ptr<ZTSopRun> m_run;
    QList<int> m_progress;
};

} // namespace test_sop_run

using namespace test_sop_run;

// Ready: only this run's lines, the bar from "Creating output files" on (earlier percentages
// hidden), the output folder below the media folder found, busy ended.
TEST_F(SopRunTest, AReadyRunLogsItsOwnLinesAndFindsTheOutput)
{
    ZTSopRun &run = makeRun();
    ASSERT_NO_FATAL_FAILURE(runToEnd(run));
    EXPECT_EQ(run.log(), (QStringList{u"Spreadsheet lezen"_s, u"Creating output files"_s,
                                      u"Output file 1 of 4"_s, u"Output file 2 of 4"_s,
                                      u"Output file 3 of 4"_s, u"Output file 4 of 4"_s}));
    // The values match one to four of four output files, in steps of 25. The closing -1 takes the
    // bar away again.
    EXPECT_EQ(m_progress, (QList<int>{25, 50, 75, 100, -1})) << "no 10 or 15 nor the other 50";
    EXPECT_TRUE(run.outputReady());
    EXPECT_EQ(run.outputFolderId(), kOutput);
    EXPECT_TRUE(errors().isEmpty());
    const QList<RecordedRequest> sent =
        m_server.calls(u"corvaneSimpleOrderProcessor"_s, u"doProcess"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().argument(u"parameters").mapIf()->value(u"talkbackAddress").toString(),
              run.address());
}

// Every way a run ends without ready ends its busy state and says why.
TEST_F(SopRunTest, ARefusedFailedOrSilentRunEndsWithItsReason)
{
    struct Case
    {
        const char *what;
        SimpleOrderProcessing::Switches switches;
        QString line;
    };
    const QList<Case> cases{
        {"status denied", {.status = 2}, u"Processing did not start: denied"_s},
        {"the call fails", {.fail = true}, u"Processing did not start: The processor is down"_s},
        {"no ready", {.silent = true}, u"No progress from the server"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Errors of the previous case are cleared, so the check at the end of the loop proves that
        // this case reported one itself.
        m_simple.events.clear();
        m_fatal.events.clear();
        m_served->orderProcessing.switches = c.switches;
        // Each case gets a new run with an empty log. The limit of 300ms lets the silent case end
        // quickly.
        ZTSopRun &run = makeRun(300ms);
        ASSERT_NO_FATAL_FAILURE(runToEnd(run));
        ASSERT_FALSE(run.log().isEmpty());
        EXPECT_EQ(run.log().last(), c.line);
        EXPECT_FALSE(run.outputReady());
        EXPECT_EQ(run.busyCount(), 0);
        EXPECT_FALSE(errors().isEmpty());
    }
}

// Each press talks back on an address of its own: a line to the first one, after it ended,
// changes nothing of the second; a press while one runs is ignored.
TEST_F(SopRunTest, EachRunHasItsOwnAddressAndLateLinesChangeNothing)
{
    ZTSopRun &run = makeRun();
    ASSERT_NO_FATAL_FAILURE(runToEnd(run));
    const QString first = run.address();
    // From here the server does not report ready, so the second run is still going when the third
    // press and the late line come.
    m_served->orderProcessing.switches.silent = true;
    // A QCoro task starts running when it is called, so this press is already under way before the
    // next line presses again.
    QCoro::Task<> second = run.process(parameters(), kMedia);
    runTask(run.process(parameters(), kMedia));
    runTask(std::move(second));
    EXPECT_NE(run.address(), first);
    // One request is from the first run and one from the second; the ignored press sent none.
    EXPECT_EQ(m_server.calls(u"corvaneSimpleOrderProcessor"_s, u"doProcess"_s).size(), 2);
    // Six lines are the log of one run. Had the second press not emptied the log, it would go on
    // from the first run's six.
    ASSERT_TRUE(waitUntil([&] { return run.log().size() == 6; }));
    CorvaneGenericProgressTalkback late;
    late.talkbackAddress = first;
    late.message = u"a late line"_s;
    // With ready set, this line would end the second run and offer its output if the address were
    // not compared.
    late.ready = true;
    m_bus.fire(late);
    drainMicrotasks();
    EXPECT_FALSE(run.log().contains(u"a late line"_s));
    EXPECT_FALSE(run.outputReady());
    EXPECT_TRUE(run.isBusy());
}
