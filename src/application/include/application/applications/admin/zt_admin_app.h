#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/admin/zt_admin_app_model.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace zt {

class ZTApplicationScaffold;
class ZTLogViewer;
class ZTMaintenanceButton;
class ZTPurposeButton;

// "zt-admin-app", the operators' tools: the log of what the tools did in a panel centred in
// the tab, and under it the five buttons (future calls, maintenance, script and server
// activation, restart), all disabled while an operation runs. The model holds the log and
// does the work; this screen asks its questions and draws it.
class ZTAdminApp final : public ZTTabFrame
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTAdminApp")

    static constexpr int kLogLimit = 100;

    // Reads the services above the place it is made, once.
    static ZTComponentConstructor create;

    ZTAdminApp(const ZTComponentContext &context, ZTAdminAppServices services,
               std::optional<QString> key, QWidget *parent = nullptr);
    ~ZTAdminApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTAdminAppModel &model() { return *m_model; }
    ZTLogViewer *logViewer() const { return m_log; }
    QWidget *panel() const { return m_panel; }
    // In their order on the screen: future calls, maintenance, scripts, server, restart.
    const QList<ZTPurposeButton *> &buttons() const { return m_buttons; }
    ZTMaintenanceButton *maintenanceButton() const { return m_maintenance; }

private:
    QCoro::Task<bool> ask(ZTFlowQuestion question);
    void ON_Busy();

    ZTAdminAppModel *m_model = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_panel = nullptr;
    ZTLogViewer *m_log = nullptr;
    ZTMaintenanceButton *m_maintenance = nullptr;
    QList<ZTPurposeButton *> m_buttons;
};

} // namespace zt
