#pragma once

// moc cannot parse the store headers below the faces; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/campaign/zt_campaign_order_faces.h"
#include "widgets/campaign/zt_campaign_dialog_hooks.h"
#endif
#include "pkg_core/logging.h"
#include "widgets/buttons/zt_button.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class ZTCampaignModel;
class ZTFilledButton;
class ZTPagingModel;

// The store's order buttons of the campaign screen. Each is built once from what it is handed
// and draws the face the core works out (zt_campaign_order_faces.h), again when the model
// notifies or the list's filtered ids change; it asks its question itself and leaves the work
// to the model.

struct ZTCampaignOrderButtonFields
{
    QPointer<ZTCampaignModel> model;
    // The campaign list's paging: the items its filters pass.
    QPointer<ZTPagingModel> paging;
    bool disabled = false;
};

// "Order all" or "Do not order" for the items the list's filters pass (but those with a fixed
// amount or a minimum); "Order" while there are none.
class ZTCampaignDoNotOrderButton final : public ZTButton
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignDoNotOrderButton")

    explicit ZTCampaignDoNotOrderButton(ZTCampaignOrderButtonFields fields,
                                        QWidget *parent = nullptr);

    const ZTCampaignButtonFace &face() const { return m_face; }
    QCoro::Task<> ON_OrderAll();
    QCoro::Task<> ON_OrderNone();

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void refreshWhenIdsChanged();
    QCoro::Task<> askAndOrder(bool order);

    ZTCampaignOrderButtonFields m_fields;
    ZTCampaignButtonFace m_face;
    ZTCampaignOrderGroups m_groups;
    size_t m_idsHash = 0;
};

// "Copy to another order" for the same items; opens the hooks' copy dialog.
class ZTCampaignCopyToOtherOrderButton final : public ZTButton
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignCopyToOtherOrderButton")

    ZTCampaignCopyToOtherOrderButton(ZTCampaignOrderButtonFields fields,
                                     std::shared_ptr<const ZTCampaignDialogHooks> hooks,
                                     QWidget *parent = nullptr);

    const ZTCampaignButtonFace &face() const { return m_face; }
    QCoro::Task<> ON_Copy();

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    void refreshWhenIdsChanged();

    ZTCampaignOrderButtonFields m_fields;
    std::shared_ptr<const ZTCampaignDialogHooks> m_hooks;
    ZTCampaignButtonFace m_face;
    size_t m_idsHash = 0;
};

// "Approve" for the selected store order: asks, then closes the order on the server. Disabled
// while the model is busy or pushing, without an order folder and while the week is not
// published.
class ZTCampaignUserOrderApproveButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignUserOrderApproveButton")

    explicit ZTCampaignUserOrderApproveButton(QPointer<ZTCampaignModel> model,
                                              QWidget *parent = nullptr);

    ZTFilledButton *button() const { return m_button; }
    QCoro::Task<> ON_Tap();

private:
    void refresh();

    QPointer<ZTCampaignModel> m_model;
    ZTFilledButton *m_button = nullptr;
    bool m_disabled = false;
};

} // namespace zt
