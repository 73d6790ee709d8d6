/*
 * Drives the form that turns the open cart into an order. Choosing a shop loads its file and
 * composes a delivery address from it; the user may then edit the address and add a reference.
 * placeOrder finds the open cart on the server, writes these values into it and marks it
 * finalized. State changes are announced through notifyListeners, while addressReplaced tells in
 * addition that the address text was set by the flow and not by an edit. Closing is done by firing
 * a stop event for the instance id, both on cancel and some time after a placed order.
 */
#include "core/shop/zt_shop_cart_finalize_flow.h"

#include "core/apps/zt_application_events.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "zt_shop_values.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace zt {

namespace ZTShopAddress {

// Handles the four letter text "null", which would otherwise be printed in the address. Other text
// passes unchanged, and the comparison is case sensitive.
QString emptyForNull(const QString &text)
{
    return text == u"null" ? QString() : text;
}

QString makeAddress(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return out;
}

// Customer A, file B and a name value C begin the address with "A Filiaal B, C"; three further
// lines follow. The fixed spaces, comma and line breaks stay when a value is empty, so the lines
// keep their places.
QString of(const QString &customerName, const QString &fileName,
           const std::function<QString(const QString &)> &field,
           const ZTCustomerConfiguration &configuration)
{
    // Each value is checked for "null" before joining, since in the joined text the word could no
    // longer be told from real content. The configuration supplies the field name and the field
    // callback its value.
    const auto value = [&](const ZTCustomerConfiguration::Provider<QString> &name) {
        return emptyForNull(field(name()));
    };
    const QString text =
        emptyForNull(customerName) + u" " + u"Filiaal " + emptyForNull(fileName) + u", " +
        value(configuration.metaDnaFiliaalnaam) + u"<br>" + value(configuration.metaDnaNawAdres) +
        u" " + value(configuration.metaDnaNawHuisnummer) + u"<br>" +
        value(configuration.metaDnaNawPostcode) + u" " + value(configuration.metaDnaNawPlaats) +
        u"<br>" + value(configuration.metaDnaNawTelefoonnummer);
    return makeAddress(text);
}

} // namespace ZTShopAddress

namespace {

QList<RecordPtr<CorvaneMetadataDefinition>>
finalizeDnaLinkDefinitions(const IMetadataDefinitionLookup &definitions)
{
    QList<RecordPtr<CorvaneMetadataDefinition>> all =
        definitions.findAllByInputType(QStringLiteral("DnaLink"));
    // Must run before the sort, whose projection dereferences each pointer.
    all.removeIf([](const RecordPtr<CorvaneMetadataDefinition> &d) { return !d; });
    // Being stable, the sort leaves definitions with equal sort strings in the order of the
    // lookup, so the first one, which the callers pick, does not vary for the same input.
    std::ranges::stable_sort(
        all, {}, [](const RecordPtr<CorvaneMetadataDefinition> &d) { return d->sortString(); });
    return all;
}

// While a user acts for another customer, that customer's name goes into the address and not the
// user's own.
QString finalizeCustomerName(const ZTUserInfoModel &user)
{
    if (const RecordPtr<CorvaneCustomer> &other = user.impersonateFor())
        return other->name;
    return user.customer() ? user.customer()->name : QString();
}

} // namespace

