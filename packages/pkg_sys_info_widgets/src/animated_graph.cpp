/*
 * Keeps the samples and animates their horizontal offset, leaving the drawing to
 * AnimatedGraphPainter. The first show event starts a single animation; each of its steps stores a
 * new shift and requests a repaint, and paintEvent builds a painter from the current samples and
 * shift.
 */
#include "pkg_sys_info_widgets/animated_graph.h"

#include "pkg_sys_info_widgets/animated_graph_painter.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

namespace zt {

AnimatedGraph::AnimatedGraph(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setFixedSize(sizeHint());
    // The curve covers the whole drawing: nothing beneath needs repainting with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize AnimatedGraph::sizeHint() const
{
    return {int(std::ceil(m_options.width)), m_options.height};
}

void AnimatedGraph::setValues(QList<double> values, double maximum)
{
    m_options.values = std::move(values);
    m_options.maximum = maximum;
    update();
}

bool AnimatedGraph::isSliding() const
{
    // The pointer is null until a slide starts, and stays null when the duration is zero.
    return m_slide != nullptr && m_slide->state() == QAbstractAnimation::Running;
}

void AnimatedGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_slideStarted)
        startSlide();
}

void AnimatedGraph::startSlide()
{
    // Set before the duration check, so a graph without a slide also counts as started and later
    // show events do not try again.
    m_slideStarted = true;
    if (m_options.slideDuration.count() <= 0)
        return;
    m_shift = -1.0;
    m_slide = new QVariantAnimation(this);
    m_slide->setStartValue(-1.0);
    m_slide->setEndValue(0.0);
    m_slide->setDuration(int(m_options.slideDuration.count()));
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shift = value.toDouble();
        update();
    });
    m_slide->start();
}

void AnimatedGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AnimatedGraphPainter(m_options.backgroundColor, m_options.values, m_options.maximum, m_shift)
        .paint(painter, QSizeF(m_options.width, m_options.height));
}

} // namespace zt
