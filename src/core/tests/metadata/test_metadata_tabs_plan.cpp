/*
 * Checks how label trees, field definitions and entry keys are turned into a plan of tabs,
 * sub-tabs and sections that places each entry key once. inputOf builds the input,
 * ZTMetadataTabsPlan::make computes the plan, and the describe functions flatten it to indented
 * text lines, so a whole plan is compared with a readable list. expectEachEntryOnce checks the
 * placement separately from that text. The smaller tests cover root names, visible codes,
 * validation keys, weights and plans without tabs.
 */
#include "core/metadata/zt_metadata_tabs_plan.h"

#include <gtest/gtest.h>

#include <QHash>

#include <string_view>

namespace zt {
namespace metadata_tabs_plan_test {

using namespace Qt::StringLiterals;
using Content = ZTMetadataTabsPage::Content;

// In these trees nested objects are the codes of tabs, sub-tabs and sections, while keys that
// begin with "_", such as "_text" and "_footnote", describe the object they stand in.
JsonMapPtr treeOf(std::string_view json)
{
    return parseJson(json).toMap();
}

// By default this is a stored record (id 5) without a region under the root "DNA". A case that
// needs another root overwrites rootFolderName afterwards.
ZTMetadataTabsInput inputOf(std::string_view labels, QStringList definitions, QStringList entries,
                            QString region = {}, qint64 recordId = 5)
{
    ZTMetadataTabsInput input;
    input.recordId = recordId;
    input.rootFolderName = u"DNA"_s;
    input.region = std::move(region);
    input.definitionNames = std::move(definitions);
    input.labels = treeOf(labels);
    input.entryKeys = std::move(entries);
    return input;
}

QString contentName(Content content)
{
    // There is no default branch, so a compiler can warn when Content gains a value; the empty
    // return below serves a value outside the enumeration.
    switch (content) {
    case Content::subTabs:
        return u"subTabs"_s;
    case Content::ownSection:
        return u"own"_s;
    case Content::sections:
        return u"sections"_s;
    case Content::common:
        return u"common"_s;
    case Content::media:
        return u"media"_s;
    }
    return {};
}

// One line per page ("<id> <caption> <content>[ boxed] @<validation key>") and per section
// ("<caption> (<footnote>) @<validation key>: <entries>", a plain one "- <entries>"), sub-tabs
// and sections indented below their page.
void describe(const ZTMetadataTabsPage &page, const QString &indent, QStringList &into)
{
    into.append(indent + page.id + u' ' + page.caption + u' ' + contentName(page.content) +
                (page.boxed ? u" boxed"_s : QString()) + u" @" + page.validationKey);
    for (const ZTMetadataTabsSection &section : page.sections) {
        QString line = indent + u"  ";
        if (section.caption) {
            line += *section.caption;
            if (section.footnote)
                line += u" (" + *section.footnote + u')';
            // A captioned section without a validation key prints "none", so the lack shows up in
            // the comparison.
            line += u" @" + section.validationKey.value_or(u"none"_s) + u": ";
        } else {
            // A section without a caption is expected to have no validation key. "?! " marks one
            // that has, and as no expected plan contains that mark, the comparison fails.
            line += section.validationKey ? u"?! "_s : u"- "_s;
        }
        // A section without entries still gives a line, "- " with nothing after it, as the empty
        // common tab does in some plans below.
        into.append(line + section.entryKeys.join(u", "));
    }
    // Sub-tabs follow the page's own sections, and the deeper indent is what tells the levels
    // apart in the flat list.
    for (const ZTMetadataTabsPage &subTab : page.subTabs)
        describe(subTab, indent + u"  ", into);
}

QStringList describe(const ZTMetadataTabsPlan &plan)
{
    QStringList lines;
    for (const ZTMetadataTabsPage &tab : plan.tabs)
        describe(tab, {}, lines);
    return lines;
}

// Every entry key shows exactly once in the plan, and nothing else does.
void expectEachEntryOnce(const ZTMetadataTabsPlan &plan, const QStringList &entries,
                         const char *what)
{
    // Counts each placement, then takes the expected keys out one by one. take() gives 0 for a key
    // that was not placed and 2 for one placed twice, and whatever remains was no entry. As take()
    // also removes the key, `entries` must not hold duplicates.
    QHash<QString, int> counts;
    for (const QString &key : plan.placedKeys())
        ++counts[key];
    for (const QString &key : entries)
        EXPECT_EQ(counts.take(key), 1) << what << ": " << key.toStdString();
    EXPECT_TRUE(counts.isEmpty()) << what << ": keys that are no entries";
}

// The root name is the folder name in lower case, or "temp" without a folder. "xx" is a fixed code
// in each case; "ff" joins it when the record is stored (id not 0) and the root is "dna" in either
// spelling, so "Archief" with id 5 gets "xx" alone.
TEST(MetadataTabsPlan, TheRootNameAndFixedCodesFollowTheRecordAndItsRoot)
{
    const struct
    {
        qint64 recordId;
        std::optional<QString> root;
        QString rootName;
        QStringList fixedCodes;
    } cases[] = {
        {0, std::nullopt, u"temp"_s, {u"xx"_s}},     {0, u"DNA"_s, u"dna"_s, {u"xx"_s}},
        {5, u"DNA"_s, u"dna"_s, {u"xx"_s, u"ff"_s}}, {5, u"dna"_s, u"dna"_s, {u"xx"_s, u"ff"_s}},
        {5, u"Archief"_s, u"archief"_s, {u"xx"_s}},  {5, std::nullopt, u"temp"_s, {u"xx"_s}},
    };
    for (const auto &c : cases) {
        // Labels are left unset, so the root name and codes must be worked out even though no tab
        // results.
        ZTMetadataTabsInput input;
        input.recordId = c.recordId;
        input.rootFolderName = c.root;
        const ZTMetadataTabsPlan plan = ZTMetadataTabsPlan::make(input);
        const std::string what =
            std::to_string(c.recordId) + " " + c.root.value_or(QString()).toStdString();
        EXPECT_EQ(plan.rootName, c.rootName) << what;
        EXPECT_EQ(plan.fixedCodes, c.fixedCodes) << what;
        EXPECT_TRUE(plan.tabs.isEmpty()) << what;
    }
}

TEST(MetadataTabsPlan, DefinitionsDecideWhichCodesShowOnBothLevels)
{
    // No "_text" is needed here, since the test looks at ids and not at captions. Each code exists
    // in the tree, so one that is missing from the result was left out because of the definitions.
    constexpr std::string_view labels = R"({"xx": {}, "aa": {}, "bb": {}, "cc": {}, "dd": {},
        "ee": {"s1": {}, "s2": {}, "s3": {}, "s4": {}, "s5": {}, "s6": {}, "xx": {}}})";
    // On the first level a code needs a definition that starts with it and "_", bare or behind the
    // root or the region: "dna_aa_x" shows "aa", "Noord_bb_y" shows "bb", "cc_z" shows "cc".
    // "ddq_x" and a bare "dd" do not show "dd", and "Zuid_ee_s1" belongs to another region. "xx"
    // needs no definition and carries the region in its id, "xxNoord".
    const struct
    {
        const char *what;
        QString region;
        QStringList definitions;
        QStringList tabs;
        QStringList subTabs; // of "ee"
    } cases[] = {
        {"root, region and plain stems",
         u"Noord"_s,
         {u"dna_aa_x"_s, u"Noord_bb_y"_s, u"cc_z"_s, u"ddq_x"_s, u"dd"_s, u"Zuid_ee_s1"_s},
         {u"xxNoord"_s, u"aa"_s, u"bb"_s, u"cc"_s},
         {}},
        {"no region stem without a region",
         {},
         {u"dna_aa_x"_s, u"Noord_bb_y"_s, u"_bb_y"_s},
         {u"xx"_s, u"aa"_s},
         {}},
        {"second level: exact stems and stems followed by \"_\"",
         u"Noord"_s,
         {u"dna_ee_s1"_s, u"Noord_ee_s2_q"_s, u"ee_s3"_s, u"ee_s4x"_s, u"Zuid_ee_s5"_s, u"ee_s6"_s},
         {u"xxNoord"_s, u"ee"_s},
         {u"s1"_s, u"s2"_s, u"s3"_s, u"s6"_s, u"xx"_s}},
    };
    // On the second level a definition may also end at the code: "dna_ee_s1" shows "s1", but
    // "ee_s4x" does not show "s4". In the case without a region "_bb_y" must not show "bb", which
    // it would if an empty region were used as a prefix.
    for (const auto &c : cases) {
        const ZTMetadataTabsPlan plan =
            ZTMetadataTabsPlan::make(inputOf(labels, c.definitions, {}, c.region));
        QStringList tabs;
        QStringList subTabs;
        for (const ZTMetadataTabsPage &tab : plan.tabs) {
            tabs.append(tab.id);
            // subTabs stays empty when "ee" is not shown at all, which is what the first two cases
            // expect.
            if (tab.id == u"ee")
                for (const ZTMetadataTabsPage &subTab : tab.subTabs)
                    subTabs.append(subTab.id);
        }
        EXPECT_EQ(tabs, c.tabs) << c.what;
        EXPECT_EQ(subTabs, c.subTabs) << c.what;
    }
}

