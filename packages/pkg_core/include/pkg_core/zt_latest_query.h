#pragma once

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zt {

namespace detail {
// Logs at WARNING on "ZTLatestQuery": "<what> failed: <reason>".
void logLatestQueryFailure(const char *what, std::exception_ptr error);
} // namespace detail

// "The latest request wins" for one asking object. Each ask() starts a request and waits for
// it; the wait gives the answer only when no later ask() came, drop() was not called and the
// owner still lives, and nullopt otherwise. The waits are the query's own: a later ask, drop()
// and the query's end complete them at once, so a coroutine awaiting an overtaken request or one
// whose owner went resumes (with nullopt) instead of waiting for ever. The request itself runs
// on until it ends and holds nothing of the owner.
// A request that throws is reported once, while it is still the latest and its owner lives:
// to the error handler when one is given, else as a WARNING; its wait gives nullopt.
// Owned by value by the asking object (a member), so it goes with it.
template <class T>
class ZTLatestQuery final
{
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    // `what` is a fixed text naming the request, for the log.
    explicit ZTLatestQuery(const QObject *owner, const char *what, ErrorHandler onError = {})
        : m_owner(owner)
        , m_what(what)
        , m_onError(std::move(onError))
    {}
    ~ZTLatestQuery() { drop(); }
    ZTLatestQuery(const ZTLatestQuery &) = delete;
    ZTLatestQuery &operator=(const ZTLatestQuery &) = delete;

    // After resuming, the caller uses `this` (its owner) only when the answer is present.
    QCoro::Task<std::optional<T>> ask(QCoro::Task<T> request)
    {
        drop();
        auto pending = std::make_shared<Pending>();
        pending->owner = m_owner;
        pending->what = m_what;
        pending->onError = m_onError;
        m_pending = pending;
        ++m_generation;
        detach(feed(std::move(request), pending), m_what);
        co_await pending->settled;
        // `this` may be gone here: only the request's own state is read.
        if (pending->dropped || !pending->owner || !pending->value)
            co_return std::nullopt;
        co_return std::move(pending->value);
    }

    // No answer of a request asked so far arrives; their waits end.
    void drop()
    {
        if (!m_pending)
            return;
        m_pending->dropped = true;
        m_pending->onError = nullptr;
        m_pending->settled.complete();
        m_pending.reset();
    }

    // Advances at every ask().
    quint64 generation() const { return m_generation; }
    // Whether the latest request is still under way.
    bool isAsking() const { return m_pending && !m_pending->settled.isCompleted(); }

private:
    struct Pending
    {
        ZTCompletion settled;
        std::optional<T> value;
        QPointer<const QObject> owner;
        const char *what = "";
        ErrorHandler onError;
        bool dropped = false;
    };

    static QCoro::Task<> feed(QCoro::Task<T> request, std::shared_ptr<Pending> pending)
    {
        std::exception_ptr error;
        try {
            pending->value.emplace(co_await std::move(request));
        } catch (...) {
            error = std::current_exception();
        }
        if (error && !pending->dropped && pending->owner) {
            if (pending->onError)
                pending->onError(error);
            else
                detail::logLatestQueryFailure(pending->what, error);
        }
        pending->settled.complete();
    }

    QPointer<const QObject> m_owner;
    const char *m_what;
    ErrorHandler m_onError;
    std::shared_ptr<Pending> m_pending;
    quint64 m_generation = 0;
};

// Ends once the tasks queued before it have run: asked through a query, values set within one
// turn of the event loop lead to one piece of work, for the last of them.
inline QCoro::Task<bool> afterThisTurn()
{
    co_await ZTCompletion::completed();
    co_return true;
}

} // namespace zt
