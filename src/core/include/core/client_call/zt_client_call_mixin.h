#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

namespace zt {

class CorvaneException;
class ServerClientException;

// "#0  Class.member (file:line)": where a call was made or a report was written, the trace
// text of failures that carry no stack of their own.
QString callSiteTrace(const std::source_location &loc);
// The text form of any error: the server client's own form for its errors, what() for other
// exceptions, "Unknown error" for anything else.
QString errorText(std::exception_ptr error);

// What kind of failure ended a server call, tested in this order.
enum class CallFailureKind {
    serverException, // the server's typed CorvaneException
    clientException, // an answer with a status other than 200 and no server exception
    unexpected,      // anything else: time-out, refused connection, decoding, the caller's code
};

struct CallFailure
{
    CallFailureKind kind = CallFailureKind::unexpected;
    std::exception_ptr error;
    QString text;       // the error's text form
    QString trace;      // where the call was made, "#0  Class.member (file:line)"
    int statusCode = 0; // client exceptions only
    bool isTimeout = false;

    // Rethrows the error, for callers that hand it on (the error report).
    [[noreturn]] void rethrow() const { std::rethrow_exception(error); }
};

namespace client_call_detail {
template <class T>
struct ValueOf
{
    using type = T;
};
template <class T>
struct ValueOf<std::optional<T>>
{
    using type = T;
};
template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;
template <class T>
struct TaskValue;
template <class T>
struct TaskValue<QCoro::Task<T>>
{
    using type = T;
};
template <class T>
struct StreamItem;
template <class T>
struct StreamItem<ZTStream<T>>
{
    using type = T;
};
} // namespace client_call_detail

// The outcome of one wrapped call, which keeps three cases apart: failed (with the failure),
// answered nothing (a void call that succeeded, or an empty optional), and answered a value.
// For a call of std::optional<X> the value is the X.
template <class T>
class CallResult final
{
public:
    using Value = typename client_call_detail::ValueOf<T>::type;

    static CallResult failed(CallFailure failure)
    {
        CallResult r;
        r.m_failure = std::move(failure);
        return r;
    }
    static CallResult nothing() { return CallResult(); }
    // The value is moved or copied once, straight into the result: an answer of a record is
    // handed on through several of these on its way to the store.
    static CallResult answered(Value &&value)
    {
        CallResult r;
        r.m_value.emplace(std::move(value));
        return r;
    }
    static CallResult answered(const Value &value)
    {
        CallResult r;
        r.m_value.emplace(value);
        return r;
    }

    bool isFailed() const { return m_failure.has_value(); }
    bool isAnswered() const { return m_value.has_value(); }
    bool isNothing() const { return !isFailed() && !isAnswered(); }
    explicit operator bool() const { return isAnswered(); }

    const CallFailure *failure() const { return m_failure ? &*m_failure : nullptr; }
    std::optional<CallFailureKind> failureKind() const
    {
        return m_failure ? std::optional(m_failure->kind) : std::nullopt;
    }
    const Value &value() const & { return *m_value; }
    Value &&value() && { return std::move(*m_value); }
    const Value *operator->() const { return &*m_value; }
    const Value &operator*() const { return *m_value; }
    // The value, or none after a failure or an empty answer: for callers to whom both are
    // "nothing to store".
    std::optional<Value> toOptional() const & { return m_value; }
    std::optional<Value> toOptional() && { return std::move(m_value); }
    Value valueOr(Value fallback) const { return m_value ? *m_value : std::move(fallback); }

private:
    std::optional<Value> m_value;
    std::optional<CallFailure> m_failure;
};

template <>
class CallResult<void> final
{
public:
    static CallResult failed(CallFailure failure)
    {
        CallResult r;
        r.m_failure = std::move(failure);
        return r;
    }
    static CallResult nothing() { return CallResult(); }

