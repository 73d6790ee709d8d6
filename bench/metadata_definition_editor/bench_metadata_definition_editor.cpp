// The metadata-definition editor on the demo's "typeTextInput", anna of Porvelt signed in over
// the loopback test server in this process (on a thread of its own), offscreen. Figures, each
// from making the slideout until it has painted with its fields (a usable form):
// - the editor with the settings page of its own type, made when shown;
// - the editor with the page of every offered input type made at once;
// against the folder editor on "Voorjaar 2027", one record as well (goal at most 3x each, and
// under 400 ms).
#include "../common/bench_component_window.h"
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/record_editors/metadata_definition/zt_metadata_definition_record_slideouts.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace zt::bench_metadata_definition_editor {

using namespace Qt::StringLiterals;

constexpr qint64 kVoorjaar = 402;
const QString kDefinition = u"typeTextInput"_s;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

bool runUntil(const std::function<bool()> &condition, int ms = 30'000)
{
    return bench::runUntil(condition, ms);
}

// The window the slideouts show in, over the signed-in scope, with the components' registry.
struct Window : bench::ComponentWindow
{
    Window()
        : ComponentWindow(g_world->controller->scope(), {1300, 800})
    {}
};

Window *g_window = nullptr;

// The payloads as the lists launch them, with the customer's "active" and "name" fields.
struct Payloads
{
    QString definition;
    QString folder;
};
Payloads g_payloads;

Payloads payloads()
{
    const ZTProvider &root = g_world->controller->scope();
    const auto &definitions = root.read<MetadataDefinitionsStore>();
    QList<qint64> shown;
    for (const QString &name : {u"active"_s, u"name"_s}) {
        if (const auto own = definitions.findByName(name))
            shown << *own->id;
    }
    Payloads made;
    if (const auto stored = definitions.findByName(kDefinition)) {
        CorvaneMetadataDefinition definition = *stored;
        definition.metadataDefinitionIds = shown;
        made.definition = QString::fromUtf8(definition.toJsonText());
    }
    if (const auto stored = root.read<FoldersStore>().findById(kVoorjaar)) {
        CorvaneFolder folder = *stored;
        folder.metadataDefinitionIds = shown;
        made.folder = QString::fromUtf8(folder.toJsonText());
    }
    return made;
}

// The slideout of the tag opened as the container does and painted with its fields; null when
// it showed none. everyPage: the definition editor makes the page of every offered type.
ZTRecordEditorSlideout *open(const QString &tag, const QString &payload, bool everyPage)
{
    ZTApplicationInfo info;
    info.componentId = u"bench-editor"_s;
    info.componentTag = tag;
    info.payload = payload;
    auto *editor = qobject_cast<ZTRecordEditorSlideout *>(g_window->registry.create(
        tag, componentContextOf(*g_window->scope), info.componentId, info.toMap()));
    if (!editor)
        return nullptr;
    g_window->host->layout()->addWidget(editor);
    editor->show();
    if (everyPage) {
        if (auto *definition = qobject_cast<ZTMetadataDefinitionRecordEditorSlideout *>(editor))
            definition->makeEveryPage();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    g_window->host->repaint();
    return editor->container()->getEditors().isEmpty() ? nullptr : editor;
}

void close(ZTRecordEditorSlideout *editor)
{
    delete editor;
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void measure(benchmark::State &state, const QString &tag, const QString &payload, bool every)
{
    close(open(tag, payload, every)); // warm
    for (auto _ : state) {
        ZTRecordEditorSlideout *editor = open(tag, payload, every);
        state.PauseTiming();
        const bool ok = editor != nullptr;
        close(editor);
        if (!ok) {
            state.SkipWithError("the editor showed no fields");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_FolderEditor(benchmark::State &state)
{
    measure(state, ZTComponentTags::folderRecordEditorSlideout, g_payloads.folder, false);
}

void BM_DefinitionEditor(benchmark::State &state)
{
    measure(state, ZTComponentTags::metadataDefinitionRecordEditorSlideout, g_payloads.definition,
            false);
}

void BM_DefinitionEditorEveryPage(benchmark::State &state)
{
    measure(state, ZTComponentTags::metadataDefinitionRecordEditorSlideout, g_payloads.definition,
            true);
}

BENCHMARK(BM_FolderEditor)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitionEditor)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefinitionEditorEveryPage)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void printMs(const bench::Summary &summary, const char *label, const std::string &name,
             const char *goal)
{
    if (const double *seconds = summary.seconds(name))
        std::printf("figure: %-52s %6.1f ms  (%s)\n", label, *seconds * 1e3, goal);
}

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES));
    if (g_server->address().isEmpty())
        return false;
    g_world = bench::annaSignedIn(g_server->address());
    if (!g_world)
        return false;
    const ZTProvider &root = g_world->controller->scope();
    auto &folders = root.read<FoldersStore>();
    auto &definitions = root.read<MetadataDefinitionsStore>();
    bool fetched = false;
    auto fetch = [](FoldersStore *folders, MetadataDefinitionsStore *definitions,
                    bool *done) -> QCoro::Task<> {
        co_await definitions->fetchIfEmpty();
        co_await folders->fetchById(kVoorjaar);
        *done = true;
    };
    QCoro::Task<> task = fetch(&folders, &definitions, &fetched);
    runUntil([&fetched] { return fetched; });
    g_window = new Window;
    g_payloads = payloads();
    return !g_payloads.definition.isEmpty() && !g_payloads.folder.isEmpty();
}

} // namespace zt::bench_metadata_definition_editor

int main(int argc, char **argv)
{
    using namespace zt::bench_metadata_definition_editor;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start or lacks the records\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "definition editor / folder editor", "BM_DefinitionEditor",
                          "BM_FolderEditor", "goal at most 3");
    zt::bench::printRatio(summary, "definition editor, every page / folder editor",
                          "BM_DefinitionEditorEveryPage", "BM_FolderEditor", "goal at most 3");
    printMs(summary, "definition editor to a usable form", "BM_DefinitionEditor",
            "goal under 400 ms");
    printMs(summary, "definition editor, every page, to a usable form",
            "BM_DefinitionEditorEveryPage", "goal under 400 ms");
    delete g_window;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
