/*
 * Turns a drag on one of eight handles into a new size and a new offset for an element.
 * candidate() works out the unsnapped size and the point that may snap, newSize() applies either
 * the aspect ratio or the snap correction, and anchoredOffset() then moves the element so that the
 * point chosen by anchorOf() stays where it was. handleBox() places the handles around the
 * element. The functions keep no state between calls; what a drag needs is passed in.
 */
#include "pkg_penrova/input/penrova_resize.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::penrova::PenrovaResize {

namespace {

double atLeastMinimum(double value)
{
    return std::max(value, kMinimum);
}

// A vector turned clockwise on screen (y down) by degrees.
QPointF turnedBy(QPointF v, double degrees)
{
    if (degrees == 0)
        return v;
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // With y pointing down this is clockwise: (1, 0) turned by 90 degrees gives (0, 1).
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

QPointF halfOf(QSizeF size)
{
    return {size.width() / 2, size.height() / 2};
}

} // namespace

Qt::CursorShape cursorOf(Handle handle)
{
    switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::topRight:
    case Handle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::topCentre:
    case Handle::bottomCentre:
        return Qt::SizeVerCursor;
    case Handle::rightCentre:
    case Handle::leftCentre:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

// A corner handle is anchored at the opposite corner. The top and bottom centre handles do not
// drag the width, so the left end of the opposite edge holds that edge as well as its middle
// would.
Anchor anchorOf(Handle handle)
{
    switch (handle) {
    case Handle::topLeft:
        return Anchor::bottomRight;
    case Handle::topRight:
    case Handle::topCentre:
        return Anchor::bottomLeft;
    case Handle::bottomRight:
    case Handle::bottomCentre:
        return Anchor::topLeft;
    case Handle::bottomLeft:
        return Anchor::topRight;
    case Handle::rightCentre:
        return Anchor::centreLeft;
    case Handle::leftCentre:
        return Anchor::centreRight;
    }
    return Anchor::topLeft;
}

bool isCorner(Handle handle)
{
    return handle == Handle::topLeft || handle == Handle::topRight ||
           handle == Handle::bottomRight || handle == Handle::bottomLeft;
}

const char *nameOf(Handle handle)
{
    switch (handle) {
    case Handle::topLeft:
        return "topLeft";
    case Handle::topRight:
        return "topRight";
    case Handle::bottomRight:
        return "bottomRight";
    case Handle::bottomLeft:
        return "bottomLeft";
    case Handle::topCentre:
        return "topCentre";
    case Handle::rightCentre:
        return "rightCentre";
    case Handle::bottomCentre:
        return "bottomCentre";
    case Handle::leftCentre:
        return "leftCentre";
    }
    return "";
}

QRectF handleBox(Handle handle, QSizeF size, double k)
{
    // Dividing by k makes the box smaller in element units as k grows, so k must not be zero.
    const double t = kHandleRoom / k;
    const double w = size.width();
    const double h = size.height();
    // Laid out in the padded box, which starts at (-t, -t) of the element's frame.
    QRectF box;
    switch (handle) {
    case Handle::topLeft:
        box = {0, 0, t, t};
        break;
    case Handle::topRight:
        box = {w + t, 0, t, t};
        break;
    case Handle::bottomRight:
        box = {w + t, h + t, t, t};
        break;
    case Handle::bottomLeft:
        box = {0, h + t, t, t};
        break;
    case Handle::topCentre:
        box = {w / 2, 0, 2 * t, t};
        break;
    case Handle::rightCentre:
        box = {w + t, h / 2, t, 2 * t};
        break;
    case Handle::bottomCentre:
        box = {w / 2, h + t, 2 * t, t};
        break;
    case Handle::leftCentre:
        box = {0, h / 2, t, 2 * t};
        break;
    }
    // With a size of 100 x 60 and t = 10, bottomRight goes from (110, 70) to (100, 60) and touches
    // the corner from outside; topCentre goes from x 50 to x 40, so its width of 20 is centred on
    // 50.
    return box.translated(-t, -t);
}

QList<Handle> shownHandles(bool sideHandles)
{
    // Without side handles only the first four entries are taken, so the order of kHandles decides
    // which ones remain.
    QList<Handle> handles(kHandles.begin(), kHandles.begin() + (sideHandles ? 8 : 4));
    return handles;
}

double usable(double correction)
{
    const double a = std::abs(correction);
    // Both limits are exclusive: a correction of exactly kSnapReach is dropped, and so is NaN,
    // because its comparisons are false.
    return a > 0 && a < kSnapReach ? correction : 0.0;
}

// The sign in the result tells how a move of the snap point changes the size: -1 where the element
// grows to the left or up, 1 where it grows to the right or down, 0 for an axis this handle does
// not drag.
Candidate candidate(const Drag &drag)
{
    const double dx = drag.delta.x();
    const double dy = drag.delta.y();
    const double x0 = drag.startOffset.x();
    const double y0 = drag.startOffset.y();
    const double w0 = drag.startSize.width();
    const double h0 = drag.startSize.height();
    const double x = drag.offset.x();
    const double y = drag.offset.y();
    Candidate c;
    switch (drag.handle) {
    case Handle::topLeft: {
        const double w = atLeastMinimum(w0 - dx);
        const double h = atLeastMinimum(h0 - dy);
        // The point is derived from the clamped size, so it stops moving once the minimum is
        // reached. An element at (10, 10) of 100 x 50 dragged by (20, 10) gives 80 x 40 and the
        // point (30, 20), if both sides are above kMinimum.
        c = {{w, h}, {x0 + w0 - w, y0 + h0 - h}, {-1, -1}};
        break;
    }
    case Handle::topRight: {
        const double w = atLeastMinimum(w0 + dx);
        const double h = atLeastMinimum(h0 - dy);
        c = {{w, h}, {x0 + w, h0 - dy < kMinimum ? y0 : y0 + dy}, {1, -1}};
        break;
    }
    case Handle::bottomRight: {
        const double w = atLeastMinimum(w0 + dx);
        const double h = atLeastMinimum(h0 + dy);
        // Measured from drag.offset, as in the rightCentre case; the other cases start from
        // drag.startOffset.
        c = {{w, h}, {x + w, y + h}, {1, 1}};
        break;
    }
    case Handle::bottomLeft: {
        const double w = atLeastMinimum(w0 - dx);
        const double h = atLeastMinimum(h0 + dy);
        c = {{w, h}, {x0 + w0 - w, y0 + h}, {-1, 1}};
        break;
    }
    case Handle::topCentre: {
        const double h = atLeastMinimum(h0 - dy);
        c = {{w0, h}, {x0, y0 + h0 - h}, {0, -1}};
        break;
    }
    case Handle::rightCentre: {
        const double w = atLeastMinimum(w0 + dx);
        c = {{w, h0}, {x + w, y + h0 / 2}, {1, 0}};
        break;
    }
    case Handle::bottomCentre: {
        const double h = atLeastMinimum(h0 + dy);
        c = {{w0, h}, {x0 + w0 / 2, y0 + h}, {0, 1}};
        break;
    }
    case Handle::leftCentre: {
        const double w = atLeastMinimum(w0 - dx);
        c = {{w, h0}, {x0 + w0 - w, y0}, {-1, 0}};
        break;
    }
    }
    return c;
}

QSizeF newSize(const Drag &drag, const std::function<QPointF(QPointF)> &snapAt)
{
    const Candidate c = candidate(drag);
    // Returns before the snapping, since a correction on one axis would break the ratio. A start
    // of 200 x 100 and a candidate width of 150 give a height of 75.
    if (isCorner(drag.handle) && drag.withAspectRatio) {
        // Only the width counts; the height follows the ratio the press started with.
        const double ratio = drag.startSize.width() / drag.startSize.height();
        return {c.size.width(), c.size.width() / ratio};
    }
    QSizeF size = c.size;
    // A turned element does not snap. Testing snapAt as well matters because calling an empty
    // std::function throws.
    if (drag.angle == 0 && snapAt) {
        const QPointF snap = snapAt(c.snapPoint);
        // On a left handle a correction of +3 moves the edge to the right, so the sign of -1 makes
        // the width 3 smaller.
        size = QSizeF(size.width() + c.sign.x() * usable(snap.x()),
                      size.height() + c.sign.y() * usable(snap.y()));
    }
    // A snap correction can push the size back under the minimum that candidate() had applied, so
    // it is clamped once more here.
    if (drag.handle == Handle::topCentre || drag.handle == Handle::rightCentre ||
        drag.handle == Handle::bottomCentre) {
        size = QSizeF(atLeastMinimum(size.width()), atLeastMinimum(size.height()));
    }
    return size;
}

QPointF anchorPoint(Anchor anchor, QSizeF size)
{
    switch (anchor) {
    case Anchor::topLeft:
        return {0, 0};
    case Anchor::topRight:
        return {size.width(), 0};
    case Anchor::bottomLeft:
        return {0, size.height()};
    case Anchor::bottomRight:
        return {size.width(), size.height()};
    case Anchor::centreLeft:
        return {0, size.height() / 2};
    case Anchor::centreRight:
        return {size.width(), size.height() / 2};
    }
    return {};
}

QPointF anchoredOffset(Anchor anchor, QPointF offset, QSizeF size, QSizeF newSize, double angle)
{
    // The element turns about its centre, so the anchor is taken relative to the centre, turned,
    // and added back to get its place outside the element's own frame.
    const QPointF kept =
        offset + halfOf(size) + turnedBy(anchorPoint(anchor, size) - halfOf(size), angle);
    // Solves the same equation for the offset with the new size. At angle 0, an element at (10,
    // 10) of 100 x 50 shrunk to 80 x 40 with anchor bottomRight keeps (110, 60) and moves to (30,
    // 20).
    return kept - halfOf(newSize) - turnedBy(anchorPoint(anchor, newSize) - halfOf(newSize), angle);
}

} // namespace zt::penrova::PenrovaResize
