/*
 * Provides two scaffolds built on ZTScaffoldFrame, which does the placing and holds the open state
 * of the side panels. The first adds an app bar, a drawer and an exchangeable slideout for an
 * application; the second can also keep its drawer fixed beside the content. The frame's signals
 * are copied into a ZTScaffoldModel found above the widget, or into an own one if there is none.
 * In the other direction, the second scaffold listens to the model and moves its drawer between
 * the frame and itself.
 */
#include "widgets/scaffold/zt_application_scaffold.h"

#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_frame.h"

#include "core/apps/zt_applications_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

namespace {

// A box around child whose scope provides model, so what is inside sees that copy.
QWidget *scopedHost(QWidget *child, std::shared_ptr<ZTScaffoldModel> model,
                    QPointer<ZTScaffoldModel> &provided)
{
    auto *host = new QWidget;
    auto *scope = new ZTProvider(host);
    // The provider's callback holds a shared_ptr to the model, while provided is a guarded pointer
    // that does not keep it alive.
    provided = scope->provide<ZTScaffoldModel>([model](const ZTProvider &) { return model; });
    auto *layout = tightColumn(host);
    layout->addWidget(child);
    return host;
}

// A model found above leaves own empty. Otherwise own holds the new model, and the returned raw
// pointer is valid only as long as own keeps it.
ZTScaffoldModel *appWideModel(QWidget *context, std::shared_ptr<ZTScaffoldModel> &own)
{
    if (auto *model = ZTScaffoldModel::above(context))
        return model;
    own = std::make_shared<ZTScaffoldModel>();
    return own.get();
}

} // namespace

