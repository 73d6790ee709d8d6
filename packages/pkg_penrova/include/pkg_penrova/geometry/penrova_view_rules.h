#pragma once

#include "pkg_penrova/enums/penrova_enums.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace zt::penrova {

class CanvasModel;
class ElementModel;

// The drawing rules of the element views that need no painter: which child paints last,
// whether a page clips, the fills and the picture's crop and fit. Pure, so the views and their
// tests share one answer.
namespace PenrovaViewRules {

// The band drawn around every page (trim marks, guide lines), in canvas units.
inline constexpr double kPageMargin = 10.0;
// The inset of a placeholder's crossed box and children.
inline constexpr double kPlaceholderInset = 0.25;

// A colour lightened by 255 - tint (tint 255 leaves it).
QColor tinted(QRgb color, int tint);
// The page's and placeholder's fill: the first fill colour (white without one) tinted with
// the first tint (255 without one).
QColor tintedFill(const ElementProperties &properties);
// The grid's, group's and container's fill: the first fill colour untinted, none without one.
std::optional<QColor> untintedFill(const ElementProperties &properties);
// The stroke of the shape painters: the stroke colour tinted with the stroke tint while the
// stroke width is above 0, else transparent.
QColor strokeColor(const ElementProperties &properties);

// A parent's children in paint order: a page moves its first selected child to the end, so it
// paints above its siblings; every other parent keeps the document order.
QList<ElementModel *> childrenInPaintOrder(const ElementModel &parent);
// A page does not clip while the first selected element is its child (it may be dragged past
// the edge); every clipping parent clips otherwise.
bool pageClips(const CanvasModel &canvas, const ElementModel &page);
// Whether the kind cuts its children at its box (the page by pageClips).
bool clipsChildren(ElementType type);

// The part of the picture shown, in picture pixels: the trim box cut from the media box when
// asked and known (k = picture width / media box width), else the whole picture (at the image
// offset when the fit is none).
QRectF cropRect(const ElementProperties &properties);
// The crop of the picture that arrived: the stored pixel size's crop mapped onto the picture's
// own size (a preview may come at another size than the one the record stores).
QRectF cropRect(const ElementProperties &properties, const QSizeF &picture);
// imageScale when the fit is none, else 1.
double cropScale(const ElementProperties &properties);

// Where a picture's source rectangle is drawn in an area.
struct ImageFit
{
    QRectF source;
    QRectF destination;
};
// The box-fit destination (centred in the area) and source for a crop and its scale; both
// empty for an empty crop or area.
ImageFit fitImage(ElementImageFit fit, const QRectF &crop, double cropScale, const QSizeF &area);

} // namespace PenrovaViewRules

} // namespace zt::penrova
