/*
 * Runs a record listing against a real store class, from stored files to the page of ids its owner
 * hears. The store is filled silently and its listeners are notified by hand, so a test decides
 * when the listing learns of a change. The listing then reads the records of a parent or an id
 * set, applies item filter, sorter and list filters, and cuts pages. The fixture collects the page
 * reports, which tests either wait for or bypass with recomputeNow() to check the listing
 * directly.
 */
#include "../stores/files_store_fixture.h"

#include "core/lists/zt_record_listing.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/messages/push_messages.h"
#include "zt_until.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Listing = ZTRecordListing<CorvaneFile>;

// A store the test fills silently and notifies when it wants to.
class ListedStore final : public ZTRecordStore<CorvaneFile>
{
public:
    ZT_DECLARE_LOGGER("ListedStore")
    ListedStore(ZTEventBus &bus, IStoreUserInfo &user)
        : ZTRecordStore(logger(), bus, user, EntityClass::CorvaneFile, std::nullopt,
                        RecordStoreDelays{.notifyMs = 1, .storageReportMs = 1})
    {}
    void clear() { doClear(true); }
    // Ids from firstId, named "file-000" on in id order, under the parent.
    void fill(int count, qint64 parent = 10, qint64 firstId = 1)
    {
        for (int i = 0; i < count; ++i) {
            // Numbers are padded to three digits so that order by name equals order by id. They
            // count from 0 while ids usually start at 1, so file-007 has id 8; tests that filter
            // on the last digit depend on this shift.
            CorvaneFile file =
                testFile(firstId + i, parent, u"file-%1"_s.arg(i, 3, 10, QLatin1Char('0')));
            file.sortKey = file.name;
            doUpdate(std::make_shared<const CorvaneFile>(file), {.force = true, .silent = true});
        }
    }
    // One file stored as a stream stores it: silently, the change listeners told.
    void put(qint64 id, qint64 parent, const QString &name, qint64 version = 1)
    {
        CorvaneFile file = testFile(id, parent, name, 3, version);
        file.sortKey = name;
        doUpdate(std::make_shared<const CorvaneFile>(file), {.silent = true});
    }
    void remove(qint64 id) { doRemoveById(id); }
    // A replacement no change listener hears (the store's own bookkeeping).
    void putUnheard(qint64 id, qint64 parent, const QString &name, qint64 version)
    {
        CorvaneFile file = testFile(id, parent, name, 3, version);
        file.sortKey = name;
        // Turning the listeners off as well leaves no trace of the change but the store's own
        // data.
        doUpdate(std::make_shared<const CorvaneFile>(file), {.silent = true, .listeners = false});
    }
};

QList<qint64> range(qint64 from, qint64 to)
{
    // Both ends are included, and a start above the end gives an empty list.
    QList<qint64> out;
    for (qint64 id = from; id <= to; ++id)
        out.append(id);
    return out;
}

QList<qint64> spanList(std::span<const qint64> ids)
{
    // The span only refers to ids kept elsewhere, so they are copied into a list that can be
    // compared with the expected one.
    return QList<qint64>(ids.begin(), ids.end());
}

struct Report
{
    QList<qint64> unfiltered;
    QList<qint64> filtered;
    QList<qint64> page;
};

class RecordListingTest : public ::testing::Test
{
protected:
    // The listing keeps using the fixture's store and filters, so it must be destroyed before
    // them; tests hold it in a local variable. Reports are collected from the moment it is
    // returned.
    std::unique_ptr<Listing> make(ZTRecordListingParams params)
    {
        auto listing = std::make_unique<Listing>(std::move(params), &m_store, &m_filtering);
        QObject::connect(listing.get(), &ZTRecordListingCore::pageReported,
                         [this](const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                                const QList<qint64> &page) {
                             m_reports.append({unfiltered, filtered, page});
                         });
        return listing;
    }
    bool waitForReport(const std::function<bool(const Report &)> &test)
    {
        // Runs the event loop until the latest report passes the test, for at most five seconds.
        // Earlier reports are not looked at, and a report already there can pass at once, so tests
        // that loop over cases clear the reports between them.
        return QTest::qWaitFor([&] { return !m_reports.isEmpty() && test(m_reports.last()); },
                               5000);
    }
    // Deferred tasks left by the test run here, while the store, the bus and the filters still
    // exist, and do not leak into the next test.
    void TearDown() override { drainMicrotasks(); }