ZTApplicationScaffold::ZTApplicationScaffold(ZTApplicationScaffoldSettings settings,
                                             QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_ownModel(std::make_shared<ZTScaffoldModel>())
    , m_frame(new ZTScaffoldFrame(this))
{
    // With this attribute Qt paints nothing beneath the widget, so it may be set only while the
    // background has full alpha. paintEvent() checks it again when the colour changes.
    setAttribute(Qt::WA_OpaquePaintEvent, backgroundColor().alpha() == 255);
    auto *layout = tightColumn(this);
    layout->addWidget(m_frame);

    m_frame->setAppBar(renderAppBar());
    if (m_settings.body)
        m_frame->setBody(m_settings.body);
    if (m_settings.menuIconEnabled && m_settings.drawer) {
        // A drawer inside an application always slides.
        m_frame->setDrawer(
            scopedHost(m_settings.drawer,
                       model()->copyWith({.fixedDrawer = false, .fixedDrawerOnlyIcons = false}),
                       m_drawerModel));
    } else if (m_settings.drawer) {
        // A drawer handed in without the menu icon is never shown, but it is this scaffold's.
        m_settings.drawer->hide();
        m_settings.drawer->setParent(this);
    }
    if (m_settings.floatingButton)
        m_frame->setFloatingButton(m_settings.floatingButton);
    // Connected before the slideout can open, so that its opening also reaches the model.
    connect(m_frame, &ZTScaffoldFrame::drawerChanged, this,
            &ZTApplicationScaffold::onDrawerChanged);
    connect(m_frame, &ZTScaffoldFrame::endDrawerChanged, this,
            &ZTApplicationScaffold::onSlideoutChanged);

    m_slideout = m_settings.slideout;
    renderSlideout();
    if (m_slideout) { // after the first frame
        // With this as context the timer is dropped if the scaffold goes first. If the slideout
        // was cleared in the meantime, the frame has no end drawer and the call does nothing.
        QTimer::singleShot(0, this, [this] { m_frame->openEndDrawer(); });
    }
}

// The result can change from the own model to a provided one when the widget is moved into a
// scope, so callers should ask again rather than keep the pointer.
ZTScaffoldModel *ZTApplicationScaffold::model() const
{
    // Looked up when used: an application is built before its tab puts it in a scope.
    if (auto *provided = ZTScaffoldModel::above(this))
        return provided;
    return m_ownModel.get();
}

QWidget *ZTApplicationScaffold::renderAppBar()
{
    const ThemeData &theme = ThemeQt::current();
    const QColor background = applicationBarBackground(theme);
    const QColor onSecondary = applicationBarForeground(theme);

    // The same condition under which the constructor gives the drawer to the frame; the two must
    // agree, or the menu button would have nothing to open.
    const bool drawerUsable = m_settings.menuIconEnabled && m_settings.drawer;
    if (drawerUsable) {
        m_menuIcon = new ZTIconButton({.onPressed =
                                           [this] {
                                               if (!isDrawerOpen())
                                                   openDrawer();
                                           },
                                       .icon = ZTControlIcons::menu,
                                       .color = onSecondary,
                                       .iconSize = 24});
    } else {
        // A grey icon that ignores the mouse still fills the leading place, so the title starts at
        // the same x as with a working menu button.
        m_menuIcon = new ZTIcon(ZTControlIcons::menu, QColor::fromRgba(0xFFDCDCDC), 24);
        m_menuIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto *title = new ZTHeading(
        m_settings.caption,
        ZTTextStyle{.color = onSecondary, .fontSize = std::nullopt, .fontWeight = std::nullopt});
    const int right =
        m_settings.closeButtonRoom ? kActionsRoomForCloseButton : kActionsRightPadding;
    m_actions = new ZTDividedRow(m_settings.actions, QColor(Qt::white), QMargins(0, 0, right, 0));
    // As wide as the actions ask, also when one of them grows later.
    m_actions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_appBar = new ZTAppBar({.leading = m_menuIcon,
                             .title = title,
                             .actions = {m_actions},
                             .backgroundColor = background,
                             .foregroundColor = onSecondary,
                             .titleSpacing = 0});
    // Must come after the bar is constructed: ZTAppBar sets this property itself from the theme,
    // and this call replaces that with the bar's own foreground.
    m_appBar->setProperty(ZTIconPainter::kInheritedIconColor, onSecondary);
    return m_appBar;
}

void ZTApplicationScaffold::renderSlideout()
{
    if (!m_slideout) {
        // If the slideout was open, the frame closes it and reports that through endDrawerChanged.
        m_frame->setEndDrawer(nullptr);
        return;
    }
    std::optional<ZTApplicationInfo> form;
    if (const ZTApplicationsStore *store = m_settings.applications)
        form = store->findForWidget(m_slideout);
    // A widget the store does not know goes in without a scope of its own and sees whatever model
    // surrounds the scaffold.
    if (!form) {
        m_slideoutModel = nullptr;
        m_frame->setEndDrawer(m_slideout);
        return;
    }
    // The copy carries the width and modality of this form, so the flags apply inside the slideout
    // and leave the surrounding model as it is.
    m_frame->setEndDrawer(scopedHost(
        m_slideout,
        model()->copyWith({.fullWidthSlideout = form->fullWidth, .modalSlideout = form->modal}),
        m_slideoutModel));
}

// The frame deletes the previous end drawer, and with it a slideout still inside, so a replaced
// widget must not be used again.
void ZTApplicationScaffold::setSlideout(QWidget *slideout)
{
    if (slideout == m_slideout)
        return;
    m_slideout = slideout;
    renderSlideout();
    if (!slideout)
        return;
    // The scaffold may be gone by the time this runs, hence the guarded pointer. Swapping one open
    // slideout for another keeps the frame's open flag, and then there is nothing left to open.
    scheduleMicrotask([self = QPointer<ZTApplicationScaffold>(this)] {
        if (self && !self->isSlideoutOpen())
            self->m_frame->openEndDrawer();
    });
}

bool ZTApplicationScaffold::isDrawerOpen() const
{
    return m_frame->isDrawerOpen();
}

bool ZTApplicationScaffold::isSlideoutOpen() const
{
    return m_frame->isEndDrawerOpen();
}

void ZTApplicationScaffold::openDrawer()
{
    if (!m_frame->isDrawerOpen())
        m_frame->openDrawer();
}

void ZTApplicationScaffold::doCloseDrawerOrSlideout()
{
    logger().log(Level::FINEST, QStringLiteral("doCloseDrawerOrSlideout"));
    m_frame->closeDrawers();
}

void ZTApplicationScaffold::onDrawerChanged(bool open)
{
    model()->setIsDrawerOpen(open);
}

void ZTApplicationScaffold::onSlideoutChanged(bool open)
{
    // The model is updated first, so the callback already finds the new state in it.
    model()->setIsSlideoutOpen(open);
    if (m_settings.onSlideoutChanged)
        m_settings.onSlideoutChanged(open);
}

QColor ZTApplicationScaffold::backgroundColor() const
{
    const ThemeData &theme = ThemeQt::current();
    const auto *extension = theme.extension<ZTApplicationScaffoldThemeExtension>();
    // A colour from the theme extension wins; without the extension, or with its colour unset, the
    // theme's scaffold background is used.
    return extension && extension->backgroundColor ? *extension->backgroundColor
                                                   : theme.scaffoldBackgroundColor;
}

void ZTApplicationScaffold::paintEvent(QPaintEvent *)
{
    const QColor background = backgroundColor();
    // An opaque background covers the window's own: the window leaves it out of every update.
    const bool opaque = background.alpha() == 255;
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        // This paint began with the opaque promise, so what lies beneath was not drawn. When alpha
        // drops from 255 to 128, say, filling now would blend with stale pixels; a fresh update is
        // requested instead. The opposite change can fill at once.
        if (!opaque) {
            update();
            return;
        }
    }
    QPainter(this).fillRect(rect(), background);
}

// appWideModel() may assign m_ownModel while m_model is being initialized. Members are initialized
// in the order of their declaration, so m_ownModel has to be declared before m_model.
ZTScaffold::ZTScaffold(ZTScaffoldSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_model(appWideModel(parent, m_ownModel))
    , m_frame(new ZTScaffoldFrame(this))
    , m_drawer(m_settings.drawer)
{
    if (m_settings.appBar)
        m_frame->setAppBar(m_settings.appBar);
    if (m_settings.body)
        m_frame->setBody(m_settings.body);
    connect(m_frame, &ZTScaffoldFrame::drawerChanged, this,
            [this](bool open) { m_model->setIsDrawerOpen(open); });
    connect(m_frame, &ZTScaffoldFrame::endDrawerChanged, this,
            [this](bool open) { m_model->setIsSlideoutOpen(open); });
    connect(m_model, &ZTChangeNotifier::changed, this, &ZTScaffold::follow);
    // The signal reports later changes only; the state the model already has is applied here.
    follow();
    if (m_settings.openDrawerOnStart) {
        QTimer::singleShot(m_settings.openDrawerDelayMs, this, [this] {
            if (!isDrawerOpen())
                openDrawer();
        });
    }
}

bool ZTScaffold::isDrawerOpen() const
{
    return m_frame->isDrawerOpen();
}

void ZTScaffold::openDrawer()
{
    m_frame->openDrawer();
}

// Keeps the drawer in one of two places: a direct child of this widget when fixed, or in the
// frame's drawer slot when it slides.
void ZTScaffold::follow()
{
    m_fixed = m_model->fixedDrawer();
    if (m_drawer) {
        if (m_fixed) {
            // Taken out of the frame before the new parent is set, or the frame would go on
            // placing and hiding it. The show() is needed because a closed drawer is hidden there.
            if (m_frame->drawer() == m_drawer)
                m_frame->takeDrawer();
            m_drawer->setParent(this);
            m_drawer->show();
        } else if (m_frame->drawer() != m_drawer) {
            m_frame->setDrawer(m_drawer);
        }
    }
    place();
}

void ZTScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTScaffold::place()
{
    if (!m_fixed) {
        m_frame->setGeometry(rect());
        return;
    }
    // At a width of 1000 and an offset of 240 the frame starts at x 240 and is 760 wide. An offset
    // beyond the width gives 0, not a negative width.
    const int offset = qRound(m_model->scaffoldOffset());
    m_frame->setGeometry(offset, 0, qMax(0, width() - offset), height());
    if (m_drawer) {
        // At its own width: a menu's sub-panel lies over the content beside the drawer.
        m_drawer->setGeometry(0, 0, qMin(width(), m_drawer->sizeHint().width()), height());
        // A drawer wider than the offset overlaps the frame, its sibling, so it has to be on top.
        m_drawer->raise();
    }
}

} // namespace zt
