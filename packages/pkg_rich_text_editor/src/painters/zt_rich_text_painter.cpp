#include "pkg_rich_text_editor/painters/zt_rich_text_painter.h"

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace zt {

namespace {

constexpr double kPaintUnits = ZTRichTextLayout::kUnitsPerHostUnit;

// A box's text alone, in its own style at `size`, its top left at `topLeft`; the line is at
// least size x the style's height, the extra spread evenly above and below.
void paintBoxText(QPainter &painter, const ZTRichTextBox &box, double size, QPointF topLeft)
{
    SpannableStyle style = box.style;
    style.superscript = false;
    style.subscript = false;
    style.fontSize = size;
    QTextCharFormat format = textFormatOf(style, kPaintUnits);
    format.setFontHintingPreference(QFont::PreferNoHinting);
    const QFont font = format.font();
    QTextLayout layout(box.text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats({{0, int(box.text.size()), format}});
    const QFontMetricsF metrics(font);
    const double strut = size * style.height * kPaintUnits;
    const double leading = std::max(0.0, strut - (metrics.ascent() + metrics.descent()));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, metrics.ascent() + leading / 2 - line.ascent()));
    }
    layout.endLayout();
    painter.save();
    painter.translate(topLeft);
    painter.scale(1 / kPaintUnits, 1 / kPaintUnits);
    layout.draw(&painter, QPointF(0, 0));
    painter.restore();
}

} // namespace

ZTRichTextPainter::ZTRichTextPainter(const ZTRichTextController &controller)
    : m_controller(controller)
{}

void ZTRichTextPainter::paint(QPainter &painter, const QSizeF &size) const noexcept
{
    try {
        painter.save();
        paintText(painter, size);
        painter.restore();
    } catch (const std::exception &error) {
        painter.restore();
        logger().log(Level::SEVERE,
                     QStringLiteral("paint failed: ") % QString::fromUtf8(error.what()));
        // The placeholder: a grey frame with its diagonals.
        painter.save();
        painter.setPen(QPen(Qt::gray, 0));
        painter.setBrush(Qt::NoBrush);
        const QRectF frame(QPointF(0, 0), size);
        painter.drawRect(frame);
        painter.drawLine(frame.topLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomLeft());
        painter.restore();
    }
}

void ZTRichTextPainter::paintText(QPainter &painter, const QSizeF &size) const
{
    const auto layout = m_controller.layoutFor(size.width() - kWidthInset);
    if (!layout)
        return; // not read yet, or a markup that did not read: nothing shows
    layout->draw(painter);
    const QList<ZTRichTextBox> &boxes = layout->boxes();
    if (boxes.isEmpty())
        return;
    // Every box with its size and its text; what does not add up stays empty space.
    const QList<ZTPlaceholderDimensions> &dimensions = layout->placeholderDimensions();
    if (dimensions.size() != boxes.size()) {
        logger().log(Level::WARNING, QStringLiteral("%1 boxes for %2 placeholder sizes: the "
                                                    "superscripts and subscripts are left out")
                                         .arg(boxes.size())
                                         .arg(dimensions.size()));
        return;
    }
    painter.setPen(QPen(outlineColor(), kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    for (const ZTRichTextBox &box : boxes) {
        // The red outline round each box is the product's own (kept on purpose).
        painter.drawRect(box.rect);
        const double fontSize = std::isfinite(box.style.fontSize) && box.style.fontSize > 0
                                    ? box.style.fontSize
                                    : kFallbackSize;
        const double scaled = fontSize * ZTRichTextLayout::kBoxScale;
        QPointF topLeft = box.rect.topLeft();
        if (box.alignment == ZTTextRun::Alignment::aboveBaseline)
            topLeft.ry() -= box.rect.height() - scaled;
        paintBoxText(painter, box, scaled, topLeft);
    }
}

} // namespace zt
