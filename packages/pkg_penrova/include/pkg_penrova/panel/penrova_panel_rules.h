#pragma once

#include "pkg_penrova/enums/penrova_enums.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova/vo/element_properties.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>

#include <array>

namespace zt::penrova {

class ElementModel;

// The property panel's six sections, in their order.
enum class PanelSection { common, decorations, stroke, fill, locks, objects };
inline constexpr int kPanelSectionCount = 6;

// Every editor of the panel's first five sections, in section order and within a section top
// to bottom. The Objects section holds one row per element of the page instead.
enum class PanelEditor {
    name,
    staticText,
    offsetLeft,
    offsetTop,
    sizeWidth,
    sizeHeight,
    radius,
    startAngle,
    endAngle,
    angle,
    scale,
    spacing,
    imageAlpha,
    verticalAlignment,
    imageFit,
    imageOffsetLeft,
    imageOffsetTop,
    imageScale,
    imageClipMode,
    imageUseTrimbox,
    imagePageIndex,
    strokeWidth,
    strokeColor,
    strokeTint,
    strokeAlpha,
    lineMode,
    strokeCap,
    fillColor,
    fillTint,
    fillAlpha,
    lockSizing,
    lockMovementX,
    lockMovementY,
    lockRotation,
    lockScaling,
};
inline constexpr int kPanelEditorCount = 35;

// What the decision table reads of the selected element: its record's kind, locks, image fit,
// page count and trim box, the model's selection-dependent flags, and how many elements its
// page holds (-1 without a page).
struct PanelFacts
{
    ElementType type = ElementType::none;
    bool locked = false;
    bool lockMovementX = false;
    bool lockMovementY = false;
    bool lockRotation = false;
    bool lockScaling = false;
    bool lockSizing = false;
    bool withMove = false;
    bool withSize = false;
    bool withRotate = false;
    ElementImageFit imageFit = ElementImageFit::contain;
    int pageCount = 1;
    PdfRect trimbox = {};
    int pageChildren = -1;

    static PanelFacts of(const ElementModel &element);
    // A record as if selected (withMove, withSize and withRotate as stored), on a page of
    // `pageChildren` elements.
    static PanelFacts of(const ElementProperties &properties, int pageChildren = -1);
};

// What the panel shows for one element: the editors of each of the first five sections in
// order, how many rows Objects has, and which headers are enabled. Two equal shapes show the
// same rows, so the panel refreshes them in place instead of making them anew.
struct PanelShape
{
    std::array<QList<PanelEditor>, 5> editors;
    int objectRows = 0;
    std::array<bool, kPanelSectionCount> enabled{};

    const QList<PanelEditor> &shown(PanelSection section) const;
    bool operator==(const PanelShape &) const = default;
};

namespace PanelRules {

PanelSection sectionOf(PanelEditor editor);
// The section's editors in their order, shown or not.
QList<PanelEditor> editorsOf(PanelSection section);
// Whether the editor is shown for the element.
bool shows(PanelEditor editor, const PanelFacts &facts);
PanelShape shapeOf(const PanelFacts &facts);
// The section's title in a language.
QString title(PanelSection section, const penrova_l10n::PenrovaText &texts);

// The accordion: every section closed, then the tapped one the opposite of the flag the list
// reported for it. At most one section stays open.
std::array<bool, kPanelSectionCount> tapped(const std::array<bool, kPanelSectionCount> &expanded,
                                            int index, bool wasExpanded);

// A kind's icon in the Objects rows and its stored name ("rectangle"), shown for an element
// without a name.
ZTIcons kindIcon(ElementType type);
QString kindName(ElementType type);

} // namespace PanelRules

} // namespace zt::penrova
