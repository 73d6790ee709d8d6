#include "pkg_widgets/dialog/zt_modal_window.h"

#include "pkg_widgets/animations/zt_placeholders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

// What the dialog covers: the dialog the opener lies in, so that one opened from an open
// dialog stacks over it and goes with it, else the opener's window. A dialog on its way out
// would take the new one with it: the one below it is covered instead.
QWidget *hostFor(QWidget *opener)
{
    if (!opener)
        return nullptr;
    ZTModalWindow *open = ZTModalWindow::of(opener);
    while (open && open->isFinishing())
        open = ZTModalWindow::of(open->parentWidget());
    if (open)
        return open;
    return opener->window();
}

bool isTabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() &&
           widget->isEnabled() && !widget->focusProxy();
}

} // namespace

ZTModalWindow::ZTModalWindow(ZTDialog *content, QWidget *opener)
    : QWidget(hostFor(opener))
    , m_content(content)
    , m_layout(new QVBoxLayout(this))
{
    // The overlay keeps its window's size whatever the dialog asks for.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The frame's entry animation, when it asks for one, plays as the dialog appears.
    content->setProperty("ztEntry", QStringLiteral("dialog"));
    m_wrapper = new ZTAnimationWrapper(content, content->animate());
    m_layout->addWidget(m_wrapper, 0, Qt::AlignCenter);
    setAcceptDrops(true); // so that no drop lands on the content behind
    hide();
    if (parentWidget()) {
        parentWidget()->installEventFilter(this);
        setGeometry(parentWidget()->rect());
    }
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { keepFocusInside(now); });
}

ZTModalWindow::~ZTModalWindow()
{
    disconnect(m_focusWatch);
    // Destroyed with its window before it finished: the opener's wait ends without an answer.
    ended();
}

ZTModalWindow *ZTModalWindow::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *open = qobject_cast<ZTModalWindow *>(const_cast<QWidget *>(w)))
            return open;
    return nullptr;
}

ZTModalWindow *ZTModalWindow::topmostIn(const QWidget *window)
{
    ZTModalWindow *top = nullptr;
    const QWidget *level = window;
    while (level) {
        // Children are in stacking order: the last open one lies on top.
        ZTModalWindow *found = nullptr;
        for (QObject *child : level->children())
            if (auto *open = qobject_cast<ZTModalWindow *>(child);
                open && !open->isHidden() && !open->isFinishing())
                found = open;
        if (!found)
            break;
        top = found;
        level = found;
    }
    return top;
}

void ZTModalWindow::setSheet(std::optional<ZTSheetPlacement> sheet)
{
    m_sheet = sheet;
    m_layout->setAlignment(m_wrapper, m_sheet ? Qt::Alignment() : Qt::AlignCenter);
    place();
}

void ZTModalWindow::openOver()
{
    QWidget *host = parentWidget();
    if (!host) {
        deleteLater();
        return;
    }
    QWidget *before = host->window()->focusWidget();
    if (before && !isAncestorOf(before))
        m_focusBefore = before;
    setGeometry(host->rect());
    place();
    show();
    raise();
    // A dialog that gave one of its own widgets the focus keeps it; else the first Tab stop.
    // The reason is the one a dialog window's activation gives: a field behind that keeps its
    // edit open while another window has the focus keeps it open while the dialog has it.
    if (QWidget *focus = window()->focusWidget(); focus && isAncestorOf(focus))
        return;
    if (QWidget *first = tabStop(this, true))
        first->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::ActiveWindowFocusReason);
}

void ZTModalWindow::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    // Back where it was before the focus leaves with the hidden dialog, so that Qt does not
    // hand it to whatever comes next.
    if (m_focusBefore && m_focusBefore->isVisible() && !isAncestorOf(m_focusBefore))
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    hide();
    Q_EMIT finished();
    ended();
    deleteLater();
}