    bool isFailed() const { return m_failure.has_value(); }
    bool isAnswered() const { return false; }
    bool isNothing() const { return !isFailed(); }
    const CallFailure *failure() const { return m_failure ? &*m_failure : nullptr; }
    std::optional<CallFailureKind> failureKind() const
    {
        return m_failure ? std::optional(m_failure->kind) : std::nullopt;
    }

private:
    std::optional<CallFailure> m_failure;
};

// The failure of a call that could not be made because its client is gone.
CallFailure clientGoneFailure();
template <class T>
CallResult<T> failedWithoutClient()
{
    return CallResult<T>::failed(clientGoneFailure());
}

// Awaited after a failure has been logged; what it throws reaches the caller.
using OnCallError = std::function<QCoro::Task<>(const CallFailure &)>;

// The one way stores, models and screens call the server. A failure never reaches the caller:
// it is sorted into its kind, written to the log on "ZTClientCallMixin" at INFO (the
// description, the error and where the call was made; the call's arguments never, as they may
// hold secrets) and handed back inside the result. No call is repeated.
class ZTClientCallMixin
{
public:
    ZT_DECLARE_LOGGER("ZTClientCallMixin")
    using Loc = std::source_location;

    // call: starts one unary call, once; gives a QCoro::Task<T>. It is called before this
    // returns, so what it captures is used only while the caller's expression runs; only its
    // task goes on.
    template <class Call>
    static auto doClientCall(Call call, QString description = {}, OnCallError onError = {},
                             Loc loc = Loc::current())
        -> QCoro::Task<
            CallResult<typename client_call_detail::TaskValue<std::invoke_result_t<Call &>>::type>>
    {
        return awaitCall(awaitClientCall(std::move(call), std::move(description), loc),
                         std::move(onError));
    }

    // The outcome of one call once it has ended, awaited in place: what doClientCall gives,
    // without onError. With Into, the answer X of a call of std::optional<X> is handed to it
    // as the call ends, and the result holds what it gives.
    template <class T, class Into = void>
    class CallAwaiter;

    // doClientCall for a caller that awaits it at once (co_await awaitClientCall(...)): the
    // same call, records and result without a coroutine frame of its own, which every push
    // that refetches its record would pay for.
    template <class Call>
    static auto awaitClientCall(Call call, QString description = {}, Loc loc = Loc::current())
        -> CallAwaiter<typename client_call_detail::TaskValue<std::invoke_result_t<Call &>>::type>
    {
        return awaitClientCallInto(std::move(call), nullptr, std::move(description), loc);
    }

    // awaitClientCall whose answer goes into what `into` makes of it as the call ends (a
    // record into the shared pointer a store keeps), without a move through the result first.
    // `into` is nullptr for none.
    template <class Call, class Into>
    static auto awaitClientCallInto(Call call, Into into, QString description = {},
                                    Loc loc = Loc::current())
        -> CallAwaiter<typename client_call_detail::TaskValue<std::invoke_result_t<Call &>>::type,
                       std::conditional_t<std::is_null_pointer_v<Into>, void, Into>>
    {
        using T = typename client_call_detail::TaskValue<std::invoke_result_t<Call &>>::type;
        std::optional<QCoro::Task<T>> task;
        std::exception_ptr error;
        try {
            task.emplace(call());
        } catch (...) {
            error = std::current_exception();
        }
        if constexpr (std::is_null_pointer_v<Into>)
            return CallAwaiter<T>(std::move(task), error, std::move(description), loc);
        else
            return CallAwaiter<T, Into>(std::move(task), error, std::move(description), loc,
                                        std::move(into));
    }

