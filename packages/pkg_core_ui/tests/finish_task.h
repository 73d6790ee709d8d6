#pragma once

#include <QCoro/QCoroTask>

#include <optional>

// The value of a task that never waits on outside events (fakes, local files): it has finished
// by the time the task is returned.
template <class T>
T finish(QCoro::Task<T> task)
{
    std::optional<T> out;
    [](QCoro::Task<T> t, std::optional<T> *o) -> QCoro::Task<> {
        *o = co_await std::move(t);
    }(std::move(task), &out);
    return *out;
}
