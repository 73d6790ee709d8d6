/*
 * Checks how child keys, labels and footnotes are read from a tree of nested JSON objects up to
 * three levels deep. A test parses a literal tree with treeOf, asks the mixin's functions about it
 * and compares the answers with a table of expected ones. The tree is the only input, so the tests
 * share no state and can run in any order.
 */
#include "core/mixins/zt_dna_mixin.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zt {
namespace dna_mixin_test {

using namespace Qt::StringLiterals;
using namespace ZTDnaMixin;

// Hands back an owning pointer, which a caller must keep in a local while it passes the tree on by
// reference.
JsonMapPtr treeOf(std::string_view json)
{
    return parseJson(json).toMap();
}

TEST(DnaMixin, FirstLevelKeysAreTheCodesAndTheRegionsOwnKeysBySortKey)
{
    // By sort key the order is rsZuid (0), rsNoord (1), bb (2), aa (3). A key starting with "rs"
    // shows only when the rest of it equals the region, so Noord gives rsNoord, bb, aa and an
    // empty region gives bb, aa. The keys x, rs? and _text must turn up for no region.
    const JsonMapPtr tree = treeOf(R"({"bb": {"_sortKey": "2"}, "rsNoord": {"_sortKey": "1"},
        "aa": {"_sortKey": "3"}, "rsZuid": {"_sortKey": "0"}, "x": {}, "rs?": {},
        "_text": "root"})");
    const struct
    {
        QString region;
        QStringList keys;
    } cases[] = {
        {{}, {u"bb"_s, u"aa"_s}},
        {u"Noord"_s, {u"rsNoord"_s, u"bb"_s, u"aa"_s}},
        {u"Zuid"_s, {u"rsZuid"_s, u"bb"_s, u"aa"_s}},
        {u"noord"_s, {u"bb"_s, u"aa"_s}}, // regions compare with case
        {u"Oost"_s, {u"bb"_s, u"aa"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstLevelKeys(*tree, c.region), c.keys) << c.region.toStdString();
}

TEST(DnaMixin, SiblingsSortByTheTextOfTheirSortKeyAndKeepTheirOrderOnATie)
{
    // Missing sort keys, JSON null and items that are no object all read "null"; a number reads
    // as its text.
    const JsonMapPtr tree = treeOf(R"({"cc": {}, "aa": {"_sortKey": "z"}, "bb": {"_sortKey": "a"},
        "dd": 3, "ee": {"_sortKey": 5}, "ff": {"_sortKey": null}, "gg": {"_sortKey": "null"},
        "pp": {"cc": {}, "aa": {"_sortKey": "z"}, "dd": "text", "ee": {"_sortKey": 10},
               "bb": {"_sortKey": 9}}})");
    // As text the sort keys run "5", "a", "null", "z". That puts ee first, then bb, then the five
    // keys that tie on "null" in the order of the JSON, and aa last.
    EXPECT_EQ(firstLevelKeys(*tree, {}), (QStringList{u"ee"_s, u"bb"_s, u"cc"_s, u"dd"_s, u"ff"_s,
                                                      u"gg"_s, u"pp"_s, u"aa"_s}));
    // The items below pp follow the same rule: "10", "9", "null" for both cc and dd, then "z".
    EXPECT_EQ(secondLevelKeys(u"pp"_s, *tree),
              (QStringList{u"ee"_s, u"bb"_s, u"cc"_s, u"dd"_s, u"aa"_s}))
        << "sort keys compare as text: \"10\" before \"9\"";
}

TEST(DnaMixin, MembersAndQuestionKeysAreNeverChildrenAndMissingParentsHaveNone)
{
    // An underscore at the start of a key or a question mark anywhere in it, as in t?2, rules the
    // key out. The type of the value does not: s3 is a number and still counts as a child,
    // although it has no children itself.
    const JsonMapPtr tree = treeOf(R"({"aa": {"_text": "A", "_sortKey": "1", "s1": {},
        "s?": {}, "?": {}, "_s2": {}, "s3": 7,
        "s1x": {"_footnote": "f", "t1": {}, "t?2": {}, "_t3": {}, "t4": {}}}, "bb": 4})");
    const struct
    {
        const char *what;
        QStringList keys;
        QStringList expected;
    } cases[] = {
        {"second level", secondLevelKeys(u"aa"_s, *tree), {u"s1"_s, u"s3"_s, u"s1x"_s}},
        {"third level", thirdLevelKeys(u"aa"_s, u"s1x"_s, *tree), {u"t1"_s, u"t4"_s}},
        {"an empty item", thirdLevelKeys(u"aa"_s, u"s1"_s, *tree), {}},
        {"a missing first level", secondLevelKeys(u"zz"_s, *tree), {}},
        {"a first level that is no object", secondLevelKeys(u"bb"_s, *tree), {}},
        {"a missing second level", thirdLevelKeys(u"aa"_s, u"zz"_s, *tree), {}},
        {"a second level that is no object", thirdLevelKeys(u"aa"_s, u"s3"_s, *tree), {}},
        {"below a missing first level", thirdLevelKeys(u"zz"_s, u"s1"_s, *tree), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.keys, c.expected) << c.what;
}

TEST(DnaMixin, LabelsAreUpperCaseOrQuestionMarksAndFootnotesEmptyWhenMissing)
{
    const struct
    {
        const char *text; // the "_text" and "_footnote" members' JSON, none when null
        QString label;
        QString footnote;
    } cases[] = {
        {nullptr, u"???"_s, {}},
        {R"("")", u"???"_s, {}},
        {R"("null")", u"???"_s, {}},
        {"null", u"???"_s, {}},
        {R"("Algemene gegevens")", u"ALGEMENE GEGEVENS"_s, u"Algemene gegevens"_s},
        {"12", u"12"_s, u"12"_s},
        {"true", u"TRUE"_s, u"true"_s},
    };
    for (const auto &c : cases) {
        // The text is pasted in as raw JSON, so a string must bring its own quotes. The value 12
        // gives "_text": 12, "_footnote": 12, and a null pointer leaves an empty object.
        const std::string members =
            c.text ? std::string(R"("_text": )") + c.text + R"(, "_footnote": )" + c.text : "";
        const std::string item = "{" + members + "}";
        // The same item stands at aa, at bb/ss and at bb/tt/uu, so one row checks the three levels
        // alike.
        const JsonMapPtr tree = treeOf(R"({"aa": )" + item + R"(, "bb": {"ss": )" + item +
                                       R"(, "tt": {"uu": )" + item + "}}}");
        const std::string what = c.text ? c.text : "missing";
        EXPECT_EQ(firstLevelLabel(u"aa"_s, *tree), c.label) << what;
        EXPECT_EQ(secondLevelLabel(u"bb"_s, u"ss"_s, *tree), c.label) << what;
        EXPECT_EQ(thirdLevelLabel(u"bb"_s, u"tt"_s, u"uu"_s, *tree), c.label) << what;
        EXPECT_EQ(thirdLevelFootnote(u"bb"_s, u"tt"_s, u"uu"_s, *tree), c.footnote) << what;
    }
    // A path with no level present falls back just as an item without text does.
    const JsonMapPtr empty = treeOf("{}");
    EXPECT_EQ(thirdLevelLabel(u"a"_s, u"b"_s, u"c"_s, *empty), u"???"_s);
    EXPECT_EQ(thirdLevelFootnote(u"a"_s, u"b"_s, u"c"_s, *empty), QString());
}

} // namespace dna_mixin_test
} // namespace zt
