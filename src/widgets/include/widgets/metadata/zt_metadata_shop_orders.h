#pragma once

#include "core/apps/zt_application_events.h"
#include "core/shop/zt_add_item_to_shop_cart_state_machine.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

namespace zt {

// The order field of a shop item. In the shop view a row of "Quantity:", the amount (an input
// within the field's limits, or the read-only amount while ordering or inactive) and the green
// add-to-cart button; a press checks the amount against the limits and hands the record to its
// own add-to-cart machine, made at the first order from the shop cart store and the definitions
// store of the tree it sits in. Every other view shows the field's number. The machine of a
// viewer that goes mid-run ends its run without calling back.
class ZTMetadataShopOrderViewer : public ZTMetadataRenderedViewer, private IShopCartOrderHost
{
public:
    ~ZTMetadataShopOrderViewer() override;

    bool isBusy() const { return m_busy; }
    ZTIntegerInput *amountInput() const { return m_input; }
    ZTIconButton *orderButton() const { return m_button; }
    const ZTAddItemToShopCartStateMachine *machine() const { return m_machine.get(); }
    // A press of the button.
    void orderClick();
    // Shows the field of another record, or of another version, as a viewer made for it shows
    // it (the shop's tiles keep a few viewers and hand them on as tiles come into view): the
    // row's widgets stay where they keep their form, and only the amount starts over. False,
    // and nothing changed, while an order runs.
    bool rebind(QString key, MetadataViewerParameters parameters);

protected:
    // storesAmount: whether the field's stored value is the starting amount (the user-item
    // field stores a folder id instead).
    ZTMetadataShopOrderViewer(QString key, MetadataViewerParameters parameters, bool storesAmount);
    QWidget *render() override;
    static ZTMetadataCell numberCell(const MetadataViewerParameters &parameters, bool storesAmount);

private:
    // What decides the row's widgets and their look, apart from the amount.
    struct RowForm
    {
        bool shop = false;
        bool greyed = false;
        bool hidden = false;
        bool readOnly = false;
        bool steppers = false;
        double minimum = 0;
        double maximum = 0;
        QString name;
        bool operator==(const RowForm &) const = default;
    };
    RowForm rowForm() const;
    QWidget *shopRow();
    bool readOnlyAmount() const;
    bool ensureMachine();
    void releaseMachine();

    int getAmount() override;
    void doEnable() override;
    void doDisable() override;
    void onAddedToShopCart() override {}

    bool m_storesAmount;
    bool m_busy = false;
    int m_preset = 1;
    QPointer<ZTIntegerInput> m_input;
    QPointer<ZTIconButton> m_button;
    std::shared_ptr<ZTAddItemToShopCartStateMachine> m_machine;
};

// "ShopItemOrderButton": starts from the stored amount.
class ZTMetadataViewerShopItemOrderButton final : public ZTMetadataShopOrderViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerShopItemOrderButton)
};

// "ShopUserItemOrderButton": the field stores a folder id, so it starts from "defaultValue".
class ZTMetadataViewerShopUserItemOrderButton final : public ZTMetadataShopOrderViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerShopUserItemOrderButton)
};

// "ShopTrunkOrderButton": the trunk folder's path in the form view (asked once, when first
// placed), the green cart button in the shop view. A press asks the tabbed container for the
// active application under this viewer's own caller id and opens the trunk order form for the
// record as a modal slideout of it; an answer to another caller is not this viewer's.
class ZTMetadataViewerShopTrunkOrderButton final : public ZTMetadataRenderedViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerShopTrunkOrderButton)
    static bool hasComponentForViewType(ViewType viewType)
    {
        return viewType == ViewType::form || viewType == ViewType::shop;
    }

    const QString &path() const { return m_path; }
    const QString &callerId() const { return m_callerId; }
    ZTIconButton *orderButton() const { return m_button; }
    void orderClick();

protected:
    QWidget *render() override;
    bool event(QEvent *event) override;

private:
    QCoro::Task<> updatePath();
    void onInfoResponse(const ZTApplicationInfoResponseEvent &response);

    QString m_path = QStringLiteral("--");
    QString m_callerId;
    bool m_placed = false;
    QPointer<ZTIconButton> m_button;
    ZTEventBusSubscription m_responses;
};

} // namespace zt
