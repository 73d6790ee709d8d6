#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>

#include <array>
#include <functional>

namespace zt::penrova {

// The geometry of resizing one element by one of its eight handles, without a model: where the
// handles lie, the size a drag proposes, its snap and the offset that keeps the point opposite
// the handle where it was on the page, also when the element is turned.
namespace PenrovaResize {

enum class Handle {
    topLeft,
    topRight,
    bottomRight,
    bottomLeft,
    topCentre,
    rightCentre,
    bottomCentre,
    leftCentre
};
// The point a handle keeps in place.
enum class Anchor { topLeft, topRight, bottomLeft, bottomRight, centreLeft, centreRight };

inline constexpr double kMinimum = 14.0;
inline constexpr double kSnapReach = 5.0;
inline constexpr double kHandleRoom = 6.0;

// The corners first, then the side handles, in the order they are stacked.
inline constexpr std::array<Handle, 8> kHandles = {
    Handle::topLeft,   Handle::topRight,    Handle::bottomRight,  Handle::bottomLeft,
    Handle::topCentre, Handle::rightCentre, Handle::bottomCentre, Handle::leftCentre};

Qt::CursorShape cursorOf(Handle handle);
Anchor anchorOf(Handle handle);
bool isCorner(Handle handle);
const char *nameOf(Handle handle);

// A handle's box in the element's own frame (its box starting at 0, 0), for an element of
// that size at a handle scale k: t = 6 / k thick in the band of t around the box.
QRectF handleBox(Handle handle, QSizeF size, double k);
// The handles shown: the four corners, and the side ones when the element has them.
QList<Handle> shownHandles(bool sideHandles);

// A snap correction component counts only when 0 < |c| < 5.
double usable(double correction);

struct Drag
{
    Handle handle = Handle::bottomRight;
    // The pointer's displacement in the element's own frame since the press.
    QPointF delta;
    QPointF startOffset;
    QSizeF startSize;
    // The element's offset now.
    QPointF offset;
    bool withAspectRatio = false;
    double angle = 0.0;
};

// The size a drag proposes before its snap, and the point of the candidate box the snap
// looks at.
struct Candidate
{
    QSizeF size;
    QPointF snapPoint;
    // How a snap correction (sx, sy) changes the size: +1 grows, -1 shrinks, 0 leaves it.
    QPointF sign;
};
Candidate candidate(const Drag &drag);

// The new size: the candidate, the aspect ratio of a corner, the snap (asked of `snapAt` only
// for an unturned element without a fixed ratio) and the minimum again on the three handles
// that keep it.
QSizeF newSize(const Drag &drag, const std::function<QPointF(QPointF)> &snapAt);

// The point of a box of that size an anchor names.
QPointF anchorPoint(Anchor anchor, QSizeF size);
// The offset of a box of the new size whose anchor lies on the page where the anchor of the
// box at (offset, size) lies, both turned by the angle about their centres.
QPointF anchoredOffset(Anchor anchor, QPointF offset, QSizeF size, QSizeF newSize, double angle);

} // namespace PenrovaResize

} // namespace zt::penrova
