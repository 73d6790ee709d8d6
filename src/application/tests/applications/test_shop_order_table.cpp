#include "application/applications/dashboard/zt_shop_order_table.h"
#include "core/dashboard/zt_shop_order_list.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_shop_order_table {

QList<ZTShopOrderList::Row> shops(int count)
{
    QList<ZTShopOrderList::Row> rows;
    for (int i = 0; i < count; ++i) {
        ZTShopOrderList::Row row;
        row.dnaId = 100 + i;
        row.filiaalNummer = QString::number(5100 + i);
        row.filiaalNaam = u"Rq <b>%1</b>"_s.arg(i);
        row.email = u"%1@rq.example"_s.arg(5100 + i);
        rows.append(row);
    }
    return rows;
}

// A keystroke announces only the rows whose shop changed, adds or removes rows at the end,
// and resets nothing.
TEST(ShopOrderTable, AKeystrokeAnnouncesOnlyTheRowsThatChanged)
{
    struct Case
    {
        const char *search;
        int rows;
        QList<std::pair<int, int>> changed; // first and last row of each announced run
        int removed;
        int inserted;
    };
    // 5100..5114: "" pages 5100..5109; "510" gives 5100..5109 again; "5101" keeps one row
    // (5101 in the first place); back to "51": 5100 in the first place, nine rows added.
    const Case cases[] = {
        {"510", 10, {}, 0, 0}, {"5101", 1, {{0, 0}}, 9, 0}, {"51", 10, {{0, 0}}, 0, 9}};
    ZTShopOrderList list;
    list.setRows(shops(15));
    ZTShopOrderTableModel model(list);
    for (const Case &c : cases) {
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        list.setSearch(QString::fromUtf8(c.search));
        EXPECT_EQ(model.rowCount(), c.rows) << c.search;
        QList<std::pair<int, int>> runs;
        for (const QList<QVariant> &signal : changed)
            runs.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
        EXPECT_EQ(runs, c.changed) << c.search;
        EXPECT_EQ(removed.size() ? removed.at(0).at(2).toInt() - removed.at(0).at(1).toInt() + 1
                                 : 0,
                  c.removed)
            << c.search;
        EXPECT_EQ(inserted.size() ? inserted.at(0).at(2).toInt() - inserted.at(0).at(1).toInt() + 1
                                  : 0,
                  c.inserted)
            << c.search;
        EXPECT_TRUE(reset.isEmpty()) << c.search;
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_EQ(model.data(model.index(row, 1), Qt::DisplayRole).toString(),
                      list.rows().at(list.pageRows().at(row)).filiaalNummer);
    }
}

// The lean cells: a click anywhere in the tick's cell toggles the shop, elsewhere nothing; a
// busy table takes no click.
TEST(ShopOrderTable, AClickInTheTicksCellTogglesTheShop)
{
    ZTShopOrderList list;
    list.setRows(shops(3));
    ZTShopOrderTableModel model(list);
    QTableView view;
    view.setModel(&model);
    ZTShopOrderDelegate::install(view);
    EXPECT_FALSE(view.showGrid());
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto click = [&](int row, int column) {
        const QRect cell = view.visualRect(model.index(row, column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center() + QPoint(10, 0));
    };
    click(1, 0);
    EXPECT_EQ(list.selection(), QList<int>{1});
    click(2, 2);
    EXPECT_EQ(list.selection(), QList<int>{1});
    click(1, 0);
    EXPECT_TRUE(list.selection().isEmpty());
    model.setEnabled(false);
    click(0, 0);
    EXPECT_TRUE(list.selection().isEmpty());
    // Drawn from cached cells without a fault, ticked and not.
    list.setSelected(0, true);
    view.viewport()->repaint();
}

} // namespace test_shop_order_table
} // namespace zt
