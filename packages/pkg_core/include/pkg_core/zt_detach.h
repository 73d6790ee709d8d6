#pragma once

#include <qcoro/qcorotask.h>

#include <exception>

namespace zt {

namespace detail {
void logDetachedFailure(const char *what, const std::exception *error);

template <typename T>
QCoro::Task<> watchDetached(QCoro::Task<T> task, const char *what)
{
    try {
        co_await task;
    } catch (const std::exception &error) {
        logDetachedFailure(what, &error);
    } catch (...) {
        logDetachedFailure(what, nullptr);
    }
}
} // namespace detail

// Lets a task run on without anyone awaiting it. The task library drops the exception of a
// task that nobody awaits; here it is logged at WARNING on "ZTDetached" with `what`, a fixed
// text that names the work ("cookie write", "bootstrap"). Every task started without co_await
// goes through this.
template <typename T>
void detach(QCoro::Task<T> &&task, const char *what)
{
    // A task that has already ended needs no watcher (a coroutine frame of its own): its
    // failure is logged here, as the watcher would.
    if (task.isReady()) {
        try {
            task.operator co_await().await_resume();
        } catch (const std::exception &error) {
            detail::logDetachedFailure(what, &error);
        } catch (...) {
            detail::logDetachedFailure(what, nullptr);
        }
        return;
    }
    // The watcher owns the task; both end when the task does.
    detail::watchDetached(std::move(task), what);
}

} // namespace zt
