#pragma once

// What the layout hosts' benchmarks share: the demo tenant's layout file that models the
// generated ones, a canvas host in a window as the dialog and the editor hold it, and the
// probe of the UI thread's longest gap.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "core/penrova/zt_penrova_image_provider.h"
#include "core/services/file_download_service.h"
#include "core/stores/files_store.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/json_value.h"
#include "protocol/client/client.h"
#include "test_server/served_fixtures.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace zt::bench {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kWobbler = 3881;       // its record is the model of the generated files
constexpr qint64 kWobblerLayout = 3884; // and its layout's of theirs

class PorveltUser final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kPorvelt; }
};

// The longest time between two firings of a 16 ms timer while it runs, less the 16 ms.
class GapProbe
{
public:
    GapProbe()
    {
        m_timer.setInterval(16);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.restart();
        });
        m_clock.start();
        m_timer.start();
    }
    double stopMs()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        m_timer.stop();
        return std::max(0.0, double(m_longest) / 1e6 - 16);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Runs one side's task to its end on the event loop under a gap probe: whether it succeeded;
// the longest gap seen goes into longestGapMs.
inline bool runProbed(const std::function<QCoro::Task<bool>()> &side, double &longestGapMs,
                      int waitMs)
{
    GapProbe probe;
    bool ok = false;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        ok = co_await side();
        done = true;
    };
    QCoro::Task<> running = run();
    runUntil([&] { return done; }, waitMs);
    longestGapMs = std::max(longestGapMs, probe.stopMs());
    return ok;
}

// The canvas host shown in a window of the given size, its pictures through the client, and
// the files store.
struct PenrovaHostWindow
{
    PenrovaHostWindow(SignedInWorld &world, QSize size)
        : downloads(*world.client)
        // Its customer given: the store would otherwise wait for the user's model to tell it.
        , files(*world.client, world.bus, user, kPorvelt)
    {
        ZTPenrovaCanvasHost::Params params;
        params.settings.enabled = false;
        params.context.imageProvider = std::make_shared<ZTPenrovaImageProvider>(
            ZTPenrovaImageProvider::Services{.client = world.client.get(),
                                             .userInfo = &user,
                                             .downloads = &downloads,
                                             .network = std::make_shared<QNetworkAccessManager>(),
                                             .browser = nullptr});
        window.resize(size);
        canvas = std::make_unique<ZTPenrovaCanvasHost>(std::move(params), &window);
        if (auto *widget = canvas->canvas())
            widget->resize(window.size());
        window.show();
    }
    PorveltUser user;
    FileDownloadService downloads;
    FilesStore files;
    QWidget window;
    std::unique_ptr<ZTPenrovaCanvasHost> canvas;
};

// On the server's thread: a layout file named `name` beside the wobbler, a copy of its record
// with this layout as its definition. Its id.
inline qint64 addLayoutFile(ServedFixtures &served, const QString &name, JsonMapPtr definition)
{
    auto copyOf = [](const JsonMapPtr &model) {
        auto copy = std::make_shared<JsonMap>();
        for (const auto &[key, value] : *model) {
            if (key != u"id" && key != u"version")
                copy->set(key, value);
        }
        return copy;
    };
    const JsonMapPtr file = copyOf(served.records.record(QStringLiteral("CorvaneFile"), kWobbler));
    file->set(QStringLiteral("name"), name);
    const qint64 id = served.records.write(QStringLiteral("CorvaneFile"), file);
    const JsonMapPtr layout =
        copyOf(served.records.record(QStringLiteral("CorvanePenrovaDefinition"), kWobblerLayout));
    layout->set(QStringLiteral("belongsToId"), id);
    layout->set(QStringLiteral("definition"), std::move(definition));
    served.records.write(QStringLiteral("CorvanePenrovaDefinition"), layout);
    return id;
}

} // namespace zt::bench
