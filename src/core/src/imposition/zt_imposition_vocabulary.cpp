/*
 * Holds the fixed table of imposition parameters and maps the imposition enums and anchor texts to
 * their icons. The table is built on first use; definition() picks a row by the numeric value of
 * its ParameterKey and asString() reads the wire key from that same row, so both depend on the
 * order in which the rows stand. The icon() overloads work from one enum value, while anchors
 * given as two texts go through anchorPairs(), which anchorIcon() searches for the joined name.
 * Both tables are handed out as const references and stay as they were built.
 */
#include "core/imposition/zt_imposition_vocabulary.h"

#include "pkg_widgets/icons/zt_layout_icons.h"

namespace zt::imposition {

namespace {

using K = ParameterKey;
using Kind = ParameterKind;

// The place is independent of the spot a row has in the table: 30 rows count from 0 (bleed) to 29
// (offset-y) without gaps or repeats, and the two line lists carry -1.
ParameterDefinition row(K key, const char16_t *wire, Kind kind, JsonValue value, int place)
{
    return {key, QString::fromUtf16(wire), kind, std::move(value), place};
}

// Whole-number defaults are integers and the others decimals, as a new definition writes
// them ("210" beside "105.0").
std::array<ParameterDefinition, kParameterCount> makeDefinitions()
{
    // The rows must stand in the order of the ParameterKey enumerators, because definition() uses
    // the key as an index and does not look at the key stored in the row. A row in the wrong spot
    // would hand out another parameter's wire key, kind and default without any error. A row too
    // many does not compile, but one too few can go unnoticed.
    return {
        row(K::output_device, u"output-device", Kind::text, u"nexpress", 13),
        row(K::sheet_width, u"sheet-width", Kind::number, 210, 21),
        row(K::sheet_height, u"sheet-height", Kind::number, 297, 19),
        row(K::sheet_position, u"sheet-position", Kind::text, u"portrait", 20),
        row(K::page_width, u"page-width", Kind::number, 105.0, 16),
        row(K::page_height, u"page-height", Kind::number, 148.0, 14),
        row(K::page_position, u"page-position", Kind::text, u"portrait", 15),
        row(K::imposition_type, u"imposition-type", Kind::text, u"single-sided", 12),
        row(K::columns, u"columns", Kind::number, 1, 1),
        row(K::rows, u"rows", Kind::number, 1, 18),
        row(K::bleed, u"bleed", Kind::number, 3, 0),
        row(K::horizontal_anchor, u"horizontal-anchor", Kind::text, u"center", 10),
        row(K::vertical_anchor, u"vertical-anchor", Kind::text, u"center", 26),
        row(K::horizontal_interspace, u"horizontal-interspace", Kind::text, u"0", 11),
        row(K::vertical_interspace, u"vertical-interspace", Kind::text, u"0", 27),
        row(K::fitbox_facing, u"fitbox-facing", Kind::text, u"head-to-foot", 5),
        row(K::fitbox_orientation, u"fitbox-orientation", Kind::text, u"north", 6),
        row(K::fitbox_rotation, u"fitbox-rotation", Kind::number, 0.0, 7),
        row(K::flow_start, u"flow-start", Kind::text, u"top-left", 9),
        row(K::flow_direction, u"flow-direction", Kind::text, u"horizontal", 8),
        row(K::cropmarks_add, u"cropmarks-add", Kind::boolean, true, 2),
        row(K::cropmarks_length, u"cropmarks-length", Kind::number, 3, 3),
        row(K::cropmarks_width, u"cropmarks-width", Kind::number, 0.2, 4),
        row(K::horizontal_lines, u"horizontal-lines", Kind::numberList, JsonValue(), -1),
        row(K::vertical_lines, u"vertical-lines", Kind::numberList, JsonValue(), -1),
        row(K::sluglines_add, u"sluglines-add", Kind::boolean, true, 24),
        row(K::sluglines_location, u"sluglines-location", Kind::text, u"top-bottom", 25),
        row(K::proper_pageboxes, u"proper-pageboxes", Kind::boolean, false, 17),
        row(K::offset_x, u"offset-x", Kind::number, 0, 28),
        row(K::offset_y, u"offset-y", Kind::number, 0, 29),
        row(K::name, u"name", Kind::text, u"105x148", 22),
        row(K::file_spec, u"file-spec", Kind::text, u"template_105x148.pdf", 23),
    };
}

} // namespace

const std::array<ParameterDefinition, kParameterCount> &parameterDefinitions()
{
    // Built by the first caller and kept until the program ends, so references to its rows may be
    // held. C++ makes this first construction happen once, even with several threads.
    static const std::array<ParameterDefinition, kParameterCount> table = makeDefinitions();
    return table;
}

const ParameterDefinition &definition(ParameterKey key)
{
    // The index is not checked: the key must be a real enumerator below kParameterCount.
    return parameterDefinitions()[static_cast<size_t>(key)];
}

QString asString(ParameterKey key)
{
    return definition(key).wireKey;
}

ZTIcons icon(ImpositionType value)
{
    // With two choices a plain test is enough, but a third enumerator would silently get the
    // second icon here; the same holds for the other overloads without a switch.
    return value == ImpositionType::single_sided ? ZTLayoutIcons::typeSingleSided
                                                 : ZTLayoutIcons::typeDoubleSided;
}

ZTIcons icon(Anchor value)
{
    // The last enumerator breaks out to the return below the switch, and so would a value outside
    // the enum. Without a default label a compiler can still warn when a new enumerator has no
    // case. The other switches in these overloads are built the same way.
    switch (value) {
    case Anchor::top:
        return ZTLayoutIcons::impositionTop;
    case Anchor::right:
        return ZTLayoutIcons::impositionRight;
    case Anchor::bottom:
        return ZTLayoutIcons::impositionBottom;
    case Anchor::left:
        return ZTLayoutIcons::impositionLeft;
    case Anchor::center:
        break;
    }
    return ZTLayoutIcons::impositionCenter;
}

ZTIcons icon(Facing value)
{
    switch (value) {
    case Facing::head_to_foot:
        return ZTLayoutIcons::facingHeadToFoot;
    case Facing::head_to_head:
        return ZTLayoutIcons::facingHeadToHead;
    case Facing::side_by_side:
        break;
    }
    return ZTLayoutIcons::facingSideBySide;
}

ZTIcons icon(FlowDirection value)
{
    return value == FlowDirection::horizontal ? ZTLayoutIcons::flowdirectionHorizontal
                                              : ZTLayoutIcons::flowdirectionVertical;
}

ZTIcons icon(FlowStart value)
{
    switch (value) {
    case FlowStart::top_left:
        return ZTLayoutIcons::flowstartTopLeft;
    case FlowStart::bottom_right:
        return ZTLayoutIcons::flowstartBottomRight;
    case FlowStart::top_right:
        return ZTLayoutIcons::flowstartTopRight;
    case FlowStart::bottom_left:
        break;
    }
    return ZTLayoutIcons::flowstartBottomLeft;
}

ZTIcons icon(Location value)
{
    return value == Location::top_bottom ? ZTLayoutIcons::locationTopBottom
                                         : ZTLayoutIcons::locationLeftRight;
}

ZTIcons icon(Orientate value)
{
    switch (value) {
    case Orientate::north:
        return ZTLayoutIcons::orientateNorth;
    case Orientate::east:
        return ZTLayoutIcons::orientateEast;
    case Orientate::south:
        return ZTLayoutIcons::orientateSouth;
    case Orientate::west:
        break;
    }
    return ZTLayoutIcons::orientateWest;
}

ZTIcons icon(Position value)
{
    return value == Position::portrait ? ZTLayoutIcons::positionPortrait
                                       : ZTLayoutIcons::positionLandscape;
}

const std::array<AnchorPair, 9> &anchorPairs()
{
    // Three horizontal by three vertical anchors give the nine names, with the horizontal part
    // first. They are in lower case, which anchorIcon() relies on.
    static const std::array<AnchorPair, 9> pairs{{
        {QStringLiteral("center-bottom"), ZTLayoutIcons::impositionCenterBottom},
        {QStringLiteral("center-center"), ZTLayoutIcons::impositionCenterCenter},
        {QStringLiteral("center-top"), ZTLayoutIcons::impositionCenterTop},
        {QStringLiteral("left-bottom"), ZTLayoutIcons::impositionLeftBottom},
        {QStringLiteral("left-center"), ZTLayoutIcons::impositionLeftCenter},
        {QStringLiteral("left-top"), ZTLayoutIcons::impositionLeftTop},
        {QStringLiteral("right-bottom"), ZTLayoutIcons::impositionRightBottom},
        {QStringLiteral("right-center"), ZTLayoutIcons::impositionRightCenter},
        {QStringLiteral("right-top"), ZTLayoutIcons::impositionRightTop},
    }};
    return pairs;
}

std::optional<ZTIcons> anchorIcon(const QString &horizontal, const QString &vertical)
{
    // Only the joined text is lower-cased, so "Left" and "Top" become "left-top" and match.
    // Swapped arguments give "top-left", which is not in the table and ends in nullopt, as does
    // any other unknown text.
    const QString pair = QString(horizontal + u'-' + vertical).toLower();
    for (const AnchorPair &known : anchorPairs()) {
        if (known.pair == pair)
            return known.icon;
    }
    return std::nullopt;
}

} // namespace zt::imposition
