/*
 * Works out which editors a properties panel offers for an element and how they are grouped.
 * PanelFacts::of copies the relevant flags out of an element into a plain value, shows answers for
 * one editor from those facts alone, and shapeOf runs the editors through shows and files the
 * visible ones under the section that sectionOf gives. The objects section stands apart: it is
 * measured in rows, from the number of children on the page, and holds no editors. Nothing is kept
 * between calls, so equal facts give an equal shape.
 */
#include "pkg_penrova/panel/penrova_panel_rules.h"

#include "pkg_penrova/models/element_model.h"

#include <initializer_list>

namespace zt::penrova {

namespace {

using PE = PanelEditor;
using PT = ElementType;

bool kindIsOneOf(PT type, std::initializer_list<PT> kinds)
{
    for (const PT kind : kinds) {
        if (kind == type)
            return true;
    }
    return false;
}

} // namespace

// The decision table, one case per rule: "unlocked" is `locked` false; "not locked for a flag"
// is neither `locked` nor that flag.
bool PanelRules::shows(PanelEditor editor, const PanelFacts &f)
{
    switch (editor) {
    case PE::name:
        return f.type != PT::page && !f.locked;
    case PE::staticText:
    case PE::verticalAlignment:
        return f.type == PT::text;
    case PE::offsetLeft:
        return f.type != PT::page && f.withMove && !f.locked && !f.lockMovementX;
    case PE::offsetTop:
        return f.type != PT::page && f.withMove && !f.locked && !f.lockMovementY;
    case PE::sizeWidth:
    case PE::sizeHeight:
        // A page is answered before the lock tests, so its width and height stay visible even with
        // `locked` or `lockSizing` set.
        if (f.type == PT::page)
            return true;
        if (kindIsOneOf(f.type, {PT::circle, PT::group}))
            return false;
        return f.withSize && !f.locked && !f.lockSizing;
    case PE::radius:
        return kindIsOneOf(f.type, {PT::circle, PT::image, PT::rectangle, PT::text});
    case PE::startAngle:
    case PE::endAngle:
        return f.type == PT::circle;
    case PE::angle:
        return f.type != PT::page && f.withRotate && !f.locked && !f.lockRotation;
    case PE::scale:
        return !kindIsOneOf(f.type, {PT::page, PT::container}) && !f.locked && !f.lockScaling;
    case PE::spacing:
        return kindIsOneOf(f.type, {PT::grid, PT::image, PT::text});
    case PE::imageAlpha:
    case PE::imageFit:
    case PE::imageClipMode:
        return f.type == PT::image;
    case PE::imageOffsetLeft:
    case PE::imageOffsetTop:
    case PE::imageScale:
        // Offset and scale of the picture show up for fit `none` alone; switching to `cover`, for
        // instance, removes all three editors.
        return f.type == PT::image && f.imageFit == ElementImageFit::none;
    case PE::imageUseTrimbox:
        return f.type == PT::image && f.trimbox.isNotEmpty();
    case PE::imagePageIndex:
        // A single page leaves nothing to choose, so the index appears from a pageCount of 2.
        return f.type == PT::image && f.pageCount > 1;
    case PE::strokeWidth:
    case PE::strokeColor:
    case PE::strokeTint:
    case PE::strokeAlpha:
        return kindIsOneOf(f.type, {PT::circle, PT::ellipse, PT::image, PT::line, PT::rectangle,
                                    PT::text, PT::triangle}) &&
               !f.locked;
    case PE::lineMode:
        return f.type == PT::line;
    case PE::strokeCap:
        return kindIsOneOf(f.type, {PT::line, PT::circle}) && !f.locked;
    case PE::fillColor:
    case PE::fillTint:
    case PE::fillAlpha:
        return kindIsOneOf(f.type, {PT::circle, PT::ellipse, PT::image, PT::page, PT::placeholder,
                                    PT::rectangle, PT::text, PT::triangle}) &&
               !f.locked;
    case PE::lockSizing:
        // The lock editors do not test their own flag. With `lockSizing` set, a rectangle loses
        // its width and height editors but keeps this one, so the flag can still be cleared;
        // `locked` hides both.
        return !kindIsOneOf(f.type, {PT::page, PT::container}) && f.withSize && !f.locked;
    case PE::lockMovementX:
    case PE::lockMovementY:
    case PE::lockRotation:
    case PE::lockScaling:
        return !kindIsOneOf(f.type, {PT::page, PT::container}) && !f.locked;
    }
    // The switch has no default label, which lets a compiler warn about an enumerator without a
    // case. A value outside the enumeration ends here and stays hidden.
    return false;
}

// The copy of the stored properties has to come first: the element's own answers for move, size
// and rotate then overwrite the three stored flags.
PanelFacts PanelFacts::of(const ElementModel &element)
{
    PanelFacts facts = of(element.properties());
    facts.withMove = element.withMove();
    facts.withSize = element.withSize();
    facts.withRotate = element.withRotate();
    const ElementModel *page = element.getPage();
    // -1 stands for "no page", 0 for a page without children; shapeOf turns both into zero rows.
    facts.pageChildren = page ? int(page->children().size()) : -1;
    return facts;
}

// Designated initializers must keep the order in which PanelFacts declares its fields, and a field
// left out here would silently take its default.
PanelFacts PanelFacts::of(const ElementProperties &p, int pageChildren)
{
    return PanelFacts{.type = p.type,
                      .locked = p.locked,
                      .lockMovementX = p.lockMovementX,
                      .lockMovementY = p.lockMovementY,
                      .lockRotation = p.lockRotation,
                      .lockScaling = p.lockScaling,
                      .lockSizing = p.lockSizing,
                      .withMove = p.withMove,
                      .withSize = p.withSize,
                      .withRotate = p.withRotate,
                      .imageFit = p.imageFit,
                      .pageCount = p.pageCount,
                      .trimbox = p.trimbox,
                      .pageChildren = pageChildren};
}

// The result is a reference, so the empty list has to be static to outlive the call. A list taken
// from `editors` is valid only as long as this shape is.
const QList<PanelEditor> &PanelShape::shown(PanelSection section) const
{
    static const QList<PanelEditor> none;
    const int index = int(section);
    return index < int(editors.size()) ? editors[size_t(index)] : none;
}

namespace PanelRules {

// The comparisons rest on the declaration order of PanelEditor: each bound is the last editor of
// its section, and whatever follows fillAlpha counts as a lock. A new editor must be declared
// inside its section's range, or it lands under the wrong heading.
PanelSection sectionOf(PanelEditor editor)
{
    if (editor <= PE::sizeHeight)
        return PanelSection::common;
    if (editor <= PE::imagePageIndex)
        return PanelSection::decorations;
    if (editor <= PE::strokeCap)
        return PanelSection::stroke;
    if (editor <= PE::fillAlpha)
        return PanelSection::fill;
    return PanelSection::locks;
}

// Editors come out in declaration order. For the objects section the list is empty, since its
// content is rows.
QList<PanelEditor> editorsOf(PanelSection section)
{
    QList<PanelEditor> out;
    for (int i = 0; i < kPanelEditorCount; ++i) {
        if (sectionOf(PE(i)) == section && section != PanelSection::objects)
            out.append(PE(i));
    }
    return out;
}

PanelShape shapeOf(const PanelFacts &facts)
{
    PanelShape shape;
    for (int i = 0; i < kPanelEditorCount; ++i) {
        const PE editor = PE(i);
        if (shows(editor, facts))
            shape.editors[size_t(sectionOf(editor))].append(editor);
    }
    shape.objectRows = std::max(facts.pageChildren, 0);
    for (size_t s = 0; s < shape.editors.size(); ++s)
        shape.enabled[s] = !shape.editors[s].isEmpty();
    // Must follow the loop, which has just set this entry to false because the objects section has
    // no editors.
    shape.enabled[size_t(PanelSection::objects)] = shape.objectRows > 0;
    return shape;
}

QString title(PanelSection section, const penrova_l10n::PenrovaText &texts)
{
    switch (section) {
    case PanelSection::common:
        return texts.sectionCommon();
    case PanelSection::decorations:
        return texts.sectionDecorations();
    case PanelSection::stroke:
        return texts.sectionStroke();
    case PanelSection::fill:
        return texts.sectionFill();
    case PanelSection::locks:
        return texts.sectionLocks();
    case PanelSection::objects:
        return texts.sectionObjects();
    }
    return {};
}

// Keeps at most one section open after a valid tap: `out` starts all false and only the tapped
// entry can become true. With section 0 open, tapping closed section 2 leaves just 2 open; tapping
// 2 again, with wasExpanded true, closes everything. An index out of range returns the old state
// unchanged.
std::array<bool, kPanelSectionCount> tapped(const std::array<bool, kPanelSectionCount> &expanded,
                                            int index, bool wasExpanded)
{
    std::array<bool, kPanelSectionCount> out{};
    if (index >= 0 && index < kPanelSectionCount)
        out[size_t(index)] = !wasExpanded;
    else
        out = expanded;
    return out;
}

ZTIcons kindIcon(ElementType type)
{
    using namespace ZTLayoutIcons;
    switch (type) {
    case PT::circle:
        return shapeCircle;
    case PT::container:
        return shapeContainer;
    case PT::ellipse:
        return shapeEllipse;
    case PT::grid:
        return shapeGrid;
    case PT::group:
        return shapeGroup;
    case PT::image:
        return shapeImage;
    case PT::line:
        return shapeLine;
    case PT::none:
        return shapeNone;
    case PT::page:
        return shapePage;
    case PT::placeholder:
        return shapePlaceholder;
    case PT::rectangle:
        return shapeRectangle;
    case PT::penrova:
        return shapeBlank;
    case PT::text:
        return shapeText;
    case PT::triangle:
        return shapeTriangle;
    }
    return shapeNone;
}

QString kindName(ElementType type)
{
    return storedName(type);
}

} // namespace PanelRules

} // namespace zt::penrova
