// The shop catalogue. Three figures:
// - 2,001 folders of a shop tree as the server answers them, to the drawer's blocks (goal under
//   5 ms);
// - a group of 5,000 shop items with the demo's order fields (the description and the order
//   button), cached in the files store: selecting it in the catalogue's one record list (shop
//   tiles, a 200 high preview, live order widgets on the tiles in view) until the window's first
//   update that drew them has ended, against a bare icon-mode QListView over the same records,
//   filtered and sorted by the same tests in a plain loop, whose delegate draws the same preview
//   and two lines on a tile of the same size (goal at most 2x);
// - a keystroke in the catalogue's search box (its delay 0: the box waits 1 s after the last
//   key on purpose) until the filtered tiles have painted, against the bare view's model
//   filtered by "name contains" the same text in a plain loop and painted (goal at most 1.5x);
//   each side first finishes what it does for the last keystroke.
// The loopback test server runs as a process of its own; anna of Porvelt is signed in; the
// window is offscreen.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_metadata_form.h"
#include "../common/bench_summary.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/metadata/input_types.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/shop/zt_shop_tile_fields.h"
#include "core/shop/zt_shop_tree.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace zt::bench_shop_catalogue {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using bench::FirstContentPaint;
using bench::runUntil;
using bench::waitFor;

// A shop of 2,001 folders: the shop folder, 40 groups of 49 item folders each, one item per
// folder, as the tree's answer holds them (one node with the rest below it).
QList<JsonBlob> shopTreeAnswer()
{
    QString text = QStringLiteral(R"({"@rid": 1, "name": "Shop", "count": 0, "children": [)");
    qint64 id = 2;
    for (int group = 0; group < 40; ++group) {
        if (group)
            text += u',';
        text += QStringLiteral(R"({"@rid": %1, "name": "Groep %2", "count": 0, "children": [)")
                    .arg(id++)
                    .arg(group);
        for (int leaf = 0; leaf < 49; ++leaf) {
            if (leaf)
                text += u',';
            text += QStringLiteral(
                        R"({"@rid": %1, "name": "Artikelen %2", "count": 1, "children": []})")
                        .arg(id++)
                        .arg(leaf);
        }
        text += QStringLiteral("]}");
    }
    text += QStringLiteral("]}");
    return {JsonBlob::fromString(text)};
}

void BM_TreeToBlocks(benchmark::State &state)
{
    const QList<JsonBlob> answer = shopTreeAnswer();
    qsizetype blocks = 0;
    for (auto _ : state) {
        const QList<ZTShopTreeNode> nodes = ZTShopTreeNode::listOf(answer);
        const auto made = ZTShopTree::blocksOf(ZTShopTree::itemsOf(nodes));
        blocks = made.size();
        benchmark::DoNotOptimize(made);
    }
    if (blocks != 41)
        state.SkipWithError("the tree did not give 41 blocks");
}
BENCHMARK(BM_TreeToBlocks)->Unit(benchmark::kMicrosecond);

// ---- the group of 5,000 items.

constexpr qint64 kCustomer = 2;
constexpr qint64 kGroup = 83900;
constexpr qint64 kFirstItem = 84000;
constexpr qint64 kFirstValue = 90000;
constexpr int kItems = 5000;
// The demo's shop definitions the flyers carry: the description and the order button.
constexpr qint64 kDescription = 1445;
constexpr qint64 kOrderButton = 1441;
const QStringList kRegions{u"noord"_s, u"oost"_s, u"zuid"_s, u"west"_s, u"midden"_s};
// The keystrokes alternate, so each changes what is kept (a fifth of the items each).
const QStringList kTyped{u"noor"_s, u"oost"_s};

QByteArray itemJson(int i)
{
    const QByteArray id = QByteArray::number(kFirstItem + i);
    const QByteArray name = "Flyer " + QByteArray::number(10000 + i) + " " +
                            kRegions[i % kRegions.size()].toUtf8() + ".pdf";
    return "{\"id\": " + id + ", \"customerId\": 2, \"name\": \"" + name +
           "\", \"active\": true, \"version\": 1, \"createdAt\": \"2026-01-02T03:04:05.000Z\", "
           "\"updatedAt\": \"2026-01-02T03:04:05.000Z\", \"parentId\": " +
           QByteArray::number(kGroup) + ", \"sortKey\": \"" + name.toLower() +
           "\", \"metadataDefinitionIds\": [" + QByteArray::number(kDescription) + ", " +
           QByteArray::number(kOrderButton) +
           "], \"metadata\": [{\"id\": " + QByteArray::number(kFirstValue + i) +
           ", \"customerId\": 2, \"belongsToId\": " + id +
           ", \"definitionId\": " + QByteArray::number(kDescription) +
           ", \"key\": \"media_omschrijving\", \"value\": \"Flyer op zijdeglans papier\", "
           "\"type\": \"String\"}], \"userGroupIds\": []}";
}

