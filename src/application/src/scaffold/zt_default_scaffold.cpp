#include "application/scaffold/zt_default_scaffold.h"

#include "application/buttons/zt_logout_button.h"
#include "application/desktop/zt_desktop.h"
#include "application/l10n/application_text.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_launchers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_picker.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/desktop/zt_user_info.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/pickers/zt_customer_picker.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_frame.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/storage/zt_storage_indicators.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

bool ZTDefaultScaffoldController::shouldRenderUserInfo() const
{
    const ZTUserInfoModel *users = m_model.userInfoModel();
    return users && users->isValid() && users->isActive();
}

bool ZTDefaultScaffoldController::shouldRenderCustomerPicker() const
{
    const ZTUserInfoModel *users = m_model.userInfoModel();
    return users && users->isRootUser() && users->isValid() && users->isActive();
}

namespace {

// Not awaited by the model: the desktop shows the configuration once the configuration model
// notifies. The loader outlives the scaffold.
QCoro::Task<void> loadDefaultConfiguration(const ZTDesktopConfigurationLoader *loader)
{
    if (!loader) {
        ZTDefaultScaffoldModel::logger().log(
            Level::WARNING, QStringLiteral("The services of a desktop configuration load are not "
                                           "provided; the default configuration is not loaded"));
        co_return;
    }
    co_await loader->load();
}

// The default edition's model over the context's services: the base configuration and hooks.
std::unique_ptr<ZTCustomerScaffoldModel> editionModel(const ZTComponentContext &context)
{
    const ZTCustomerScaffoldServices services = ZTCustomerScaffoldServices::of(context);
    if (!services.isComplete())
        return nullptr;
    return std::make_unique<ZTCustomerScaffoldModel>(
        EditionProfile::defaultEdition(), services,
        ZTCustomerScaffoldOptions{.ownsScaffold = false});
}

} // namespace

ZTDefaultScaffoldModel::ZTDefaultScaffoldModel(const ZTComponentContext &context)
    : m_userInfoModel(context.userInfo)
    , m_controller(*this)
    , m_edition(editionModel(context))
{
    detach(loadDefaultConfiguration(context.desktopLoader), "loading the default configuration");
}

ZTDefaultScaffoldModel::~ZTDefaultScaffoldModel() = default;

QWidget *ZTDefaultScaffold::create(const ZTComponentContext &context,
                                   const std::optional<QString> &key,
                                   const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDefaultScaffold(context, key, parent);
}

