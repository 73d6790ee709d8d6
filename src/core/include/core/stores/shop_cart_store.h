#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/i_open_shop_cart.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace zt {

class Client;
class CorvaneEntityChanged;
class CorvaneEntityCreated;
class CorvaneEntityDeleted;
class CorvaneShopCart;
class IMetadataDefinitionLookup;
class IStoreUserInfo;
class ShopCartItemsStore;
class State;
class StateMachine;
class StateTransition;
class ZTEventBus;
struct SignedInEvent;
struct ZTShopCartOrderServices;
struct SignedOutEvent;
struct UserIsImpersonatingEvent;

// The signed-in user's open shop cart: its id, found on the server (or made there when the user
// has none) and its lines loaded into the shared items store. One run at a time does this, on a
// machine of seven states ("start", "exists", "create", "fetchCart", "fetchItems", "error",
// "ready") that a clear (sign-in, sign-out, impersonation) replaces; an answer of a replaced
// machine moves nothing. The screens read the id and ask the items store for its lines; the
// order machines ask ensureOpenCart, so that there is only ever one open cart, and take their
// line turn here, so that one record gets one line.
class ShopCartStore final : public IOpenShopCart, public ZTTracerMixin, public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ShopCartStore")

    ShopCartStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                  ShopCartItemsStore &items);
    ~ShopCartStore() override;

    // Starts a run from "ready" (a run under way is not started again) and ends with the run
    // under way, whichever started it.
    QCoro::Task<> fetch();
    // The open cart's id once a run has found or made it: failed with the server's failure, or
    // nothing when the run found no usable cart. A cart id kept from an earlier run is read
    // again first: a cart finalised or removed elsewhere since is replaced by the user's open
    // cart, made when there is none. A run under way is shared (so no second cart is made);
    // one replaced by a clear is followed by the run after it.
    QCoro::Task<CallResult<qint64>> ensureOpenCart();

    std::optional<qint64> shopCartId() const { return m_shopCartId; }
    std::optional<qint64> openCartId() const override { return m_shopCartId; }
    // The name of the machine's current state.
    QString stateName() const;
    bool isRunning() const;

    // One order's step on the line of one record in one cart: the turn is taken when the
    // previous holder's guard is gone.
    class LineTurn
    {
    public:
        LineTurn() = default;
        explicit LineTurn(ZTCompletion released)
            : m_released(std::move(released))
        {}
        LineTurn(LineTurn &&other) noexcept
            : m_released(std::exchange(other.m_released, std::nullopt))
        {}
        LineTurn &operator=(LineTurn &&other) noexcept
        {
            release();
            m_released = std::exchange(other.m_released, std::nullopt);
            return *this;
        }
        LineTurn(const LineTurn &) = delete;
        LineTurn &operator=(const LineTurn &) = delete;
        ~LineTurn() { release(); }

    private:
        void release()
        {
            if (m_released)
                m_released->complete();
            m_released.reset();
        }
        std::optional<ZTCompletion> m_released;
    };
    QCoro::Task<LineTurn> lineTurn(qint64 cartId, const QString &belongsToClass,
                                   qint64 belongsToId);
    // One change of a stored line (its amount, its removal) at a time, whichever screen asks:
    // each reads the line the one before it left.
    QCoro::Task<LineTurn> lineEditTurn(qint64 lineId);

    // What an order machine works with: this store's client, bus and user, with the given
    // definitions and label language.
    ZTShopCartOrderServices orderServices(const IMetadataDefinitionLookup &definitions,
                                          QString locale);
    ZTEventBus &bus() const { return m_bus; }

    // A new cart of the signed-in user: customer, user, user name, named by the local time now.
    static CorvaneShopCart newCart(const IStoreUserInfo &userInfo);

    void dispose() override;

private:
    struct Machine;
    void init();
    void take(const std::shared_ptr<Machine> &machine, const char *transition,
              const QVariant &payload = {});
    bool isCurrent(const std::shared_ptr<Machine> &machine) const;
    void onEnter(const std::shared_ptr<Machine> &machine, const QString &state,
                 const QVariant &payload);
    QCoro::Task<> runStart(std::shared_ptr<Machine> machine);
    QCoro::Task<> runExists(std::shared_ptr<Machine> machine, qint64 cartId);
    QCoro::Task<> runCreate(std::shared_ptr<Machine> machine);
    QCoro::Task<> runFetchItems(std::shared_ptr<Machine> machine);

    QCoro::Task<LineTurn> turnOf(QString key);
    void doConnect();
    void doDisconnect();
    void doHandleEntityEvent(const QString &className, std::optional<qint64> id,
                             std::optional<qint64> parentId);
    void doDebouncedUpdate();
    void doClear();

    void onSignedIn(const SignedInEvent &);
    void onSignedOut(const SignedOutEvent &);
    void onImpersonating(const UserIsImpersonatingEvent &);
    void onEntityCreated(const CorvaneEntityCreated &message);
    void onEntityChanged(const CorvaneEntityChanged &message);
    void onEntityDeleted(const CorvaneEntityDeleted &message);

    Client &m_client;
    ZTEventBus &m_bus;
    IStoreUserInfo &m_userInfo;
    ShopCartItemsStore &m_items;
    std::shared_ptr<Machine> m_machine;
    std::optional<qint64> m_shopCartId;
    // Why the last run ended in "error", when a server call failed.
    std::optional<CallFailure> m_runFailure;
    // Completed when the run under way ends (or its machine is replaced).
    ZTCompletion m_runDone = ZTCompletion::completed();
    bool m_connected = false;
    // A fetch ran since the last sign-in or clear: the sign-in event that follows the
    // bootstrap's fetch has nothing left to do.
    bool m_fetchedThisSession = false;
    bool m_disposed = false;
    QHash<QString, ZTCompletion> m_lineTurns;
};

} // namespace zt
