/*
 * Builds box decorations from a fill, border sides, corner radii and a blurred shadow, and paints
 * them on any painter or behind a widget's child. The factories in ZTBorderDecoration all end in
 * all(), which turns flags into sides, radii and a shadow. ZTDecoration::paint() draws shadow,
 * fill and border in that order, taking the blurred shadow from the application-wide pixmap cache.
 * shadowExtent() ties painting to layout: ZTDecoratedBox shrinks its box and widens its margins by
 * it, so the shadow has room.
 */
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace zt {

namespace {

// Runs clockwise from the end of the top-left arc. Qt counts angles counter-clockwise from three
// o'clock, hence the sweeps of -90. A zero radius gives arcTo() a null rectangle, which adds
// nothing, so the corner stays square. Radii are not scaled down: two along one side must not add
// up to more than that side.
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

// Keeps the corners concentric when an outline moves out or in: radius 10 becomes 15 for 5 and 9
// for -1, stopping at zero. A square corner stays square even when growing.
ZTCornerRadii grown(const ZTCornerRadii &c, double by)
{
    auto g = [by](double r) { return r > 0 ? std::max(0.0, r + by) : 0.0; };
    return {g(c.topLeft), g(c.topRight), g(c.bottomLeft), g(c.bottomRight)};
}

// Two absent sides do not count as the same. paint() relies on this: once its test holds, `top`
// has a value and can be dereferenced.
bool sameSide(const std::optional<ZTBorderSide> &a, const std::optional<ZTBorderSide> &b)
{
    return a && b && *a == *b;
}

} // namespace

// No blur gives exactly 0, not the formula's 0.5, and shadowPixmap() then skips the blur passes. A
// radius of 10 gives 6.27, and so a blurReach() of 19.
double ZTBoxShadow::sigma() const
{
    // The toolkit's conversion of a blur radius into a gaussian deviation.
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

int ZTBoxShadow::blurReach() const
{
    // Three deviations: beyond that the falloff is below one step of an 8-bit alpha.
    return static_cast<int>(std::ceil(3 * sigma()));
}

// One figure serves all four sides, so the larger offset counts even on the side the shadow moves
// away from, and the box stays centred in its widget. Spread 5, reach 19 and offset (0, 3) make
// 27. A fully transparent shadow still takes its room.
double ZTDecoration::shadowExtent() const
{
    if (!shadow)
        return 0;
    return shadow->spreadRadius + shadow->blurReach() +
           std::max(std::fabs(shadow->offset.x()), std::fabs(shadow->offset.y()));
}

namespace {

// One pass of a separable gaussian over an 8-bit alpha mask, along rows or columns. Each line
// is copied between zeros as wide as the kernel's reach, so every pixel sums the whole kernel
// with no bounds of its own: the loop vectorises, and the zeros add nothing, so the result is
// that of the clipped sum. A rounded box's lines repeat along its straight sides (and the empty
// margin's lines are all alike): a line equal to the one before gets that line's result, so
// only the lines through the corners are summed. The sign-in dialog's shadow is blurred before
// the first paint.
void blurPass(QImage &mask, const std::vector<int> &kernel, bool alongRows)
{
    const int reach = static_cast<int>(kernel.size() / 2);
    const int lines = alongRows ? mask.height() : mask.width();
    const int length = alongRows ? mask.width() : mask.height();
    const qsizetype stride = mask.bytesPerLine();
    uchar *bits = mask.bits();
    // Along rows, lines lie a stride apart and pixels one byte; along columns it is the other way
    // round. The stride can exceed the width, because QImage pads its scanlines.
    const qsizetype lineStep = alongRows ? stride : 1;
    const qsizetype step = alongRows ? 1 : stride;
    const size_t width = kernel.size();
    std::vector<int> padded(static_cast<size_t>(length) + 2 * static_cast<size_t>(reach), 0);
    std::vector<int> previous;
    const int *weights = kernel.data();
    for (int line = 0; line < lines; ++line) {
        uchar *first = bits + line * lineStep;
        for (int i = 0; i < length; ++i)
            padded[static_cast<size_t>(i + reach)] = first[i * step];
        // The comparison is between unblurred copies, since the line before has already been
        // overwritten in the image. That blurred line is what gets copied.
        if (line > 0 && padded == previous) {
            const uchar *before = first - lineStep;
            for (int i = 0; i < length; ++i)
                first[i * step] = before[i * step];
            continue;
        }
        for (int i = 0; i < length; ++i) {
            const int *in = padded.data() + i;
            int sum = 0;
            for (size_t t = 0; t < width; ++t)
                sum += in[t] * weights[t];
            // Adding half of 65536 before the shift rounds to nearest. The cap guards the cast:
            // weights rounded one by one need not sum to exactly 65536, and 256 would wrap to 0.
            first[i * step] = static_cast<uchar>(std::min(255, (sum + (1 << 15)) >> 16));
        }
        // Both hold zeros in the margins: only the line's own span is written.
        if (previous.empty())
            previous = padded;
        else
            std::swap(previous, padded);
    }
}

// The blurred shadow of a rounded box of `size`, `reach` pixels wider on every side; made once
// per size, radii, colour and blur, then taken from the pixmap cache.
QPixmap shadowPixmap(const QSizeF &size, const ZTCornerRadii &radii, const ZTBoxShadow &shadow,
                     qreal dpr)
{
    // Spread and offset need no place in the key: the caller has already grown size and radii by
    // the spread, and applies the offset when drawing. Anything else that comes to affect the
    // pixels must be added, or a stale pixmap is returned.
    const QString key = QStringLiteral("zt-shadow:%1x%2:%3,%4,%5,%6:%7:%8:%9")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radii.topLeft)
                            .arg(radii.topRight)
                            .arg(radii.bottomLeft)
                            .arg(radii.bottomRight)
                            .arg(shadow.color.rgba(), 0, 16)
                            .arg(shadow.blurRadius)
                            .arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;

    const int reach = shadow.blurReach();
    const double sigma = shadow.sigma() * dpr;
    // In device pixels, and never less than the kernel's reach `kr`, so the falloff is not cut
    // off. Blur 10 at a ratio of 1.5 gives ceil(19 * 1.5) = 29 here and ceil(3 * 9.41) = 29 there.
    const int pixelReach = static_cast<int>(std::ceil(reach * dpr));
    const QSize pixels(static_cast<int>(std::ceil(size.width() * dpr)) + 2 * pixelReach,
                       static_cast<int>(std::ceil(size.height() * dpr)) + 2 * pixelReach);
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(
            roundedPath(QRectF(pixelReach, pixelReach, size.width() * dpr, size.height() * dpr),
                        {radii.topLeft * dpr, radii.topRight * dpr, radii.bottomLeft * dpr,
                         radii.bottomRight * dpr}));
    }
    if (sigma > 0) {
        // Weights in 1/65536, summing to one, over the blur's reach.
        const int kr = static_cast<int>(std::ceil(3 * sigma));
        std::vector<double> weights(static_cast<size_t>(2 * kr + 1));
        double total = 0;
        for (int i = -kr; i <= kr; ++i)
            total += weights[static_cast<size_t>(i + kr)] =
                std::exp(-(i * i) / (2 * sigma * sigma));
        std::vector<int> kernel(weights.size());
        for (size_t i = 0; i < weights.size(); ++i)
            kernel[i] = static_cast<int>(std::lround(weights[i] / total * 65536));
        blurPass(mask, kernel, true);
        blurPass(mask, kernel, false);
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.drawImage(0, 0, mask);
        // SourceIn multiplies the colour's alpha by the mask's, so a half-covered pixel of a
        // shadow with alpha 204 ends up at about 102.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), shadow.color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void ZTDecoration::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const ZTCornerRadii corners = radii.value_or(ZTCornerRadii{});
    if (shadow && shadow->color.alpha() > 0) {
        // The box grown by the spread, blurred, moved by the offset; it fades out within
        // blurReach() of the grown box, inside the room shadowExtent() leaves.
        const QRectF spread = rect.translated(shadow->offset)
                                  .adjusted(-shadow->spreadRadius, -shadow->spreadRadius,
                                            shadow->spreadRadius, shadow->spreadRadius);
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap =
            shadowPixmap(spread.size(), grown(corners, shadow->spreadRadius), *shadow, dpr);
        // Repeats the rounding of shadowPixmap()'s margin and converts it back to logical units:
        // 29 / 1.5 = 19.33, not 19. If the two differed, the shadow would sit slightly off its
        // place.
        const double reach = std::ceil(shadow->blurReach() * dpr) / dpr;
        painter.drawPixmap(spread.topLeft() - QPointF(reach, reach), pixmap);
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
        // A pen straddles its path, so the path is inset by half the width to keep the stroke
        // inside the box. With width 2 and radius 10 it runs 1 inside at radius 9.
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
        // Left and right run the full height and are drawn last, so they take the corners where
        // the colours differ.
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

// The sides that are on share one colour and width, so a box with all four passes the evenness
// test in paint() and, given radii and a width, gets the rounded stroke.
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
        // The corner flags decide the offset, not the radius. The 3 also enters shadowExtent(), so
        // a box with all corners flagged gets wider margins.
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

// Passes no width, so the line is as wide as AllParams has it by default; left(), right() and
// topBottom() do the same.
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

// Switching a side off here would cost the box its radii in all(), even though sides of width 0
// are not drawn. Radius 0 clears the corner flags too, and with them the shadow's downward offset.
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

// The sides that are off make the corners square. They do not limit the shadow, which paint()
// draws round the whole box.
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

// The radius equals kRadius in zt_dialog.cpp, whose default header uses this; with different
// values the header's corners would not follow the box's.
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

// The margins depend on the shadow and the side widths, so they are recomputed. A change of colour
// alone moves nothing, hence the explicit repaint.
void ZTDecoratedBox::setDecoration(const ZTDecoration &decoration)
{
    m_decoration = decoration;
    updateMargins();
    update();
}

// With an extent of 27, a widget 200 wide has a box 146 wide.
QRectF ZTDecoratedBox::boxRect() const
{
    const double e = m_decoration.shadowExtent();
    return QRectF(rect()).adjusted(e, e, -e, -e);
}

// Keeps the child clear of shadow room, border and padding. Layout margins are whole numbers, so
// the sum is rounded up rather than let the child cover a fractional border: 27 + 8 + 0.5 gives
// 36.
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
