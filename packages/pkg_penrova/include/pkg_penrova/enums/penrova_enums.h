#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace zt::penrova {

// The kinds of element of a layout, in declaration order; the stored name is the member's.
enum class ElementType {
    circle,
    container,
    ellipse,
    grid,
    group,
    image,
    line,
    none,
    page,
    placeholder,
    rectangle,
    penrova,
    text,
    triangle,
};

// The direction of a line across its box.
enum class LineMode { north, north_east, east, south_east };
// Vertical placement of text in its box.
enum class VerticalAlignment { top, middle, bottom };
// Clipping of an image: round clips to the oval of the box.
enum class ImageClipMode { square, round };
// How an image is fitted into its box.
enum class ElementImageFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
// Horizontal alignment of text lines.
enum class TextAlign { left, right, center, justify, start, end };
// End of open strokes.
enum class StrokeCap { butt, round, square };

// A stored name that is not one of its enumeration's.
class UnknownNameError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The stored name of a value ("north_east").
template <typename E>
QString storedName(E value)
{
    return enumName(value);
}

// The value of a stored name; UnknownNameError for any other text.
template <typename E>
E fromName(const QString &name)
{
    if (const std::optional<E> value = enumFromName<E>(name))
        return *value;
    throw UnknownNameError(
        QString(u'"' + name + u"\" is no " + QLatin1String(EnumNames<E>::type)).toStdString());
}

// The text form: the enumeration's name, a point and the value's name ("ElementType.circle").
template <typename E>
QString toString(E value)
{
    return enumToString(value);
}

// The label of a kind in the editor's language ("Cirkel", "Circle").
QString translate(ElementType type, const penrova_l10n::PenrovaText &text);

ZTIcons toIcon(LineMode mode);
ZTIcons toIcon(VerticalAlignment alignment);

} // namespace zt::penrova

namespace zt {

template <>
struct EnumNames<penrova::ElementType>
{
    static constexpr const char *type = "ElementType";
    static constexpr std::array<const char *, 14> members{
        "circle", "container", "ellipse",     "grid",      "group",   "image", "line",
        "none",   "page",      "placeholder", "rectangle", "penrova", "text",  "triangle"};
};
template <>
struct EnumNames<penrova::LineMode>
{
    static constexpr const char *type = "LineMode";
    static constexpr std::array<const char *, 4> members{"north", "north_east", "east",
                                                         "south_east"};
};
template <>
struct EnumNames<penrova::VerticalAlignment>
{
    static constexpr const char *type = "VerticalAlignment";
    static constexpr std::array<const char *, 3> members{"top", "middle", "bottom"};
};
template <>
struct EnumNames<penrova::ImageClipMode>
{
    static constexpr const char *type = "ImageClipMode";
    static constexpr std::array<const char *, 2> members{"square", "round"};
};
template <>
struct EnumNames<penrova::ElementImageFit>
{
    static constexpr const char *type = "ElementImageFit";
    static constexpr std::array<const char *, 7> members{
        "fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"};
};
template <>
struct EnumNames<penrova::TextAlign>
{
    static constexpr const char *type = "TextAlign";
    static constexpr std::array<const char *, 6> members{"left",    "right", "center",
                                                         "justify", "start", "end"};
};
template <>
struct EnumNames<penrova::StrokeCap>
{
    static constexpr const char *type = "StrokeCap";
    static constexpr std::array<const char *, 3> members{"butt", "round", "square"};
};

} // namespace zt
