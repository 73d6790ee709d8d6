/*
 * Runs small JSON documents through the brand list rules and compares names, slots and amounts
 * with fixed expectations. A document holds rows plus five column slots, and the slots are
 * described by parallel lists of names and active flags and by five values in each row. Edits
 * return a new document, so the tests chain results and can still look at the input. Where an
 * operation reports a position, it does so through a pointer argument next to the returned
 * document.
 */
#include "core/metadata/zt_brand_list_rules.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/json_blob.h"

#include <gtest/gtest.h>

namespace zt {
namespace brand_list_rules_test {

using namespace Qt::StringLiterals;
namespace Rules = ZTBrandListRules;

// The literal must be readable: value() throws on a refused document, so a typing mistake in a
// test ends that test at once.
BrandListItems document(const char *json)
{
    return Rules::read(JsonBlob::fromString(QString::fromUtf8(json))).value();
}

QStringList namesOf(const QList<BrandListItem> &rows)
{
    QStringList names;
    for (const BrandListItem &row : rows)
        names.append(row.name);
    return names;
}

QStringList namesOf(const BrandListItems &document)
{
    return namesOf(document.items);
}

TEST(ZTBrandListRules, ReadsDocumentsAndRefusesOtherValues)
{
    struct Case
    {
        const char *name;
        FieldValue value;
        bool read;
        int rows;
        QList<bool> actives;
    };
    // Five inactive slots are what a document without flags, or no value at all, is expected to
    // give.
    const QList<bool> none(5, false);
    // Lists shorter than five are filled up: the flags [false,true] read as false, true, false,
    // false, false. For refused values rows and actives are not compared, so they hold fillers.
    const Case cases[] = {
        {"missing", FieldValue(), true, 0, none},
        {"text of a document",
         u"{\"items\":[{\"name\":\"A\",\"total\":3,\"values\":[1]}],\"names\":[\"x\"],"
         "\"actives\":[true]}"_s,
         true,
         1,
         {true, false, false, false, false}},
        {"short actives",
         JsonBlob::fromString(u"{\"items\":[],\"actives\":[false,true]}"_s),
         true,
         0,
         {false, true, false, false, false}},
        {"no active slot", JsonObjectV2::fromJsonString(u"{\"items\":[]}"), true, 0, none},
        {"a number", qint64(12), false, 0, {}},
        {"text that is no object", u"not json"_s, false, 0, {}},
        {"a list text", u"[1,2]"_s, false, 0, {}},
        {"a row without a total",
         JsonBlob::fromString(u"{\"items\":[{\"name\":\"A\",\"total\":\"x\"}]}"_s),
         false,
         0,
         {}},
    };
    for (const Case &c : cases) {
        QString reason;
        const std::optional<BrandListItems> read = Rules::read(c.value, &reason);
        // Leaves the test on a mismatch, so below this line an empty result means that a refusal
        // was expected and its reason can be checked.
        ASSERT_EQ(read.has_value(), c.read) << c.name;
        if (!read) {
            EXPECT_FALSE(reason.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(read->items.size(), c.rows) << c.name;
        EXPECT_EQ(read->actives, c.actives) << c.name;
        EXPECT_EQ(read->names.size(), 5) << c.name;
        // The first document row gives a single value and must still come out with five, since
        // later code addresses values by slot.
        for (const BrandListItem &row : read->items)
            EXPECT_EQ(row.values.size(), 5) << c.name;
    }
}

TEST(ZTBrandListRules, RowsSortWithoutDiacriticsOrCaseAndStably)
{
    const BrandListItems doc = document(R"({"items":[
        {"name":"zeta","total":1},{"name":"Émile","total":2},{"name":"emile","total":3},
        {"name":"Alpha","total":4}]})");
    const BrandListItems sorted = Rules::withSortedRows(doc);
    // É counts as e here, so Émile and emile are equal and stay in the order of the input.
    EXPECT_EQ(namesOf(sorted), (QStringList{u"Alpha"_s, u"Émile"_s, u"emile"_s, u"zeta"_s}));
    // Reversed, the equal pair keeps its new order.
    QList<BrandListItem> reversed = doc.items;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(namesOf(Rules::sorted(reversed)),
              (QStringList{u"Alpha"_s, u"emile"_s, u"Émile"_s, u"zeta"_s}));
}

TEST(ZTBrandListRules, AmountsAreClampedWholeNumbers)
{
    // The range is 0 to 9999: 12000 becomes 9999 and -5 becomes 0. Fractions are cut, not rounded,
    // so 1.9 gives 1. Blanks around the digits are ignored, and text without a number gives 0.
    const std::pair<QString, qint64> cases[] = {
        {u"12000"_s, 9999}, {u"-5"_s, 0},    {u"1.9"_s, 1},     {u"abc"_s, 0},
        {u""_s, 0},         {u" 42 "_s, 42}, {u"9999"_s, 9999},
    };
    for (const auto &[text, amount] : cases)
        EXPECT_EQ(Rules::amountOf(text), amount) << text.toStdString();
}

TEST(ZTBrandListRules, RowOperationsWorkOnCopiesAndKeepTheOrder)
{
    const BrandListItems doc = document(R"({"items":[{"name":"B","total":1},{"name":"C"
        ,"total":2}]})");
    // Starts at -1 so that the 0 expected below can only come from addRow.
    qsizetype index = -1;
    const BrandListItems added = Rules::addRow(doc, &index);
    EXPECT_EQ(index, 0); // the empty name sorts first
    EXPECT_EQ(namesOf(added), (QStringList{u""_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(added.items.at(0).values, QList<qint64>(5, 0));
    EXPECT_EQ(doc.items.size(), 2);

    // A second new row goes after the first empty one and is found as the new one.
    Rules::addRow(added, &index);
    EXPECT_EQ(index, 1);

    // Replacing also sorts again: the empty name at index 0 becomes D and the row moves to index
    // 2, behind B and C. An index held from before the call may then point at another row.
    const BrandListItems named =
        Rules::replaceRow(added, 0, BrandListItem(QList<qint64>(5, 0), u"D"_s, 9));
    EXPECT_EQ(namesOf(named), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(named.items.at(2).total, 9);
    EXPECT_EQ(namesOf(Rules::removeRow(named, 1)), (QStringList{u"B"_s, u"D"_s}));
    // Out of range changes nothing.
    EXPECT_EQ(Rules::removeRow(named, 7).toString(), named.toString());
    EXPECT_EQ(Rules::replaceRow(named, -1, BrandListItem()).toString(), named.toString());
}

TEST(ZTBrandListRules, ColumnsTakeTheFirstFreeSlotAndKeepTheirNameWhenRemoved)
{
    // Only three flags are given, so slots 3 and 4 count as inactive.
    const BrandListItems doc = document(R"({"items":[{"name":"A","total":1,
        "values":[1,2,3,4,5]}],"names":["x","y","z","",""],"actives":[true,false,true]})");
    EXPECT_EQ(Rules::activeSlots(doc), (QList<int>{0, 2}));
    EXPECT_TRUE(Rules::canAddColumn(doc));

    int slot = -1;
    const BrandListItems added = Rules::addColumn(doc, &slot);
    // Slot 1 is the gap between the active slots 0 and 2. It is taken before 3 and 4, and its old
    // name y is cleared.
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(Rules::nameAt(added, 1), QString()); // a new column starts unnamed
    EXPECT_EQ(Rules::activeSlots(added), (QList<int>{0, 1, 2}));
    EXPECT_EQ(Rules::nameAt(Rules::renameColumn(added, 1, u"w"_s), 1), u"w"_s);

    // Removing a column does not shift the others. Slot 2 loses its flag and the row's 3 becomes
    // 0, while 4 and 5 stay at their positions and the name z remains stored.
    const BrandListItems removed = Rules::removeColumn(doc, 2);
    EXPECT_EQ(Rules::activeSlots(removed), QList<int>{0});
    EXPECT_EQ(Rules::nameAt(removed, 2), u"z"_s);
    EXPECT_EQ(removed.items.at(0).values, (QList<qint64>{1, 2, 0, 4, 5}));

    // Five active slots leave no room.
    const BrandListItems full = document(R"({"items":[],"actives":[true,true,true,true,true]})");
    EXPECT_FALSE(Rules::canAddColumn(full));
    EXPECT_EQ(Rules::addColumn(full, &slot).toString(), full.toString());
    // The variable still held 1 from the earlier call, so a refused add has to write -1 itself.
    EXPECT_EQ(slot, -1);
}