// m_entity starts as an empty file and not as null, so chooseShopValue can read from it before a
// shop has been chosen. m_dnaLink stays null when no definition is found, and its users test for
// that.
ZTShopCartFinalizeFlow::ZTShopCartFinalizeFlow(ZTShopCartFinalizeServices services,
                                               QString instanceId,
                                               ZTShopCartFinalizeOptions options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
    , m_instanceId(std::move(instanceId))
    , m_options(options)
    , m_entity(std::make_shared<const CorvaneFile>(CorvaneFile::empty()))
{
    if (m_services.definitions) {
        const auto all = finalizeDnaLinkDefinitions(*m_services.definitions);
        if (!all.isEmpty())
            m_dnaLink = all.first();
    }
}

ZTShopCartFinalizeFlow::~ZTShopCartFinalizeFlow() = default;

// Preselects the shop linked to the user: it reads the user's record, takes the value of the first
// active link field and hands that id to chooseShop.
QCoro::Task<> ZTShopCartFinalizeFlow::loadFromUser()
{
    trace(logger());
    if (!m_services.client || !m_services.userInfo || !m_services.definitions)
        co_return;
    QPointer<ZTShopCartFinalizeFlow> self(this);
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    const qint64 userId = m_services.userInfo->userId().value_or(0);
    auto user = co_await doClientCall(
        [&] { return client.corvaneUserPersister.findById(customerId, userId); },
        QStringLiteral("read the user of the order"));
    if (!self)
        co_return;
    if (user.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *user.failure());
        co_return;
    }
    if (!user.isAnswered())
        co_return;
    QList<RecordPtr<CorvaneMetadataDefinition>> links =
        finalizeDnaLinkDefinitions(*m_services.definitions);
    // The pointers can be dereferenced here because the helper has already removed the null ones.
    // Filtering keeps the sort order, so first() below is the first active link.
    links.removeIf([](const RecordPtr<CorvaneMetadataDefinition> &d) { return !d->active; });
    if (links.isEmpty())
        co_return;
    const qint64 shop = shop_values::recordIdOf(user->getField(links.first()->name));
    // Without this test a user who has no linked shop would reach the clearing branch of
    // chooseShop and lose an address already entered.
    if (shop > 0)
        co_await chooseShop(shop);
}

// An id of zero or below clears the choice. Otherwise the shop's file is read, and address, shop
// id and entity are replaced together, after the read has succeeded; a failed or empty read leaves
// all three as they were.
QCoro::Task<> ZTShopCartFinalizeFlow::chooseShop(qint64 fileId)
{
    trace(logger(), QStringLiteral("shop %1").arg(fileId));
    // Taken before the test for an empty choice, so that clearing the shop also outdates a read
    // still under way. If shop 7 is chosen and then shop 9, a late answer for 7 finds its ticket
    // no longer current and is dropped, whatever order the answers come in.
    const ZTLatestLoad::Ticket ticket = m_shopLoad.start();
    if (fileId <= 0) {
        m_shopFileId = 0;
        m_address.clear();
        Q_EMIT addressReplaced();
        notifyListeners();
        co_return;
    }
    if (!m_services.client || !m_services.userInfo || !m_services.configuration)
        co_return;
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    auto file = co_await doClientCall(
        [&] { return client.corvaneFilePersister.findById(customerId, fileId); },
        QStringLiteral("read the shop of the order"));
    if (!ticket.isCurrent())
        co_return;
    if (file.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *file.failure());
        co_return;
    }
    if (!file.isAnswered())
        co_return; // the address stays as it was
    const CorvaneFile &shop = file.value();
    m_address = ZTShopAddress::of(
        finalizeCustomerName(*m_services.userInfo), shop.name,
        [&shop](const QString &name) {
            return ZTMetadataValueRules::rawText(shop.getField(name), {});
        },
        *m_services.configuration);
    m_shopFileId = fileId;
    // Built from scratch for each shop, so nothing of an earlier choice remains. Listing the
    // definition id along with the value ties the field to its definition.
    CorvaneFile entity = CorvaneFile::empty();
    if (m_dnaLink && m_dnaLink->id) {
        entity.metadataDefinitionIds = QList<qint64>{*m_dnaLink->id};
        entity.setField(m_dnaLink->name, FieldValue(fileId));
    }
    // A new object replaces the old one instead of changing it, so whoever still holds the earlier
    // pointer sees no change under their hands.
    m_entity = std::make_shared<const CorvaneFile>(std::move(entity));
    Q_EMIT addressReplaced();
    notifyListeners();
}

QCoro::Task<> ZTShopCartFinalizeFlow::chooseShopValue(FieldValue value)
{
    // A none value falls back to the link stored with the last loaded shop, which means that shop
    // is loaded again and its address composed anew.
    if (isNone(value) && m_dnaLink)
        value = m_entity->getField(m_dnaLink->name);
    co_await chooseShop(shop_values::recordIdOf(value));
}

// Equal text returns early, here and in the two setters below, so a listener that writes the shown
// value back does not start another round of notifications.
void ZTShopCartFinalizeFlow::setReference(const QString &text)
{
    if (m_reference == text)
        return;
    m_reference = text;
    notifyListeners();
}

