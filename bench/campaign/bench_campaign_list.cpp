// The campaign item list over an order folder of 300 PDFs with the rq edition's eight columns
// (offscreen, the records in a FilesStore): from making the list with the campaign's rules,
// filters, tint and cells to its first painted frame, and a keystroke in the search field (a
// new first filter) until the page repaints, against a bare record list of the same rows and
// columns, paging and sorting in the same process: first paint, and its filter change.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "../common/bench_uploader_world.h"
#include "application/applications/campaign/zt_campaign_item_list.h"
#include "core/campaign/zt_campaign_list_rules.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// At ten rows a page this makes 30 pages, so both lists have to page and sort far more than they
// paint.
constexpr int kOrderItems = 300;
constexpr qint64 kOrderCustomer = 3;
constexpr qint64 kOrderFolder = 700;
// The rq edition's columns (list B), each with its definition.
const QStringList kOrderColumns = {u"name"_s,
                                   u"campaignItemDescription"_s,
                                   u"campaignItemKind"_s,
                                   u"campaignProductionSize"_s,
                                   u"campaignItemOrderAmount"_s,
                                   u"campaignItemOrder"_s,
                                   u"campaignItemOrderAmountOriginalViewer"_s,
                                   u"campaignItemOrderAmountFixed"_s};

// Builds a definition per column, with ids running down from -1 to -8. The type follows from the
// name: the two flags are check boxes, the two amounts integers and the other four text.
QList<CorvaneMetadataDefinition> orderDefinitions()
{
    QList<CorvaneMetadataDefinition> out;
    qint64 id = -1;
    for (const QString &name : kOrderColumns) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id--;
        d.name = name;
        const bool flag = name == u"campaignItemOrder" || name == u"campaignItemOrderAmountFixed";
        // campaignItemOrderAmountFixed starts with the same prefix as the amounts, so the flags
        // have to be excluded here or it would become an integer column.
        const bool number = name.startsWith(u"campaignItemOrderAmount") && !flag;
        d.inputType = flag ? u"CheckBox"_s : number ? u"IntegerInput"_s : u"TextInput"_s;
        d.valueType = flag ? u"bool"_s : number ? u"int"_s : u"String"_s;
        d.active = true;
        out.append(d);
    }
    return out;
}

// The values cycle with i, so the records are the same in each run. Item 7 becomes item-007.pdf,
// an Affiche of size A2 with amount 3, ordered and fixed.
CorvaneFile orderItem(int i)
{
    CorvaneFile file = benchFileRecord(i);
    file.parentId = kOrderFolder;
    // Padded to three digits, which the search terms of keystroke depend on to match equally many
    // items.
    file.name = u"item-%1.pdf"_s.arg(i, 3, 10, QChar(u'0'));
    file.setField(u"campaignItemDescription"_s, u"Affiche %1"_s.arg(i));
    file.setField(u"campaignItemKind"_s, i % 2 ? u"Affiche"_s : u"Folder"_s);
    file.setField(u"campaignProductionSize"_s, u"A%1"_s.arg(i % 5));
    file.setField(u"campaignItemOrderAmount"_s, qint64(i % 4));
    file.setField(u"campaignItemOrder"_s, i % 3 != 0);
    file.setField(u"campaignItemOrderAmountOriginalViewer"_s, qint64(i % 4));
    file.setField(u"campaignItemOrderAmountFixed"_s, i % 7 == 0);
    return file;
}

struct OrderWorld
{
    // Declared first because the store is built on its client and bus, and so must be destroyed
    // before them.
    bench::UploaderWorld signedIn{kOrderCustomer};
    std::unique_ptr<FilesStore> store;
    std::unique_ptr<QWidget> host;
    ZTProvider *scope = nullptr;
    ZTListFilteringModel<CorvaneFile> filtering;

