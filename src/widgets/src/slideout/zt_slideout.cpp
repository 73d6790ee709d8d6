/*
 * Builds the frame of a slide-out form: an optional header, a body that may scroll or show a
 * spinner, and an optional row of buttons. Its widths come from the scaffold and form field models
 * found above it, or from default models where there are none. attachModels looks the models up
 * again whenever the frame is placed or shown, follow reads their flags, and place then sets the
 * panel by hand. In modal form the frame spans the whole available width, with a barrier over the
 * part beside the panel.
 */
#include "widgets/slideout/zt_slideout.h"

#include "pkg_state_management/zt_placement.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

#include "core/apps/zt_applications_store.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

// The panel: a left border on the scaffold background, and inside it a right border on the
// canvas colour.
class ZTSlideoutPanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // In a panel 400 wide the canvas colour covers x 1 to 399 and the borders are drawn last, at x
    // 0 and 399. The first fill can show only through a translucent colour on top of it.
    void paintEvent(QPaintEvent *) override
    {
        const ThemeData &theme = ThemeQt::current();
        const QColor border = ZTBorderDecoration::defaultBorderColor();
        QPainter painter(this);
        painter.fillRect(rect(), theme.scaffoldBackgroundColor);
        painter.fillRect(QRect(1, 0, width() - 1, height()), theme.canvasColor);
        painter.fillRect(QRect(0, 0, 1, height()), border);
        painter.fillRect(QRect(width() - 1, 0, 1, height()), border);
    }
};

// The modal form's area beside the panel: takes every press, drag and release there.
class ZTSlideoutBarrier final : public QWidget
{
public:
    explicit ZTSlideoutBarrier(QWidget *parent)
        : QWidget(parent)
    {
        // The barrier paints nothing, so what lies under it stays visible.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    // QWidget ignores mouse events by default and they would go on to the parent; accepting them
    // ends them here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
};

QWidget *filledBar(QWidget *parent, const QColor &background, const QColor &foreground)
{
    auto *bar = new QWidget(parent);
    // A plain child widget does not paint its palette's Window colour unless this is set.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    palette.setColor(QPalette::ButtonText, foreground);
    palette.setColor(QPalette::Text, foreground);
    bar->setPalette(palette);
    // Texts inside follow the bar's colour over the application's label colour.
    bar->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(ThemeQt::css(foreground)));
    bar->setProperty(ZTIconPainter::kInheritedIconColor, foreground);
    bar->setProperty(kInheritedTextColor, foreground);
    return bar;
}

// Without a provided model the frame keeps to the defaults.
ZTScaffoldModel &defaultScaffoldModel()
{
    // Created at the first use and never deleted, so the returned reference holds for the rest of
    // the run.
    static auto *model = new ZTScaffoldModel;
    return *model;
}
ZTFormFieldModel &defaultFormFieldModel()
{
    static auto *model = new ZTFormFieldModel;
    return *model;
}

} // namespace

