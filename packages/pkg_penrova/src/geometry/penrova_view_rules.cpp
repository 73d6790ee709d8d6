/*
 * Derives from an element's properties how it is to be shown: its colours, the paint order and
 * clipping of children, and the part of a picture that goes into its area. The functions keep no
 * state and change no model. For pictures, cropRect gives the pixels to take and cropScale the
 * enlargement, in the form that fitImage turns into a source and a destination rectangle.
 */
#include "pkg_penrova/geometry/penrova_view_rules.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <algorithm>
#include <cmath>

namespace zt::penrova::PenrovaViewRules {

QColor tinted(QRgb color, int tint)
{
    const QColor c = QColor::fromRgba(color);
    // A tint of 255 is the full colour; 200 lightens it by 55.
    return tint >= 255 ? c : ColorExtension::lighten(c, 255 - tint);
}

QColor tintedFill(const ElementProperties &properties)
{
    // Without a fill the result is opaque white, and without a tint it is the full colour. Callers
    // that must tell "no fill" from white need untintedFill.
    const QRgb fill = properties.fillColors.isEmpty() ? 0xFFFFFFFFu : properties.fillColors.first();
    return tinted(fill, properties.fillTints.value(0, 255));
}

std::optional<QColor> untintedFill(const ElementProperties &properties)
{
    if (properties.fillColors.isEmpty())
        return std::nullopt;
    return QColor::fromRgba(properties.fillColors.first());
}

QColor strokeColor(const ElementProperties &properties)
{
    if (properties.strokeWidth <= 0)
        return QColor(0, 0, 0, 0);
    return tinted(properties.strokeColor, properties.strokeTint);
}

QList<ElementModel *> childrenInPaintOrder(const ElementModel &parent)
{
    QList<ElementModel *> order = parent.children();
    if (parent.type() != ElementType::page)
        return order;
    const auto selected =
        std::find_if(order.begin(), order.end(), [](ElementModel *c) { return c->isSelected(); });
    // Only the first selected child is moved, to the end, so that it is painted over its siblings:
    // A, B, C with A selected becomes B, C, A. The list is a copy, so the model keeps its order.
    if (selected != order.end() && selected != order.end() - 1) {
        ElementModel *top = *selected;
        order.erase(selected);
        order.append(top);
    }
    return order;
}

bool pageClips(const CanvasModel &canvas, const ElementModel &page)
{
    const QList<ElementModel *> selection = canvas.selected();
    // Clipping is lifted only while the first selected element is a direct child of this page;
    // selecting the page itself or something deeper keeps it.
    return selection.isEmpty() || selection.first()->parentModel() != &page;
}

bool clipsChildren(ElementType type)
{
    switch (type) {
    case ElementType::page:
    case ElementType::rectangle:
    case ElementType::placeholder:
    case ElementType::group:
    case ElementType::text:
        return true;
    default:
        return false;
    }
}

QRectF cropRect(const ElementProperties &p)
{
    const bool none = p.imageFit == ElementImageFit::none;
    const QSizeF pixels = p.imageSize;
    if (p.useTrimbox && p.mediabox.isNotEmpty() && p.trimbox.isNotEmpty() && pixels.width() > 0 &&
        pixels.height() > 0 && p.mediabox.width() > 0) {
        // Pixels per box unit, taken from the width and used on both axes. The boxes count y
        // upwards, so the top inset comes from the ury values. With a mediabox of 600 by 800, a
        // trimbox from (30, 30) to (570, 770) and 1200 pixels of width, k is 2 and the crop starts
        // at (60, 60) and measures 1080 by 1480.
        const double k = pixels.width() / p.mediabox.width();
        const double a = std::abs(p.trimbox.llx - p.mediabox.llx);
        const double b = std::abs(p.mediabox.ury - p.trimbox.ury);
        QPointF start(a * k, b * k);
        if (none)
            start += p.imageOffset;
        return {start, QSizeF(p.trimbox.width() * k, p.trimbox.height() * k)};
    }
    return {none ? p.imageOffset : QPointF(0, 0), pixels};
}

QRectF cropRect(const ElementProperties &p, const QSizeF &picture)
{
    const QRectF crop = cropRect(p);
    const QSizeF stored = p.imageSize;
    if (!(stored.width() > 0 && stored.height() > 0) || picture.isEmpty() || picture == stored)
        return crop;
    // The crop is in pixels of the stored size. If that was 1000 by 800 and the picture at hand is
    // 500 by 400, everything is halved.
    const double sx = picture.width() / stored.width();
    const double sy = picture.height() / stored.height();
    return {crop.x() * sx, crop.y() * sy, crop.width() * sx, crop.height() * sy};
}

double cropScale(const ElementProperties &properties)
{
    return properties.imageFit == ElementImageFit::none ? properties.imageScale : 1.0;
}

ImageFit fitImage(ElementImageFit fit, const QRectF &crop, double scale, const QSizeF &area)
{
    const double w = crop.width();
    const double h = crop.height();
    const double aw = area.width();
    const double ah = area.height();
    // Keeps the ratios below from dividing by zero.
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return {};
    QSizeF dest;
    QRectF source = crop;
    const auto fitWidthSource = [&](const QSizeF &d) {
        const double sh = d.height() * w / d.width();
        return QRectF(crop.left(), crop.center().y() - sh / 2, w, sh);
    };
    const auto fitHeightSource = [&](const QSizeF &d) {
        const double sw = d.width() * h / d.height();
        return QRectF(crop.center().x() - sw / 2, crop.top(), sw, h);
    };
    switch (fit) {
    case ElementImageFit::fill:
        dest = area;
        break;
    case ElementImageFit::contain:
        dest = aw / ah > w / h ? QSizeF(w * ah / h, ah) : QSizeF(aw, h * aw / w);
        break;
    case ElementImageFit::cover:
        dest = area;
        // The source is cut on the side that overflows: a 200 by 100 crop in a 100 by 100 area
        // keeps its height and its middle 100 pixels of width.
        source = w / h < aw / ah ? fitWidthSource(dest) : fitHeightSource(dest);
        break;
    case ElementImageFit::fitWidth:
        // If the area is too low, the source loses height evenly: a 200 by 100 crop in a 100 by 30
        // area keeps its middle 60 rows.
        dest = QSizeF(aw, std::min(ah, h * aw / w));
        source = fitWidthSource(dest);
        break;
    case ElementImageFit::fitHeight:
        dest = QSizeF(std::min(aw, w * ah / h), ah);
        source = fitHeightSource(dest);
        break;
    case ElementImageFit::none:
        dest = area;
        break;
    case ElementImageFit::scaleDown:
        dest = QSizeF(w, h);
        if (w > aw || h > ah)
            dest = aw / ah > w / h ? QSizeF(w * ah / h, ah) : QSizeF(aw, h * aw / w);
        break;
    }
    const double s = scale > 0 ? scale : 1.0;
    // Shrinks the source from its top-left corner, which stays put: at scale 2 half the width and
    // height fill the same destination.
    source.setSize(source.size() / s);
    const QRectF destination(QPointF((aw - dest.width()) / 2, (ah - dest.height()) / 2), dest);
    return {source, destination};
}

} // namespace zt::penrova::PenrovaViewRules
