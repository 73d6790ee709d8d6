#pragma once

#include <QWidget>

class QAbstractItemView;

namespace zt {

class ZTRecordCellStates;
class ZTRecordListModel;
class ZTRecordListWidget;

// The views of a record list over its model: a table, a grid (a table with frozen start and end
// columns) and tiles. Each paints through delegates and tells the list's cell states which
// record cells it painted after each paint.
namespace record_list {

QWidget *makeTableView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent);
QWidget *makeGridView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent);
QWidget *makeTileView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent);

// The view that scrolls the records (the grid's middle part).
QAbstractItemView *mainViewOf(QWidget *shown);
// The states whose cells the views paint, and whose changes repaint them.
void followCellStates(QWidget *shown, ZTRecordCellStates *states);
// The model has other columns: widths and frozen parts are set again.
void columnsChanged(QWidget *shown);

} // namespace record_list
} // namespace zt
