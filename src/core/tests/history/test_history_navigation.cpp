#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/history/zt_history_navigation.h"
#include "core/history/zt_history_report.h"

namespace zt {
namespace test_history_navigation {

constexpr qint64 kAffiche = 819; // "affiche-voorjaar.pdf", three stored versions

// The navigation of the demo poster's versions over the loopback server.
class HistoryNavigationTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_file =
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, kAffiche)));
        m_navigation = std::make_unique<ZTHistoryNavigation>(
            m_file, ZTHistoryCalls::of(m_client.get()),
            [this](qint64) { return std::make_shared<const CorvaneFile>(m_file); });
        QObject::connect(m_navigation.get(), &ZTHistoryNavigation::versionShown,
                         [this](const CorvaneFile &record, const JsonList &report) {
                             shown << record.version;
                             m_lastReport = report;
                         });
        QObject::connect(m_navigation.get(), &ZTHistoryNavigation::versionNotFound,
                         [this] { ++notFound; });
        m_navigation->start();
        ASSERT_TRUE(waitUntil([&] { return m_navigation->count() == 3; }));
    }

    QStringList reportOps() const
    {
        QStringList ops;
        // The fields the demo versions change; columns like the version change too.
        for (const JsonValue &o : m_lastReport) {
            const QString field = ZTHistoryReport::reportField(o);
            if (field == u"title" || field == u"description")
                ops << o.mapIf()->value(u"op").toString() + u' ' + field;
        }
        ops.sort();
        return ops;
    }

    CorvaneFile m_file;
    std::unique_ptr<ZTHistoryNavigation> m_navigation;
    QList<qint64> shown;
    JsonList m_lastReport;
    int notFound = 0;
};

// Each step shows its version with the changes from the one shown before; oldest goes to the
// last position at once, newest back to the current file, which the owner is told too.
TEST_F(HistoryNavigationTest, StepsThroughTheVersionsWithTheirChanges)
{
    EXPECT_EQ(m_navigation->ids(), (QList<qint64>{kAffiche, 2400, 2401, 2402}));
    EXPECT_TRUE(m_navigation->isAtCurrent());
    EXPECT_EQ(m_navigation->contentPayload(), u"819"_qs);

    struct Step
    {
        void (ZTHistoryNavigation::*move)();
        int index;
        qint64 version;
        QStringList ops;
    };
    const Step steps[] = {
        {&ZTHistoryNavigation::older, 1, 3, {u"add description"_qs, u"add title"_qs}},
        {&ZTHistoryNavigation::older, 2, 2, {u"replace title"_qs}},
        {&ZTHistoryNavigation::older, 3, 1, {u"remove description"_qs}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.index);
        const qsizetype before = shown.size();
        (m_navigation.get()->*s.move)();
        EXPECT_EQ(m_navigation->index(), s.index);
        ASSERT_TRUE(waitUntil([&] { return shown.size() == before + 1; }));
        EXPECT_EQ(shown.last(), s.version);
        EXPECT_EQ(m_navigation->entity().version, s.version);
        EXPECT_TRUE(m_navigation->timestamp().has_value());
        EXPECT_EQ(reportOps(), s.ops);
    }
    EXPECT_TRUE(m_navigation->isAtOldest());
    EXPECT_TRUE(m_navigation->contentPayload().contains(u"\"version\":1"_qs));

    m_navigation->newest();
    EXPECT_TRUE(m_navigation->isAtCurrent());
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 4; }));
    EXPECT_EQ(shown.last(), m_file.version) << "the owner shows the current file again";
    EXPECT_FALSE(m_navigation->timestamp().has_value());

    m_navigation->oldest();
    EXPECT_EQ(m_navigation->index(), 3);
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 5; }));
    EXPECT_EQ(shown.last(), 1);
}

// Two steps taken before the first answer came: only the later one is shown.
TEST_F(HistoryNavigationTest, TheLatestStepWins)
{
    m_served->records.switches.holdFindById = true;
    m_navigation->older();
    m_navigation->older();
    ASSERT_TRUE(waitUntil(
        [&] { return m_server.calls(u"corvaneHistoryPersister"_qs, u"findById"_qs).size() == 2; }));
    m_served->records.switches.holdFindById = false;
    EXPECT_EQ(m_served->records.releaseHeld(), 2);
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    drainMicrotasks();
    EXPECT_EQ(shown, QList<qint64>{2});
    EXPECT_EQ(m_navigation->index(), 2);
}

// A version the server does not give keeps what is shown and where, and says so.
TEST_F(HistoryNavigationTest, AVersionWithoutAnswerKeepsThePosition)
{
    m_navigation->older();
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1; }));
    m_server.setAnswerSequence(u"corvaneHistoryPersister"_qs, u"findById"_qs,
                               {HttpReply{200, "null", {}}});
    m_navigation->older();
    EXPECT_EQ(m_navigation->index(), 2);
    ASSERT_TRUE(waitUntil([&] { return notFound == 1; }));
    EXPECT_EQ(m_navigation->index(), 1);
    EXPECT_EQ(m_navigation->entity().version, 3);
    EXPECT_EQ(shown, QList<qint64>{3});
}

} // namespace test_history_navigation
} // namespace zt
