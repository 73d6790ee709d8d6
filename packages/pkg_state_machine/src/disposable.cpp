/*
 * Runs asynchronous teardown for an ownership tree. An owner calls its onDispose hook, disposes
 * its children one after another in the order they were added, calls the hook again and then
 * completes its done signal. A further call to dispose waits on that signal instead of repeating
 * the work. A child that ends on its own is taken off the owner's list by a callback on the
 * child's done signal.
 */
#include "pkg_state_machine/disposable.h"

#include "pkg_core/zt_detach.h"

#include <algorithm>

namespace zt {

QString toString(DisposableState state)
{
    switch (state) {
    case DisposableState::initialized:
        return QStringLiteral("DisposableState.initialized");
    case DisposableState::awaitingDisposal:
        return QStringLiteral("DisposableState.awaitingDisposal");
    case DisposableState::disposing:
        return QStringLiteral("DisposableState.disposing");
    case DisposableState::disposed:
        return QStringLiteral("DisposableState.disposed");
    }
    return {};
}

QCoro::Task<> ManagedDisposer::dispose()
{
    // Keeps the object alive across the suspensions below, even if its last outside owner lets go
    // meanwhile.
    auto self = weak_from_this().lock();
    if (isDisposedOrDisposing()) {
        co_await m_done;
        co_return;
    }
    m_disposing = true;
    // Taking the action out empties the member, so it runs at most once. It may return no
    // completion; then one deferred turn is awaited instead.
    std::optional<ZTCompletion> pending;
    if (auto action = std::exchange(m_action, nullptr))
        pending = action();
    if (pending)
        co_await *pending;
    else
        co_await nextMicrotask();
    m_done.complete();
    m_disposing = false;
}

void Disposable::throwOnInvalidCall(const char *operation) const
{
    const QString where = m_className + QLatin1Char('.') + QLatin1String(operation);
    if (m_state == DisposableState::disposing)
        throw StateError(where + QStringLiteral(" not allowed, object is disposing"));
    if (isDisposed())
        throw StateError(where + QStringLiteral(" not allowed, object is already disposed"));
}

void Disposable::addChild(std::shared_ptr<IDisposable> child)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(std::move(child));
}

void Disposable::watchDone(ZTCompletion done, const std::shared_ptr<IDisposable> &child,
                           bool disposeIt)
{
    std::weak_ptr<IDisposable> weakSelf = weak_from_this();
    std::weak_ptr<IDisposable> weakChild = child;
    // Both captures are weak, so a pending callback keeps neither owner nor child alive.
    done.then([weakSelf, weakChild, disposeIt] {
        auto self = std::static_pointer_cast<Disposable>(weakSelf.lock());
        auto child = weakChild.lock();
        if (!child)
            return;
        if (self && !self->isDisposedOrDisposing())
            std::erase(self->m_children, child);
        if (disposeIt)
            detach(child->dispose(), "disposing a child");
    });
}

void Disposable::manageDisposable(std::shared_ptr<Disposable> child)
{
    throwOnInvalidCall("manageDisposable");
    // Looked up before adding, since afterwards the child is always found; a repeat must not
    // register a second callback.
    const bool known = std::find(m_children.begin(), m_children.end(), child) != m_children.end();
    addChild(child);
    if (!known)
        watchDone(child->m_done, child, false);
}

QCoro::Task<> Disposable::onDispose()
{
    co_return;
}

QCoro::Task<> Disposable::dispose()
{
    auto self = weak_from_this().lock();
    if (m_done.isCompleted())
        co_return;
    if (m_state != DisposableState::initialized) {
        co_await m_done;
        co_return;
    }
    // Set before the first suspension, so that a second call takes the waiting branch above.
    m_state = DisposableState::awaitingDisposal;
    co_await onDispose();
    m_state = DisposableState::disposing;
    // The copy keeps the children alive and the iteration valid while the loop is suspended,
    // whatever happens to m_children.
    const auto children = m_children;
    for (const auto &child : children)
        co_await child->dispose();
    m_children.clear();
    co_await onDispose();
    m_done.complete();
    m_state = DisposableState::disposed;
}

} // namespace zt
