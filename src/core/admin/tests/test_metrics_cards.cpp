// The metrics cards' values over the real stores, fed on the bus as the server's pushes are.
#include "core/admin/zt_metrics_cards.h"
#include "core/lists/zt_record_listing.h"
#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include "zt_until.h"
#include <QLocale>

#include <gtest/gtest.h>

namespace zt {
using namespace Qt::StringLiterals;
namespace {

using namespace std::chrono_literals;

// Everything but the second is fixed, so expected times can be written out: at(7) shows as
// 14:05:07. Pass 0 to 59.
ZTDateTime at(int second)
{
    return *ZTDateTime::utc(2026, 12, 29, 14, 5, second);
}

// The id also makes the server id, so machine(4, ...) gives a card titled "server-4".
MachineMetrics machine(qint64 id, qint64 usedPhysical, qint64 freePhysical, int second = 7)
{
    MachineMetrics m;
    m.id = id;
    m.time = at(second);
    m.serverId = u"server-%1"_s.arg(id);
    m.buildVersion = u"4.2"_s;
    m.buildRevision = u"r812"_s;
    m.buildSemver = u"4.2.0"_s;
    m.osName = u"Linux"_s;
    m.osType = u"linux"_s;
    m.osVersion = u"6.1"_s;
    m.usedPhysicalMemory = usedPhysical;
    m.freePhysicalMemory = freePhysical;
    // Fixed, whatever is passed for used and free, and not their sum. This is why the total keeps
    // an unchanged trend while the other two move.
    m.totalPhysicalMemory = 16'000'000'000;
    m.usedVirtualMemory = 3'000'000;
    m.freeVirtualMemory = 5'000'000;
    m.totalVirtualMemory = 8'000'000;
    return m;
}

QueueMetrics queue(qint64 id, const QString &name, qint64 jobs, qint64 consumers = 1)
{
    QueueMetrics q;
    q.id = id;
    // Successive queue samples share this time, so trends and graphs in these tests rest on the
    // order of arrival, not on the timestamp.
    q.time = at(9);
    q.name = name;
    q.jobs = jobs;
    q.consumers = consumers;
    return q;
}

class MetricsCardsTest : public ::testing::Test
{
protected:
    // Labels and number texts follow the default locale, and row() searches by English label, so
    // the language is pinned for each test.
    void SetUp() override { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void TearDown() override { QLocale::setDefault(m_locale); }

    // Fires the sample on the bus, then drains the microtasks so that the stores have handled it
    // before the next line reads a card.
    template <class T>
    void push(const T &sample)
    {
        m_bus.fire(sample);
        drainMicrotasks();
    }
    // Builds the card anew on each call, so it shows the latest sample. A missing card or an
    // unknown label gives a default row rather than a failure; check a value that such a row
    // cannot have.
    ZTMetricsRow row(qint64 id, const char *label) const
    {
        const auto card = ZTMetricsCards::machineCard(m_machines, id);
        if (!card)
            return {};
        for (const ZTMetricsRow &r : card->rows) {
            if (r.label == QLatin1String(label))
                return r;
        }
        return {};
    }

    // Initialised when the fixture is constructed, before SetUp changes the default, so it holds
    // the locale that TearDown puts back.
    QLocale m_locale;
    // Declared before the stores, which are constructed on it; members are destroyed in reverse
    // order, so the bus outlives them.
    ZTEventBus m_bus;
    MachineMetricsStore m_machines{m_bus};
    QueueMetricsStore m_queues{m_bus};
};

TEST_F(MetricsCardsTest, TheFirstSampleIsAllBlackWithOneValuePerGraph)
{
    EXPECT_FALSE(ZTMetricsCards::machineCard(m_machines, 4)) << "no sample, no card";
    push(machine(4, 6'000'000'000, 10'000'000'000));
    const auto card = ZTMetricsCards::machineCard(m_machines, 4);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, u"server-4");
    EXPECT_EQ(card->subtitle, u"Last update: 14:05:07");
    const QStringList labels{
        u"Build version:"_s,     u"Build revision:"_s,    u"Build semver:"_s,
        u"OS name:"_s,           u"OS type:"_s,           u"OS version:"_s,
        u"Used phys. memory:"_s, u"Free phys. memory:"_s, u"Total phys. memory:"_s,
        u"Used virt. memory:"_s, u"Free virt. memory:"_s, u"Total virt. memory:"_s};
    // Stops on a wrong count, since the loop and the checks after it index the rows.
    ASSERT_EQ(card->rows.size(), labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const ZTMetricsRow &r = card->rows[i];
        SCOPED_TRACE(r.label.toStdString());
        EXPECT_EQ(r.label, labels[i]);
        EXPECT_EQ(r.trend, ZTMetricTrend::unchanged);
        // The four memory figures that change on their own have a graph.
        const bool graphed = i == 6 || i == 7 || i == 9 || i == 10;
        EXPECT_EQ(r.hasGraph, graphed);
        EXPECT_EQ(r.values.size(), graphed ? 1 : 0);
    }
    EXPECT_EQ(card->rows[0].value, u"4.2");
    // Sizes are decimal: 6'000'000'000 bytes read as "6.0 GB". The graph values below stay raw
    // byte counts.
    EXPECT_EQ(card->rows[6].value, u"6.0 GB");
    EXPECT_EQ(card->rows[7].values, QList<double>{10'000'000'000.0});
    EXPECT_EQ(card->rows[8].value, u"16.0 GB");
    // A machine's graphs belong to its rows; the card's own graph is what a queue card fills.
    EXPECT_TRUE(card->graph.isEmpty());

    // No new sample is pushed: the texts are made when the card is asked for, so the stored sample
    // reads in Dutch at once.
    QLocale::setDefault(QLocale(u"nl_NL"_s));
    EXPECT_EQ(ZTMetricsCards::machineCard(m_machines, 4)->subtitle, u"Laatste update: 14:05:07");
}

// Every figure alike: lower is green, higher red, the same black; free memory included.
TEST_F(MetricsCardsTest, EachFigureTakesItsTrendAgainstThePreviousSample)
{
    push(machine(4, 6'000, 10'000));
    // Used drops from 6'000 to 5'000 and free rises from 10'000 to 11'000, which covers both
    // directions in one push.
    push(machine(4, 5'000, 11'000, 8));
    EXPECT_EQ(row(4, "Used phys. memory:").trend, ZTMetricTrend::lower);
    EXPECT_EQ(row(4, "Free phys. memory:").trend, ZTMetricTrend::higher);
    EXPECT_EQ(row(4, "Total phys. memory:").trend, ZTMetricTrend::unchanged);
    EXPECT_EQ(row(4, "Used phys. memory:").values, (QList<double>{6'000, 5'000}));
    EXPECT_EQ(ZTMetricsCards::machineCard(m_machines, 4)->subtitle, u"Last update: 14:05:08");
    // Only the last two samples count.
    push(machine(4, 5'000, 12'000, 9));
    // Used went 6'000, 5'000, 5'000: unchanged against the second sample, though still below the
    // first.
    EXPECT_EQ(row(4, "Used phys. memory:").trend, ZTMetricTrend::unchanged);
    EXPECT_EQ(row(4, "Free phys. memory:").trend, ZTMetricTrend::higher);

    struct Case
    {
        qint64 jobs;
        qint64 consumers;
        ZTMetricTrend jobsTrend;
        ZTMetricTrend consumersTrend;
    };
    // The baseline for the first case. Each later case is measured against the one before it, so
    // their order matters: jobs run 10, 12, 3, 3 and consumers 2, 2, 1, 4.
    push(queue(30, u"render"_s, 10, 2));
    for (const Case &c : {Case{12, 2, ZTMetricTrend::higher, ZTMetricTrend::unchanged},
                          Case{3, 1, ZTMetricTrend::lower, ZTMetricTrend::lower},
                          Case{3, 4, ZTMetricTrend::unchanged, ZTMetricTrend::higher}}) {
        push(queue(30, u"render"_s, c.jobs, c.consumers));
        const auto card = ZTMetricsCards::queueCard(m_queues, 30);
        ASSERT_TRUE(card);
        ASSERT_EQ(card->rows.size(), 2);
        EXPECT_EQ(card->rows[0].label, u"Items:");
        EXPECT_EQ(card->rows[0].value, QString::number(c.jobs));
        EXPECT_EQ(card->rows[0].trend, c.jobsTrend) << c.jobs;
        EXPECT_EQ(card->rows[1].label, u"Consumers:");
        EXPECT_EQ(card->rows[1].value, QString::number(c.consumers));
        EXPECT_EQ(card->rows[1].trend, c.consumersTrend) << c.consumers;
    }
}

TEST_F(MetricsCardsTest, AMissingTextReadsAsTwoDashes)
{
    MachineMetrics bare = machine(5, 1, 1);
    // An absent text must read differently from an empty one: the two reset fields give dashes,
    // while the empty OS version stays empty.
    bare.buildSemver.reset();
    bare.osName.reset();
    bare.osVersion = u""_s; // present, though empty: shown as it is
    push(bare);
    EXPECT_EQ(row(5, "Build semver:").value, u"--");
    EXPECT_EQ(row(5, "OS name:").value, u"--");
    EXPECT_EQ(row(5, "OS version:").value, u"");
    EXPECT_EQ(row(5, "Build version:").value, u"4.2");
}

TEST(MetricsCards, QueueTitlesDropThePrefixAndStartUpperCase)
{
    // Everything up to and including the first "pod_corvane_" is dropped, even when other text
    // precedes it; a second occurrence stays, as in "A.pod_corvane_b". Nothing left gives an empty
    // title, and "élan" needs an upper case beyond ASCII.
    const struct
    {
        const char *name;
        const char *title;
    } cases[] = {
        {"pod_corvane_mail", "Mail"},
        {"pod_corvane_penrova", "Penrova"},
        {"render", "Render"},
        {"eu.pod_corvane_mail", "Mail"},
        {"pod_corvane_a.pod_corvane_b", "A.pod_corvane_b"},
        {"pod_corvane_", ""},
        {"", ""},
        {"élan", "Élan"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTMetricsCards::queueTitle(QString::fromUtf8(c.name)), QString::fromUtf8(c.title))
            << c.name;
}

TEST_F(MetricsCardsTest, GraphsKeepTheLatestWindowAndCardsComeInArrivalOrder)
{
    // The queue graph keeps 350 samples, so after 1 to 400 the oldest one left is 400 - 350 + 1 =
    // 51.
    for (int i = 1; i <= 400; ++i)
        push(queue(31, u"pod_corvane_mail"_s, i));
    // A machine row keeps 100 values: after 150 samples the first is 150 - 100 + 1 = 51, and the
    // last free figure is 1'000 - 150 = 850.
    for (int i = 1; i <= 150; ++i)
        push(machine(9, i, 1'000 - i));
    // The lower ids 3 and 30 arrive last, so a store that sorted by id would fail the order checks
    // at the end.
    push(machine(3, 1, 1));
    push(queue(30, u"render"_s, 1));

    const auto mail = ZTMetricsCards::queueCard(m_queues, 31);
    ASSERT_TRUE(mail);
    ASSERT_EQ(mail->graph.size(), 350);
    EXPECT_EQ(mail->graph.first(), 51);
    EXPECT_EQ(mail->graph.last(), 400);
    EXPECT_EQ(ZTMetricsCards::graphMaximum(mail->graph), 400);
    const ZTMetricsRow used = row(9, "Used phys. memory:");
    ASSERT_EQ(used.values.size(), 100);
    EXPECT_EQ(used.values.first(), 51);
    EXPECT_EQ(row(9, "Free phys. memory:").values.last(), 850);
    // An empty graph has maximum 0.
    EXPECT_EQ(ZTMetricsCards::graphMaximum({}), 0);

    EXPECT_EQ(m_machines.findIds(), (QList<qint64>{9, 3}));
    EXPECT_EQ(m_queues.findIds(), (QList<qint64>{31, 30}));
}

// The list's page holds every sample, however many report.
TEST_F(MetricsCardsTest, AllSamplesStandOnOnePage)
{
    for (qint64 id = 1; id <= 60; ++id)
        push(queue(id, u"q%1"_s.arg(id), id));
    // The short debounce keeps the waits below brief. Page size and limit come from the cards' own
    // constants, so this test fails if they become too small for 61 samples.
    ZTRecordListing<QueueMetrics> listing({.take = ZTMetricsCards::kPageSize,
                                           .pagingLimit = ZTMetricsCards::kPagingLimit,
                                           .debounce = 1ms},
                                          &m_queues, nullptr);
    listing.recomputeNow();
    // The page is filled asynchronously, hence the wait even after recomputeNow().
    ASSERT_TRUE(waitUntil([&] { return listing.paging().pageIds().size() == 60; }));
    EXPECT_EQ(listing.paging().pageCount(), 1);
    EXPECT_EQ(listing.paging().pageIds().front(), 1);
    // No recomputeNow() this time: the listing must pick up the new sample from the store by
    // itself, and still on one page.
    push(queue(61, u"q61"_s, 1));
    ASSERT_TRUE(waitUntil([&] { return listing.paging().pageIds().size() == 61; }));
    EXPECT_EQ(listing.paging().pageCount(), 1);
}

} // namespace
} // namespace zt