QByteArray benchRecords()
{
    QByteArray files;
    for (int i = 0; i < kItems; ++i)
        files += (i ? ",\n" : "") + itemJson(i);
    const QByteArray group =
        "{\"id\": " + QByteArray::number(kGroup) +
        ", \"customerId\": 2, \"name\": \"Flyers in bulk\", \"active\": true, \"version\": 1, "
        "\"createdAt\": \"2026-01-02T03:04:05.000Z\", \"updatedAt\": "
        "\"2026-01-02T03:04:05.000Z\", \"sortKey\": \"flyers in bulk\", "
        "\"metadataDefinitionIds\": [], \"metadata\": [], \"userGroupIds\": []}";
    return "{\"CorvaneFolder\": [" + group + "], \"CorvaneFile\": [" + files + "]}";
}

bench::SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static bench::DemoServer server(
        bench::demoFixturesWith(fixtures, u"bench_shop_catalogue.json"_s, benchRecords()));
    static bench::SignedInWorld *instance = bench::annaSignedIn(server.address());
    return instance;
}

const ZTProvider &rootScope()
{
    return world()->controller->scope();
}

// The tiles' fields as the catalogue works them out, and the definitions the list hides.
QStringList g_fields;
QStringList g_hidden;
QSize g_tile;

using FileList = ZTRecordList<FilesStore, CorvaneFile>;

// The catalogue's list before a group is selected: the tab makes it once, for no folder.
ZTRecordListParams catalogueParams()
{
    return {.parentId = 0,
            .viewType = ViewType::shop,
            .ready = true,
            .pageSize = 0,
            .fields = g_fields,
            .hiddenFields = g_hidden,
            .thumbnailSize = 200,
            .sortAscending = true,
            .showContent = true,
            .pagerDebounce = 0ms};
}

// A window of its own under the program's scope, with the search's filtering model above the
// list as the catalogue provides it.
struct Window
{
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    ZTProvider *scope = new ZTProvider(widget.get(), &rootScope());
    ZTListFilteringModel<CorvaneFile> filtering;
    QVBoxLayout *column = new QVBoxLayout(widget.get());

    Window()
    {
        scope->provideExternal(&filtering);
        column->setContentsMargins(0, 0, 0, 0);
        widget->resize(1280, 800);
        widget->show();
        bench::settle();
    }
    ~Window()
    {
        widget.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drainMicrotasks();
    }
};

