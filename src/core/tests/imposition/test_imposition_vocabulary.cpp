// The imposition vocabulary: wire texts both ways, the "-" rule, the icons and the nine anchor
// pairs, the key table.
#include "core/imposition/zt_imposition_names.h"
#include "core/imposition/zt_imposition_vocabulary.h"

#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QSet>

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::imposition;

namespace {

// Every value of E to its wire text and back; the texts as the table gives them.
template <typename E>
void roundTrips(const QStringList &texts)
{
    // The loop casts each index to E, so it works only while the enumerators count up from 0
    // without gaps. The texts must stand in that same order, because value i is compared with text
    // i.
    const auto &names = EnumNames<E>::members;
    // A list of the wrong length ends this call here, before texts[i] can run past its end. An
    // ASSERT returns only from this helper, so the calls after it in the test still run.
    ASSERT_EQ(size_t(texts.size()), names.size()) << EnumNames<E>::type;
    for (size_t i = 0; i < names.size(); ++i) {
        const E value = static_cast<E>(i);
        EXPECT_EQ(asString(value), texts[qsizetype(i)]) << EnumNames<E>::type;
        // fromString gives an optional. Comparing it with a plain value also demands that there is
        // one, so a text that cannot be read fails here too.
        EXPECT_EQ(fromString<E>(texts[qsizetype(i)]), value) << texts[qsizetype(i)].toStdString();
    }
}

} // namespace

TEST(ImpositionVocabulary, EveryValueReadsBackFromItsWireText)
{
    roundTrips<ImpositionType>({"single-sided", "double-sided"});
    roundTrips<Anchor>({"top", "right", "bottom", "left", "center"});
    roundTrips<Facing>({"head-to-foot", "head-to-head", "side-by-side"});
    roundTrips<FlowDirection>({"horizontal", "vertical"});
    // The texts follow the enumerators and not the alphabet: bottom-right is value 1 here, before
    // top-right. A value put in the middle of an enumeration shifts the rest and needs its text at
    // the same place.
    roundTrips<FlowStart>({"top-left", "bottom-right", "top-right", "bottom-left"});
    roundTrips<Location>({"top-bottom", "left-right"});
    roundTrips<Orientate>({"north", "east", "south", "west"});
    roundTrips<Position>({"portrait", "landscape"});
    roundTrips<OutputDevice>({"nexpress", "jetpress", "ricoh", "grootformaat"});
}

TEST(ImpositionVocabulary, TheDashRuleTheEmptyPositionAndUnknownTexts)
{
    // The two-word enumerations read "-" as "_", so their names read too.
    EXPECT_EQ(fromString<FlowStart>(u"top-right"_qs), FlowStart::top_right);
    EXPECT_EQ(fromString<FlowStart>(u"top_right"_qs), FlowStart::top_right);
    EXPECT_EQ(fromString<Facing>(u"side_by_side"_qs), Facing::side_by_side);
    // A null text reads as portrait for a position, while the same text gives a location no value
    // further down. The exception belongs to Position and not to the shared reading.
    EXPECT_EQ(fromString<Position>(QString()), Position::portrait);
    // A typed empty optional, so that the expectations below can compare with "no value". The text
    // "top-left" is a good FlowStart, which shows that a text is looked up only among the names of
    // the type asked for.
    const std::optional<Anchor> noAnchor;
    EXPECT_EQ(fromString<Anchor>(u"top-left"_qs), noAnchor) << "an anchor is one word";
    EXPECT_EQ(fromString<Anchor>(u"Center"_qs), noAnchor) << "names are matched exactly";
    EXPECT_FALSE(fromString<Orientate>(u"north-east"_qs).has_value());
    // Only the dash stands in for the underscore; a space does not, so this text finds no name.
    EXPECT_FALSE(fromString<ImpositionType>(u"single sided"_qs).has_value());
    EXPECT_FALSE(fromString<Location>(QString()).has_value()) << "only a position reads \"\"";
    EXPECT_FALSE(fromString<OutputDevice>(u"RICOH"_qs).has_value());
}

