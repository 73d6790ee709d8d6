/*
 * Maps the enums to what the user sees: element types to localised names through a table, line
 * modes and vertical alignments to icons through switches.
 */
#include "pkg_penrova/enums/penrova_enums.h"

namespace zt::penrova {

QString translate(ElementType type, const penrova_l10n::PenrovaText &text)
{
    using T = penrova_l10n::PenrovaText;
    // The enum's number is the index, so the entries must follow the order of ElementType: 0 gives
    // elementCircle, 8 elementPage. Indexing is unchecked, so a type numbered 14 or more would
    // read past the end.
    static constexpr std::array<T::Member, 14> labels{
        &T::elementCircle, &T::elementContainer,   &T::elementEllipse,   &T::elementGrid,
        &T::elementGroup,  &T::elementImage,       &T::elementLine,      &T::elementNone,
        &T::elementPage,   &T::elementPlaceholder, &T::elementRectangle, &T::elementPenrova,
        &T::elementText,   &T::elementTriangle};
    return (text.*labels[static_cast<size_t>(type)])();
}

ZTIcons toIcon(LineMode mode)
{
    switch (mode) {
    case LineMode::north:
        return ZTLayoutIcons::lineNorth;
    case LineMode::north_east:
        return ZTLayoutIcons::lineNorthEast;
    case LineMode::east:
        return ZTLayoutIcons::lineEast;
    case LineMode::south_east:
        // Leaving the switch here gives the function a return on every path.
        break;
    }
    return ZTLayoutIcons::lineSouthEast;
}

ZTIcons toIcon(VerticalAlignment alignment)
{
    switch (alignment) {
    case VerticalAlignment::top:
        return ZTLayoutIcons::verticalAlignTop;
    case VerticalAlignment::middle:
        return ZTLayoutIcons::verticalAlignCenter;
    case VerticalAlignment::bottom:
        break;
    }
    return ZTLayoutIcons::verticalAlignBottom;
}

} // namespace zt::penrova
