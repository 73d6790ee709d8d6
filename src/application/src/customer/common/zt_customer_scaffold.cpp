/*
 * Builds the main frame of an edition, with app bar, drawer and desktop inside one ZTScaffold, and
 * keeps it in step with the scaffold's own model, the user info, the shared ZTScaffoldModel and
 * the folders store. The constructor applies style and drawer flags, builds the parts, connects
 * the notifiers and then runs two handlers once for the first rendering. The handlers lead to
 * render methods that compare with what was last shown and replace the menu, bar or desktop only
 * on a difference. Family A adds a spinner while its cookie is awaited, a sidebar toggle and a
 * delayed start of the dashboard.
 */
#include "application/customer/zt_customer_scaffold.h"

#include "application/buttons/zt_dialog_buttons.h"
#include "application/buttons/zt_logout_button.h"
#include "application/desktop/zt_desktop.h"
#include "application/l10n/application_text.h"
#include "core/apps/zt_application_info.h"
#include "core/apps/zt_applications_store.h"
#include "core/editions/zt_edition_look.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_locale/zt_locale_picker.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/buttons/zt_dark_mode_toggle_button.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/desktop/zt_user_info.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/pickers/zt_customer_picker.h"
#include "widgets/pickers/zt_debug_user_groups_picker.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_frame.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/shop/zt_shop_cart_button.h"
#include "widgets/storage/zt_storage_indicators.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

bool isFamilyA(const EditionProfile &edition)
{
    return edition.family == ZTEditionFamily::A;
}

// The working customer's name, as the desktop is keyed: acted for, else own, else "default".
QString workingCustomerName(const ZTUserInfoModel *users)
{
    return ZTCookieSettings::workingCustomerName(users);
}

