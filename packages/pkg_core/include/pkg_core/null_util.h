#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>

#include <concepts>
#include <optional>

namespace zt {

// The error of a presence test that found no value; its text is empty.
class NullValueError final : public QException
{
public:
    const char *what() const noexcept override { return ""; }
    void raise() const override { throw *this; }
    NullValueError *clone() const override { return new NullValueError(*this); }
};

namespace detail {

template <typename T>
QFuture<T> settled(const std::optional<T> &value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    if (value)
        promise.addResult(*value);
    else
        promise.setException(NullValueError());
    promise.finish();
    return future;
}

template <typename T>
bool isEmptyValue(const T &value)
{
    if constexpr (requires { value.isEmpty(); })
        return value.isEmpty();
    else
        return false;
}

} // namespace detail

// An already settled result: the value when present, else a NullValueError.
template <typename T>
QFuture<T> isNotNull(const std::optional<T> &value)
{
    return detail::settled(value);
}

// As isNotNull, and an empty text, list or map fails too.
template <typename T>
QFuture<T> isNotNullOrEmpty(const std::optional<T> &value)
{
    return detail::settled(value && !detail::isEmptyValue(*value) ? value : std::nullopt);
}

} // namespace zt
