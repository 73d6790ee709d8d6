#pragma once

#include "pkg_core/zt_microtask.h"

#include <QObject>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zt {

// A typed event source with any number of listeners. Delivery is deferred (one task of the
// microtask queue per event, reaching the listeners present when the event was added and still
// listening) unless the controller is synchronous. Errors travel as std::exception_ptr.

template <class T>
struct ZTStreamHandlers
{
    std::function<void(const T &)> onData = {};
    std::function<void(std::exception_ptr)> onError = {};
    std::function<void()> onDone = {};
    bool cancelOnError = false;
};

// Logs a cancel action that threw (at SEVERE, logger "ZTSubscription").
void reportCancelFailure(const char *what) noexcept;

// One registration of a listener (a stream's, a status listener), owned by its subscriber:
// destroying it cancels it, so no handler outlives the object that holds it. Move-only.
// Tied to a QObject (endWith, ownedBy), it also ends when that object is destroyed.
class [[nodiscard]] ZTSubscription final
{
public:
    ZTSubscription() = default;
    explicit ZTSubscription(std::function<void()> cancel)
        : m_link(std::make_shared<Link>())
    {
        m_link->cancel = std::move(cancel);
    }
    ZTSubscription(ZTSubscription &&other) noexcept
        : m_link(std::exchange(other.m_link, nullptr))
    {}
    // Cancels the subscription it replaces.
    ZTSubscription &operator=(ZTSubscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_link = std::exchange(other.m_link, nullptr);
        }
        return *this;
    }
    ZTSubscription(const ZTSubscription &) = delete;
    ZTSubscription &operator=(const ZTSubscription &) = delete;
    ~ZTSubscription() { cancel(); }

    // Ends delivery at once; a second call does nothing.
    void cancel()
    {
        if (m_link)
            m_link->run();
    }
    bool isActive() const { return m_link && m_link->cancel; }

    // Also ends when owner is destroyed, whichever comes first; no handler runs after that.
    ZTSubscription &endWith(QObject *owner) &
    {
        if (m_link && owner)
            m_link->tie(owner, false);
        return *this;
    }
    ZTSubscription endWith(QObject *owner) &&
    {
        endWith(owner);
        return std::move(*this);
    }
    // Hands the subscription to owner, which keeps it until it is destroyed (or the
    // subscription is cancelled otherwise); for listeners that nobody else holds.
    void ownedBy(QObject *owner) &&
    {
        if (!m_link)
            return;
        if (!owner) {
            cancel();
            return;
        }
        m_link->tie(owner, true);
        m_link.reset();
    }

private:
    struct Link : std::enable_shared_from_this<Link>
    {
        std::function<void()> cancel;
        QMetaObject::Connection ownerGone;

        // Runs from destructors and from the owner's destruction: a failing cancel action is
        // logged, never thrown.
        void run() noexcept
        {
            auto keep = shared_from_this(); // the owner's connection may hold the last reference
            QObject::disconnect(ownerGone);
            if (auto action = std::exchange(cancel, nullptr)) {
                try {
                    action();
                } catch (const std::exception &error) {
                    reportCancelFailure(error.what());
                } catch (...) {
                    reportCancelFailure("unknown exception");
                }
            }
        }
        void tie(QObject *owner, bool keep)
        {
            QObject::disconnect(ownerGone);
            if (keep) {
                ownerGone = QObject::connect(owner, &QObject::destroyed,
                                             [self = shared_from_this()] { self->run(); });
            } else {
                ownerGone = QObject::connect(owner, &QObject::destroyed, [weak = weak_from_this()] {
                    if (auto self = weak.lock())
                        self->run();
                });
            }
        }
    };
    std::shared_ptr<Link> m_link;
};

// What listening to a stream gives back.
using ZTStreamSubscription = ZTSubscription;

// A view that can be listened to; transformers return a view of their own.
template <class T>
class ZTStream final
{
public:
    using ListenFn = std::function<ZTStreamSubscription(ZTStreamHandlers<T>)>;
    ZTStream() = default;
    explicit ZTStream(ListenFn listen)
        : m_listen(std::move(listen))
    {}

    ZTStreamSubscription listen(ZTStreamHandlers<T> handlers) const
    {
        return m_listen ? m_listen(std::move(handlers)) : ZTStreamSubscription();
    }
    ZTStreamSubscription listen(std::function<void(const T &)> onData) const
    {
        return listen(ZTStreamHandlers<T>{.onData = std::move(onData)});
    }

private:
    ListenFn m_listen;
};

