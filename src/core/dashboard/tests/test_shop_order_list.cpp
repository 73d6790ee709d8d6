#include "core/dashboard/zt_shop_order_list.h"
#include "l10n/corvane_text.h"
#include "pkg_core/list_extension.h"
#include "pkg_core/zt_microtask.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using Status = ZTShopOrderList::Status;
using Row = ZTShopOrderList::Row;

Row shop(qint64 id, const char *number, const char *name, bool available, bool closed,
         const char *email = "")
{
    Row row;
    row.dnaId = id;
    row.filiaalNummer = QString::fromUtf8(number);
    row.filiaalNaam = QString::fromUtf8(name);
    row.email = QString::fromUtf8(email);
    row.orderAvailable = available;
    row.orderClosed = closed;
    return row;
}

// Five shops: two ordered, one open, two without an order.
QList<Row> fiveShops()
{
    return {shop(1, "5101", "Centrum", true, true, "5101@rq.example"),
            shop(2, "5102", "Haven", true, false, "5102@rq.example"),
            shop(3, "5103", "Markt", true, true, "5103@rq.example"),
            shop(4, "5104", "Zuid", false, false, "5104@rq.example"),
            shop(5, "5105", "Café Noord", false, true, "")};
}

// n shops without an order, numbered from 6000.
QList<Row> manyShops(int n)
{
    QList<Row> rows;
    for (int i = 0; i < n; ++i) {
        const QByteArray number = QByteArray::number(6000 + i);
        rows.append(shop(100 + i, number.constData(), "Shop", false, false));
    }
    return rows;
}

TEST(ShopOrderList, CountsAndFiltersByStatus)
{
    ZTShopOrderList list;
    list.setRows(fiveShops());
    const ZTShopOrderList::Counters counters = list.counters();
    EXPECT_EQ(counters.approved, 3); // C counts every closed flag, the orderless one's too
    EXPECT_EQ(counters.open, 0);     // A - C
    EXPECT_EQ(counters.notOrdered, 2);
    struct Case
    {
        Status status;
        QList<int> places;
        bool fourthColumn;
    };
    for (const Case &c :
         {Case{Status::all, {0, 1, 2, 3, 4}, true}, Case{Status::ordered, {0, 2}, false},
          Case{Status::open, {1}, false}, Case{Status::available, {3, 4}, false}}) {
        list.setStatusFilter(c.status);
        EXPECT_EQ(list.filtered(), c.places) << int(c.status);
        EXPECT_EQ(list.countOf(c.status), c.places.size()) << int(c.status);
        EXPECT_EQ(list.showsStatusColumn(), c.fourthColumn) << int(c.status);
    }
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(ZTShopOrderList::translation(Status::open, CorvaneText::current()), u"Openstaand"_s);
    QLocale::setDefault(before);
}

TEST(ShopOrderList, SearchesTheRowsTextWithoutCaseOrDiacritics)
{
    ZTShopOrderList list;
    list.setRows(fiveShops());
    struct Case
    {
        const char *search;
        QList<int> places;
    };
    for (const Case &c : {Case{"5102", {1}}, Case{"cafe", {4}}, Case{"NOORD", {4}},
                          Case{"true", {0, 1, 2, 4}}, Case{"orderAvailable", {0, 1, 2, 3, 4}},
                          Case{"", {0, 1, 2, 3, 4}}, Case{"nowhere", {}}}) {
        list.setSearch(QString::fromUtf8(c.search));
        EXPECT_TRUE(ListExtension::equalElements(list.filtered(), c.places)) << c.search;
    }
}

TEST(ShopOrderList, SelectsAllFilteredRowsAndKeepsHiddenOnesSelected)
{
    ZTShopOrderList list;
    list.setRows(fiveShops());
    list.setSelected(3, true);
    list.setSearch(u"true"_s);
    list.setFilteredSelected(true);
    EXPECT_EQ(list.selection(), (QList<int>{3, 0, 1, 2, 4}));
    list.setStatusFilter(Status::ordered);
    list.setFilteredSelected(false);
    // Rows outside the filter keep their state; the order of adding stays.
    EXPECT_EQ(list.selection(), (QList<int>{3, 1, 4}));
    EXPECT_EQ(list.filteredSelection(), false);
    EXPECT_EQ(list.firstSelectedDnaId(), 4);
    list.setStatusFilter(Status::all);
    EXPECT_EQ(list.filteredSelection(), std::nullopt);
}

TEST(ShopOrderList, PagesByTenAndGoesBackToTheFirstPageOnlyWhenTheListChanges)
{
    ZTShopOrderList list;
    list.setRows(manyShops(35));
    drainMicrotasks();
    EXPECT_EQ(list.paging().pageCount(), 4);
    EXPECT_EQ(list.paging().pageNumbers().size(), 3);
    list.paging().gotoPage(2);
    EXPECT_EQ(list.pageRows().first(), 20);
    // A tick elsewhere (or any rebuild) keeps the page.
    list.setSelected(21, true);
    EXPECT_EQ(list.paging().currentPage(), 2);
    list.setSearch(u"600"_s);
    EXPECT_EQ(list.paging().currentPage(), 0);
    EXPECT_EQ(list.paging().pageCount(), 1);
    list.setSearch({});
    list.paging().gotoPage(3);
    list.setStatusFilter(Status::available);
    EXPECT_EQ(list.paging().currentPage(), 0);
    list.paging().gotoPage(1);
    list.setRows(manyShops(12));
    EXPECT_EQ(list.paging().currentPage(), 0);
    EXPECT_TRUE(list.selection().isEmpty());
}

} // namespace
} // namespace zt
