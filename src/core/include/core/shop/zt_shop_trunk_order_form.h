#pragma once

#include "core/apps/zt_slideout_parameters.h"
#include "core/shop/zt_add_item_to_shop_cart_state_machine.h"
#include "core/stores/i_record_provider.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace zt {

// The state and flows of the trunk order form: the trunk file and its groups loaded once, the
// amount of every item kept here (the form's inputs write into it, so the items of closed
// panels count too), the one open panel, and the machine that puts the trunk into the cart as
// one line. Notifies on every change; new groups and items are sorted and shown 30 ms after
// the last of a burst.
class ZTShopTrunkOrderForm final : public ZTChangeNotifier,
                                   public IShopCartOrderHost,
                                   public ZTTracerMixin,
                                   public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrderTrunkFormSlideout")
    static constexpr int kRedrawMs = 30;

    struct Item
    {
        qint64 recordId = 0;
        QString name;    // the file name without ".pdf" and ".png"
        QString sortKey; // the file's sort key
        QString label;   // the shortened "media_omschrijving"
        qint64 minimum = 0;
        qint64 count = 0; // the stored amount, else the minimum
    };
    struct Group
    {
        qint64 id = 0;
        QString label;
        QString sortKey;
        QList<Item> files;
    };

    // `componentId` is the form's instance id, the one its stop event carries.
    ZTShopTrunkOrderForm(ZTShopCartOrderServices services,
                         ZTShopOrderTrunkFormSlideoutParameters parameters, QString componentId,
                         QObject *parent = nullptr);
    ~ZTShopTrunkOrderForm() override;

    // Starts loading; later calls do nothing.
    void load();

    // The groups that have items, in display order.
    QList<Group> shownGroups() const;
    const std::shared_ptr<const IDatabaseObject> &record() const { return m_record; }
    // The trunk file's name without a previewed file type's extension; empty before it is read.
    QString caption() const;
    // The trunk file carries no trunk field: there is nothing to order.
    bool hasNoTrunkFolder() const { return m_noTrunkFolder; }

    // The amount an item's input shows and the line will carry.
    qint64 amount(qint64 fileId) const;
    // An input's text: a whole number is kept, anything else counts as the item's minimum.
    void setAmount(qint64 fileId, const QString &text);

    // The one open panel, by its index among the shown groups.
    std::optional<int> openPanel() const { return m_openPanel; }
    // Opens a closed panel and closes the others; closes the open one.
    void togglePanel(int index);

    // The machine has its context and no order is under way.
    bool canOrder() const;
    void order();
    // Fired once the line was taken: the form is to close.
    void close();
    // The user's Cancel: an order under way writes nothing more, then the form closes.
    void cancel();
    bool isClosed() const { return m_closed; }

    // The rules of the item rows.
    static QString truncateOmschrijving(const QString &text);
    static QString itemName(const QString &fileName);
    static QString sortKeyOf(const Group &group);

    // The machine's host.
    int getAmount() override { return 1; }
    void doEnable() override;
    void doDisable() override;
    // The amounts of every listed item as they are now, and the trunk flag.
    ZTOrderLineExtras extraOrderData() override;
    void onAddedToShopCart() override { close(); }

protected:
    void notifyListeners() override;

private:
    QCoro::Task<> run();
    QCoro::Task<> update(std::shared_ptr<const IDatabaseObject> record);
    QCoro::Task<> addFolderToShopItems(qint64 folderId);
    void addFileToShopItems(const CorvaneFile &file);
    void requestRedraw();
    qint64 customerId() const;
    RecordPtr<CorvaneMetadataDefinition> findTrunkDefinition(const IDatabaseObject &file) const;

    ZTShopCartOrderServices m_services;
    ZTShopOrderTrunkFormSlideoutParameters m_parameters;
    QString m_componentId;
    std::shared_ptr<ZTAddItemToShopCartStateMachine> m_machine;
    std::shared_ptr<const IDatabaseObject> m_record;
    QHash<QString, qint64> m_storedAmounts; // from the cart line the form was opened for
    QList<Group> m_groups;
    QHash<qint64, qint64> m_amounts;
    std::optional<int> m_openPanel;
    bool m_loading = false;
    bool m_updating = false;
    bool m_ready = false; // the machine has its context
    bool m_busy = false;  // an order is under way
    bool m_unsorted = false;
    bool m_noTrunkFolder = false;
    bool m_closed = false;
};

} // namespace zt