// The live order widgets the tiles in view carry (the viewport's children).
bool hasOrderWidgets(const QAbstractItemView &view)
{
    return !view.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// The list shows that many tiles with the order widgets of those in view.
QWidget *shownTiles(const FileList *list, int rows)
{
    if (!list || list->model()->rowCount() != rows)
        return nullptr;
    QAbstractItemView *view = list->view();
    return view && hasOrderWidgets(*view) ? view : nullptr;
}

void prepare()
{
    static const bool prepared = [] {
        auto &definitions = rootScope().read<MetadataDefinitionsStore>();
        bench::loadDefinitions(definitions, kCustomer, kOrderButton);
        auto &files = rootScope().read<FilesStore>();
        waitFor([&]() -> QCoro::Task<> { co_await files.fetch(kGroup); }());
        if (files.findByParentId(kGroup).size() != kItems)
            std::fprintf(stderr, "the bench items were not cached\n");
        g_fields = ZTShopTileFields::of(definitions.findCached(definitions.findIds({})),
                                        InputTypes::instance(), ZTShopTileFields::Hook{});
        g_hidden = definitions.findExcludedViewerFieldsForViewType(registryMetadataComponents(),
                                                                   ViewType::shop);
        // The bare tiles take the size of the list's.
        Window window;
        auto *list = new FileList(componentContextOf(*window.scope), catalogueParams(), files,
                                  window.widget.get());
        window.column->addWidget(list);
        ZTRecordListParams params = list->params();
        params.parentId = kGroup;
        list->setParams(std::move(params));
        runUntil([&] { return shownTiles(list, kItems) != nullptr; }, 30'000);
        if (QAbstractItemView *view = list->view(); view && list->model()->rowCount() > 0)
            g_tile = view->visualRect(list->model()->index(0, 0)).size();
        if (g_tile.isEmpty())
            std::fprintf(stderr, "the list showed no tile\n");
        return true;
    }();
    (void)prepared;
}

// Seconds from the selection of the group in the catalogue's list until the end of the first
// update that drew its tiles with their order widgets; negative when they were not shown.
double selectOnce()
{
    Window window;
    auto *list = new FileList(componentContextOf(*window.scope), catalogueParams(),
                              rootScope().read<FilesStore>(), window.widget.get());
    window.column->addWidget(list);
    bench::settle();
    QElapsedTimer clock;
    FirstContentPaint watch(
        *window.widget, [list] { return shownTiles(list, kItems); }, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    ZTRecordListParams params = list->params();
    params.parentId = kGroup;
    list->setParams(std::move(params));
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

// ---- the bare peer.

// The records' shared pointers, text only: the name and the description.
class BareModel final : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const CorvaneFile &file = *m_records[index.row()];
        if (role == Qt::DisplayRole)
            return file.name;
        if (role == Qt::ToolTipRole)
            return file.getString(u"media_omschrijving"_s);
        return {};
    }
    void setRecords(QList<RecordPtr<CorvaneFile>> records)
    {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
    }

private:
    QList<RecordPtr<CorvaneFile>> m_records;
};

// A shop tile of the list's size: the 200 high preview's placeholder, then the name and the
// description, as a plain delegate draws them.
class BareTileDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return g_tile;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect card = option.rect.adjusted(21, 11, -21, 0);
        const QRect preview(card.center().x() - 100, card.top(), 200, 200);
        ZTIconPainter::paint(*painter, QRectF(preview), ZTFileIcons::image, Qt::gray, 84);
        const QFontMetrics metrics = painter->fontMetrics();
        QRect line(card.left(), preview.bottom() + 11, card.width(), 28);
        for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            painter->drawText(
                line, Qt::AlignVCenter | Qt::AlignLeft,
                metrics.elidedText(index.data(role).toString(), Qt::ElideRight, line.width()));
            line.translate(0, 28);
        }
    }
};

// What the list's pager and sorter do to the group, in a plain loop; with a text, the names
// that hold it.
QList<RecordPtr<CorvaneFile>> bareRecords(const QString &typed = {})
{
    const ZTUserInfoModel &users = rootScope().read<ZTUserInfoModel>();
    QList<RecordPtr<CorvaneFile>> kept;
    for (const RecordPtr<CorvaneFile> &file :
         rootScope().read<FilesStore>().findByParentId(kGroup)) {
        if (file->active && ZTFilterMixin::isVisibleForUser(users, *file) &&
            (typed.isEmpty() || file->name.contains(typed, Qt::CaseInsensitive)))
            kept.append(file);
    }
    std::sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        return a->sortString().compare(b->sortString(), Qt::CaseInsensitive) < 0;
    });
    return kept;
}

QListView *bareView(QWidget *parent, BareModel *model)
{
    auto *tiles = new QListView(parent);
    tiles->setViewMode(QListView::IconMode);
    tiles->setFlow(QListView::LeftToRight);
    tiles->setWrapping(true);
    tiles->setResizeMode(QListView::Adjust);
    tiles->setMovement(QListView::Static);
    tiles->setUniformItemSizes(true);
    tiles->setSpacing(10);
    tiles->setItemDelegate(new BareTileDelegate(tiles));
    model->setParent(tiles);
    tiles->setModel(model);
    return tiles;
}

