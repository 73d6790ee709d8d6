/*
 * Scales, fits and rounds Qt sizes, points and rectangles, and writes a rectangle as text. Each
 * function returns a new value and leaves its argument alone; millimetres become points through
 * kPointsPerMillimetre.
 */
#include "pkg_colors/extensions/geometry_extension.h"

#include "pkg_core/double_extension.h"

#include "pkg_colors/colors.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zt {

bool SizeExtension::isNotEmpty(const QSizeF &size)
{
    // Every comparison with NaN is false, so after the negation a NaN side counts as not empty.
    return !(size.width() <= 0 || size.height() <= 0);
}

QSizeF SizeExtension::mm2pt(const QSizeF &size)
{
    return size * kPointsPerMillimetre;
}

QPointF SizeExtension::centerOffset(const QSizeF &size)
{
    return QPointF(size.width() / 2, size.height() / 2);
}

QSizeF SizeExtension::deflate(const QSizeF &size, double delta)
{
    // delta is the whole change of each side, not a margin at both edges, and the result may be
    // negative.
    return QSizeF(size.width() - delta, size.height() - delta);
}

QSizeF SizeExtension::inflate(const QSizeF &size, double delta)
{
    return QSizeF(size.width() + delta, size.height() + delta);
}

QSizeF SizeExtension::toPrecision(const QSizeF &size)
{
    return QSizeF(DoubleExtension::toPrecision(size.width()),
                  DoubleExtension::toPrecision(size.height()));
}

QSizeF SizeExtension::toRatio(const QSizeF &size, const QSizeF &other, bool cover)
{
    // Scales other to fit inside size, or to cover it. For 100 x 50 and 20 x 20 the ratios are 5
    // and 2.5, giving 50 x 50 or, with cover, 100 x 100.
    const double rw = size.width() / other.width();
    const double rh = size.height() / other.height();
    double factor = std::nan("");
    // A 0 / 0 ratio makes the whole result NaN; with std::min or std::max it would depend on the
    // argument order.
    if (!std::isnan(rw) && !std::isnan(rh))
        factor = cover ? std::max(rw, rh) : std::min(rw, rh);
    return QSizeF(other.width() * factor, other.height() * factor);
}

QPointF OffsetExtension::mm2pt(const QPointF &offset)
{
    return QPointF(offset.x() * kPointsPerMillimetre, offset.y() * kPointsPerMillimetre);
}

QPointF OffsetExtension::toPrecision(const QPointF &offset)
{
    return QPointF(DoubleExtension::toPrecision(offset.x()),
                   DoubleExtension::toPrecision(offset.y()));
}

QRectF RectExtension::mm2pt(const QRectF &rect)
{
    const double left = rect.left() * kPointsPerMillimetre;
    const double top = rect.top() * kPointsPerMillimetre;
    return QRectF(left, top, rect.width() * kPointsPerMillimetre,
                  rect.height() * kPointsPerMillimetre);
}

QString RectExtension::toPdflib(const QRectF &rect)
{
    return QStringList{colors::numberText(DoubleExtension::toPrecision(rect.left())),
                       colors::numberText(DoubleExtension::toPrecision(rect.top())),
                       colors::numberText(DoubleExtension::toPrecision(rect.right())),
                       colors::numberText(DoubleExtension::toPrecision(rect.bottom()))}
        .join(u' ');
}

} // namespace zt