    OrderWorld()
    {
        // The answers are filled in before the first fetch, under each record's own id. The fetch
        // loop below asks for 1000 + i, so benchFileRecord has to number its records that way.
        for (int i = 0; i < kOrderItems; ++i) {
            const CorvaneFile file = orderItem(i);
            benchFileAnswers().emplace(*file.id, file.toJsonText());
        }
        // With both delays at 0, draining the microtasks is enough to settle the store and no
        // timer has to run out.
        store = std::make_unique<FilesStore>(
            *signedIn.client, signedIn.bus, signedIn.session(), std::nullopt,
            FilesStore::Options{.delays = RecordStoreDelays{.notifyMs = 0, .storageReportMs = 0},
                                .findById = benchAnswerFindById});
        signedIn.bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        for (int i = 0; i < kOrderItems; ++i)
            store->fetchById(1000 + i, {.ifNotPresent = false});
        // The fetches above are not awaited one by one; this runs the work they queued before a
        // list is made on the store.
        drainMicrotasks();
        host = std::make_unique<QWidget>();
        scope = new ZTProvider(host.get());
        scope->provideExternal<FilesStore>(store.get());
        scope->provideExternal<ZTUserInfoModel>(signedIn.users.get());
        scope->provideExternal<ZTEventBus>(&signedIn.bus);
        scope->provideExternal(&filtering);
        new QVBoxLayout(host.get());
        host->resize(1400, 900);
        // The window is shown once here, so that its creation is not part of a list's first paint.
        host->show();
        QCoreApplication::processEvents();
    }
};

// Built on first use, since it holds widgets and needs the application object. That first use is
// an untimed warm-up call, and main resets it before the application goes.
std::unique_ptr<OrderWorld> g_orderWorld;
OrderWorld &world()
{
    if (!g_orderWorld)
        g_orderWorld = std::make_unique<OrderWorld>();
    return *g_orderWorld;
}

using FileList = ZTRecordList<FilesStore, CorvaneFile>;

// What both lists share: the folder, ten a page, the columns and their definitions, sorting.
ZTRecordListParams bareParams()
{
    return {.parentId = kOrderFolder,
            .viewType = ViewType::table,
            .pageSize = 10,
            .pageLinks = 5,
            .fixedFields = {},
            .fields = kOrderColumns,
            .fakeMetadataDefinitions = orderDefinitions(),
            .showThumbnail = true,
            .pagerDebounce = 0ms};
}

// A store's placed order: read-only, the order icons, the tint and the PDF and distribution
// filters.
ZTRecordListParams campaignParams()
{
    ZTCampaignFacts f;
    f.storeUser = true;
    f.campaignGroup = true;
    f.validDnaUser = true;
    f.published = true;
    f.yearSelected = true;
    f.weekId = 20;
    f.weekActive = true;
    f.orderFolderId = kOrderFolder;
    f.orderFolderClosed = true;
    ZTCampaignListShape shape;
    shape.parentId = kOrderFolder;
    shape.ready = true;
    shape.fields = kOrderColumns;
    shape.readOnly = true;
    shape.orderFolderId = kOrderFolder;
    // Starts from the bare list's parameters, so that the two lists differ only in what the
    // campaign rules add.
    ZTRecordListParams params = bareParams();
    applyCampaignListShape(params, shape, f, {});
    // Set again after the rules were applied, so that both lists page without a wait whatever the
    // rules put there.
    params.pagerDebounce = 0ms;
    return params;
}

// Names a field for two of the four filters, with no values chosen, so the campaign's filter code
// runs on each recompute. The array is captured by value because the filter outlives this call.
// firstPaint waits for ten rows, so at least ten items have to pass.
void setPdfFilter()
{
    std::array<ZTCampaignDistributionFilter, 4> filters;
    filters[0] = {u"campaignItemKind"_s, {}};
    filters[1] = {u"campaignProductionSize"_s, {}};
    world().filtering.setListFilterImpl2([filters](const QList<RecordPtr<CorvaneFile>> &items) {
        return campaignFilterPdf(items, filters);
    });
}

