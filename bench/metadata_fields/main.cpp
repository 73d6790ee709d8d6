// The metadata fields benchmark: the parts in one process, each prepared before anything is
// timed.
#include "bench_metadata_fields.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::metadata_form::prepare();
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::metadata_form::printFigures(summary);
    return 0;
}