    // open: opens one streaming call, once, before this returns; gives a ZTStream<T>. onData
    // is called for each item in order and may give a QCoro::Task<>, which is awaited before
    // the next item is taken (later items wait in arrival order). The first failure of the
    // opening, the stream or onData ends the subscription; the items handled before it stay
    // handled.
    template <class Open, class OnData>
    static auto doClientStream(Open open, QString description, OnData onData,
                               Loc loc = Loc::current()) -> QCoro::Task<CallResult<void>>
    {
        using Item = typename client_call_detail::StreamItem<std::invoke_result_t<Open &>>::type;
        std::optional<ZTStream<Item>> stream;
        std::exception_ptr error;
        try {
            stream.emplace(open());
        } catch (...) {
            error = std::current_exception();
        }
        std::function<QCoro::Task<>(const Item &)> handler;
        Direct<Item> direct;
        if constexpr (std::is_invocable_v<OnData &, std::shared_ptr<const Item>>) {
            // A handler that keeps the items takes each one as the shared object the stream
            // holds it in (a copy only from a source that holds none).
            direct.shared = std::move(onData);
        } else if constexpr (std::is_void_v<std::invoke_result_t<OnData &, const Item &>>) {
            // A plain handler takes each item as it arrives: no task and no deferred resume per
            // item, which a folder of 100,000 files would pay 100,000 times.
            direct.plain = std::move(onData);
        } else {
            handler = std::move(onData);
        }
        return awaitStream<Item>(std::move(stream), error, std::move(description),
                                 std::move(handler), loc, std::move(direct));
    }

    // Sorts the error into its kind and writes the failure records; for the wrapper and for
    // tests of its records.
    static CallFailure handleFailure(std::exception_ptr error, const QString &description,
                                     const Loc &loc);

private:
    // One step per record source, so that each record names the step that wrote it.
    static void logError(const QString &description, const CallFailure &failure);
    static void handleSerializableException(const CorvaneException &error);
    static void handleTransportError(const ServerClientException &error);
    static void handleUnknownError();
    static bool shouldRetry(const ServerClientException &error);
    static void showUserMessage(const QString &message);

    template <class T>
    static QCoro::Task<CallResult<T>> awaitCall(CallAwaiter<T> call, OnCallError onError)
    {
        CallResult<T> result = co_await call;
        if (onError && result.isFailed())
            co_await onError(*result.failure());
        co_return result;
    }

    // A handler that takes each item as it arrives: by reference, or as a share of the object
    // the stream holds it in.
    template <class Item>
    struct Direct
    {
        std::function<void(const Item &)> plain;
        std::function<void(std::shared_ptr<const Item>)> shared;
        explicit operator bool() const { return plain || shared; }
    };

    template <class Item>
    static QCoro::Task<CallResult<void>>
    awaitStream(std::optional<ZTStream<Item>> stream, std::exception_ptr error, QString description,
                std::function<QCoro::Task<>(const Item &)> onData, Loc loc,
                Direct<Item> direct = {})
    {
        struct Pending
        {
            std::deque<Item> items;
            std::exception_ptr error;
            bool done = false;
            std::optional<ZTCompletion> wake;
            void signal()
            {
                if (wake) {
                    auto w = std::move(*wake);
                    wake.reset();
                    w.complete();
                }
            }
        };
        auto pending = std::make_shared<Pending>();
        ZTStreamSubscription subscription;
        if (!error) {
            try {
                // After the handler failed, the rest is not handled.
                const auto handle = [pending](const auto &call) {
                    if (pending->error)
                        return;
                    try {
                        call();
                    } catch (...) {
                        pending->error = std::current_exception();
                        pending->signal();
                    }
                };
                std::function<void(std::shared_ptr<const Item>)> onShared;
                if (direct.shared) {
                    onShared = [handle, shared = direct.shared](std::shared_ptr<const Item> item) {
                        handle([&] { shared(std::move(item)); });
                    };
                }
                subscription = stream->listen(ZTStreamHandlers<Item>{
                    .onData =
                        [pending, handle, direct = std::move(direct)](const Item &item) {
                            if (!direct) {
                                pending->items.push_back(item);
                                pending->signal();
                                return;
                            }
                            handle([&] {
                                if (direct.shared)
                                    direct.shared(std::make_shared<const Item>(item));
                                else
                                    direct.plain(item);
                            });
                        },
                    .onError =
                        [pending](std::exception_ptr e) {
                            if (!pending->error)
                                pending->error = e;
                            pending->signal();
                        },
                    .onDone =
                        [pending] {
                            pending->done = true;
                            pending->signal();
                        },
                    .cancelOnError = true,
                    .onShared = std::move(onShared),
                });
                for (;;) {
                    if (!pending->items.empty()) {
                        Item item = std::move(pending->items.front());
                        pending->items.pop_front();
                        co_await onData(item);
                        continue;
                    }
                    if (pending->error)
                        std::rethrow_exception(pending->error);
                    if (pending->done)
                        co_return CallResult<void>::nothing();
                    pending->wake.emplace();
                    co_await *pending->wake;
                }
            } catch (...) {
                error = std::current_exception();
            }
        }
        subscription.cancel();
        co_return CallResult<void>::failed(handleFailure(error, description, loc));
    }