TEST(ImpositionVocabulary, IconsAndTheNineAnchorPairs)
{
    namespace I = ZTLayoutIcons;
    EXPECT_EQ(icon(ImpositionType::double_sided), I::typeDoubleSided);
    EXPECT_EQ(icon(Anchor::center), I::impositionCenter);
    EXPECT_EQ(icon(Facing::head_to_head), I::facingHeadToHead);
    EXPECT_EQ(icon(FlowDirection::vertical), I::flowdirectionVertical);
    EXPECT_EQ(icon(FlowStart::bottom_right), I::flowstartBottomRight);
    EXPECT_EQ(icon(Location::left_right), I::locationLeftRight);
    EXPECT_EQ(icon(Orientate::west), I::orientateWest);
    EXPECT_EQ(icon(Position::landscape), I::positionLandscape);
    // iconOf starts from the wire text and follows the reading rules of fromString: the null text
    // ends at the portrait icon, and a text without a value, such as "up", has no icon.
    EXPECT_EQ(iconOf<Position>(QString()), I::positionPortrait);
    EXPECT_FALSE(iconOf<Orientate>(u"up"_qs).has_value());

    // The order counts: anchorPairs() is compared with this list index by index.
    const std::pair<const char *, ZTIcons> pairs[] = {
        {"center-bottom", I::impositionCenterBottom}, {"center-center", I::impositionCenterCenter},
        {"center-top", I::impositionCenterTop},       {"left-bottom", I::impositionLeftBottom},
        {"left-center", I::impositionLeftCenter},     {"left-top", I::impositionLeftTop},
        {"right-bottom", I::impositionRightBottom},   {"right-center", I::impositionRightCenter},
        {"right-top", I::impositionRightTop},
    };
    // The loop indexes both lists with one counter, so differing lengths must stop the test here.
    ASSERT_EQ(anchorPairs().size(), std::size(pairs));
    for (size_t i = 0; i < std::size(pairs); ++i) {
        EXPECT_EQ(anchorPairs()[i].pair, QLatin1String(pairs[i].first));
        // The horizontal side comes first: "left-bottom" splits into "left" and "bottom", which
        // are the two arguments of anchorIcon.
        const QStringList sides = QString::fromLatin1(pairs[i].first).split(u'-');
        EXPECT_EQ(anchorIcon(sides[0], sides[1]), pairs[i].second) << pairs[i].first;
    }
    EXPECT_EQ(anchorIcon(u"Left"_qs, u"CENTER"_qs), I::impositionLeftCenter) << "lower-cased";
    // The sides cannot change places. "center" with "left" has no icon although "left" with
    // "center" has one, and "top" is no horizontal side.
    EXPECT_FALSE(anchorIcon(u"top"_qs, u"center"_qs).has_value());
    EXPECT_FALSE(anchorIcon(u"center"_qs, u"left"_qs).has_value());
}

TEST(ImpositionVocabulary, TheKeyTableNamesEachKeyOnceWithItsPlace)
{
    QSet<QString> wireKeys;
    QList<int> places;
    for (size_t i = 0; i < parameterDefinitions().size(); ++i) {
        const ParameterDefinition &row = parameterDefinitions()[i];
        // A row put in at the wrong place fails here, as do the rows it pushes along.
        EXPECT_EQ(size_t(row.key), i) << "rows in ParameterKey order";
        EXPECT_FALSE(row.wireKey.contains(u'_')) << row.wireKey.toStdString();
        // The set swallows a repeated key, so a duplicate shows up afterwards as a size below
        // kParameterCount.
        wireKeys.insert(row.wireKey);
        if (row.place >= 0)
            places.append(row.place);
        const bool isList = row.kind == ParameterKind::numberList;
        // The two checks tie three things together: a number list has a negative place and a null
        // default, and a row of another kind has a place from 0 up and a default that is not null.
        EXPECT_EQ(row.place < 0, isList) << "only the line lists wait to be set";
        EXPECT_EQ(row.defaultValue.isNull(), isList) << row.wireKey.toStdString();
    }
    EXPECT_EQ(wireKeys.size(), kParameterCount);
    std::sort(places.begin(), places.end());
    // The places collected above, once sorted, must be exactly 0 to 29. A gap, a place used twice
    // or a row too many makes the lists differ.
    QList<int> expected(30);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(places, expected);
    EXPECT_EQ(asString(ParameterKey::output_device), u"output-device");
    EXPECT_EQ(asString(ParameterKey::file_spec), u"file-spec");
    EXPECT_EQ(definition(ParameterKey::horizontal_interspace).kind, ParameterKind::text);
}

