// Hovering across a page's 10 thumbnails of store 5101's order (sem signed in over the loopback
// test server in this process, each picture previewed once before by the same list's previews,
// as on a screen the user has hovered already): from the hover to the preview painted with its
// picture, against the same 400 x 400 picture in a bare overlay made and painted the same way:
// the same place within the list, the white box, the picture centred in it and the framed
// outline with its arrow. The counter longest_ms is the slowest single hover (goal 16 ms).
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview_painter.h"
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
    return preview && preview->isVisible() && !preview->picture().isNull();
}

QImage g_picture;

// The room the preview's frame takes left of its box (the arrow) and around it (the stroke).
constexpr int kArrowRoom = 22;
constexpr int kStrokeRoom = 2;

// The 400 x 400 picture in its white box under the framed outline, and nothing else.
class BareOverlay final : public QWidget
{
public:
    BareOverlay(QWidget *window, qreal arrowOffset)
        : QWidget(window)
        , m_arrowOffset(arrowOffset)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect box(kArrowRoom, kStrokeRoom, 400, 400);
        painter.fillRect(box, Qt::white);
        const QSize shown = g_picture.size();
        painter.drawImage(
            QRect(box.topLeft() + QPoint((400 - shown.width()) / 2, (400 - shown.height()) / 2),
                  shown),
            g_picture);
        painter.translate(box.topLeft());
        ZTCampaignThumbnailPreviewPainter(Qt::blue, 3, m_arrowOffset)
            .paint(painter, QSizeF(box.size()));
    }

private:
    qreal m_arrowOffset;
};

// The window and the list's previews, which live as long as the screen.
HoverWindow *g_window = nullptr;
ZTCampaignThumbnailPreviews *g_previews = nullptr;

void BM_HoverPreviews(benchmark::State &state)
{
    HoverWindow &window = *g_window;
    ZTCampaignThumbnailPreviews &previews = *g_previews;
    double longest = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < kThumbnails; ++i) {
            const qint64 id = kItems[i % 3];
            const double start = wallSeconds();
            // The previous one closes and goes as the program's event loop would delete it (no
            // loop runs here: closed previews would pile up in the window).
            if (i > 0) {
                previews.hover(kItems[(i - 1) % 3], std::nullopt);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(total);
    }
    state.counters["longest_ms"] = longest * 1000;
}

void BM_BareOverlays(benchmark::State &state)
{
    HoverWindow &window = *g_window;
    double longest = 0;
    for (auto _ : state) {
        double total = 0;
        BareOverlay *previous = nullptr;
        for (int i = 0; i < kThumbnails; ++i) {
            const double start = wallSeconds();
            delete previous;
            // Where the preview's box goes: beside the thumbnail, within the list.
            const QRect list(window.area->mapToGlobal(QPoint()), window.area->size());
            const ZTCampaignPreviewPlacement place = campaignPreviewPlacement(
                QPointF(window.thumbnail(i).topLeft()), campaignPreviewOffset(400),
                QSizeF(400, 400), list.top(), list.bottom() + 1);
            auto *overlay = new BareOverlay(window.host.get(), place.pointerOffset());
            overlay->setGeometry(
                QRect(window.host->mapFromGlobal(place.topLeft().toPoint()) -
                          QPoint(kArrowRoom, kStrokeRoom),
                      QSize(400 + kArrowRoom + kStrokeRoom, 400 + 2 * kStrokeRoom)));
            overlay->raise();
            overlay->show();
            QCoreApplication::processEvents();
            window.host->repaint();
            const double took = wallSeconds() - start;
            longest = std::max(longest, took);
            total += took;
            previous = overlay;
        }
        delete previous;
        state.SetIterationTime(total);
    }
    state.counters["longest_ms"] = longest * 1000;
}

BENCHMARK(BM_HoverPreviews)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOverlays)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    // Each picture previewed once, and the bare side's picture taken from it.
    g_window = new HoverWindow;
    g_previews = new ZTCampaignThumbnailPreviews(g_window->context);
    g_previews->setList(g_window->area);
    for (int i = 0; i < 3; ++i) {
        g_previews->hover(kItems[i], g_window->thumbnail(i));
        QPointer<ZTCampaignThumbnailPreview> open = g_previews->current();
        if (!bench::runUntil([&] { return pictureShows(open); }, 20'000)) {
            std::fprintf(stderr, "no picture for %lld (open %d, shown %d)\n",
                         static_cast<long long>(kItems[i]), open ? 1 : 0,
                         open && open->isVisible() ? 1 : 0);
            return false;
        }
        g_picture = open->picture();
        g_previews->hover(kItems[i], std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    delete g_previews;
    delete g_window;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
