#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace zt {

// The UI thread's one FIFO queue of deferred tasks. Event-bus deliveries, stream events and
// deferred work all go through it, so a task queued earlier always runs earlier. The queue is
// drained from the Qt event loop (one posted event per run of the queue); tasks queued while it
// drains run in the same run, before any other event. Tests call drainMicrotasks().
class ZTMicrotaskQueue final
{
public:
    using Task = std::function<void()>;

    static ZTMicrotaskQueue &instance();

    void schedule(Task task);
    // Runs tasks until the queue is empty and returns how many ran. A task that throws is logged
    // and the tasks behind it still run. A call from inside a task does nothing.
    int drain();
    bool isEmpty() const { return m_tasks.empty(); }
    // How many tasks were ever queued: the task queued as number n is still the newest while
    // the count is n.
    unsigned long long scheduledCount() const { return m_scheduled; }

private:
    std::deque<Task> m_tasks;
    unsigned long long m_scheduled = 0;
    bool m_drainPosted = false;
    bool m_draining = false;
};

inline void scheduleMicrotask(ZTMicrotaskQueue::Task task)
{
    ZTMicrotaskQueue::instance().schedule(std::move(task));
}
inline int drainMicrotasks()
{
    return ZTMicrotaskQueue::instance().drain();
}

// Runs the task on the UI thread after the paint the window has pending (an event of lower
// priority than the paint request), while the context lives; with no paint pending, after the
// events queued now. For work that need not be in the frame that shows a change.
void scheduleAfterPaint(const QObject *context, std::function<void()> task);

// `co_await nextMicrotask();` resumes the coroutine in a task of its own at the queue's end.
struct ZTMicrotaskAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        scheduleMicrotask([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};
inline ZTMicrotaskAwaiter nextMicrotask()
{
    return {};
}

// A one-shot completion without a value, shared by copies of the handle. Waiters (callbacks and
// coroutines) resume in deferred tasks, in the order in which they began to wait, also when the
// completion had already completed.
class ZTCompletion final
{
public:
    ZTCompletion() = default;

    bool isCompleted() const { return m_state->completed; }
    // The first call completes; later calls do nothing.
    void complete();
    void then(std::function<void()> callback);

    struct Awaiter;
    Awaiter operator co_await() const;

    // Completed already, for callers that have nothing to wait for.
    static ZTCompletion completed();

private:
    struct State
    {
        bool completed = false;
        std::vector<std::function<void()>> waiters;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

struct ZTCompletion::Awaiter
{
    ZTCompletion completion;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        auto copy = completion;
        copy.then([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

inline ZTCompletion::Awaiter ZTCompletion::operator co_await() const
{
    return Awaiter{*this};
}

} // namespace zt
