#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records_fwd.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class CorvaneFile;
class IMetadataDefinitionLookup;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTUserInfoModel;

namespace ZTShopAddress {
// "null" is no value.
QString emptyForNull(const QString &text);
// Every "<br>" as a line break.
QString makeAddress(const QString &text);
// The delivery address of a store-data file: the customer's name, "Filiaal ", the file's name
// and the branch name; street and house number; postcode and town; telephone. `field` gives a
// field's value as text ("" when missing).
QString of(const QString &customerName, const QString &fileName,
           const std::function<QString(const QString &)> &field,
           const ZTCustomerConfiguration &configuration);
} // namespace ZTShopAddress

struct ZTShopCartFinalizeServices
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    ZTUserInfoModel *userInfo = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    const IMetadataDefinitionLookup *definitions = nullptr;
};

struct ZTShopCartFinalizeOptions
{
    std::chrono::milliseconds closeDelay{1000};
};

// The last step of an order: the shop (a store-data file) and its address, the reference, the
// confirmation, and the placing of the order on the user's open cart. Place order acts once
// per opening: a press while processing is ignored, and a placed order keeps everything
// disabled until the slideout closes. A placing that stops without the server's true answer
// (no open cart, the cart not read back, an update answered false or failed) shows why and
// ends the processing, so the user can cancel or try again. The reference and the address are
// the user's plain text and never reach the log.
class ZTShopCartFinalizeFlow final : public ZTChangeNotifier,
                                     public ZTTracerMixin,
                                     public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopCartFinalizeSlideout")

    // `instanceId` is the slideout's application id, which its stop event carries.
    ZTShopCartFinalizeFlow(ZTShopCartFinalizeServices services, QString instanceId,
                           ZTShopCartFinalizeOptions options = {}, QObject *parent = nullptr);
    ~ZTShopCartFinalizeFlow() override;

    // The first definition of input type "DnaLink" (by sort text, active or not); none without.
    const RecordPtr<CorvaneMetadataDefinition> &dnaLinkDefinition() const { return m_dnaLink; }
    // The record the shop editor edits: an empty file carrying the chosen shop under the
    // definition's name.
    const std::shared_ptr<const CorvaneFile> &dnaLinkEntity() const { return m_entity; }
    qint64 shopFileId() const { return m_shopFileId; }

    QString address() const { return m_address; }
    QString reference() const { return m_reference; }
    bool isConfirmed() const { return m_confirmed; }
    bool isProcessing() const { return m_processing; }
    bool isPlaced() const { return m_placed; }
    // Place order: confirmed and not processing.
    static bool canPlaceOrder(bool confirmed, bool processing) { return confirmed && !processing; }
    bool canPlaceOrder() const { return canPlaceOrder(m_confirmed, m_processing || m_placed); }
    bool canCancel() const { return !m_processing && !m_placed; }

    // The shop the user's record links to, with its address; nothing when there is none.
    QCoro::Task<> loadFromUser();
    // A shop chosen in the editor; 0 clears the address. The latest choice wins.
    QCoro::Task<> chooseShop(qint64 fileId);
    // The shop editor's new value: none keeps the stand-in file's link; a record id chooses
    // that shop, anything else none.
    QCoro::Task<> chooseShopValue(FieldValue value);

    void setReference(const QString &text);
    // The user's own edit of the address (the input holds it).
    void setAddress(const QString &text);
    void setConfirmed(bool confirmed);

    QCoro::Task<> placeOrder();
    // Fires the stop event of the slideout.
    void cancel();

Q_SIGNALS:
    // The address was built anew from a shop (the input takes it).
    void addressReplaced();

private:
    void fail(const QString &message);
    void close();

    ZTShopCartFinalizeServices m_services;
    QString m_instanceId;
    ZTShopCartFinalizeOptions m_options;
    RecordPtr<CorvaneMetadataDefinition> m_dnaLink;
    std::shared_ptr<const CorvaneFile> m_entity;
    qint64 m_shopFileId = 0;
    QString m_address;
    QString m_reference;
    bool m_confirmed = false;
    bool m_processing = false;
    bool m_placed = false;
    ZTLatestLoad m_shopLoad{this, "shop of the order"};
};

} // namespace zt