TEST(MetadataTabsPlan, ValidationKeysAndWeights)
{
    // The parts are joined with "_" and the key ends in one too. A first part that carries a
    // region, such as "rsNoord", puts the region where the root would stand: "Noord_rs_", with no
    // "dna".
    const struct
    {
        QString k1, k2, k3, key;
    } cases[] = {
        {u"rs"_s, {}, {}, u"dna_rs_"_s},
        {u"rs"_s, u"ka"_s, {}, u"dna_rs_ka_"_s},
        {u"rs"_s, u"ka"_s, u"pa"_s, u"dna_rs_ka_pa_"_s},
        {u"rsNoord"_s, {}, {}, u"Noord_rs_"_s},
        {u"rsNoord"_s, u"ka"_s, u"pa"_s, u"Noord_rs_ka_pa_"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTMetadataTabsPlan::makeValidationKey(u"dna"_s, c.k1, c.k2, c.k3), c.key)
            << c.key.toStdString();

    ZTMetadataTabsSection section;
    // Each entry weighs one and a caption adds one more: five entries give 5, and 6 once the
    // section is captioned.
    section.entryKeys = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    EXPECT_EQ(chunkWeight(section), 5);
    section.caption = u"KOP"_s;
    EXPECT_EQ(chunkWeight(section), 6);
}

// An entry goes to the deepest section whose code its key carries, and what no section takes ends
// up in the common one. For example "dna_aa_s2_t1_x" lands in section "t1" of sub-tab "s2";
// "dna_aa_s2_t3_u" names a section that the labels lack and falls into the plain one that closes
// "s2".
TEST(MetadataTabsPlan, EachEntryShowsOnceInTheMostSpecificSection)
{
    // Entries a tab has left over go to a sub-tab of kind "own" if there is one: "dna_aa_w" and
    // "aa_z" join "s1". In the region case "rs" has just "ka", of kind "sections", so "dna_rs_4"
    // moves on to the common tab. Keys with a root or region prefix come before bare ones, hence
    // "dna_aa_w" before "aa_z" against the input order.
    const struct
    {
        const char *what;
        std::string_view labels;
        QStringList definitions;
        QStringList entries;
        QStringList plan;
        // The members with defaults come last so that a row can stop early; a row that sets the
        // root has to spell out region and record id as well.
        QString region = {};
        qint64 recordId = 5;
        QString root = u"DNA"_s;
    } cases[] = {
        {"the common tab comes first and takes what no other tab shows, \"$ext_\" last",
         R"({"xx": {"_sortKey": "1", "_text": "Algemeen"}, "aa": {"_sortKey": "2"}})",
         {u"dna_aa_c"_s},
         {u"$ext_1"_s, u"dna_xx_a"_s, u"xx_b"_s, u"dna_aa_c"_s, u"aa_d"_s, u"title"_s, u"$ext_2"_s},
         {u"xx ALGEMEEN common @dna_xx_"_s, u"  - dna_xx_a, xx_b, title, $ext_1, $ext_2"_s,
          u"aa ??? own @dna_aa_"_s, u"  - dna_aa_c, aa_d"_s}},
        {"a region's tab shows the region's fields and its own code's; another region's join "
         "the common tab",
         R"({"xx": {}, "rsNoord": {"_text": "Regio"}, "rsZuid": {}, "rs": {"ka": {"_text": "Kaart",
             "pa": {"_text": "Part", "_footnote": "Onder"}, "pb": {"_footnote": "null"}}}})",
         {u"Noord_rs_a"_s, u"Zuid_rs_b"_s, u"dna_rs_ka"_s},
         {u"Noord_rs_a"_s, u"Zuid_rs_b"_s, u"rsZuid_c"_s, u"rsNoord_b"_s, u"dna_rsNoord_c"_s,
          u"dna_rs_ka_pa_1"_s, u"dna_rs_ka_pb_2"_s, u"dna_rs_ka_3"_s, u"dna_rs_4"_s, u"$ext_1"_s,
          u"Noord_rs_ka_5"_s},
         {u"xxNoord ??? common @dna_xx_"_s,
          u"  - Zuid_rs_b, rsZuid_c, dna_rsNoord_c, dna_rs_4, $ext_1"_s,
          u"rsNoord REGIO own @Noord_rs_"_s, u"  - Noord_rs_a, Noord_rs_ka_5, rsNoord_b"_s,
          u"rs ??? subTabs boxed @dna_rs_"_s, u"  ka KAART sections boxed @dna_rs_ka_"_s,
          u"    PART (Onder) @dna_rs_ka_pa_: dna_rs_ka_pa_1"_s,
          u"    ??? @dna_rs_ka_pb_: dna_rs_ka_pb_2"_s, u"    - dna_rs_ka_3"_s},
         u"Noord"_s},
        {"captioned sections first, then the trailing plain one, then own sections; empty "
         "captioned and trailing sections are left out",
         R"({"xx": {}, "aa": {"s1": {}, "s2": {"t1": {}, "t2": {}, "t9": {}}, "s3": {"t1": {}}}})",
         {u"dna_aa_s1"_s, u"dna_aa_s2"_s, u"dna_aa_s3"_s},
         {u"dna_aa_s1"_s, u"dna_aa_s2_t1_x"_s, u"dna_aa_s2_y"_s, u"aa_z"_s, u"dna_aa_w"_s,
          u"dna_aa_s2_t2_v"_s, u"dna_aa_s2_t3_u"_s},
         {u"xx ??? common @dna_xx_"_s, u"  - "_s, u"aa ??? subTabs boxed @dna_aa_"_s,
          u"  s1 ??? own boxed @dna_aa_s1_"_s, u"    - dna_aa_s1, dna_aa_w, aa_z"_s,
          u"  s2 ??? sections boxed @dna_aa_s2_"_s, u"    ??? @dna_aa_s2_t1_: dna_aa_s2_t1_x"_s,
          u"    ??? @dna_aa_s2_t2_: dna_aa_s2_t2_v"_s, u"    - dna_aa_s2_y, dna_aa_s2_t3_u"_s,
          u"  s3 ??? sections boxed @dna_aa_s3_"_s}},
        {"the media tab of a stored record takes no entries",
         R"({"xx": {}, "ff": {"_text": "Media"}})",
         {},
         {u"dna_ff_1"_s, u"title"_s},
         {u"xx ??? common @dna_xx_"_s, u"  - dna_ff_1, title"_s, u"ff MEDIA media @dna_ff_"_s}},
        {"an unsaved record has no media tab or sub-tab; their entries join the common tab",
         R"({"xx": {}, "ff": {}, "aa": {"ff": {}, "s1": {"t1": {}}}})",
         {u"ff_x"_s, u"dna_aa_ff"_s, u"dna_aa_s1_t1"_s},
         {u"dna_ff_1"_s, u"dna_aa_ff_2"_s, u"dna_aa_s1_t1_3"_s},
         {u"xx ??? common @dna_xx_"_s, u"  - dna_ff_1, dna_aa_ff_2"_s,
          u"aa ??? subTabs boxed @dna_aa_"_s, u"  s1 ??? sections boxed @dna_aa_s1_"_s,
          u"    ??? @dna_aa_s1_t1_: dna_aa_s1_t1_3"_s},
         {},
         0},
        {"with sub-tabs under \"xx\" the rest ends its first sub-tab",
         R"({"aa": {}, "xx": {"g1": {}, "g2": {}}})",
         {u"dna_xx_g1"_s, u"dna_xx_g2"_s, u"aa_x"_s},
         {u"$ext_1"_s, u"dna_xx_g1_a"_s, u"dna_xx_g2_b"_s, u"title"_s, u"aa_x"_s, u"xx_c"_s},
         {u"aa ??? own @dna_aa_"_s, u"  - aa_x"_s, u"xx ??? subTabs boxed @dna_xx_"_s,
          u"  g1 ??? sections boxed @dna_xx_g1_"_s, u"    - dna_xx_g1_a"_s,
          u"    - title, xx_c, $ext_1"_s, u"  g2 ??? sections boxed @dna_xx_g2_"_s,
          u"    - dna_xx_g2_b"_s}},
        {"without an \"xx\" tab the rest is an extra last tab",
         R"({"aa": {}})",
         {u"aa_x"_s},
         {u"aa_x"_s, u"title"_s, u"$ext_1"_s},
         {u"aa ??? own @dna_aa_"_s, u"  - aa_x"_s, u"xxNoord ??? common @dna_xx_"_s,
          u"  - title, $ext_1"_s},
         u"Noord"_s},
        {"a region's sub-tab with its exact field shows the region's own section",
         R"({"xx": {}, "rsNoord": {"ka": {"_text": "Kaart"}}})",
         {u"Noord_rs_ka"_s},
         {u"rsNoord_c"_s, u"Noord_rs_ka"_s, u"Noord_rs_b"_s},
         {u"xxNoord ??? common @dna_xx_"_s, u"  - "_s, u"rsNoord ??? subTabs boxed @Noord_rs_"_s,
          u"  ka KAART own boxed @Noord_rs_ka_"_s, u"    - Noord_rs_ka, Noord_rs_b, rsNoord_c"_s},
         u"Noord"_s},
        {"a root name holding \"_\" is one piece of the prefix",
         R"({"xx": {}, "rsNoord": {}, "aa": {}})",
         {u"mijn_map_aa_x"_s, u"Noord_rs_y"_s},
         {u"mijn_map_aa_x"_s, u"Noord_rs_y"_s, u"title"_s},
         {u"xxNoord ??? common @mijn_map_xx_"_s, u"  - title"_s, u"rsNoord ??? own @Noord_rs_"_s,
          u"  - Noord_rs_y"_s, u"aa ??? own @mijn_map_aa_"_s, u"  - mijn_map_aa_x"_s},
         u"Noord"_s,
         5,
         u"Mijn_Map"_s},
    };
    for (const auto &c : cases) {
        ZTMetadataTabsInput input =
            inputOf(c.labels, c.definitions, c.entries, c.region, c.recordId);
        // Has to happen before make(), because inputOf fixes the root to "DNA". "Mijn_Map" becomes
        // the prefix "mijn_map", which must be matched as a whole and not split at its "_".
        input.rootFolderName = c.root;
        const ZTMetadataTabsPlan cached = ZTMetadataTabsPlan::make(input);
        EXPECT_EQ(describe(cached), c.plan) << c.what;
        // The expected text is written by hand and could itself drop or repeat a key, so the
        // placement is checked against the entries as well.
        expectEachEntryOnce(cached, c.entries, c.what);
        // The cache may change how the plan is computed but not its outcome, so the same input
        // without it has to give the same lines.
        input.useFilteredItemsCache = false;
        EXPECT_EQ(describe(ZTMetadataTabsPlan::make(input)), describe(cached)) << c.what;
    }
}

