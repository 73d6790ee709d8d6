#include "../lists_test_support.h"

#include "core/models/zt_paging_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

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
    for (ZTFlatButton *button : pager.pageButtons())
        out.append(button->fields().label());
    return out;
}

TEST(DataPager, EnablesItsButtonsByPageAndCount)
{
    struct Case
    {
        int records;
        int page;
        // first, previous, next, last disabled
        std::array<bool, 4> disabled;
        QStringList labels;
        QStringList enabledPages;
    };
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
        model.gotoPage(c.page);
        drainMicrotasks();
        ZTDataPager pager(nullptr, &model);
        const std::array<bool, 4> disabled{
            pager.firstButton()->isDisabledButton(), pager.previousButton()->isDisabledButton(),
            pager.nextButton()->isDisabledButton(), pager.lastButton()->isDisabledButton()};
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(labels(pager), c.labels);
        QStringList enabled;
        for (ZTFlatButton *button : pager.pageButtons()) {
            if (!button->isDisabledButton())
                enabled.append(button->fields().label());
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
    EXPECT_EQ(pager.pageButtons().last()->objectName(), u"page_2_true"_s);

    // A list that grows past the pages on show keeps its buttons; another current page remakes
    // them.
    ZTPagingModel growing(5, 10);
    growing.setData(ids(60), ids(60), ids(60));
    ZTDataPager growingPager(nullptr, &growing);
    const QList<ZTFlatButton *> before = growingPager.pageButtons();
    growing.setData(ids(70), ids(70), ids(70));
    drainMicrotasks();
    EXPECT_EQ(growingPager.pageButtons(), before);
    EXPECT_FALSE(growingPager.lastButton()->isDisabledButton());
    growing.gotoPage(1);
    drainMicrotasks();
    EXPECT_EQ(labels(growingPager), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_NE(growingPager.pageButtons().first(), before.first());
    EXPECT_EQ(growingPager.pageButtons()[1]->objectName(), u"page_1_true"_s);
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
        EXPECT_EQ(model.take(), 10) << "the default first";
        ASSERT_TRUE(QTest::qWaitFor([&] { return select->isRestored(); }, 5000));
        EXPECT_EQ(model.take(), c.take);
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
    model.setData(ids(10), ids(10), ids(10));
    drainMicrotasks();
    EXPECT_FALSE(select->isInert());
    select->select(u"100"_s);
    EXPECT_EQ(model.take(), 100);
    EXPECT_EQ(select->shownSize(), u"100"_s);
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
    select->setParent(second);
    drainMicrotasks();
    EXPECT_EQ(secondModel->take(), 50);
    EXPECT_EQ(select->shownSize(), u"50"_s);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_served->records.heldCount() == 1; }, 5000));
    delete select;
    m_served->settings.switches.hold.clear();
    m_served->records.releaseHeld();
    QTest::qWait(200);
    EXPECT_EQ(model.take(), 10);
}

} // namespace
} // namespace zt::lists_test
