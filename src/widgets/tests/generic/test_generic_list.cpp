#include "../lists_test_support.h"

#include "core/lists/list_filter_object.h"
#include "pkg_core/list_extension.h"
#include "protocol/messages/push_messages.h"
#include "widgets/generic/generic_list_pager.h"
#include "widgets/generic/generic_list_selection.h"
#include "widgets/generic/zt_page_list_model.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

using namespace std::chrono_literals;
using Pager = GenericListPager<ListedFiles, CorvaneFile>;

struct Report
{
    QList<qint64> unfiltered;
    QList<qint64> filtered;
    QList<qint64> page;
};

class GenericListTest : public ::testing::Test
{
protected:
    Pager *makePager(int take, QList<qint64> defaultSelection = {})
    {
        Pager::Settings settings;
        settings.params.parentId = 402;
        settings.provider = &m_world.files;
        settings.filtering = &m_world.filtering;
        settings.params.take = take;
        settings.params.debounce = 40ms;
        settings.params.defaultSelection = std::move(defaultSelection);
        settings.params.onUpdatePageRecords = [this](const QList<qint64> &unfiltered,
                                                     const QList<qint64> &filtered,
                                                     const QList<qint64> &page) {
            // The paging model holds the new lists when the owner hears of them.
            EXPECT_EQ(m_pager->paging().filteredIds(), filtered);
            m_reports.append({unfiltered, filtered, page});
        };
        settings.params.onPagingModelCreated = [this](ZTPagingModel &) { ++m_created; };
        m_pager = new Pager(std::move(settings), nullptr, m_world.host.get());
        return m_pager;
    }
    bool waitForReports(qsizetype count)
    {
        return QTest::qWaitFor([&] { return m_reports.size() >= count; }, 5000);
    }
    static QList<qint64> ids(qint64 from, qint64 to)
    {
        QList<qint64> out;
        for (qint64 id = from; id <= to; ++id)
            out.append(id);
        return out;
    }

    ListHost m_world;
    Pager *m_pager = nullptr;
    QList<Report> m_reports;
    int m_created = 0;
};

TEST_F(GenericListTest, TheCycleRecomputesOnceForABurstAndPagesWithoutFilteringAgain)
{
    m_world.files.fill(25);
    Pager *pager = makePager(10);
    EXPECT_EQ(m_created, 1);
    EXPECT_TRUE(m_reports.isEmpty()) << "nothing is computed while the pager is being made";
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(pager->recomputeCount(), 1);
    EXPECT_EQ(m_reports.first().unfiltered, ids(1, 25));
    EXPECT_EQ(m_reports.first().page, ids(1, 10));
    // The paging model's notice of the new data reports once more, without recomputing.
    ASSERT_TRUE(waitForReports(2));
    QTest::qWait(120);
    EXPECT_EQ(pager->recomputeCount(), 1);

    // Ten notifications of the store within the quiet time: one recompute.
    const qsizetype before = m_reports.size();
    for (int i = 0; i < 10; ++i)
        m_world.files.notifier().notifyListeners();
    ASSERT_TRUE(waitForReports(before + 1));
    QTest::qWait(150);
    EXPECT_EQ(pager->recomputeCount(), 2);

    // A page change reports the new page after the quiet time, without a recompute.
    const qsizetype paged = m_reports.size();
    pager->paging().gotoPage(2);
    drainMicrotasks();
    EXPECT_EQ(m_reports.size(), paged);
    ASSERT_TRUE(waitForReports(paged + 1));
    EXPECT_EQ(m_reports.last().page, ids(21, 25));
    EXPECT_EQ(m_reports.last().filtered, ids(1, 25));
    EXPECT_EQ(pager->recomputeCount(), 2);
    pager->paging().setTake(25);
    ASSERT_TRUE(waitForReports(paged + 2));
    EXPECT_EQ(m_reports.last().page, ids(1, 25));
    EXPECT_EQ(pager->recomputeCount(), 2);
}

