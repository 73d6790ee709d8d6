#include "widgets/buttons/zt_snackbar.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace zt {

QColor ZTSnackbar::foregroundFor(const QColor &background)
{
    return ColorExtension::mostContrastingBlackOrWhite(background);
}

void ZTSnackbar::show(QWidget *context, const QString &text, ZTIcons icon, const QColor &background,
                      std::chrono::milliseconds duration)
{
    if (context == nullptr) {
        logger().log(Level::WARNING, QStringLiteral("no window to show a message in"));
        return;
    }
    QWidget *window = context->window();
    if (ZTSnackbar *old = current(window))
        old->dismiss();
    auto *bar = new ZTSnackbar(window, text, icon, background, duration);
    bar->place();
    bar->raise();
    bar->QWidget::show();
}

ZTSnackbar *ZTSnackbar::current(const QWidget *window)
{
    if (window == nullptr)
        return nullptr;
    const auto bars =
        window->window()->findChildren<ZTSnackbar *>(QString(), Qt::FindDirectChildrenOnly);
    for (ZTSnackbar *bar : bars) {
        if (!bar->m_dismissed)
            return bar;
    }
    return nullptr;
}

ZTSnackbar::ZTSnackbar(QWidget *window, const QString &text, ZTIcons icon, const QColor &background,
                       std::chrono::milliseconds duration)
    : QWidget(window)
    , m_window(window)
    , m_icon(icon)
    , m_background(background)
    , m_foreground(foregroundFor(background))
    , m_duration(duration)
    , m_iconWidget(new ZTIcon(icon, m_foreground, kIconSize, this))
    , m_label(new QLabel(this))
    , m_timer(new QTimer(this))
{
    m_iconWidget->setFixedSize(kIconSize, kIconSize);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setText(text);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, m_foreground);
    palette.setColor(QPalette::Text, m_foreground);
    m_label->setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding);
    layout->setSpacing(kIconTextGap);
    layout->addWidget(m_iconWidget, 0, Qt::AlignVCenter);
    layout->addWidget(m_label, 1);

    window->installEventFilter(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(duration);
    connect(m_timer, &QTimer::timeout, this, &ZTSnackbar::dismiss);
    m_timer->start();
}

QString ZTSnackbar::text() const
{
    return m_label->text();
}

void ZTSnackbar::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    m_timer->stop();
    hide();
    deleteLater();
}

void ZTSnackbar::place()
{
    if (m_window == nullptr)
        return;
    const int width = m_window->width();
    const int height =
        std::max(kMinHeight, layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width)
                                                                 : layout()->sizeHint().height());
    setGeometry(0, m_window->height() - height, width, height);
}

bool ZTSnackbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ZTSnackbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

} // namespace zt
