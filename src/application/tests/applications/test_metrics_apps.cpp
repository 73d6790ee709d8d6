// The metrics applications over their real stores, fed on the bus as the server's pushes are:
// the cards' texts, colours and graphs, the wrapping list in arrival order, one page, the
// caption, and a card that follows its pushes in place.
#include "application/applications/admin/zt_metrics_apps.h"
#include "application/applications/admin/zt_metrics_card.h"
#include "core/events/app_events.h"
#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_sys_info_widgets/animated_graph.h"
#include "widgets/generic/generic_list_pager.h"
#include "widgets/generic/zt_page_list_model.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"
#include "zt_until.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zt {
using namespace Qt::StringLiterals;
namespace test_metrics_apps {

using Kind = ZTMetricsCard::Kind;

// Only the id and the two memory amounts vary. The name is built from the id, so machine 2150 is
// titled "corvane-2150". The total stays at 8'000'000'000, so callers choose used and free to add
// up to it. The OS name is left unset, which the card test reads back as "--".
MachineMetrics machine(qint64 id, qint64 usedPhysical, qint64 freePhysical)
{
    MachineMetrics m;
    m.id = id;
    m.time = *ZTDateTime::utc(2026, 12, 29, 8, 30, 5);
    m.serverId = u"corvane-%1"_s.arg(id);
    m.osType = u"linux"_s;
    m.usedPhysicalMemory = usedPhysical;
    m.freePhysicalMemory = freePhysical;
    m.totalPhysicalMemory = 8'000'000'000;
    return m;
}

QueueMetrics queue(qint64 id, const QString &name, qint64 jobs)
{
    QueueMetrics q;
    q.id = id;
    q.time = *ZTDateTime::utc(2026, 12, 29, 8, 30, 6);
    q.name = name;
    q.jobs = jobs;
    q.consumers = 2;
    return q;
}

// The member order matters. The stores are built on m_bus, so it is declared before them, and
// m_window comes last so that it would be destroyed before the provider and the stores it draws
// on.
class MetricsAppsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the number format, so that a text such as "6.0 GB" does not depend on the locale
        // of the machine running the test.
        QLocale::setDefault(QLocale(u"en_US"_s));
        m_root.provideExternal<ZTEventBus>(&m_bus);
        m_root.provideExternal<MachineMetricsStore>(&m_machines);
        m_root.provideExternal<QueueMetricsStore>(&m_queues);
    }
    void TearDown() override
    {
        m_window.reset();
        QLocale::setDefault(m_locale);
    }

    // Fires a sample as a server push would arrive, then runs the queued microtasks, so that work
    // the stores put off is done before the next line reads them.
    template <class T>
    void push(const T &sample)
    {
        m_bus.fire(sample);
        drainMicrotasks();
    }
    template <class App>
    App &open()
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        // The cast is unchecked: App must be the very type that its own create builds.
        auto *app = static_cast<App *>(App::create(testing::contextAt(m_window.get()),
                                                   u"metrics-1"_s, std::nullopt, m_window.get()));
        m_window->adopt(app);
        // The width decides the wrap. At 1280 three queue cards fit in a row, and the position
        // checks on the fourth card count on that.
        m_window->resize(1280, 800);
        m_window->show();
        return *app;
    }
    // Keeps the order of app.cards(), so that a comparison tests the order as well as the ids.
    static QList<qint64> idsOf(const ZTMetricsApp &app)
    {
        QList<qint64> ids;
        for (const ZTMetricsCard *card : app.cards())
            ids.append(card->id());
        return ids;
    }

    // Default-constructed with the fixture, before SetUp changes the default, so it holds the
    // locale that TearDown puts back.
    QLocale m_locale;
    ZTEventBus m_bus;
    MachineMetricsStore m_machines{m_bus};
    QueueMetricsStore m_queues{m_bus};
    ZTProvider m_root;
    std::unique_ptr<testing::ScopeWindow> m_window;
};

