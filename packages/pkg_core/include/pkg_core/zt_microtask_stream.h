#pragma once

#include "pkg_core/zt_microtask.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
    // Where the source keeps each event in a shared object, the event comes here instead of to
    // onData, as a share of that object: a listener that keeps the event (a store its records)
    // needs no copy. A source that keeps none still calls onData, so onData must be given too.
    std::function<void(std::shared_ptr<const T>)> onShared = {};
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
        void run() noexcept;
        void tie(QObject *owner, bool keep);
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

// What a stream controller keeps apart from its event type: the listeners, the events held for
// a first listener, the delivery (deferred or not) and the end. An event travels as a pointer
// to the controller's T; each listener's data handler casts it back (ZTStreamController).
class ZTStreamCore final : public std::enable_shared_from_this<ZTStreamCore>
{
public:
    struct Handlers
    {
        std::function<void(const void *)> onData;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
        bool cancelOnError = false;
        // Takes the event's own shared object instead of onData, when given.
        std::function<void(const std::shared_ptr<const void> &)> onShared = {};
    };

    explicit ZTStreamCore(ZTStreamOptions options)
        : m_options(options)
    {}

    void addEvent(std::shared_ptr<const void> event)
    {
        push(Item{Item::Kind::event, std::move(event), {}});
    }
    void addError(std::exception_ptr error) { push(Item{Item::Kind::error, {}, error}); }
    ZTCompletion close();
    bool hasListener() const { return !m_listeners.empty(); }
    bool isClosed() const { return m_closed; }
    ZTCompletion done() const { return m_done; }

    // A listener of the core that weak holds; a core that is gone or has reported done only
    // says done.
    static ZTStreamSubscription listen(const std::weak_ptr<ZTStreamCore> &weak, Handlers handlers);

private:
    struct Item
    {
        enum class Kind { event, error, done } kind;
        std::shared_ptr<const void> event;
        std::exception_ptr error;
    };
    struct Listener
    {
        int id = 0;
        // Shared, so that a delivery keeps them without copying them.
        std::shared_ptr<const Handlers> handlers;
    };
    // The listeners an item goes to, as they were when it was added.
    using Ids = std::shared_ptr<const std::vector<int>>;
    // Items that one deferred task delivers in order: items added one after another, with no
    // other task queued between them, share a task, as they would run one after another anyway.
    struct Delivery
    {
        std::vector<std::pair<Item, Ids>> items;
    };

    ZTStreamSubscription listen(Handlers handlers);
    void push(Item item);
    void dispatch(Item item, Ids ids);
    void deliverAll(Delivery &delivery);
    void deliver(const Item &item, const std::vector<int> &ids);
    void removeListener(int id);

    ZTStreamOptions m_options;
    std::vector<Listener> m_listeners;
    Ids m_ids; // of m_listeners, made when an item needs it
    std::vector<Item> m_held;
    std::shared_ptr<Delivery> m_open; // the newest delivery, while it is the queue's newest task
    unsigned long long m_openAt = 0;
    int m_nextId = 1;
    bool m_closed = false;
    bool m_reportedDone = false;
    ZTCompletion m_done;
};

template <class T>
class ZTStreamController final
{
public:
    explicit ZTStreamController(ZTStreamOptions options = {})
        : m_core(std::make_shared<ZTStreamCore>(options))
    {}

    void add(T event) { m_core->addEvent(std::make_shared<const T>(std::move(event))); }
    void addError(std::exception_ptr error) { m_core->addError(error); }
    // Closes the source; the listeners get done after every event added before. The completion
    // finishes once done has been delivered (at once for a source nobody listens to, unless it
    // holds events for a first listener).
    ZTCompletion close() { return m_core->close(); }

    bool hasListener() const { return m_core->hasListener(); }
    bool isClosed() const { return m_core->isClosed(); }
    // Completes when the source has reported done.
    ZTCompletion done() const { return m_core->done(); }

    ZTStream<T> stream() const
    {
        std::weak_ptr<ZTStreamCore> weak = m_core;
        return ZTStream<T>([weak](ZTStreamHandlers<T> handlers) {
            ZTStreamCore::Handlers erased{.onData = {},
                                          .onError = std::move(handlers.onError),
                                          .onDone = std::move(handlers.onDone),
                                          .cancelOnError = handlers.cancelOnError};
            if (handlers.onShared) {
                erased.onShared = [onShared = std::move(handlers.onShared)](
                                      const std::shared_ptr<const void> &event) {
                    onShared(std::static_pointer_cast<const T>(event));
                };
            } else if (handlers.onData) {
                erased.onData = [onData = std::move(handlers.onData)](const void *event) {
                    onData(*static_cast<const T *>(event));
                };
            }
            return ZTStreamCore::listen(weak, std::move(erased));
        });
    }

private:
    std::shared_ptr<ZTStreamCore> m_core;
};

} // namespace zt
