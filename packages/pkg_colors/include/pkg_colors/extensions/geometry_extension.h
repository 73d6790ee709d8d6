#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Millimetres of the layout editor to PDF points, and the values of the PDF drawing tokens.
namespace zt {

inline constexpr double kPointsPerMillimetre = 2.834645669291339; // 72 / 25.4

} // namespace zt

namespace zt::SizeExtension {

// False when a side is 0 or less; a NaN side does not make it empty.
bool isNotEmpty(const QSizeF &size);
QSizeF mm2pt(const QSizeF &size);
QPointF centerOffset(const QSizeF &size);
QSizeF deflate(const QSizeF &size, double delta);
QSizeF inflate(const QSizeF &size, double delta);
QSizeF toPrecision(const QSizeF &size);
// other scaled by the larger (cover) or the smaller ratio of this size to other, per side.
QSizeF toRatio(const QSizeF &size, const QSizeF &other, bool cover);

} // namespace zt::SizeExtension

namespace zt::OffsetExtension {

QPointF mm2pt(const QPointF &offset);
QPointF toPrecision(const QPointF &offset);

} // namespace zt::OffsetExtension

namespace zt::RectExtension {

// The origin and the extent are scaled; the far edges are the scaled origin plus extent.
QRectF mm2pt(const QRectF &rect);
// "left top right bottom", each cut to 6 decimals: "0.0 0.0 595.275591 841.889764".
QString toPdflib(const QRectF &rect);

} // namespace zt::RectExtension
