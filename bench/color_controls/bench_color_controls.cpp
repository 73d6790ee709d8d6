// The colour controls: opening the Named table's popup (501 swatches in one painted grid) until
// its dialog has painted, against a bare widget that paints 501 bordered 14.7 squares in the
// same window; and a 300 x 60 palette from its creation until its cursor is found, against
// rendering its gradient image alone.
#include "../common/bench_summary.h"
#include "pkg_colors/color_tables.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/color/zt_color_controls.h"
#include "widgets/color/zt_color_rules.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <optional>

using namespace zt;

namespace {

constexpr QSize kWindow(1000, 700);

// Delivers what a step started: the microtasks, the deletions and the paints asked for (a
// widget shown asks for its paint later, so both kinds of paint request are delivered).
void settle()
{
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Delivers every event still queued, so a benchmark does not start behind an earlier one's
// leftovers (a widget deleted with events queued searches the whole queue for its own).
void deliverAll()
{
    settle();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// 501 squares of the Named table's colours, 14.7 apart, each with a one-point border.
class BareSquares final : public QWidget
{
public:
    explicit BareSquares(QWidget *parent)
        : QWidget(parent)
    {
        for (const colors::ColorEntry &entry : colors::p_named().colors())
            m_colours.append(QColor(u'#' + entry.hex));
        setGeometry(100, 100, 3 * 8 * 15 + 40, 21 * 15);
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        for (qsizetype i = 0; i < m_colours.size(); ++i) {
            const double x = double(i % 24) * 14.7;
            const double y = double(i / 24) * 14.7;
            painter.setBrush(m_colours.at(i));
            painter.drawRect(QRectF(x, y, 12.7, 12.7));
        }
    }

private:
    QList<QColor> m_colours;
};

QWidget &window()
{
    static QWidget *shown = [] {
        auto *w = new QWidget;
        w->resize(kWindow);
        w->show();
        return w;
    }();
    return *shown;
}

void BM_OpenNamedPopup(benchmark::State &state)
{
    ZTColorPopup popup({.colorspace = colors::Colorspace::Named, .hex = "1E90FF"}, &window());
    popup.show();
    settle();
    for (auto _ : state) {
        std::optional<QCoro::Task<std::optional<QString>>> task(popup.open());
        settle();
        state.PauseTiming();
        if (auto *cancel = window().findChild<ZTIconButton *>("zt-color-popup-cancel"))
            cancel->press();
        while (!task->isReady())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
        state.ResumeTiming();
    }
}

void BM_BareSquares(benchmark::State &state)
{
    settle();
    for (auto _ : state) {
        auto *squares = new BareSquares(&window());
        settle();
        state.PauseTiming();
        delete squares;
        settle();
        state.ResumeTiming();
    }
}

void BM_PaletteUntilCursor(benchmark::State &state)
{
    deliverAll();
    for (auto _ : state) {
        // In its window, as a palette is used.
        ZTColorPalette palette({.hex = "3366CC", .width = 300}, &window());
        drainMicrotasks();
        benchmark::DoNotOptimize(palette.cursor());
    }
}

void BM_PaletteImageAlone(benchmark::State &state)
{
    deliverAll();
    for (auto _ : state) {
        const QImage image = ZTColorRules::paletteImage(QStringLiteral("3366CC"), QSize(300, 60));
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_OpenNamedPopup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSquares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteUntilCursor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaletteImageAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    colors::buildColorTables();
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "opening the Named popup until painted / 501 bare squares",
                          "BM_OpenNamedPopup", "BM_BareSquares", "goal at most 3");
    zt::bench::printRatio(summary, "a 300 x 60 palette until its cursor / its image alone",
                          "BM_PaletteUntilCursor", "BM_PaletteImageAlone", "goal at most 3");
    return 0;
}
