#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

class QTimer;

namespace zt {

// Delays calls per target: one single-shot timer per key. A call within the delay of the
// previous one for the same key restarts the wait and replaces the pending call, so the target
// runs once, with the last arguments. A pending call can be run at once (flush) or dropped
// (cancel). The key is any address that names the target (the owner of a callback, a model);
// keys are never dereferenced. Destroying the debounce drops what is pending: an owner that
// must deliver flushes first.
class ZTKeyedDebounce final
{
public:
    using Key = const void *;

    ZTKeyedDebounce();
    ~ZTKeyedDebounce();
    ZTKeyedDebounce(const ZTKeyedDebounce &) = delete;
    ZTKeyedDebounce &operator=(const ZTKeyedDebounce &) = delete;

    // (Re)starts the wait of key; `call` replaces a pending one. A delay of 0 still waits for
    // the event loop, so the caller's work ends first.
    void run(Key key, std::chrono::milliseconds delay, std::function<void()> call);
    // The target with these arguments, copied now; the latest arguments win.
    template <class F, class... Args>
    void call(Key key, std::chrono::milliseconds delay, F target, Args... args)
    {
        run(key, delay,
            [target = std::move(target), arguments = std::make_tuple(std::move(args)...)]() {
                std::apply(target, arguments);
            });
    }

    // Runs the pending call of key now; false when none was pending.
    bool flush(Key key);
    // Drops the pending call of key; false when none was pending.
    bool cancel(Key key);
    void cancelAll();
    bool isPending(Key key) const;

private:
    struct Pending;
    void fire(Key key);

    std::unordered_map<Key, std::unique_ptr<Pending>> m_pending;
};

} // namespace zt