    // The bus and the user come before the store because its constructor takes references to both;
    // members are built in this order and destroyed in the reverse one.
    ZTEventBus m_bus;
    FakeUserInfo m_user;
    ListedStore m_store{m_bus, m_user};
    ZTListFilteringModel<CorvaneFile> m_filtering;
    QList<Report> m_reports;
};

// Names ending in the digit, through the list filters.
ZTListFilter<CorvaneFile> endingIn(QChar digit)
{
    // The digit is captured by value because the returned filter outlives this call.
    return [digit](const QList<RecordPtr<CorvaneFile>> &files) {
        QList<RecordPtr<CorvaneFile>> kept;
        for (const auto &file : files) {
            if (file->name.endsWith(digit))
                kept.append(file);
        }
        return kept;
    };
}

TEST_F(RecordListingTest, PagesCutTheFilteredIdsAtTheirEdges)
{
    struct Case
    {
        const char *what;
        int records;
        int take;
        std::optional<QChar> digit; // list filter: names ending in it
        int gotoPage;               // before the filter applies
        int pageCount;
        int currentPage;
        QList<qint64> page;
    };
    // In the last case 40 records make 20 pages of two, and page 9 is shown. Names ending in 7
    // belong to ids 8, 18, 28 and 38, which leaves two pages, so the current page drops to 1 with
    // 28 and 38. A request for page 7 of three is ignored, not cut down to the last page.
    const Case cases[] = {
        {"an empty store is one empty page", 0, 10, {}, 0, 1, 0, {}},
        {"take 0 puts everything on one page", 25, 0, {}, 0, 1, 0, range(1, 25)},
        {"an exact multiple has no empty last page", 20, 10, {}, 1, 2, 1, range(11, 20)},
        {"one over the multiple is a page of one", 21, 10, {}, 2, 3, 2, {21}},
        {"a page past the end is not gone to", 21, 10, {}, 7, 3, 0, range(1, 10)},
        {"a filter keeping nothing leaves one empty page", 30, 10, QChar(u'x'), 0, 1, 0, {}},
        {"a shrinking filter moves to the last page left", 40, 2, QChar(u'7'), 9, 2, 1, {28, 38}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_store.clear();
        // Cases share one fixture, so the list filter of the case before must go before the new
        // records are counted.
        m_filtering.setListFilterImpl1({});
        m_store.fill(c.records);
        auto listing = make({.parentId = 10, .take = c.take, .debounce = 0ms});
        listing->recomputeNow();
        listing->paging().gotoPage(c.gotoPage);
        if (c.digit) {
            m_filtering.setListFilterImpl1(endingIn(*c.digit));
            listing->recomputeNow();
        }
        // List filters do not touch the unfiltered ids, so their number stays that of the stored
        // records.
        EXPECT_EQ(listing->paging().unfilteredIds().size(), c.records);
        EXPECT_EQ(listing->paging().pageCount(), c.pageCount);
        EXPECT_EQ(listing->paging().currentPage(), c.currentPage);
        EXPECT_EQ(spanList(listing->paging().pageIds()), c.page);
        EXPECT_TRUE(waitForReport([&](const Report &r) { return r.page == c.page; }))
            << "the owner hears the page shown";
        m_reports.clear();
    }
}

TEST_F(RecordListingTest, AParentOrAnIdSetDecidesTheRecordsAndTheItemFilterAndSorterApply)
{
    m_store.fill(5, 10, 1);
    m_store.fill(3, 20, 101);
    auto listing = make({.parentId = 10});
    listing->recomputeNow();
    EXPECT_EQ(listing->paging().filteredIds(), range(1, 5));

    // The id set, in its order; an id the store does not hold is left out.
    listing->setIds(QList<qint64>{102, 4, 999, 1});
    EXPECT_TRUE(listing->paging().unfilteredIds().isEmpty()) << "emptied at once";
    EXPECT_FALSE(listing->hasAnswer());
    listing->recomputeNow();
    EXPECT_EQ(listing->paging().unfilteredIds(), (QList<qint64>{102, 4, 1}));

    listing->setFilter([](const CorvaneFile &file) { return file.id != 4; });
    listing->setSorter([](const CorvaneFile &a, const CorvaneFile &b) {
        return int(a.id.value_or(0) - b.id.value_or(0));
    });
    listing->recomputeNow();
    // Filter and sorter shape only the filtered list: 4 is dropped and 1 comes before 102, while
    // the unfiltered ids keep the order 102, 4, 1. The versions stand in the same order as the
    // filtered ids.
    EXPECT_EQ(listing->paging().filteredIds(), (QList<qint64>{1, 102}));
    EXPECT_EQ(listing->paging().filteredVersions(), (QList<qint64>{1, 1}));

    // Clearing the id set brings the parent back into force. The filter and the sorter set above
    // stay active, but all three records under parent 20 pass them in the same order.
    listing->setIds(std::nullopt);
    listing->setParentId(20);
    listing->recomputeNow();
    EXPECT_EQ(listing->paging().unfilteredIds(), range(101, 103));
    EXPECT_EQ(listing->paging().filteredIds(), range(101, 103));
}

TEST_F(RecordListingTest, ABurstWithinTheQuietTimeRecomputesOnceAndAPageChangeOnlyReports)
{
    m_store.fill(25);
    auto listing = make({.parentId = 10, .take = 10, .debounce = 30ms});
    EXPECT_TRUE(m_reports.isEmpty()) << "nothing is computed while the listing is being made";
    ASSERT_TRUE(waitForReport([](const Report &r) { return r.page == range(1, 10); }));
    ASSERT_TRUE(waitUntil([&] { return listing->recomputeCount() == 1; }));

    // All ten notices are sent without returning to the event loop, so they fall within one quiet
    // time. A further recompute would make the count pass 2 and fail the check after the page
    // change.
    for (int i = 0; i < 10; ++i)
        m_store.notifier().notifyListeners();
    ASSERT_TRUE(waitUntil([&] { return listing->recomputeCount() == 2; }));

    listing->paging().gotoPage(2);
    ASSERT_TRUE(waitForReport([](const Report &r) { return r.page == range(21, 25); }));
    EXPECT_EQ(m_reports.last().filtered, range(1, 25));
    EXPECT_EQ(listing->recomputeCount(), 2) << "a page change does not filter again";
}

// A list that shows nothing yet (made, or set to another parent) shows its first rows in the
// deferred tasks of the turn that asked, before the window paints again; a change under rows on
// show still waits for the quiet time.
TEST_F(RecordListingTest, AnEmptyListShowsItsFirstRowsInTheTurnThatAsked)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> shownFirst; // a parent whose rows show before
        qint64 parent;
        QList<qint64> page;
    };
    const Case cases[] = {
        {"a new list", std::nullopt, 10, range(1, 10)},
        {"another parent after rows on show", 10, 20, range(101, 103)},
    };
    m_store.fill(12, 10, 1);
    m_store.fill(3, 20, 101);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_reports.clear();
        // A quiet time no test waits for: only the first rows may come without it.
        auto listing =
            make({.parentId = c.shownFirst.value_or(c.parent), .take = 10, .debounce = 1h});
        if (c.shownFirst) {
            // The first parent's rows must really be on show before the switch, otherwise this
            // case would only repeat the one with a new list.
            drainMicrotasks();
            ASSERT_EQ(spanList(listing->paging().pageIds()), range(1, 10));
            listing->setParentId(c.parent);
        }
        drainMicrotasks();
        EXPECT_TRUE(listing->hasAnswer());
        EXPECT_EQ(spanList(listing->paging().pageIds()), c.page);
        ASSERT_FALSE(m_reports.isEmpty());
        EXPECT_EQ(m_reports.last().page, c.page);

        // Rows are on show now, so a stored and notified change must not lead to a recompute.
        // Deferred tasks are drained before and after the event loop turn to catch work started by
        // either.
        const int recomputes = listing->recomputeCount();
        m_store.put(50, c.parent, u"zz-50"_s);
        m_store.notifier().notifyListeners();
        drainMicrotasks();
        QCoreApplication::processEvents();
        drainMicrotasks();
        EXPECT_EQ(listing->recomputeCount(), recomputes) << "rows on show wait for the quiet time";
        // Both cases use the one fill above, so the extra record is taken out again.
        m_store.remove(50);
    }
}

