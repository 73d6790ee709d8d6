// A table of 1,000 files of one folder, each with a store-data link to one of the demo tenant's
// store files, whose files and folders are in the stores' caches before anything is timed: from
// making the list until the window's first update that drew its rows has ended, against the same
// table with a plain text column. The loopback test server runs as a process of its own; anna
// of Porvelt is signed in; the window is offscreen. Each timed paint is checked to show every
// row's path from the caches, and the window stays a moment after it with a stack service in
// its scope that counts the calls the cells make. Goals: the link column takes at most 1.5x the
// text column, and no file stack is asked.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_metadata_form.h"
#include "../common/bench_summary.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace zt::bench::metadata_links {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kCustomer = 2;
constexpr qint64 kFolder = 64900;
constexpr qint64 kFirstRecord = 65000;
constexpr qint64 kFirstDefinition = 64000;
constexpr qint64 kFirstValue = 66000;
constexpr int kRecords = 1000;
// The demo tenant's store files (1001.json and on) in its top-level folder "DNA".
constexpr qint64 kFirstStore = 1240;
constexpr int kStores = 9;
constexpr qint64 kStoresFolder = 1004;

const QString kLinkField = u"bench_winkel"_s;
const QString kTextField = u"bench_tekst"_s;

// The link and the text of record i; the text is as long as a shown path.
QList<BenchField> fieldsOf(int i)
{
    return {{.name = kLinkField.toUtf8(),
             .valueType = "int",
             .inputType = "DnaLink",
             .value = '"' + QByteArray::number(kFirstStore + i % kStores) + '"'},
            {.name = kTextField.toUtf8(),
             .valueType = "String",
             .inputType = "TextInput",
             .value = "\"DNA/100" + QByteArray::number(i % kStores) + ".json, Porvelt\""}};
}

QByteArray benchRecords()
{
    QByteArray files;
    for (int i = 0; i < kRecords; ++i)
        files += (i ? ",\n" : "") +
                 fileJsonOf(kFirstRecord + i, "winkel-" + QByteArray::number(1000 + i) + ".pdf",
                            kFolder, fieldsOf(i), kFirstDefinition, kFirstValue + 2 * i);
    const QByteArray folder =
        "{\"id\": " + QByteArray::number(kFolder) +
        ", \"customerId\": 2, \"name\": \"Winkellinks\", \"active\": true, \"version\": 1, "
        "\"createdAt\": \"2026-01-02T03:04:05.000Z\", \"updatedAt\": "
        "\"2026-01-02T03:04:05.000Z\", \"sortKey\": \"winkellinks\", "
        "\"metadataDefinitionIds\": [], \"metadata\": [], \"userGroupIds\": []}";
    return "{\"CorvaneMetadataDefinition\": [" + definitionsJsonOf(fieldsOf(0), kFirstDefinition) +
           "], \"CorvaneFolder\": [" + folder + "], \"CorvaneFile\": [" + files + "]}";
}

SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static DemoServer server(
        demoFixturesWith(fixtures, u"bench_metadata_links.json"_s, benchRecords()));
    static SignedInWorld *instance = annaSignedIn(server.address());
    return instance;
}

// The program's stack service with its calls counted.
class CountingStacks final : public IFolderStackService
{
public:
    explicit CountingStacks(Client &client)
        : m_stacks(client)
    {}
    QCoro::Task<CallResult<QList<CorvaneFolder>>> folderStack(qint64 customerId,
                                                              qint64 folderId) override
    {
        ++folderCalls;
        return m_stacks.folderStack(customerId, folderId);
    }
    QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>> fileStack(qint64 customerId,
                                                                             qint64 fileId) override
    {
        ++fileCalls;
        return m_stacks.fileStack(customerId, fileId);
    }
    int fileCalls = 0;
    int folderCalls = 0;

private:
    StorageUsageService m_stacks;
};

CountingStacks *g_stacks = nullptr;

// The server, the sign-in, the definitions, the table's files, the stores' files and their
// folder in the caches, before the first table is timed.
void prepare()
{
    static const bool prepared = [] {
        const ZTProvider &scope = world()->controller->scope();
        loadDefinitions(scope.read<MetadataDefinitionsStore>(), kCustomer, kFirstDefinition + 1);
        auto &files = scope.read<FilesStore>();
        auto &folders = scope.read<FoldersStore>();
        waitFor([&]() -> QCoro::Task<> {
            co_await folders.fetchById(kFolder);
            co_await folders.fetchById(kStoresFolder);
            co_await files.fetch(kFolder);
            for (int i = 0; i < kStores; ++i)
                co_await files.fetchById(kFirstStore + i);
        }());
        if (files.findByParentId(kFolder).size() != kRecords ||
            !files.findById(kFirstStore + kStores - 1) || !folders.findById(kStoresFolder))
            std::fprintf(stderr, "the bench records were not cached\n");
        g_stacks = new CountingStacks(*world()->client);
        return true;
    }();
    (void)prepared;
}

