// The JSON editor opened on a 2 MB text of 20,000 members: from construction until the
// window's first update that drew the tree has ended, against parsing the same text (goal: at
// most twice the parse), and one key search over it (the search's own work, without the
// debounce). Each iteration shows the editor in a fresh offscreen window.
#include "../common/bench_first_paint.h"
#include "bench_metadata_fields.h"

#include "pkg_core/json_value.h"
#include "pkg_widgets/json/zt_json_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt::bench::metadata_fields {
namespace {

// Three benchmarks share one generated JSON text: drawing the editor's tree on it, parsing it and
// searching its keys. The drawing benchmark puts an event filter on the application, runs events
// until the filter has seen the tree drawn, and reports the time the filter noted instead of the
// time the wait ended. The editor and the parser get the same decoded string, so the printed ratio
// compares equal input.
constexpr int kMembers = 20'000;

// 20,000 members of about 100 bytes: every tenth an object of two, the rest texts.
const QByteArray &editorJson()
{
    static const QByteArray json = [] {
        QByteArray out("{");
        out.reserve(2'100'000);
        for (int i = 0; i < kMembers; ++i) {
            out += (i ? ",\n" : "") + QByteArray("\"field_") + QByteArray::number(i) + "\": ";
            // Members 0, 10, 20 and so on become objects, 2,000 in all, each with one "name" key.
            // The key search checks its result against that number.
            if (i % 10 == 0)
                out += "{\"name\": \"Veld " + QByteArray::number(i) +
                       "\", \"width\": 12.5, \"tags\": [\"a\", \"b\", \"c\", \"d\", \"e\", "
                       "\"f\"], \"ok\": true}";
            else
                out += "\"a text of the field that is long enough to make two megabytes of "
                       "JSON text " +
                       QByteArray::number(i) + "\"";
        }
        out += '}';
        return out;
    }();
    return json;
}

using bench::runUntil;

void BM_JsonEditorFirstPaint(benchmark::State &state)
{
    const QString text = QString::fromUtf8(editorJson());
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        window->resize(900, 700);
        window->show();
        runUntil([] { return false; }, 100);

        QElapsedTimer clock;
        clock.start();
        ZTJsonEditor *editor = nullptr;
        // The callback answers null until the editor exists, so a paint of the still empty window
        // cannot end the measurement.
        FirstContentPaint watch(
            *window,
            [&]() -> QWidget * { return editor ? editor->treeView()->viewport() : nullptr; },
            clock);
        // Installed before the editor is made, so that its first paint cannot be missed.
        qApp->installEventFilter(&watch);
        editor = new ZTJsonEditor({.json = text});
        column->addWidget(editor);
        const bool painted = runUntil([&] { return watch.painted; }, 30'000);
        // Removed before the result is checked, so the filter is gone on both paths before the
        // window is destroyed.
        qApp->removeEventFilter(&watch);
        if (!painted) {
            state.SkipWithError("the tree was not painted");
            return;
        }
        state.SetIterationTime(double(watch.paintedAt) / 1e9);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ParseJson2MB(benchmark::State &state)
{
    // Decoded once outside the loop, which leaves just the parse in the figure.
    const QString text = QString::fromUtf8(editorJson());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(text));
}

void BM_JsonKeySearch(benchmark::State &state)
{
    ZTJsonTreeModel model(ZTJsonTreeModel::Look::editor);
    // The model is filled once; the loop repeats the search alone.
    model.setRoot(parseJson(QByteArrayView(editorJson())));
    for (auto _ : state) {
        const QList<ZTJsonPath> found = model.findKeys(QStringLiteral("NAME"));
        // The upper-case term has to find the lower-case "name" keys: 20,000 / 10 = 2,000 hits. No
        // other generated key contains that word.
        if (found.size() != kMembers / 10)
            state.SkipWithError("the search found the wrong keys");
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_JsonEditorFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJson2MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonKeySearch)->Unit(benchmark::kMillisecond);

const FigureRegistration figures{[](const Summary &summary) {
    // Decimal megabytes, from the byte size of the UTF-8 text. The call builds the text if no
    // benchmark that ran has needed it.
    std::printf("figure: %-52s %6.2f MB\n", "JSON editor text", editorJson().size() / 1e6);
    for (const auto &[name, label] :
         {std::pair{"BM_JsonEditorFirstPaint", "JSON editor on 2 MB until painted"},
          std::pair{"BM_ParseJson2MB", "parseJson of the same 2 MB"},
          std::pair{"BM_JsonKeySearch", "one key search over 20,000 members"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms\n", label, *seconds * 1e3);
    }
    printRatio(summary, "JSON editor first paint / parseJson", "BM_JsonEditorFirstPaint",
               "BM_ParseJson2MB", "goal at most 2");
}};

} // namespace
} // namespace zt::bench::metadata_fields
