/*
 * Finds or creates the user's open shop cart and loads its lines, driven by a state machine. A run
 * goes from start to exists, by way of create when there is no cart, then through fetchCart and
 * fetchItems to ready; error leads to ready as well. onEnter() starts each step's work and take()
 * moves on with its result. m_runDone tells waiters when a run ends, and bus messages about the
 * cart start a new one. Sign-in, sign-out and impersonation replace the whole machine, so steps
 * still waiting must check its dropped flag before they touch the store.
 */
#include "core/stores/shop_cart_store.h"

#include "core/events/app_events.h"
#include "core/shop/zt_add_item_to_shop_cart_state_machine.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/shop_cart_items_store.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_machine/state_machine.h"
#include "protocol/client/client.h"
#include "protocol/messages/push_messages.h"

#include <QDateTime>
#include <QPointer>

namespace zt {

namespace {

// The states in the order they are made; each transition shares its target's name.
const std::vector<StateRow> kCartRows{
    {"start", {}},
    {"exists", {"start", "ready", "create"}},
    {"create", {"start"}},
    {"fetchCart", {"exists"}},
    {"fetchItems", {"fetchCart"}},
    {"error", {}},
    {"ready", {"fetchItems", "error"}},
};

} // namespace

// One machine's states; a clear drops it, and what its handlers still await then moves nothing.
struct ShopCartStore::Machine
{
    StateTable table;
    // Starts out completed, since a new machine rests in ready without a run. doDebouncedUpdate()
    // puts the run's own completion here.
    ZTCompletion done = ZTCompletion::completed();
    bool dropped = false;
};

ShopCartStore::ShopCartStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                             ShopCartItemsStore &items)
    : m_client(client)
    , m_bus(bus)
    , m_userInfo(userInfo)
    , m_items(items)
{
    // These three handlers stay registered until dispose(). Those for entity messages come and go
    // with doConnect() and doDisconnect().
    EventBusExtension::registerHandler(bus, this, &ShopCartStore::onImpersonating);
    EventBusExtension::registerHandler(bus, this, &ShopCartStore::onSignedIn);
    EventBusExtension::registerHandler(bus, this, &ShopCartStore::onSignedOut);
    init();
}

ShopCartStore::~ShopCartStore()
{
    // Waiting steps share ownership of the machine but not of the store. This flag is what they
    // can still read once the store is gone.
    if (m_machine)
        m_machine->dropped = true;
}

void ShopCartStore::init()
{
    if (m_machine) {
        // Marked as dropped before its completion is fired, so the old machine can move nothing
        // more. Completing it releases fetch() and ensureOpenCart(), which would otherwise wait
        // for a ready that does not come.
        m_machine->dropped = true;
        m_machine->done.complete();
        detach(m_machine->table.machine->dispose(), "disposing a replaced shop cart machine");
    }
    auto m = std::make_shared<Machine>();
    // The machine owns the table and the table owns this callback; a shared pointer in it would be
    // a cycle that keeps the machine alive.
    const std::weak_ptr<Machine> weak = m;
    m->table = StateTable::make(QStringLiteral("shopcart"), kCartRows, "ready",
                                [this, weak](const QString &name, const StateChange &change) {
                                    // The start in "ready" is no run's end.
                                    const std::shared_ptr<Machine> machine = weak.lock();
                                    if (machine && !machine->dropped &&
                                        !(change.from && change.from->isNone()))
                                        onEnter(machine, name, change.payload);
                                });
    m_machine = std::move(m);
    // The new machine has no run yet, so isRunning() has to give false.
    m_runDone = ZTCompletion::completed();
}

QString ShopCartStore::stateName() const
{
    return m_machine->table.machine->current()->name();
}

bool ShopCartStore::isRunning() const
{
    return !m_runDone.isCompleted();
}

bool ShopCartStore::isCurrent(const std::shared_ptr<Machine> &machine) const
{
    return !machine->dropped && machine == m_machine;
}

void ShopCartStore::take(const std::shared_ptr<Machine> &machine, const char *transition,
                         const QVariant &payload)
{
    // A step that finishes after its machine was replaced ends here without effect.
    if (machine->dropped || machine != m_machine)
        return;
    try {
        machine->table.to(QString::fromLatin1(transition))(payload);
    } catch (const IllegalStateTransition &error) {
        warning(logger(), error.message());
        // A transition the table does not allow is logged and ends the run by way of error, so
        // that its waiters are still released.
        machine->table.to(u"error")();
    }
}

