#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

namespace {

QPainterPath roundedPath(const QRectF &r, const ZTCornerRadii &c)
{
    QPainterPath path;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight), 90,
               -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(QRectF(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight,
                      2 * c.bottomRight, 2 * c.bottomRight),
               0, -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft),
               270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

ZTCornerRadii grown(const ZTCornerRadii &c, double by)
{
    auto g = [by](double r) { return r > 0 ? std::max(0.0, r + by) : 0.0; };
    return {g(c.topLeft), g(c.topRight), g(c.bottomLeft), g(c.bottomRight)};
}

bool sameSide(const std::optional<ZTBorderSide> &a, const std::optional<ZTBorderSide> &b)
{
    return a && b && *a == *b;
}

} // namespace

double ZTDecoration::shadowExtent() const
{
    if (!shadow)
        return 0;
    return shadow->blurRadius + shadow->spreadRadius +
           std::max(std::fabs(shadow->offset.x()), std::fabs(shadow->offset.y()));
}

void ZTDecoration::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ZTCornerRadii corners = radii.value_or(ZTCornerRadii{});
    if (shadow && shadow->color.alpha() > 0) {
        // A blur approximated by rings of falling alpha around the spread box.
        const QRectF spread = rect.translated(shadow->offset)
                                  .adjusted(-shadow->spreadRadius, -shadow->spreadRadius,
                                            shadow->spreadRadius, shadow->spreadRadius);
        const int steps = std::max(1, static_cast<int>(std::ceil(shadow->blurRadius / 2)));
        for (int i = steps; i >= 0; --i) {
            const double grow = shadow->blurRadius * i / steps;
            QColor c = shadow->color;
            c.setAlphaF(static_cast<float>(shadow->color.alphaF() / (steps + 1) * 0.8));
            painter.setPen(Qt::NoPen);
            painter.setBrush(c);
            painter.drawPath(roundedPath(spread.adjusted(-grow, -grow, grow, grow),
                                         grown(corners, shadow->spreadRadius + grow)));
        }
    }
    const QPainterPath box = roundedPath(rect, corners);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(box);
    const bool even = sameSide(top, right) && sameSide(top, bottom) && sameSide(top, left);
    if (even && top->width > 0 && radii) {
        // Four equal sides around round corners: one stroke along the rounded outline.
        const double w = top->width;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(top->color, w));
        painter.drawPath(
            roundedPath(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2), grown(corners, -w / 2)));
    } else {
        auto side = [&](const std::optional<ZTBorderSide> &s, const QRectF &band) {
            if (s && s->width > 0)
                painter.fillRect(band, s->color);
        };
        side(top, QRectF(rect.left(), rect.top(), rect.width(), top ? top->width : 0));
        side(bottom, QRectF(rect.left(), rect.bottom() - (bottom ? bottom->width : 0), rect.width(),
                            bottom ? bottom->width : 0));
        side(left, QRectF(rect.left(), rect.top(), left ? left->width : 0, rect.height()));
        side(right, QRectF(rect.right() - (right ? right->width : 0), rect.top(),
                           right ? right->width : 0, rect.height()));
    }
    painter.restore();
}

