#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class IMetadataDefinitionLookup;
class IStoreUserInfo;
class ShopCartStore;
class State;
class StateMachine;
class StateTransition;
class ZTEventBus;

// What an order adds to its line beyond the copied fields. It holds copies of what it writes:
// the run may go on after its host has gone.
using ZTOrderLineExtras = std::function<void(CorvaneShopCartItem &)>;

// What the screen that orders answers its machine. The amount and the extra order data are
// read once, when the order starts, and carried by the run.
class IShopCartOrderHost
{
public:
    virtual ~IShopCartOrderHost() = default;
    // The amount to add; a text that is no number counts as 1.
    virtual int getAmount() = 0;
    virtual void doEnable() = 0;
    virtual void doDisable() = 0;
    // Applied to each line about to be made or raised, after the copied fields; none adds
    // nothing.
    virtual ZTOrderLineExtras extraOrderData() { return {}; }
    virtual void onAddedToShopCart() = 0;
};

// The services a machine works with, handed in by its host.
struct ZTShopCartOrderServices
{
    Client &client;
    ZTEventBus &bus;
    IStoreUserInfo &userInfo;
    ShopCartStore &shopCart;
    const IMetadataDefinitionLookup &definitions;
    QString locale; // "nl_NL" or "en_US": the language of the labels added to a line's name
};

// The values being edited on screen, when the record is shown in an editor; null when it is
// not on screen.
using ZTEditedRecordSource = std::function<std::unique_ptr<IDatabaseObject>()>;

// Puts one record into the signed-in user's open shop cart: a new line, or the amount added to
// the line that already refers to it. Eight states ("start", "cartExists", "cartCreate",
// "itemExists", "itemCreate", "itemUpdate", "error", "ready"); the open cart comes from the
// cart store, which makes it once for every machine, and the line step of one record takes the
// store's line turn, so two quick orders give one line. The toast comes only after the server
// took the line. Made with std::make_shared; a host that goes calls releaseHost, and a run
// under way then ends without host callbacks.
class ZTAddItemToShopCartStateMachine
    : public std::enable_shared_from_this<ZTAddItemToShopCartStateMachine>,
      public ZTTracerMixin,
      public ZTClientCallMixin
{
public:
    ZT_DECLARE_LOGGER("ZTAddItemToShopCart")

    ZTAddItemToShopCartStateMachine();
    ~ZTAddItemToShopCartStateMachine();

    // Once per machine; a second call throws IllegalStateMachineMutation.
    void initAdditemToShopCart(ZTShopCartOrderServices services, IShopCartOrderHost *host,
                               ZTEditedRecordSource edited,
                               std::shared_ptr<const IDatabaseObject> owner,
                               CorvaneMetadataDefinition definition);
    // Starts an order from "ready"; anything else is dropped.
    void doOrder();
    // The host is gone: no more callbacks; a run under way goes on with what it started with.
    void releaseHost() { m_host = nullptr; }
    // Ends a run under way before its next step: nothing more is written (a write already sent
    // is the server's). The machine is disposed.
    void cancel() { dispose(); }
    void dispose();

    QString stateName() const;
    bool isReady() const;

    // The line name rules, for the hosts and tests.
    // The text without a previewed file type's extension ("Flyer A5.pdf" -> "Flyer A5").
    static QString caption(const QString &text);
    // Markup tags removed.
    static QString stripMarkup(const QString &text);
    QString getOwnerName() const;
    QString addFieldsToName(const QString &text) const;
    void copyFieldsToOrderLine(CorvaneShopCartItem &line) const;

private:
    struct Machine;
    void take(const char *transition);
    void onEnter(const QString &state);
    QCoro::Task<> runStart(std::shared_ptr<ZTAddItemToShopCartStateMachine> self);
    QCoro::Task<> runCartExists(std::shared_ptr<ZTAddItemToShopCartStateMachine> self);
    QCoro::Task<> runItemExists(std::shared_ptr<ZTAddItemToShopCartStateMachine> self);
    QCoro::Task<> runItemCreate(std::shared_ptr<ZTAddItemToShopCartStateMachine> self);
    QCoro::Task<> runItemUpdate(std::shared_ptr<ZTAddItemToShopCartStateMachine> self);
    void fail(std::optional<CallFailure> failure = std::nullopt);
    // The fields copied and the host's data added, then the columns set; false (and "error")
    // when any of it throws.
    bool buildLine(CorvaneShopCartItem &line, const QString &description,
                   const std::function<void()> &columns);
    void alert(const QString &message);
    std::unique_ptr<IDatabaseObject> editedRecord() const;
    QList<qint64> settingIds(const char *key) const;

    std::unique_ptr<Machine> m_machine;
    std::optional<ZTShopCartOrderServices> m_services;
    IShopCartOrderHost *m_host = nullptr;
    ZTEditedRecordSource m_edited;
    std::shared_ptr<const IDatabaseObject> m_owner;
    CorvaneMetadataDefinition m_definition = CorvaneMetadataDefinition::empty();
    qint64 m_shopCart = 0;
    // What the run under way was started with.
    int m_amount = 1;
    ZTOrderLineExtras m_extras;
    // The run's line, its failure and whether a refused update was read back once.
    std::optional<CorvaneShopCartItem> m_line;
    std::optional<CallFailure> m_failure;
    bool m_retried = false;
    bool m_disposed = false;
    std::shared_ptr<ZTAddItemToShopCartStateMachine> m_running;
};

} // namespace zt