ZTDefaultScaffold::ZTDefaultScaffold(const ZTComponentContext &context, std::optional<QString> key,
                                     QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_key(std::move(key))
{
    // The model lives exactly as long as the scaffold: its scope is the scaffold's child.
    auto *scope = new ZTProvider(this);
    m_model = scope->provide<ZTDefaultScaffoldModel>(
        [this](const ZTProvider &) { return std::make_shared<ZTDefaultScaffoldModel>(m_context); });
    renderActions();
    m_appBar = makeAppBar();
    m_desktop = new ZTDesktop(m_context, this, ZTDesktop::primaryTopBorder());
    m_drawer = makeDrawer();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ZTScaffold({.appBar = m_appBar, .drawer = m_drawer, .body = m_desktop}, this);
    layout->addWidget(m_frame);
    if (auto *users = m_context.userInfo)
        connect(users, &ZTChangeNotifier::changed, this, &ZTDefaultScaffold::ON_UserInfoChanged);
    // A top folder added or removed can change the entries; renderDrawer rebuilds only then.
    if (auto *folders = m_context.stores.folders)
        connect(folders, &ZTChangeNotifier::changed, this, &ZTDefaultScaffold::renderDrawer);
    ON_UserInfoChanged();
}

QWidget *ZTDefaultScaffold::makeDrawer()
{
    auto *drawer = new ZTDrawerColumn(kDrawerMenuWidth / 2, this);
    drawer->setObjectName(QStringLiteral("drawer"));
    auto *column = tightColumn(drawer);
    // The storage bar at the foot, a line along its top edge.
    auto *foot = new QFrame(drawer);
    foot->setFrameShape(QFrame::NoFrame);
    foot->setFixedSize(kDrawerFootWidth, kDrawerFootHeight);
    foot->setObjectName(QStringLiteral("storage"));
    // On the window colour, which the storage bar's texts read on, not on the drawer's panel.
    foot->setStyleSheet(QStringLiteral(
        "QFrame#storage { background: palette(window); border-top: 1px solid palette(mid); }"));
    auto *footLayout = new QVBoxLayout(foot);
    footLayout->setContentsMargins(0, 0, 0, 0);
    footLayout->addWidget(new ZTCustomerStorageUsedIndicator(m_context, {}, foot));
    column->addStretch(1);
    column->addWidget(foot);
    return drawer;
}

void ZTDefaultScaffold::renderDrawer()
{
    const ZTLauncherGate gate{.userInfo = m_context.userInfo,
                              .folders = m_context.stores.folders,
                              .configuration = m_context.customerConfiguration,
                              .registry = m_context.components};
    const QList<ZTLauncherItem> entries =
        m_context.launchers ? m_context.launchers->shown(gate) : QList<ZTLauncherItem>();
    m_menuEnabled = !entries.isEmpty();
    m_menuIcon->setDisabledButton(!m_menuEnabled);
    QStringList tags;
    QStringList subTags;
    for (const ZTLauncherItem &entry : entries) {
        tags << entry.info.uniqueTag();
        for (const ZTLauncherItem &sub : entry.subItems)
            subTags << entry.info.uniqueTag() + u'/' + sub.info.uniqueTag();
    }
    if (m_entriesKnown && tags == m_entryTags && subTags == m_subEntryTags)
        return;
    m_entriesKnown = true;
    m_entryTags = tags;
    m_subEntryTags = subTags;
    QList<ZTDrawerMenuItem> items;
    QPointer<ZTDefaultScaffold> self(this);
    const ZTDrawerTap onTap = [self](const ZTApplicationInfo &info) {
        if (self)
            self->doStartApplication(info);
    };
    for (const ZTLauncherItem &entry : entries) {
        QList<ZTDrawerSubMenuItem> subItems;
        for (const ZTLauncherItem &sub : entry.subItems) {
            if (std::optional<ZTDrawerSubMenuItem> item =
                    ZTDrawerSubMenuItem::render(sub.icon, sub.info, sub.label, onTap, true))
                subItems << *item;
        }
        // An entry with sub-entries only opens its sub-menu (the menu toggles it).
        if (std::optional<ZTDrawerMenuItem> item = ZTDrawerMenuItem::render(
                entry.icon, entry.info, ZTTextProvider(entry.label), onTap, true, subItems))
            items << *item;
    }
    auto *header = new QLabel(kTitle);
    header->setTextFormat(Qt::PlainText);
    header->setFixedHeight(kDrawerHeaderHeight);
    header->setAlignment(Qt::AlignCenter);
    auto *menu = new ZTDrawerMenu({.header = header,
                                   .items = items,
                                   .size = {kDrawerMenuWidth, kDrawerMenuHeight},
                                   .applications = m_context.applications},
                                  m_drawer);
    auto *column = static_cast<QVBoxLayout *>(m_drawer->layout());
    if (m_drawerMenu) {
        replaceLater(*column, m_drawerMenu, menu);
    } else {
        column->insertWidget(0, menu);
    }
    m_drawerMenu = menu;
}

void ZTDefaultScaffold::ON_OpenDrawer()
{
    // While a slideout is open the menu stays shut.
    const ZTScaffoldModel *model = ZTScaffoldModel::above(this);
    if (model && model->isSlideoutOpen())
        return;
    m_frame->openDrawer();
}

void ZTDefaultScaffold::doStartApplication(const ZTApplicationInfo &info)
{
    ZTTracerMixin::trace(logger());
    m_frame->frame()->closeDrawers();
    if (info.componentTag.trimmed().isEmpty())
        return;
    auto *uuids = m_context.uuids;
    auto *bus = m_context.bus;
    if (!uuids || !bus)
        return;
    const QString id = uuids->newUuid();
    // The service ends itself when its exchange is over; the bus is its parent.
    (new ZTApplicationLauncherService(info.copyWith(id), id, *bus))->doLaunch();
}

void ZTDefaultScaffold::renderActions()
{
    // Made inside the scaffold; the bar takes them.
    m_actions = {
        new QWidget(this), // the empty box
        new ZTCustomerPicker(m_context, this),
        new ZTUserInfo(m_context, this),
        new ZTLogoutButton(m_context, {.withLabel = true, .disabled = false}, this),
        new ZTLocalePicker(
            this,
            {.compact = true, .disabled = false, .cookieKey = ZTLocaleNames::userLocaleCookie}),
    };
    m_actions[int(Action::emptyBox)]->setFixedSize(0, 0);
    m_dividers = {nullptr};
    for (qsizetype i = 1; i < m_actions.size(); ++i)
        m_dividers << new ZTAppBarActionsDivider;
}

QList<QWidget *> ZTDefaultScaffold::actionRow() const
{
    QList<QWidget *> row{m_actions.first()};
    for (qsizetype i = 1; i < m_actions.size(); ++i)
        row << m_dividers[i] << m_actions[i];
    return row;
}

ZTAppBar *ZTDefaultScaffold::makeAppBar()
{
    const ThemeData &theme = ThemeQt::current();
    m_barForeground = ZTAppBar::iconColorFor(theme);
    m_barBackground = theme.appBarTheme.backgroundColor;
    ZTTextStyle style;
    style.color = m_barForeground;
    // The menu icon takes the bar's colour when made, as the bar does.
    m_menuIcon = new ZTIconButton({.onPressed = [this] { ON_OpenDrawer(); },
                                   .icon = ZTAppIcons::applications,
                                   .color = m_barForeground,
                                   .disabled = !m_menuEnabled},
                                  this);
    auto *bar = new ZTAppBar({.leading = m_menuIcon,
                              .title = new ZTHeading(fixedText(kTitle), style),
                              .actions = actionRow()},
                             this);
    // The texts of the controls in the bar read the bar's colour when they show.
    bar->setProperty(kInheritedTextColor, m_barForeground);
    // The buttons were made under the bar before (or before the customer's theme came): their
    // labels take the new bar's colour only when they look again.
    for (ZTButtonBase *button : bar->findChildren<ZTButtonBase *>())
        button->refreshLook();
    return bar;
}

QList<ZTDefaultScaffold::Action> ZTDefaultScaffold::shownActions() const
{
    QList<Action> shown;
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        if (!m_actions[i]->isHidden())
            shown << Action(i);
    }
    return shown;
}

void ZTDefaultScaffold::ON_UserInfoChanged()
{
    const ZTDefaultScaffoldController &rules = m_model->controller();
    const auto gate = [this](Action action, bool shown) {
        m_actions[int(action)]->setHidden(!shown);
        m_dividers[int(action)]->setHidden(!shown);
    };
    gate(Action::customerPicker, rules.shouldRenderCustomerPicker());
    gate(Action::userInfo, rules.shouldRenderUserInfo());
    renderDrawer();
    // The desktop below is rebuilt by the home page, which follows the same model.
}

void ZTDefaultScaffold::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !m_appBar)
        return;
    // The bar takes its colours when made: another theme makes a new bar around the same
    // controls, so they keep their state.
    const ThemeData &theme = ThemeQt::current();
    if (m_barForeground == ZTAppBar::iconColorFor(theme) &&
        m_barBackground == theme.appBarTheme.backgroundColor)
        return;
    m_appBar = makeAppBar();
    m_frame->frame()->setAppBar(m_appBar);
}

} // namespace zt
