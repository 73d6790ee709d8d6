#include "pkg_widgets/dialog/zt_modal_window.h"

#include "pkg_widgets/animations/zt_placeholders.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

ZTModalBarrier::ZTModalBarrier(QWidget *window, QColor color)
    : QWidget(window)
    , m_color(color)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

void ZTModalBarrier::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

// A click outside the dialog does not dismiss it: the barrier takes it and does nothing.
void ZTModalBarrier::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ZTModalBarrier::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool ZTModalBarrier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

ZTModalWindow::ZTModalWindow(ZTDialog *content, QWidget *window)
    : QDialog(window ? window->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame's entry animation, when it asks for one, plays as the dialog appears.
    content->setProperty("ztEntry", QStringLiteral("dialog"));
    m_wrapper = new ZTAnimationWrapper(content, content->animate());
    layout->addWidget(m_wrapper);
    if (parentWidget())
        m_barrier = new ZTModalBarrier(parentWidget());
    connect(this, &QDialog::finished, this, [this] { ended(); });
}

ZTModalWindow::~ZTModalWindow()
{
    // Destroyed with its window before it finished: the opener's wait ends without an answer.
    ended();
}

void ZTModalWindow::openOver()
{
    if (m_barrier) {
        m_barrier->show();
        m_barrier->raise();
    }
    open();
}

void ZTModalWindow::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    done(QDialog::Accepted);
    deleteLater();
}

void ZTModalWindow::setDismissOnBarrier(bool dismiss)
{
    m_dismissOnBarrier = dismiss;
    layout()->setAlignment(m_wrapper, dismiss ? Qt::AlignCenter : Qt::Alignment());
}

void ZTModalWindow::mousePressEvent(QMouseEvent *event)
{
    if (m_dismissOnBarrier && !m_wrapper->geometry().contains(event->position().toPoint())) {
        event->accept();
        finish();
        return;
    }
    QDialog::mousePressEvent(event);
}

void ZTModalWindow::reject()
{
    // Only the dialog's own buttons close it.
}

void ZTModalWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ZTModalWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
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

void ZTModalWindow::showEvent(QShowEvent *event)
{
    QWidget *owner = parentWidget();
    if (m_sheet && owner) {
        const QRect window(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        const QRect sheet = m_sheet->sheetIn(window);
        const int shadow = ZTDialog::kShadowMargin;
        const QMargins &m = m_sheet->margins;
        layout()->setContentsMargins(std::max(0, m.left() - shadow), std::max(0, m.top() - shadow),
                                     std::max(0, m.right() - shadow),
                                     std::max(0, m.bottom() - shadow));
        m_content->setBoxSize(m_sheet->boxIn(window));
        setGeometry(sheet);
        QDialog::showEvent(event);
        return;
    }
    if (m_dismissOnBarrier && owner) {
        setGeometry(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
        QDialog::showEvent(event);
        return;
    }
    adjustSize();
    if (owner) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - rect().center());
    }
    QDialog::showEvent(event);
}

void ZTModalWindow::ended()
{
    if (!m_onEnded)
        return;
    auto callback = std::move(m_onEnded);
    m_onEnded = nullptr;
    delete m_barrier;
    callback();
}

} // namespace zt
