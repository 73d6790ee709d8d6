/*
 * Arranges pages in rows from left to right and leaves a gap where a dragged page would land.
 * flow() is the pure calculation on copied page data; apply() fills its input from the canvas,
 * runs it and writes the offsets and the layout size back. The drag and target indexes pass
 * through from call to call and change only when the dragged element hits a page.
 */
#include "pkg_penrova/layout/penrova_page_flow.h"

#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <algorithm>

namespace zt::penrova::PenrovaPageFlow {

namespace {

double bottomOf(const QPointF &offset, const QSizeF &size)
{
    return offset.y() + size.height();
}

} // namespace

QSizeF storedLayoutSize(const QSizeF &available, const QList<Page> &pages)
{
    double bottom = 0;
    for (const Page &page : pages)
        bottom = std::max(bottom, bottomOf(page.offset, page.size));
    return {available.width() + kGap, bottom + kGap};
}

Result flow(const Input &input)
{
    Result result;
    result.dragIndex = input.dragIndex;
    result.targetIndex = input.targetIndex;
    const QSizeF s = input.available;
    if (input.pages.isEmpty()) {
        result.layoutSize = {s.width() + kGap, s.height()};
        // Without pages the indexes are handed back unchanged and offsets stays empty.
        return result;
    }
    const double left = kEdge;
    const double right = s.width() - kEdge;
    const double innerWidth = right - left;
    double x = left;
    double y = kEdge;
    double rowHeight = 0;
    double draggedBound = 0;
    bool hit = false;
    const std::optional<Dragged> &d = input.dragged;
    for (int i = 0; i < input.pages.size(); ++i) {
        const Page &p = input.pages[i];
        // The dragged page keeps its own offset and takes no slot in a row. Its offset is still
        // appended, because offsets must have one entry per page in the same order.
        if (d && d->id == p.id) {
            draggedBound = std::max(s.height(), bottomOf(p.offset, p.size) + kGap);
            result.offsets.append(p.offset);
            continue;
        }
        if (d && !hit) {
            const double dl = d->offset.x();
            const double dc = d->offset.y() + d->size.height() / 2;
            // Tests against the offsets from before this flow. The left edge only has to lie
            // before the page's right edge, so the first page in order that also spans the dragged
            // vertical centre becomes the target.
            if (dl < p.offset.x() + p.size.width() && dc >= p.offset.y() &&
                dc <= bottomOf(p.offset, p.size)) {
                result.dragIndex = d->pageIndex;
                result.targetIndex = i;
                // Moves this page and those after it in the row aside by the dragged width.
                x += d->size.width() + kGap;
                hit = true;
            }
        }
        QPointF placed;
        // A page as wide as the usable width closes any open row and stands in a row of its own.
        if (p.size.width() >= innerWidth) {
            if (rowHeight > 0) {
                y += rowHeight + kGap;
                x = left;
                rowHeight = 0;
            }
            placed = {x, y};
            x = left;
            y += p.size.height() + kGap;
        } else if (x + p.size.width() > right) {
            placed = {left, y + rowHeight + kGap};
            y = placed.y();
            x = left + p.size.width() + kGap;
            rowHeight = p.size.height();
        } else {
            placed = {x, y};
            x += p.size.width() + kGap;
            rowHeight = std::max(rowHeight, p.size.height());
        }
        result.offsets.append(placed);
    }
    double lowest = 0;
    for (int i = 0; i < input.pages.size(); ++i)
        lowest = std::max(lowest, bottomOf(result.offsets[i], input.pages[i].size) + kGap);
    const double height = std::max({s.height(), draggedBound, lowest});
    result.layoutSize = {s.width() + kGap, y + height};
    return result;
}

std::optional<Result> apply(CanvasModel &canvas, QSizeF available, int dragIndex, int targetIndex)
{
    ElementModel *root = canvas.root();
    if (!root)
        return std::nullopt;
    // Stored before the setters below notify listeners, so they already see the new view size.
    canvas.viewSize = available;
    const QList<ElementModel *> models = root->children();
    Input input;
    input.available = available;
    input.dragIndex = dragIndex;
    input.targetIndex = targetIndex;
    for (const ElementModel *m : models)
        input.pages.append({m->id(), m->properties().offset, m->properties().size});
    // Runs once for a loaded document: setSkipLayout() clears the flag, so the nested call goes
    // past this branch and does the normal flow.
    if (!models.isEmpty() && canvas.skipLayout()) {
        canvas.setLayoutSize(storedLayoutSize(available, input.pages));
        canvas.setSkipLayout();
        return apply(canvas, available, dragIndex, targetIndex);
    }
    const QList<ElementModel *> selection = canvas.selected();
    if (!selection.isEmpty()) {
        const ElementModel *first = selection.first();
        // The index is -1 when the selected element is not a page, and flow() passes that on as
        // dragIndex on a hit.
        input.dragged = Dragged{first->id(), first->properties().offset, first->properties().size,
                                static_cast<int>(models.indexOf(first))};
    }
    Result result = flow(input);
    for (int i = 0; i < models.size(); ++i) {
        // Unchanged offsets are not written, which spares needless setOffset() calls.
        if (models[i]->properties().offset != result.offsets[i])
            models[i]->setOffset(result.offsets[i]);
    }
    canvas.setLayoutSize(result.layoutSize);
    return result;
}

} // namespace zt::penrova::PenrovaPageFlow
