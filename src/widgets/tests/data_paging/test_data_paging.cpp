/*
 * Checks the pager's buttons and page numbers, and the page-size select, against real paging
 * models. The pager tests fill a model, run the queued microtasks where a change has to reach the
 * widget, and then compare what the pager shows with what the model holds. The select tests run on
 * the signed-in settings fixture: a size is seeded in or read back from the stored settings, and
 * the model's `take()` shows whether it was applied. Stored settings arrive asynchronously, so
 * those tests wait for `isRestored()` before judging the result.
 */
#include "../lists_test_support.h"

#include "core/models/zt_paging_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

// Gives the ids 1 to `count`, so 3 gives 1, 2, 3 and 0 gives an empty list. The tests depend on
// how many there are, since that number decides the page count.
QList<qint64> ids(int count)
{
    QList<qint64> out;
    for (int i = 1; i <= count; ++i)
        out.append(i);
    return out;
}

QStringList labels(const ZTDataPager &pager)
{
    QStringList out;
    for (const ZTDataPager::Page &page : pager.pages())
        out.append(page.label);
    return out;
}

TEST(DataPager, EnablesItsButtonsByPageAndCount)
{
    struct Case
    {
        int records;
        // Zero-based, while the labels count from one: page 11 carries the label 12.
        int page;
        // first, previous, next, last disabled
        std::array<bool, 4> disabled;
        QStringList labels;
        // The numbers that can be clicked: those on show without the current one, and none when
        // there are no records.
        QStringList enabledPages;
    };
    // At ten records a page, 20 records make two pages, and there only the jump to the other end
    // is enabled: on page 1 first is usable while previous is disabled. With 30 records the middle
    // page enables all four. 120 records make twelve pages; on the last one the five numbers on
    // show end at 12 and so start at 8.
    const QList<Case> cases{
        {0, 0, {true, true, true, true}, {u"1"_s}, {}},
        {20, 1, {false, true, true, true}, {u"1"_s, u"2"_s}, {u"1"_s}},
        {20, 0, {true, true, true, false}, {u"1"_s, u"2"_s}, {u"2"_s}},
        {30, 1, {false, false, false, false}, {u"1"_s, u"2"_s, u"3"_s}, {u"1"_s, u"3"_s}},
        {120,
         11,
         {false, false, true, true},
         {u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s},
         {u"8"_s, u"9"_s, u"10"_s, u"11"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.records);
        ZTPagingModel model(5, 10);
        model.setData(ids(c.records), ids(c.records), ids(c.records));
        // Comes after the data, because page 11 exists only once the 120 records are in.
        model.gotoPage(c.page);
        drainMicrotasks();
        ZTDataPager pager(nullptr, &model);
        const std::array<bool, 4> disabled{
            pager.firstButton()->isDisabledButton(), pager.previousButton()->isDisabledButton(),
            pager.nextButton()->isDisabledButton(), pager.lastButton()->isDisabledButton()};
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(labels(pager), c.labels);
        QStringList enabled;
        for (const ZTDataPager::Page &page : pager.pages()) {
            if (page.enabled)
                enabled.append(page.label);
            // Checked for each number on show, so a second one marked as current fails too.
            // Without records the single page 0 still counts as current.
            EXPECT_EQ(page.current, page.page == c.page) << page.label.toStdString();
        }
        EXPECT_EQ(enabled, c.enabledPages);
    }
    // The buttons move the model; the page buttons follow it.
    ZTPagingModel model(5, 10);
    model.setData(ids(30), ids(30), ids(30));
    ZTDataPager pager(nullptr, &model);
    pager.lastButton()->press();
    drainMicrotasks();
    EXPECT_EQ(model.currentPage(), 2);
    EXPECT_EQ(pager.pages().last(),
              (ZTDataPager::Page{.page = 2, .label = u"3"_s, .current = true, .enabled = false}));

    // A list that grows past the pages on show keeps its numbers laid out; another current
    // page lays them out anew.
    ZTPagingModel growing(5, 10);
    growing.setData(ids(60), ids(60), ids(60));
    ZTDataPager growingPager(nullptr, &growing);
    // Counts how often the numbers were laid out, so the checks below can tell a kept row from a
    // rebuilt one that looks the same.
    const int made = growingPager.pageRowsMade();
    growing.setData(ids(70), ids(70), ids(70));
    drainMicrotasks();
    // Going from 60 to 70 records adds a seventh page, but the numbers on show stay 1 to 5, so no
    // new row is due.
    EXPECT_EQ(growingPager.pageRowsMade(), made);
    EXPECT_FALSE(growingPager.lastButton()->isDisabledButton());
    growing.gotoPage(1);
    drainMicrotasks();
    EXPECT_EQ(labels(growingPager), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(growingPager.pageRowsMade(), made + 1);
    EXPECT_TRUE(growingPager.pages()[1].current);
}

// A click on an enabled number goes to its page; one on the current number or on an empty
// page's, or a press that ends on another number, goes nowhere; the hand shows over enabled
// numbers only.
TEST(DataPager, AClickOnAPageNumberGoesThere)
{
    ZTPagingModel model(5, 10);
    model.setData(ids(30), ids(30), ids(30));
    drainMicrotasks();
    ZTDataPager pager(nullptr, &model);
    pager.show();
    ASSERT_EQ(pager.pages().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QRect box = pager.pageBox(i);
        // The text width plus at least 20 pixels, so a box grows with its label.
        EXPECT_GE(box.width(), 20 + pager.fontMetrics().horizontalAdvance(pager.pages()[i].label));
        EXPECT_EQ(box.height(), pager.height());
        // `QRect::right()` is the last pixel inside the box, hence the 1: the boxes touch without
        // gap or overlap.
        if (i > 0)
            EXPECT_EQ(box.left(), pager.pageBox(i - 1).right() + 1) << i;
    }
    // The numbers are one widget: a point of the pager's in it.
    QWidget *row = pager.childAt(pager.pageBox(2).center());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(pager.childAt(pager.pageBox(0).center()), row);
    // Page boxes are in the pager's coordinates, but mouse events sent to the row need the row's
    // own. The box is read anew on each call, so it is right after a new layout as well.
    const auto in = [&](int index) { return row->mapFrom(&pager, pager.pageBox(index).center()); };
    QTest::mouseClick(row, Qt::LeftButton, {}, in(0));
    drainMicrotasks();
    EXPECT_EQ(model.currentPage(), 0);
    const QPoint third = in(2);
    QTest::mousePress(row, Qt::LeftButton, {}, third);
    QTest::mouseRelease(row, Qt::LeftButton, {}, in(1));
    drainMicrotasks();
    EXPECT_EQ(model.currentPage(), 0) << "the press ended on another number";
    QTest::mouseClick(row, Qt::LeftButton, {}, third);
    drainMicrotasks();
    EXPECT_EQ(model.currentPage(), 2);
    EXPECT_TRUE(pager.pages()[2].current);
    EXPECT_FALSE(pager.pages()[2].enabled);
    // The mouse has not moved since the click. The number under it became the current one, so the
    // hand has to go without a move event.
    EXPECT_EQ(row->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(row, in(0));
    EXPECT_EQ(row->cursor().shape(), Qt::PointingHandCursor);
    // Another font measures the numbers again.
    const int narrow = pager.pageBox(0).width();
    QFont larger = pager.font();
    larger.setPixelSize(40);
    pager.setFont(larger);
    EXPECT_GT(pager.pageBox(0).width(), narrow);

    ZTPagingModel empty(5, 10);
    ZTDataPager emptyPager(nullptr, &empty);
    emptyPager.show();
    ASSERT_EQ(emptyPager.pages().size(), 1);
    EXPECT_FALSE(emptyPager.pages()[0].enabled);
    QWidget *emptyRow = emptyPager.childAt(emptyPager.pageBox(0).center());
    ASSERT_NE(emptyRow, nullptr);
    QTest::mouseClick(emptyRow, Qt::LeftButton, {},
                      emptyRow->mapFrom(&emptyPager, emptyPager.pageBox(0).center()));
    drainMicrotasks();
    EXPECT_EQ(empty.currentPage(), 0);
}

using LimitSelectTest = SignedInSettingsTest;

TEST_F(LimitSelectTest, TheStoredSizeIsAppliedAndAChoiceIsStored)
{
    struct Case
    {
        const char *id;
        std::optional<QString> stored;
        int take;
    };
    // Each id gives its own settings key, so no case sees another's value. Text that is not JSON
    // and a value that is not a number leave the default of 10, whereas a valid object without a
    // value gives 25.
    const QList<Case> cases{
        {"none", std::nullopt, 10},
        {"fifty", uR"({"value":"50"})"_s, 50},
        {"letters", uR"({"value":"abc"})"_s, 10},
        {"empty", u"{}"_s, 25},
        {"broken", u"{not json"_s, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        if (c.stored)
            seed(u"zt-data-pager-limit-select-"_s + id + u"-desktop"_s, *c.stored);
        ZTPagingModel model(5, 0);
        model.setData(ids(60), ids(60), ids(60));
        auto *select = new ZTDataPagerLimitSelect(
            {.id = id, .model = &model, .application = m_app.get()}, m_host.get());
        // The model starts with a size of 0, so the 10 comes from the select itself, before any
        // stored answer is in.
        EXPECT_EQ(model.take(), 10) << "the default first";
        ASSERT_TRUE(QTest::qWaitFor([&] { return select->isRestored(); }, 5000));
        EXPECT_EQ(model.take(), c.take);
        // The host owns the select and outlives this round's model, so the select has to go first.
        delete select;
    }

    // A choice is applied and stored at once.
    ZTPagingModel model(5, 0);
    model.setData(ids(9), ids(9), ids(9));
    auto *select = new ZTDataPagerLimitSelect(
        {.id = u"chosen"_s, .model = &model, .application = m_app.get()}, m_host.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return select->isRestored(); }, 5000));
    EXPECT_TRUE(select->isInert()) << "fewer records than the smallest size";
    EXPECT_FALSE(select->dropdown()->isActive());
    // Ten records are the boundary: nine leave the select inert, ten equal the smallest size and
    // wake it.
    model.setData(ids(10), ids(10), ids(10));
    drainMicrotasks();
    EXPECT_FALSE(select->isInert());
    select->select(u"100"_s);
    EXPECT_EQ(model.take(), 100);
    EXPECT_EQ(select->shownSize(), u"100"_s);
    // The model changes within the call, but the write to the settings takes its time and is
    // polled for.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return stored(u"zt-data-pager-limit-select-chosen-desktop"_s) ==
                   uR"({"value":"100"})"_s;
        },
        5000));
}

