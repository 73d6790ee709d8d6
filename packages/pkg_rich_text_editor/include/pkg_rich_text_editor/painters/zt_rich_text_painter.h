#pragma once

#include "pkg_core/logging.h"

#include <QColor>
#include <QSizeF>

class QPainter;

namespace zt {

class ZTRichTextController;

// Paints a controller's text on any painter in the host's unit (the static view and the layout
// canvas): the text laid out at the painter's width - 3 (the last layout of that width), then
// the text of each superscript and subscript box at its size x 0.7, a superscript raised by the
// box's height - that size, a subscript from the top of its box, each box outlined in red.
// Paint draws what the controller laid out and changes nothing of it; it never throws: a
// failure is logged and a placeholder drawn.
class ZTRichTextPainter final
{
public:
    ZT_DECLARE_LOGGER("ZTRichTextPainter")
    static QColor outlineColor() { return Qt::red; }
    static constexpr double kOutlineWidth = 0.25;
    static constexpr double kWidthInset = 3;
    // A box's text without a size of its own.
    static constexpr double kFallbackSize = 12;

    // For one paint: the painter does not outlive the controller.
    explicit ZTRichTextPainter(const ZTRichTextController &controller);

    void paint(QPainter &painter, const QSizeF &size) const noexcept;

private:
    void paintText(QPainter &painter, const QSizeF &size) const;

    const ZTRichTextController &m_controller;
};

} // namespace zt
