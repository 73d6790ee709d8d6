#pragma once

#include "pkg_core/zt_microtask.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace zt {

// Runs the event loop (and the deferred tasks) until the condition holds; no fixed wait
// decides a result, the bound only keeps a broken run from hanging.
inline bool waitUntil(const std::function<bool()> &condition, int limitMs = 10'000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // As the Qt Test waits do: outside a running loop nothing else deletes what went.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drainMicrotasks();
    }
    return true;
}

// Lets the event loop and the deferred tasks run for a while, for checks that something did
// not happen.
inline void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        drainMicrotasks();
    }
}

} // namespace zt
