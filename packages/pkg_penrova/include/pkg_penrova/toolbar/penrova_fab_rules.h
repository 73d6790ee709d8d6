#pragma once

#include "pkg_penrova/enums/penrova_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt::penrova {

class ElementModel;

// What the floating toolbar knows when it decides what it offers: the page count, the selected
// element (its kind, id and the number of children of its parent) and whether a text
// controller is set.
struct FabFacts
{
    int pageCount = 0;
    std::optional<ElementType> selected = std::nullopt;
    QString selectedId = {};
    int parentChildCount = 0;
    bool textController = false;

    // The facts of a selected model (none: nothing selected).
    static FabFacts of(int pageCount, const ElementModel *selected, bool textController);
};

// The entries of the toolbar's two rows, in the order the rows list them.
enum class FabEntry {
    hostActions,
    richTextToolbar,
    clearCanvas,
    removeElements,
    removePage,
    snapToggle,
    zoomToggle,
    zoomIn,
    zoomOut,
    duplicate,
    restoreAspectRatio,
    straighten,
    group,
    ungroup,
    layerOrder,
    reload,
    reformat,
    addPage,
    addGrid,
    addLine,
    addPlaceholder,
    addRectangle,
    addEllipse,
    addCircle,
    addTriangle,
    addImage,
    addText,
};

// The toolbar's tests, each over the facts alone.
namespace FabRules {

bool textEditingToolbar(const FabFacts &facts);
bool zoomToggle(const FabFacts &facts);
bool duplicateElements(const FabFacts &facts);
bool removePage(const FabFacts &facts);
bool snapToggle(const FabFacts &facts);
bool restoreImageAspectRatio(const FabFacts &facts);
bool groupElements(const FabFacts &facts);
bool ungroupElements(const FabFacts &facts);
bool lowerElements(const FabFacts &facts);
bool addPage(const FabFacts &facts);
bool addCircle(const FabFacts &facts);

// The lower row (host actions, rich-text toolbar, commands) and the upper row (the adds).
QList<FabEntry> lowerRow(const FabFacts &facts);
QList<FabEntry> upperRow(const FabFacts &facts);

// The entry's name as the tests and traces spell it ("clearCanvas").
QString nameOf(FabEntry entry);

} // namespace FabRules

} // namespace zt::penrova
