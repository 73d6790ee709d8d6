#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zt {

class ZTEventBus;
struct ZTApplicationActivateEvent;

// "zt-dashboard-app": the start page. Its payload names the tiles, which the registry makes
// once, one per tag, in payload order (a tag the registry does not hold is left out and logged),
// laid out in rows that wrap, 20 apart, above a divider, in a scrolling body. It shows its
// children in the slideout, and asks the campaign tiles to refresh (ZTDashboardUpdateRequestEvent)
// when a dashboard tab becomes active and when the language changes. Its own launch is read
// from its parameter map.
class ZTDashboardApp final : public ZTTabFrame, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDashboardApp")

    static constexpr int kMargin = 20;
    static constexpr int kSpacing = 20;

    static ZTComponentConstructor create;

    ZTDashboardApp(const ZTComponentContext &context, std::optional<QString> key,
                   std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTDashboardApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    const std::optional<ZTDashboardAppPayload> &payload() const { return m_payload; }
    // The tiles, in payload order.
    QList<QWidget *> tiles() const;
    // How many update requests this dashboard fired.
    int updateRequests() const { return m_updateRequests; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *renderBody();
    void EB_ApplicationActivate(const ZTApplicationActivateEvent &event);
    void requestUpdate();

    std::optional<ZTDashboardAppPayload> m_payload;
    QList<QPointer<QWidget>> m_tiles;
    QPointer<ZTEventBus> m_bus;
    int m_updateRequests = 0;
};

} // namespace zt