TEST_F(RecordListingTest, TheLatestRequestWins)
{
    // What happens while the lists of parent 10 are being computed: a new request drops them,
    // a change of the store's data does not.
    struct Case
    {
        const char *what;
        std::function<void(Listing &, ListedStore &)> meanwhile;
        bool parent10Shown;
        QList<qint64> finallyFiltered;
    };
    // Each case makes its request from inside the first recompute. The first three ask for
    // something else, so the lists of parent 10 in their old form must never be reported. The last
    // only changes the store's data, so those lists are still shown and a later recompute follows.
    // Only file-002 ends in 2, hence the single id 3.
    const Case cases[] = {
        {"another parent", [](Listing &l, ListedStore &) { l.setParentId(20); }, false,
         range(101, 103)},
        {"another sorter",
         [](Listing &l, ListedStore &) {
             l.setSorter([](const CorvaneFile &a, const CorvaneFile &b) {
                 return int(b.id.value_or(0) - a.id.value_or(0));
             });
         },
         false,
         {5, 4, 3, 2, 1}},
        {"other list filters",
         [this](Listing &, ListedStore &) { m_filtering.setListFilterImpl2(endingIn(u'2')); },
         false,
         {3}},
        {"a store change", [](Listing &, ListedStore &s) { s.notifier().notifyListeners(); }, true,
         range(1, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_store.clear();
        m_filtering.setListFilterImpl2({});
        m_store.fill(5, 10, 1);
        m_store.fill(3, 20, 101);
        m_reports.clear();
        auto listing = make({.parentId = 10, .debounce = 5ms});
        bool asked = false;
        Listing *raw = listing.get();
        // The item filter runs inside the recompute: the request comes while its lists are
        // on their way.
        listing->setFilter([&](const CorvaneFile &) {
            // The request is made once, and the flag is set before making it. Without it every
            // later recompute would ask again, and the listing would not settle.
            if (!asked) {
                asked = true;
                c.meanwhile(*raw, m_store);
            }
            return true;
        });
        ASSERT_TRUE(
            waitForReport([&](const Report &r) { return r.filtered == c.finallyFiltered; }));
        ASSERT_TRUE(waitUntil([&] { return listing->hasAnswer(); }));
        // All reports are searched, not only the last, because dropped lists must not have been
        // shown even for a moment. The unfiltered ids are compared too, which ties the match to
        // parent 10.
        const bool shown10 = std::any_of(m_reports.cbegin(), m_reports.cend(), [](const Report &r) {
            return r.filtered == range(1, 5) && r.unfiltered == range(1, 5);
        });
        EXPECT_EQ(shown10, c.parent10Shown);
        EXPECT_GE(listing->recomputeCount(), 2);
    }
}

CorvaneEntityDeleted deleted(qint64 id)
{
    CorvaneEntityDeleted notice;
    notice.id = id;
    notice.customerId = 3;
    notice.className = u"CorvaneFile"_s;
    return notice;
}

TEST_F(RecordListingTest, TheSelectionHoldsAcrossPagesAndParents)
{
    struct Case
    {
        const char *what;
        bool multiple;
        std::function<void(Listing &)> steps;
        QList<qint64> selected;
        int notices;
    };
    // Selected ids are kept in the order they were selected, 2, 25, 12, not in list order. Each
    // selecting call gives one notice however many ids it adds, page changes give none, and
    // replacing a single selection also counts once. Selecting 4 and 5 together and then losing 4
    // therefore makes two notices.
    const Case cases[] = {
        {"several pages, several selected",
         true,
         [](Listing &l) {
             l.selection().doSelect(2);
             l.paging().gotoPage(2);
             l.selection().doSelect(25);
             l.paging().gotoPage(1);
             l.selection().doSelect(12);
         },
         {2, 25, 12},
         3},
        {"a single selection on another page replaces",
         false,
         [](Listing &l) {
             l.selection().doSelect(2);
             l.paging().gotoPage(2);
             l.selection().doSelect(25);
         },
         {25},
         2},
        {"another parent keeps it until the owner resets",
         true,
         [](Listing &l) {
             l.selection().doSelect(3);
             l.setParentId(20);
             l.recomputeNow();
         },
         {3},
         1},
        {"a reset is silent",
         true,
         [](Listing &l) {
             l.resetSelection({7, 8}, true);
         },
         {7, 8},
         0},
        {"a deleted record leaves it",
         true,
         [this](Listing &l) {
             l.selection().doSelectAll({4, 5});
             m_bus.fire(deleted(4));
             // The tasks the notice deferred must run before the selection and the notices are
             // compared.
             drainMicrotasks();
         },
         {5},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_store.clear();
        m_store.fill(25);
        auto listing =
            make({.parentId = 10, .take = 10, .multiple = c.multiple, .eventBus = &m_bus});
        listing->recomputeNow();
        // The spy is attached after the first recompute, so only the notices caused by the steps
        // are counted.
        QSignalSpy notices(&listing->selection(), &ZTChangeNotifier::changed);
        c.steps(*listing);
        EXPECT_EQ(listing->selection().selectedIds(), c.selected);
        EXPECT_EQ(notices.size(), c.notices);
    }
}

TEST_F(RecordListingTest, TheDefaultSelectionsPageShowsOncePerParent)
{
    m_store.fill(40, 10, 1);
    m_store.fill(40, 20, 101);
    auto listing = make({.parentId = 10, .take = 10, .defaultSelection = {33, 2}});
    listing->recomputeNow();
    // The first default id decides: 33 has index 32, which is page 3 with ten to a page, although
    // 2 would be on page 0.
    EXPECT_EQ(listing->paging().currentPage(), 3);
    listing->paging().gotoPage(1);
    listing->recomputeNow();
    EXPECT_EQ(listing->paging().currentPage(), 1) << "sought once";

    listing->setDefaultSelection({125});
    listing->setParentId(20);
    listing->recomputeNow();
    // Parent 20 lists 101 to 140, so 125 has index 24 and lies on page 2.
    EXPECT_EQ(listing->paging().currentPage(), 2) << "sought again for the new parent";
    listing->setParentId(10);
    listing->recomputeNow();
    EXPECT_EQ(listing->paging().currentPage(), 0) << "not listed: the first page";
}

TEST_F(RecordListingTest, EditNextGoesToTheFollowingRecordAndItsPage)
{
    struct Case
    {
        const char *what;
        int records;
        qint64 from;
        std::optional<qint64> next;
        int page;
    };
    // The next record is taken from the whole list, not from the page: after 10 comes 11, and page
    // 1 is shown. The last record wraps to the first. A record that is not listed, or has no other
    // beside it, gives no next one and leaves the page alone.
    const Case cases[] = {
        {"within the page", 25, 4, 5, 0},
        {"the last of a page goes on to the next page", 25, 10, 11, 1},
        {"the last wraps to the first", 25, 25, 1, 0},
        {"a record not listed", 25, 77, std::nullopt, 0},
        {"the only record", 1, 1, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_store.clear();
        m_store.fill(c.records);
        auto listing = make({.parentId = 10, .take = 10});
        listing->recomputeNow();
        // From the page of the record.
        const int from = listing->paging().findPageContaining(c.from);
        // A record that is not listed has a negative page, and the test then starts from the first
        // page.
        listing->paging().gotoPage(from < 0 ? 0 : from);
        EXPECT_EQ(listing->editNext(c.from), c.next);
        EXPECT_EQ(listing->paging().currentPage(), c.page);
    }
}

// What a growing folder does between two refreshes, and whether the refresh may take only the
// added records through the filters: the lists always equal those of a listing made afresh.
TEST_F(RecordListingTest, ARefreshFiltersOnlyTheAddedRecordsWhenNothingElseChanged)
{
    using Step = std::function<void(ListedStore &, Listing &)>;
    const auto putNames = [](qint64 firstId, qint64 parent, QStringList names) {
        // Everything is captured by copy because the step runs long after this call has returned.
        // Ids follow the order of the names given, so with aa-2, file-0015, aa-1 the order by id
        // differs from the order by name.
        return [=](ListedStore &store, Listing &) {
            for (qsizetype i = 0; i < names.size(); ++i)
                store.put(firstId + i, parent, names[i]);
        };
    };
    struct Case
    {
        const char *what;
        Step meanwhile;
        bool onlyAdded;             // the item filter sees only the records added
        std::optional<QChar> digit; // list filter: names ending in it
        qint64 hidden = 8;          // the item filter's one dropped id in the end
    };
    // The added records must be merged where a full sort would put them: file-0015 belongs between
    // file-001 and file-002, and a second file-003 ties with the one of id 4. Replacing, moving or
    // removing a record, or clearing the store, rules out the short way, even when an added record
    // is gone again before the refresh.
    const Case cases[] = {
        {"a chunk sorting after the listed records",
         putNames(101, 10, {u"zz-1"_s, u"zz-2"_s}),
         true,
         {}},
        {"a chunk sorting before and between them",
         putNames(101, 10, {u"aa-2"_s, u"file-0015"_s, u"aa-1"_s}),
         true,
         {}},
        {"a chunk with names tying the listed ones", putNames(101, 10, {u"file-003"_s}), true, {}},
        {"a filter active while the chunk arrives",
         putNames(101, 10, {u"aa-2"_s, u"aa-3"_s, u"zz-2"_s}), true, QChar(u'2')},
        {"a record stored under another folder", putNames(201, 20, {u"aa-9"_s}), true, {}},
        {"no change at all", [](ListedStore &, Listing &) {}, true, {}},
        {"a listed record replaced",
         [](ListedStore &store, Listing &) { store.put(3, 10, u"aaa"_s, 2); },
         false,
         {}},
        {"a listed record moved away",
         [](ListedStore &store, Listing &) { store.put(4, 20, u"file-003"_s, 2); },
         false,
         {}},
        {"a listed record removed",
         [](ListedStore &store, Listing &) { store.remove(5); },
         false,
         {}},
        {"an added record removed again",
         [](ListedStore &store, Listing &) {
             store.put(101, 10, u"aa"_s);
             store.remove(101);
         },
         false,
         {}},
        {"the store cleared and filled again",
         [](ListedStore &store, Listing &) {
             store.clear();
             store.fill(12);
         },
         false,
         {}},
        {"another item filter",
         [](ListedStore &, Listing &l) {
             l.setFilter([](const CorvaneFile &file) { return file.id != 7; });
         },
         false,
         {},
         7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_store.clear();
        m_filtering.setListFilterImpl1(c.digit ? endingIn(*c.digit) : ZTListFilter<CorvaneFile>());
        m_store.fill(12);
        m_store.fill(3, 20, 301);
        int filtered = 0;
        // Counts how many records the item filter is asked about, which tells a refresh of the
        // added records from a full recompute.
        const auto countingFilter = [&filtered](const CorvaneFile &file) {
            ++filtered;
            return file.id != 8;
        };
        auto listing = make({.parentId = 10, .take = 5, .debounce = 0ms});
        drainMicrotasks(); // the first request
        listing->setFilter(countingFilter);
        listing->recomputeNow();
        const QList<qint64> before = listing->paging().unfilteredIds();
        // Counting starts over here, so the filtering done for the first lists is left out.
        filtered = 0;
        c.meanwhile(m_store, *listing);
        m_store.notifier().notifyListeners();
        // Taken after the change and its notice, so that reports of older lists can be told from
        // those of the refresh.
        const int recomputes = listing->recomputeCount();
        // Computed lists are applied on a later turn: wait for the report of those applied.
        int appliedReports = 0;
        const QMetaObject::Connection counting =
            QObject::connect(listing.get(), &ZTRecordListingCore::pageReported,
                             [&] { appliedReports += listing->recomputeCount() > recomputes; });
        ASSERT_TRUE(waitUntil([&] { return appliedReports > 0; }));
        // The connected lambda refers to local variables of this round, so it is cut off as soon
        // as it has served.
        QObject::disconnect(counting);
        ASSERT_TRUE(waitUntil([&] { return listing->hasAnswer(); }));
        drainMicrotasks();

        // A new listing has no earlier lists to build on, so its full result is the yardstick for
        // the refreshed one.
        auto fresh = make({.parentId = 10, .take = 5, .debounce = 0ms});
        fresh->setFilter([&c](const CorvaneFile &file) { return file.id != c.hidden; });
        fresh->recomputeNow();
        EXPECT_EQ(listing->paging().unfilteredIds(), fresh->paging().unfilteredIds());
        EXPECT_EQ(listing->paging().filteredIds(), fresh->paging().filteredIds());
        EXPECT_EQ(listing->paging().filteredVersions(), fresh->paging().filteredVersions());
        EXPECT_EQ(spanList(listing->paging().pageIds()), spanList(fresh->paging().pageIds()));
        // This is how far the list grew, and it can be negative when a record left. For a record
        // stored in another folder it is 0, so the item filter may not run at all. A full
        // recompute must ask at least once for every listed record.
        const qsizetype added = listing->paging().unfilteredIds().size() - qsizetype(before.size());
        if (c.onlyAdded)
            EXPECT_LE(filtered, std::max<qsizetype>(added, 0)) << "the listed records again";
        else if (c.hidden == 8)
            EXPECT_GE(filtered, listing->paging().unfilteredIds().size()) << "recomputed";
    }
}

// The model's records watcher hears the records the list filters are run over, in the store's
// order and with a sorter alike, and setting it recomputes nothing.
TEST_F(RecordListingTest, TheRecordsWatcherHearsTheRecordsTheListFiltersAreRunOver)
{
    m_store.fill(12);
    m_store.fill(3, 20, 301);
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "in the store's order");
        auto listing = make({.parentId = 10, .take = 5, .debounce = 0ms});
        if (sorted)
            listing->setSorter(
                [](const CorvaneFile &a, const CorvaneFile &b) { return b.name.compare(a.name); });
        listing->recomputeNow();
        drainMicrotasks(); // what the sorter asked for
        const int recomputes = listing->recomputeCount();
        // A set, since the two rounds hand over the records in different orders and only
        // membership is checked.
        QSet<qint64> heard;
        m_filtering.setRecordsWatcher([&heard](const QList<RecordPtr<CorvaneFile>> &records) {
            for (const RecordPtr<CorvaneFile> &record : records)
                heard.insert(*record->id);
        });
        drainMicrotasks();
        EXPECT_EQ(listing->recomputeCount(), recomputes);
        listing->recomputeNow();
        const QList<qint64> listed = range(1, 12);
        // All twelve records of the parent are heard although a page holds five, and those of
        // parent 20 are not.
        EXPECT_EQ(heard, QSet<qint64>(listed.begin(), listed.end()));
        // The watcher refers to this round's set and must be gone before that set is destroyed.
        m_filtering.setRecordsWatcher({});
    }
}

// A folder switched while the old one still streams in: its records never show again.
TEST_F(RecordListingTest, ChunksOfTheFolderLeftDuringItsLoadAreNotListed)
{
    m_store.fill(10);
    m_store.fill(4, 20, 301);
    auto listing = make({.parentId = 10, .take = 0, .debounce = 0ms});
    ASSERT_TRUE(waitForReport([](const Report &r) { return r.filtered == range(1, 10); }));
    // Record 11 is announced and the parent switched before the event loop runs, so the refresh
    // for the old folder is still due when the new folder is asked for.
    m_store.put(11, 10, u"zz-11"_s);
    m_store.notifier().notifyListeners();
    listing->setParentId(20);
    m_store.put(12, 10, u"zz-12"_s);
    m_store.notifier().notifyListeners();
    ASSERT_TRUE(waitForReport([](const Report &r) { return r.filtered == range(301, 304); }));
    // One notice covers a record for each folder. The exact list expected below lets 305 in and
    // keeps 13 out.
    m_store.put(305, 20, u"zz-305"_s);
    m_store.put(13, 10, u"zz-13"_s);
    m_store.notifier().notifyListeners();
    ASSERT_TRUE(waitForReport([](const Report &r) {
        return r.filtered == (QList<qint64>{301, 302, 303, 304, 305});
    }));
    // A listing of parent 20 is known by id 301. Every report that has it is checked, so a mixed
    // list shown only briefly would fail as well.
    for (const Report &report : std::as_const(m_reports)) {
        if (report.unfiltered.contains(301))
            EXPECT_FALSE(report.unfiltered.contains(11) || report.unfiltered.contains(12));
    }
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// What a listing of the parent shows for names ending in the digit, sorted by name (from the
// last unless ascending): the store's records in a plain loop.
QList<qint64> namesEndingIn(const ListedStore &store, qint64 parent, QChar digit, bool ascending)
{
    QList<RecordPtr<CorvaneFile>> kept;
    for (const RecordPtr<CorvaneFile> &file : store.findByParentId(parent)) {
        if (file->name.endsWith(digit))
            kept.append(file);
    }
    // The stable sort leaves records of equal name in the store's order, so ties have one definite
    // result.
    std::stable_sort(kept.begin(), kept.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? a->name < b->name : a->name > b->name;
    });
    QList<qint64> ids;
    for (const RecordPtr<CorvaneFile> &file : kept)
        ids.append(*file->id);
    return ids;
}

// Other list filters reuse the records read and sorted for the last lists; any change of the
// store, heard or not, another parent or another sorter reads them again.
TEST_F(RecordListingTest, TheSortedRecordsKeptForNewListFiltersFollowTheStore)
{
    struct Step
    {
        // Unless a step says otherwise it lists parent 10 from the last name to the first.
        const char *what;
        std::function<void(ListedStore &, Listing &)> change;
        QChar digit;
        qint64 parent = 10;
        bool ascending = false;
    };
    // Names ending in 1 belong to ids 2, 12 and 22 at first, listed as 22, 12, 2. Renaming record
    // 3 to zz-1 puts it in front. Removing 12 leaves 3, 22, 2, and the unheard change of 22 to
    // zzz-1 gives 22, 3, 2. Kept records that missed one of these changes would give another order
    // or another version.
    const Step steps[] = {
        {"the first lists", [](ListedStore &, Listing &) {}, u'1'},
        {"another filter text", [](ListedStore &, Listing &) {}, u'2'},
        {"the first text again", [](ListedStore &, Listing &) {}, u'1'},
        {"a record renamed to sort first",
         [](ListedStore &store, Listing &) { store.put(3, 10, u"zz-1"_s, 2); }, u'1'},
        {"a record removed", [](ListedStore &store, Listing &) { store.remove(12); }, u'1'},
        {"a replacement nobody hears",
         [](ListedStore &store, Listing &) { store.putUnheard(22, 10, u"zzz-1"_s, 3); }, u'1'},
        {"cleared and filled again with as many others",
         [](ListedStore &store, Listing &) {
             store.clear();
             store.fill(28, 10, 1);
             store.fill(1, 10, 500);
             store.fill(15, 20, 101);
         },
         u'1'},
        {"another parent", [](ListedStore &, Listing &) {}, u'1', 20},
        {"another sorter, the first parent",
         [](ListedStore &, Listing &listing) {
             listing.setSorter(
                 [](const CorvaneFile &a, const CorvaneFile &b) { return a.name.compare(b.name); });
         },
         u'2', 10, true},
    };
    m_store.fill(29, 10, 1);
    m_store.fill(15, 20, 101);
    auto listing = make({.parentId = 10});
    // Negating the comparison sorts from the last name to the first, which matches the descending
    // order the expected ids are built with.
    listing->setSorter(
        [](const CorvaneFile &a, const CorvaneFile &b) { return -a.name.compare(b.name); });
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(m_store, *listing);
        // The parent and the list filter are set in every step, changed or not, so a step differs
        // from the one before only by what the table says.
        listing->setParentId(step.parent);
        m_filtering.setListFilterImpl2(endingIn(step.digit));
        listing->recomputeNow();
        const QList<qint64> expected =
            namesEndingIn(m_store, step.parent, step.digit, step.ascending);
        // An empty expectation would match a listing that had lost its records, so each step must
        // expect at least one.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(listing->paging().filteredIds(), expected);
        // Ids alone would not show a kept record of an older version, so the versions are compared
        // with the store's.
        EXPECT_EQ(listing->paging().filteredVersions(), m_store.findVersions(expected));
        // The unfiltered ids keep the store's own order, untouched by sorter and list filter.
        EXPECT_EQ(listing->paging().unfilteredIds(), m_store.findIds({.parentId = step.parent}));
    }
}

} // namespace
} // namespace zt
