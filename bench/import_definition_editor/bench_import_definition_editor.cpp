// The import definition editor on a definition of 60 fields, anna of Porvelt signed in over the
// loopback test server in this process (on a thread of its own), offscreen. The definition is
// made in process: "Filialen import" (2740) copied as 2789 with 60 fields, every fourth with a
// prefix. Figures:
// - the form: from making the slideout until its sheet settings have painted, against the
//   folder editor on "Voorjaar 2027" (402) until its form has painted (goal at most 3x);
// - every row: from making the slideout until all 60 field rows are built and painted, paced as
//   the editor paces them (the first row 100 ms after it shows, then one per pass of the event
//   loop), against the same editor whose 60 rows are built at once as soon as they are listed:
//   the paced figure less the 100 ms wait at most 1.5 times the rows built at once, so the
//   figure shows what the pacing costs beyond its own wait.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/stores/folders_store.h"
#include "core/stores/import_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace zt::bench_import_definition_editor {

using namespace Qt::StringLiterals;

constexpr int kFields = 60;
constexpr qint64 kDemoDefinition = 2740;
constexpr qint64 kDefinition = 2789;
constexpr qint64 kVoorjaar = 402;
const QString kClass = u"CorvaneImportDefinition"_s;

JsonMapPtr copyOf(const JsonMapPtr &source)
{
    JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] : *source)
        copy->append(key, value);
    return copy;
}