// Seconds from the selection of the group in the bare view until the end of the first update
// that drew its tiles.
double bareSelectOnce()
{
    Window window;
    auto *model = new BareModel;
    QListView *view = bareView(window.widget.get(), model);
    window.column->addWidget(view);
    bench::settle();
    QElapsedTimer clock;
    FirstContentPaint watch(
        *window.widget, [&]() -> QWidget * { return model->rowCount() == kItems ? view : nullptr; },
        clock);
    qApp->installEventFilter(&watch);
    clock.start();
    model->setRecords(bareRecords());
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

void BM_SelectGroupTiles(benchmark::State &state)
{
    prepare();
    bench::measureFirstPaint(state, selectOnce);
}

void BM_SelectGroupBareTiles(benchmark::State &state)
{
    prepare();
    bench::measureFirstPaint(state, bareSelectOnce);
}

// ---- a keystroke.

int expectedFor(const QString &typed)
{
    return int(bareRecords(typed).size());
}

// Runs the event loop until the work a side still does for the last keystroke has ended (quiet
// holds) and the window has been idle a moment after it. The tiles ask for the previews of the
// tiles that came into view once the list has been quiet for a while, and decode the answers:
// a fixed settle often ended before, and the last keystroke's decodes were timed with the next.
void settleAfter(const std::function<bool()> &quiet)
{
    bench::settle();
    for (int round = 0; round < 50 && !quiet(); ++round) {
        runUntil(quiet, 30'000);
        bench::settle();
    }
}

// Each keystroke, the two texts in turns, until the end of the first update that drew the
// content with the rows that text keeps; before each the side is let finish the last one.
void timeKeystrokes(benchmark::State &state, QWidget &window,
                    const std::function<void(const QString &)> &type,
                    const std::function<QWidget *(int rows)> &shown,
                    const std::function<bool()> &quiet)
{
    int turn = 0;
    for (auto _ : state) {
        const QString typed = kTyped[++turn % kTyped.size()];
        const int rows = expectedFor(typed);
        settleAfter(quiet);
        QElapsedTimer clock;
        FirstContentPaint watch(
            window, [&] { return shown(rows); }, clock);
        qApp->installEventFilter(&watch);
        clock.start();
        type(typed);
        const bool painted = runUntil([&] { return watch.painted; }, 30'000);
        qApp->removeEventFilter(&watch);
        if (!painted) {
            state.SkipWithError("the filtered tiles were not shown");
            break;
        }
        state.SetIterationTime(double(watch.paintedAt) / 1e9);
    }
}

// The group shown in the catalogue's list with its search box, the box's texts worked out;
// then each keystroke until the end of the first update that drew the filtered tiles.
void BM_SearchKeystrokeTiles(benchmark::State &state)
{
    prepare();
    Window window;
    auto *search = new ZTListFilterSimple<CorvaneFile>(
        {.filterDelay = 0ms,
         .searchDelay = 0ms,
         .caching = componentContextOf(*window.scope).stores.caching},
        [&window](ZTListFilter<CorvaneFile> filter) {
            window.filtering.setListFilterImpl2(std::move(filter));
        },
        window.widget.get());
    search->watchListed(window.filtering);
    window.column->addWidget(search);
    ZTRecordListParams params = catalogueParams();
    params.parentId = kGroup;
    auto *list = new FileList(componentContextOf(*window.scope), std::move(params),
                              rootScope().read<FilesStore>(), window.widget.get());
    window.column->addWidget(list, 1);
    if (!runUntil([&] { return shownTiles(list, kItems) && !search->isPreparing(); }, 30'000)) {
        state.SkipWithError("the group was not shown");
        return;
    }
    timeKeystrokes(
        state, *window.widget, [search](const QString &typed) { search->searchFor(typed); },
        [list](int rows) { return shownTiles(list, rows); },
        [list] { return !list->cellStates() || list->cellStates()->isIdle(); });
}

// The same keystrokes over the bare view: its model filtered by the names in a plain loop,
// then painted.
void BM_SearchKeystrokeBareTiles(benchmark::State &state)
{
    prepare();
    Window window;
    auto *model = new BareModel;
    QListView *view = bareView(window.widget.get(), model);
    window.column->addWidget(view);
    model->setRecords(bareRecords());
    bench::settle();
    timeKeystrokes(
        state, *window.widget,
        [model](const QString &typed) { model->setRecords(bareRecords(typed)); },
        [model, view](int rows) -> QWidget * { return model->rowCount() == rows ? view : nullptr; },
        [] { return true; }); // nothing of its own goes on after a paint
}

BENCHMARK(BM_SelectGroupTiles)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectGroupBareTiles)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeTiles)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeBareTiles)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

} // namespace zt::bench_shop_catalogue

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    if (const double *seconds = summary.seconds("BM_TreeToBlocks"))
        std::printf("figure: %-52s %6.2f ms  (goal under 5 ms)\n", "2,001 folders to blocks",
                    *seconds * 1e3);
    zt::bench::printRatio(summary, "select 5,000 shop items / bare tiles", "BM_SelectGroupTiles",
                          "BM_SelectGroupBareTiles", "goal at most 2");
    zt::bench::printRatio(summary, "search keystroke / bare tiles filtered",
                          "BM_SearchKeystrokeTiles", "BM_SearchKeystrokeBareTiles",
                          "goal at most 1.5");
    return 0;
}