// The extra common tab for leftover entries is made only beside at least one other tab. When no
// tab results, the entries stay unplaced, so a caller cannot count on placedKeys() covering them.
TEST(MetadataTabsPlan, WithoutTabsNothingIsPlaced)
{
    const QStringList entries{u"aa_x"_s, u"title"_s};
    const struct
    {
        const char *what;
        std::string_view labels;
        QStringList definitions;
        qint64 recordId;
    } cases[] = {
        {"no labels", "{}", {u"aa_x"_s}, 5},
        {"no definition of the code", R"({"aa": {}})", {u"bb_x"_s}, 5},
        {"only the media code, unsaved", R"({"ff": {}})", {u"ff_x"_s}, 0},
    };
    // In the last row "ff" has both a label and a definition, yet record id 0 rules out the media
    // tab, and with it the only candidate.
    for (const auto &c : cases) {
        const ZTMetadataTabsPlan plan =
            ZTMetadataTabsPlan::make(inputOf(c.labels, c.definitions, entries, {}, c.recordId));
        EXPECT_TRUE(plan.tabs.isEmpty()) << c.what;
        EXPECT_TRUE(plan.placedKeys().isEmpty()) << c.what;
    }
    ZTMetadataTabsInput noTree = inputOf("{}", {}, entries);
    // A null tree is a different input from the empty object used above and must also give a plan
    // without tabs.
    noTree.labels = nullptr;
    EXPECT_TRUE(ZTMetadataTabsPlan::make(noTree).tabs.isEmpty());
}

} // namespace metadata_tabs_plan_test
} // namespace zt
