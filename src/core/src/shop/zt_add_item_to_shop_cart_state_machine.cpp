/*
 * Puts one owner record into the open shop cart, as a new line or by raising the amount of a line
 * already there. doOrder moves the machine from "ready" to "start"; entering a working state
 * launches a detached coroutine, and its result picks the next transition. Success returns to
 * "ready" directly, failure by way of "error". What one run learns is handed from state to state
 * in members, and "ready" drops the line, the extras, the retry mark and the line turn.
 * initAdditemToShopCart has to come first, on an object owned by a shared_ptr.
 */
#include "core/shop/zt_add_item_to_shop_cart_state_machine.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/enums/zt_enum_extensions.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/shop_cart_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_machine/state_machine.h"
#include "protocol/client/client.h"

#include <QRegularExpression>

namespace zt {

namespace {

// A row names a state and the states it may be entered from. "error" has an empty list and is
// reached from every working state, so an empty list sets no limit; that "start" follows "ready"
// is kept by the check in doOrder instead.
const std::vector<StateRow> kRows{
    {"start", {}},
    {"cartExists", {"start", "cartCreate"}},
    {"cartCreate", {"start"}},
    {"itemExists", {"cartExists", "cartCreate"}},
    {"itemCreate", {"cartExists"}},
    {"itemUpdate", {"itemExists"}},
    {"error", {}},
    {"ready", {"error", "itemCreate", "itemUpdate"}},
};

// A list of texts without repeats, first ones kept, joined by ", ".
QString joinedDistinct(const QStringList &texts)
{
    // Whole texts are compared, case included: "Cup", "Red", "Cup" gives "Cup, Red", while "cup"
    // would stay beside "Cup".
    QStringList kept;
    for (const QString &text : texts) {
        if (!kept.contains(text))
            kept.append(text);
    }
    return kept.join(QStringLiteral(", "));
}

// A field's text, none when absent, empty or "null".
std::optional<QString> presentText(const FieldValue &value)
{
    if (isNone(value))
        return std::nullopt;
    const QString text = ZTMetadataValueRules::rawText(value, QString());
    if (text.isEmpty() || text == u"null")
        return std::nullopt;
    return text;
}

} // namespace

// Holds what a run needs from the state machine package and the cart store. The object has one for
// its whole life, but the table stays without a machine until initAdditemToShopCart, which is why
// stateName and dispose test the pointer.
struct ZTAddItemToShopCartStateMachine::Machine
{
    StateTable table;
    // The store's line turn, held from the line check until "ready".
    std::shared_ptr<ShopCartStore::LineTurn> turn;
};

ZTAddItemToShopCartStateMachine::ZTAddItemToShopCartStateMachine()
    : m_machine(std::make_unique<Machine>())
{}

// Defaulted here, where Machine is a complete type, since the unique_ptr has to be able to delete
// it.
ZTAddItemToShopCartStateMachine::~ZTAddItemToShopCartStateMachine() = default;

// Sets the machine up once and leaves it in "ready". A second call throws before it changes
// anything, so the services and the owner of a run cannot be swapped under it.
void ZTAddItemToShopCartStateMachine::initAdditemToShopCart(
    ZTShopCartOrderServices services, IShopCartOrderHost *host, ZTEditedRecordSource edited,
    std::shared_ptr<const IDatabaseObject> owner, CorvaneMetadataDefinition definition)
{
    trace(logger());
    if (m_services)
        throw IllegalStateMachineMutation(
            QStringLiteral("initAdditemToShopCart: the machine is already set up"));
    m_services.emplace(std::move(services));
    m_host = host;
    m_edited = std::move(edited);
    m_owner = std::move(owner);
    m_definition = std::move(definition);
    // The table belongs to this object, so a shared_ptr in its callback would form a cycle and
    // keep both alive. weak_from_this gives an empty pointer unless a shared_ptr already owns the
    // object, and the callback would then skip every state.
    const std::weak_ptr<ZTAddItemToShopCartStateMachine> weak = weak_from_this();
    m_machine->table =
        StateTable::make(QStringLiteral("states"), kRows, "ready",
                         [weak](const QString &name, const StateChange &change) {
                             // The start in "ready" ends no run.
                             if (change.from && change.from->isNone())
                                 return;
                             // The lock keeps the object alive while onEnter runs, and a disposed
                             // machine no longer reacts to a state change.
                             if (const auto self = weak.lock(); self && !self->m_disposed)
                                 self->onEnter(name);
                         });
}

// Empty before the set-up, when there is no machine to ask.
QString ZTAddItemToShopCartStateMachine::stateName() const
{
    return m_machine->table.machine ? m_machine->table.machine->current()->name() : QString();
}

bool ZTAddItemToShopCartStateMachine::isReady() const
{
    return m_machine->table.isIn(u"ready");
}

// Starts a run, or does nothing when disposed, not set up or still busy. A second call during a
// run is dropped, not queued, so it adds nothing to the amount.
void ZTAddItemToShopCartStateMachine::doOrder()
{
    if (m_disposed || !m_services || !isReady())
        return;
    // A run keeps its machine until it ends, also when its host lets go meanwhile.
    m_running = shared_from_this();
    take("start");
}

// Requests a transition by name. One that the table forbids is logged and turned into "error", so
// the run still finds its way back to "ready" and the host is enabled again. Other exceptions pass
// through to the caller.
void ZTAddItemToShopCartStateMachine::take(const char *transition)
{
    if (m_disposed)
        return;
    try {
        m_machine->table.to(QString::fromLatin1(transition))();
    } catch (const IllegalStateTransition &error) {
        warning(logger(), error.message());
        m_machine->table.to(u"error")();
    }
}

// Ends the run through "error". With a failure the user gets a report; without one the state is
// passed silently, as for a line that vanished or a message that was already sent. The failure has
// to be stored before the transition, because entering "error" reads it.
void ZTAddItemToShopCartStateMachine::fail(std::optional<CallFailure> failure)
{
    m_failure = std::move(failure);
    take("error");
}

// Maps a state to its work. The working states start a coroutine and return at once, while "error"
// and "ready" do theirs here.
void ZTAddItemToShopCartStateMachine::onEnter(const QString &state)
{
    // Each coroutine takes its own copy of this pointer, so the object outlives the waits even
    // when dispose has dropped m_running.
    const auto self = shared_from_this();
    if (state == u"start") {
        detach(runStart(self), "an order's start");
    } else if (state == u"cartExists") {
        detach(runCartExists(self), "an order's line check");
    } else if (state == u"itemExists") {
        detach(runItemExists(self), "an order's line read-back");
    } else if (state == u"itemCreate") {
        detach(runItemCreate(self), "an order's new line");
    } else if (state == u"itemUpdate") {
        detach(runItemUpdate(self), "an order's raised line");
    } else if (state == u"error") {
        trace(logger(), QStringLiteral("enter state error"));
        if (m_failure)
            ZTErrorHandlingMixin::doReportErrorResult(m_services->bus, *m_failure);
        // Cleared after the report, so that a later silent fail does not repeat it.
        m_failure.reset();
        take("ready");
    } else if (state == u"ready") {
        trace(logger(), QStringLiteral("enter state ready"));
        // Releasing the turn comes first: the write is over by now, and another order waiting for
        // the same line need not wait for the host's callback.
        m_machine->turn.reset();
        m_line.reset();
        m_extras = {};
        m_retried = false;
        // Moved into a local, so m_running is already empty when the host is called, yet the
        // object lives until this block ends. A reference left in m_running would make the object
        // own itself for good.
        const std::shared_ptr<ZTAddItemToShopCartStateMachine> ended = std::move(m_running);
        if (m_host)
            m_host->doEnable();
    }
}

// Reads the order from the host, disables it and makes sure there is an open cart. The unnamed
// parameter lives in the coroutine frame and holds the object through the wait.
QCoro::Task<> ZTAddItemToShopCartStateMachine::runStart(
    std::shared_ptr<ZTAddItemToShopCartStateMachine> /*kept alive for the run*/)
{
    trace(logger(), QStringLiteral("enter state start"));
    // Read once, before the host redraws for the run: a host that goes meanwhile (a rebuilt
    // row, a closed tab) takes nothing of the order with it.
    try {
        // Without a host the order counts as one piece with no extras.
        m_amount = m_host ? m_host->getAmount() : 1;
        m_extras = m_host ? m_host->extraOrderData() : ZTOrderLineExtras();
    } catch (...) {
        fail(ZTClientCallMixin::handleFailure(std::current_exception(),
                                              QStringLiteral("reading the order"), Loc::current()));
        co_return;
    }
    if (m_host)
        m_host->doDisable();
    const CallResult<qint64> cart = co_await m_services->shopCart.ensureOpenCart();
    // dispose may have run during any wait, leaving the host null and the turn released. This
    // check therefore follows every co_await in the run, before members are used or a transition
    // is taken.
    if (m_disposed)
        co_return;
    // The answer has three outcomes: a failure that is reported through "error", no answer and no
    // failure, and a cart id.
    if (cart.isFailed()) {
        fail(*cart.failure());
        co_return;
    }
    if (!cart.isAnswered()) { // the cart store has logged why; the user hears it
        m_services->bus.fire(SimpleErrorEvent{CorvaneText::current().shopCartNotOpened(), {}});
        fail();
        co_return;
    }
    m_shopCart = cart.value();
    take("cartExists");
}

// Looks for a line of this owner in the cart and chooses between creating and raising. The owner
// is identified by class and id together, both for the turn and for the query.
QCoro::Task<> ZTAddItemToShopCartStateMachine::runCartExists(
    std::shared_ptr<ZTAddItemToShopCartStateMachine> /*kept alive for the run*/)
{
    trace(logger(), QStringLiteral("enter state cart exists %1").arg(m_shopCart));
    const qint64 ownerId = m_owner->id.value_or(0);
    const QString ownerClass = m_owner->className();
    // Awaited before the check, so that check and write fall under one turn. If the turn began
    // later, two orders for the same owner could both find no line and both insert one.
    ShopCartStore::LineTurn turn =
        co_await m_services->shopCart.lineTurn(m_shopCart, ownerClass, ownerId);
    if (m_disposed)
        co_return;
    // Stored after the disposed check: dispose has already reset this member, and a turn put there
    // afterwards would be held until the object dies. When disposed, the local turn goes with the
    // coroutine instead.
    m_machine->turn = std::make_shared<ShopCartStore::LineTurn>(std::move(turn));
    const qint64 customerId = m_services->userInfo.customerId().value_or(0);
    // The lambda captures locals by reference; they sit in the coroutine frame and outlast the
    // awaited call.
    auto found = co_await doClientCall(
        [&] {
            return m_services->client.corvaneShopCartItemPersister.exists(customerId, m_shopCart,
                                                                          ownerId, ownerClass);
        },
        QStringLiteral("check if shop cart item exists"));
    if (m_disposed)
        co_return;
    // A failed check must not count as "no line", or a passing fault would add a second line for
    // the same owner.
    if (found.isFailed()) {
        fail(*found.failure());
    } else if (found.isNothing()) {
        take("itemCreate");
    } else {
        m_line = std::move(found).value();
        take("itemExists");
    }
}

// Reads the found line again by its id and replaces m_line with the result, which is the record
// that runItemUpdate copies and raises.
QCoro::Task<> ZTAddItemToShopCartStateMachine::runItemExists(
    std::shared_ptr<ZTAddItemToShopCartStateMachine> /*kept alive for the run*/)
{
    trace(logger(), QStringLiteral("enter state item exists %1").arg(m_line->id.value_or(0)));
    const qint64 customerId = m_services->userInfo.customerId().value_or(0);
    const qint64 lineId = m_line->id.value_or(0);
    auto line = co_await doClientCall(
        [&] {
            return m_services->client.corvaneShopCartItemPersister.findById(customerId, lineId);
        },
        QStringLiteral("check if shop cart item exists"));
    if (m_disposed)
        co_return;
    if (line.isFailed()) {
        fail(*line.failure());
    } else if (line.isNothing()) { // gone meanwhile: nothing to report
        fail();
    } else {
        m_line = std::move(line).value();
        take("itemUpdate");
    }
}

// Builds a fresh line, inserts it and tells the user and the host.
QCoro::Task<> ZTAddItemToShopCartStateMachine::runItemCreate(
    std::shared_ptr<ZTAddItemToShopCartStateMachine> /*kept alive for the run*/)
{
    trace(logger(), QStringLiteral("enter state item create"));
    CorvaneShopCartItem line = CorvaneShopCartItem::empty();
    QString name;
    const bool built = buildLine(line, QStringLiteral("create shop cart item"), [&] {
        // Kept outside the lambda as well, because the message after the insert needs it.
        name = stripMarkup(addFieldsToName(getOwnerName()));
        line.name = name;
        line.customerId = m_services->userInfo.customerId().value_or(0);
        line.userId = m_services->userInfo.userId();
        line.parentId = m_shopCart;
        line.belongsToId = m_owner->id.value_or(0);
        line.belongsToClass = m_owner->className();
        // At least one piece is ordered: an amount of 0 or -3 becomes 1.
        line.amount = std::max(1, m_amount);
    });
    if (!built)
        co_return;
    auto inserted = co_await doClientCall(
        [&] { return m_services->client.corvaneShopCartItemPersister.insert(line); },
        QStringLiteral("create shop cart item"));
    if (m_disposed)
        co_return;
    if (inserted.isFailed()) {
        fail(*inserted.failure());
        co_return;
    }
    // An insert counts as done when it yields a positive id; anything else ends the run without a
    // success message.
    if (!inserted.isAnswered() || *inserted <= 0) {
        warning(logger(), QStringLiteral("the new shop cart line got no id"));
        fail();
        co_return;
    }
    const CorvaneText &texts = CorvaneText::current();
    alert(name.isEmpty() ? texts.shopCartLineAddedUnnamed() : texts.shopCartLineAdded(name));
    take("ready");
    // The host is tested again after the transition, since m_host becomes null when the machine is
    // disposed. The members of the run may be cleared by now, so nothing here reads m_line or
    // m_extras.
    if (m_host)
        m_host->onAddedToShopCart();
}

// Adds the ordered amount to the existing line and writes it back, with a single second attempt if
// the first is refused.
QCoro::Task<> ZTAddItemToShopCartStateMachine::runItemUpdate(
    std::shared_ptr<ZTAddItemToShopCartStateMachine> /*kept alive for the run*/)
{
    trace(logger(), QStringLiteral("enter state item update %1").arg(m_line->id.value_or(0)));
    const qint64 customerId = m_services->userInfo.customerId().value_or(0);
    // A refusal for a newer version reads the line back once and adds to that.
    for (;;) {
        // Works on a copy, so a second pass starts from the amount just read and not from a sum
        // already raised. With 2 stored and 1 ordered it sends 3; if that is refused and the line
        // now holds 5, it sends 6.
        CorvaneShopCartItem line = *m_line;
        QString name;
        const bool built = buildLine(line, QStringLiteral("update shop cart item"), [&] {
            name = addFieldsToName(getOwnerName());
            // The lower bound of 1 also covers negative orders: 2 stored and -5 ordered would be
            // -3 and becomes 1. The name is used for the message and is not written to the line
            // here.
            line.amount = std::max<qint64>(1, line.amount + m_amount);
        });
        if (!built)
            co_return;
        auto updated = co_await doClientCall(
            [&] { return m_services->client.corvaneShopCartItemPersister.update(line); },
            QStringLiteral("update shop cart item"));
        if (m_disposed)
            co_return;
        if (updated.isFailed()) {
            fail(*updated.failure());
            co_return;
        }
        if (updated.isAnswered() && *updated) {
            alert(CorvaneText::current().shopCartLineUpdated(name));
            take("ready");
            if (m_host)
                m_host->onAddedToShopCart();
            co_return;
        }
        // The mark is set before the line is read back, which limits a run to two updates; "ready"
        // clears it for the next order.
        if (m_retried) {
            warning(logger(), QStringLiteral("the shop cart line was refused again"));
            fail();
            co_return;
        }
        m_retried = true;
        const qint64 lineId = m_line->id.value_or(0);
        auto again = co_await doClientCall(
            [&] {
                return m_services->client.corvaneShopCartItemPersister.findById(customerId, lineId);
            },
            QStringLiteral("check if shop cart item exists"));
        if (m_disposed)
            co_return;
        // A failed read is reported, while a line that is gone ends the run silently, as in
        // runItemExists.
        if (!again.isAnswered()) {
            fail(again.isFailed() ? std::optional(*again.failure()) : std::nullopt);
            co_return;
        }
        m_line = std::move(again).value();
    }
}

// Fills the line in a fixed order: copied fields, the host's extras, then the caller's columns,
// which come last so that neither of the others can replace the cart, the owner or the amount. On
// false the run has already gone to "error", and the caller must return without another
// transition.
bool ZTAddItemToShopCartStateMachine::buildLine(CorvaneShopCartItem &line,
                                                const QString &description,
                                                const std::function<void()> &columns)
{
    // A host callback or a rule that throws (an amount that does not parse) ends the run in
    // "error", never in a working state.
    try {
        copyFieldsToOrderLine(line);
        if (m_extras)
            m_extras(line);
        columns();
        return true;
    } catch (...) {
        fail(ZTClientCallMixin::handleFailure(std::current_exception(), description,
                                              Loc::current()));
        return false;
    }
}

void ZTAddItemToShopCartStateMachine::alert(const QString &message)
{
    m_services->bus.fire(AlertEvent{message, QString(), NotificationSeverity::ok});
}

// Cuts a file extension from a name, but just when the part from the last dot, in lower case, has
// a mapped type. With ".png" mapped, "plan.v2.PNG" gives "plan.v2"; a name whose ending is not
// mapped stays whole.
QString ZTAddItemToShopCartStateMachine::caption(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return text;
    if (FilesWithPreview::getMappedType(text.mid(dot).toLower()).isEmpty())
        return text;
    return text.left(dot);
}

// Removes everything from a "<" to the next ">": "<b>Cup</b>" gives "Cup". A "<" with no ">" after
// it stays, and entities are not decoded.
QString ZTAddItemToShopCartStateMachine::stripMarkup(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString plain = text;
    plain.remove(tag);
    return plain;
}

// Reads a list of definition ids from the settings, written as integers or as numeric texts. [12,
// "7", "x", 0] gives 12 and 7; a setting that is not a list gives none. Order and repeats are
// kept.
QList<qint64> ZTAddItemToShopCartStateMachine::settingIds(const char *key) const
{
    QList<qint64> ids;
    const JsonValue list = m_definition.settings.getField(QString::fromLatin1(key));
    if (const JsonList *entries = list.listIf()) {
        for (const JsonValue &entry : *entries) {
            bool ok = false;
            const qint64 id = entry.isInt() ? entry.toInt() : entry.toString().toLongLong(&ok);
            if ((entry.isInt() || ok) && id > 0)
                ids.append(id);
        }
    }
    return ids;
}

// The caller owns the record; null means that there is no source or that it has nothing to offer,
// and callers then use the owner alone.
std::unique_ptr<IDatabaseObject> ZTAddItemToShopCartStateMachine::editedRecord() const
{
    return m_edited ? m_edited() : nullptr;
}

// Joins the owner's caption with its values for the "fields" definitions. A definition that is
// unknown or not assigned to the owner is skipped, as is one without a present value.
QString ZTAddItemToShopCartStateMachine::getOwnerName() const
{
    const QString base = caption(m_owner->name);
    const QList<qint64> fields = settingIds("fields");
    if (fields.isEmpty())
        return base;
    QStringList texts{base};
    for (const qint64 id : fields) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_services->definitions.findDefinitionById(id);
        if (!definition || !m_owner->hasMetadataDefinitionId(*definition))
            continue;
        if (const std::optional<QString> text = presentText(m_owner->getField(definition->name)))
            texts.append(caption(*text));
    }
    return joinedDistinct(texts);
}

