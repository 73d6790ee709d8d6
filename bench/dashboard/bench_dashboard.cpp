// The week e-mail over 1,000 shops, offscreen: one search keystroke (the shop list filtered,
// the first page taken, the table's update delivered and painted) against the filtering alone
// (the same folded texts searched, the same places kept).
#include "../common/bench_summary.h"
#include "application/applications/dashboard/zt_shop_order_table.h"
#include "core/dashboard/zt_shop_order_list.h"
#include "pkg_core/logging.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_microtask.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace zt::bench_dashboard {
namespace {

constexpr int kShops = 1000;
// Two keystrokes in turn: each changes the rows that pass.
const QString kSearches[] = {QStringLiteral("51"), QStringLiteral("510")};

QList<ZTShopOrderList::Row> shops()
{
    QList<ZTShopOrderList::Row> rows;
    for (int i = 0; i < kShops; ++i) {
        ZTShopOrderList::Row row;
        row.dnaId = 10'000 + i;
        row.filiaalNummer = QString::number(5000 + i);
        row.filiaalNaam = QStringLiteral("Filiaal Café %1").arg(i);
        row.email = QStringLiteral("%1@rq.example").arg(5000 + i);
        row.orderAvailable = i % 3 != 0;
        row.orderClosed = i % 5 == 0;
        rows.append(row);
    }
    return rows;
}

// Counts the paints of the table's cells.
struct PaintCount final : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Table
{
    PaintCount paints;
    ZTShopOrderList list;
    std::unique_ptr<QTableView> view = std::make_unique<QTableView>();
    std::unique_ptr<ZTShopOrderTableModel> model;

    Table()
    {
        list.setRows(shops());
        model = std::make_unique<ZTShopOrderTableModel>(list);
        view->setModel(model.get());
        ZTShopOrderDelegate::install(*view);
        view->verticalHeader()->hide();
        view->resize(900, 420);
        view->show();
        drainMicrotasks();
        QApplication::processEvents();
        view->viewport()->installEventFilter(&paints);
    }
};

void BM_WeekMailSearchKeystrokeRepainted(benchmark::State &state)
{
    Table table;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        table.list.setSearch(kSearches[turn++ % 2]);
        drainMicrotasks();
        // The update the table scheduled, as the event loop delivers it: the rows that changed.
        const int before = table.paints.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (table.paints.count == before) {
            state.SkipWithError("the keystroke repainted nothing");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_WeekMailSearchKeystrokeRepainted)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WeekMailFilterAlone(benchmark::State &state)
{
    // The same work the search does to its rows, without the list, the page or the table.
    QStringList texts;
    for (const ZTShopOrderList::Row &row : shops())
        texts.append(
            StringExtension::removeDiacritics(
                QStringLiteral("{\"dnaId\":%1,\"filiaalNummer\":\"%2\",\"filiaalNaam\":"
                               "\"%3\",\"email\":\"%4\",\"orderAvailable\":%5,"
                               "\"orderClosed\":%6}")
                    .arg(row.dnaId)
                    .arg(row.filiaalNummer, row.filiaalNaam, row.email,
                         row.orderAvailable ? QStringLiteral("true") : QStringLiteral("false"),
                         row.orderClosed ? QStringLiteral("true") : QStringLiteral("false")))
                .toCaseFolded());
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString search =
            StringExtension::removeDiacritics(kSearches[turn++ % 2]).toCaseFolded();
        QList<int> places;
        for (int place = 0; place < texts.size(); ++place)
            if (texts[place].contains(search))
                places.append(place);
        benchmark::DoNotOptimize(places);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_WeekMailFilterAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt::bench_dashboard

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(
        summary,
        "Week e-mail over 1,000 shops: a search keystroke to the repainted page / filtering alone",
        "BM_WeekMailSearchKeystrokeRepainted", "BM_WeekMailFilterAlone", "goal at most 2");
    return 0;
}
