/*
 * Delivers stream items to listeners, either at once in sync mode or through the microtask queue.
 * A dispatched item takes with it the ids of the listeners it is meant for, and each id is looked
 * up again at delivery, so a later listener misses it and a cancelled one is skipped. Items pushed
 * before the first listener can be held and replayed to it. The done item removes the listeners
 * and completes what close() returned. A subscription's Link cancels at most once, through run()
 * or when the owner it is tied to is destroyed.
 */
#include "pkg_core/zt_microtask_stream.h"

#include <algorithm>

namespace zt {

void ZTSubscription::Link::run() noexcept
{
    auto keep = shared_from_this(); // the owner's connection may hold the last reference
    QObject::disconnect(ownerGone);
    // Emptied before the call, so a second run(), even one made from within the action, does
    // nothing.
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

// With keep, the connection itself holds the Link until the owner is destroyed or run() cuts it;
// otherwise it has only a weak reference, and a Link released earlier is left alone. A new call
// replaces the former tie.
void ZTSubscription::Link::tie(QObject *owner, bool keep)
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

namespace {
void reportUncaught(std::exception_ptr error)
{
    // Rethrown into the queue, which logs it as an uncaught error of a deferred task.
    scheduleMicrotask([error] { std::rethrow_exception(error); });
}
} // namespace

// Further calls push nothing and return the same completion. If the done item is held for want of
// a listener, the completion waits too.
ZTCompletion ZTStreamCore::close()
{
    if (!m_closed) {
        m_closed = true;
        push(Item{Item::Kind::done, {}, {}});
    }
    return m_done;
}

ZTStreamSubscription ZTStreamCore::listen(const std::weak_ptr<ZTStreamCore> &weak,
                                          Handlers handlers)
{
    auto core = weak.lock();
    if (!core || core->m_reportedDone) {
        // A closed source only ever says done.
        if (handlers.onDone)
            scheduleMicrotask(handlers.onDone);
        return ZTStreamSubscription();
    }
    return core->listen(std::move(handlers));
}

ZTStreamSubscription ZTStreamCore::listen(Handlers handlers)
{
    const int id = m_nextId++;
    const bool first = m_listeners.empty() && !m_held.empty();
    m_listeners.push_back(Listener{id, std::make_shared<const Handlers>(std::move(handlers))});
    m_ids.reset();
    if (first) {
        // Moved out first, since a sync handler may re-enter this object during the replay.
        auto items = std::move(m_held);
        m_held.clear();
        const Ids only = std::make_shared<const std::vector<int>>(1, id);
        for (auto &item : items)
            dispatch(std::move(item), only);
    }
    std::weak_ptr<ZTStreamCore> weak = shared_from_this();
    return ZTStreamSubscription([weak, id] {
        if (auto core = weak.lock())
            core->removeListener(id);
    });
}

void ZTStreamCore::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
    m_ids.reset();
}

void ZTStreamCore::push(Item item)
{
    if (m_listeners.empty() && m_options.holdUntilListened) {
        m_held.push_back(std::move(item));
        return;
    }
    // The id list is cached and shared between items until a listener comes or goes. With no
    // listener and no holding it is empty, yet the item still goes on, so that done completes
    // m_done.
    if (!m_ids) {
        auto ids = std::make_shared<std::vector<int>>();
        ids->reserve(m_listeners.size());
        for (const auto &listener : m_listeners)
            ids->push_back(listener.id);
        m_ids = std::move(ids);
    }
    dispatch(std::move(item), m_ids);
}

void ZTStreamCore::dispatch(Item item, Ids ids)
{
    if (m_options.sync) {
        deliver(item, *ids);
        return;
    }
    ZTMicrotaskQueue &queue = ZTMicrotaskQueue::instance();
    // An unchanged count means nothing was queued since this stream's open delivery, so the item
    // can join it without overtaking other tasks. If the count was 7 after the delivery was queued
    // and is still 7, the item joins; at 8 it needs a task of its own.
    if (m_open && queue.scheduledCount() == m_openAt) {
        m_open->items.emplace_back(std::move(item), std::move(ids));
        return;
    }
    auto delivery = std::make_shared<Delivery>();
    delivery->items.emplace_back(std::move(item), std::move(ids));
    m_open = delivery;
    scheduleMicrotask([self = shared_from_this(), delivery] { self->deliverAll(*delivery); });
    m_openAt = queue.scheduledCount();
}

void ZTStreamCore::deliverAll(Delivery &delivery)
{
    // Items added from now on come after whatever the handlers queue: a task of their own.
    if (m_open.get() == &delivery)
        m_open.reset();
    for (const auto &[item, ids] : delivery.items) {
        // As if each item had a task of its own: a handler that throws is reported and the
        // items behind it still go.
        try {
            deliver(item, *ids);
        } catch (...) {
            reportUncaught(std::current_exception());
        }
    }
}

void ZTStreamCore::deliver(const Item &item, const std::vector<int> &ids)
{
    auto self = shared_from_this(); // a handler may drop the last controller
    for (int id : ids) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [id](const Listener &l) { return l.id == id; });
        if (it == m_listeners.end())
            continue;
        const std::shared_ptr<const Handlers> handlers = it->handlers; // a handler may cancel
        if (item.kind == Item::Kind::event) {
            if (handlers->onShared)
                handlers->onShared(item.event);
            else if (handlers->onData)
                handlers->onData(item.event.get());
        } else if (item.kind == Item::Kind::error) {
            // Removed before its handler runs, so the handler already finds itself unsubscribed.
            if (handlers->cancelOnError)
                removeListener(id);
            if (handlers->onError)
                handlers->onError(item.error);
            else
                reportUncaught(item.error);
        } else {
            removeListener(id);
            if (handlers->onDone)
                handlers->onDone();
        }
    }
    if (item.kind == Item::Kind::done) {
        m_reportedDone = true;
        m_listeners.clear();
        m_ids.reset();
        m_done.complete();
    }
}

} // namespace zt
