// A list of 100,000 file records of one folder in a FilesStore, debounces 0: the pager's
// recompute with the record list's item filter (what the signed-in user may see, active
// records), one field filter row ("name contains 7") and a sort by name, against a plain loop
// over the same records with the same test and std::sort; a page change over 1,000 and over
// 100,000 filtered records; the search box's filter over all of them with its texts made anew;
// a keystroke in the search box until the list's page is recomputed, and the first text typed
// in a fresh box once the list has shown its records, each against a plain loop testing the
// same names.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "../common/bench_uploader_world.h"
#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_paging_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/generic/generic_list_pager.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr int kRecords = 100'000;
constexpr qint64 kCustomer = 3;
constexpr qint64 kFolder = 500;

using Pager = GenericListPager<FilesStore, CorvaneFile>;

// The filter row as the filter sheet hands it to its owner.
const QList<ListFilterObject> kRows{ListFilterObject{
    .field = u"name"_s, .condition = u"contains"_s, .value = u"7"_s, .id = u"bench"_s}};

int byName(const CorvaneFile &a, const CorvaneFile &b)
{
    return a.name.compare(b.name);
}

struct Fixture
{
    bench::UploaderWorld signedIn{kCustomer};
    ZTEventBus &bus = signedIn.bus;
    std::unique_ptr<FilesStore> store;
    ZTListFilteringModel<CorvaneFile> filtering;
    std::unique_ptr<QWidget> host;
    Pager *pager = nullptr;
    std::function<bool(const CorvaneFile &)> itemFilter;

    Fixture()
    {
        itemFilter = [model = signedIn.users.get()](const CorvaneFile &file) {
            return file.active && ZTFilterMixin::isVisibleForUser(*model, file);
        };

        for (int i = 0; i < kRecords; ++i) {
            CorvaneFile file = benchFileRecord(i);
            file.parentId = kFolder;
            benchFileAnswers().emplace(*file.id, file.toJsonText());
        }
        store = std::make_unique<FilesStore>(
            *signedIn.client, bus, signedIn.session(), std::nullopt,
            FilesStore::Options{.delays = RecordStoreDelays{.notifyMs = 0, .storageReportMs = 0},
                                .findById = benchAnswerFindById});
        bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        for (int i = 0; i < kRecords; ++i)
            store->fetchById(1000 + i, {.ifNotPresent = false});
        drainMicrotasks();

        filtering.setListFilterImpl1(
            [](const QList<RecordPtr<CorvaneFile>> &files) { return doApplyFilter(files, kRows); });
        host = std::make_unique<QWidget>();
        auto *scope = new ZTProvider(host.get());
        scope->provideExternal<FilesStore>(store.get());
        scope->provideExternal<ZTListFilteringModel<CorvaneFile>>(&filtering);
        Pager::Settings settings;
        settings.params.parentId = kFolder;
        settings.params.take = 25;
        settings.params.debounce = 0ms;
        settings.provider = store.get();
        settings.filtering = &filtering;
        settings.filter = itemFilter;
        settings.sorter = byName;
        pager = new Pager(std::move(settings), nullptr, host.get());
    }
};

std::unique_ptr<Fixture> g_fixture;
Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// The three lists of one recompute and their hand-over to the paging model. The sorter is
// given anew before each, so that the records are read and sorted again, as after a change of
// the store: a recompute for other list filters alone sorts nothing (the keystroke below).
void BM_PagerRecompute(benchmark::State &state)
{
    Fixture &f = fixture();
    f.pager->recomputeNow(); // warm
    for (auto _ : state) {
        state.PauseTiming();
        f.pager->setSorter(byName);
        state.ResumeTiming();
        f.pager->recomputeNow();
    }
    state.counters["filtered"] = double(f.pager->paging().filteredIds().size());
    // The report the new sorters asked for, before the next benchmark listens.
    QCoreApplication::processEvents();
    drainMicrotasks();
}

// The same records, the same tests (item filter, then the row's condition on the name's text,
// then, when given, the typed text in the name ignoring case) and a sort by name, in a plain loop.
QList<qint64> plainLoop(Fixture &f, const QList<RecordPtr<CorvaneFile>> &files,
                        const QString &operand, const QString &needle)
{
    const ListFilterObject &row = kRows.first();
    std::vector<const CorvaneFile *> kept;
    kept.reserve(size_t(files.size()));
    for (const RecordPtr<CorvaneFile> &file : files) {
        if (f.itemFilter(*file) &&
            ListFilterConditions::passes(row.condition,
                                         ListFilterApply::recordText(*file, *row.field), operand) &&
            (needle.isEmpty() || file->name.contains(needle, Qt::CaseInsensitive)))
            kept.push_back(file.get());
    }
    std::sort(kept.begin(), kept.end(),
              [](const CorvaneFile *a, const CorvaneFile *b) { return byName(*a, *b) < 0; });
    QList<qint64> ids;
    ids.reserve(qsizetype(kept.size()));
    for (const CorvaneFile *file : kept)
        ids.append(*file->id);
    return ids;
}

