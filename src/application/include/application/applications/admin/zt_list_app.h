#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/admin/zt_list_app_flows.h"
#include "core/admin/zt_list_app_profile.h"
#include "core/admin/zt_list_app_state.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTApplicationScaffold;
class ZTDrawerMenu;
class ZTEditFab;
class ZTListAppBody;
class ZTListAppDrawerPanel;
class ZTListAppExtension;
class ZTListAppParts;
class ZTListFilterSimpleCore;
class ZTRecordListWidget;
struct ZTApplicationStartedEvent;
struct ZTApplicationStoppedEvent;

// One administration list as a tab: the search field, the body (toolbar and record list), the
// drawer of record actions with the edit button, and the slideout of the child the
// applications store holds for this tab. What is listed and how is the widget-free
// ZTListAppState, what the drawer does is ZTListAppFlows; this screen is their port (the
// question dialog, the launches) and redraws on their signals. The state starts once: a
// language change retranslates what is shown and loads nothing.
class ZTListApp : public ZTTabFrame, private IListAppPort
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    static constexpr int kSearchWidth = 200;
    static constexpr int kQuestionWidth = 640;

    // What a list adds to the template's screen, made once the state and flows are there.
    using ExtensionFactory = std::function<ZTListAppExtension *(ZTListApp &screen)>;

    // The services come from the context (ZTUserGroupsApp::create and its siblings).
    ZTListApp(const ZTComponentContext &context, const ZTListAppProfile &profile,
              std::unique_ptr<ZTListAppParts> parts, ZTListAppServices services,
              std::optional<QString> key, std::optional<JsonMap> parameters, QWidget *parent,
              const ExtensionFactory &extension = {});
    ~ZTListApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    const ZTListAppProfile &profile() const { return m_profile; }
    const ZTListAppParts &parts() const { return *m_parts; }
    ZTListAppState &state() const { return *m_state; }
    ZTListAppFlows &flows() const { return *m_flows; }
    // The screen as its flows' port.
    IListAppPort &port() { return *this; }
    // The list's additions, none for the template alone.
    ZTListAppExtension *extension() const { return m_extension; }

    ZTListFilterSimpleCore *search() const { return m_search; }
    ZTListAppBody &body() const { return *m_body; }
    // The record list (none while its store is missing) and the toolbar bar shown now.
    ZTRecordListWidget *list() const;
    QWidget *toolbarBar() const;
    ZTListAppDrawerPanel &drawer() const { return *m_drawer; }
    ZTDrawerMenu *drawerMenu() const;
    ZTEditFab *editFab() const;

    // Closes the drawer when it is open: every drawer action and the edit button do first.
    void closeDrawer();
    // The record list's info cell: the record's viewer.
    void ON_ItemInfo(qint64 recordId);

protected:
    void changeEvent(QEvent *event) override;

private:
    // IListAppPort
    QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) override;
    void launchChild(ZTApplicationInfo info) override;
    bool isShown() const override;

    void slideoutOpened(bool open) override;

    const ZTListAppProfile &m_profile;
    std::unique_ptr<ZTListAppParts> m_parts;
    ZTListAppState *m_state = nullptr;
    ZTListAppFlows *m_flows = nullptr;
    ZTListAppExtension *m_extension = nullptr;
    ZTListFilterSimpleCore *m_search = nullptr;
    ZTListAppBody *m_body = nullptr;
    ZTListAppDrawerPanel *m_drawer = nullptr;
};

} // namespace zt
