#include "pkg_rate_limit/zt_keyed_debounce.h"

#include <QTimer>

namespace zt {

// The timer stays with its key after it fired, so that a target that is called again reuses
// it; only the call is taken out.
struct ZTKeyedDebounce::Pending
{
    QTimer timer;
    std::function<void()> call;
};

ZTKeyedDebounce::ZTKeyedDebounce() = default;

ZTKeyedDebounce::~ZTKeyedDebounce() = default;

void ZTKeyedDebounce::run(Key key, std::chrono::milliseconds delay, std::function<void()> call)
{
    std::unique_ptr<Pending> &pending = m_pending[key];
    if (!pending) {
        pending = std::make_unique<Pending>();
        pending->timer.setSingleShot(true);
        QObject::connect(&pending->timer, &QTimer::timeout, &pending->timer,
                         [this, key] { fire(key); });
    }
    pending->call = std::move(call);
    pending->timer.start(delay);
}

void ZTKeyedDebounce::fire(Key key)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end() || !found->second->call)
        return;
    // Taken out first: the call may debounce the same key again, or end this debounce.
    const std::function<void()> call = std::move(found->second->call);
    found->second->call = nullptr;
    call();
}

bool ZTKeyedDebounce::flush(Key key)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end() || !found->second->call)
        return false;
    found->second->timer.stop();
    fire(key);
    return true;
}

bool ZTKeyedDebounce::cancel(Key key)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end() || !found->second->call)
        return false;
    found->second->timer.stop();
    found->second->call = nullptr;
    return true;
}

void ZTKeyedDebounce::cancelAll()
{
    for (auto &[key, pending] : m_pending) {
        pending->timer.stop();
        pending->call = nullptr;
    }
}

bool ZTKeyedDebounce::isPending(Key key) const
{
    const auto found = m_pending.find(key);
    return found != m_pending.end() && static_cast<bool>(found->second->call);
}

} // namespace zt
