#pragma once

#include "pkg_widgets/theme/theme_values.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

// The drawing the frame's parts share.
namespace zt::ZTDialogPaint {

enum Corners { kTopCorners = 1, kBottomCorners = 2, kAllCorners = 3 };

// Fills rect with the decoration's colour and border, rounding the given corners by its radius.
void box(QPainter &painter, const QRectF &rect, const ZTBoxDecoration &decoration,
         int corners);
// A soft grey shadow under a rounded box (blur 13, spread 5, 3 down).
void shadow(QPainter &painter, const QRectF &rect, double radius);
// The provider's text; a provider that throws gives the empty text and is logged once.
QString safeText(const std::function<QString()> &provider);
// The busy sign shown when the dialog names none: green, 24 across, a stroke of 4.
QWidget *defaultProgress();

} // namespace zt::ZTDialogPaint
