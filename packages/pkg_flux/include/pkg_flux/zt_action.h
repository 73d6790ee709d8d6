#pragma once

#include "pkg_core/zt_microtask.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace zt {

// Holds the cancel operation that listen() made; cancelling twice does nothing.
class ZTActionSubscription final
{
public:
    ZTActionSubscription() = default;
    explicit ZTActionSubscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {}
    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, nullptr))
            cancel();
    }

private:
    std::function<void()> m_cancel;
};

// A typed signal anyone may call and listen to. A call runs each listener present at the call
// in a deferred task of its own, in listening order, and its task finishes once all have run,
// rethrowing the first failure. A payload-less action is ZTAction<std::nullptr_t>.
template <class T>
class ZTAction final
{
public:
    using Listener = std::function<void(const T &)>;

    ZTActionSubscription listen(Listener listener)
    {
        const int id = m_state->nextId++;
        m_state->listeners.push_back({id, std::move(listener)});
        std::weak_ptr<State> weak = m_state;
        return ZTActionSubscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->listeners, [id](const Entry &e) { return e.id == id; });
        });
    }

    QCoro::Task<> call(T payload)
    {
        auto run = std::make_shared<Run>();
        const auto listeners = m_state->listeners;
        run->remaining = static_cast<int>(listeners.size());
        for (const auto &entry : listeners) {
            scheduleMicrotask([run, listener = entry.listener, payload] {
                try {
                    listener(payload);
                } catch (...) {
                    if (!run->error)
                        run->error = std::current_exception();
                }
                if (--run->remaining == 0)
                    run->done.complete();
            });
        }
        if (listeners.empty())
            co_return;
        co_await run->done;
        if (run->error)
            std::rethrow_exception(run->error);
    }

    int listenerCount() const { return static_cast<int>(m_state->listeners.size()); }

private:
    struct Entry
    {
        int id = 0;
        Listener listener;
    };
    struct State
    {
        std::vector<Entry> listeners;
        int nextId = 1;
    };
    struct Run
    {
        int remaining = 0;
        std::exception_ptr error;
        ZTCompletion done;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace zt