// Extends the name with the edited record's values for the same "fields" setting; without an
// edited record the text comes back unchanged.
QString ZTAddItemToShopCartStateMachine::addFieldsToName(const QString &text) const
{
    QStringList texts{text};
    const std::unique_ptr<IDatabaseObject> edited = editedRecord();
    if (edited) {
        for (const qint64 id : settingIds("fields")) {
            const RecordPtr<CorvaneMetadataDefinition> definition =
                m_services->definitions.findDefinitionById(id);
            if (!definition)
                continue;
            const std::optional<QString> value = presentText(edited->getField(definition->name));
            if (!value)
                continue;
            // A positive whole number is taken as the id of a chosen option and replaced by that
            // definition's label in the user's locale. "42" adds the label of definition 42, or
            // nothing if it is unknown, while "Gift" and "0" are added as they are.
            bool isNumber = false;
            const qint64 linked = value->toLongLong(&isNumber);
            if (isNumber && linked > 0) {
                if (const RecordPtr<CorvaneMetadataDefinition> option =
                        m_services->definitions.findDefinitionById(linked))
                    texts.append(translationFromJsonString(option->label, m_services->locale));
            } else {
                texts.append(*value);
            }
        }
    }
    return joinedDistinct(texts);
}

// Carries the values of the "objects" definitions over to the line; without that setting the line
// stays untouched.
void ZTAddItemToShopCartStateMachine::copyFieldsToOrderLine(CorvaneShopCartItem &line) const
{
    finest(logger(), QStringLiteral("%1 %2 %3")
                         .arg(m_owner->toString(), line.toString(), m_definition.toString()));
    const QList<qint64> objects = settingIds("objects");
    if (objects.isEmpty())
        return;
    // The owner is shared and const, so the edited values are merged into a clone.
    std::unique_ptr<IDatabaseObject> source = m_owner->cloneObject();
    if (const std::unique_ptr<IDatabaseObject> edited = editedRecord())
        source->merge(*edited);
    QList<qint64> ids = line.metadataDefinitionIds.value_or(QList<qint64>());
    for (const qint64 id : objects) {
        const RecordPtr<CorvaneMetadataDefinition> definition =
            m_services->definitions.findDefinitionById(id);
        if (!definition)
            continue;
        // The id is noted even when the value is none. The contains test matters for an update,
        // where the line may already list the definition.
        if (!ids.contains(id))
            ids.append(id);
        const FieldValue value = source->getField(definition->name);
        if (!isNone(value))
            line.setField(definition->name, value);
    }
    line.metadataDefinitionIds = ids;
}

// Stops the machine for good; a repeated call does nothing. The flag is set first, so that
// whatever the later steps trigger finds the machine disposed. A coroutine still waiting is not
// cancelled: it returns at its next check, and a request already sent may still take effect.
void ZTAddItemToShopCartStateMachine::dispose()
{
    trace(logger());
    if (m_disposed)
        return;
    m_disposed = true;
    m_host = nullptr;
    m_running.reset();
    m_machine->turn.reset();
    m_machine->table.entries.clear();
    if (m_machine->table.machine)
        detach(m_machine->table.machine->dispose(), "disposing an order machine");
}

} // namespace zt