TEST(ImpositionNames, HalvesAwayFromZeroAndShortestNumbers)
{
    // Values go to the nearest half, and a tie moves away from zero: 105.25 doubled is 210.5,
    // which rounds to 211 and halves to 105.5, and -105.25 mirrors it. A whole result has no
    // decimals, and -0.2 gives "0" without a sign.
    const std::pair<double, const char *> halves[] = {
        {105, "105"},    {105.2, "105"}, {105.25, "105.5"},   {105.3, "105.5"}, {105.75, "106"},
        {99.74, "99.5"}, {99.76, "100"}, {-105.25, "-105.5"}, {-0.2, "0"},      {0.25, "0.5"},
    };
    for (const auto &[value, text] : halves)
        EXPECT_EQ(ZTImpositionNames::half(value), QLatin1String(text)) << value;
    EXPECT_EQ(ZTImpositionNames::dimensions(105.5, 148.0), u"105.5x148");
    EXPECT_EQ(ZTImpositionNames::fileSpec(u"148x105"_qs), u"template_148x105.pdf");

    struct Typed
    {
        const char *text;
        std::optional<const char *> stored; // the number's text, none when it is no number
        bool integer;
    };
    // Whether a number is an integer follows from how it was typed and not from its value: "105.0"
    // stays a decimal and keeps its zero. A bare point is filled up on the side that lacks a
    // digit, so "3." becomes "3.0" and ".5" becomes "0.5".
    const Typed typed[] = {
        {"210", "210", true},  {"105.0", "105.0", false}, {"148.5", "148.5", false},
        {"3.", "3.0", false},  {".5", "0.5", false},      {"-255", "-255", true},
        {"", std::nullopt, 0}, {"-", std::nullopt, 0},    {"1-2", std::nullopt, 0},
    };
    for (const Typed &t : typed) {
        const std::optional<ZTImpositionNumber> n =
            ZTImpositionNumber::parse(QString::fromLatin1(t.text));
        // Past this check both optionals are filled or both are empty, so the continue below also
        // guards the reading of t.stored.
        ASSERT_EQ(n.has_value(), t.stored.has_value()) << t.text;
        if (!n)
            continue;
        EXPECT_EQ(n->text(), QLatin1String(*t.stored)) << t.text;
        EXPECT_EQ(n->isInteger(), t.integer) << t.text;
    }
    // Equality goes by value across the two kinds, even though isInteger tells them apart.
    EXPECT_EQ(ZTImpositionNumber::integer(3), ZTImpositionNumber::decimal(3.0));
    EXPECT_EQ(ZTImpositionNumber::decimal(3.5).rounded(), 4);
    // Ties move away from zero on the negative side as well; rounding upwards would give -3.
    EXPECT_EQ(ZTImpositionNumber::decimal(-3.5).rounded(), -4);
    EXPECT_EQ(ZTImpositionNumber::decimal(2.4).rounded(), 2);
    // Digits inside a JSON string are no number to fromJson; turning text into a number is left to
    // parse.
    EXPECT_FALSE(ZTImpositionNumber::fromJson(JsonValue(u"3"_qs)).has_value());
}
