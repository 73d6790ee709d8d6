/*
 * Paints a controller's text without taking input, in a box set by the caller. Box and display
 * scale decide the widget's size, while the controller's changed signal only asks for a repaint.
 * With no controller or an empty box nothing is painted.
 */
#include "pkg_rich_text_widgets/zt_rich_text_static.h"

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_painter.h"

#include <QPainter>

#include <cmath>

namespace zt {

ZTRichTextStatic::ZTRichTextStatic(ZTRichTextController *controller, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("zt-rich-text-static"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setController(controller);
    updateSize();
}

void ZTRichTextStatic::setController(ZTRichTextController *controller)
{
    if (controller == m_controller)
        return;
    // Otherwise the former controller's changes would go on repainting this view.
    disconnect(m_changed);
    m_controller = controller;
    if (m_controller)
        m_changed = connect(m_controller, &ZTChangeNotifier::changed, this, [this] { update(); });
    update();
}

void ZTRichTextStatic::setBox(double width, double height)
{
    m_width = width;
    m_height = height;
    updateSize();
    update();
}

void ZTRichTextStatic::setDisplayScale(double scale)
{
    if (!(scale > 0) || scale == m_scale)
        return;
    m_scale = scale;
    updateSize();
    update();
}

void ZTRichTextStatic::updateSize()
{
    if (m_width <= 0 || m_height <= 0) {
        setFixedSize(kEmptySide, kEmptySide);
        return;
    }
    // The last line's descent hangs below the box and is added to it: height 100 and descent 4 at
    // scale 2 give 208.
    const double descent = m_controller && !m_controller->lineDescents().isEmpty()
                               ? m_controller->lineDescents().last()
                               : 0;
    setFixedSize(int(std::ceil(m_width * m_scale)),
                 int(std::ceil((m_height + std::max(0.0, descent)) * m_scale)));
}

void ZTRichTextStatic::paintEvent(QPaintEvent *)
{
    if (!m_controller || m_width <= 0 || m_height <= 0)
        return;
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter is scaled once, so the text is laid out in unscaled box units.
    painter.scale(m_scale, m_scale);
    ZTRichTextPainter(*m_controller).paint(painter, QSizeF(m_width, m_height));
}

} // namespace zt
