// The batch record editor on 300 files of one folder in unique mode, anna of Porvelt signed in
// over the loopback test server in this process (on a thread of its own), offscreen. The 300
// files are made in process: copies of the demo's "folder-oplage-a4.pdf" (2220) with ids
// 2200000-2200299 in a folder 2299 of their own, "oplage" 1 to 300. Figures:
// - opening: from making the slideout until its table has painted with an editor in every row
//   in view (rows are built as they come into view; the records are in the store; the field
//   "oplage" chosen), against the record list's table view of the same 300 files until its
//   first paint (goal at most 3x);
// - the paste of 300 "name<TAB>value" rows until the table has painted again, without the
//   validation it starts on the server (goal under 500 ms);
// - one keystroke in a row editor until its frame has painted (goal under 30 ms).
#include "../common/bench_component_window.h"
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"
#include "application/slideouts/batch_editor/zt_batch_record_table.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace zt::bench_batch_editor {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr int kFiles = 300;
constexpr qint64 kFirstFile = 2200000;
constexpr qint64 kFolder = 2299;
constexpr qint64 kDemoFolder = 2200; // the demo's batch folder, copied as the benchmark's
constexpr qint64 kDemoFile = 2220;
const QString kField = u"oplage"_s;
const QList<qint64> kDefinitionIds{2210, 2211, 2212};

QString fileName(int i)
{
    return u"bench-oplage-%1.pdf"_s.arg(i, 3, 10, QChar(u'0'));
}

JsonMapPtr copyOf(const JsonMapPtr &source)
{
    JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] : *source)
        copy->append(key, value);
    return copy;
}

// The benchmark's folder and its 300 files, written as fixtures are (no pushes).
void addFiles(ServedFixtures &served)
{
    const FixtureWriteOptions quiet{.push = false};
    JsonMapPtr folder = copyOf(served.records.record(u"CorvaneFolder"_s, kDemoFolder));
    folder->set(u"id"_s, kFolder);
    folder->set(u"name"_s, u"Batch benchmark"_s);
    folder->set(u"sortKey"_s, u"batch benchmark"_s);
    served.records.write(u"CorvaneFolder"_s, folder, quiet);
    const JsonMapPtr demo = served.records.record(u"CorvaneFile"_s, kDemoFile);
    for (int i = 0; i < kFiles; ++i) {
        JsonMapPtr file = copyOf(demo);
        file->set(u"id"_s, kFirstFile + i);
        file->set(u"parentId"_s, kFolder);
        file->set(u"name"_s, fileName(i));
        file->set(u"sortKey"_s, fileName(i));
        served.records.write(u"CorvaneFile"_s, file, quiet);
    }
}

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