ZTSlideout::ZTSlideout(ZTSlideoutSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
{
    // The parts must exist first, because attachModels ends in follow, which uses the barrier and
    // the panel.
    build();
    attachModels();
    // At every show too: the scaffold moves the component that holds this frame under its
    // slideout's own scaffold model (full width, modal) in the same window, which this frame,
    // deeper down, hears nothing of.
    whenPlaced(this, [this] { attachModels(); }, {.onShow = true});
}

// With a window 1200 wide and a fixed drawer of 250 this gives 950; without a fixed drawer it
// gives 1200.
double ZTSlideout::availableWidth(double screenWidth, const ZTScaffoldModel &scaffold)
{
    return scaffold.fixedDrawer() ? screenWidth - scaffold.drawerWidth() : screenWidth;
}

double ZTSlideout::normalWidth(double screenWidth, const ZTScaffoldModel &scaffold,
                               const ZTFormFieldModel &form)
{
    return scaffold.fullWidthSlideout() ? availableWidth(screenWidth, scaffold)
                                        : form.slideoutWidth();
}

// The width left beside the panel. With 950 available and a form 500 wide it is 450; in full width
// it is 0. A form wider than the available space gives a negative result, which place raises to 0.
double ZTSlideout::modalWidth(double screenWidth, const ZTScaffoldModel &scaffold,
                              const ZTFormFieldModel &form)
{
    return availableWidth(screenWidth, scaffold) - normalWidth(screenWidth, scaffold, form);
}

void ZTSlideout::build()
{
    const ThemeData &theme = ThemeQt::current();
    setAttribute(Qt::WA_NoSystemBackground);
    m_barrier = new ZTSlideoutBarrier(this);
    m_barrier->hide();
    m_panel = new ZTSlideoutPanel(this);
    auto *column = new QVBoxLayout(m_panel);
    // One pixel on each side keeps the children off the borders that the panel paints.
    column->setContentsMargins(1, 0, 1, 0);
    column->setSpacing(0);

    if (m_settings.caption) {
        const QColor foreground = theme.colorScheme.onSecondary;
        m_header = filledBar(m_panel, theme.colorScheme.secondary, foreground);
        // Without a toolbar height in the theme the header is 56 + 1 = 57 high.
        m_header->setFixedHeight(int(theme.appBarTheme.toolbarHeight.value_or(56)) + 1);
        auto *row = new QHBoxLayout(m_header);
        row->setContentsMargins(kPadding, 0, kPadding, 0);
        row->setSpacing(0);
        row->addWidget(m_settings.caption);
        row->addStretch(1);
        m_headerGap = new QWidget(m_header);
        m_headerGap->setFixedWidth(kCloseButtonGap);
        row->addWidget(m_headerGap);
        column->addWidget(m_header);
    }

    // The frame is in place before the content goes in: a subtree moved into a new parent is
    // styled again, widget by widget, so the content is moved once, into its final place.
    auto *box = new QWidget;
    auto *boxLayout = new QVBoxLayout(box);
    const int side = m_settings.padding ? kPadding : 0;
    // A busy frame does not scroll, so the spinner is centred in the height that is really
    // visible.
    const bool scrolls = m_settings.scroll && !m_settings.busy;
    boxLayout->setContentsMargins(side, 0, side, scrolls && m_settings.padding ? kPadding : 0);
    if (scrolls) {
        auto *scroll = new ZTScrollContainer(box, {}, m_panel);
        scroll->setWidgetResizable(true);
        m_scroll = scroll;
        m_body = scroll;
    } else {
        box->setParent(m_panel);
        m_body = box;
    }
    // The stretch gives the body all the height that the header and the footer leave.
    column->addWidget(m_body, 1);
    if (m_settings.busy) {
        m_spinner = new ZTCircularProgressIndicator({}, box);
        boxLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
        if (m_settings.content) { // kept, out of sight, while busy
            // The box becomes the owner although the content is in no layout. The explicit hide is
            // needed because a child that was never hidden by a call would appear together with
            // its parent.
            m_settings.content->setParent(box);
            m_settings.content->hide();
        }
    } else if (m_settings.content) {
        boxLayout->addWidget(m_settings.content, 1);
    }

    if (!m_settings.buttons.isEmpty()) {
        const QColor black87 = QColor::fromRgba(0xDD000000);
        m_footer = filledBar(m_panel, theme.colorScheme.tertiaryContainer, black87);
        m_footer->setFixedHeight(kFooterHeight);
        auto *row = new QHBoxLayout(m_footer);
        row->setContentsMargins(kPadding, 0, kPadding, 0);
        row->setSpacing(kPadding);
        // Right-aligned, unless the owner spaces its buttons with an expanding widget.
        const bool spaced = std::any_of(
            m_settings.buttons.cbegin(), m_settings.buttons.cend(), [](const QWidget *button) {
                // The flag is part of both Expanding and MinimumExpanding, so either policy on one
                // button is enough to drop the stretch in front.
                return button->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
            });
        if (!spaced)
            row->addStretch(1);
        for (QWidget *button : std::as_const(m_settings.buttons))
            row->addWidget(button);
        column->addWidget(m_footer);
    }
}

bool ZTSlideout::event(QEvent *event)
{
    // The width of the window may have changed while the frame was hidden, and no connection here
    // reports that.
    if (event->type() == QEvent::Show)
        follow();
    return QWidget::event(event);
}

void ZTSlideout::attachModels()
{
    // Old connections go first. Otherwise a model found again would call follow twice per change,
    // and one that is no longer above would still call it.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_scaffold = ZTScaffoldModel::above(this);
    m_form = ZTFormFieldModel::above(this);
    if (m_scaffold)
        m_connections << connect(m_scaffold, &ZTChangeNotifier::changed, this, &ZTSlideout::follow);
    if (m_form)
        m_connections << connect(m_form, &ZTChangeNotifier::changed, this, &ZTSlideout::follow);
    follow();
}

// This is the width of the window and not of the monitor. Before the frame has a parent, window()
// is the frame itself and the result is its own width.
double ZTSlideout::screenWidth() const
{
    return window()->width();
}

// Relies on m_modal as follow last stored it. With 950 available and a form 500 wide, the frame
// asks for 950 in modal form and for 500 otherwise.
int ZTSlideout::preferredWidth() const
{
    const ZTScaffoldModel &scaffold = m_scaffold ? *m_scaffold : defaultScaffoldModel();
    const ZTFormFieldModel &form = m_form ? *m_form : defaultFormFieldModel();
    const double screen = screenWidth();
    return qRound(m_modal ? availableWidth(screen, scaffold) : normalWidth(screen, scaffold, form));
}

QSize ZTSlideout::sizeHint() const
{
    return {preferredWidth(), QWidget::sizeHint().height()};
}

void ZTSlideout::follow()
{
    const ZTScaffoldModel &scaffold = m_scaffold ? *m_scaffold : defaultScaffoldModel();
    // Stored before anything else, since place and preferredWidth both read it.
    m_modal = scaffold.modalSlideout();
    m_barrier->setVisible(m_modal);
    if (m_headerGap) {
        bool room = false;
        // The owner's own answer takes precedence; the applications store is asked only without
        // one. With neither, the header keeps no room for a close button.
        if (m_settings.closeButtonOverHeader) {
            room = m_settings.closeButtonOverHeader();
        } else if (const ZTApplicationsStore *store = m_settings.applications) {
            room = ZTTabbedApplicationContainer::showsCloseButton(
                store->hasItems(), store->activeHasSlideout(), scaffold.showTabs(),
                scaffold.fixedDrawer());
        }
        m_headerGap->setVisible(room);
    }
    place();
    // Makes a parent layout ask for sizeHint again, as the preferred width may differ now. The
    // signal comes last, so receivers find the new mode and geometry in place.
    updateGeometry();
    Q_EMIT formChanged();
}

void ZTSlideout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTSlideout::place()
{
    if (!m_modal) {
        // The barrier keeps its old geometry here, which does no harm as follow has hidden it.
        m_panel->setGeometry(0, 0, width(), height());
        return;
    }
    const ZTScaffoldModel &scaffold = m_scaffold ? *m_scaffold : defaultScaffoldModel();
    const ZTFormFieldModel &form = m_form ? *m_form : defaultFormFieldModel();
    // With 400 available and a form 500 wide the difference is -100, so 0 is used and the panel
    // fills the frame.
    const int beside = qMax(0, qRound(modalWidth(screenWidth(), scaffold, form)));
    m_barrier->setGeometry(0, 0, beside, height());
    // In a frame 950 wide with 450 beside, the panel starts at x 450 and is 500 wide. If the frame
    // is still narrower than the barrier, the panel's width is 0 and not negative.
    m_panel->setGeometry(beside, 0, qMax(0, width() - beside), height());
    m_barrier->raise();
}

} // namespace zt
