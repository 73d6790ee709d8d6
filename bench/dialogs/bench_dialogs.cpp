// Two dialogs over the demo world with "Groot archief" (100,000 files) and 2,000 definitions of
// customer 2 cached (the loopback test server in this process on a thread of its own, anna of
// Porvelt signed in, offscreen):
// - the spreadsheet export's footer after its "filtered" option was toggled, whose field count
//   gathers the definitions of every file of the folder, through the inputs the program's maker
//   reads; against a plain loop gathering the same files' definition ids into a QSet (goal at
//   most 1.5x);
// - the field dialog made over the 2,000 definitions until the update that drew its pick list
//   has ended; against a QListWidget filled with the same definitions' labels in the same order
//   (goal at most 2x).
#include "../common/bench_demo_world.h"
#include "../common/bench_file_records.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_metadata_form.h"
#include "../common/bench_summary.h"
#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_field_select_dialog.h"
#include "core/dialogs/zt_field_select_columns.h"
#include "core/dialogs/zt_spreadsheet_export_options.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "test_server/large_folder.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

namespace zt::bench_dialogs {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using bench::runUntil;
using bench::settle;

constexpr qint64 kCustomer = 2;
constexpr qint64 kFolder = LargeFolder::kFolderId;
constexpr int kFiles = 100'000;
constexpr qint64 kFirstDefinition = 83000;
constexpr int kDefinitions = 2000;
constexpr int kPerFile = 5; // definitions per file, spread over all of them
constexpr int kShown = 10;  // the list's shown fields, the first definitions

QList<bench::BenchField> definitions()
{
    QList<bench::BenchField> all;
    all.reserve(kDefinitions);
    for (int i = 0; i < kDefinitions; ++i)
        all.append({.name = "bench_kolom_" + QByteArray::number(i),
                    .valueType = "String",
                    .inputType = "TextInput",
                    .value = "\"\""});
    return all;
}

// The folder's files again, each with its definitions.
void giveFilesDefinitions(ServedFixtures &served)
{
    const RecordFixtures::WriteOptions quiet{.newVersion = false, .force = false, .push = false};
    for (int i = 0; i < kFiles; ++i) {
        CorvaneFile file = benchFileRecord(i);
        file.id = LargeFolder::kFirstFileId + i;
        file.customerId = kCustomer;
        file.parentId = kFolder;
        file.version = 1;
        file.userGroupIds = QList<qint64>{};
        QList<qint64> ids;
        for (int j = 0; j < kPerFile; ++j)
            ids.append(kFirstDefinition + (qint64(i) * 7 + j * 401) % kDefinitions);
        file.metadataDefinitionIds = ids;
        served.records.write(u"CorvaneFile"_s, file.toMap(), quiet);
    }
}

struct World
{
    QTemporaryDir fixtures;
    std::unique_ptr<bench::InProcessServer> server;
    bench::SignedInWorld *signedIn = nullptr;

