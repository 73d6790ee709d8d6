#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_core/json_value.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QString>

#include <array>
#include <optional>

// The words of an imposition template: the enumerations whose wire texts a template definition
// stores, their icons, and the table of the definition's 32 keys.
namespace zt::imposition {

enum class ImpositionType { single_sided, double_sided };
enum class Anchor { top, right, bottom, left, center };
enum class Facing { head_to_foot, head_to_head, side_by_side };
enum class FlowDirection { horizontal, vertical };
enum class FlowStart { top_left, bottom_right, top_right, bottom_left };
enum class Location { top_bottom, left_right };
enum class Orientate { north, east, south, west };
enum class Position { portrait, landscape };
enum class OutputDevice { nexpress, jetpress, ricoh, grootformaat };

// The keys of a template definition, in the order of the key table.
enum class ParameterKey {
    output_device,
    sheet_width,
    sheet_height,
    sheet_position,
    page_width,
    page_height,
    page_position,
    imposition_type,
    columns,
    rows,
    bleed,
    horizontal_anchor,
    vertical_anchor,
    horizontal_interspace,
    vertical_interspace,
    fitbox_facing,
    fitbox_orientation,
    fitbox_rotation,
    flow_start,
    flow_direction,
    cropmarks_add,
    cropmarks_length,
    cropmarks_width,
    horizontal_lines,
    vertical_lines,
    sluglines_add,
    sluglines_location,
    proper_pageboxes,
    offset_x,
    offset_y,
    name,
    file_spec,
};
inline constexpr int kParameterCount = 32;

// What a key holds. The gutters are texts as typed; a number keeps the kind it was stored
// with (integer or decimal).
enum class ParameterKind { text, number, boolean, numberList };

// One row of the key table: the one place that names a key's wire text, kind and default.
struct ParameterDefinition
{
    ParameterKey key;
    QString wireKey;
    ParameterKind kind;
    JsonValue defaultValue; // null for the two line lists, which a new definition lacks
    int place;              // in a new definition's order; -1: written only once set
};

// The 32 rows in ParameterKey order.
const std::array<ParameterDefinition, kParameterCount> &parameterDefinitions();
const ParameterDefinition &definition(ParameterKey key);
// The key's JSON name ("output-device").
QString asString(ParameterKey key);

// The wire text of a value: its name with every "_" as "-" ("head-to-foot").
template <typename E>
QString asString(E value)
{
    QString text = enumName(value);
    text.replace(u'_', u'-');
    return text;
}

// Whether fromString first turns every "-" of the text into "_" (the enumerations with
// two-word values); the others look the text up as it is.
template <typename E>
inline constexpr bool kReadsDashAsUnderscore = false;
template <>
inline constexpr bool kReadsDashAsUnderscore<ImpositionType> = true;
template <>
inline constexpr bool kReadsDashAsUnderscore<Facing> = true;
template <>
inline constexpr bool kReadsDashAsUnderscore<FlowStart> = true;
template <>
inline constexpr bool kReadsDashAsUnderscore<Location> = true;

// The value a wire text names; none for a text that names no value. The empty text reads as
// portrait.
template <typename E>
std::optional<E> fromString(const QString &text)
{
    if constexpr (std::is_same_v<E, Position>) {
        if (text.isEmpty())
            return Position::portrait;
    }
    if constexpr (kReadsDashAsUnderscore<E>) {
        QString name = text;
        name.replace(u'-', u'_');
        return enumFromName<E>(name);
    }
    return enumFromName<E>(text);
}

// The icon of a value (by its name in ZTIcons, the layout group).
ZTIcons icon(ImpositionType value);
ZTIcons icon(Anchor value);
ZTIcons icon(Facing value);
ZTIcons icon(FlowDirection value);
ZTIcons icon(FlowStart value);
ZTIcons icon(Location value);
ZTIcons icon(Orientate value);
ZTIcons icon(Position value);

// The icon of a stored text of E; none when the text names no value.
template <typename E>
std::optional<ZTIcons> iconOf(const QString &text)
{
    const std::optional<E> value = fromString<E>(text);
    return value ? std::optional(icon(*value)) : std::nullopt;
}

// The combined anchor: "<horizontal>-<vertical>" in lower case is one of nine pairs
// ("left-center" and so on); none for any other pair ("top-center").
struct AnchorPair
{
    QString pair;
    ZTIcons icon;
};
const std::array<AnchorPair, 9> &anchorPairs();
std::optional<ZTIcons> anchorIcon(const QString &horizontal, const QString &vertical);

} // namespace zt::imposition

namespace zt {

template <>
struct EnumNames<imposition::ImpositionType>
{
    static constexpr const char *type = "ImpositionType";
    static constexpr std::array members{"single_sided", "double_sided"};
};
template <>
struct EnumNames<imposition::Anchor>
{
    static constexpr const char *type = "Anchor";
    static constexpr std::array members{"top", "right", "bottom", "left", "center"};
};
template <>
struct EnumNames<imposition::Facing>
{
    static constexpr const char *type = "Facing";
    static constexpr std::array members{"head_to_foot", "head_to_head", "side_by_side"};
};
template <>
struct EnumNames<imposition::FlowDirection>
{
    static constexpr const char *type = "FlowDirection";
    static constexpr std::array members{"horizontal", "vertical"};
};
template <>
struct EnumNames<imposition::FlowStart>
{
    static constexpr const char *type = "FlowStart";
    static constexpr std::array members{"top_left", "bottom_right", "top_right", "bottom_left"};
};
template <>
struct EnumNames<imposition::Location>
{
    static constexpr const char *type = "Location";
    static constexpr std::array members{"top_bottom", "left_right"};
};
template <>
struct EnumNames<imposition::Orientate>
{
    static constexpr const char *type = "Orientate";
    static constexpr std::array members{"north", "east", "south", "west"};
};
template <>
struct EnumNames<imposition::Position>
{
    static constexpr const char *type = "Position";
    static constexpr std::array members{"portrait", "landscape"};
};
template <>
struct EnumNames<imposition::OutputDevice>
{
    static constexpr const char *type = "OutputDevice";
    static constexpr std::array members{"nexpress", "jetpress", "ricoh", "grootformaat"};
};

} // namespace zt
