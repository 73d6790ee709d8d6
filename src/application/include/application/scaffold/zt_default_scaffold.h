#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace zt {

class ZTAppBar;
class ZTCustomerScaffoldModel;
class ZTDefaultScaffoldModel;
class ZTDesktop;
class ZTDrawerMenu;
class ZTIconButton;
class ZTScaffold;
class ZTUserInfoModel;
struct ZTApplicationInfo;

// The default scaffold's render predicates, asked each time its header is brought up to date.
class ZTDefaultScaffoldController final
{
public:
    explicit ZTDefaultScaffoldController(const ZTDefaultScaffoldModel &model)
        : m_model(model)
    {}

    // Valid and active; a root user acting for another customer sees it too.
    bool shouldRenderUserInfo() const;
    // A valid and active root user.
    bool shouldRenderCustomerPicker() const;

private:
    const ZTDefaultScaffoldModel &m_model;
};

// What the default scaffold holds for its life: the signed-in user's model and the controller.
// Made, it asks the desktop configuration model for the default configuration (not awaited; the
// configuration model skips it when that one is loaded). It never notifies on its own. It owns
// a model of the default edition that imports the base configuration and hooks, so nothing an
// edition's scaffold installed before stays for a customer without an edition.
class ZTDefaultScaffoldModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDefaultScaffoldModel")

    // Without the context's loader, nothing is loaded (logged); without a user-info model no
    // predicate holds.
    explicit ZTDefaultScaffoldModel(const ZTComponentContext &context);
    ~ZTDefaultScaffoldModel() override;

    const ZTDefaultScaffoldController &controller() const { return m_controller; }
    const ZTUserInfoModel *userInfoModel() const { return m_userInfoModel; }
    // None without the services its imports need.
    const ZTCustomerScaffoldModel *edition() const { return m_edition.get(); }

private:
    ZTUserInfoModel *const m_userInfoModel;
    const ZTDefaultScaffoldController m_controller;
    std::unique_ptr<ZTCustomerScaffoldModel> m_edition;
};

// The home screen of every customer without an edition of its own ("zt-default-scaffold"): a
// title bar with the menu icon, the product name and, left to right, the customer picker (root
// users), the user information, the logout button and the compact language flags, a thin
// divider before each; below it a desktop. Each header control is built once; the ones a
// predicate gates are shown or hidden whenever the user-info model notifies.
//
// The menu icon slides in the default edition's drawer: the entries the features declared (the
// context's launchers) with the customer's storage bar at its foot; its entries follow the
// user-info model and the top folders. Without it a user of a customer without an edition could
// open no application.
class ZTDefaultScaffold final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDefaultScaffold")

    static inline const QString kTitle = QStringLiteral("Zelmo Media Manager");
    static constexpr int kAppBarHeight = 56;
    static constexpr int kDrawerMenuWidth = 500;
    static constexpr int kDrawerMenuHeight = 718; // the window's minimum height less the foot
    static constexpr int kDrawerHeaderHeight = 56;
    static constexpr int kDrawerFootWidth = 250;
    static constexpr int kDrawerFootHeight = 50;

    // The header controls, in their order; the empty box leads, so a divider stands before
    // the first visible control.
    enum class Action { emptyBox, customerPicker, userInfo, logout, localePicker };
    static constexpr int kActionCount = 5;

    // The registry's constructor: the key is kept, the parameters are ignored.
    static ZTComponentConstructor create;

    explicit ZTDefaultScaffold(const ZTComponentContext &context,
                               std::optional<QString> key = std::nullopt,
                               QWidget *parent = nullptr);

    const std::optional<QString> &key() const { return m_key; }
    ZTDefaultScaffoldModel &model() const { return *m_model; }
    ZTAppBar *appBar() const { return m_appBar; }
    ZTDesktop *desktop() const { return m_desktop; }
    QWidget *action(Action action) const { return m_actions.value(int(action)); }
    // The divider standing before a control (none before the empty box).
    QWidget *dividerBefore(Action action) const { return m_dividers.value(int(action)); }
    // The controls that show now, in order.
    QList<Action> shownActions() const;

    ZTScaffold *frame() const { return m_frame; }
    ZTIconButton *menuIcon() const { return m_menuIcon; }
    QWidget *drawer() const { return m_drawer; }
    ZTDrawerMenu *drawerMenu() const { return m_drawerMenu; }
    // The unique tags of the drawer's entries, in order (empty for a sub-menu's entry).
    QStringList drawerEntryTags() const { return m_entryTags; }
    // What a drawer entry does: closes the drawer and launches the application with a fresh id.
    void doStartApplication(const ZTApplicationInfo &info);

protected:
    void changeEvent(QEvent *event) override;

private:
    void renderActions();
    // The controls with a divider before each but the empty box.
    QList<QWidget *> actionRow() const;
    ZTAppBar *makeAppBar();
    void ON_UserInfoChanged();
    QWidget *makeDrawer();
    // Builds the menu again when its entries changed; the menu icon follows the gate.
    void renderDrawer();
    void ON_OpenDrawer();

    ZTComponentContext m_context;
    std::optional<QString> m_key;
    ZTDefaultScaffoldModel *m_model;
    ZTScaffold *m_frame = nullptr;
    ZTAppBar *m_appBar = nullptr;
    QColor m_barForeground;
    std::optional<QColor> m_barBackground;
    ZTDesktop *m_desktop = nullptr;
    QList<QWidget *> m_actions;
    QList<QWidget *> m_dividers;
    ZTIconButton *m_menuIcon = nullptr;
    QWidget *m_drawer = nullptr;
    ZTDrawerMenu *m_drawerMenu = nullptr;
    QStringList m_entryTags;
    QStringList m_subEntryTags; // "<entry>/<sub-entry>", so that a changed sub-menu rebuilds
    bool m_entriesKnown = false;
    bool m_menuEnabled = false;
};

} // namespace zt
