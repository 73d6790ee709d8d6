/*
 * Checks the list box by itself and then the pick list built from two of them, with mouse clicks,
 * button presses and direct calls. A click goes to the pixels of a row, so a widget has to be
 * shown and exposed before it is clicked. Results are read back from the selection, from the
 * callbacks and from the data roles of the view's model, which is where labels and colours end up.
 */
#include "../../../core/tests/lists/pick_list_test_items.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/pickers/zt_picklist.h"

#include <QLabel>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace picklist_widget_test {

using Items = ZTPickListModel::Items;
using pick_list_items::letters;

// Reads the view's model, not the item, so the result is the label after sorting and after the
// label provider.
QString shownText(const ZTListbox &box, int row)
{
    return box.view()->model()->index(row, 0).data(Qt::DisplayRole).toString();
}

// The row counts in view order, which differs from item order when the box sorts. visualRect()
// gives viewport coordinates, so the click is sent to the viewport and not to the view around it.
void clickRow(ZTListbox &box, int row)
{
    QListView *view = box.view();
    const QRect place = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
}

// The clicks in a row are item indexes, not view rows: {3, 0, 2} clicks D, A and C, which stand on
// view rows 0, 3 and 1. With multi a click toggles its row; without it a click replaces the
// selection, or empties it when the row was already selected.
TEST(ListboxTest, SelectionFollowsClicksAndKeepsTheItemOrder)
{
    struct Row
    {
        const char *name;
        bool multi;
        QList<int> clicks;
        QString selected;
    };
    const Row rows[] = {
        {"several, in list order", true, {3, 0, 2}, "ADC"},
        {"a second click drops a row", true, {1, 2, 1}, "C"},
        {"single: another row replaces", false, {1, 3}, "D"},
        {"single: the selected row again empties", false, {2, 2}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Shown reversed: the selection still follows the items' order.
        QList<Items> heard;
        QStringList clicked;
        ZTListbox box({.multiSelect = row.multi,
                       .items = pick_list_items::lettered(QStringLiteral("ABCD")),
                       .sortFunction =
                           [](const Items &items) {
                               // ABCD is shown as DCBA, so a selection that followed the view
                               // instead of the items would come out as DCA and fail.
                               Items reversed(items.crbegin(), items.crend());
                               return reversed;
                           },
                       .onItemClick = [&clicked](const auto &item) { clicked << item->name; },
                       .onSelection = [&heard](const Items &selection) { heard << selection; }});
        box.resize(200, 300);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        for (const int click : row.clicks)
            clickRow(box, 3 - click); // row of item `click` in the reversed view
        // The order of the clicks leaves no trace: the first row's "ADC" is turned into "ACD"
        // before it is compared, which is the item order.
        EXPECT_EQ(letters(box.selection()), QString(row.selected).replace(u"ADC"_qs, u"ACD"_qs));
        // The selection is reported once for each click, also when the click empties it: {2, 2}
        // gives two reports, the last one empty.
        ASSERT_EQ(heard.size(), row.clicks.size());
        EXPECT_EQ(letters(heard.last()), letters(box.selection()));
        EXPECT_EQ(clicked.size(), row.clicks.size());
    }
}

TEST(ListboxTest, SelectedRowsAreDrawnOnTheSelectionColourAndClearedOnRequest)
{
    // Starts with one null item, so the isEmpty() check at the end cannot pass unless the callback
    // has really been called.
    Items heard{nullptr};
    ZTListbox box(
        {.items = pick_list_items::lettered(QStringLiteral("AB")),
         .labelProvider = [](const IDatabaseObject &r) -> QString { return u"<b>"_qs + r.name; },
         .onSelection = [&heard](const Items &selection) { heard = selection; }});
    // Selects through the box itself and not with the mouse, so the box needs no window here.
    box.click(box.rows().at(1));
    const QModelIndex second = box.view()->model()->index(1, 0);
    EXPECT_EQ(second.data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor::fromRgba(ZTListbox::kSelectedColor));
    // Dark text on the light selection, whatever the look.
    EXPECT_EQ(second.data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor::fromRgba(ZTListbox::kSelectedTextColor));
    // An unselected row gives no brush at all, which leaves its background to the view.
    EXPECT_FALSE(box.view()->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    // Plain text: the label is shown as written.
    EXPECT_EQ(shownText(box, 0), u"<b>A"_qs);
    // The lettered items are numbered from 1, so id 2 is B on row 1.
    EXPECT_EQ(box.rowOfId(2), 1);
    // Clearing is reported like a click, with an empty selection, and takes the colour off the row
    // again.
    box.clearSelected();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(second.data(Qt::BackgroundRole).isValid());
}

// Offered C, D, E; chosen A, B; at most three; rows labelled by description.
class PicklistTest : public ::testing::Test
{
protected:
    // Shown and exposed here because the tests click on rows. If the assertion fails, GoogleTest
    // skips the test body, so no test runs on a missing window.
    void SetUp() override
    {
        const Items all = pick_list_items::lettered(QStringLiteral("ABCDE"));
        picklist = std::make_unique<ZTPicklist>(
            ZTPicklistParams{.orderable = true,
                             .maximum = 3,
                             .available = all.mid(2),
                             .chosen = all.mid(0, 2),
                             .leftLabelProvider = [](const IDatabaseObject &r) -> QString {
                                 return u"Group "_qs + r.name;
                             },
                             .rightLabelProvider = [](const IDatabaseObject &r) -> QString {
                                 return u"Group "_qs + r.name;
                             },
                             .onChanged = [this] { ++changes; },
                             .onOrdered = [this] { ++orders; }});
        picklist->resize(700, 400);
        picklist->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picklist.get()));
    }

    std::unique_ptr<ZTPicklist> picklist;
    // Additions and moves are counted apart, so a press that should do nothing shows up as an
    // unchanged number.
    int changes = 0;
    int orders = 0;
};

