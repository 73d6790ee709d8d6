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

// "The latest load wins" for one asking object whose load takes several steps. start() begins
// a load and hands out its ticket; every step of the load checks the ticket after each await and
// stops quietly once it is stale: a later start(), drop(), or the end of the load or of its owner
// made it so. The ticket holds nothing of the owner, so it may be read after the owner went.
// Owned by value by the asking object (a member), so it goes with it.
class ZTLatestLoad final
{
    struct Shared;

public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    class Ticket final
    {
    public:
        // Stale from the start.
        Ticket() = default;

        // The load is the latest of its owner, which lives: the step may go on (and use the
        // owner).
        bool isCurrent() const;
        explicit operator bool() const { return isCurrent(); }
        // Reports a failure of the load, only while it is current: to the error handler when
        // one is given, else as a WARNING.
        void fail(std::exception_ptr error) const;
        // Completes once the load is stale (and at once for a stale ticket).
        ZTCompletion ended() const { return m_ended; }

        // Awaits one step: its answer while the load is current when it ends, else nullopt. The
        // wait ends as soon as the load goes stale, while the step itself runs on to its end
        // (so it must hold nothing of the owner). A step that throws gives nullopt and is
        // reported as fail() does.
        template <class T>
        QCoro::Task<std::optional<T>> step(QCoro::Task<T> task) const
        {
            return runStep(*this, std::move(task));
        }
        // The same for a step without an answer: true when it ended while the load is current.
        QCoro::Task<bool> step(QCoro::Task<> task) const { return runStep(*this, std::move(task)); }

    private:
        friend class ZTLatestLoad;
        Ticket(std::shared_ptr<Shared> shared, quint64 serial, ZTCompletion ended)
            : m_shared(std::move(shared))
            , m_serial(serial)
            , m_ended(std::move(ended))
        {}

        template <class T>
        struct Pending
        {
            ZTCompletion settled;
            std::optional<T> value;
        };

        const char *what() const;
        // Counts a step of the current load as under way until `settled` completes, and
        // completes `settled` as soon as the load goes stale.
        void watch(ZTCompletion settled, std::function<void()> whenStale) const;

        template <class T>
        static QCoro::Task<> feed(Ticket ticket, QCoro::Task<T> task,
                                  std::shared_ptr<Pending<T>> pending)
        {
            std::exception_ptr error;
            try {
                pending->value.emplace(co_await std::move(task));
            } catch (...) {
                error = std::current_exception();
            }
            if (error)
                ticket.fail(error);
            pending->settled.complete();
        }

        template <class T>
        static QCoro::Task<std::optional<T>> runStep(Ticket ticket, QCoro::Task<T> task)
        {
            auto pending = std::make_shared<Pending<T>>();
            ticket.watch(pending->settled, [weak = std::weak_ptr<Pending<T>>(pending)] {
                if (const auto p = weak.lock())
                    p->settled.complete();
            });
            detach(feed(ticket, std::move(task), pending), ticket.what());
            co_await pending->settled;
            if (!ticket.isCurrent() || !pending->value)
                co_return std::nullopt;
            co_return std::move(pending->value);
        }
        static QCoro::Task<bool> runStep(Ticket ticket, QCoro::Task<> task);

        std::shared_ptr<Shared> m_shared;
        quint64 m_serial = 0;
        ZTCompletion m_ended = ZTCompletion::completed();
    };

    // `what` is a fixed text naming the load, for the log.
    explicit ZTLatestLoad(const QObject *owner, const char *what, ErrorHandler onError = {});
    ~ZTLatestLoad();
    ZTLatestLoad(const ZTLatestLoad &) = delete;
    ZTLatestLoad &operator=(const ZTLatestLoad &) = delete;

    // Begins a load: the tickets handed out before go stale and their steps' waits end.
    Ticket start();
    // The tickets handed out so far go stale.
    void drop();

    // Advances at every start().
    quint64 generation() const;
    // Whether a step of the latest load is under way.
    bool isBusy() const;

private:
    std::shared_ptr<Shared> m_shared;
};

// "The latest request wins" for one asking object: a load of one step. Each ask() starts a
// request and waits for it; the wait gives the answer only when no later ask() came, drop() was
// not called and the owner still lives, and nullopt otherwise. A later ask, drop() and the
// query's end end the wait at once, so a coroutine awaiting an overtaken request or one whose
// owner went resumes (with nullopt) instead of waiting for ever. The request itself runs on
// until it ends and holds nothing of the owner.
// A request that throws is reported once, while it is still the latest and its owner lives:
// to the error handler when one is given, else as a WARNING; its wait gives nullopt.
// Owned by value by the asking object (a member), so it goes with it.
template <class T>
class ZTLatestQuery final
{
public:
    using ErrorHandler = ZTLatestLoad::ErrorHandler;

    // `what` is a fixed text naming the request, for the log.
    explicit ZTLatestQuery(const QObject *owner, const char *what, ErrorHandler onError = {})
        : m_load(owner, what, std::move(onError))
    {}

    // After resuming, the caller uses `this` (its owner) only when the answer is present.
    QCoro::Task<std::optional<T>> ask(QCoro::Task<T> request)
    {
        return m_load.start().step(std::move(request));
    }

    // No answer of a request asked so far arrives; their waits end.
    void drop() { m_load.drop(); }

    // Advances at every ask().
    quint64 generation() const { return m_load.generation(); }
    // Whether the latest request is still under way.
    bool isAsking() const { return m_load.isBusy(); }

private:
    ZTLatestLoad m_load;
};

// Ends once the tasks queued before it have run: asked through a query, values set within one
// turn of the event loop lead to one piece of work, for the last of them.
inline QCoro::Task<bool> afterThisTurn()
{
    co_await ZTCompletion::completed();
    co_return true;
}

} // namespace zt
