/*
 * Draws the rounded boxes and soft shadows of a dialog's parts and reads their texts. Both
 * painters get their outline from roundedPath and restore the painter's state before returning, so
 * a caller's pen and brush survive. The text reader stands apart from the drawing: it turns a
 * missing or failing provider into an empty string.
 */
#include "dialog/zt_dialog_paint.h"

#include "pkg_core/logging.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <exception>

namespace zt::ZTDialogPaint {

namespace {

QPainterPath roundedPath(const QRectF &r, double radius, int corners)
{
    // A corner pair left out gets radius 0: its arcs have an empty rectangle and add nothing, so
    // the lines meet square. With kTopCorners and radius 8, top is 8 and bottom 0.
    const double top = (corners & kTopCorners) ? radius : 0;
    const double bottom = (corners & kBottomCorners) ? radius : 0;
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0,
               -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

void box(QPainter &painter, const QRectF &rect, const ZTBoxDecoration &decoration, int corners)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = roundedPath(rect, std::max(0.0, decoration.borderRadius), corners);
    if (decoration.color)
        painter.fillPath(path, *decoration.color);
    if (decoration.borderWidth > 0 && decoration.borderColor) {
        painter.setPen(QPen(*decoration.borderColor, decoration.borderWidth));
        painter.drawPath(path);
    }
    painter.restore();
}

void shadow(QPainter &painter, const QRectF &rect, double radius)
{
    constexpr int kBlur = 13;
    constexpr double kSpread = 5;
    constexpr double kOpacity = 0.8;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Nested boxes of falling alpha add up to the shadow's opacity at the box and fade out over
    // the blur radius.
    const QRectF base = rect.translated(0, 3).adjusted(-kSpread, -kSpread, kSpread, kSpread);
    QColor grey(0x9E, 0x9E, 0x9E);
    for (int i = kBlur; i >= 0; --i) {
        // Fade runs from 1/14 at i = 13 to 1 at i = 0, so alpha climbs from about 0.0006 to 0.123
        // per layer. The outermost layer reaches 5 + 6.5 = 11.5 past rect at the sides and, moved
        // down by 3, 14.5 below.
        const double fade = 1.0 - static_cast<double>(i) / (kBlur + 1);
        grey.setAlphaF(static_cast<float>(kOpacity * fade * fade / (kBlur / 2.0)));
        const QRectF r = base.adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0);
        painter.setBrush(grey);
        painter.drawPath(roundedPath(r, radius + kSpread + i / 2.0, kAllCorners));
    }
    painter.restore();
}

QString safeText(const std::function<QString()> &provider)
{
    if (!provider)
        return {};
    try {
        return provider();
    } catch (const std::exception &e) {
        // One flag serves all providers: after the first failure, later ones give empty text
        // silently.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Logger::get(QStringLiteral("ZTDialog"))
                .log(Level::WARNING, QStringLiteral("text: ") + QString::fromUtf8(e.what()));
        }
        return {};
    }
}

} // namespace zt::ZTDialogPaint
