#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zt::ListExtension {

// Element by element, in order. QList's own == hands an empty list's null data to memcmp,
// which the undefined-behaviour checks of the sanitizer build refuse.
template <typename T>
bool equalElements(const QList<T> &a, const QList<T> &b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

template <typename T>
std::optional<T> firstOrNull(const QList<T> &list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(list.first());
}

template <typename T>
std::optional<T> lastOrNull(const QList<T> &list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(list.last());
}

// A filter for another list: true for an element that this list does not contain. The
// predicate keeps its own copy of the list.
template <typename T>
std::function<bool(const T &)> notContains(const QList<T> &list)
{
    return [list](const T &element) { return !list.contains(element); };
}

template <typename T>
bool containsAny(const QList<T> &list, const QList<T> &other)
{
    return std::any_of(other.cbegin(), other.cend(),
                       [&list](const T &element) { return list.contains(element); });
}

template <typename T>
bool notContainsAny(const QList<T> &list, const QList<T> &other)
{
    return !containsAny(list, other);
}

// Consecutive sub-lists of `size`, the last one shorter; empty when size < 1.
template <typename T>
QList<QList<T>> chunk(const QList<T> &list, qsizetype size)
{
    QList<QList<T>> chunks;
    if (size < 1)
        return chunks;
    for (qsizetype i = 0; i < list.size(); i += size)
        chunks.append(list.mid(i, size));
    return chunks;
}

// Moves `element` to `index` (the drop position of a drag in the same list); inserts it when
// the list does not hold it. Throws std::out_of_range when a new element's index lies beyond
// the end or the index is negative.
template <typename T>
bool swapElement(QList<T> &list, const T &element, qsizetype index)
{
    if (index < 0)
        throw std::out_of_range("swapElement: negative index");
    const qsizetype old = list.indexOf(element);
    if (old < 0) {
        if (index > list.size())
            throw std::out_of_range("swapElement: index beyond the end");
        list.insert(index, element);
    } else if (old == index) {
        // already in place
    } else if (index < list.size()) {
        list.removeAt(old);
        list.insert(old < index ? index - 1 : index, element);
    } else {
        list.removeAt(old);
        list.append(element);
    }
    return true;
}

} // namespace zt::ListExtension

namespace zt::OptionalExtension {

template <typename T>
bool isNotPresent(const std::optional<T> &value)
{
    return !value.has_value();
}

} // namespace zt::OptionalExtension