// A list makes a fresh paging model for each folder and places its toolbar under it: the
// select moved there applies the size chosen, not the model's first one.
TEST_F(LimitSelectTest, AFreshPagingModelUnderItGetsTheChosenSize)
{
    // Puts a provider under the host and gives the model it provides, which starts at a size of
    // 10. The selects below are given no model and find this one through their parent.
    const auto modelUnder = [](QWidget *host) {
        auto *scope = new ZTProvider(host);
        return scope->provide<ZTPagingModel>(
            [](const ZTProvider &) { return std::make_shared<ZTPagingModel>(5, 10); });
    };
    auto *first = new QWidget(m_host.get());
    ZTPagingModel *firstModel = modelUnder(first);
    firstModel->setData(ids(60), ids(60), ids(60));
    auto *select =
        new ZTDataPagerLimitSelect({.id = u"moved"_s, .application = m_app.get()}, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return select->isRestored(); }, 5000));
    select->select(u"50"_s);
    EXPECT_EQ(firstModel->take(), 50);

    auto *second = new QWidget(m_host.get());
    ZTPagingModel *secondModel = modelUnder(second);
    secondModel->setData(ids(60), ids(60), ids(60));
    // Only the parent changes. The second model still has its own 10 here, so the 50 checked next
    // must come from the select.
    select->setParent(second);
    drainMicrotasks();
    EXPECT_EQ(secondModel->take(), 50);
    EXPECT_EQ(select->shownSize(), u"50"_s);
    // The select now belongs to `second` and is deleted with it.
    delete first;
    delete second;
}

TEST_F(LimitSelectTest, AStoredSizeArrivingAfterTheSelectWentIsDropped)
{
    seed(u"zt-data-pager-limit-select-late-desktop"_s, uR"({"value":"50"})"_s);
    m_served->settings.switches.hold = {u"findByName"_s};
    ZTPagingModel model(5, 0);
    auto *select = new ZTDataPagerLimitSelect(
        {.id = u"late"_s, .model = &model, .application = m_app.get()}, m_host.get());
    // Makes sure the read is really under way before the select is deleted; otherwise no late
    // answer would exist to test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_served->records.heldCount() == 1; }, 5000));
    delete select;
    m_served->settings.switches.hold.clear();
    m_served->records.releaseHeld();
    // Nothing signals that an answer was ignored, so the event loop runs for a fixed time to let
    // it arrive. The size must stay at the default 10 and not become the stored 50.
    QTest::qWait(200);
    EXPECT_EQ(model.take(), 10);
}

} // namespace
} // namespace zt::lists_test