namespace ZTBorderDecoration {

QColor defaultBorderColor()
{
    return QColor::fromRgba(0xFFCFD8DC);
}

ZTDecoration all(const AllParams &p)
{
    ZTDecoration d;
    d.color = p.backgroundColor;
    const ZTBorderSide side{p.borderColor, p.borderWidth};
    if (p.top)
        d.top = side;
    if (p.right)
        d.right = side;
    if (p.bottom)
        d.bottom = side;
    if (p.left)
        d.left = side;
    // Radii only on a box with all four sides: a partly open box keeps square corners.
    if (p.borderRadius != 0 && p.top && p.right && p.bottom && p.left) {
        auto r = [&](bool on) { return on ? p.borderRadius : 0.0; };
        d.radii = ZTCornerRadii{r(p.topLeft), r(p.topRight), r(p.bottomLeft), r(p.bottomRight)};
    }
    if (p.shadow) {
        const bool allCorners = p.topLeft && p.topRight && p.bottomLeft && p.bottomRight;
        QColor grey = QColor::fromRgba(0xFF9E9E9E);
        grey.setAlphaF(0.8f);
        d.shadow = ZTBoxShadow{grey, 13, 5, allCorners ? QPointF(0, 3) : QPointF(0, 0)};
    }
    return d;
}

ZTDecoration allRound(const AllRoundParams &p)
{
    return all({.backgroundColor = p.backgroundColor,
                .borderColor = p.borderColor,
                .borderRadius = p.borderRadius,
                .borderWidth = p.borderWidth,
                .topLeft = true,
                .topRight = true,
                .bottomLeft = true,
                .bottomRight = true});
}

ZTDecoration top(const TopParams &p)
{
    return all({.backgroundColor = p.backgroundColor,
                .borderColor = p.borderColor,
                .borderWidth = p.borderWidth,
                .right = false,
                .bottom = false,
                .left = false});
}

ZTDecoration bottom(const BottomParams &p)
{
    return all({.backgroundColor = p.backgroundColor,
                .borderColor = p.borderColor,
                .top = false,
                .right = false,
                .left = false});
}

ZTDecoration left(const QColor &backgroundColor, const QColor &borderColor)
{
    return all({.backgroundColor = backgroundColor,
                .borderColor = borderColor,
                .top = false,
                .right = false,
                .bottom = false});
}

ZTDecoration right(const QColor &backgroundColor)
{
    return all({.backgroundColor = backgroundColor, .top = false, .bottom = false, .left = false});
}

ZTDecoration topBottom()
{
    return all({.right = false, .left = false});
}

ZTDecoration shadow()
{
    return all({.borderColor = Qt::transparent, .borderWidth = 0, .shadow = true});
}

ZTDecoration shadowRound(const QColor &backgroundColor, double borderRadius)
{
    const bool round = borderRadius != 0;
    return all({.backgroundColor = backgroundColor,
                .borderColor = Qt::transparent,
                .borderRadius = borderRadius,
                .borderWidth = 0,
                .topLeft = round,
                .topRight = round,
                .bottomLeft = round,
                .bottomRight = round,
                .shadow = true});
}

ZTDecoration shadowLeft(const QColor &backgroundColor)
{
    return all({.backgroundColor = backgroundColor,
                .borderColor = Qt::transparent,
                .borderWidth = 0,
                .top = false,
                .right = false,
                .bottom = false,
                .shadow = true});
}

ZTDecoration shadowTop(const QColor &backgroundColor)
{
    return all({.backgroundColor = backgroundColor,
                .borderColor = Qt::transparent,
                .borderWidth = 0,
                .right = false,
                .bottom = false,
                .left = false,
                .shadow = true});
}

ZTDecoration topRound(const QColor &backgroundColor)
{
    return all({.backgroundColor = backgroundColor,
                .borderColor = Qt::transparent,
                .borderRadius = 10,
                .borderWidth = 0,
                .topLeft = true,
                .topRight = true});
}

ZTDecoration bottomRound(const QColor &backgroundColor, double borderRadius)
{
    return all({.backgroundColor = backgroundColor,
                .borderColor = Qt::transparent,
                .borderRadius = borderRadius,
                .borderWidth = 0,
                .bottomLeft = true,
                .bottomRight = true});
}

} // namespace ZTBorderDecoration

ZTDecoratedBox::ZTDecoratedBox(const ZTDecoration &decoration, QWidget *child, double padding,
                               QWidget *parent)
    : QWidget(parent)
    , m_decoration(decoration)
    , m_layout(new QVBoxLayout(this))
    , m_child(child)
    , m_padding(padding)
{
    m_layout->setSpacing(0);
    if (m_child)
        m_layout->addWidget(m_child);
    updateMargins();
}

void ZTDecoratedBox::setDecoration(const ZTDecoration &decoration)
{
    m_decoration = decoration;
    updateMargins();
    update();
}

QRectF ZTDecoratedBox::boxRect() const
{
    const double e = m_decoration.shadowExtent();
    return QRectF(rect()).adjusted(e, e, -e, -e);
}

void ZTDecoratedBox::updateMargins()
{
    const double e = m_decoration.shadowExtent() + m_padding;
    auto w = [](const std::optional<ZTBorderSide> &s) { return s ? s->width : 0.0; };
    auto m = [](double v) { return static_cast<int>(std::ceil(v)); };
    m_layout->setContentsMargins(m(e + w(m_decoration.left)), m(e + w(m_decoration.top)),
                                 m(e + w(m_decoration.right)), m(e + w(m_decoration.bottom)));
}

void ZTDecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_decoration.paint(painter, boxRect());
}

} // namespace zt
