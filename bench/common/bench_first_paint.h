#pragma once

// When a window's first update that draws the measured content has ended, for first-paint
// benchmarks, and the event loop run until a condition holds.
#include "pkg_core/zt_microtask.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt::bench {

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

// Runs the event loop until the task has ended (at most a minute).
inline void waitFor(QCoro::Task<> task)
{
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto running = run();
    runUntil([&] { return done; }, 60'000);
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

// Times each iteration by once, which gives the seconds until the content was painted, or a
// negative number when it never was.
inline void measureFirstPaint(benchmark::State &state, const std::function<double()> &once)
{
    for (auto _ : state) {
        const double seconds = once();
        if (seconds < 0) {
            state.SkipWithError("the content was not shown");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace zt::bench
