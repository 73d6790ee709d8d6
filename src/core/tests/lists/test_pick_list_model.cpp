/*
 * Drives a two-column pick list, offered and chosen, with small lists of records named by single
 * letters. Records are selected with pick(), a transfer or move is called, and the columns are
 * compared as strings such as "ABCE", which state content and order at once. The fixture starts
 * with a limit of three. The move and rewrite tests need no fixture: they build their own models,
 * and the rewrite functions are static.
 */
#include "pick_list_test_items.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zt {
namespace pick_list_test {

using Items = ZTPickListModel::Items;
using pick_list_items::lettered;
using pick_list_items::letters;

// The records of the list whose names are among the letters, in the list's order.
Items pick(const Items &items, const QString &letters)
{
    Items picked;
    for (const auto &item : items) {
        if (letters.contains(item->name))
            picked.append(item);
    }
    return picked;
}

// Offered C, D, E; chosen A, B; at most three.
class PickListModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every run makes new record objects, which the model takes for different elements.
        // Calling SetUp() again inside a test therefore puts both columns back and drops the
        // selection.
        const Items all = lettered(QStringLiteral("ABCDE"));
        model.setLists(pick(all, QStringLiteral("CDE")), pick(all, QStringLiteral("AB")));
        model.setMaximum(3);
    }

    ZTPickListModel model;
};

TEST_F(PickListModelTest, CounterAllowsReachingTheMaximumAndMarksGoingOverIt)
{
    // The counter adds the selected offered records to the chosen ones: with A and B chosen,
    // selecting C gives 3/3 and selecting C and D gives 4/3. Reaching the maximum is allowed,
    // passing it is not, and an empty selection leaves nothing to add.
    struct Row
    {
        QString selected;
        QString text;
        bool over;
        bool canAdd;
    };
    for (const Row &row : {Row{"", "2/3", false, false}, Row{"C", "3/3", false, true},
                           Row{"CD", "4/3", true, false}}) {
        SCOPED_TRACE(row.selected.toStdString());
        model.setAvailableSelection(pick(model.available(), row.selected));
        EXPECT_EQ(model.counterText(), row.text);
        EXPECT_EQ(model.isOverLimit(), row.over);
        EXPECT_EQ(model.canAdd(), row.canAdd);
        EXPECT_EQ(model.add(), row.canAdd);
        if (row.canAdd)
            EXPECT_EQ(letters(model.chosen()), u"ABC");
        else
            EXPECT_EQ(letters(model.chosen()), u"AB");
        // A successful add moved C, so the starting lists are restored for the next row and for
        // the add-all check after the loop.
        SetUp();
    }
    // Add all would choose five: inert.
    EXPECT_FALSE(model.canAddAll());
    EXPECT_FALSE(model.addAll());
}

TEST_F(PickListModelTest, TransfersMoveInSelectionOrderAndClearTheSourceSelection)
{
    // A maximum of 0 means no limit; with the fixture's three, adding two records to A and B would
    // be refused.
    model.setMaximum(0);
    QSignalSpy transferred(&model, &ZTPickListModel::transferred);
    // Selected in click order E, C: moved in list order.
    model.setAvailableSelection(pick(model.available(), QStringLiteral("EC")));
    model.setChosenSelection(pick(model.chosen(), QStringLiteral("A")));
    ASSERT_TRUE(model.add());
    EXPECT_EQ(letters(model.chosen()), u"ABCE");
    EXPECT_EQ(letters(model.available()), u"D");
    EXPECT_TRUE(model.availableSelection().isEmpty());
    EXPECT_EQ(letters(model.chosenSelection()), u"A");
    ASSERT_TRUE(model.remove());
    EXPECT_EQ(letters(model.chosen()), u"BCE");
    // Records that come back go to the end of the offered column, not to their old place: A lands
    // after D, and removing the rest appends B, C and E.
    EXPECT_EQ(letters(model.available()), u"DA");
    EXPECT_TRUE(model.chosenSelection().isEmpty());
    EXPECT_FALSE(model.remove()); // nothing selected
    ASSERT_TRUE(model.removeAll());
    EXPECT_EQ(letters(model.available()), u"DABCE");
    EXPECT_FALSE(model.canRemoveAll());
    // One signal for each transfer that succeeded; the refused remove() sent none.
    EXPECT_EQ(transferred.size(), 3);
}

TEST_F(PickListModelTest, AddAllAndRemoveAllMoveOnlyWhatTheFilterLetsThrough)
{
    model.setMaximum(0);
    // The filter takes a whole column and returns the part to show, and it works on both columns.
    // Of the offered C, D, E only E can be added; of the chosen A, B, E only A and E go back.
    const auto vowelsOnly = [](const Items &items) {
        Items kept;
        for (const auto &item : items) {
            if (QStringLiteral("AEIOU").contains(item->name))
                kept.append(item);
        }
        return kept;
    };
    model.setAvailableSelection(pick(model.available(), QStringLiteral("CE")));
    model.setFilter(vowelsOnly);
    // The hidden C left the selection.
    EXPECT_EQ(letters(model.availableSelection()), u"E");
    EXPECT_EQ(letters(model.shownAvailable()), u"E");
    ASSERT_TRUE(model.addAll());
    EXPECT_EQ(letters(model.chosen()), u"ABE");
    EXPECT_EQ(letters(model.available()), u"CD");
    EXPECT_FALSE(model.canAddAll()); // nothing offered passes
    ASSERT_TRUE(model.removeAll());
    EXPECT_EQ(letters(model.chosen()), u"B");
    EXPECT_EQ(letters(model.available()), u"CDAE");
}

