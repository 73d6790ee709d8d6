/*
 * Paints a flat progress bar of fixed size: a background over the whole box and a coloured part
 * from the left edge. Each setter stores into the shared settings and asks for a repaint, and
 * paintEvent works out the filled width from value and maximum afresh, so no derived width is kept
 * that could go stale. Whoever changes the background must also refresh the opaque flag, as the
 * constructor and setColors do.
 */
#include "pkg_widgets/common/zt_linear_progress_indicator.h"

#include "pkg_core/double_extension.h"

#include <QPainter>

#include <cmath>

namespace zt {

ZTLinearProgressIndicator::ZTLinearProgressIndicator(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
{
    setFixedSize(sizeHint());
    updateOpaque();
}

void ZTLinearProgressIndicator::updateOpaque()
{
    // An opaque background covers the whole box, so a new value repaints only the bar and
    // nothing of what lies behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, backgroundColor().alpha() == 255);
}

QColor ZTLinearProgressIndicator::backgroundColor() const
{
    return m_settings.backgroundColor.value_or(defaultBackground());
}

void ZTLinearProgressIndicator::setValue(double value)
{
    if (value == m_settings.value)
        return;
    m_settings.value = value;
    update();
}

void ZTLinearProgressIndicator::setMaximum(double maximum)
{
    if (maximum == m_settings.maximum)
        return;
    m_settings.maximum = maximum;
    update();
}

void ZTLinearProgressIndicator::setColors(const QColor &color,
                                          std::optional<QColor> backgroundColor)
{
    m_settings.color = color;
    m_settings.backgroundColor = backgroundColor;
    // The new background may differ in alpha: with the flag left on, Qt would not clear what shows
    // through a translucent one.
    updateOpaque();
    update();
}

double ZTLinearProgressIndicator::fraction() const
{
    // Not-a-number would pass every clamp: it counts as nothing done.
    if (std::isnan(m_settings.value) || std::isnan(m_settings.maximum))
        return 0;
    return DoubleExtension::mapValue(m_settings.value, m_settings.maximum, 0, 1);
}

double ZTLinearProgressIndicator::filledWidth() const
{
    return fraction() * width();
}

QSize ZTLinearProgressIndicator::sizeHint() const
{
    // A width of 120.4 gives 120 pixels, and a negative one gives 0.
    return {qMax(0, qRound(m_settings.width)), kHeight};
}

void ZTLinearProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
    const double filled = filledWidth();
    if (filled > 0)
        painter.fillRect(QRectF(0, 0, filled, height()), m_settings.color);
}

} // namespace zt
