#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/editors/zt_connector_run.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_connector_run {

using namespace Qt::StringLiterals;
using Ids = QList<qint64>;
constexpr qint64 kCampaign = 204;
const QString kFile = u"CorvaneFile"_s;

// Anna (Porvelt) gives files of "Voorjaar 2027" (601-605, in no group) the group "campaign";
// the run reads the records as a store would hold them, from the server as it was.
class ConnectorRunTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
        for (const qint64 id : Ids{601, 602, 603, 604, 605})
            m_cached.insert(id, serverFile(id));
    }

    std::shared_ptr<CorvaneFile> serverFile(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(kFile, id);
        return map ? std::make_shared<CorvaneFile>(CorvaneFile::fromJson(JsonValue(map))) : nullptr;
    }
    std::unique_ptr<ZTConnectorRun> makeRun(ZTConnectorMode mode = ZTConnectorMode::add)
    {
        return std::make_unique<ZTConnectorRun>(ZTConnectorRun::Options{
            .client = m_client.get(),
            .bus = &m_bus,
            .lookup = [this](qint64 id) -> std::shared_ptr<const IDatabaseObject> {
                return m_cached.value(id);
            },
            .column = ZTConnectorColumn::userGroups,
            .change =
                [mode](const std::optional<Ids> &current) {
                    return ZTConnectorRules::batchConnectorChange(current, {kCampaign}, mode);
                },
            .withThumbnailsAndPreviews = false});
    }
    Ids groupsOnServer(qint64 id) const { return serverFile(id)->userGroupIds.value_or(Ids{}); }
    int updates() const
    {
        return int(m_server.calls(u"corvaneFilePersister"_s, u"update"_s).size());
    }
    // Another client renames the file on the server (its version goes up).
    void renameOnServer(qint64 id, const QString &name)
    {
        auto map = std::make_shared<JsonMap>(*m_served->records.record(kFile, id));
        map->set(u"name"_s, JsonValue(name));
        m_served->records.write(kFile, map);
    }

    // The run, left to go on; its summary lands in `into` when it ends.
    static void startRun(ZTConnectorRun &run, Ids ids, std::optional<ZTConnectorSummary> &into)
    {
        detach(
            [](ZTConnectorRun *r, Ids i, std::optional<ZTConnectorSummary> *out) -> QCoro::Task<> {
                *out = co_await r->run(i);
            }(&run, std::move(ids), &into),
            "connector run");
    }

    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    QHash<qint64, std::shared_ptr<const IDatabaseObject>> m_cached;
};

// The record is read again before the write: what another client wrote since the store read it
// stays, and the version sent is the one just read.
TEST_F(ConnectorRunTest, ASaveKeepsAnotherClientsWriteInEveryOtherColumn)
{
    renameOnServer(602, u"poster-b2 (nieuw).pdf"_s);
    auto run = makeRun();
    const ZTConnectorSummary summary = runTask(run->run({602, 603}));
    EXPECT_EQ(summary.changed, 2);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_EQ(serverFile(602)->name, u"poster-b2 (nieuw).pdf"_s);
    EXPECT_EQ(groupsOnServer(602), Ids{kCampaign});
    const QList<RecordedRequest> sent = m_server.calls(u"corvaneFilePersister"_s, u"update"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent.at(0).argument(u"withThumbnailsAndPreviews").toBool());

    // Nothing to change: no write, counted apart.
    const ZTConnectorSummary again = runTask(run->run({602}));
    EXPECT_EQ(again.unchanged, 1);
    EXPECT_EQ(updates(), 2);
}

// A write between the read and the update is refused by its version: reported, counted as
// failed, the other client's record untouched.
TEST_F(ConnectorRunTest, AWriteDuringTheRunIsRefusedAndReported)
{
    m_served->records.switches.holdFindById = true;
    auto run = makeRun();
    std::optional<ZTConnectorSummary> summary;
    startRun(*run, {604}, summary);
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    renameOnServer(604, u"flyer-tulpen (b).pdf"_s);
    m_served->records.switches.holdFindById = false;
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return summary.has_value(); }));
    EXPECT_EQ(summary->failed, 1);
    EXPECT_EQ(summary->outcomes.value(604), ZTConnectorOutcome::failed);
    EXPECT_TRUE(groupsOnServer(604).isEmpty());
    EXPECT_EQ(serverFile(604)->name, u"flyer-tulpen (b).pdf"_s);
    ASSERT_TRUE(waitUntil([&] { return m_errors.events.size() == 1; }));
    EXPECT_EQ(m_errors.events.first().message, CorvaneText::current().recordNotSaved());
}

// A failed call on the third of five is reported and the run goes on; an id no store holds
// fails without a call.
TEST_F(ConnectorRunTest, AFailureOnTheThirdOfFiveGoesOnAndAnUncachedIdFails)
{
    m_server.setAnswerSequence(
        u"corvaneFilePersister"_s, u"findById"_s,
        {HttpReply{200, writeJson(JsonValue(m_served->records.record(kFile, 601)))},
         HttpReply{200, writeJson(JsonValue(m_served->records.record(kFile, 602)))},
         answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"x"_s))});
    auto run = makeRun();
    QList<std::pair<int, int>> progress;
    QObject::connect(run.get(), &ZTConnectorRun::progressChanged, [&progress](int done, int total) {
        progress.append({done, total});
    });
    const ZTConnectorSummary summary = runTask(run->run({601, 602, 603, 604, 605, 9999}));
    EXPECT_EQ(summary.total, 6);
    EXPECT_EQ(summary.changed, 4);
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.outcomes.value(603), ZTConnectorOutcome::failed);
    EXPECT_EQ(summary.outcomes.value(9999), ZTConnectorOutcome::failed);
    for (const qint64 id : Ids{601, 602, 604, 605})
        EXPECT_EQ(groupsOnServer(id), Ids{kCampaign}) << id;
    EXPECT_TRUE(groupsOnServer(603).isEmpty());
    EXPECT_EQ(updates(), 4);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), std::make_pair(0, 6));
    EXPECT_EQ(progress.last(), std::make_pair(6, 6));
    ASSERT_TRUE(waitUntil([&] { return m_errors.events.size() + m_fatal.events.size() == 2; }));
}

// Cancel while the second of five is being saved: the second settles, the rest is not touched,
// and a release asked meanwhile waits for it.
TEST_F(ConnectorRunTest, CancelStopsAfterTheRecordUnderWay)
{
    std::function<void()> send;
    HttpReply held{200, QByteArrayLiteral("true")};
    held.hold = [&send](std::function<void()> s) { send = std::move(s); };
    m_server.setAnswerSequence(u"corvaneFilePersister"_s, u"update"_s,
                               {HttpReply{200, QByteArrayLiteral("true")}, held});
    auto run = makeRun();
    std::optional<ZTConnectorSummary> summary;
    startRun(*run, {601, 602, 603, 604, 605}, summary);
    ASSERT_TRUE(waitUntil([&] { return bool(send); }));
    EXPECT_EQ(run->done(), 2);
    bool released = false;
    run->cancel();
    run->releaseWhenSettled([&released] { released = true; });
    EXPECT_FALSE(released) << "the save under way settles first";
    send();
    ASSERT_TRUE(waitUntil([&] { return summary.has_value(); }));
    EXPECT_TRUE(released);
    EXPECT_TRUE(summary->cancelled);
    EXPECT_EQ(summary->changed, 2);
    EXPECT_EQ(updates(), 2);
    EXPECT_FALSE(run->isRunning());
}

} // namespace test_connector_run
} // namespace zt