TEST(PickListModelOrderTest, MovesPlaceTheSelectionAsTheExamplesShow)
{
    using Move = bool (ZTPickListModel::*)();
    struct Row
    {
        const char *name;
        QString selected;
        Move move;
        QString expected;
    };
    // The selected records travel as one block, even when they were apart. Up puts the block
    // before the record just above the first selected one, so B and D land before A. Down puts it
    // after the record just below the last one, so they land after E.
    const Row rows[] = {
        {"up", "BD", &ZTPickListModel::moveUp, "BDACE"},
        {"down", "BD", &ZTPickListModel::moveDown, "ACEBD"},
        {"top", "BD", &ZTPickListModel::moveToTop, "BDACE"},
        {"end", "BD", &ZTPickListModel::moveToEnd, "ACEBD"},
        {"down one", "B", &ZTPickListModel::moveDown, "ACBDE"},
        {"up one", "B", &ZTPickListModel::moveUp, "BACDE"},
        {"down from the middle", "C", &ZTPickListModel::moveDown, "ABDCE"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ZTPickListModel model;
        model.setLists({}, lettered(QStringLiteral("ABCDE")));
        model.setChosenSelection(pick(model.chosen(), row.selected));
        QSignalSpy reordered(&model, &ZTPickListModel::reordered);
        ASSERT_TRUE((model.*row.move)());
        EXPECT_EQ(letters(model.chosen()), row.expected);
        // The selection stays on the moved records.
        EXPECT_EQ(letters(model.chosenSelection()).size(), row.selected.size());
        EXPECT_EQ(reordered.size(), 1);
    }
}

TEST(PickListModelOrderTest, MovesAreInertWithoutSelectionAndAtTheEnds)
{
    struct Row
    {
        QString selected;
        bool up;
        bool down;
    };
    // A direction is closed as soon as a selected record touches that end, so A and E together can
    // go neither way.
    for (const Row &row : {Row{"", false, false}, Row{"A", false, true}, Row{"E", true, false},
                           Row{"AE", false, false}, Row{"C", true, true}}) {
        SCOPED_TRACE(row.selected.toStdString());
        ZTPickListModel model;
        model.setLists({}, lettered(QStringLiteral("ABCDE")));
        model.setChosenSelection(pick(model.chosen(), row.selected));
        EXPECT_EQ(model.canMoveUp(), row.up);
        EXPECT_EQ(model.canMoveDown(), row.down);
        if (!row.up) {
            EXPECT_FALSE(model.moveToTop());
            EXPECT_FALSE(model.moveUp());
        }
        if (!row.down) {
            EXPECT_FALSE(model.moveToEnd());
            EXPECT_FALSE(model.moveDown());
        }
        if (!row.up && !row.down)
            EXPECT_EQ(letters(model.chosen()), u"ABCDE");
    }
}

TEST_F(PickListModelTest, NewListsAreTakenOnlyWhenTheirElementsDiffer)
{
    const Items offered = model.available();
    const Items chosen = model.chosen();
    model.setAvailableSelection(pick(offered, QStringLiteral("C")));
    model.toggleNameMode();
    EXPECT_TRUE(model.nameMode());
    // The same records again: the selection stays.
    EXPECT_FALSE(model.setLists(offered, chosen));
    EXPECT_EQ(letters(model.availableSelection()), u"C");
    // Another record object of the same name is another element.
    Items other = chosen;
    other[0] = lettered(QStringLiteral("A"), 1).first();
    EXPECT_TRUE(model.setLists(offered, other));
    EXPECT_TRUE(model.availableSelection().isEmpty());
    // The mode was switched on before both setLists() calls; ending in off after one more toggle
    // shows that neither call changed it.
    model.toggleNameMode();
    EXPECT_FALSE(model.nameMode());
}

TEST(PickListModelRewriteTest, IdListsKeepTheColumnOrderAndTheUnknownIds)
{
    struct Row
    {
        const char *name;
        QList<qint64> old;
        QString column; // letters of groups A=1 ... E=5
        QList<qint64> expected;
    };
    // The result is the column's ids, each once, then the old ids that are not among the shown
    // ones. With 1 to 5 shown, {9, 1, 8} and column BA give 2, 1 and then 9, 8.
    const Row rows[] = {
        {"reorder written", {1, 2, 3}, "CAB", {3, 1, 2}},
        {"unknown ids kept after the column", {9, 1, 8}, "BA", {2, 1, 9, 8}},
        {"repeats dropped", {1, 1, 9, 9}, "AA", {1, 9}},
        {"removed id dropped", {1, 2}, "B", {2}},
        {"nothing chosen", {7}, "", {7}},
    };
    const Items all = lettered(QStringLiteral("ABCDE"));
    QSet<qint64> shown;
    for (const auto &item : all)
        shown.insert(*item->id);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Items column;
        // Letters are looked up one at a time because pick() on the whole string would lose the
        // column's order and its repeats, as in CAB and AA.
        for (const QChar letter : row.column)
            column.append(pick(all, QString(letter)).first());
        EXPECT_EQ(ZTPickListModel::rewriteIdList(row.old, column, shown), row.expected);
    }
}

TEST(PickListModelRewriteTest, NamesKeepTheColumnOrderAndTheUnknownNames)
{
    const Items all = lettered(QStringLiteral("ABC"));
    ZTPickListModel model;
    model.setLists(pick(all, QStringLiteral("A")), pick(all, QStringLiteral("CB")));
    // A is shown but not chosen, so it is dropped; the name that neither column shows stays, once,
    // after B and C.
    EXPECT_EQ(ZTPickListModel::rewriteNames(
                  {QStringLiteral("gone"), QStringLiteral("A"), QStringLiteral("gone")},
                  model.chosen(), model.shownNames()),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("gone")}));
}

} // namespace pick_list_test
} // namespace zt