TEST(ZTBrandListRules, FilterFoldsDiacriticsCaseAndBlanks)
{
    const BrandListItems doc = document(R"({"items":[{"name":"Café Noir","total":1},
        {"name":"Cafe  Blanc","total":2},{"name":"Thé Vert","total":3}]})");
    struct Case
    {
        QString typed;
        QStringList found;
    };
    // Typed text is trimmed and its inner runs of blanks shrink to one, so the third case finds
    // Café Noir. A text that is empty after this matches every row.
    const Case cases[] = {
        {u"cafe"_s, {u"Café Noir"_s, u"Cafe  Blanc"_s}},
        {u"CAFÉ N"_s, {u"Café Noir"_s}},
        {u"  café   noir "_s, {u"Café Noir"_s}},
        {u""_s, {u"Café Noir"_s, u"Cafe  Blanc"_s, u"Thé Vert"_s}},
        {u"   "_s, {u"Café Noir"_s, u"Cafe  Blanc"_s, u"Thé Vert"_s}},
        {u"xyz"_s, {}},
    };
    for (const Case &c : cases) {
        // matching gets the output of filterText, not the raw typed text, and the found rows keep
        // the document's order.
        EXPECT_EQ(namesOf(Rules::matching(doc, Rules::filterText(c.typed))), c.found)
            << c.typed.toStdString();
    }
}

} // namespace brand_list_rules_test
} // namespace zt
