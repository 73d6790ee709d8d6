// One process for the operator applications' figures, offscreen: the chat room's pushed
// message and the queue cards' pushed sample.
#include "bench_operator_apps.h"

#include "../common/bench_summary.h"
#include "pkg_core/logging.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench_operator_apps::reportChatMessages(summary);
    zt::bench_operator_apps::reportMetricsCards(summary);
    return 0;
}