void ShopCartStore::onEnter(const std::shared_ptr<Machine> &machine, const QString &state,
                            const QVariant &payload)
{
    if (state == u"start") {
        detach(runStart(machine), "the shop cart's start");
    } else if (state == u"exists") {
        detach(runExists(machine, payload.toLongLong()), "the shop cart's look-up");
    } else if (state == u"create") {
        detach(runCreate(machine), "the shop cart's creation");
    } else if (state == u"fetchCart") {
        trace(logger(), QStringLiteral("fetchCart"));
        // doConnect() does not look at m_connected itself, so the old handlers go first. The id is
        // set in between, before messages are compared with it again.
        doDisconnect();
        m_shopCartId = payload.toLongLong();
        doConnect();
        take(machine, "fetchItems");
    } else if (state == u"fetchItems") {
        detach(runFetchItems(machine), "the shop cart's lines");
    } else if (state == u"error") {
        trace(logger(), QStringLiteral("error"));
        // error passes straight on to ready, so a failed run also tells the listeners and
        // completes.
        take(machine, "ready");
    } else if (state == u"ready") {
        trace(logger(), QStringLiteral("ready"));
        // Listeners are notified before the run completes, and waiters are released last.
        notifyListeners();
        machine->done.complete();
    }
}

QCoro::Task<> ShopCartStore::runStart(std::shared_ptr<Machine> machine)
{
    trace(logger());
    const std::optional<qint64> customerId = m_userInfo.customerId();
    const std::optional<qint64> userId = m_userInfo.userId();
    // Without a customer and a user there is no cart to look for. m_runFailure stays empty, so
    // ensureOpenCart() reports nothing rather than a failure.
    if (!isRecordId(customerId) || !isRecordId(userId)) {
        take(machine, "error");
        co_return;
    }
    // Capturing by reference works because the ids live in this coroutine's frame, which lasts
    // until the call is answered.
    auto found = co_await doClientCall(
        [&] { return m_client.corvaneShopCartPersister.exists(*customerId, *userId); },
        QStringLiteral("Check for existing shopping cart"));
    // Comes before any use of a member, as the store may be gone by now.
    if (machine->dropped)
        co_return;
    // A failed call must not lead to create, or a passing error would give the user a second cart.
    // Only the answer that there is none does. A cart without an id goes on as 0, which
    // runExists() turns into error.
    if (found.isFailed()) {
        m_runFailure = *found.failure();
        take(machine, "error");
    } else if (found.isNothing())
        take(machine, "create");
    else
        take(machine, "exists", QVariant::fromValue(found->id.value_or(0)));
}

QCoro::Task<> ShopCartStore::runExists(std::shared_ptr<Machine> machine, qint64 cartId)
{
    trace(logger());
    const std::optional<qint64> customerId = m_userInfo.customerId();
    if (!isRecordId(customerId) || !isRecordId(m_userInfo.userId()) || cartId <= 0) {
        take(machine, "error");
        co_return;
    }
    auto cart = co_await doClientCall(
        [&] { return m_client.corvaneShopCartPersister.findById(*customerId, cartId); },
        QStringLiteral("Fetch shopping cart by id"));
    if (machine->dropped)
        co_return;
    if (cart.isFailed())
        m_runFailure = *cart.failure();
    // An answer without a cart is an error too, but only a failed call leaves a reason in
    // m_runFailure.
    if (!cart.isAnswered() || !isRecordId(cart->id))
        take(machine, "error");
    else
        take(machine, "fetchCart", QVariant::fromValue(*cart->id));
}

ZTShopCartOrderServices ShopCartStore::orderServices(const IMetadataDefinitionLookup &definitions,
                                                     QString locale)
{
    return ZTShopCartOrderServices{m_client, m_bus,       m_userInfo,
                                   *this,    definitions, std::move(locale)};
}

CorvaneShopCart ShopCartStore::newCart(const IStoreUserInfo &userInfo)
{
    CorvaneShopCart cart = CorvaneShopCart::empty();
    // The cart is named after the current date and time; a missing customer becomes 0.
    cart.customerId = userInfo.customerId().value_or(0);
    cart.userId = userInfo.userId();
    cart.userName = userInfo.userName();
    cart.name = DateTimeExtension::toFormattedDateTime(QDateTime::currentDateTime());
    return cart;
}

