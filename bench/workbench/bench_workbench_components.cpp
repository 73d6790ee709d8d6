// The test workbench's component pages, offscreen and without a server. One step of the log
// page's feed (a line added, the last 100 painted) with the page's 10,000 lines held, against
// the same step over a store that holds 100 (goal: at most 1.2 times). The buttons page made
// until painted, against its 228 buttons made by the same maker in a plain grid under the
// same three styles and painted (goal: at most 1.2 times).
#include "../common/bench_first_paint.h"
#include "../common/bench_summary.h"

#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/form/zt_form_field_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QListView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace zt::bench_workbench_components {
namespace {

using bench::FirstContentPaint;
using bench::runUntil;

constexpr quint32 kSeed = 5;

// A shown window whose scope holds the workbench's row model, settled before the clock starts.
struct Window
{
    Window()
    {
        (new ZTProvider(&widget))->provide<ZTFormFieldModel>([](const ZTProvider &) {
            return ZTFormFieldModel().copyWithForColumns(1240);
        });
        new QVBoxLayout(&widget);
        widget.resize(1280, 2000);
        widget.show();
        runUntil([] { return false; }, 50);
    }
    ~Window() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QWidget widget;
};

// Fills the feed's store to `held` lines and settles.
void fill(ZTTestLogFeed &feed, qsizetype held)
{
    for (qsizetype i = 0; i < held; ++i)
        feed.step();
    drainMicrotasks();
    runUntil([] { return false; }, 300);
}

// One step of the feed until the viewer's list has painted it.
double timeStep(Window &window, ZTTestLogFeed &feed, ZTLogViewer &viewer)
{
    QElapsedTimer clock;
    FirstContentPaint paint(
        window.widget, [&] { return viewer.list()->viewport(); }, clock);
    qApp->installEventFilter(&paint);
    clock.start();
    feed.step();
    const bool painted = runUntil([&] { return paint.painted; }, 30'000);
    qApp->removeEventFilter(&paint);
    return painted ? double(paint.paintedAt) / 1e9 : -1;
}

void BM_LogPageStepWithTenThousandHeld(benchmark::State &state)
{
    Window window;
    auto *page = new ZTTestCoLogViewer({.seed = kSeed, .start = false}, &window.widget);
    window.widget.layout()->addWidget(page);
    fill(*page->feed(), ZTTestLogFeed::kCapacity);
    bench::measureFirstPaint(state,
                             [&] { return timeStep(window, *page->feed(), *page->viewer()); });
    delete page;
}

void BM_LogStepWithHundredHeld(benchmark::State &state)
{
    Window window;
    auto *box = new QWidget(&window.widget);
    box->setFixedSize(ZTTestCoLogViewer::kWidth, ZTTestCoLogViewer::kHeight);
    auto *feed = new ZTTestLogFeed({.seed = kSeed, .capacity = ZTTestCoLogViewer::kShown}, box);
    auto *viewer = new ZTLogViewer(
        feed->store(), {.limit = double(ZTTestCoLogViewer::kShown), .showTime = true}, box);
    (new QVBoxLayout(box))->addWidget(viewer);
    window.widget.layout()->addWidget(box);
    fill(*feed, ZTTestCoLogViewer::kShown);
    bench::measureFirstPaint(state, [&] { return timeStep(window, *feed, *viewer); });
    delete viewer;
    delete box;
}

// Times `make` from its call until what it made is painted in the window.
double timePainted(Window &window, const std::function<QWidget *(QWidget *)> &make)
{
    QElapsedTimer clock;
    QWidget *content = nullptr;
    FirstContentPaint paint(
        window.widget, [&] { return content; }, clock);
    qApp->installEventFilter(&paint);
    clock.start();
    content = make(&window.widget);
    window.widget.layout()->addWidget(content);
    const bool painted = runUntil([&] { return paint.painted; }, 30'000);
    qApp->removeEventFilter(&paint);
    const double seconds = painted ? double(paint.paintedAt) / 1e9 : -1;
    delete content;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seconds;
}

void BM_ButtonsPagePainted(benchmark::State &state)
{
    Window window;
    bench::measureFirstPaint(state, [&] {
        return timePainted(window, [](QWidget *parent) {
            return ZTTestPages::make(QStringLiteral("CO buttons"), ZTTestAppServices{}, parent);
        });
    });
}

// The 228 items alone: per style a grid of the two columns, under the same style models.
void BM_ButtonsInAPlainGridPainted(benchmark::State &state)
{
    Window window;
    QList<std::shared_ptr<ZTButtonStyleModel>> styles;
    for (const ZTButtonStyle style :
         {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon})
        styles.append(std::make_shared<ZTButtonStyleModel>(ZTButtonStyleModelInit{style, true}));
    bench::measureFirstPaint(state, [&] {
        return timePainted(window, [&styles](QWidget *parent) {
            auto *grid = new QWidget(parent);
            auto *row = new QHBoxLayout(grid);
            for (const std::shared_ptr<ZTButtonStyleModel> &style : std::as_const(styles)) {
                auto *group = new QWidget;
                (new ZTProvider(group))->provideExternal<ZTButtonStyleModel>(style.get());
                auto *cells = new QGridLayout(group);
                for (int column = 0; column < 2; ++column) {
                    for (int item = 0; item < ZTTestCoButtons::kItems; ++item)
                        cells->addWidget(ZTTestCoButtons::makeItem(ZTComponentContext{}, item,
                                                                   column == 0, false),
                                         item, column);
                }
                row->addWidget(group);
            }
            return grid;
        });
    });
}

BENCHMARK(BM_LogPageStepWithTenThousandHeld)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogStepWithHundredHeld)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonsPagePainted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonsInAPlainGridPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt::bench_workbench_components

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "A log feed step, 10,000 lines held / 100 held",
                          "BM_LogPageStepWithTenThousandHeld", "BM_LogStepWithHundredHeld",
                          "goal at most 1.2");
    zt::bench::printRatio(summary, "The buttons page until painted / its 228 buttons in a grid",
                          "BM_ButtonsPagePainted", "BM_ButtonsInAPlainGridPainted",
                          "goal at most 1.2");
    return 0;
}
