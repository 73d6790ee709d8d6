/*
 * Chooses the floating buttons shown around the canvas and their order. FabFacts::of reduces the
 * selection to a few plain values, the predicates in FabRules each answer one question about them,
 * and lowerRow and upperRow turn the answers into lists of entries. Text editing overrides the
 * rest: while it is active, the lower row shrinks to the host actions and the rich text toolbar,
 * and the upper row is empty. Several entries share a predicate, so changing one rule can move
 * more than one button.
 */
#include "pkg_penrova/toolbar/penrova_fab_rules.h"

#include "pkg_penrova/models/element_model.h"
#include <array>

namespace zt::penrova {

FabFacts FabFacts::of(int pageCount, const ElementModel *selected, bool textController)
{
    FabFacts facts{.pageCount = pageCount, .textController = textController};
    // With nothing selected the type stays unset, which the predicates rely on; page count and
    // text controller are still filled in.
    if (!selected)
        return facts;
    facts.selected = selected->type();
    facts.selectedId = selected->properties().id;
    const ElementModel *parent = selected->parentModel();
    // 0 means the element has no parent, which lowerElements keeps apart from 1, an only child.
    facts.parentChildCount = parent ? static_cast<int>(parent->children().size()) : 0;
    return facts;
}

namespace FabRules {

namespace {

bool is(const FabFacts &facts, ElementType type)
{
    // An empty optional equals no type, so this is false when nothing is selected.
    return facts.selected == type;
}

bool elementNotPage(const FabFacts &facts)
{
    return facts.selected && *facts.selected != ElementType::page;
}

} // namespace

bool textEditingToolbar(const FabFacts &facts)
{
    // Both conditions are needed: a controller left over while another type is selected does not
    // bring up the toolbar.
    return is(facts, ElementType::text) && facts.textController;
}

bool zoomToggle(const FabFacts &facts)
{
    return facts.pageCount >= 1 && !textEditingToolbar(facts);
}

bool duplicateElements(const FabFacts &facts)
{
    return elementNotPage(facts) && !textEditingToolbar(facts);
}

bool removePage(const FabFacts &facts)
{
    return is(facts, ElementType::page) && !textEditingToolbar(facts);
}

bool snapToggle(const FabFacts &facts)
{
    return facts.pageCount >= 1 && elementNotPage(facts) && !textEditingToolbar(facts);
}

bool restoreImageAspectRatio(const FabFacts &facts)
{
    return is(facts, ElementType::image);
}

bool groupElements(const FabFacts &facts)
{
    return is(facts, ElementType::container) && !textEditingToolbar(facts);
}

bool ungroupElements(const FabFacts &facts)
{
    return is(facts, ElementType::group) && !textEditingToolbar(facts);
}

bool lowerElements(const FabFacts &facts)
{
    // An only child has no sibling to be moved behind or in front of, so a count of 1 hides the
    // entry. An element without a parent has count 0 and keeps it.
    return elementNotPage(facts) && facts.parentChildCount != 1 && !textEditingToolbar(facts);
}

// Needs neither a page nor a selection, so an empty canvas still offers a way to get its first
// page.
bool addPage(const FabFacts &facts)
{
    return !textEditingToolbar(facts);
}

// A selected page is enough here, unlike in duplicateElements. The answer governs all the element
// entries of upperRow, not just the circle.
bool addCircle(const FabFacts &facts)
{
    return facts.selected.has_value() && !textEditingToolbar(facts);
}

// The order of the add calls is the order of the buttons, which is why the same predicate is asked
// more than once. With one page and no selection the row is hostActions, clearCanvas, zoomToggle,
// zoomIn, zoomOut, reload, reformat.
QList<FabEntry> lowerRow(const FabFacts &facts)
{
    QList<FabEntry> row{FabEntry::hostActions};
    const auto add = [&row](bool shown, std::initializer_list<FabEntry> entries) {
        if (shown)
            row.append(entries);
    };
    add(textEditingToolbar(facts), {FabEntry::richTextToolbar});
    add(zoomToggle(facts), {FabEntry::clearCanvas});
    add(duplicateElements(facts), {FabEntry::removeElements});
    add(removePage(facts), {FabEntry::removePage});
    add(snapToggle(facts), {FabEntry::snapToggle});
    add(zoomToggle(facts), {FabEntry::zoomToggle, FabEntry::zoomIn, FabEntry::zoomOut});
    add(duplicateElements(facts), {FabEntry::duplicate});
    add(restoreImageAspectRatio(facts), {FabEntry::restoreAspectRatio});
    add(duplicateElements(facts), {FabEntry::straighten});
    add(groupElements(facts), {FabEntry::group});
    add(ungroupElements(facts), {FabEntry::ungroup});
    add(lowerElements(facts), {FabEntry::layerOrder});
    add(zoomToggle(facts), {FabEntry::reload, FabEntry::reformat});
    return row;
}

QList<FabEntry> upperRow(const FabFacts &facts)
{
    QList<FabEntry> row;
    if (addPage(facts))
        row.append(FabEntry::addPage);
    if (addCircle(facts)) {
        row.append({FabEntry::addGrid, FabEntry::addLine, FabEntry::addPlaceholder,
                    FabEntry::addRectangle, FabEntry::addEllipse, FabEntry::addCircle,
                    FabEntry::addTriangle, FabEntry::addImage, FabEntry::addText});
    }
    return row;
}

QString nameOf(FabEntry entry)
{
    // Indexed by the numeric value of the entry, so the names must stand in the order of FabEntry.
    // The size is fixed by hand: a name too many fails to compile, while one too few leaves a null
    // pointer at the end.
    static constexpr std::array<const char *, 27> kNames{"hostActions",
                                                         "richTextToolbar",
                                                         "clearCanvas",
                                                         "removeElements",
                                                         "removePage",
                                                         "snapToggle",
                                                         "zoomToggle",
                                                         "zoomIn",
                                                         "zoomOut",
                                                         "duplicate",
                                                         "restoreAspectRatio",
                                                         "straighten",
                                                         "group",
                                                         "ungroup",
                                                         "layerOrder",
                                                         "reload",
                                                         "reformat",
                                                         "addPage",
                                                         "addGrid",
                                                         "addLine",
                                                         "addPlaceholder",
                                                         "addRectangle",
                                                         "addEllipse",
                                                         "addCircle",
                                                         "addTriangle",
                                                         "addImage",
                                                         "addText"};
    const auto i = static_cast<size_t>(entry);
    // A value beyond the table, including a negative one that the cast makes huge, gives a null
    // string instead of reading past the array.
    return i < kNames.size() ? QLatin1String(kNames[i]) : QString();
}

} // namespace FabRules

} // namespace zt::penrova
