#pragma once

// What the benchmarks of metadata forms share: the demo tenant's fixtures with records of
// their own, the definitions loaded into the store before anything is timed, and the watch
// that notes when the window's update that drew a form has ended.
#include "bench_demo_world.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace zt::bench {

// A copy of the demo fixtures in folder with one more records file, named fileName.
inline QString demoFixturesWith(const QTemporaryDir &folder, const QString &fileName,
                                const QByteArray &records)
{
    const QDir demo(QStringLiteral(ZT_DEMO_FIXTURES));
    const QDir target(folder.path());
    QDirIterator files(demo.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = demo.relativeFilePath(files.next());
        target.mkpath(QFileInfo(relative).path());
        QFile::copy(demo.filePath(relative), target.filePath(relative));
    }
    QFile file(target.filePath(QStringLiteral("records/") + fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(records) != records.size())
        std::fprintf(stderr, "the bench records were not written\n");
    return folder.path();
}

// Runs the event loop (and the microtasks) until the condition holds or ms have passed.
inline bool runUntil(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        drainMicrotasks();
    }
    return condition();
}

inline void settle()
{
    runUntil([] { return false; }, 200);
}

// The customer's definitions in the store, as the desktop's load after the sign-in leaves them;
// lastId is one of the bench's own, to check they came.
inline void loadDefinitions(MetadataDefinitionsStore &definitions, qint64 customer, qint64 lastId)
{
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await definitions.fetchForCustomer(customer);
        done = true;
    };
    auto task = run();
    runUntil([&] { return done; }, 60'000);
    if (!definitions.findDefinitionById(lastId))
        std::fprintf(stderr, "the definitions were not loaded\n");
}

// Sees every paint inside the window while the measured content is there, and notes when the
// window's update that drew it has ended: the content is on the screen then.
class FirstContentPaint final : public QObject
{
public:
    FirstContentPaint(QWidget &window, std::function<QWidget *()> content,
                      const QElapsedTimer &clock)
        : m_window(window)
        , m_content(std::move(content))
        , m_clock(clock)
    {}
    bool painted = false;
    qint64 paintedAt = 0; // nanoseconds on the clock

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (painted || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint) {
            QWidget *content = m_content();
            if (content && (widget == content || content->isAncestorOf(widget)))
                m_drawn = true;
            return false;
        }
        if (event->type() != QEvent::UpdateRequest || m_updating || widget != &m_window)
            return false;
        // Delivered here, past this filter, so that its end can be seen.
        m_updating = true;
        QCoreApplication::sendEvent(watched, event);
        m_updating = false;
        if (m_drawn) {
            paintedAt = m_clock.nsecsElapsed();
            painted = true;
        }
        return true;
    }

private:
    QWidget &m_window;
    std::function<QWidget *()> m_content;
    const QElapsedTimer &m_clock;
    bool m_updating = false;
    bool m_drawn = false;
};

} // namespace zt::bench
