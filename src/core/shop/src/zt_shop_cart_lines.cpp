/*
 * Changes amounts and deletes lines of the shop cart, and holds the mode, edit or finalize, that
 * goes with them. changeAmount and remove both go through run, which differs just in the function
 * that computes the new amount from the stored one. Success messages for changed amounts are held
 * back until no change is running and a delay has passed, so a burst of clicks ends in one
 * message. After dispose, runs still under way stop at their next check.
 */
#include "core/shop/zt_shop_cart_lines.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/shop_cart_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QScopeGuard>

namespace zt {

ZTShopCartLines::ZTShopCartLines(ZTShopCartLinesServices services, ZTShopCartLinesOptions options,
                                 QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
    , m_options(options)
{}

ZTShopCartLines::~ZTShopCartLines() = default;

// A negative value is a step down, anything else is the amount itself. With 5 in the cart, -1
// gives 4 and 3 gives 3; with 1 in the cart, -1 gives 0, which run treats as a deletion.
qint64 ZTShopCartLines::newAmount(qint64 current, qint64 value)
{
    return value < 0 ? current + value : value;
}

QCoro::Task<> ZTShopCartLines::changeAmount(qint64 lineId, qint64 value)
{
    trace(logger(), QStringLiteral("amount %1: %2").arg(lineId).arg(value));
    // The lambda holds its own copy of value, so it can be called after this method has returned,
    // and a second time on a retry with a newer amount.
    return run(lineId,
               [value](qint64 current) { return std::optional(newAmount(current, value)); });
}

QCoro::Task<> ZTShopCartLines::remove(qint64 lineId)
{
    trace(logger(), QStringLiteral("remove: %1").arg(lineId));
    // An amount of zero is what makes run delete the line, whatever amount is stored.
    return run(lineId, [](qint64) { return std::optional<qint64>(0); });
}

// One change of one line: the turn, the line as stored, the write of that version, and one
// more read and write after a refusal. The services outlive the screens; `self` is checked
// after every wait before the owner is used.
QCoro::Task<> ZTShopCartLines::run(qint64 lineId,
                                   std::function<std::optional<qint64>(qint64)> amountOf)
{
    if (m_disposed || !m_services.client || !m_services.bus || !m_services.userInfo ||
        !m_services.shopCart)
        co_return;
    QPointer<ZTShopCartLines> self(this);
    ++m_running;
    m_toast.cancel(this); // a change under way restarts the burst's delay when it ends
    // Balances the increment above on each co_return below. It holds a QPointer because the object
    // may be gone by the time the coroutine ends.
    const auto ended = qScopeGuard([self] {
        if (self)
            self->runEnded();
    });
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    // Kept as a local for the whole run, so the turn covers both attempts and other edits of this
    // line cannot slip in between the read and the write.
    ShopCartStore::LineTurn turn = co_await m_services.shopCart->lineEditTurn(lineId);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!self || m_disposed)
            co_return;
        // Read inside the loop, so a retry starts from the newest version. If a step of -1 read 5
        // and its write of 4 was refused because the line now stands at 8, the second attempt
        // writes 7.
        auto found = co_await doClientCall(
            [&] { return client.corvaneShopCartItemPersister.findById(customerId, lineId); },
            QStringLiteral("read shop cart item"));
        if (!self || m_disposed)
            co_return;
        if (found.isFailed()) {
            report(*found.failure());
            co_return;
        }
        if (found.isNothing()) // gone meanwhile: nothing to change, nothing to say
            co_return;
        CorvaneShopCartItem line = std::move(found).value();
        const std::optional<qint64> amount = amountOf(line.amount);
        if (!amount)
            co_return;
        const bool deleting = *amount <= 0;
        // A line to be deleted keeps the amount it was read with, so the delete call gets the
        // record as the server gave it.
        if (!deleting)
            line.amount = *amount;
        auto written = co_await doClientCall(
            [&] {
                return deleting ? client.corvaneShopCartItemPersister.delete_(line)
                                : client.corvaneShopCartItemPersister.update(line);
            },
            deleting ? QStringLiteral("delete shop cart item")
                     : QStringLiteral("update shop cart item"));
        if (!self || m_disposed)
            co_return;
        if (written.isFailed()) {
            report(*written.failure());
            co_return;
        }
        const CorvaneText &texts = CorvaneText::current();
        if (written.isAnswered() && *written) {
            // A deletion is final and gets its message at once; changes often come in quick steps,
            // so theirs waits in m_pendingToast.
            if (deleting)
                alertNow(texts.shopCartLineDeleted(line.name));
            else
                alertChangeDebounced(texts.shopCartLineUpdated(line.name));
            co_return;
        }
        // The first refusal is silent and leads to the next pass of the loop; the user hears of it
        // when the second one is refused too.
        if (attempt == 1) {
            warning(logger(),
                    QStringLiteral("the shop cart line %1 was refused again").arg(lineId));
            m_services.bus->fire(SimpleErrorEvent{deleting
                                                      ? texts.shopCartLineNotDeleted(line.name)
                                                      : texts.shopCartLineNotChanged(line.name),
                                                  std::nullopt});
        }
    }
}

void ZTShopCartLines::report(const CallFailure &failure)
{
    ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, failure);
}

void ZTShopCartLines::alertNow(const QString &message)
{
    m_services.bus->fire(AlertEvent{message, QString(), NotificationSeverity::ok});
}

// Just stores the text, and a newer one replaces an older one. The delay is started by runEnded,
// which follows as soon as the calling run returns.
void ZTShopCartLines::alertChangeDebounced(const QString &message)
{
    m_pendingToast = message;
}

void ZTShopCartLines::runEnded()
{
    // The decrement stands first in the condition so that it happens on each call, even when no
    // message is pending. With three changes running, the first two to end return here and the
    // third starts the delay.
    if (--m_running > 0 || !m_pendingToast || m_disposed)
        return;
    m_toast.run(this, m_options.toastDelay, [this] {
        // exchange empties the slot while reading it, so a message is shown once and
        // hasPendingToast is false from then on.
        if (const std::optional<QString> message = std::exchange(m_pendingToast, std::nullopt))
            alertNow(*message);
    });
}

bool ZTShopCartLines::hasPendingToast() const
{
    return m_pendingToast.has_value();
}

// Switches the mode alone: m_slideoutOpen stays as it is and no event is fired, unlike in
// setSlideoutOpen.
void ZTShopCartLines::beginFinalize()
{
    setMode(Mode::finalize);
}

void ZTShopCartLines::setSlideoutOpen(bool open)
{
    trace(logger(),
          QStringLiteral("open: %1").arg(open ? QStringLiteral("true") : QStringLiteral("false")));
    if (open == m_slideoutOpen)
        return;
    m_slideoutOpen = open;
    // This object's own mode is set, and its listeners told, before the event goes out, so
    // handlers of the event find it already up to date.
    setMode(open ? Mode::finalize : Mode::edit);
    if (m_services.bus)
        m_services.bus->fire(ShopCartFinalizingEvent{open});
}

// The receiving side of ShopCartFinalizingEvent. It must not fire that event itself, or handlers
// that call it would run in a circle.
void ZTShopCartLines::setFinalizing(bool finalizing)
{
    setMode(finalizing ? Mode::finalize : Mode::edit);
}

void ZTShopCartLines::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    notifyListeners();
}

void ZTShopCartLines::dispose()
{
    // Set first, as run and runEnded test it: a run that ends after this point neither touches the
    // services nor starts a new delay.
    m_disposed = true;
    m_toast.cancelAll();
    m_pendingToast.reset();
    ZTChangeNotifier::dispose();
}

} // namespace zt
