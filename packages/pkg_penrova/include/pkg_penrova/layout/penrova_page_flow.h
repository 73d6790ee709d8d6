#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace zt::penrova {

class CanvasModel;

// The pages laid out in rows that wrap at the available width, 20 apart and 10 in from the
// edges; a dragged page keeps its place and opens a gap before the page it is over.
namespace PenrovaPageFlow {

inline constexpr double kGap = 20.0;
inline constexpr double kEdge = 10.0;

struct Page
{
    QString id;
    QPointF offset;
    QSizeF size;
};

// The first selected element while something is selected: where it is, and its place in the
// page list (-1 when it is no page).
struct Dragged
{
    QString id;
    QPointF offset;
    QSizeF size;
    int pageIndex = -1;
};

struct Input
{
    QSizeF available;
    QList<Page> pages;
    std::optional<Dragged> dragged;
    // The drag and target indexes of the last flow: kept until a page is hit.
    int dragIndex = 0;
    int targetIndex = 0;
};

struct Result
{
    // One per page; a dragged page keeps its own.
    QList<QPointF> offsets;
    QSizeF layoutSize;
    int dragIndex = 0;
    int targetIndex = 0;
};

// The flow of the pages in the available size.
Result flow(const Input &input);
// The layout size from the stored page positions (a document read with skipLayout).
QSizeF storedLayoutSize(const QSizeF &available, const QList<Page> &pages);

// The canvas model's pages flowed through their models: available size recorded, a
// skipLayout read first sized from its stored positions and the flag cleared, offsets set
// through the setters, the layout size set. The indexes carry from one flow to the next;
// nothing without a root.
std::optional<Result> apply(CanvasModel &canvas, QSizeF available, int dragIndex, int targetIndex);

} // namespace PenrovaPageFlow

} // namespace zt::penrova
