// The layout editor's reload cycle: a 500-element document (5 pages; texts with their metrics
// and text flow, images, shapes, groups three deep) read from its text into the canvas model
// and written back with its state to text, against parsing and writing the same text as plain
// JSON. And its PDF token tree: the snapshot, the conversion and the compact JSON of the tree,
// against writing the same document's layout JSON from its models. Prints both time ratios.
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "pkg_penrova/conversions/pdflib_primitives.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace zt;

namespace {

// The document as the editor stores it.
const QByteArray &documentText()
{
    static const QByteArray text = [] {
        penrova::CanvasModel canvas({});
        if (!canvas.fromMap(*bench::LayoutDocumentMaker(7).document(500, 5)).ok())
            std::abort();
        return writeJson(JsonValue(canvas.toMap()));
    }();
    return text;
}

void BM_PlainJson(benchmark::State &state)
{
    const QByteArray &text = documentText();
    for (auto _ : state) {
        const JsonValue value = parseJson(QByteArrayView(text));
        const QByteArray written = writeJson(value);
        benchmark::DoNotOptimize(written.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_CanvasReload(benchmark::State &state)
{
    const QByteArray &text = documentText();
    penrova::CanvasModel canvas({});
    for (auto _ : state) {
        const JsonValue value = parseJson(QByteArrayView(text));
        if (!canvas.fromMap(*value.toMap()).ok())
            state.SkipWithError("the document did not read");
        const QByteArray written = writeJson(JsonValue(canvas.toMap(true)));
        benchmark::DoNotOptimize(written.size());
        // The earlier generation goes as it would between two frames.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["elements"] = double(canvas.elements().size());
}

// Pictures named as the client's hosts name them.
class RecordPictures final : public penrova::PenrovaImageProvider
{
public:
    QCoro::Task<std::optional<QImage>> getImage(QString, int, int) override { co_return {}; }
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return {}; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return {}; }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return {}; }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return {}; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return {}; }
    QString getImageReference(const QString &imageId, int pageIndex, int pageCount) const override
    {
        return penrova::PdflibPrimitives::recordImageReference(imageId, pageIndex, pageCount);
    }
};

// The document read once into a canvas whose host names pictures.
penrova::CanvasModel &loadedCanvas()
{
    static penrova::CanvasModel *canvas = [] {
        penrova::PenrovaEditorContext context;
        context.imageProvider = std::make_shared<RecordPictures>();
        auto *made = new penrova::CanvasModel(std::move(context));
        if (!made->fromMap(*parseJson(QByteArrayView(documentText())).toMap()).ok())
            std::abort();
        return made;
    }();
    return *canvas;
}

const QStringList kFontFiles = {QStringLiteral("Roboto-Regular.ttf"),
                                QStringLiteral("Roboto-Bold.otf")};

void BM_LayoutJson(benchmark::State &state)
{
    const penrova::CanvasModel &canvas = loadedCanvas();
    for (auto _ : state) {
        const QByteArray written = writeJson(JsonValue(canvas.toMap()));
        benchmark::DoNotOptimize(written.size());
    }
}

void BM_TokenTree(benchmark::State &state)
{
    const penrova::CanvasModel &canvas = loadedCanvas();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const penrova::PdflibPrimitives::PdflibTree tree = penrova::PdflibPrimitives::toPdflib(
            penrova::PenrovaDocumentSnapshot::of(canvas), kFontFiles);
        const QByteArray written = tree.root->toCompactJson();
        bytes = written.size();
        benchmark::DoNotOptimize(written.size());
    }
    state.counters["tree bytes"] = double(bytes);
}

BENCHMARK(BM_PlainJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The level the program runs at (initLogging): no document dump is encoded.
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    std::printf("figure: layout document: %lld bytes\n",
                static_cast<long long>(documentText().size()));
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "layout reload (read, write with state) / plain JSON",
                          "BM_CanvasReload", "BM_PlainJson", "goal at most 2");
    zt::bench::printRatio(summary,
                          "PDF token tree (snapshot, conversion, compact JSON) / layout JSON",
                          "BM_TokenTree", "BM_LayoutJson", "goal at most 3");
    return 0;
}