// Makes a list and returns once its first page is painted; the caller deletes it. Both filter
// slots are set on each call, because the filtering model is shared by all four benchmarks and
// would otherwise keep the last one's filters.
FileList *firstPaint(bool campaign)
{
    OrderWorld &w = world();
    if (campaign)
        setPdfFilter();
    else
        w.filtering.setListFilterImpl2({});
    w.filtering.setListFilterImpl1({});
    auto *list = new FileList(componentContextOf(*w.scope),
                              campaign ? campaignParams() : bareParams(), *w.store, w.host.get());
    w.host->layout()->addWidget(list);
    drainMicrotasks();
    // Computes the page at once instead of leaving it to the pager's own timing.
    list->pager()->recomputeNow();
    // Waits for a full page of ten rows and a visible view with some height, since a repaint
    // before that would not draw the page. The view is tested for null before it is used.
    while (list->model()->rowCount() < 10 || !list->view() || !list->view()->isVisible() ||
           list->view()->viewport()->height() == 0)
        QCoreApplication::processEvents();
    // repaint() draws before it returns, where update() would only post a request, so the frame
    // falls within the measured time.
    list->view()->viewport()->repaint();
    return list;
}

// A keystroke in the search field: a new first filter on the names, until the page repaints.
int g_keystroke = 0;
void keystroke(FileList *list)
{
    // Runs through item-1, item-2, item-0 and round again, so each keystroke differs from the one
    // before. Names run from item-000 to item-299, so each term keeps 100 of the 300 items and the
    // work stays even.
    const QString typed = u"item-%1"_s.arg(++g_keystroke % 3);
    world().filtering.setListFilterImpl1([typed](const QList<RecordPtr<CorvaneFile>> &items) {
        QList<RecordPtr<CorvaneFile>> kept;
        for (const RecordPtr<CorvaneFile> &item : items) {
            if (item->name.contains(typed, Qt::CaseInsensitive))
                kept.append(item);
        }
        return kept;
    });
    // The filter change is passed on first, then the page is computed from it and the resulting
    // events are handled, so the repaint shows the new rows.
    drainMicrotasks();
    list->pager()->recomputeNow();
    QCoreApplication::processEvents();
    list->view()->viewport()->repaint();
}

// The first list is made untimed, which also builds the shared world. After that only firstPaint
// is timed.
void paintOf(benchmark::State &state, bool campaign)
{
    delete firstPaint(campaign); // warm
    drainMicrotasks();
    for (auto _ : state) {
        FileList *list = firstPaint(campaign);
        // Deleting the list and running what it leaves queued stays off the clock, and the next
        // list starts alone in the window.
        state.PauseTiming();
        delete list;
        drainMicrotasks();
        state.ResumeTiming();
    }
}
// One list serves all iterations, after one untimed keystroke. Both variants get the same name
// filter; the campaign list also keeps its PDF filter in the second slot.
void keystrokeOf(benchmark::State &state, bool campaign)
{
    FileList *list = firstPaint(campaign);
    keystroke(list);
    for (auto _ : state)
        keystroke(list);
    delete list;
    drainMicrotasks();
}

void BM_CampaignListFirstPaint(benchmark::State &s)
{
    paintOf(s, true);
}
void BM_BareListFirstPaint(benchmark::State &s)
{
    paintOf(s, false);
}
void BM_CampaignListKeystroke(benchmark::State &s)
{
    keystrokeOf(s, true);
}
void BM_BareListFilterChange(benchmark::State &s)
{
    keystrokeOf(s, false);
}

// Real time is reported instead of CPU time, because the figure wanted is how long a user waits.
BENCHMARK(BM_CampaignListFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampaignListKeystroke)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListFilterChange)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    using zt::bench::printRatio;
    // The results are picked by benchmark name, so renaming one of the functions means changing
    // the string here too.
    printRatio(summary, "campaign list / bare list, first painted frame",
               "BM_CampaignListFirstPaint", "BM_BareListFirstPaint", "goal at most 1.3");
    printRatio(summary, "campaign keystroke / bare filter change, repainted page",
               "BM_CampaignListKeystroke", "BM_BareListFilterChange", "goal at most 1.3");
    // The world holds a QWidget, which must be gone before app is destroyed at the end of main;
    // left to static destruction it would go after it.
    zt::g_orderWorld.reset();
    zt::drainMicrotasks();
    return 0;
}
