// The record list over 100,000 file records of one folder in a FilesStore (page size 0,
// debounces 0, offscreen): for the table, the grid and the tiles the time from making the list
// to its first painted frame, and the time to draw one frame scrolled by a page, against a bare
// QTableView (for the tiles a QListView in icon mode whose delegate draws the same thumbnail and
// two lines of text on a tile of the same size) over a QAbstractTableModel of the same records'
// shared pointers and columns, filtered and sorted by the same tests in a plain loop; and the
// heap the list adds over the store (mallinfo2) against the bare model and view.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "../common/bench_uploader_world.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/client/client.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoro/QCoroTask>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr int kListRecords = 100'000;
constexpr qint64 kListCustomer = 3;
constexpr qint64 kListFolder = 500;
const QStringList kListFields = {u"name"_s, u"region"_s, u"pages"_s};

// The owner's definitions of the three columns.
QList<CorvaneMetadataDefinition> listDefinitions()
{
    QList<CorvaneMetadataDefinition> out;
    qint64 id = -1;
    for (const QString &name : kListFields) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id--;
        d.name = name;
        d.inputType = u"TextInput"_s;
        d.active = true;
        out.append(d);
    }
    return out;
}

// The bare peer: the records' shared pointers and the same columns, text only.
class BareModel final : public QAbstractTableModel
{
public:
    explicit BareModel(QList<RecordPtr<CorvaneFile>> records, int columns)
        : m_records(std::move(records))
        , m_columns(columns)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const CorvaneFile &file = *m_records[index.row()];
        const int field = index.column() - 1; // the lock column first
        return field >= 0 && field < kListFields.size() ? file.getString(kListFields[field])
                                                        : QVariant();
    }

private:
    QList<RecordPtr<CorvaneFile>> m_records;
    int m_columns;
};

// A file tile of the list's size (400 wide; the 100 high picture, then three fields of 28): the
// thumbnail's placeholder, the name and one more line, as a plain delegate draws them.
class BareTileDelegate final : public QStyledItemDelegate
{
public:
    static constexpr QSize kTile{400, 10 + 100 + 10 + 3 * 28 + 15};
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return kTile;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect card = option.rect.adjusted(21, 11, -21, 0);
        const QRect picture(card.topLeft(), QSize(100, 100));
        ZTIconPainter::paint(*painter, QRectF(picture), ZTFileIcons::image, Qt::gray, 42);
        const QModelIndex name = index.siblingAtColumn(1);
        const QModelIndex region = index.siblingAtColumn(2);
        const QFontMetrics metrics = painter->fontMetrics();
        QRect line(card.left(), picture.bottom() + 11, card.width(), 28);
        painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft,
                          metrics.elidedText(name.data().toString(), Qt::ElideRight, line.width()));
        line.translate(0, 28);
        painter->drawText(
            line, Qt::AlignVCenter | Qt::AlignLeft,
            metrics.elidedText(region.data().toString(), Qt::ElideRight, line.width()));
    }
};

struct ListWorld
{
    bench::UploaderWorld signedIn{kListCustomer};
    std::unique_ptr<FilesStore> store;
    std::unique_ptr<QWidget> host;
    ZTProvider *scope = nullptr;

    ListWorld()
    {
        for (int i = 0; i < kListRecords; ++i) {
            CorvaneFile file = benchFileRecord(i);
            file.parentId = kListFolder;
            benchFileAnswers().emplace(*file.id, file.toJsonText());
        }
        store = std::make_unique<FilesStore>(
            *signedIn.client, signedIn.bus, signedIn.session(), std::nullopt,
            FilesStore::Options{.delays = RecordStoreDelays{.notifyMs = 0, .storageReportMs = 0},
                                .findById = benchAnswerFindById});
        signedIn.bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        for (int i = 0; i < kListRecords; ++i)
            store->fetchById(1000 + i, {.ifNotPresent = false});
        drainMicrotasks();
        host = std::make_unique<QWidget>();
        scope = new ZTProvider(host.get());
        scope->provideExternal<FilesStore>(store.get());
        scope->provideExternal<ZTUserInfoModel>(signedIn.users.get());
        scope->provideExternal<ZTEventBus>(&signedIn.bus);
        new QVBoxLayout(host.get());
        host->resize(1200, 800);
        host->show();
        QCoreApplication::processEvents();
    }

