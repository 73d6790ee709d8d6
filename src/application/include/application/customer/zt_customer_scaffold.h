#pragma once

#include "core/composition/zt_component_context.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/editions/zt_edition_drawer_entries.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class QTimer;

namespace zt {

class ZTAppBar;
class ZTCircularProgressIndicator;
class ZTDesktop;
class ZTDrawerMenu;
class ZTIconButton;
class ZTScaffold;
class ZTScaffoldModel;

struct ZTCustomerScaffoldTimings
{
    // The sliding drawer opens this long after the scaffold is made.
    std::chrono::milliseconds drawerDelay{1000};
    // Family A opens the dashboard this long after its settings were read.
    std::chrono::milliseconds dashboardDelay{500};
    ZTCustomerScaffoldOptions model = {};
};

// The home screen of a customer edition with a scaffold of its own, one class for both
// families over the edition's row: a header 56 high in the customer's colours with the menu
// icon, the title (family B: the customer's logo and name) and the header controls, a divider
// before each; the drawer of the edition's entries; the desktop, made again when the working
// customer's name changes. Family A's drawer stands fixed at the left, collapses to icons by the
// round toggle on its edge (remembered per user in the compact-menu cookie), carries the
// edition's logo (a tap opens the dashboard) and the storage bar; a spinner stands in for the
// scaffold until that cookie was read (well or not), and then the dashboard opens by itself
// once, unless the user opened an application before it landed. Family B's drawer slides in
// from the menu icon and opens by itself after drawerDelay. The model, its timers and the
// scaffold's own are the scaffold's.
class ZTCustomerScaffold final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerScaffold")

    using Control = ZTEditionHeaderControl;
    static constexpr int kControlCount = int(Control::darkModeToggle) + 1;
    static constexpr int kToggleTop = 75;
    static constexpr int kToggleInset = 9; // the toggle's left side: the drawer's width less this
    static inline const QString kProductName = QStringLiteral("Zelmo Media Manager");

    ZTCustomerScaffold(const ZTComponentContext &context, const EditionProfile &edition,
                       std::optional<QString> key = std::nullopt,
                       ZTCustomerScaffoldTimings timings = {}, QWidget *parent = nullptr);
    ~ZTCustomerScaffold() override;

    // The registry's constructor of one edition's scaffold tag.
    static IWidgetFactory::Constructor constructorFor(const EditionProfile &edition);

    const EditionProfile &edition() const { return m_model->edition(); }
    ZTCustomerScaffoldModel &model() const { return *m_model; }
    const std::optional<QString> &key() const { return m_key; }

    ZTScaffold *frame() const { return m_frame; }
    ZTAppBar *appBar() const { return m_appBar; }
    ZTDesktop *desktop() const { return m_desktop; }
    QWidget *control(Control control) const { return m_controls.value(int(control)); }
    QList<Control> shownControls() const;
    ZTIconButton *menuIcon() const { return m_menuIcon; }
    // Family A's sidebar toggle and the spinner before its settings are read.
    ZTIconButton *sidebarToggle() const { return m_toggle; }
    ZTCircularProgressIndicator *spinner() const { return m_spinner; }
    QWidget *drawer() const { return m_drawer; }
    ZTDrawerMenu *drawerMenu() const { return m_drawerMenu; }
    // Family A's framed logo in the drawer's header.
    QWidget *drawerLogo() const { return m_logo; }
    // The unique tags of the drawer's entries, in order.
    const QStringList &drawerEntryTags() const { return m_entryTags; }
    // The dashboards the scaffold opened by itself (at most one).
    int dashboardsOpened() const { return m_dashboardsOpened; }
    // Whatever the scaffold opens by itself at start has landed or was declined (or nothing is
    // to open): family A has read its settings and no dashboard is on its way.
    bool hasStarted() const;

    // What a drawer entry does: the controller's start (closes a sliding drawer, launches the
    // application under a fresh id).
    void doStartApplication(const ZTApplicationInfo &info);
    // What the menu icon does: opens the drawer, unless a slideout is open.
    void ON_OpenDrawer();
    // What the sidebar toggle does: the other drawer mode, stored for the user.
    void ON_ToggleSidebar();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZTDrawerEntryInputs entryInputs() const;
    void makeControls();
    ZTAppBar *makeAppBar();
    QWidget *makeTitle();
    QWidget *makeDrawer();
    QWidget *makeDrawerHeader();
    void renderDrawer(bool force = false);
    void renderControls();
    void renderDesktop();
    void placeToggle();
    // A fixed drawer takes the pointer only over its menu, and over the sub-menu while open.
    void maskDrawer();
    void makeToggle();
    void ON_ModelChanged();
    void ON_UserInfoChanged();
    void ON_ScaffoldModelChanged();
    void openDashboardOnce();

    ZTComponentContext m_context;
    std::optional<QString> m_key;
    ZTCustomerScaffoldTimings m_timings;
    ZTCustomerScaffoldModel *m_model;
    QPointer<ZTScaffoldModel> m_scaffoldModel;
    ZTScaffold *m_frame = nullptr;
    ZTAppBar *m_appBar = nullptr;
    ZTDesktop *m_desktop = nullptr;
    QString m_desktopName;
    QList<QWidget *> m_controls;
    QList<QWidget *> m_dividers;
    ZTIconButton *m_menuIcon = nullptr;
    ZTIconButton *m_toggle = nullptr;
    ZTCircularProgressIndicator *m_spinner = nullptr;
    QWidget *m_drawer = nullptr;
    ZTDrawerMenu *m_drawerMenu = nullptr;
    QWidget *m_logo = nullptr;
    QWidget *m_foot = nullptr;
    bool m_toggleCompact = false;
    std::optional<QColor> m_barBackground;
    std::optional<QColor> m_barForeground;
    QStringList m_entryTags;
    QString m_drawerSignature;
    ZTDrawerKey m_drawerKey;
    enum class StartPage { waiting, launching, opened, notOpened };
    QTimer *m_dashboardTimer = nullptr;
    StartPage m_startPage = StartPage::waiting;
    int m_dashboardsOpened = 0;
    bool m_settingsSeen = false;
};

} // namespace zt