void ZTShopCartFinalizeFlow::setAddress(const QString &text)
{
    if (m_address == text)
        return;
    m_address = text;
    notifyListeners();
}

void ZTShopCartFinalizeFlow::setConfirmed(bool confirmed)
{
    if (m_confirmed == confirmed)
        return;
    m_confirmed = confirmed;
    notifyListeners();
}

// Three calls in sequence: find the id of the open cart, read that cart, write it back finalized.
// As long as the object lives, each way out past the first test resets m_processing, through fail
// or at the end, or the form would stay busy for good.
QCoro::Task<> ZTShopCartFinalizeFlow::placeOrder()
{
    if (!canPlaceOrder() || !m_services.client || !m_services.userInfo || !m_services.bus)
        co_return;
    m_processing = true;
    notifyListeners();
    QPointer<ZTShopCartFinalizeFlow> self(this);
    Client &client = *m_services.client;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    const qint64 userId = m_services.userInfo->userId().value_or(0);
    const CorvaneText &texts = CorvaneText::current();

    auto open = co_await doClientCall(
        [&] { return client.corvaneShopCartPersister.exists(customerId, userId); },
        QStringLiteral("find the open shop cart"));
    if (!self)
        co_return;
    if (open.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *open.failure());
        // The empty message just ends the processing state. The failure itself was reported the
        // line before, and a text here would show the user a second error.
        fail({});
        co_return;
    }
    if (!open.isAnswered() || !open->id) {
        fail(texts.shopOrderNoOpenCart());
        co_return;
    }
    const qint64 cartId = *open->id;
    auto cart = co_await doClientCall(
        [&] { return client.corvaneShopCartPersister.findById(customerId, cartId); },
        QStringLiteral("read the shop cart"));
    if (!self)
        co_return;
    if (cart.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *cart.failure());
        fail({});
        co_return;
    }
    if (!cart.isAnswered()) {
        fail(texts.shopOrderNoOpenCart());
        co_return;
    }
    // The cart as read is changed and written back whole, so the fields not set here keep the
    // values the server gave.
    CorvaneShopCart order = std::move(cart).value();
    order.finalized = true;
    order.reference = m_reference;
    JsonBlob address;
    // The address is stored as a JSON object with the text under "value", not as a bare string.
    address.setField(QStringLiteral("value"), JsonValue(m_address));
    order.address = std::move(address);
    auto updated =
        co_await doClientCall([&] { return client.corvaneShopCartPersister.update(order); },
                              QStringLiteral("finalize the shop cart"));
    if (!self)
        co_return;
    if (updated.isFailed()) {
        ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *updated.failure());
        fail({});
        co_return;
    }
    // An answer of false counts as not placed, just like no answer at all. The flow stays open, so
    // the user can try again.
    if (!updated.isAnswered() || !*updated) {
        fail(texts.shopOrderNotPlaced());
        co_return;
    }
    info(logger(), QStringLiteral("Order placed for shop cart %1").arg(cartId));
    // Both flags change before the one notification, so listeners do not see a state that is
    // neither processing nor placed.
    m_placed = true;
    m_processing = false;
    notifyListeners();
    m_services.bus->fire(AlertEvent{texts.shopOrderThanks(), QString(), NotificationSeverity::ok});
    // The delay leaves the placed state visible for a while. With this as context object, Qt drops
    // the timer call if the flow is destroyed before it is due.
    QTimer::singleShot(m_options.closeDelay, this, [this] { close(); });
}

void ZTShopCartFinalizeFlow::fail(const QString &message)
{
    m_processing = false;
    notifyListeners();
    if (!message.isEmpty())
        m_services.bus->fire(SimpleErrorEvent{message, std::nullopt});
}

void ZTShopCartFinalizeFlow::cancel()
{
    trace(logger());
    if (canCancel())
        close();
}

// Asks for the application to be stopped; the flow does not delete itself here.
void ZTShopCartFinalizeFlow::close()
{
    if (m_services.bus)
        m_services.bus->fire(ZTApplicationStopEvent{m_instanceId});
}

} // namespace zt
