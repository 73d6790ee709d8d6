// The data grid against a bare QTableView over a plain QAbstractTableModel of the same rows:
// the test server's generated table of 100,000 rows by 20 columns (fixed seed, 3 to 40
// characters, some of two lines), offscreen at 1280 by 768, the two sides' repetitions
// interleaved in one run.
// (a) First paint: from show to the end of the first paint that draws cells; for the grid its
//     measuring and layout passes are part of it. The rows are given before (not timed).
// (b) A scroll frame: one page down and one step right, to the end of that repaint.
// Goal: the grid at most 2 times the table view for each.
#include "../common/bench_summary.h"
#include "pkg_data_grid/data_grid.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "test_server/spreadsheet_samples.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace zt {
namespace {

constexpr QSize kWindow{1280, 768};
constexpr int kRows = 100'000;
constexpr int kColumns = 20;

const QList<QStringList> &texts()
{
    static const QList<QStringList> table = sampleTable(kRows, kColumns);
    return table;
}

const QList<GridRow> &cells()
{
    static const QList<GridRow> rows = gridRowsOf(texts());
    return rows;
}

// The plain model a table view is usually given: the texts for the display role.
class PlainTableModel final : public QAbstractTableModel
{
public:
    explicit PlainTableModel(const QList<QStringList> &rows)
        : m_rows(rows)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || m_rows.isEmpty() ? 0 : int(m_rows.first().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_rows[index.row()].value(index.column());
    }

private:
    const QList<QStringList> &m_rows;
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

enum Side { grid = 0, table = 1 };

std::unique_ptr<QAbstractScrollArea> make(Side side, std::unique_ptr<PlainTableModel> &model)
{
    if (side == grid) {
        auto view = std::make_unique<DataGrid>(nullptr, DataGridOptions{.scrollDuration = {}});
        view->setRows(cells());
        return view;
    }
    model = std::make_unique<PlainTableModel>(texts());
    auto view = std::make_unique<QTableView>();
    view->setModel(model.get());
    return view;
}

// From show to the end of the first paint that draws cells.
void firstPaint(benchmark::State &state, Side side)
{
    for (auto _ : state) {
        std::unique_ptr<PlainTableModel> model;
        std::unique_ptr<QAbstractScrollArea> view = make(side, model);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(kWindow);
        QElapsedTimer clock;
        clock.start();
        view->show();
        benchmark::DoNotOptimize(view->grab());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        view.reset();
        settle();
    }
}

// One page down and one step right, to the end of that repaint; the view stays shown.
void scrollFrame(benchmark::State &state, Side side)
{
    std::unique_ptr<PlainTableModel> model;
    std::unique_ptr<QAbstractScrollArea> view = make(side, model);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(kWindow);
    view->show();
    settle();
    benchmark::DoNotOptimize(view->grab());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        benchmark::DoNotOptimize(view->grab());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Back to the right end's start now and then, so every frame has a page below it.
        if (view->horizontalScrollBar()->value() == view->horizontalScrollBar()->maximum())
            view->horizontalScrollBar()->setValue(0);
        if (view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum())
            view->verticalScrollBar()->setValue(0);
    }
}

void BM_FirstPaintGrid(benchmark::State &state)
{
    firstPaint(state, grid);
}
void BM_FirstPaintTableView(benchmark::State &state)
{
    firstPaint(state, table);
}
void BM_ScrollFrameGrid(benchmark::State &state)
{
    scrollFrame(state, grid);
}
void BM_ScrollFrameTableView(benchmark::State &state)
{
    scrollFrame(state, table);
}

BENCHMARK(BM_FirstPaintGrid)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintTableView)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrameGrid)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrameTableView)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    // Both sides' rows exist before anything is timed.
    benchmark::DoNotOptimize(zt::cells().size());
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(int(args.size()), args.data());
    zt::bench::printRatio(summary, "data grid / table view, first paint", "BM_FirstPaintGrid",
                          "BM_FirstPaintTableView", "goal at most 2");
    zt::bench::printRatio(summary, "data grid / table view, scroll frame", "BM_ScrollFrameGrid",
                          "BM_ScrollFrameTableView", "goal at most 2");
    return 0;
}
