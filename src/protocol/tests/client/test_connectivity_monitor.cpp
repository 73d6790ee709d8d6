/*
 * Feeds lists of raw connectivity answers to a ConnectivityMonitor and compares the
 * connectivityChanged signals it sends with the expected sequence. Each table row gets a fresh
 * monitor, so the rule for the first report starts anew every time. Nothing runs an event loop
 * between feeding and comparing, so the signals have to arrive while sourceReported is still
 * running.
 */
#include "protocol/client/connectivity_monitor.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Feeds the monitor's rule with raw answers, as a platform source would.
class FedMonitor final : public ConnectivityMonitor
{
public:
    using ConnectivityMonitor::ConnectivityMonitor;
    using ConnectivityMonitor::sourceReported;
};

TEST(ConnectivityMonitor, PassesOnChangesAndDropsAnEarlyFirstLoss)
{
    using namespace std::chrono_literals;
    struct Row
    {
        const char *name;
        // One hour cannot run out during the test and zero leaves no time at all, so no row
        // depends on the machine's speed.
        std::chrono::milliseconds grace;
        QList<bool> fed;
        QList<bool> reported;
    };
    const QList<Row> rows{
        {"repeats are no change", 1h, {true, true, false, false, true}, {true, false, true}},
        {"an early first loss is dropped", 1h, {false, false, true}, {false, true}},
        {"only the first report is forgiven", 1h, {true, false}, {true, false}},
        {"a first loss after the grace counts", 0ms, {false, true}, {false, true}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FedMonitor monitor(row.grace);
        QList<bool> reported;
        QObject::connect(&monitor, &ConnectivityMonitor::connectivityChanged, &monitor,
                         [&reported](bool connected) { reported.append(connected); });
        for (bool connected : row.fed)
            monitor.sourceReported(connected);
        EXPECT_EQ(reported, row.reported);
    }
}

} // namespace
} // namespace zt