// A card alone: its header, its twelve rows with their graphs in the right places, and a new
// sample shown in place with the Parts' colours.
TEST_F(MetricsAppsTest, AMachineCardShowsItsRowsAndColoursANewSample)
{
    push(machine(2150, 6'000'000'000, 2'000'000'000));
    // The result is dereferenced unchecked, so a sample for 2150 has to be in the store first.
    ZTMetricsCard card(Kind::machine, *ZTMetricsCards::machineCard(m_machines, 2150));
    card.show();
    EXPECT_EQ(card.width(), ZTMetricsCard::kMachineWidth);
    EXPECT_EQ(card.titleText(), u"corvane-2150");
    EXPECT_EQ(card.subtitleText(), u"Last update: 08:30:05");
    EXPECT_EQ(card.valueText(3), u"--") << "no OS name";
    EXPECT_EQ(card.valueText(4), u"linux");
    EXPECT_EQ(card.valueText(6), u"6.0 GB");
    // Asked of the card, not written out, so the test follows the card's own colour for an
    // unchanged value. A first sample has nothing to differ from, so rows 6 to 8 all start with
    // it.
    const QColor black = card.colorOf(ZTMetricTrend::unchanged);
    for (const int row : {6, 7, 8})
        EXPECT_EQ(card.valueColor(row), black) << row;
    for (int row = 0; row < 12; ++row) {
        const bool graphed = row == 6 || row == 7 || row == 9 || row == 10;
        ASSERT_EQ(card.rowGraph(row) != nullptr, graphed) << row;
        if (graphed) {
            EXPECT_EQ(card.rowGraph(row)->size(),
                      QSize(ZTMetricsCard::kSmallGraphWidth, ZTMetricsCard::kSmallGraphHeight));
            EXPECT_EQ(card.rowGraph(row)->options().backgroundColor,
                      QColor::fromRgba(ZTMetricsCard::kSmallGraphBackground));
        }
    }
    EXPECT_EQ(card.rowGraph(6)->options().values.size(), 1);
    EXPECT_FALSE(card.graph());

    // Used falls from 6 to 5 billion and free rises from 2 to 3, so the sum is still 8 and row 8
    // keeps its colour while 6 and 7 change theirs.
    push(machine(2150, 5'000'000'000, 3'000'000'000));
    EXPECT_TRUE(card.setValues(*ZTMetricsCards::machineCard(m_machines, 2150)));
    EXPECT_EQ(card.valueText(6), u"5.0 GB");
    EXPECT_EQ(card.valueColor(6), QColor::fromRgba(ZTMetricsCard::kLowerColor)) << "used fell";
    EXPECT_EQ(card.valueColor(7), QColor::fromRgba(ZTMetricsCard::kHigherColor)) << "free rose";
    EXPECT_EQ(card.valueColor(8), black);
    EXPECT_EQ(card.rowGraph(6)->options().values,
              (QList<double>{6'000'000'000.0, 5'000'000'000.0}));
    // The maximum is the highest value in the graph, the older 6 billion, not the latest sample.
    EXPECT_EQ(card.rowGraph(6)->options().maximum, 6'000'000'000.0);
    EXPECT_FALSE(card.setValues(card.values())) << "the same values change nothing";

    // Unchanged again: back to the card's own colour.
    push(machine(2150, 5'000'000'000, 3'000'000'000));
    // The trend compares with the sample just before: 5 billion after 5 billion is unchanged,
    // although the first sample was higher.
    card.setValues(*ZTMetricsCards::machineCard(m_machines, 2150));
    EXPECT_EQ(card.valueColor(6), black);
}

// The queue application: cards in the order each queue first reported, all on one page, each
// card following its own pushes; the last 350 values in the large graph.
TEST_F(MetricsAppsTest, TheQueueAppWrapsItsCardsInArrivalOrderOnOnePage)
{
    // Pushed before the application opens, so the first card has to come from what the store
    // already holds. The later ones arrive while it is open.
    push(queue(2161, u"pod_corvane_penrova"_s, 4));
    ZTMetricsQueueApp &app = open<ZTMetricsQueueApp>();
    EXPECT_EQ(app.caption(&app)(), u"Queue metrics");
    ASSERT_TRUE(app.pager());
    ASSERT_TRUE(waitUntil([&] { return app.cards().size() == 1; }));
    push(queue(2160, u"pod_corvane_mail"_s, 3));
    push(queue(2162, u"render"_s, 0));
    // These ids are lower than the three before them. Sorting by id would put 1 in front, so
    // finding it fourth proves arrival order. The count is 1 + 2 + 30 = 33.
    for (qint64 id = 1; id <= 30; ++id)
        push(queue(id, u"q%1"_s.arg(id), id));
    ASSERT_TRUE(waitUntil([&] { return app.cards().size() == 33; }));
    EXPECT_EQ(app.pager()->paging().pageCount(), 1);
    EXPECT_EQ(app.pageModel()->rowCount(), 33);
    EXPECT_EQ(idsOf(app).mid(0, 4), (QList<qint64>{2161, 2160, 2162, 1}));
    // The title drops the "pod_corvane_" prefix and starts with a capital. A name without the
    // prefix, "render", just gets the capital.
    EXPECT_EQ(app.card(2161)->titleText(), u"Penrova");
    EXPECT_EQ(app.card(2160)->titleText(), u"Mail");
    EXPECT_EQ(app.card(2162)->titleText(), u"Render");
    ZTMetricsCard *mail = app.card(2160);
    ASSERT_TRUE(mail->graph());
    EXPECT_EQ(mail->graph()->size(),
              QSize(ZTMetricsCard::kLargeGraphWidth, ZTMetricsCard::kLargeGraphHeight));
    EXPECT_EQ(mail->width(), ZTMetricsCard::kQueueWidth);
    // The cards wrap, once laid out: the fourth stands below the first, in its column.
    EXPECT_TRUE(waitUntil([&] { return app.card(1)->y() > app.card(2161)->y(); }));
    EXPECT_EQ(app.card(1)->x(), app.card(2161)->x());

    // A QPointer turns null when its object is deleted, so a card that was deleted and built anew
    // would fail the comparison below.
    const QPointer<ZTMetricsCard> kept(mail);
    for (int jobs = 1; jobs <= 400; ++jobs)
        push(queue(2160, u"pod_corvane_mail"_s, jobs));
    EXPECT_EQ(app.card(2160), kept.data()) << "a push changes the card in place";
    EXPECT_EQ(mail->valueText(0), u"400");
    EXPECT_EQ(mail->valueColor(0), QColor::fromRgba(ZTMetricsCard::kHigherColor));
    ASSERT_EQ(mail->graph()->options().values.size(), 350);
    // With the first push of 3 the queue has reported 401 values. The graph keeps the last 350,
    // which run from 400 - 350 + 1 = 51 to 400.
    EXPECT_EQ(mail->graph()->options().values.first(), 51);
    EXPECT_EQ(mail->graph()->options().maximum, 400);

    // Signed out: the store is emptied and the cards go.
    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(waitUntil([&] { return app.cards().isEmpty(); }));
}

TEST_F(MetricsAppsTest, WithoutAStoreTheMachineAppShowsAnEmptyBody)
{
    // A scope without a bus or stores. It is declared before the window that refers to it, so it
    // outlives that window.
    const ZTProvider nothing;
    testing::ScopeWindow bare(nothing);
    auto *app = static_cast<ZTMetricsMachineApp *>(ZTMetricsMachineApp::create(
        testing::contextAt(&bare), u"metrics-2"_s, std::nullopt, &bare));
    bare.adopt(app);
    EXPECT_EQ(app->caption(app)(), u"Machine metrics");
    // Without a store there is no pager at all, so code that uses pager() has to allow for null.
    EXPECT_FALSE(app->pager());
    EXPECT_TRUE(app->cards().isEmpty());
}

} // namespace test_metrics_apps
} // namespace zt
