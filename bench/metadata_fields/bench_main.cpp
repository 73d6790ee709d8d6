// Runs every benchmark of the metadata field controls offscreen, then prints their figures.
#include "bench_metadata_fields.h"

#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>

namespace zt::bench::metadata_fields {

// Collects figure printers and runs them after the benchmarks. The list is a function-local
// static, made on first use, so registrations in other source files can fill it before main
// starts; main then passes one summary to each printer.
std::vector<FigurePrinter> &figurePrinters()
{
    static std::vector<FigurePrinter> printers;
    return printers;
}

} // namespace zt::bench::metadata_fields

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while constructing QApplication, so this must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    for (const auto &print : zt::bench::metadata_fields::figurePrinters())
        print(summary);
    return 0;
}
