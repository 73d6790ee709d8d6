#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace zt {

class ZTExpansionPanelList;
class ZTFilledButton;
class ZTIntegerInput;
class ZTShopTrunkOrderForm;
class ZTSlideout;

// "zt-shop-order-trunk-form-slideout": a trunk's groups as panels, one open at a time, with an
// amount and a thumbnail per item, Cancel and the green order button. What it shows and does
// is ZTShopTrunkOrderForm's; the inputs write their amounts into it.
class ZTShopOrderTrunkFormSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrderTrunkFormSlideout")

    static ZTComponentConstructor create;
    ~ZTShopOrderTrunkFormSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTShopTrunkOrderForm *form() const { return m_form.get(); }
    ZTExpansionPanelList *panels() const { return m_panels; }
    ZTFilledButton *orderButton() const { return m_order; }
    ZTIntegerInput *amountInput(qint64 fileId) const;
    QLabel *message() const { return m_message; }
    void onOrderClick();
    void onCancelClick();

private:
    ZTShopOrderTrunkFormSlideout(const ZTComponentContext &context,
                                 std::optional<JsonMap> parameters, QWidget *parent);
    void makeForm();
    void redraw();
    QWidget *renderFiles(const QList<qint64> &ids);

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    std::unique_ptr<ZTShopTrunkOrderForm> m_form;
    ZTSlideout *m_slideout = nullptr;
    QStackedWidget *m_content = nullptr;
    ZTExpansionPanelList *m_panels = nullptr;
    QLabel *m_message = nullptr;
    ZTFilledButton *m_order = nullptr;
    // The panels' bodies by group id, and the inputs by file id: made once, kept across redraws.
    QHash<qint64, QPointer<QWidget>> m_bodies;
    QHash<qint64, QPointer<QWidget>> m_inputs;
    QList<qint64> m_shownGroups;
};

} // namespace zt
