/*
 * Describes an outlined input in the current theme's colours and draws such an outline around a
 * child widget, with the label set into its top edge. ZTBorderContainer builds the description
 * anew at each paint, so it uses the theme of that moment. The child's margins are set once, in
 * the constructor.
 */
#include "pkg_widgets/decorations/zt_rounded_border_input.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zt {

namespace {
constexpr int kLabelInset = 10;
constexpr int kLabelGap = 4;
} // namespace

ZTOutlineBorder ZTRoundedBorderInput(const QColor &color)
{
    return ZTOutlineBorder{color, 5, 1};
}

// Any brightness other than light counts as dark. `border` then turns almost white while
// enabledBorder keeps the given colour, and ZTBorderContainer draws only enabledBorder.
ZTInputDecoration ZTRoundedBorderInputDecoration(const QColor &color, const QWidget *,
                                                 const QString &label)
{
    const ThemeData &theme = ThemeQt::current();
    const bool dark = theme.colorScheme.brightness != ZTBrightness::light;
    ZTInputDecoration d;
    d.labelText = label;
    // The theme sets no floating-label style: size 14 in the colour (a light grey when dark).
    d.labelStyle = ZTTextStyle{dark ? QColor::fromRgba(0xFFDCDCDC) : color, 14, std::nullopt};
    d.enabledBorder = ZTRoundedBorderInput(color);
    d.border = ZTRoundedBorderInput(dark ? QColor::fromRgba(0xFFFAFAFA) : color);
    return d;
}

ZTBorderContainer::ZTBorderContainer(const QString &label, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_child(child)
    , m_disabled(new ZTDisabled(child, false))
{
    auto *layout = new QVBoxLayout(this);
    const int top = fontMetrics().height() / 2 + 8;
    layout->setContentsMargins(12, top, 12, 8);
    layout->addWidget(m_disabled);
}

ZTInputDecoration ZTBorderContainer::inputDecoration() const
{
    return ZTRoundedBorderInputDecoration(ThemeQt::current().colorScheme.primary, this, m_label);
}

void ZTBorderContainer::paintEvent(QPaintEvent *)
{
    const ZTInputDecoration d = inputDecoration();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(static_cast<int>(d.labelStyle.fontSize.value_or(14) * 0.85));
    const QFontMetrics metrics(font);
    const double half = d.enabledBorder.width / 2;
    // The top edge is lowered by half the label's height, so the line meets the middle of the
    // text. The other edges move in by half the stroke to keep it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(half, metrics.height() / 2.0, -half, -half);
    const double labelWidth =
        d.labelText.isEmpty() ? 0 : metrics.horizontalAdvance(d.labelText) + 2 * kLabelGap;
    // The outline with a gap in its top line for the label.
    QPainterPath outline;
    outline.addRoundedRect(box, d.enabledBorder.radius, d.enabledBorder.radius);
    QPainterPath gap;
    // A text 40 wide makes a gap of 48, with the text starting 4 into it. An empty label has width
    // 0 and leaves the outline closed.
    gap.addRect(QRectF(box.left() + kLabelInset, 0, labelWidth, metrics.height()));
    QPainterPath whole;
    whole.addRect(rect());
    painter.setClipPath(whole.subtracted(gap));
    painter.setPen(QPen(d.enabledBorder.color, d.enabledBorder.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    // Clipping must end before the label is drawn, because the label lies in the area clipped
    // away.
    painter.setClipping(false);
    if (!d.labelText.isEmpty()) {
        painter.setFont(font);
        painter.setPen(d.labelStyle.color.value_or(d.enabledBorder.color));
        painter.drawText(
            QRectF(box.left() + kLabelInset + kLabelGap, 0, labelWidth, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, d.labelText);
    }
}

} // namespace zt
