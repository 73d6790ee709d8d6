#pragma once

#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zt {

enum class DisposableState { initialized, awaitingDisposal, disposing, disposed };

// "DisposableState." and the value's name.
QString toString(DisposableState state);

// An operation that the object's present state does not allow.
class StateError final : public std::logic_error
{
public:
    explicit StateError(const QString &message)
        : std::logic_error(message.toStdString())
    {}
};

// Everything a Disposable can own. Objects are held by shared_ptr, so a disposal under way keeps
// its object alive until it has finished.
class IDisposable : public std::enable_shared_from_this<IDisposable>
{
public:
    virtual ~IDisposable() = default;
    virtual QCoro::Task<> dispose() = 0;
};

// Stands for one release action (closing a source, cancelling a subscription).
class ManagedDisposer final : public IDisposable
{
public:
    // The action may hand back a completion that the disposal then waits for.
    using Action = std::function<std::optional<ZTCompletion>()>;

    explicit ManagedDisposer(Action action)
        : m_action(std::move(action))
    {}

    bool isDisposedOrDisposing() const { return m_done.isCompleted() || m_disposing; }
    QCoro::Task<> dispose() override;

private:
    Action m_action;
    ZTCompletion m_done;
    bool m_disposing = false;
};

// A subscription to a stream that tells when it has ended, by cancel or by the source's done.
template <class T>
class ManagedStreamSubscription final
{
public:
    ManagedStreamSubscription(const ZTStream<T> &stream, std::function<void(const T &)> onData)
        : m_handlers(std::make_shared<Handlers>())
    {
        m_handlers->onData = std::move(onData);
        auto handlers = m_handlers;
        m_inner = stream.listen(ZTStreamHandlers<T>{.onData =
                                                        [handlers](const T &event) {
                                                            if (handlers->onData)
                                                                handlers->onData(event);
                                                        },
                                                    .onError =
                                                        [handlers](std::exception_ptr error) {
                                                            if (handlers->onError)
                                                                handlers->onError(error);
                                                            else
                                                                scheduleMicrotask([error] {
                                                                    std::rethrow_exception(error);
                                                                });
                                                        },
                                                    .onDone =
                                                        [handlers] {
                                                            if (handlers->onDone)
                                                                handlers->onDone();
                                                            handlers->didComplete.complete();
                                                        }});
    }

    ~ManagedStreamSubscription() { m_inner.cancel(); }
    ManagedStreamSubscription(const ManagedStreamSubscription &) = delete;
    ManagedStreamSubscription &operator=(const ManagedStreamSubscription &) = delete;

    ZTCompletion didComplete() const { return m_handlers->didComplete; }
    ZTCompletion cancel()
    {
        m_inner.cancel();
        m_handlers->didComplete.complete();
        return m_handlers->didComplete;
    }
    void onData(std::function<void(const T &)> handler) { m_handlers->onData = std::move(handler); }
    void onDone(std::function<void()> handler) { m_handlers->onDone = std::move(handler); }
    // Without a handler, errors are reported as uncaught errors of a deferred task.
    void onError(std::function<void(std::exception_ptr)> handler)
    {
        m_handlers->onError = std::move(handler);
    }

private:
    struct Handlers
    {
        std::function<void(const T &)> onData;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onDone;
        ZTCompletion didComplete;
    };
    std::shared_ptr<Handlers> m_handlers;
    ZTStreamSubscription m_inner;
};

// Owns the children, sources and subscriptions it registers and releases them, one after another,
// in one asynchronous dispose(). Create instances with std::make_shared.
class Disposable : public IDisposable
{
public:
    DisposableState state() const { return m_state; }
    bool isDisposed() const { return m_done.isCompleted(); }

    void manageDisposable(std::shared_ptr<Disposable> child);

    template <class T>
    void manageStreamController(ZTStreamController<T> controller)
    {
        throwOnInvalidCall("manageStreamController");
        auto disposer = std::make_shared<ManagedDisposer>([controller]() mutable {
            // A source nobody listens to is drained first, so that its close can finish; the
            // draining listener lasts until then.
            if (!controller.hasListener() && !controller.done().isCompleted()) {
                auto drain = std::make_shared<ZTStreamSubscription>(
                    controller.stream().listen(std::function<void(const T &)>([](const T &) {})));
                controller.done().then([drain] {});
            }
            return std::optional<ZTCompletion>(controller.close());
        });
        addChild(disposer);
        watchDone(controller.done(), disposer, true);
    }

    template <class T>
    std::shared_ptr<ManagedStreamSubscription<T>>
    listenToStream(const ZTStream<T> &stream, std::function<void(const T &)> onData)
    {
        throwOnInvalidCall("listenToStream");
        auto subscription =
            std::make_shared<ManagedStreamSubscription<T>>(stream, std::move(onData));
        auto disposer = std::make_shared<ManagedDisposer>(
            [subscription] { return std::optional<ZTCompletion>(subscription->cancel()); });
        addChild(disposer);
        watchDone(subscription->didComplete(), disposer, false);
        return subscription;
    }

    QCoro::Task<> dispose() override;

    // The class name used in error texts.
    const QString &className() const { return m_className; }
    int childCount() const { return static_cast<int>(m_children.size()); }

protected:
    explicit Disposable(QString className)
        : m_className(std::move(className))
    {}
    // Awaited before and after the children are released.
    virtual QCoro::Task<> onDispose();

private:
    bool isDisposedOrDisposing() const
    {
        return isDisposed() || m_state == DisposableState::disposing;
    }
    void throwOnInvalidCall(const char *operation) const;
    void addChild(std::shared_ptr<IDisposable> child);
    // When done completes: forget the child (unless disposing), and dispose it if asked.
    void watchDone(ZTCompletion done, const std::shared_ptr<IDisposable> &child, bool disposeIt);

    QString m_className;
    DisposableState m_state = DisposableState::initialized;
    ZTCompletion m_done;
    std::vector<std::shared_ptr<IDisposable>> m_children;
};

} // namespace zt