// The edition's logo in a frame; a tap runs the action. A picture that cannot be read leaves
// the frame empty (logged once by the loader).
class ZTEditionLogoFrame final : public QWidget
{
public:
    ZTEditionLogoFrame(const QString &path, int width, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_picture(path)
        , m_onTap(std::move(onTap))
    {
        if (m_picture.isNull())
            ZTCustomerScaffold::logger().log(Level::WARNING,
                                             u"The edition's logo %1 cannot be read"_s.arg(path));
        setFixedSize(width, width);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel pen on whole pixels: at a width of 48 the
        // outline runs from 0.5 to 47.5 and fills the outermost pixels instead of being cut at the
        // edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ThemeQt::current().colorScheme.outline, 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(frame, 6, 6);
        if (m_picture.isNull())
            return;
        const QSize inner = size() - QSize(8, 8);
        // Scaling is done in device pixels to stay sharp, then divided back for placing. A square
        // picture in a 48 wide frame at ratio 2 is scaled to 80 pixels, shown 40 wide and drawn 4
        // from each side.
        const QPixmap scaled = m_picture.scaled(inner * devicePixelRatioF(), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
        const QSizeF shown = QSizeF(scaled.size()) / devicePixelRatioF();
        painter.drawPixmap(
            QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
            scaled, scaled.rect());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the frame cancels the tap, as with an ordinary button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    QPixmap m_picture;
    std::function<void()> m_onTap;
};

// Family B's drawer header: the product name on the scheme's secondary colour, a line below.
class ZTEditionDrawerTitle final : public QWidget
{
public:
    ZTEditionDrawerTitle(int height, QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(height);
    }

    // The menu gives its header the height the header asks for.
    QSize sizeHint() const override { return {250, minimumHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ZTColorScheme &scheme = ThemeQt::current().colorScheme;
        QPainter painter(this);
        painter.fillRect(rect(), scheme.secondary);
        painter.setPen(scheme.outline);
        painter.drawLine(0, height() - 1, width(), height() - 1);
        painter.setPen(scheme.onSecondary);
        painter.drawText(rect(), Qt::AlignCenter, ZTCustomerScaffold::kProductName);
    }
};

} // namespace

IWidgetFactory::Constructor ZTCustomerScaffold::constructorFor(const EditionProfile &edition)
{
    // The returned constructor keeps only the address of the profile, so the profile must outlive
    // the constructor and be in place whenever it is called.
    const EditionProfile *row = &edition;
    return [row](const ZTComponentContext &context, const std::optional<QString> &key,
                 const std::optional<JsonMap> &, QWidget *parent) -> QWidget * {
        return new ZTCustomerScaffold(context, *row, key, {}, parent);
    };
}

// The order of the steps matters: style and drawer flags are set before the parts that are built
// from them, and signals are connected only once the widgets their handlers use exist.
ZTCustomerScaffold::ZTCustomerScaffold(const ZTComponentContext &context,
                                       const EditionProfile &edition, std::optional<QString> key,
                                       ZTCustomerScaffoldTimings timings, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_key(std::move(key))
    , m_timings(timings)
    , m_model(new ZTCustomerScaffoldModel(edition, ZTCustomerScaffoldServices::of(context),
                                          timings.model, this))
    , m_scaffoldModel(ZTScaffoldModel::above(parent ? static_cast<QObject *>(parent) : this))
{
    const bool familyA = isFamilyA(edition);
    if (familyA) {
        // Forms and slideouts below take paddings of 10 at both sides.
        const ZTFormFieldModel *outer = ZTFormFieldModel::above(parent ? parent : this);
        (new ZTProvider(this))->provide<ZTFormFieldModel>([outer](const ZTProvider &) {
            if (outer)
                return outer->copyWith({.leftPadding = 10, .rightPadding = 10});
            return std::make_shared<ZTFormFieldModel>(
                ZTFormFieldValues{.leftPadding = 10, .rightPadding = 10});
        });
    }
    if (edition.buttonStyle && m_context.buttonStyle) {
        m_context.buttonStyle->setStyle(edition.buttonStyle->style);
        m_context.buttonStyle->setWithAccentColor(edition.buttonStyle->withAccentColor);
    }
    if (m_scaffoldModel) {
        // No flags means the edition or its settings have nothing to say here, and the scaffold
        // model keeps its values.
        if (const std::optional<ZTEditionDrawerFlags> flags = m_model->drawerFlags()) {
            m_scaffoldModel->setFixedDrawer(flags->fixedDrawer);
            m_scaffoldModel->setFixedDrawerOnlyIcons(flags->fixedDrawerOnlyIcons);
            m_scaffoldModel->setShowTabs(flags->showTabs);
        }
    }
    // The callback is installed before m_frame is made, hence the test for it. A fixed drawer is
    // part of the layout and stays where it is when an application asks for closing.
    m_model->controller().setHost({.closeDrawer = [this] {
        if (m_frame && !(m_scaffoldModel && m_scaffoldModel->fixedDrawer()))
            m_frame->frame()->closeDrawers();
    }});
    makeControls();
    m_appBar = makeAppBar();
    m_desktopName = workingCustomerName(m_context.userInfo);
    m_desktop = new ZTDesktop(m_context, this, ZTDesktop::primaryTopBorder());
    m_drawer = makeDrawer();
    // Only a sliding drawer is opened on start, after the given delay; a fixed one is in view
    // anyway.
    const bool slides = !(m_scaffoldModel && m_scaffoldModel->fixedDrawer());
    m_frame = new ZTScaffold({.appBar = m_appBar,
                              .drawer = m_drawer,
                              .body = m_desktop,
                              .openDrawerOnStart = slides,
                              .openDrawerDelayMs = int(m_timings.drawerDelay.count())},
                             this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The spinner, toggle and timer exist in family A alone, so code that uses the timer has to
    // check the family first.
    if (familyA) {
        m_spinner = new ZTCircularProgressIndicator({}, this);
        makeToggle();
        m_dashboardTimer = new QTimer(this);
        m_dashboardTimer->setSingleShot(true);
        m_dashboardTimer->setInterval(m_timings.dashboardDelay);
        connect(m_dashboardTimer, &QTimer::timeout, this, &ZTCustomerScaffold::openDashboardOnce);
    }
    connect(m_model, &ZTChangeNotifier::changed, this, &ZTCustomerScaffold::ON_ModelChanged);
    if (ZTUserInfoModel *users = m_context.userInfo)
        connect(users, &ZTChangeNotifier::changed, this, &ZTCustomerScaffold::ON_UserInfoChanged);
    if (m_scaffoldModel)
        connect(m_scaffoldModel, &ZTChangeNotifier::changed, this,
                &ZTCustomerScaffold::ON_ScaffoldModelChanged);
    // The top folders decide entries; the linked stores the own-store entries.
    if (FoldersStore *folders = m_context.stores.folders)
        connect(folders, &ZTChangeNotifier::changed, this, [this] { renderDrawer(); });
    // The notifiers speak only on later changes, so both handlers are called by hand for the first
    // state. Each of them renders the drawer; with nothing changed in between, the second pass
    // finds the same signature and keeps the menu.
    ON_UserInfoChanged();
    ON_ModelChanged();
}

ZTCustomerScaffold::~ZTCustomerScaffold() = default;

// The inputs borrow the controller, the files store and the component registry by pointer, so they
// are gathered afresh for a rendering rather than stored.
ZTDrawerEntryInputs ZTCustomerScaffold::entryInputs() const
{
    ZTDnaLinkSources dna;
    dna.files = m_context.stores.files;
    return {.rules = &m_model->controller(), .dna = dna, .registry = m_context.components};
}

void ZTCustomerScaffold::makeControls()
{
    const QColor iconColor = ZTAppBar::iconColorFor(ThemeQt::current());
    // The list is indexed by Control, and a slot stays null when its control does not apply, as
    // darkModeToggle does outside family B or without a dark mode model. Code that walks the list
    // must test for null.
    m_controls.resize(kControlCount);
    m_controls[int(Control::emptyBox)] = new QWidget(this);
    m_controls[int(Control::emptyBox)]->setFixedSize(0, 0);
    m_controls[int(Control::customerPicker)] = new ZTCustomerPicker(m_context, this);
    m_controls[int(Control::userInfo)] = new ZTUserInfo(m_context, this);
    m_controls[int(Control::shopCart)] = new ZTShopCartButton(m_context, this);
    m_controls[int(Control::debugUserGroupsPicker)] =
        new ZTDebugUserGroupsPicker(m_context, {.color = iconColor}, this);
    m_controls[int(Control::userRecordEdit)] =
        new ZTUserRecordEditButton(m_context, {.iconOnly = true}, this);
    m_controls[int(Control::logout)] =
        new ZTLogoutButton(m_context, {.withLabel = true, .disabled = false}, this);
    m_controls[int(Control::localePicker)] = new ZTLocalePicker(
        this, {.compact = true, .disabled = false, .cookieKey = ZTLocaleNames::userLocaleCookie});
    if (m_model->edition().family == ZTEditionFamily::B && m_context.darkMode)
        m_controls[int(Control::darkModeToggle)] =
            new ZTDarkModeToggleButton(*m_context.darkMode, this);
    m_dividers.resize(kControlCount);
    // The first slot gets no divider because nothing stands before it. The others get one only
    // when their control exists, so a missing control leaves no stray line.
    for (int i = 1; i < kControlCount; ++i) {
        if (m_controls[i])
            m_dividers[i] = new ZTAppBarActionsDivider;
    }
}

QWidget *ZTCustomerScaffold::makeTitle()
{
    auto *title = new QWidget(this);
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (m_model->edition().family == ZTEditionFamily::B) {
        row->addWidget(new ZTSelectableCustomerLogo(m_context, title), 0, Qt::AlignVCenter);
        row->addWidget(new ZTSelectableCustomerTitle(m_context, title), 0, Qt::AlignVCenter);
    }
    // In family A this stretch is the whole title; it keeps the actions at the far end either way.
    row->addStretch(1);
    return title;
}

// Can run more than once: the title and menu icon are made anew, while the controls and dividers
// are the same widgets handed on to the new bar. Code that replaces the bar must therefore render
// the controls and drawer afterwards.
ZTAppBar *ZTCustomerScaffold::makeAppBar()
{
    const ThemeData &theme = ThemeQt::current();
    const QColor foreground =
        m_model->headerForegroundColor().value_or(ZTAppBar::iconColorFor(theme));
    // Family A stands its drawer fixed, so only family B has the menu icon.
    if (m_model->edition().family == ZTEditionFamily::B ||
        !(m_scaffoldModel && m_scaffoldModel->fixedDrawer())) {
        // The icon starts disabled, and renderDrawer enables it once the controller's rules allow.
        m_menuIcon = new ZTIconButton({.onPressed = [this] { ON_OpenDrawer(); },
                                       .icon = ZTAppIcons::applications,
                                       .color = foreground,
                                       .disabled = true},
                                      this);
    }
    // The colours used are remembered as the model gave them, without the theme fallback, so that
    // ON_ModelChanged compares like with like and replaces the bar only when the model's own
    // values differ.
    m_barBackground = m_model->headerBackgroundColor();
    m_barForeground = m_model->headerForegroundColor();
    QList<QWidget *> actions{m_controls.first()};
    for (int i = 1; i < kControlCount; ++i) {
        if (m_controls[i])
            actions << m_dividers[i] << m_controls[i];
    }
    auto *bar = new ZTAppBar({.leading = m_menuIcon,
                              .title = makeTitle(),
                              .actions = actions,
                              .backgroundColor = m_model->headerBackgroundColor(),
                              .foregroundColor = m_model->headerForegroundColor()},
                             this);
    // The buttons already exist when the bar receives this property, so they are refreshed after
    // it is set; in the other order they would be drawn again without it.
    bar->setProperty(kInheritedTextColor, foreground);
    for (ZTButtonBase *button : bar->findChildren<ZTButtonBase *>())
        button->refreshLook();
    return bar;
}

QWidget *ZTCustomerScaffold::makeDrawer()
{
    const ZTEditionDrawerSizes sizes = ZTEditionDrawerSizes::of(
        m_model->edition().family, m_scaffoldModel && m_scaffoldModel->iconsOnly());
    // The column takes half of the menu's width, since the other half is room for the sub panel: a
    // menuWidth of 500 gives 250.
    auto *drawer = new ZTDrawerColumn(int(sizes.menuWidth / 2), this);
    drawer->setObjectName(u"drawer"_s);
    auto *column = tightColumn(drawer);
    // The stretch pushes the storage foot to the bottom. renderDrawer later inserts the menu at
    // index 0, above the stretch, and relies on that order.
    column->addStretch(1);
    if (isFamilyA(m_model->edition())) {
        m_foot = new QFrame(drawer);
        m_foot->setObjectName(u"storage"_s);
        m_foot->setStyleSheet(u"QFrame#storage { background: palette(window); border-top: 1px "
                              u"solid palette(mid); }"_s);
        auto *footLayout = new QVBoxLayout(m_foot);
        footLayout->setContentsMargins(0, 0, 0, 0);
        footLayout->addWidget(new ZTCustomerStorageUsedIndicator(m_context, {}, m_foot));
        column->addWidget(m_foot, 0, Qt::AlignLeft);
    }
    return drawer;
}

QWidget *ZTCustomerScaffold::makeDrawerHeader()
{
    const EditionProfile &edition = m_model->edition();
    const ZTEditionDrawerSizes sizes =
        ZTEditionDrawerSizes::of(edition.family, m_scaffoldModel && m_scaffoldModel->iconsOnly());
    if (!isFamilyA(edition)) {
        m_logo = nullptr;
        return new ZTEditionDrawerTitle(sizes.headerHeight, nullptr);
    }
    auto *header = new QWidget;
    header->setFixedHeight(sizes.headerHeight);
    auto *box = new QVBoxLayout(header);
    // The menu gives its header the height the header asks for: the margins make it the box's.
    const int margin = (sizes.headerHeight - sizes.logoWidth) / 2;
    box->setContentsMargins(0, margin, 0, sizes.headerHeight - sizes.logoWidth - margin);
    QPointer<ZTCustomerScaffold> self(this);
    // The logo opens the dashboard whatever the entry's gate says.
    m_logo = new ZTEditionLogoFrame(
        ZTEditionLook::of(edition).logo, sizes.logoWidth,
        [self] {
            if (!self)
                return;
            // The dashboard's info is worked out at the tap, not when the header is made, so it
            // follows the rules in force at that moment.
            const ZTApplicationInfo info = ZTEditionDrawerEntries::dashboardInfo(
                self->m_model->controller(), self->m_context.components);
            self->m_model->controller().doStartApplication(&info);
        },
        header);
    box->addWidget(m_logo, 0, Qt::AlignCenter);
    return header;
}

// Brings the menu icon, the menu and the storage foot up to date. Without force it stops early
// when neither the signature nor the drawer key has changed, so it is cheap to call from any
// handler.
void ZTCustomerScaffold::renderDrawer(bool force)
{
    const ZTCustomerScaffoldController &rules = m_model->controller();
    const bool shown = rules.shouldRenderDrawer();
    const QList<ZTLauncherItem> entries =
        shown ? ZTEditionDrawerEntries::shown(entryInputs()) : QList<ZTLauncherItem>();
    // This comes before the early return on purpose: a replaced app bar brings a new, disabled
    // icon even when the menu itself stays the same.
    if (m_menuIcon)
        m_menuIcon->setDisabledButton(!rules.shouldRenderMenuIconEnabled());
    const bool compact = m_scaffoldModel && m_scaffoldModel->iconsOnly();
    // The menu is made again only when what it shows changed: the entries with their
    // launches, the mode, the window's height and, in family A, the top folders' versions.
    QStringList tags;
    // For a wide menu at height 800 with entry a, payload p and sub-entries b and c, the signature
    // reads 0/800|a~p,b,c. Whatever else should cause a new menu has to be added here or to the
    // drawer key.
    QString signature = QString::number(compact) + u'/' + QString::number(height());
    for (const ZTLauncherItem &entry : entries) {
        tags << entry.info.uniqueTag();
        signature += u'|' + entry.info.uniqueTag() + u'~' + entry.info.payload;
        for (const ZTLauncherItem &sub : entry.subItems)
            signature += u',' + sub.info.uniqueTag();
    }
    const ZTDrawerKey key = m_model->drawerKey();
    if (!force && m_drawerMenu && signature == m_drawerSignature && key == m_drawerKey)
        return;
    m_drawerSignature = signature;
    m_drawerKey = key;
    m_entryTags = tags;
    // The tap handler is stored in the menu's items, so it holds a guarded pointer and does
    // nothing once the scaffold is gone.
    QPointer<ZTCustomerScaffold> self(this);
    const ZTDrawerTap onTap = [self](const ZTApplicationInfo &info) {
        if (self)
            self->m_model->controller().doStartApplication(&info);
    };
    QList<ZTDrawerMenuItem> items;
    for (const ZTLauncherItem &entry : entries) {
        QList<ZTDrawerSubMenuItem> subItems;
        for (const ZTLauncherItem &sub : entry.subItems) {
            // Rendering may yield no item, and such an entry is left out; m_entryTags still lists
            // the top entry's tag.
            if (auto item = ZTDrawerSubMenuItem::render(sub.icon, sub.info, sub.label, onTap, true))
                subItems << *item;
        }
        if (auto item = ZTDrawerMenuItem::render(
                entry.icon, entry.info, ZTTextProvider(entry.label), onTap, true, subItems))
            items << *item;
    }
    const ZTEditionDrawerSizes sizes = ZTEditionDrawerSizes::of(m_model->edition().family, compact);
    // The menu never gets lower than 200, even in a small window: with a height of 600 and a
    // heightLess of 450 the difference of 150 is raised to 200.
    const int menuHeight = qMax(200, height() - sizes.heightLess);
    auto *menu = new ZTDrawerMenu({.header = makeDrawerHeader(),
                                   .items = items,
                                   .size = {int(sizes.menuWidth), menuHeight},
                                   .applications = m_context.applications},
                                  m_drawer);
    // When the drawer must not be shown the menu is still made, without entries, and hidden, so
    // the code below can count on having one.
    menu->setHidden(!shown);
    auto *column = static_cast<QVBoxLayout *>(m_drawer->layout());
    if (m_drawerMenu)
        replaceLater(*column, m_drawerMenu, menu);
    else
        column->insertWidget(0, menu);
    m_drawerMenu = menu;
    // The sub panel belongs to the menu, so a new menu needs the event filter installed again;
    // without it the mask would not follow the panel.
    if (QWidget *panel = menu->subPanel())
        panel->installEventFilter(this);
    maskDrawer();
    if (m_foot) {
        m_foot->setFixedSize(int(sizes.footWidth), sizes.footHeight);
        m_foot->setHidden(!shown);
    }
}

void ZTCustomerScaffold::renderControls()
{
    const QList<Control> shown = shownHeaderControls(m_model->controller());
    for (int i = 0; i < kControlCount; ++i) {
        if (!m_controls[i])
            continue;
        const bool visible = shown.contains(Control(i));
        // A control and its divider are hidden together, otherwise lines would stand next to empty
        // places.
        m_controls[i]->setHidden(!visible);
        if (m_dividers[i])
            m_dividers[i]->setHidden(!visible);
    }
}

QList<ZTCustomerScaffold::Control> ZTCustomerScaffold::shownControls() const
{
    QList<Control> shown;
    for (int i = 0; i < kControlCount; ++i) {
        // isHidden tells only whether the control itself was hidden, so the answer is also right
        // while the window is not yet on the screen, when isVisible would be false for every
        // control.
        if (m_controls[i] && !m_controls[i]->isHidden())
            shown << Control(i);
    }
    return shown;
}

void ZTCustomerScaffold::renderDesktop()
{
    const QString name = workingCustomerName(m_context.userInfo);
    // Other changes of the user info end here, which keeps the present desktop and what it holds.
    if (name == m_desktopName)
        return;
    // Keyed by the customer's name: another customer gets a desktop of its own.
    m_desktopName = name;
    auto *desktop = new ZTDesktop(m_context, this, ZTDesktop::primaryTopBorder());
    m_frame->frame()->setBody(desktop);
    m_desktop = desktop;
}

void ZTCustomerScaffold::placeToggle()
{
    const bool fixed = m_scaffoldModel && m_scaffoldModel->fixedDrawer();
    if (m_spinner) {
        // While the cookie is awaited the spinner stands in for the whole frame, so the drawer
        // does not first appear in one mode and then jump to the other.
        const bool waiting = m_model->awaitsCookie();
        m_spinner->setVisible(waiting);
        m_frame->setVisible(!waiting);
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }
    if (!m_toggle)
        return;
    m_toggle->setVisible(fixed);
    if (!fixed)
        return;
    // Reaching this line means fixed is true, which implies a scaffold model, so the pointer needs
    // no further test. A changed mode needs the other icon and thus a new button.
    if (m_toggleCompact != m_scaffoldModel->iconsOnly())
        makeToggle();
    m_toggle->move(int(m_scaffoldModel->drawerWidth()) - kToggleInset, kToggleTop);
    // The toggle is a sibling of the frame and lies over the drawer's edge, so it has to be raised
    // to stay in front.
    m_toggle->raise();
}

void ZTCustomerScaffold::makeToggle()
{
    // The icon is the button's own: the other mode's icon is a new button in the same place.
    m_toggleCompact = m_scaffoldModel && m_scaffoldModel->iconsOnly();
    delete m_toggle;
    // The click is handed on through a zero timer because ON_ToggleSidebar leads back here and
    // deletes this very button. Called directly, it would destroy the button inside its own click
    // handler. Using this as context drops the pending call if the scaffold goes first.
    m_toggle = new ZTIconButton(
        {.onPressed =
             [this] { QTimer::singleShot(0, this, &ZTCustomerScaffold::ON_ToggleSidebar); },
         .icon = m_toggleCompact ? ZTControlIcons::chevronsRight : ZTControlIcons::chevronsLeft,
         .tooltip = currentText(&ApplicationText::editionToggleSidebar)},
        this);
    m_toggle->setObjectName(u"sidebarToggle"_s);
    // A child created after its parent is already visible stays hidden until it is shown
    // explicitly.
    m_toggle->show();
}

void ZTCustomerScaffold::ON_ModelChanged()
{
    // The cookie read: the drawer mode it holds, then the dashboard once.
    if (m_scaffoldModel) {
        // Only the icons mode is taken over here; the fixed drawer and tabs flags are set once, in
        // the constructor.
        if (const std::optional<ZTEditionDrawerFlags> flags = m_model->drawerFlags())
            m_scaffoldModel->setFixedDrawerOnlyIcons(flags->fixedDrawerOnlyIcons);
    }
    // m_settingsSeen lets the first notification with a loaded cookie through and no other, so
    // later changes of the model cannot restart the timer.
    if (isFamilyA(m_model->edition()) && !m_settingsSeen && m_model->isCookieLoaded()) {
        m_settingsSeen = true;
        if (m_model->controller().shouldRenderDashboard())
            m_dashboardTimer->start();
    }
    // The header's colours came with the imports.
    if (m_barBackground != m_model->headerBackgroundColor() ||
        m_barForeground != m_model->headerForegroundColor()) {
        ZTAppBar *bar = makeAppBar();
        m_frame->frame()->setAppBar(bar);
        m_appBar = bar;
    }
    // These follow the possible new bar, because it needs its controls' visibility and its menu
    // icon's state set again.
    renderControls();
    renderDrawer();
    placeToggle();
}

void ZTCustomerScaffold::ON_UserInfoChanged()
{
    renderControls();
    renderDrawer();
    renderDesktop();
}

void ZTCustomerScaffold::ON_ScaffoldModelChanged()
{
    renderDrawer();
    placeToggle();
    // renderDrawer masks only when it makes a new menu. A switch between fixed and sliding can
    // leave the signature as it was, so the mask is set here as well.
    maskDrawer();
}

void ZTCustomerScaffold::doStartApplication(const ZTApplicationInfo &info)
{
    m_model->controller().doStartApplication(&info);
}

void ZTCustomerScaffold::ON_OpenDrawer()
{
    // With a slideout open the request is dropped, so that the drawer does not come on top of it.
    if (m_scaffoldModel && m_scaffoldModel->isSlideoutOpen())
        return;
    m_frame->openDrawer();
}

void ZTCustomerScaffold::ON_ToggleSidebar()
{
    if (!m_scaffoldModel)
        return;
    // The new mode goes to two places: the scaffold model, which drives the layout, and m_model,
    // whose settings are then saved. The save has to come last or it would store the old mode.
    const bool compact = !m_scaffoldModel->fixedDrawerOnlyIcons();
    m_scaffoldModel->setFixedDrawerOnlyIcons(compact);
    m_model->setCompactMenu(compact);
    m_model->controller().doSaveCookieSettings();
    placeToggle();
}

// Tells whether the start sequence has come to rest. In family A it is false while the cookie is
// awaited, while the dashboard timer runs and while the start page is launching; it becomes true
// whether or not a dashboard opened in the end.
bool ZTCustomerScaffold::hasStarted() const
{
    if (!isFamilyA(m_model->edition()))
        return true;
    // Without a cookie to read (no application object) nothing waits for one.
    const bool read = m_settingsSeen || (!m_model->awaitsCookie() && !m_model->isCookieLoaded());
    return read && !m_dashboardTimer->isActive() && m_startPage != StartPage::launching;
}

void ZTCustomerScaffold::openDashboardOnce()
{
    if (m_startPage != StartPage::waiting)
        return;
    // Leaving the waiting state before the rule is checked makes this a single attempt, even when
    // it returns early. The rule is asked again because it may have changed during the timer's
    // delay.
    m_startPage = StartPage::notOpened;
    if (!m_model->controller().shouldRenderDashboard())
        return;
    // Whether it opens is decided as it lands: a tab the user opened meanwhile keeps the front.
    const ZTApplicationInfo info =
        ZTEditionDrawerEntries::dashboardInfo(m_model->controller(), m_context.components);
    const bool launched = m_model->controller().doOpenStartPage(&info, this, [this](bool opened) {
        m_startPage = opened ? StartPage::opened : StartPage::notOpened;
        if (opened)
            ++m_dashboardsOpened;
    });
    // The launching state lasts until the callback reports whether the page opened, and keeps
    // hasStarted false for that time.
    if (launched)
        m_startPage = StartPage::launching;
}

void ZTCustomerScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToggle();
    // The window's height is part of the signature, so a new height makes a new menu of fitting
    // size, while a change of width alone keeps the present one.
    renderDrawer();
    maskDrawer();
}

bool ZTCustomerScaffold::eventFilter(QObject *watched, QEvent *event)
{
    // Only the current menu's panel counts; events of a panel from a replaced menu are ignored.
    // The event is passed on, not consumed.
    if (m_drawerMenu && watched == m_drawerMenu->subPanel() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        maskDrawer();
    return QWidget::eventFilter(watched, event);
}

void ZTCustomerScaffold::maskDrawer()
{
    if (!m_drawer)
        return;
    const bool fixed = m_scaffoldModel && m_scaffoldModel->fixedDrawer();
    const QWidget *panel = m_drawerMenu ? m_drawerMenu->subPanel() : nullptr;
    // A sliding drawer or an open sub panel needs the full width. Otherwise the mask cuts the
    // drawer down, which also lets mouse events beside the menu reach the content beneath.
    if (!fixed || (panel && panel->isVisible())) {
        m_drawer->clearMask();
        return;
    }
    // The menu's own half: what lies beside it is the content's.
    const ZTEditionDrawerSizes sizes =
        ZTEditionDrawerSizes::of(m_model->edition().family, m_scaffoldModel->iconsOnly());
    // Rounding up keeps the last partial column: a menuWidth of 501 gives 250.5 and so 251. The
    // minimum height of 1 keeps the region from being empty before the widget has a height.
    m_drawer->setMask(QRegion(0, 0, int(std::ceil(sizes.menuWidth / 2)), qMax(1, height())));
}

} // namespace zt