void ZTModalWindow::place()
{
    if (!m_sheet) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QRect sheet = m_sheet->sheetIn(rect());
    const int shadow = ZTDialog::kShadowMargin;
    const QMargins &m = m_sheet->margins;
    m_layout->setContentsMargins(sheet.left() + std::max(0, m.left() - shadow),
                                 std::max(0, m.top() - shadow),
                                 width() - sheet.right() - 1 + std::max(0, m.right() - shadow),
                                 std::max(0, m.bottom() - shadow));
    if (const QSize box = m_sheet->boxIn(rect()); box != m_content->box()->size())
        m_content->setBoxSize(box);
}

bool ZTModalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ZTModalWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTModalWindow::paintEvent(QPaintEvent *event)
{
    // In bands of rows the raster engine blends on this thread: it hands a fill of more rows
    // to its worker threads and waits on them, which took longer than the blending itself (a
    // dialog's first frame: about twice as long on two busy cores). Every pixel is blended
    // once, as by one fill.
    constexpr int kBandRows = 64;
    QPainter painter(this);
    const QRect exposed = event->rect() & rect();
    for (int y = exposed.top(); y <= exposed.bottom(); y += kBandRows) {
        painter.fillRect(QRect(exposed.left(), y, exposed.width(),
                               std::min(kBandRows, exposed.bottom() + 1 - y)),
                         barrierColor());
    }
}

QWidget *ZTModalWindow::tabStop(QWidget *from, bool next) const
{
    // The focus chain runs through the whole window and comes round again: the first widget
    // on it inside the dialog is the one after `from`, wrapping at the dialog's ends.
    QWidget *w = from;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (isAncestorOf(w) && isTabStop(w))
            return w;
    }
}

bool ZTModalWindow::focusNextPrevChild(bool next)
{
    QWidget *focus = window()->focusWidget();
    QWidget *from = focus && isAncestorOf(focus) ? focus : this;
    if (QWidget *to = tabStop(from, next))
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true; // never on to the content behind
}

void ZTModalWindow::keepFocusInside(QWidget *now)
{
    if (!now || now == this || isAncestorOf(now) || now->window() != window())
        return;
    if (topmostIn(window()) != this)
        return;
    if (QWidget *first = tabStop(this, true))
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void ZTModalWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys the dialog does not take stop here, short of the content behind. Esc does nothing;
    // Enter presses the focused push button, else the default one, as in a standard dialog.
    event->accept();
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    auto *focused = qobject_cast<QPushButton *>(window()->focusWidget());
    if (focused && isAncestorOf(focused) && focused->isEnabled()) {
        focused->click();
        return;
    }
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->isDefault() && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            return;
        }
}

void ZTModalWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}

void ZTModalWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dismissOnBarrier && !m_wrapper->geometry().contains(event->position().toPoint()))
        finish();
}

bool ZTModalWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    // The barrier takes every release, move, turn of the wheel and key the dialog leaves:
    // none goes on to the content behind.
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyRelease:
        event->accept();
        return true;
    default:
        return handled;
    }
}

void ZTModalWindow::dragEnterEvent(QDragEnterEvent *event)
{
    event->ignore();
}

QRect ZTSheetPlacement::sheetIn(const QRect &window) const
{
    const int width = std::min(window.width(), maxWidth);
    return QRect(window.x() + (window.width() - width) / 2, window.y(), width, window.height());
}

QSize ZTSheetPlacement::boxIn(const QRect &window) const
{
    const QRect sheet = sheetIn(window);
    // The frame keeps its shadow room on every side; a margin smaller than it is that room.
    const int shadow = ZTDialog::kShadowMargin;
    const auto side = [shadow](int margin) { return std::max(margin, shadow); };
    return QSize(std::max(0, sheet.width() - side(margins.left()) - side(margins.right())),
                 std::max(0, sheet.height() - side(margins.top()) - side(margins.bottom())));
}

void ZTModalWindow::ended()
{
    if (!m_onEnded)
        return;
    auto callback = std::move(m_onEnded);
    m_onEnded = nullptr;
    callback();
}

} // namespace zt