// Runs the event loop until the condition holds or the time is up; a short timer wakes it.
bool runUntil(const std::function<bool()> &condition, int ms = 60'000)
{
    return bench::runUntil(condition, ms);
}

// Every posted event (layouts, updates) delivered and the window's visible part painted.
void settleAndPaint(QWidget &window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window.repaint();
}

// The window both sides show in, over the signed-in scope, with the components' registry.
struct Window : bench::ComponentWindow
{
    Window()
        : ComponentWindow(g_world->controller->scope(), {1200, 800})
    {}
};

Window *g_window = nullptr;

QList<qint64> fileIds()
{
    QList<qint64> ids;
    for (int i = 0; i < kFiles; ++i)
        ids << kFirstFile + i;
    return ids;
}

// The slideout as the container opens it, in a scroll area as a slideout is shown; it has
// painted its table with the row editors in view once this returns (null when it did not load).
struct Opened
{
    QScrollArea *area = nullptr;
    ZTBatchRecordEditorSlideout *editor = nullptr;
};

Opened openEditor()
{
    ZTBatchRecordEditorParameters parameters;
    parameters.set(u"@class"_s, JsonValue(u"CorvaneFile"_s));
    parameters.setRecordIds(fileIds());
    ZTApplicationInfo info;
    info.componentId = u"bench-batch-editor"_s;
    info.componentTag = ZTComponentTags::batchRecordEditorSlideout;
    info.payload = parameters.toJsonText();
    Opened opened;
    opened.area = new QScrollArea(g_window->host.get());
    opened.area->setWidgetResizable(true);
    g_window->host->layout()->addWidget(opened.area);
    opened.editor = qobject_cast<ZTBatchRecordEditorSlideout *>(ZTBatchRecordEditorSlideout::create(
        componentContextOf(*g_window->scope), info.componentId, info.toMap(), opened.area));
    if (!opened.editor)
        return opened;
    opened.area->setWidget(opened.editor);
    opened.area->show();
    ZTBatchRecordEditorSlideout *editor = opened.editor;
    const bool loaded = runUntil([editor] {
        return editor->isLoaded() && editor->isSettingsLoaded() && !editor->isProcessing();
    });
    if (!loaded || editor->records().size() != kFiles) {
        opened.editor = nullptr;
        return opened;
    }
    // The stored mode is unique after the first opening.
    editor->setMode(ZTBatchRecordEditorMode::unique);
    editor->chooseField(kField);
    settleAndPaint(*g_window->host);
    return opened;
}

void close(Opened &opened)
{
    delete opened.area;
    opened = {};
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using FileList = ZTRecordList<FilesStore, CorvaneFile>;

FileList *listFirstPaint()
{
    const ZTProvider &root = g_world->controller->scope();
    FilesStore &store = root.read<FilesStore>();
    const auto &definitions = root.read<MetadataDefinitionsStore>();
    QList<CorvaneMetadataDefinition> shown;
    for (const qint64 id : kDefinitionIds) {
        if (const auto definition = definitions.findById(id))
            shown << *definition;
    }
    ZTRecordListParams params{.parentId = kFolder,
                              .viewType = ViewType::table,
                              .pageSize = 0,
                              .fields = {kField, u"status"_s, u"opmerking"_s},
                              .fakeMetadataDefinitions = shown,
                              .pagerDebounce = 0ms};
    auto *list = new FileList(componentContextOf(*g_window->scope), std::move(params), store,
                              g_window->host.get());
    g_window->host->layout()->addWidget(list);
    drainMicrotasks();
    list->pager()->recomputeNow();
    runUntil([list] {
        return list->model()->rowCount() >= kFiles && list->view()->isVisible() &&
               list->view()->viewport()->height() > 0;
    });
    settleAndPaint(*g_window->host);
    return list;
}

void BM_ListTableFirstPaint(benchmark::State &state)
{
    delete listFirstPaint(); // warm
    drainMicrotasks();
    for (auto _ : state) {
        FileList *list = listFirstPaint();
        state.PauseTiming();
        const bool shown = list->model()->rowCount() >= kFiles;
        delete list;
        drainMicrotasks();
        if (!shown) {
            state.SkipWithError("the list did not show the files");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_OpenWithEditors(benchmark::State &state)
{
    Opened warm = openEditor();
    close(warm);
    for (auto _ : state) {
        Opened opened = openEditor();
        state.PauseTiming();
        const bool ok =
            opened.editor && opened.editor->recordTable()->editor(kFirstFile) != nullptr;
        close(opened);
        if (!ok) {
            state.SkipWithError("the editor did not open with its row editors");
            break;
        }
        state.ResumeTiming();
    }
}

QString pastedText(int round)
{
    QString text;
    for (int i = 0; i < kFiles; ++i)
        text += fileName(i) + u'\t' + QString::number(1000 * (1 + round % 2) + i) + u'\n';
    return text;
}

void BM_PasteRows(benchmark::State &state)
{
    Opened opened = openEditor();
    if (!opened.editor) {
        state.SkipWithError("the editor did not open");
        return;
    }
    ZTBatchRecordEditorSlideout *editor = opened.editor;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = pastedText(round++);
        state.ResumeTiming();
        editor->paste(text);
        settleAndPaint(*g_window->host);
        state.PauseTiming();
        // The validation the paste started runs on the server: not part of the figure.
        if (!runUntil([editor] { return !editor->isProcessing(); })) {
            state.SkipWithError("the paste's validation did not end");
            break;
        }
        state.ResumeTiming();
    }
    close(opened);
}

void BM_RowEditorKeystroke(benchmark::State &state)
{
    Opened opened = openEditor();
    QWidget *row = opened.editor ? opened.editor->recordTable()->editor(kFirstFile) : nullptr;
    auto *line = row ? row->findChild<QLineEdit *>() : nullptr;
    if (!line) {
        state.SkipWithError("no row editor with a line edit");
        close(opened);
        return;
    }
    line->setFocus();
    settleAndPaint(*g_window->host);
    bool typing = true;
    for (auto _ : state) {
        const int key = typing ? Qt::Key_7 : Qt::Key_Backspace;
        const QString text = typing ? u"7"_s : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(line, &press);
        QCoreApplication::sendEvent(line, &release);
        settleAndPaint(*g_window->host);
        typing = !typing;
    }
    close(opened);
}

BENCHMARK(BM_ListTableFirstPaint)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithEditors)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRows)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowEditorKeystroke)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void printMs(const bench::Summary &summary, const char *label, const std::string &name,
             const char *goal)
{
    if (const double *seconds = summary.seconds(name))
        std::printf("figure: %-52s %6.1f ms  (%s)\n", label, *seconds * 1e3, goal);
}

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, addFiles);
    if (g_server->address().isEmpty())
        return false;
    g_world = bench::annaSignedIn(g_server->address());
    g_window = new Window;
    // The files come into the store here, as the Files application has them when Edit is pressed;
    // the first opening also stores the unique mode.
    Opened first = openEditor();
    const bool opened = first.editor != nullptr;
    close(first);
    return opened;
}

} // namespace zt::bench_batch_editor

int main(int argc, char **argv)
{
    using namespace zt::bench_batch_editor;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "opening with editors / list table", "BM_OpenWithEditors",
                          "BM_ListTableFirstPaint", "goal at most 3");
    printMs(summary, "paste of 300 rows, without server calls", "BM_PasteRows",
            "goal under 500 ms");
    printMs(summary, "one keystroke in a row editor", "BM_RowEditorKeystroke", "goal under 30 ms");
    delete g_window;
    zt::drainMicrotasks();
    // The server's thread ends before the program does.
    delete g_server;
    return 0;
}