    // What the list's pager and sorter do, in a plain loop.
    QList<RecordPtr<CorvaneFile>> bareRecords() const
    {
        QList<RecordPtr<CorvaneFile>> kept;
        for (const RecordPtr<CorvaneFile> &file : store->findByParentId(kListFolder)) {
            if (file->active && ZTFilterMixin::isVisibleForUser(*signedIn.users, *file))
                kept.append(file);
        }
        std::sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
            return a->sortString().compare(b->sortString(), Qt::CaseInsensitive) < 0;
        });
        return kept;
    }
};

std::unique_ptr<ListWorld> g_world;
ListWorld &world()
{
    if (!g_world)
        g_world = std::make_unique<ListWorld>();
    return *g_world;
}

using FileList = ZTRecordList<FilesStore, CorvaneFile>;

ZTRecordListParams listParams(ViewType type)
{
    return {.parentId = kListFolder,
            .viewType = type,
            .pageSize = 0,
            .fixedFields = {},
            .fields = kListFields,
            .fakeMetadataDefinitions = listDefinitions(),
            .showLock = true,
            .pagerDebounce = 0ms};
}

// Makes the list and runs it to its first painted frame.
FileList *firstPaint(ViewType type)
{
    ListWorld &w = world();
    auto *list =
        new FileList(componentContextOf(*w.scope), listParams(type), *w.store, w.host.get());
    w.host->layout()->addWidget(list);
    drainMicrotasks();
    list->pager()->recomputeNow();
    // A layout shows and places a widget added to a shown parent on a later turn, and the list
    // may have its rows before any turn passes.
    while (list->model()->rowCount() < kListRecords || !list->view()->isVisible() ||
           list->view()->viewport()->height() == 0)
        QCoreApplication::processEvents();
    list->view()->viewport()->repaint();
    return list;
}

// In a host of its own when given (a window of the same size), else in the list's.
QAbstractItemView *bareFirstPaint(ViewType type, QWidget *host = nullptr)
{
    ListWorld &w = world();
    if (!host)
        host = w.host.get();
    auto *model = new BareModel(w.bareRecords(), 1 + int(kListFields.size()));
    QAbstractItemView *view = nullptr;
    if (type == ViewType::tile) {
        auto *tiles = new QListView(host);
        tiles->setViewMode(QListView::IconMode);
        tiles->setUniformItemSizes(true);
        tiles->setGridSize(BareTileDelegate::kTile);
        tiles->setItemDelegate(new BareTileDelegate(tiles));
        view = tiles;
    } else {
        auto *table = new QTableView(host);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(42);
        view = table;
    }
    model->setParent(view);
    view->setModel(model);
    host->layout()->addWidget(view);
    view->show();
    view->viewport()->repaint();
    return view;
}

void scrollFrame(QAbstractItemView *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
    view->viewport()->repaint();
}

void listFirstPaint(benchmark::State &state, ViewType type)
{
    delete firstPaint(type); // warm
    for (auto _ : state) {
        FileList *list = firstPaint(type);
        state.PauseTiming();
        delete list;
        drainMicrotasks();
        state.ResumeTiming();
    }
}
void bareFirstPaintOf(benchmark::State &state, ViewType type)
{
    delete bareFirstPaint(type);
    for (auto _ : state) {
        QAbstractItemView *view = bareFirstPaint(type);
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
void listScroll(benchmark::State &state, ViewType type)
{
    FileList *list = firstPaint(type);
    scrollFrame(list->view());
    for (auto _ : state)
        scrollFrame(list->view());
    delete list;
    drainMicrotasks();
}
void bareScroll(benchmark::State &state, ViewType type)
{
    QAbstractItemView *view = bareFirstPaint(type);
    scrollFrame(view);
    for (auto _ : state)
        scrollFrame(view);
    delete view;
}

void BM_ListFirstPaintTable(benchmark::State &s)
{
    listFirstPaint(s, ViewType::table);
}
void BM_ListFirstPaintGrid(benchmark::State &s)
{
    listFirstPaint(s, ViewType::grid);
}
void BM_ListFirstPaintTiles(benchmark::State &s)
{
    listFirstPaint(s, ViewType::tile);
}
void BM_BareFirstPaintTable(benchmark::State &s)
{
    bareFirstPaintOf(s, ViewType::table);
}
void BM_BareFirstPaintTiles(benchmark::State &s)
{
    bareFirstPaintOf(s, ViewType::tile);
}
void BM_ListScrollTable(benchmark::State &s)
{
    listScroll(s, ViewType::table);
}
void BM_ListScrollGrid(benchmark::State &s)
{
    listScroll(s, ViewType::grid);
}
void BM_ListScrollTiles(benchmark::State &s)
{
    listScroll(s, ViewType::tile);
}
void BM_BareScrollTable(benchmark::State &s)
{
    bareScroll(s, ViewType::table);
}
void BM_BareScrollTiles(benchmark::State &s)
{
    bareScroll(s, ViewType::tile);
}

BENCHMARK(BM_ListFirstPaintTable)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstPaintGrid)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFirstPaintTiles)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFirstPaintTable)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFirstPaintTiles)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollTable)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollGrid)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollTiles)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScrollTable)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareScrollTiles)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

