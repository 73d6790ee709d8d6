/*
 * Shows an error message as wrapping, translucent white text on a rounded coloured box.
 * ZTInputError puts a ZTErrorBox at its left side, and for an empty message it creates no box and
 * shrinks to nothing. The missing m_box is then what setVisible tests.
 */
#include "widgets/form/zt_input_error.h"

#include "pkg_widgets/common/zt_text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zt {

namespace {
QColor messageColor()
{
    QColor white(Qt::white);
    white.setAlphaF(0.7f);
    return white;
}
} // namespace

ZTErrorBox::ZTErrorBox(const QString &message, double width, double radius, QWidget *parent)
    : QWidget(parent)
    , m_text(new ZTText(message, {.style = ZTTextStyle{messageColor(), std::nullopt, std::nullopt},
                                  .softWrap = true}))
    , m_radius(radius)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->addWidget(m_text);
    setBoxWidth(width);
}

QString ZTErrorBox::message() const
{
    return m_text->text();
}

void ZTErrorBox::setMessage(const QString &message)
{
    m_text->setText(message);
}

void ZTErrorBox::setBoxWidth(double width)
{
    // setFixedWidth sets both the minimum and the maximum, so both have to be reset to let the
    // layout choose the width again.
    if (width > 0) {
        setFixedWidth(qRound(width));
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void ZTErrorBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

ZTInputError::ZTInputError(const QString &message, double width, QWidget *parent)
    : QWidget(parent)
{
    if (message.isEmpty()) {
        setFixedSize(0, 0);
        // Hiding it explicitly matters: Qt shows children along with their parent unless they were
        // hidden this way.
        QWidget::setVisible(false);
        return;
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new ZTErrorBox(message, width);
    layout->addWidget(m_box);
    // The stretch takes the spare width, so the box stays at the left.
    layout->addStretch(1);
}

void ZTInputError::setVisible(bool visible)
{
    // Without a message it stays out of the layout, whoever shows it.
    QWidget::setVisible(visible && m_box);
}

} // namespace zt
