/*
 * Places an app bar, a body, a floating button and a panel on either side by hand, with a dimming
 * layer behind an open panel. Setters fill the slots, and open and close calls change two flags of
 * which at most one is set. Such a change leads to place(), which works out geometry, visibility
 * and stacking anew from slots and flags. Signals report when a side opens or closes.
 */
#include "widgets/scaffold/zt_scaffold_frame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zt {

namespace {

// Covers the content while a panel is open and accepts the mouse events, so that clicks do not
// reach what lies beneath.
class ZTScrim final : public QWidget
{
public:
    explicit ZTScrim(QWidget *parent)
        : QWidget(parent)
    {}
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgba(ZTScaffoldFrame::kScrimColor));
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // The accepted press sends the release here too, wherever the pointer is by then; letting
        // go outside cancels the tap.
        if (onTap && rect().contains(event->position().toPoint()))
            onTap();
    }
};

} // namespace

QPointF ZTCenterTopButtonPlace::position() const
{
    // Centres the button on the lower edge of the bar: with contentTop 56 and a height of 40 it
    // starts at 36, and the final shift by 10 gives 26.
    double docked = contentTop - button.height() / 2;
    if (snackBarHeight)
        docked = std::min(docked, contentTop - *snackBarHeight - button.height() - 16);
    if (bottomSheetHeight)
        docked = std::min(docked, contentTop - *bottomSheetHeight - button.height() / 2);
    // Keeps the button's lower edge inside a very low scaffold.
    docked = std::min(docked, scaffold.height() - button.height());
    return {(scaffold.width() - button.width()) / 2, docked - 10};
}

ZTScaffoldFrame::ZTScaffoldFrame(QWidget *parent)
    : QWidget(parent)
{
    auto *scrim = new ZTScrim(this);
    scrim->onTap = [this] { closeDrawers(); };
    scrim->hide();
    m_scrim = scrim;
}

// Takes ownership of widget and gives up the old one; null empties the slot. Callers must run
// place() afterwards, because the show() here would otherwise leave a closed drawer visible.
void ZTScaffoldFrame::replace(QPointer<QWidget> &slot, QWidget *widget)
{
    if (slot == widget)
        return;
    if (slot) {
        slot->removeEventFilter(this);
        // Deleted later, since the swap may come from one of the old widget's own handlers.
        slot->deleteLater();
        slot->hide();
    }
    slot = widget;
    if (widget) {
        widget->setParent(this);
        widget->installEventFilter(this); // a new preferred width places it again
        widget->show();
    }
}

void ZTScaffoldFrame::setAppBar(QWidget *bar)
{
    replace(m_appBar, bar);
    place();
}
void ZTScaffoldFrame::setBody(QWidget *body)
{
    replace(m_body, body);
    place();
}
void ZTScaffoldFrame::setDrawer(QWidget *drawer)
{
    const bool wasOpen = m_drawerOpen;
    replace(m_drawer, drawer);
    // Only emptying the slot closes this side. A new drawer put in place of an open one stays
    // open, and no signal is sent.
    if (!drawer && wasOpen) {
        m_drawerOpen = false;
        Q_EMIT drawerChanged(false);
    }
    place();
}
// Unlike setDrawer(nullptr) this does not delete the drawer. It remains a child of the frame until
// the caller gives it another parent.
QWidget *ZTScaffoldFrame::takeDrawer()
{
    QWidget *drawer = m_drawer;
    if (!drawer)
        return nullptr;
    drawer->removeEventFilter(this);
    m_drawer = nullptr;
    if (m_drawerOpen) {
        m_drawerOpen = false;
        Q_EMIT drawerChanged(false);
    }
    place();
    return drawer;
}

void ZTScaffoldFrame::setEndDrawer(QWidget *endDrawer)
{
    const bool wasOpen = m_endDrawerOpen;
    replace(m_endDrawer, endDrawer);
    if (!endDrawer && wasOpen) {
        m_endDrawerOpen = false;
        Q_EMIT endDrawerChanged(false);
    }
    place();
}
void ZTScaffoldFrame::setFloatingButton(QWidget *button)
{
    replace(m_floatingButton, button);
    place();
}

void ZTScaffoldFrame::openDrawer()
{
    open(false);
}

void ZTScaffoldFrame::openEndDrawer()
{
    open(true);
}

void ZTScaffoldFrame::open(bool end)
{
    const QWidget *panel = end ? m_endDrawer : m_drawer;
    bool &isOpen = end ? m_endDrawerOpen : m_drawerOpen;
    bool &other = end ? m_drawerOpen : m_endDrawerOpen;
    if (!panel || isOpen)
        return;
    const auto report = [this](bool isEnd, bool open) {
        if (isEnd)
            Q_EMIT endDrawerChanged(open);
        else
            Q_EMIT drawerChanged(open);
    };
    // Listeners hear that the other side closed before they hear that this one opened.
    if (other) { // one side at a time
        other = false;
        report(!end, false);
    }
    isOpen = true;
    place();
    report(end, true);
}

void ZTScaffoldFrame::closeDrawers()
{
    // Remembers what was open, then clears both flags before any signal, so a listener that asks
    // finds both sides closed. A side that was already closed sends nothing.
    const bool drawer = m_drawerOpen;
    const bool end = m_endDrawerOpen;
    m_drawerOpen = m_endDrawerOpen = false;
    place();
    if (drawer)
        Q_EMIT drawerChanged(false);
    if (end)
        Q_EMIT endDrawerChanged(false);
}

void ZTScaffoldFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ZTScaffoldFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A floating button whose content changed (a count, a button shown) is placed again too.
    if (event->type() == QEvent::LayoutRequest &&
        (watched == m_drawer || watched == m_endDrawer || watched == m_floatingButton))
        place();
    return QWidget::eventFilter(watched, event);
}

void ZTScaffoldFrame::place()
{
    const int barHeight = m_appBar ? m_appBar->sizeHint().height() : 0;
    if (m_appBar)
        m_appBar->setGeometry(0, 0, width(), barHeight);
    if (m_body)
        m_body->setGeometry(0, barHeight, width(), qMax(0, height() - barHeight));
    if (m_floatingButton) {
        const QSize hint = m_floatingButton->sizeHint();
        const QPointF at = ZTCenterTopButtonPlace{.scaffold = size(),
                                                  .button = hint,
                                                  .contentTop = double(barHeight)}
                               .position();
        m_floatingButton->setGeometry(QRect(at.toPoint(), hint));
        m_floatingButton->raise();
    }
    m_scrim->setGeometry(rect());
    m_scrim->setVisible(m_drawerOpen || m_endDrawerOpen);
    // The order of the raise() calls sets the stacking: the scrim goes over the body and the
    // floating button, and the panels raised after it stay above it.
    m_scrim->raise();
    if (m_drawer) {
        const int w = std::min(width(), m_drawer->sizeHint().width());
        m_drawer->setGeometry(0, 0, w, height());
        m_drawer->setVisible(m_drawerOpen);
        m_drawer->raise();
    }
    if (m_endDrawer) {
        const int w = std::min(width(), m_endDrawer->sizeHint().width());
        // Aligned to the right edge: in a frame of 800 a hint of 300 puts it at x 500. A wider
        // hint is cut to the frame's width.
        m_endDrawer->setGeometry(width() - w, 0, w, height());
        m_endDrawer->setVisible(m_endDrawerOpen);
        m_endDrawer->raise();
    }
}

} // namespace zt
