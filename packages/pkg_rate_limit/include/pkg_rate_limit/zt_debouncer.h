/*
 * Turns one stream into a slower one by holding the latest event in a slot guarded by a timer.
 * bind() only wraps the source; listening creates a Window, which listens to the source and feeds
 * events, errors and the end through its handlers. An active timer means an open window: onEvent()
 * opens or extends it, afterWait() empties the slot. The throttler is the same machinery with
 * fixed windows and a leading event. start() has to follow construction through a shared_ptr.
 */
#pragma once

#include "pkg_core/zt_microtask_stream.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

// Limits how often events pass: with leading, the event that opens a window passes at once;
// the latest event of a window passes at its end. Without maxWait every event restarts the
// window; with it, an open window keeps its end. Errors pass at once and the end of the source
// closes the output after the open window. Each listener of the bound stream has its own window.
template <class T>
class ZTDebouncer final
{
public:
    explicit ZTDebouncer(std::chrono::milliseconds duration,
                         std::optional<std::chrono::milliseconds> maxWait = {},
                         bool leading = false)
        : m_duration(duration)
        , m_maxWait(maxWait)
        , m_leading(leading)
    {}

    ZTStream<T> bind(ZTStream<T> source) const
    {
        // Copied into the stream's closure, so a temporary debouncer may be destroyed as soon as
        // bind() returns.
        const ZTDebouncer settings = *this;
        return ZTStream<T>([source, settings](ZTStreamHandlers<T> output) {
            auto window = std::make_shared<Window>(settings, std::move(output));
            window->start(source);
            // This closure holds the lasting strong reference; the timer and source handlers hold
            // weak ones. The window therefore lives as long as the closure does.
            return ZTStreamSubscription([window] { window->cancel(); });
        });
    }

private:
    struct Window : std::enable_shared_from_this<Window>
    {
        Window(const ZTDebouncer &settings, ZTStreamHandlers<T> output)
            : settings(settings)
            , output(std::move(output))
        {
            // Single-shot makes isActive() the test for an open window: it is already false when
            // the timeout handler runs.
            timer.setSingleShot(true);
        }

        // Separate from the constructor because shared_from_this() needs an owning shared_ptr.
        // Strong captures here would form a cycle, since the window owns both the timer and the
        // input. The locked self keeps the window alive for the length of a callback.
        void start(const ZTStream<T> &source)
        {
            std::weak_ptr<Window> weak = this->shared_from_this();
            QObject::connect(&timer, &QTimer::timeout, &timer, [weak] {
                if (auto self = weak.lock())
                    self->afterWait();
            });
            input = source.listen(ZTStreamHandlers<T>{.onData =
                                                          [weak](const T &event) {
                                                              if (auto self = weak.lock())
                                                                  self->onEvent(event);
                                                          },
                                                      .onError =
                                                          [weak](std::exception_ptr error) {
                                                              if (auto self = weak.lock())
                                                                  self->onError(error);
                                                          },
                                                      .onDone =
                                                          [weak] {
                                                              if (auto self = weak.lock())
                                                                  self->onInputDone();
                                                          },
                                                      .cancelOnError = output.cancelOnError});
        }

        // With leading and a fixed 200 ms window, events 1, 2, 3, 4 in a burst give 1 at once and
        // 4 at 200 ms; 2 and 3 are overwritten in pending.
        void onEvent(const T &event)
        {
            pending = event;
            if (!timer.isActive()) {
                if (settings.m_leading) {
                    // The opening event must not stay pending, or a lone event would be passed a
                    // second time at the window's end.
                    pending.reset();
                    emitData(event);
                }
                timer.start(settings.m_duration);
            } else if (!settings.m_maxWait) {
                // Pushes the end back: with 200 ms and events at 0, 40 and 80 ms the window ends
                // at 280 ms. With maxWait set this branch is skipped and it ends at 200 ms.
                timer.start(settings.m_duration);
            }
        }
        void afterWait()
        {
            if (pending) {
                // Moved to a local and cleared first, so a handler that triggers another event
                // cannot overwrite the value being passed. Passing a held event opens no window,
                // so the next event opens its own.
                T event = std::move(*pending);
                pending.reset();
                emitData(event);
            }
            timer.stop();
            if (inputDone)
                closeOutput();
        }
        void onError(std::exception_ptr error)
        {
            // A listener that ends at its first error must not receive the held event later.
            // Otherwise the window stays open and the held event follows the error.
            if (output.cancelOnError) {
                timer.stop();
                pending.reset();
            }
            if (output.onError)
                output.onError(error);
        }
        void onInputDone()
        {
            inputDone = true;
            // With a window open, afterWait() closes the output instead, even when nothing is
            // pending.
            if (!timer.isActive())
                closeOutput();
        }
        void emitData(const T &event)
        {
            if (!closed && output.onData)
                output.onData(event);
        }
        void closeOutput()
        {
            timer.stop();
            if (closed)
                return;
            // Set before onDone so that a nested call returns early and the end is reported once.
            closed = true;
            if (output.onDone)
                output.onDone();
        }
        void cancel()
        {
            input.cancel();
            timer.stop();
            // Silences emitData() and closeOutput(): a cancelled listener gets neither the held
            // event nor onDone.
            closed = true;
        }

        ZTDebouncer settings;
        ZTStreamHandlers<T> output;
        ZTStreamSubscription input;
        QTimer timer;
        std::optional<T> pending;
        bool inputDone = false;
        bool closed = false;
    };

    std::chrono::milliseconds m_duration;
    // Tested only for being set; the length of a window is m_duration in both modes.
    std::optional<std::chrono::milliseconds> m_maxWait;
    bool m_leading = false;
};

// At most the first and the last event of every window (100 ms unless told otherwise).
template <class T>
class ZTThrottler final
{
public:
    static constexpr std::chrono::milliseconds kDefaultWindow{100};

    explicit ZTThrottler(std::chrono::milliseconds window = kDefaultWindow)
        : m_debounce(window, window, true)
    {}

    ZTStream<T> bind(ZTStream<T> source) const { return m_debounce.bind(std::move(source)); }

private:
    ZTDebouncer<T> m_debounce;
};

} // namespace zt