    template <class T>
    static CallResult<T> wrapValue(T &&value)
    {
        if constexpr (client_call_detail::isOptional<T>) {
            if (!value.has_value())
                return CallResult<T>::nothing();
            return CallResult<T>::answered(std::move(*value));
        } else {
            return CallResult<T>::answered(std::move(value));
        }
    }
};

namespace client_call_detail {
// What a call of T gives through Into: T itself without one, else the optional of what Into
// makes of the answer.
template <class T, class Into>
struct IntoValue
{
    using type = std::optional<std::invoke_result_t<Into &, typename ValueOf<T>::type &&>>;
};
template <class T>
struct IntoValue<T, void>
{
    using type = T;
};
struct NoInto
{};
} // namespace client_call_detail

template <class T, class Into>
class ZTClientCallMixin::CallAwaiter final
{
public:
    using Answer = typename client_call_detail::IntoValue<T, Into>::type;
    using StoredInto = std::conditional_t<std::is_void_v<Into>, client_call_detail::NoInto, Into>;

    CallAwaiter(std::optional<QCoro::Task<T>> task, std::exception_ptr error, QString description,
                Loc loc) requires std::is_void_v<Into>
        : m_task(std::move(task)), m_error(error), m_description(std::move(description)), m_loc(loc)
    {}
    CallAwaiter(std::optional<QCoro::Task<T>> task, std::exception_ptr error, QString description,
                Loc loc, StoredInto into) requires(!std::is_void_v<Into> &&
                                                   client_call_detail::isOptional<T>)
        : m_task(std::move(task))
        , m_error(error)
        , m_description(std::move(description))
        , m_loc(loc)
        , m_into(std::move(into))
    {}

    // A call that failed to start, or whose task ended before it was awaited, does not suspend.
    bool await_ready() const noexcept { return m_error || m_task->isReady(); }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        m_task->operator co_await().await_suspend(awaiting);
    }
    // Sorts out the outcome: a failure is written to the log here, as the call ends.
    CallResult<Answer> await_resume()
    {
        if (!m_error) {
            try {
                if constexpr (std::is_void_v<T>) {
                    m_task->operator co_await().await_resume();
                    return CallResult<T>::nothing();
                } else if constexpr (std::is_void_v<Into>) {
                    return wrapValue<T>(m_task->operator co_await().await_resume());
                } else {
                    T answer = m_task->operator co_await().await_resume();
                    if (!answer)
                        return CallResult<Answer>::nothing();
                    return CallResult<Answer>::answered(m_into(std::move(*answer)));
                }
            } catch (...) {
                m_error = std::current_exception();
            }
        }
        return CallResult<Answer>::failed(handleFailure(m_error, m_description, m_loc));
    }

private:
    std::optional<QCoro::Task<T>> m_task;
    std::exception_ptr m_error;
    QString m_description;
    Loc m_loc;
    [[no_unique_address]] StoredInto m_into;
};

} // namespace zt