QCoro::Task<> ShopCartStore::runCreate(std::shared_ptr<Machine> machine)
{
    trace(logger());
    const CorvaneShopCart cart = newCart(m_userInfo);
    auto inserted =
        co_await doClientCall([&] { return m_client.corvaneShopCartPersister.insert(cart); },
                              QStringLiteral("Create new shopping cart"));
    if (machine->dropped)
        co_return;
    if (inserted.isFailed())
        m_runFailure = *inserted.failure();
    // The insert answers with the new id, and the run goes on to exists to read the cart back. An
    // id of 0 or less counts as an error.
    if (inserted.isAnswered() && *inserted > 0)
        take(machine, "exists", QVariant::fromValue(*inserted));
    else
        take(machine, "error");
}

QCoro::Task<> ShopCartStore::runFetchItems(std::shared_ptr<Machine> machine)
{
    trace(logger());
    const qint64 cartId = m_shopCartId.value_or(0);
    bool failed = false;
    try {
        co_await m_items.fetch(cartId);
    } catch (const std::exception &error) {
        warning(logger(), QString::fromUtf8(error.what()));
        // The flag lets success and failure share the dropped check below. m_shopCartId keeps its
        // value, so ensureOpenCart() can still answer with the cart when only its lines failed.
        failed = true;
    }
    if (machine->dropped)
        co_return;
    take(machine, failed ? "error" : "ready");
}

QCoro::Task<> ShopCartStore::fetch()
{
    trace(logger());
    if (m_disposed)
        co_return;
    // Tells onSignedIn() that this session's cart has been asked for already.
    m_fetchedThisSession = true;
    doDebouncedUpdate();
    // If a run was going, doDebouncedUpdate() did nothing and this call joins that run. The
    // completion is copied because m_runDone is replaced by a clear or a later run.
    const ZTCompletion done = m_runDone;
    co_await done;
}

QCoro::Task<CallResult<qint64>> ShopCartStore::ensureOpenCart()
{
    // Loops until a run or a check on the server settles the answer. Say cart 42 is kept but
    // finalised: its id is dropped, the next round starts a run, the one after waits for it, and
    // the new cart, say 57, is the answer.
    const QPointer<ShopCartStore> self(this);
    bool ran = false; // a run ended since this call began: its answer is fresh
    while (self && !m_disposed) {
        if (isRunning()) {
            const ZTCompletion done = m_runDone;
            co_await done;
            ran = true;
            continue;
        }
        if (!m_shopCartId) {
            // A run has just ended without a cart, so no other is started: the caller gets its
            // failure, or nothing if none was noted.
            if (ran)
                co_return m_runFailure ? CallResult<qint64>::failed(*m_runFailure)
                                       : CallResult<qint64>::nothing();
            doDebouncedUpdate();
            continue;
        }
        if (ran)
            co_return CallResult<qint64>::answered(*m_shopCartId);
        // Kept from an earlier run: it may have been finalised elsewhere since.
        const qint64 kept = *m_shopCartId;
        const std::optional<qint64> customerId = m_userInfo.customerId();
        auto cart = co_await doClientCall(
            [&] {
                return m_client.corvaneShopCartPersister.findById(customerId.value_or(0), kept);
            },
            QStringLiteral("Check the shopping cart"));
        // self is tested before m_disposed, since the store may have gone during the call.
        if (!self || m_disposed)
            break;
        if (cart.isFailed())
            co_return CallResult<qint64>::failed(*cart.failure());
        if (m_shopCartId != kept || isRunning())
            continue; // moved on meanwhile: look again
        if (cart.isAnswered() && !cart->finalized)
            co_return CallResult<qint64>::answered(kept);
        // Closed or gone: the next run finds the user's open cart, or makes one.
        trace(logger(), QStringLiteral("cart %1 is no longer open").arg(kept));
        m_shopCartId.reset();
        notifyListeners();
    }
    co_return CallResult<qint64>::nothing();
}

QCoro::Task<ShopCartStore::LineTurn>
ShopCartStore::lineTurn(qint64 cartId, const QString &belongsToClass, qint64 belongsToId)
{
    // Turns for the same entity in the same cart share a key such as "42:CorvaneFolder:7" and so
    // wait for each other; other keys do not.
    return turnOf(QStringLiteral("%1:%2:%3").arg(cartId).arg(belongsToClass).arg(belongsToId));
}

QCoro::Task<ShopCartStore::LineTurn> ShopCartStore::lineEditTurn(qint64 lineId)
{
    return turnOf(QStringLiteral("line:%1").arg(lineId));
}