struct ZTStreamOptions
{
    // Events reach listeners inside add() instead of in a deferred task.
    bool sync = false;
    // Events added while nobody listens are kept and handed, in order, to the first listener.
    bool holdUntilListened = false;
};

template <class T>
class ZTStreamController final
{
public:
    explicit ZTStreamController(ZTStreamOptions options = {})
        : m_state(std::make_shared<State>())
    {
        m_state->options = options;
    }

    void add(T event) { m_state->push(Item{std::move(event)}); }
    void addError(std::exception_ptr error) { m_state->push(Item{error}); }
    // Closes the source; the listeners get done after every event added before. The completion
    // finishes once done has been delivered (at once for a source nobody listens to, unless it
    // holds events for a first listener).
    ZTCompletion close()
    {
        if (!m_state->closed) {
            m_state->closed = true;
            m_state->push(Item{Done{}});
        }
        return m_state->done;
    }

    bool hasListener() const { return !m_state->listeners.empty(); }
    bool isClosed() const { return m_state->closed; }
    // Completes when the source has reported done.
    ZTCompletion done() const { return m_state->done; }

    ZTStream<T> stream() const
    {
        std::weak_ptr<State> weak = m_state;
        return ZTStream<T>([weak](ZTStreamHandlers<T> handlers) {
            auto state = weak.lock();
            if (!state || state->reportedDone) {
                // A closed source only ever says done.
                if (handlers.onDone)
                    scheduleMicrotask(handlers.onDone);
                return ZTStreamSubscription();
            }
            return state->listen(std::move(handlers));
        });
    }

private:
    struct Done
    {};
    using Item = std::variant<T, std::exception_ptr, Done>;

    struct Listener
    {
        int id = 0;
        ZTStreamHandlers<T> handlers;
    };

    struct State : std::enable_shared_from_this<State>
    {
        ZTStreamOptions options;
        std::vector<Listener> listeners;
        std::vector<Item> held;
        int nextId = 1;
        bool closed = false;
        bool reportedDone = false;
        ZTCompletion done;

        ZTStreamSubscription listen(ZTStreamHandlers<T> handlers)
        {
            const int id = nextId++;
            const bool first = listeners.empty() && !held.empty();
            listeners.push_back(Listener{id, std::move(handlers)});
            if (first) {
                auto items = std::move(held);
                held.clear();
                for (auto &item : items)
                    dispatch(std::move(item), {id});
            }
            std::weak_ptr<State> weak = this->shared_from_this();
            return ZTStreamSubscription([weak, id] {
                if (auto state = weak.lock())
                    std::erase_if(state->listeners, [id](const Listener &l) { return l.id == id; });
            });
        }

        void push(Item item)
        {
            if (listeners.empty() && options.holdUntilListened) {
                held.push_back(std::move(item));
                return;
            }
            std::vector<int> ids;
            for (const auto &listener : listeners)
                ids.push_back(listener.id);
            dispatch(std::move(item), std::move(ids));
        }

        void dispatch(Item item, std::vector<int> ids)
        {
            if (options.sync) {
                deliver(item, ids);
                return;
            }
            auto self = this->shared_from_this();
            scheduleMicrotask(
                [self, item = std::move(item), ids = std::move(ids)] { self->deliver(item, ids); });
        }

        void deliver(const Item &item, const std::vector<int> &ids)
        {
            auto self = this->shared_from_this(); // a handler may drop the last controller
            for (int id : ids) {
                auto it = std::find_if(listeners.begin(), listeners.end(),
                                       [id](const Listener &l) { return l.id == id; });
                if (it == listeners.end())
                    continue;
                auto handlers = it->handlers; // a handler may cancel or add listeners
                if (const T *event = std::get_if<T>(&item)) {
                    if (handlers.onData)
                        handlers.onData(*event);
                } else if (const auto *error = std::get_if<std::exception_ptr>(&item)) {
                    if (handlers.cancelOnError)
                        std::erase_if(listeners, [id](const Listener &l) { return l.id == id; });
                    if (handlers.onError)
                        handlers.onError(*error);
                    else
                        reportUncaught(*error);
                } else {
                    std::erase_if(listeners, [id](const Listener &l) { return l.id == id; });
                    if (handlers.onDone)
                        handlers.onDone();
                }
            }
            if (std::holds_alternative<Done>(item)) {
                reportedDone = true;
                listeners.clear();
                done.complete();
            }
        }

        static void reportUncaught(std::exception_ptr error)
        {
            // Rethrown into the queue, which logs it as an uncaught error of a deferred task.
            scheduleMicrotask([error] { std::rethrow_exception(error); });
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace zt
