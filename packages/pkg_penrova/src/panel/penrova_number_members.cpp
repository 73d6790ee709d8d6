/*
 * Describes the panel's numeric inputs as a table and provides the operations that work on a row.
 * Each row ties an editor to a label, a reader, bounds and a setter. For display, a value is read
 * from the properties and turned into a number or text; for input, apply checks and clamps the
 * number and hands it to the row's setter. That setter calls the ElementModel, which notifies and
 * records the edit. Bounds are asked for on each use, because some depend on the element's current
 * properties.
 */
#include "pkg_penrova/panel/penrova_number_members.h"

#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/panel/penrova_property_values.h"

#include <algorithm>
#include <cmath>

namespace zt::penrova {

namespace {

using PText = penrova_l10n::PenrovaText;
using PV = ElementProperties;
namespace Values = PropertyValues;

constexpr NumberBounds kOffsetBounds{-999.0, 999.0};
constexpr NumberBounds kSizeBounds{0.0, 999.0};
constexpr NumberBounds kChannelBounds{0.0, 255.0};

// The fixed bounds take the properties only to have the signature that the rows with varying
// bounds need.
NumberBounds fixedOffset(const PV &)
{
    return kOffsetBounds;
}
NumberBounds fixedSize(const PV &)
{
    return kSizeBounds;
}
NumberBounds fixedChannel(const PV &)
{
    return kChannelBounds;
}

// Plus and minus half the image's pixel size: 0 to 0 for an image not measured yet.
NumberBounds imageHalfWidth(const PV &p)
{
    // An image 800 wide may shift from -400 to 400. A negative width counts as 0, which keeps the
    // minimum from rising above the maximum.
    const double half = std::max(p.imageSize.width(), 0.0) / 2;
    return {-half, half};
}
NumberBounds imageHalfHeight(const PV &p)
{
    const double half = std::max(p.imageSize.height(), 0.0) / 2;
    return {-half, half};
}

int wholeOf(double value)
{
    // Halves round away from zero, so 127.5 becomes 128.
    return int(std::lround(value));
}

// The twenty members. Spacing starts at 0.0: a minimum of -0.0 only printed "-0.0".
const NumberMember kNumberMembers[] = {
    {.editor = PanelEditor::offsetLeft,
     .label = &PText::offsetLeft,
     .value = [](const PV &p) { return p.offset.x(); },
     .bounds = fixedOffset,
     .setter =
         [](ElementModel &e, double v) {
             // The model's setter takes a whole point, so the other coordinate is read back from
             // the element at this moment and passed on unchanged.
             e.setOffset({v, e.properties().offset.y()});
         }},
    {.editor = PanelEditor::offsetTop,
     .label = &PText::offsetTop,
     .value = [](const PV &p) { return p.offset.y(); },
     .bounds = fixedOffset,
     .setter =
         [](ElementModel &e, double v) {
             e.setOffset({e.properties().offset.x(), v});
         }},
    {.editor = PanelEditor::sizeWidth,
     .label = &PText::sizeWidth,
     .value = [](const PV &p) { return p.size.width(); },
     .bounds = fixedSize,
     .roundedInitial = true,
     .setter =
         [](ElementModel &e, double v) {
             // As with the offset, the height is read back, so typing a width does not keep the
             // proportions.
             e.setSize({v, e.properties().size.height()});
         }},
    {.editor = PanelEditor::sizeHeight,
     .label = &PText::sizeHeight,
     .value = [](const PV &p) { return p.size.height(); },
     .bounds = fixedSize,
     .roundedInitial = true,
     .setter =
         [](ElementModel &e, double v) {
             e.setSize({e.properties().size.width(), v});
         }},
    {.editor = PanelEditor::radius,
     .label = &PText::radius,
     .value = Values::radiusOf,
     .bounds = fixedSize,
     .roundedInitial = true,
     .setter =
         [](ElementModel &e, double v) {
             // A circle's number is written as both width and height: 40 gives a box of 40 by 40,
             // and the radius property stays untouched. The change thus goes through setSize, with
             // its sizing event for a selected element.
             if (e.type() == ElementType::circle)
                 e.setSize({v, v});
             else
                 e.setRadius(v);
         }},
    {.editor = PanelEditor::startAngle,
     .label = &PText::startAngle,
     .value = [](const PV &p) { return p.startAngle; },
     .bounds =
         [](const PV &) {
             return NumberBounds{0.0, 360.0};
         },
     .setter = [](ElementModel &e, double v) { e.setStartAngle(v); }},
    {.editor = PanelEditor::endAngle,
     .label = &PText::endAngle,
     .value = [](const PV &p) { return p.endAngle; },
     .bounds =
         [](const PV &) {
             return NumberBounds{0.0, 360.0};
         },
     .setter = [](ElementModel &e, double v) { e.setEndAngle(v); }},
    {.editor = PanelEditor::angle,
     .label = &PText::angle,
     .value = [](const PV &p) { return p.angle; },
     .bounds =
         [](const PV &) {
             return NumberBounds{-360.0, 360.0};
         },
     .setter = [](ElementModel &e, double v) { e.setAngle(v); }},
    {.editor = PanelEditor::scale,
     .label = &PText::scale,
     .repeatStep = 0.1,
     .value = [](const PV &p) { return p.scale; },
     .bounds =
         [](const PV &) {
             return NumberBounds{0.1, 2.0};
         },
     .roundedInitial = true,
     .setter = [](ElementModel &e, double v) { e.setScale(v); }},
    {.editor = PanelEditor::spacing,
     .label = &PText::spacing,
     .value = [](const PV &p) { return p.spacing; },
     .bounds =
         [](const PV &) {
             return NumberBounds{0.0, 50.0};
         },
     .roundedInitial = true,
     .setter = [](ElementModel &e, double v) { e.setSpacing(v); }},
    {.editor = PanelEditor::imageAlpha,
     .label = &PText::imageAlpha,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 5,
     .decimals = 2,
     .value = [](const PV &p) { return double(p.imageAlpha); },
     .bounds = fixedChannel,
     .setter = [](ElementModel &e, double v) { e.setImageAlpha(wholeOf(v)); }},
    {.editor = PanelEditor::imageOffsetLeft,
     .label = &PText::imageOffsetLeft,
     .bullet = true,
     .value = [](const PV &p) { return p.imageOffset.x(); },
     .bounds = imageHalfWidth,
     .setter =
         [](ElementModel &e, double v) {
             // The limits follow the image's measured size, so the same input can be clamped
             // differently once the size is known.
             e.setImageOffset({v, e.properties().imageOffset.y()});
         }},
    {.editor = PanelEditor::imageOffsetTop,
     .label = &PText::imageOffsetTop,
     .bullet = true,
     .value = [](const PV &p) { return p.imageOffset.y(); },
     .bounds = imageHalfHeight,
     .setter =
         [](ElementModel &e, double v) {
             e.setImageOffset({e.properties().imageOffset.x(), v});
         }},
    {.editor = PanelEditor::imageScale,
     .label = &PText::scale,
     .bullet = true,
     .repeatStep = 0.1,
     .value = [](const PV &p) { return p.imageScale; },
     .bounds =
         [](const PV &) {
             // Shares its label with the element's scale but writes imageScale, and allows up to
             // 5.0 where that row stops at 2.0.
             return NumberBounds{0.1, 5.0};
         },
     .roundedInitial = true,
     .setter = [](ElementModel &e, double v) { e.setImageScale(v); }},
    {.editor = PanelEditor::imagePageIndex,
     .label = &PText::page,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 1,
     .value = [](const PV &p) { return double(p.pageIndex + 1); },
     .bounds =
         [](const PV &p) {
             // Pages are shown from 1 and stored from 0: index 0 reads as 1, and an input of 3 is
             // stored as 2. A page count of 0 still gives the valid range 1 to 1.
             return NumberBounds{1.0, double(std::max(p.pageCount, 1))};
         },
     .setter = [](ElementModel &e, double v) { e.setPageIndex(wholeOf(v) - 1); }},
    {.editor = PanelEditor::strokeWidth,
     .label = &PText::strokeWidth,
     .value = [](const PV &p) { return p.strokeWidth; },
     .bounds =
         [](const PV &) {
             return NumberBounds{0.0, 10.0};
         },
     .setter = [](ElementModel &e, double v) { e.setStrokeWidth(v); }},
    {.editor = PanelEditor::strokeTint,
     .label = &PText::strokeTint,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 5,
     .decimals = 2,
     .value = [](const PV &p) { return double(p.strokeTint); },
     .bounds = fixedChannel,
     .setter = [](ElementModel &e, double v) { e.setStrokeTint(wholeOf(v)); }},
    {.editor = PanelEditor::strokeAlpha,
     .label = &PText::strokeAlpha,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 5,
     .decimals = 2,
     .value = [](const PV &p) { return double(Values::opacity(p.strokeColor)); },
     .bounds = fixedChannel,
     .setter =
         [](ElementModel &e, double v) {
             // Opacity has no property of its own: it is part of the stroke colour, so the edit is
             // reported under strokeColor.
             e.setStrokeColor(Values::withOpacity(e.properties().strokeColor, wholeOf(v)));
         }},
    {.editor = PanelEditor::fillTint,
     .label = &PText::fillTint,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 5,
     .decimals = 2,
     .value = [](const PV &p) { return double(Values::firstFillTint(p)); },
     .bounds = fixedChannel,
     .setter =
         [](ElementModel &e, double v) {
             // The setter takes the complete list of tints, so the current list is passed through
             // with the new first value.
             e.setFillTints(Values::withFirstFillTint(e.properties().fillTints, wholeOf(v)));
         }},
    {.editor = PanelEditor::fillAlpha,
     .label = &PText::fillAlpha,
     .kind = NumberMemberKind::whole,
     .step = 1,
     .repeatStep = 5,
     .decimals = 2,
     .value = [](const PV &p) { return double(Values::opacity(Values::firstFillColor(p))); },
     .bounds = fixedChannel,
     .setter =
         [](ElementModel &e, double v) {
             // Read with the same function as the shown value, so the opacity on display and the
             // one being changed belong to the same colour.
             const QRgb first = Values::firstFillColor(e.properties());
             e.setFillColors(Values::withFirstFillColor(e.properties().fillColors,
                                                        Values::withOpacity(first, wholeOf(v))));
         }},
};

} // namespace

// Real values go through the panel's display rounding; whole ones are returned as read.
double NumberMember::shown(const ElementProperties &properties) const
{
    const double v = value(properties);
    return kind == NumberMemberKind::real ? PropertyValues::shown(v) : v;
}

QString NumberMember::initialText(const ElementProperties &properties) const
{
    // Whole members print as plain integers here, whatever their decimals say.
    if (kind == NumberMemberKind::whole)
        return QString::number(qint64(std::llround(value(properties))));
    // Rows without roundedInitial start with the text of the unrounded value.
    return PropertyValues::realText(roundedInitial ? shown(properties) : value(properties));
}

double NumberMember::clamped(const ElementProperties &properties, double v) const
{
    const NumberBounds range = bounds(properties);
    // std::clamp is undefined when its maximum is below its minimum, so the maximum is raised to
    // at least the minimum.
    const double inRange = std::clamp(v, range.minimum, std::max(range.minimum, range.maximum));
    return kind == NumberMemberKind::whole ? double(std::lround(inRange)) : inRange;
}

// The entry point for an input. An infinite value is dropped like a NaN and not clamped to a
// bound, so the element keeps what it had.
void NumberMember::apply(ElementModel &element, double v) const
{
    if (!std::isfinite(v))
        return;
    setter(element, clamped(element.properties(), v));
}

QString NumberMember::labelText(const penrova_l10n::PenrovaText &texts) const
{
    const QString title = titleText(texts);
    // Only the label carries the bullet; titleText gives the same words without it.
    return bullet ? QStringLiteral("• ") + title : title;
}

QString NumberMember::titleText(const penrova_l10n::PenrovaText &texts) const
{
    // The label is a pointer to member, looked up in the given texts on each call, so the table
    // itself holds no wording.
    return (texts.*label)();
}

namespace NumberMembers {

std::span<const NumberMember> all()
{
    // A view of the static table, so it stays valid and the caller owns nothing.
    return kNumberMembers;
}

// A linear search by editor that returns a pointer into the static table, or null for an editor
// that has no numeric row.
const NumberMember *of(PanelEditor editor)
{
    for (const NumberMember &member : kNumberMembers) {
        if (member.editor == editor)
            return &member;
    }
    return nullptr;
}

} // namespace NumberMembers

} // namespace zt::penrova
