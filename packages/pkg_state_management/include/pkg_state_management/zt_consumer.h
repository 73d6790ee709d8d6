#pragma once

#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "pkg_state_management/zt_provider.h"

#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <tuple>

namespace zt {

// What consumers and selectors share: a change becomes an update step in the deferred-task
// queue (at once, or after a quiet period of debounceMs), a step applies only while the element
// lives and only for a count not yet shown, and applied steps within one event end in one
// refresh, posted to the event loop.
class ZTListeningElement : public QObject
{
public:
    ZT_DECLARE_LOGGER("ZTConsumer")

    explicit ZTListeningElement(QObject *host, int debounceMs);

protected:
    void queueUpdate(int count);
    void requestRebuild();
    virtual void applyUpdate(int count) = 0;
    virtual void rebuild() = 0;

    int m_counter = 0;
    int m_shown = -1;

private:
    void scheduleStep(int count);

    QTimer m_debounce;
    int m_debounceMs = 0;
    int m_pendingCount = 0;
    bool m_rebuildPending = false;
};

namespace detail {
template <class T>
constexpr bool isNotifier = std::is_base_of_v<ZTChangeNotifier, T>;

template <class T>
void connectIfNotifier(T *value, QObject *context, const std::function<void()> &slot)
{
    if constexpr (isNotifier<T>)
        QObject::connect(value, &ZTChangeNotifier::changed, context, slot);
}
} // namespace detail

template <class... Ts>
struct ZTConsumerOptions
{
    bool listen = true;
    int debounceMs = 0;
    std::function<void(Ts &...)> onUpdate = {};
};

// Reads one to four provided objects above host (or follows those it is given), calls refresh
// with them once at once and again (once per event) whenever one of those that are change
// notifiers notifies. Lives as a child of host; the connections end with it.
template <class... Ts>
class ZTConsumer final : public ZTListeningElement
{
public:
    using Refresh = std::function<void(Ts &...)>;

    ZTConsumer(QObject *host, Refresh refresh, ZTConsumerOptions<Ts...> options = {})
        : ZTConsumer(host, std::tuple<Ts &...>(read<Ts>(host)...), std::move(refresh),
                     std::move(options))
    {}
    ZTConsumer(QObject *host, std::tuple<Ts &...> values, Refresh refresh,
               ZTConsumerOptions<Ts...> options = {})
        : ZTListeningElement(host, options.debounceMs)
        , m_values(std::apply([](Ts &...v) { return std::tuple<Ts *...>(&v...); }, values))
        , m_refresh(std::move(refresh))
        , m_onUpdate(std::move(options.onUpdate))
    {
        if (options.listen) {
            std::apply(
                [this](auto *...values) {
                    (detail::connectIfNotifier(values, this, [this] { queueUpdate(++m_counter); }),
                     ...);
                },
                m_values);
        }
        rebuild();
    }

private:
    void applyUpdate(int count) override
    {
        if (m_shown == count)
            return;
        m_shown = count;
        requestRebuild();
        if (m_onUpdate)
            std::apply([this](auto *...values) { m_onUpdate(*values...); }, m_values);
    }
    void rebuild() override
    {
        std::apply([this](auto *...values) { m_refresh(*values...); }, m_values);
    }

    std::tuple<Ts *...> m_values;
    Refresh m_refresh;
    std::function<void(Ts &...)> m_onUpdate;
};

template <class A, class B>
using ZTConsumer2 = ZTConsumer<A, B>;
template <class A, class B, class C>
using ZTConsumer3 = ZTConsumer<A, B, C>;
template <class A, class B, class C, class D>
using ZTConsumer4 = ZTConsumer<A, B, C, D>;

class ObjectNotChangeNotifierException final : public std::exception
{
public:
    const char *what() const noexcept override { return "ObjectNotChangeNotifierException"; }
};
class ObjectNotChangeNotifierException2 final : public std::exception
{
public:
    const char *what() const noexcept override { return "ObjectNotChangeNotifierException2"; }
};

template <class S>
struct ZTSelectorOptions
{
    // Whether a new selection counts as a change; inequality when absent.
    std::function<bool(const S &previous, const S &next)> shouldRebuild = {};
    std::function<void(const S &previous, const S &next)> onChange = {};
    int debounceMs = 0;
};

// Like a consumer, but refreshes only when the selection derived from the values changes.
template <class S, class... Ts>
class ZTSelectorOf final : public ZTListeningElement
{
public:
    using Select = std::function<S(Ts &...)>;
    using Refresh = std::function<void(Ts &..., const S &)>;

    ZTSelectorOf(QObject *host, Select select, Refresh refresh, ZTSelectorOptions<S> options = {})
        : ZTSelectorOf(host, std::tuple<Ts &...>(read<Ts>(host)...), std::move(select),
                       std::move(refresh), std::move(options))
    {}
    // Follows the values given instead of the ones provided above host.
    ZTSelectorOf(QObject *host, std::tuple<Ts &...> values, Select select, Refresh refresh,
                 ZTSelectorOptions<S> options = {})
        : ZTListeningElement(host, options.debounceMs)
        , m_values(std::apply([](Ts &...v) { return std::tuple<Ts *...>(&v...); }, values))
        , m_selectFn(std::move(select))
        , m_refresh(std::move(refresh))
        , m_options(std::move(options))
    {
        if (!(detail::isNotifier<Ts> || ...) && m_options.shouldRebuild) {
            if constexpr (sizeof...(Ts) == 1)
                throw ObjectNotChangeNotifierException();
            else
                throw ObjectNotChangeNotifierException2();
        }
        std::apply(
            [this](auto *...values) {
                (detail::connectIfNotifier(values, this, [this] { onChange(); }), ...);
            },
            m_values);
        m_select = selectNow();
        m_previous = m_select;
        rebuild();
    }

    const S &selection() const { return m_select; }

private:
    S selectNow()
    {
        return std::apply([this](auto *...values) { return m_selectFn(*values...); }, m_values);
    }
    void onChange()
    {
        m_select = selectNow();
        const bool changed = m_options.shouldRebuild ? m_options.shouldRebuild(m_previous, m_select)
                                                     : !(m_previous == m_select);
        if (changed)
            queueUpdate(++m_counter);
    }
    void applyUpdate(int count) override
    {
        if (m_shown != count) {
            m_shown = count;
            requestRebuild();
            if (m_options.onChange)
                m_options.onChange(m_previous, m_select);
        }
        m_previous = m_select;
    }
    void rebuild() override
    {
        std::apply([this](auto *...values) { m_refresh(*values..., m_select); }, m_values);
    }

    std::tuple<Ts *...> m_values;
    Select m_selectFn;
    Refresh m_refresh;
    ZTSelectorOptions<S> m_options;
    S m_select{};
    S m_previous{};
};

template <class T, class S>
using ZTSelector = ZTSelectorOf<S, T>;
template <class A, class B, class S>
using ZTSelector2 = ZTSelectorOf<S, A, B>;

} // namespace zt
