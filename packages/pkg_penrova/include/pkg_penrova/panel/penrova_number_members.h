#pragma once

#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova/panel/penrova_panel_rules.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QString>

#include <optional>
#include <span>

namespace zt::penrova {

class ElementModel;

// What a numeric editor edits: whole numbers or real numbers.
enum class NumberMemberKind { whole, real };

// The range of an editor for one element (the image offsets and the page depend on it).
struct NumberBounds
{
    double minimum = 0;
    double maximum = 0;
    bool operator==(const NumberBounds &) const = default;
};

// One numeric editor of the panel: everything in which the twenty differ. The picker shows
// `shown`, steps by `step` (a click) and `repeatStep` (the wheel, a held button) within
// `bounds`; the dialog starts with `initialText`; a new value goes through `apply`, which
// clamps it into the bounds first.
struct NumberMember
{
    PanelEditor editor;
    penrova_l10n::PenrovaText::Member label;
    // The row's label starts with a bullet and a blank; the dialog's title has none.
    bool bullet = false;
    NumberMemberKind kind = NumberMemberKind::real;
    double step = 0.1;
    double repeatStep = 1.0;
    int decimals = 1;
    // The stored value (for a circle's radius its width; the page counted from 1).
    double (*value)(const ElementProperties &) = nullptr;
    NumberBounds (*bounds)(const ElementProperties &) = nullptr;
    // The dialog starts with the value rounded to one decimal, else with all its digits.
    bool roundedInitial = false;
    void (*setter)(ElementModel &, double) = nullptr;

    // The value as the picker shows it: a real rounded to one decimal, a whole number as it is.
    double shown(const ElementProperties &properties) const;
    QString initialText(const ElementProperties &properties) const;
    // Clamps the value into the element's bounds (a whole one rounded too) and calls the
    // setter; the setter reads the other coordinate or the colour channels at this moment.
    void apply(ElementModel &element, double value) const;
    double clamped(const ElementProperties &properties, double value) const;
    QString labelText(const penrova_l10n::PenrovaText &texts) const;
    QString titleText(const penrova_l10n::PenrovaText &texts) const;
};

namespace NumberMembers {

// The twenty, in panel order.
std::span<const NumberMember> all();
// The member of a numeric editor, else null.
const NumberMember *of(PanelEditor editor);

} // namespace NumberMembers

} // namespace zt::penrova