    const ZTProvider &scope() const { return signedIn->controller->scope(); }
};

// The world, with the folder's files, the folder and the definitions in their stores.
World *world()
{
    static World *instance = [] {
        auto *w = new World;
        const QString fixtures = bench::demoFixturesWith(
            w->fixtures, u"bench_dialogs.json"_s,
            "{\"CorvaneMetadataDefinition\": [" +
                bench::definitionsJsonOf(definitions(), kFirstDefinition) + "]}");
        w->server = std::make_unique<bench::InProcessServer>(
            fixtures, [](ServedFixtures &served) { served.largeFolder.setFiles(kFiles); },
            &giveFilesDefinitions);
        w->signedIn = bench::annaSignedIn(w->server->address());
        const ZTProvider &scope = w->scope();
        bench::loadDefinitions(scope.read<MetadataDefinitionsStore>(), kCustomer,
                               kFirstDefinition + kDefinitions - 1);
        bool done = false;
        auto load = [](const ZTProvider *in, bool *loaded) -> QCoro::Task<> {
            co_await in->read<FoldersStore>().fetchById(kFolder);
            co_await in->read<FilesStore>().fetch(kFolder);
            *loaded = true;
        };
        auto task = load(&scope, &done);
        runUntil([&done] { return done; }, 300'000);
        if (scope.read<FilesStore>().countWithParent(kFolder) < kFiles)
            std::fprintf(stderr, "the folder's files were not loaded\n");
        return w;
    }();
    return instance;
}

// --- the spreadsheet export's field count ------------------------------------------------------

// The definition ids of the folder's cached files, gathered the plain way.
qsizetype plainDefinitionCount()
{
    QSet<qint64> ids;
    for (const auto &file : world()->scope().read<FilesStore>().findByParentId(kFolder)) {
        if (file->metadataDefinitionIds) {
            for (const qint64 id : *file->metadataDefinitionIds)
                ids.insert(id);
        }
    }
    return ids.size();
}

void BM_ExportFieldCountAfterToggle(benchmark::State &state)
{
    const ZTProvider &scope = world()->scope();
    QList<qint64> ids;
    for (const auto &file : scope.read<FilesStore>().findByParentId(kFolder))
        ids.append(file->id.value_or(0));
    const ZTSpreadsheetExportOptions::Inputs inputs =
        spreadsheetExportInputs(componentContextOf(scope), ZTSpreadsheetExportOptions::Kind::files,
                                kFolder, ids.mid(0, 60), ids, {});
    const qsizetype expected = plainDefinitionCount();
    ZTSpreadsheetExportOptions::Choice choice;
    for (auto _ : state) {
        choice.filtered = !choice.filtered;
        QElapsedTimer clock;
        clock.start();
        const QString text =
            ZTSpreadsheetExportOptions::countsText(CorvaneText::current(), inputs, choice);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(text.data());
        if (ZTSpreadsheetExportOptions::maximumColumnCount(inputs, choice) != expected ||
            expected < kDefinitions) {
            state.SkipWithError("the export did not count every definition of the folder");
            break;
        }
    }
}

void BM_PlainDefinitionIdSet(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const qsizetype count = plainDefinitionCount();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(count);
    }
}

// --- the field dialog --------------------------------------------------------------------------

MetadataDefinitionsStore &store()
{
    return world()->scope().read<MetadataDefinitionsStore>();
}

QStringList shownFields()
{
    QStringList names;
    for (int i = 0; i < kShown; ++i)
        names.append(u"bench_kolom_"_s + QString::number(i));
    return names;
}

// A shown window in the signed-in scope, with nothing in it yet.
std::unique_ptr<QWidget> shownWindow(QHBoxLayout *&row)
{
    auto window = std::make_unique<QWidget>();
    new ZTProvider(window.get(), &world()->scope());
    row = new QHBoxLayout(window.get());
    window->resize(1280, 768);
    window->show();
    settle();
    return window;
}

ZTFieldSelectDialog *makeFieldDialog(QHBoxLayout &row)
{
    auto *dialog = new ZTFieldSelectDialog({.settingsName = u"bench-dialogs"_s,
                                            .entityClass = u"CorvaneFile"_s,
                                            .shown = shownFields(),
                                            .notOffered = {},
                                            .maximum = 15},
                                           {.definitions = &store(), .filterDelay = 0ms});
    row.addWidget(dialog);
    return dialog;
}

QWidget *fieldDialog(QHBoxLayout &row)
{
    return makeFieldDialog(row)->picklist();
}

// The same definitions the dialog offers and shows, by name, their labels in one list.
QWidget *listWidget(QHBoxLayout &row)
{
    auto *list = new QListWidget;
    QList<ZTFieldSelectColumns::Definition> offered = store().findAllForClass(u"CorvaneFile"_s);
    std::sort(offered.begin(), offered.end(),
              [](const auto &a, const auto &b) { return a->name < b->name; });
    for (const ZTFieldSelectColumns::Definition &definition : std::as_const(offered))
        list->addItem(ZTMetadataDefinitionsPickerDialog::shownLabel(*definition));
    row.addWidget(list);
    return list;
}

// Seconds from making the content until the first update of the window that drew it ended;
// negative: never.
double untilDrawn(QWidget &window, QHBoxLayout &row, QWidget *(*fill)(QHBoxLayout &))
{
    QElapsedTimer clock;
    QWidget *content = nullptr;
    bench::FirstContentPaint watch(
        window, [&content] { return content; }, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    content = fill(row);
    const bool shown = runUntil([&watch] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

void measureOpen(benchmark::State &state, QWidget *(*fill)(QHBoxLayout &))
{
    world();
    bench::measureFirstPaint(state, [fill] {
        QHBoxLayout *row = nullptr;
        std::unique_ptr<QWidget> window = shownWindow(row);
        const double seconds = untilDrawn(*window, *row, fill);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    });
}

void BM_OpenFieldDialog(benchmark::State &state)
{
    QHBoxLayout *row = nullptr;
    std::unique_ptr<QWidget> window = shownWindow(row);
    const ZTFieldSelectDialog *dialog = makeFieldDialog(*row);
    if (dialog->columns().left().size() < kDefinitions - kShown ||
        dialog->columns().right().size() != kShown) {
        state.SkipWithError("the field dialog does not offer the definitions");
        return;
    }
    window.reset();
    measureOpen(state, &fieldDialog);
}
void BM_OpenListWidget(benchmark::State &state)
{
    measureOpen(state, &listWidget);
}

BENCHMARK(BM_ExportFieldCountAfterToggle)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDefinitionIdSet)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFieldDialog)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenListWidget)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace zt::bench_dialogs

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    using zt::bench::printRatio;
    printRatio(summary, "export field count after a toggle / plain QSet loop",
               "BM_ExportFieldCountAfterToggle", "BM_PlainDefinitionIdSet", "goal at most 1.5");
    printRatio(summary, "field dialog until painted / list widget", "BM_OpenFieldDialog",
               "BM_OpenListWidget", "goal at most 2");
    for (const auto &[name, what] :
         {std::tuple{"BM_ExportFieldCountAfterToggle", "export field count, 100,000 files"},
          std::tuple{"BM_OpenFieldDialog", "field dialog open, 2,000 definitions"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %8.1f ms\n", what, *seconds * 1e3);
    }
    return 0;
}