void BM_PlainLoop(benchmark::State &state)
{
    Fixture &f = fixture();
    const QList<RecordPtr<CorvaneFile>> files = f.store->findByParentId(kFolder);
    const QString operand = kRows.first().valueText();
    QList<qint64> ids;
    for (auto _ : state) {
        ids = plainLoop(f, files, operand, {});
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["filtered"] = double(ids.size());
}

// Going to another page of a paging model holding that many filtered ids, and reading the page.
void pageChange(benchmark::State &state, int count)
{
    QList<qint64> ids(count);
    std::iota(ids.begin(), ids.end(), qint64(1));
    ZTPagingModel paging(5, 25);
    paging.setData(ids, ids, ids);
    drainMicrotasks();
    int page = 0;
    for (auto _ : state) {
        page = page == 0 ? 1 : 0;
        paging.gotoPage(page);
        const std::span<const qint64> shown = paging.pageIds();
        benchmark::DoNotOptimize(shown.data());
        drainMicrotasks();
    }
}
void BM_PageChange1000(benchmark::State &state)
{
    pageChange(state, 1'000);
}
void BM_PageChange100000(benchmark::State &state)
{
    pageChange(state, 100'000);
}

// A keystroke in the list's search box (delays 0) until the pager reports the page of the
// recomputed lists: the box hands its filter to the list filters, the listing filters again.
// Made warm unless told otherwise: the records' searchable texts are made at the first text.
class Typist
{
public:
    enum class Start { warm, fresh };
    explicit Typist(Fixture &f, Start start = Start::warm)
        : m_fixture(f)
        , m_box(
              {.filterDelay = 0ms, .searchDelay = 0ms},
              [&f](ZTListFilter<CorvaneFile> filter) { f.filtering.setListFilterImpl2(filter); },
              &m_host)
        , m_heard(QObject::connect(&f.pager->listing(), &ZTRecordListingCore::pageReported,
                                   [this] { m_reported = listing().recomputeCount() > m_before; }))
    {
        if (start == Start::warm)
            type(u"17"_s);
    }
    ZTListFilterSimple<CorvaneFile> &box() { return m_box; }
    ~Typist()
    {
        QObject::disconnect(m_heard);
        m_fixture.filtering.setListFilterImpl2({});
        m_fixture.pager->recomputeNow();
        // The report that recompute asked for, before the next benchmark listens.
        QCoreApplication::processEvents();
        drainMicrotasks();
    }
    // Only the report after the recompute of this text counts: one still pending from before
    // (a page report asked for earlier) would end the wait before the text was even filtered.
    void type(const QString &text)
    {
        m_reported = false;
        m_before = listing().recomputeCount();
        m_box.searchFor(text);
        while (!m_reported) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            drainMicrotasks();
        }
    }

private:
    ZTRecordListingCore &listing() const { return m_fixture.pager->listing(); }

    Fixture &m_fixture;
    QWidget m_host;
    ZTListFilterSimple<CorvaneFile> m_box;
    int m_before = 0;
    bool m_reported = false;
    QMetaObject::Connection m_heard;
};

// The keystrokes alternate between two texts, so each changes what is kept.
QString keystrokeText(int turn)
{
    return turn % 2 ? u"1"_s : u"17"_s;
}

void BM_SearchKeystroke(benchmark::State &state)
{
    Fixture &f = fixture();
    Typist typist(f);
    int turn = 0;
    for (auto _ : state)
        typist.type(keystrokeText(++turn));
    state.counters["filtered"] = double(f.pager->paging().filteredIds().size());
}

// What the keystroke's recompute tests, in a plain loop: the item filter, the row's condition,
// the typed text in the name ignoring case, and a sort by name.
void BM_SearchPlainLoop(benchmark::State &state)
{
    Fixture &f = fixture();
    const QList<RecordPtr<CorvaneFile>> files = f.store->findByParentId(kFolder);
    const QString operand = kRows.first().valueText();
    QList<qint64> ids;
    int turn = 0;
    for (auto _ : state) {
        ids = plainLoop(f, files, operand, keystrokeText(++turn));
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["filtered"] = double(ids.size());
}

// The keystroke and its plain loop in turns, each turn typing one text and testing it, so
// that both meet the machine in the same state (the plain loop alone moved 63-127 ms between
// runs): the median of each over the turns.
void printSearchInTurns()
{
    constexpr int kTurns = 31;
    Fixture &f = fixture();
    const QList<RecordPtr<CorvaneFile>> files = f.store->findByParentId(kFolder);
    const QString operand = kRows.first().valueText();
    Typist typist(f);
    benchmark::DoNotOptimize(plainLoop(f, files, operand, keystrokeText(0)).data());
    std::vector<double> keystrokes;
    std::vector<double> loops;
    for (int turn = 1; turn <= kTurns; ++turn) {
        const QString text = keystrokeText(turn);
        auto start = std::chrono::steady_clock::now();
        typist.type(text);
        keystrokes.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        const QList<qint64> ids = plainLoop(f, files, operand, text);
        benchmark::DoNotOptimize(ids.data());
        loops.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    bench::printRatio("search keystroke / plain loop, in turns", bench::median(keystrokes),
                      bench::median(loops), "goal at most 2");
}

// The first text typed in a fresh search box (no texts kept) over the folder's list, the box
// following the lists its model filters, as the list applications and the Files application
// make it: the list shows its records (a recompute), the window is idle until the box has
// worked out their texts in pieces, then the first keystroke until the page is recomputed.
// The idle work is timed apart: all of it, and its longest piece (how long a key pressed
// meanwhile waits at most).
std::vector<double> g_prepareSeconds;
std::vector<double> g_longestPieceSeconds;

void BM_SearchFirstText(benchmark::State &state)
{
    Fixture &f = fixture();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Typist typist(f, Typist::Start::fresh);
            typist.box().watchListed(f.filtering);
            auto start = std::chrono::steady_clock::now();
            f.pager->recomputeNow();
            double longest = 0;
            while (typist.box().isPreparing()) {
                const auto piece = std::chrono::steady_clock::now();
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                drainMicrotasks();
                longest = std::max(
                    longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - piece)
                                 .count());
            }
            g_prepareSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            g_longestPieceSeconds.push_back(longest);
            state.ResumeTiming();
            typist.type(keystrokeText(++turn));
            state.PauseTiming();
        }
        f.filtering.setRecordsWatcher({});
        state.ResumeTiming();
    }
    state.counters["filtered"] = double(f.pager->paging().filteredIds().size());
}

// The search box's filter function for "7" over every record of the folder, its texts made
// anew (what the first keystroke cost before the texts were worked out while idle).
void BM_SearchBox(benchmark::State &state)
{
    Fixture &f = fixture();
    const QList<RecordPtr<CorvaneFile>> files = f.store->findByParentId(kFolder);
    for (auto _ : state) {
        ZTListFilterSimpleCore::State search;
        search.text = u"7"_s;
        benchmark::DoNotOptimize(ZTListFilterSimple<CorvaneFile>::doApplyFilter(search, files));
    }
}

BENCHMARK(BM_PagerRecompute)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChange1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageChange100000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBox)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstText)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPlainLoop)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The level the application runs at: the handlers' trace lines are not written.
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "pager recompute / plain loop", "BM_PagerRecompute",
                          "BM_PlainLoop", "goal at most 2");
    const double *small = summary.seconds("BM_PageChange1000");
    const double *large = summary.seconds("BM_PageChange100000");
    if (small && large)
        std::printf("figure: %-52s %6.2fx  (%.3f us / %.3f us; goal about 1)\n",
                    "page change: 100,000 / 1,000 filtered ids", *large / *small, *large * 1e6,
                    *small * 1e6);
    if (const double *search = summary.seconds("BM_SearchBox"))
        std::printf("figure: %-52s %8.1f ms\n", "search texts made anew over 100,000 records",
                    *search * 1e3);
    zt::bench::printRatio(summary, "first text in the search box / plain loop",
                          "BM_SearchFirstText", "BM_SearchPlainLoop", "goal at most 2");
    if (!zt::g_prepareSeconds.empty())
        std::printf("figure: %-52s %8.1f ms  (in pieces of at most %.1f ms; medians)\n",
                    "search texts worked out while idle",
                    zt::bench::median(zt::g_prepareSeconds) * 1e3,
                    zt::bench::median(zt::g_longestPieceSeconds) * 1e3);
    zt::bench::printRatio(summary, "search keystroke / plain loop, apart", "BM_SearchKeystroke",
                          "BM_SearchPlainLoop", "goal at most 2");
    if (summary.seconds("BM_SearchKeystroke"))
        zt::printSearchInTurns();
    zt::g_fixture.reset();
    return 0;
}