using FileList = ZTRecordList<FilesStore, CorvaneFile>;

// Whether the field's cell of every row the view shows has its text, none of them waiting for a
// stack; the first row's text is kept for the figures.
QHash<QString, QString> g_shownText;
bool allShownResolved(const FileList &list, const QString &field)
{
    const QAbstractItemView &view = *list.view();
    const int first = view.indexAt(QPoint(1, 1)).row();
    const int last = view.indexAt(QPoint(1, view.viewport()->height() - 2)).row();
    if (first < 0)
        return false;
    for (int row = first; row <= (last < 0 ? list.model()->rowCount() - 1 : last); ++row) {
        const QHash<QString, ZTMetadataCell> *cells = list.model()->cellsAt(row);
        if (!cells)
            return false;
        const auto cell = cells->constFind(field);
        if (cell == cells->cend() || cell->state || cell->text.isEmpty())
            return false;
        if (row == first)
            g_shownText[field] = cell->text;
    }
    return true;
}

// Seconds from making the list of that column until the end of the first update that drew its
// rows; negative when they were not shown.
double showOnce(const QString &field)
{
    const ZTProvider &scope = world()->controller->scope();
    auto window = std::make_unique<QWidget>();
    auto *own = new ZTProvider(window.get(), &scope);
    own->provideExternal<IFolderStackService>(g_stacks);
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    window->resize(1280, 768);
    window->show();
    settle();

    QElapsedTimer clock;
    FileList *list = nullptr;
    FirstContentPaint watch(
        *window,
        [&list]() -> QWidget * {
            return list && list->model()->rowCount() >= kRecords ? list->view() : nullptr;
        },
        clock);
    qApp->installEventFilter(&watch);
    clock.start();
    list = new FileList(componentContextOf(*own),
                        {.parentId = kFolder,
                         .viewType = ViewType::table,
                         .pageSize = 0,
                         .fixedFields = {},
                         .fields = {field},
                         .pagerDebounce = 0ms},
                        scope.read<FilesStore>(), window.get());
    column->addWidget(list);
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    // Checked after the clock stopped: painted from the caches, nothing left to ask.
    const bool resolved = shown && allShownResolved(*list, field);
    if (shown && !resolved)
        std::fprintf(stderr, "a shown cell of %s had no text of its own\n", qPrintable(field));
    // Time for whatever the shown cells would ask, so that the stack calls are all counted.
    settle();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainMicrotasks();
    return resolved ? double(watch.paintedAt) / 1e9 : -1;
}

void measure(benchmark::State &state, const QString &field)
{
    prepare();
    measureFirstPaint(state, [&field] { return showOnce(field); });
}

void BM_FirstPaintStoreLinkColumn(benchmark::State &state)
{
    measure(state, kLinkField);
}

void BM_FirstPaintTextColumn(benchmark::State &state)
{
    measure(state, kTextField);
}

BENCHMARK(BM_FirstPaintStoreLinkColumn)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintTextColumn)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void printFigures(const Summary &summary)
{
    for (const auto &[name, what] :
         {std::pair{"BM_FirstPaintStoreLinkColumn", "1,000 rows with a store link until painted"},
          std::pair{"BM_FirstPaintTextColumn", "1,000 rows with a text until painted"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms\n", what, *seconds * 1e3);
    }
    printRatio(summary, "store link column / text column", "BM_FirstPaintStoreLinkColumn",
               "BM_FirstPaintTextColumn", "goal at most 1.5");
    std::printf("figure: %-52s %s\n", "first link path shown",
                qPrintable(g_shownText.value(kLinkField)));
    if (g_stacks) {
        std::printf("figure: %-52s %6d     (goal 0)\n", "file stacks asked", g_stacks->fileCalls);
        std::printf("figure: %-52s %6d\n", "folder stacks asked", g_stacks->folderCalls);
    }
}

} // namespace
} // namespace zt::bench::metadata_links

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::metadata_links::printFigures(summary);
    return 0;
}
