// Hovering across a page's 10 thumbnails of store 5101's order (sem signed in over the loopback
// test server in this process, the pictures fetched once before): from the hover to the preview
// painted with its picture, against the same 400 x 400 picture in a bare overlay made and painted
// the same way. The counter longest_ms is the slowest single hover (goal 16 ms).
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/common/zt_scope_context.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace zt::bench_campaign_hover {

using namespace Qt::StringLiterals;

constexpr qint64 kOrder5101 = 2874;
constexpr qint64 kItems[] = {2893, 2894, 2895};
constexpr int kThumbnails = 10;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The window the previews open over, in the signed-in scope.
struct HoverWindow
{
    HoverWindow()
    {
        host = std::make_unique<QWidget>();
        scope = new ZTProvider(host.get(), &g_world->controller->scope());
        host->resize(1280, 900);
        area = new QWidget(host.get());
        area->setGeometry(0, 100, 1280, 800);
        host->show();
        QCoreApplication::processEvents();
        context = componentContextOf(*scope);
    }
    // The thumbnail of row i of the page, 83 high from 120.
    QRect thumbnail(int i) const
    {
        return {host->mapToGlobal(QPoint(20, 120 + 75 * i)), QSize(75, 75)};
    }

    std::unique_ptr<QWidget> host;
    QWidget *area = nullptr; // the list's place
    ZTProvider *scope = nullptr;
    ZTComponentContext context;
};

bool pictureShows(const ZTCampaignThumbnailPreview *preview)
{
    const auto *picture = preview ? preview->findChild<ZTFileImage *>() : nullptr;
    return preview && preview->isVisible() && picture && !picture->picture().isNull();
}

QImage g_picture;

// The 400 x 400 picture and nothing else.
class BareOverlay final : public QWidget
{
public:
    explicit BareOverlay(QWidget *window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QRect(QPoint(), g_picture.size()), g_picture);
    }
};

void BM_HoverPreviews(benchmark::State &state)
{
    HoverWindow window;
    ZTCampaignThumbnailPreviews previews(window.context);
    previews.setList(window.area);
    double longest = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < kThumbnails; ++i) {
            const qint64 id = kItems[i % 3];
            const double start = wallSeconds();
            if (i > 0)
                previews.hover(kItems[(i - 1) % 3], std::nullopt);
            previews.hover(id, window.thumbnail(i));
            QPointer<ZTCampaignThumbnailPreview> open = previews.current();
            if (!bench::runUntil([&] { return pictureShows(open); }, 10'000)) {
                state.SkipWithError("the preview showed no picture");
                return;
            }
            window.host->repaint();
            const double took = wallSeconds() - start;
            longest = std::max(longest, took);
            total += took;
        }
        previews.hover(kItems[(kThumbnails - 1) % 3], std::nullopt);
        bench::runUntil([&] { return !previews.current(); }, 1'000);
        state.SetIterationTime(total);
    }
    state.counters["longest_ms"] = longest * 1000;
}

void BM_BareOverlays(benchmark::State &state)
{
    HoverWindow window;
    double longest = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < kThumbnails; ++i) {
            const double start = wallSeconds();
            auto *overlay = new BareOverlay(window.host.get());
            overlay->setGeometry(
                QRect(window.host->mapFromGlobal(window.thumbnail(i).topLeft()) + QPoint(95, 0),
                      QSize(400, 400)));
            overlay->raise();
            overlay->show();
            QCoreApplication::processEvents();
            window.host->repaint();
            const double took = wallSeconds() - start;
            longest = std::max(longest, took);
            total += took;
            delete overlay;
        }
        state.SetIterationTime(total);
    }
    state.counters["longest_ms"] = longest * 1000;
}

BENCHMARK(BM_HoverPreviews)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOverlays)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES));
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"sem@rq.example"_s, u"demo-sem-113"_s))
        return false;
    bool loaded = false;
    auto load = [&]() -> QCoro::Task<> {
        co_await g_world->controller->scope().read<FilesStore>().fetch(kOrder5101);
        loaded = true;
    };
    auto task = load();
    if (!bench::runUntil([&] { return loaded; }, 60'000))
        return false;
    // Each picture fetched once, and the bare side's picture taken from it.
    HoverWindow window;
    ZTCampaignThumbnailPreviews previews(window.context);
    previews.setList(window.area);
    for (int i = 0; i < 3; ++i) {
        previews.hover(kItems[i], window.thumbnail(i));
        QPointer<ZTCampaignThumbnailPreview> open = previews.current();
        if (!bench::runUntil([&] { return pictureShows(open); }, 20'000)) {
            std::fprintf(stderr, "no picture for %lld (open %d, shown %d)\n",
                         static_cast<long long>(kItems[i]), open ? 1 : 0,
                         open && open->isVisible() ? 1 : 0);
            return false;
        }
        g_picture = open->findChild<ZTFileImage *>()->picture();
    }
    return !g_picture.isNull();
}

} // namespace zt::bench_campaign_hover

int main(int argc, char **argv)
{
    using namespace zt::bench_campaign_hover;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start, refused sem or gave no picture\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "hovering 10 thumbnails, preview / bare overlay",
                          "BM_HoverPreviews", "BM_BareOverlays", "goal at most 1.5");
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
