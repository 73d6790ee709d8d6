#include "pkg_widgets/dialog/zt_modal_window.h"

#include "pkg_widgets/animations/zt_placeholders.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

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
    layout->addWidget(new ZTAnimationWrapper(content, content->animate()));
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

void ZTModalWindow::showEvent(QShowEvent *event)
{
    adjustSize();
    if (QWidget *owner = parentWidget()) {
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