QCoro::Task<ShopCartStore::LineTurn> ShopCartStore::turnOf(QString key)
{
    // Callers with the same key form a queue. Each takes the completion of the one before and puts
    // its own in its place before waiting, so a third caller waits for the second and not for the
    // first.
    const ZTCompletion previous = m_lineTurns.value(key, ZTCompletion::completed());
    ZTCompletion mine;
    m_lineTurns.insert(key, mine);
    mine.then([self = QPointer<ShopCartStore>(this), key] {
        // The last turn of a key that has ended leaves no entry behind.
        if (self && self->m_lineTurns.value(key, ZTCompletion()).isCompleted())
            self->m_lineTurns.remove(key);
    });
    if (!previous.isCompleted())
        co_await previous;
    co_return LineTurn(mine);
}

void ShopCartStore::doConnect()
{
    trace(logger());
    EventBusExtension::registerHandler(m_bus, this, &ShopCartStore::onEntityChanged);
    EventBusExtension::registerHandler(m_bus, this, &ShopCartStore::onEntityCreated);
    EventBusExtension::registerHandler(m_bus, this, &ShopCartStore::onEntityDeleted);
    m_connected = true;
}

void ShopCartStore::doDisconnect()
{
    trace(logger());
    // Makes a repeated disconnect harmless, as on a sign-out before any cart was connected.
    if (!m_connected)
        return;
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onEntityChanged);
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onEntityCreated);
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onEntityDeleted);
    m_connected = false;
}

void ShopCartStore::doHandleEntityEvent(const QString &className, std::optional<qint64> id,
                                        std::optional<qint64> parentId)
{
    // With cart 42 open, a message about cart 42 itself or about a line whose parent is 42 starts
    // a run; those of other carts are ignored.
    const bool cart = className == u"CorvaneShopCart" && id == m_shopCartId;
    const bool line = className == u"CorvaneShopCartItem" && parentId == m_shopCartId;
    if (!cart && !line)
        return;
    trace(logger(), QStringLiteral("%1 %2").arg(className).arg(id.value_or(0)));
    doDebouncedUpdate();
}

void ShopCartStore::doDebouncedUpdate()
{
    // A run starts only from ready and only when none is going. A call during a run starts nothing
    // and queues nothing.
    if (m_disposed || isRunning() || !m_machine->table.isIn(u"ready"))
        return;
    trace(logger());
    m_runFailure.reset();
    // The fresh completion has to be in both places before take() enters start, as the machine
    // completes its own copy on ready while waiters hold the store's.
    m_runDone = ZTCompletion();
    m_machine->done = m_runDone;
    take(m_machine, "start");
}

void ShopCartStore::doClear()
{
    // Cleared before init() releases the waiters, so that they do not find the old cart's id.
    m_shopCartId.reset();
    init();
    notifyListeners();
}

void ShopCartStore::onSignedIn(const SignedInEvent &)
{
    trace(logger());
    // The bootstrap of this sign-in has fetched already and follows the cart.
    if (m_fetchedThisSession)
        return;
    doClear();
    doDisconnect();
    doConnect();
    detach(fetch(), "the shop cart at sign-in");
}

void ShopCartStore::onSignedOut(const SignedOutEvent &)
{
    trace(logger());
    // Lets the next sign-in fetch again.
    m_fetchedThisSession = false;
    doClear();
    doDisconnect();
}

void ShopCartStore::onImpersonating(const UserIsImpersonatingEvent &)
{
    trace(logger());
    // The cart belongs to the customer acted for, so it is replaced here even if this session has
    // fetched before.
    doClear();
    detach(fetch(), "the shop cart of the customer acted for");
}

void ShopCartStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    doHandleEntityEvent(message.className, message.id, message.parentId);
}

void ShopCartStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    doHandleEntityEvent(message.className, message.id, message.parentId);
}

void ShopCartStore::onEntityDeleted(const CorvaneEntityDeleted &message)
{
    doHandleEntityEvent(message.className, message.id, message.parentId);
}

void ShopCartStore::dispose()
{
    if (m_disposed)
        return;
    // Set before the run is completed below, so that waiters in ensureOpenCart() see it and stop
    // instead of starting another run.
    m_disposed = true;
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onImpersonating);
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onSignedIn);
    EventBusExtension::unregisterHandler(this, &ShopCartStore::onSignedOut);
    doDisconnect();
    m_shopCartId.reset();
    m_machine->dropped = true;
    m_machine->done.complete();
    detach(m_machine->table.machine->dispose(), "disposing the shop cart machine");
    IOpenShopCart::dispose();
}

} // namespace zt
