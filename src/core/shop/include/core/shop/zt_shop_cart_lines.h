#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <chrono>
#include <optional>

namespace zt {

class Client;
class CorvaneShopCartItem;
class IStoreUserInfo;
class ShopCartStore;
class ZTEventBus;

struct ZTShopCartLinesServices
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    IStoreUserInfo *userInfo = nullptr; // its customer is the one the cart store works for
    ShopCartStore *shopCart = nullptr;
};

struct ZTShopCartLinesOptions
{
    std::chrono::milliseconds toastDelay{1000};
};

// The changes a user makes to the lines of the open cart, shared by the cart tab and the cart
// button: an amount, a removal, and whether the lines are being finalised. Each change takes
// the line's turn (one at a time per line, whichever screen asks), reads the line, writes that
// version and follows the answer: a refusal reads the line back once and applies the change
// again; only a true answer gives a toast ("<name> updated" 1 s after the last of a burst,
// "Deleted <name>" at once); a false one or a failure is reported.
class ZTShopCartLines final : public ZTChangeNotifier,
                              public ZTTracerMixin,
                              public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopCartApp")
    enum class Mode { edit, finalize };

    ZTShopCartLines(ZTShopCartLinesServices services, ZTShopCartLinesOptions options = {},
                    QObject *parent = nullptr);
    ~ZTShopCartLines() override;

    // A negative value changes the amount by itself; any other value is the new amount.
    static qint64 newAmount(qint64 current, qint64 value);

    // Sets the line's amount by the rule above; an amount of 0 or below deletes the line.
    QCoro::Task<> changeAmount(qint64 lineId, qint64 value);
    QCoro::Task<> remove(qint64 lineId);

    Mode mode() const { return m_mode; }
    bool isRemovable() const { return m_mode == Mode::edit; }
    bool isFinalizing() const { return m_mode == Mode::finalize; }
    // Place order was pressed: the lines turn read-only before the slideout shows.
    void beginFinalize();
    // The slideout opened or closed: the mode follows and, on a change, the bus hears
    // ShopCartFinalizingEvent with the flag.
    void setSlideoutOpen(bool open);
    // Another screen's lines are being finalised (the button follows the tab).
    void setFinalizing(bool finalizing);

    bool hasPendingToast() const;
    void dispose() override;

private:
    struct Change;
    QCoro::Task<> run(qint64 lineId, std::function<std::optional<qint64>(qint64)> amountOf);
    void report(const CallFailure &failure);
    void alertNow(const QString &message);
    void alertChangeDebounced(const QString &message);
    void runEnded();
    void setMode(Mode mode);

    ZTShopCartLinesServices m_services;
    ZTShopCartLinesOptions m_options;
    ZTKeyedDebounce m_toast;
    // The burst's last "updated" text: its delay starts when no change is under way, so
    // changes that wait for their turn give one toast however long the writes take.
    std::optional<QString> m_pendingToast;
    int m_running = 0;
    Mode m_mode = Mode::edit;
    bool m_slideoutOpen = false;
    bool m_disposed = false;
};

} // namespace zt
