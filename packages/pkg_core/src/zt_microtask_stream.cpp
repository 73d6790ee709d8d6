#include "pkg_core/zt_microtask_stream.h"

#include <algorithm>

namespace zt {

void ZTSubscription::Link::run() noexcept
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
    m_listeners.push_back(Listener{id, std::move(handlers)});
    if (first) {
        auto items = std::move(m_held);
        m_held.clear();
        for (auto &item : items)
            dispatch(std::move(item), {id});
    }
    std::weak_ptr<ZTStreamCore> weak = shared_from_this();
    return ZTStreamSubscription([weak, id] {
        if (auto core = weak.lock())
            std::erase_if(core->m_listeners, [id](const Listener &l) { return l.id == id; });
    });
}

void ZTStreamCore::push(Item item)
{
    if (m_listeners.empty() && m_options.holdUntilListened) {
        m_held.push_back(std::move(item));
        return;
    }
    std::vector<int> ids;
    for (const auto &listener : m_listeners)
        ids.push_back(listener.id);
    dispatch(std::move(item), std::move(ids));
}

void ZTStreamCore::dispatch(Item item, std::vector<int> ids)
{
    if (m_options.sync) {
        deliver(item, ids);
        return;
    }
    auto self = shared_from_this();
    scheduleMicrotask(
        [self, item = std::move(item), ids = std::move(ids)] { self->deliver(item, ids); });
}

void ZTStreamCore::deliver(const Item &item, const std::vector<int> &ids)
{
    auto self = shared_from_this(); // a handler may drop the last controller
    for (int id : ids) {
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [id](const Listener &l) { return l.id == id; });
        if (it == m_listeners.end())
            continue;
        auto handlers = it->handlers; // a handler may cancel or add listeners
        if (item.kind == Item::Kind::event) {
            if (handlers.onData)
                handlers.onData(item.event.get());
        } else if (item.kind == Item::Kind::error) {
            if (handlers.cancelOnError)
                std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
            if (handlers.onError)
                handlers.onError(item.error);
            else
                reportUncaught(item.error);
        } else {
            std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
            if (handlers.onDone)
                handlers.onDone();
        }
    }
    if (item.kind == Item::Kind::done) {
        m_reportedDone = true;
        m_listeners.clear();
        m_done.complete();
    }
}

} // namespace zt