// The field list of 60 fields as the server stores it: {"value": "<array text>"}.
QString sixtyFields()
{
    JsonListPtr fields = makeJsonList();
    for (int i = 0; i < kFields; ++i) {
        JsonMapPtr field = JsonMap::create();
        field->set(u"column"_s, JsonValue(QString::number(i + 1)));
        field->set(u"fieldname"_s, JsonValue(u"veld_%1"_s.arg(i)));
        field->set(u"type"_s, JsonValue(i % 3 == 0 ? u"integer"_s : u"string"_s));
        field->set(u"value"_s, JsonValue(QString()));
        field->set(u"use"_s, JsonValue(true));
        field->set(u"mandatory"_s, JsonValue(i % 2 == 0));
        field->set(u"uuid"_s,
                   JsonValue(u"27890000-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'))));
        if (i % 4 == 0) {
            JsonMapPtr param = JsonMap::create();
            param->set(u"text"_s, JsonValue(u"NL-"_s));
            JsonMapPtr prefix = JsonMap::create();
            prefix->set(u"uuid"_s,
                        JsonValue(u"27891111-0000-4000-8000-%1"_s.arg(i, 12, 10, QChar(u'0'))));
            prefix->set(u"customerId"_s, JsonValue(qint64(2)));
            prefix->set(u"name"_s, JsonValue(u"prefix"_s));
            prefix->set(u"active"_s, JsonValue(true));
            prefix->set(u"version"_s, JsonValue(qint64(0)));
            prefix->set(u"createdAt"_s, JsonValue(u"2026-01-02T04:05:06.789"_s));
            prefix->set(u"function"_s, JsonValue(u"prefix"_s));
            JsonListPtr params = makeJsonList();
            params->push_back(JsonValue(param));
            prefix->set(u"params"_s, JsonValue(params));
            JsonListPtr transformations = makeJsonList();
            transformations->push_back(JsonValue(prefix));
            field->set(u"transformations"_s, JsonValue(transformations));
        }
        fields->push_back(JsonValue(field));
    }
    JsonMapPtr blob = JsonMap::create();
    blob->set(u"value"_s, JsonValue(QString::fromUtf8(writeJson(JsonValue(fields)))));
    return QString::fromUtf8(writeJson(JsonValue(blob)));
}

// The benchmark's definition, written as fixtures are (no pushes).
void addDefinition(ServedFixtures &served)
{
    JsonMapPtr definition = copyOf(served.records.record(kClass, kDemoDefinition));
    definition->set(u"id"_s, kDefinition);
    definition->set(u"name"_s, u"Zestig velden"_s);
    JsonListPtr metadata = makeJsonList();
    for (const JsonValue &entry : *definition->value(u"metadata").toList()) {
        JsonMapPtr copy = copyOf(entry.toMap());
        copy->set(u"belongsToId"_s, kDefinition);
        copy->remove(u"id"_s);
        if (copy->value(u"key").toString() == u"fields")
            copy->set(u"value"_s, JsonValue(sixtyFields()));
        metadata->push_back(JsonValue(copy));
    }
    definition->set(u"metadata"_s, JsonValue(metadata));
    served.records.write(kClass, definition, {.push = false});
}

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

constexpr int kWaitMs = 60'000;

// The window the editors show in, over the signed-in scope, with the components' registry.
ZTWidgetFactory *g_registry = nullptr;
QWidget *g_host = nullptr;
ZTProvider *g_scope = nullptr;

void makeWindow()
{
    g_host = new QWidget;
    g_scope = new ZTProvider(g_host, &g_world->controller->scope());
    g_registry = new ZTWidgetFactory;
    g_scope->provideExternal<IWidgetFactory>(g_registry);
    new QVBoxLayout(g_host);
    g_host->resize(1280, 800);
    g_host->show();
    QCoreApplication::processEvents();
}
QString g_definitionJson;
QString g_folderJson;

// The stored records' JSON, as the list applications hand them over; the folder with anna's
// "name" definition listed, as the Files application adds it.
QCoro::Task<> readPayloads(bool *done)
{
    ZTProvider &scope = g_world->controller->scope();
    if (auto *imports = scope.maybeOf<ImportDefinitionsStore>()) {
        if (const auto stored = co_await imports->fetchById(kDefinition))
            g_definitionJson = stored->toString();
    }
    if (auto *folders = scope.maybeOf<FoldersStore>()) {
        if (const auto stored = co_await folders->fetchById(kVoorjaar)) {
            CorvaneFolder folder = *stored;
            folder.metadataDefinitionIds = QList<qint64>{301};
            g_folderJson = folder.toString();
        }
    }
    *done = true;
}

enum class Until { form, rows, rowsAtOnce };

// The wait before the first row, which the paced figure holds and the rows built at once skip.
constexpr double kFirstRowWaitSeconds = 0.1;

// Builds every listed row and the add button at once, without their waits; false until the
// list shows all its rows.
bool buildRowsNow(ZTImportDefinitionFieldRows *rows)
{
    if (!rows || rows->rows().size() < kFields)
        return false;
    for (ZTDelayedBuilder *row : rows->rows())
        row->buildNow();
    if (ZTDelayedBuilder *add = rows->addRow())
        add->buildNow();
    return true;
}

// The slideout of the tag made in a scroll area, as a slideout is shown; true once it has
// painted what `until` asks for.
bool openOnce(const QString &tag, const QString &payload, Until until)
{
    ZTApplicationInfo info;
    info.componentId = u"bench-import-definition"_s;
    info.componentTag = tag;
    info.payload = payload;
    auto *area = new QScrollArea(g_host);
    area->setWidgetResizable(true);
    g_host->layout()->addWidget(area);
    QWidget *made =
        g_registry->create(tag, componentContextOf(*g_scope), info.componentId, info.toMap());
    auto *editor = qobject_cast<ZTRecordEditorSlideout *>(made);
    bool shown = false;
    if (editor) {
        area->setWidget(editor);
        area->show();
        auto *imports = qobject_cast<ZTImportDefinitionRecordEditorSlideout *>(editor);
        bool builtNow = false;
        shown = bench::runUntil(
            [editor, imports, until, &builtNow] {
                if (until == Until::rowsAtOnce && imports && !builtNow)
                    builtNow = buildRowsNow(imports->fieldRows());
                if (until != Until::form)
                    return imports && imports->fieldRows()->isBuilt();
                return editor->container() && editor->container()->getEditor(u"name"_s) != nullptr;
            },
            kWaitMs);
        QCoreApplication::sendPostedEvents();
        g_host->repaint();
        if (imports && until != Until::form)
            shown = shown && imports->fieldList().size() == kFields;
    }
    delete area;
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return shown;
}

void opening(benchmark::State &state, const QString &tag, const QString &payload, Until until)
{
    openOnce(tag, payload, until); // warm
    for (auto _ : state) {
        if (!openOnce(tag, payload, until)) {
            state.SkipWithError("the editor did not show");
            break;
        }
    }
}

void BM_FolderEditor(benchmark::State &state)
{
    opening(state, ZTComponentTags::folderRecordEditorSlideout, g_folderJson, Until::form);
}

void BM_ImportEditorForm(benchmark::State &state)
{
    opening(state, ZTComponentTags::importDefinitionRecordEditorSlideout, g_definitionJson,
            Until::form);
}

void BM_ImportEditorRows(benchmark::State &state)
{
    opening(state, ZTComponentTags::importDefinitionRecordEditorSlideout, g_definitionJson,
            Until::rows);
}

void BM_ImportEditorRowsAtOnce(benchmark::State &state)
{
    opening(state, ZTComponentTags::importDefinitionRecordEditorSlideout, g_definitionJson,
            Until::rowsAtOnce);
}

BENCHMARK(BM_FolderEditor)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEditorForm)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEditorRows)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEditorRowsAtOnce)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, addDefinition);
    if (g_server->address().isEmpty())
        return false;
    g_world = bench::annaSignedIn(g_server->address());
    makeWindow();
    bool read = false;
    QCoro::Task<> task = readPayloads(&read);
    bench::runUntil([&read] { return read; }, kWaitMs);
    return !g_definitionJson.isEmpty() && !g_folderJson.isEmpty();
}

} // namespace zt::bench_import_definition_editor

int main(int argc, char **argv)
{
    using namespace zt::bench_import_definition_editor;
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
    zt::bench::printRatio(summary, "import editor's form (60 fields) / folder editor",
                          "BM_ImportEditorForm", "BM_FolderEditor", "goal at most 3");
    const double *paced = summary.seconds("BM_ImportEditorRows");
    const double *atOnce = summary.seconds("BM_ImportEditorRowsAtOnce");
    if (paced && atOnce)
        zt::bench::printRatio("import editor's 60 rows, paced less 100 ms / at once",
                              *paced - kFirstRowWaitSeconds, *atOnce, "goal at most 1.5");
    delete g_host;
    delete g_registry;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