// A scrolled frame of the list and of its bare peer in turns, each in a window of the same size,
// so that both meet the machine in the same state (the bare tiles' own frame moved 0.2-0.5 ms
// between runs): the median of each over the turns.
void printScrollInTurns(ViewType type, const char *label)
{
    constexpr int kTurns = 301;
    QWidget host;
    new QVBoxLayout(&host);
    host.resize(world().host->size());
    host.show();
    FileList *list = firstPaint(type);
    QAbstractItemView *bare = bareFirstPaint(type, &host);
    scrollFrame(list->view());
    scrollFrame(bare);
    const auto timed = [](QAbstractItemView *view) {
        const auto start = std::chrono::steady_clock::now();
        scrollFrame(view);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> listed;
    std::vector<double> bared;
    for (int turn = 0; turn < kTurns; ++turn) {
        listed.push_back(timed(list->view()));
        bared.push_back(timed(bare));
    }
    delete bare;
    delete list;
    drainMicrotasks();
    bench::printRatio(label, bench::median(listed), bench::median(bared), "goal at most 2");
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The heap a shown list or bare view holds beyond the store, as the median of three.
void printHeap()
{
    std::vector<double> list;
    std::vector<double> bare;
    for (int run = 0; run < 3; ++run) {
        drainMicrotasks();
        size_t before = heapInUse();
        FileList *shown = firstPaint(ViewType::table);
        list.push_back(double(heapInUse() - before));
        delete shown;
        drainMicrotasks();
        before = heapInUse();
        QAbstractItemView *view = bareFirstPaint(ViewType::table);
        bare.push_back(double(heapInUse() - before));
        delete view;
    }
    std::sort(list.begin(), list.end());
    std::sort(bare.begin(), bare.end());
    std::printf("figure: %-52s %6.2fx  (%.1f MB / %.1f MB; goal at most 1.5)\n",
                "heap: list / bare model and view", list[1] / bare[1], list[1] / 1e6,
                bare[1] / 1e6);
}

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    using zt::bench::printRatio;
    printRatio(summary, "first paint: table / bare table", "BM_ListFirstPaintTable",
               "BM_BareFirstPaintTable", "goal at most 2");
    printRatio(summary, "first paint: grid / bare table", "BM_ListFirstPaintGrid",
               "BM_BareFirstPaintTable", "goal at most 2");
    printRatio(summary, "first paint: tiles / bare list view", "BM_ListFirstPaintTiles",
               "BM_BareFirstPaintTiles", "goal at most 2");
    printRatio(summary, "scrolled frame: table / bare table", "BM_ListScrollTable",
               "BM_BareScrollTable", "goal at most 2");
    printRatio(summary, "scrolled frame: grid / bare table", "BM_ListScrollGrid",
               "BM_BareScrollTable", "goal at most 2");
    printRatio(summary, "scrolled frame: tiles / bare list view", "BM_ListScrollTiles",
               "BM_BareScrollTiles", "goal at most 2");
    if (summary.seconds("BM_ListScrollTiles") && summary.seconds("BM_BareScrollTiles"))
        zt::printScrollInTurns(zt::ViewType::tile,
                               "scrolled frame: tiles / bare list view, in turns");
    zt::printHeap();
    zt::g_world.reset();
    return 0;
}