// The counter adds the left selection to what is already chosen: 2 + 0 gives 2/3, with C selected
// 3/3, with C and D 4/3. Adding is possible from one selected item up to the maximum.
TEST_F(PicklistTest, CounterAndAddFollowTheLeftSelection)
{
    ZTListbox &left = *picklist->leftList();
    ASSERT_NE(picklist->counter(), nullptr);
    EXPECT_EQ(picklist->counter()->text(), u"2/3"_qs);
    EXPECT_TRUE(picklist->addButton()->isDisabledButton());
    clickRow(left, 0);
    EXPECT_EQ(picklist->counter()->text(), u"3/3"_qs);
    EXPECT_FALSE(picklist->addButton()->isDisabledButton());
    clickRow(left, 1);
    EXPECT_EQ(picklist->counter()->text(), u"4/3"_qs);
    EXPECT_EQ(picklist->counter()->palette().color(QPalette::WindowText),
              QColor::fromRgba(ZTPicklist::kOverLimitColor));
    EXPECT_TRUE(picklist->addButton()->isDisabledButton());
    // Pressed while disabled: the press must not get through to the model, so no change is
    // counted.
    picklist->addButton()->press();
    EXPECT_EQ(changes, 0);
    // A second click on D drops it again, which leaves C and brings the count back to 3.
    clickRow(left, 1);
    // Back within the limit: the look's text colour (a fixed dark one is lost on a dark look).
    EXPECT_EQ(picklist->counter()->palette().color(QPalette::WindowText),
              picklist->palette().color(QPalette::WindowText));
    picklist->addButton()->press();
    EXPECT_EQ(letters(picklist->chosen()), u"ABC"_qs);
    EXPECT_EQ(changes, 1);
    // What was added leaves the left list together with its selection; D and E stay behind.
    EXPECT_TRUE(left.selection().isEmpty());
    EXPECT_EQ(left.rows().size(), 2);
    EXPECT_EQ(picklist->rightList()->rows().size(), 3);
    EXPECT_TRUE(picklist->addAllButton()->isDisabledButton()); // five would be over three
}

TEST_F(PicklistTest, OrderingButtonsMoveTheChosenSelectionAndAreInertAtTheEnds)
{
    ZTListbox &right = *picklist->rightList();
    // Nothing is selected on the right yet, so there is nothing to move.
    for (ZTTransformedIconButton *button : {picklist->moveUpButton(), picklist->moveDownButton()})
        EXPECT_TRUE(button->isDisabledButton());
    clickRow(right, 1); // B
    EXPECT_TRUE(picklist->moveToTopButton()->hasAction());
    // B is the last of A and B: it can go up but not down.
    EXPECT_TRUE(picklist->moveDownButton()->isDisabledButton());
    picklist->moveUpButton()->press();
    EXPECT_EQ(letters(picklist->chosen()), u"BA"_qs);
    // The selection stays with the item and not with the row, so B can be moved again without a
    // new click.
    EXPECT_EQ(letters(right.selection()), u"B"_qs);
    EXPECT_EQ(shownText(right, 0), u"Group B"_qs);
    EXPECT_EQ(orders, 1);
    // B is now on row 0, so moving to the top has nothing left to do.
    EXPECT_FALSE(picklist->moveToTopButton()->hasAction());
    picklist->moveUpButton()->press(); // inert at the top
    EXPECT_EQ(orders, 1);
}

TEST_F(PicklistTest, NameModeShowsBothListsByNameAndBack)
{
    ASSERT_NE(picklist->nameModeButton(), nullptr);
    EXPECT_EQ(shownText(*picklist->leftList(), 0), u"Group C"_qs);
    // One button switches both lists from their label providers to the plain names, and a second
    // press switches them back.
    picklist->nameModeButton()->press();
    EXPECT_EQ(shownText(*picklist->leftList(), 0), u"C"_qs);
    EXPECT_EQ(shownText(*picklist->rightList(), 0), u"A"_qs);
    picklist->nameModeButton()->press();
    EXPECT_EQ(shownText(*picklist->rightList(), 0), u"Group A"_qs);
    // Labelled by name already: no toggle.
    ZTPicklist plain({.available = pick_list_items::lettered(QStringLiteral("A"))});
    EXPECT_EQ(plain.nameModeButton(), nullptr);
    // No maximum was given, so there is nothing to count against; likewise the list is not
    // orderable and has no move buttons.
    EXPECT_EQ(plain.counter(), nullptr);
    EXPECT_EQ(plain.moveUpButton(), nullptr);
}

} // namespace picklist_widget_test
} // namespace zt