TEST_F(GenericListTest, ListFiltersAndTheDefaultSelectionDecideWhatIsShown)
{
    m_world.files.fill(40);
    Pager *pager = makePager(10, {33, 2});
    ASSERT_TRUE(waitForReports(1));
    // The page of the default selection's first id, once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pager->paging().currentPage() == 3; }, 5000));
    pager->setDefaultSelection({5});
    m_world.files.notifier().notifyListeners();
    const qsizetype before = m_reports.size();
    ASSERT_TRUE(waitForReports(before + 1));
    QTest::qWait(100);
    EXPECT_EQ(pager->paging().currentPage(), 3);

    // A list filter recomputes; the page moves to the last one that still exists.
    const QList<ListFilterObject> rows{ListFilterObject{
        .field = u"name"_s, .condition = u"endsWith"_s, .value = u"7"_s, .id = u"r"_s}};
    m_world.filtering.setListFilterImpl1(
        [rows](const QList<RecordPtr<CorvaneFile>> &files) { return doApplyFilter(files, rows); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !m_reports.isEmpty() &&
                   m_reports.last().filtered == QList<qint64>{8, 18, 28, 38};
        },
        5000));
    EXPECT_EQ(m_reports.last().unfiltered.size(), 40);
    EXPECT_EQ(pager->paging().currentPage(), 0);
    EXPECT_EQ(m_reports.last().page, (QList<qint64>{8, 18, 28, 38}));
}

TEST_F(GenericListTest, AnEmptyProviderGivesEmptyListsOnOnePage)
{
    Pager *pager = makePager(10);
    ASSERT_TRUE(waitForReports(1));
    EXPECT_TRUE(m_reports.first().unfiltered.isEmpty());
    EXPECT_TRUE(m_reports.first().filtered.isEmpty());
    EXPECT_TRUE(m_reports.first().page.isEmpty());
    EXPECT_EQ(pager->paging().pageCount(), 1);
    EXPECT_TRUE(pager->paging().isUnfilteredEmpty());
}

CorvaneEntityDeleted deleted(qint64 id)
{
    CorvaneEntityDeleted notice;
    notice.id = id;
    notice.customerId = 2;
    notice.className = u"CorvaneFile"_s;
    return notice;
}

TEST_F(GenericListTest, TheSelectionReportsItsModelAndFollowsTheOwner)
{
    QList<QList<qint64>> heard;
    auto *selection = new GenericListSelection<CorvaneFile>(
        {.multiple = true,
         .selection = {4, 5},
         .onSelectionChanged = [&heard](const QList<qint64> &ids) { heard.append(ids); },
         .eventBus = &m_world.bus},
        nullptr, m_world.host.get());
    // The model is provided to what lies below the selection.
    auto *below = new QWidget(selection);
    EXPECT_EQ(maybeOf<ZTSelectedItemsModel<CorvaneFile>>(below), &selection->model());

    selection->setSelection({4, 5}); // the same ids: nothing
    selection->setSelection({6});
    m_world.bus.fire(deleted(6));
    drainMicrotasks();
    selection->setSelection({7, 8});
    selection->setMultiple(false);
    const QList<QList<qint64>> expected{{6}, {}, {7, 8}, {7, 8}, {}};
    ASSERT_EQ(heard.size(), expected.size());
    for (qsizetype i = 0; i < heard.size(); ++i)
        EXPECT_TRUE(ListExtension::equalElements(heard[i], expected[i])) << i;
}

TEST_F(GenericListTest, ThePageModelSignalsTheRowThatChangedAndResetsForANewPage)
{
    m_world.files.fill(12);
    Pager *pager = makePager(5);
    auto *selection = new GenericListSelection<CorvaneFile>({.multiple = true}, nullptr, pager);
    ASSERT_TRUE(waitForReports(1));
    ZTPageListModel model(pager->paging(), m_world.files, &selection->model());
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.idAt(0), 1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    selection->model().doSelect(3);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{ZTPageListModel::SelectedRole});
    EXPECT_TRUE(model.data(model.index(2), ZTPageListModel::SelectedRole).toBool());

    m_world.files.put(4, u"file-003"_s, 7);
    m_world.files.notifier().notifyListeners();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 3);
    EXPECT_EQ(model.data(model.index(3), ZTPageListModel::VersionRole).toLongLong(), 7);
    EXPECT_EQ(reset.size(), 0);

    pager->paging().gotoNextPage();
    drainMicrotasks();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.idAt(0), 6);
}

} // namespace
} // namespace zt::lists_test
