#pragma once

#include "widgets/lists/zt_record_list_columns.h"
#include "widgets/metadata/zt_metadata_frames.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace zt {

class IDatabaseObject;
class IRecordProviderBase;
class ZTPagingModel;
class ZTSelectedItemsModelCore;

// The current page of a record list as a table for every view: a row per page id, a column per
// column of the view (tiles: one). It keeps no record and no copy of the page: ids and versions
// are read from the paging model, records from their store at each call, the selection from
// the selection model. Only rows asked for (the ones shown) get an entry in a bounded side
// table with their version and the faces of their field cells, made once per version. A new
// page resets the model; a version or selection change signals only that row.
class ZTRecordListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, SelectedRole };
    // The faces of a record's field cells, by field name.
    using CellMaker =
        std::function<QHash<QString, ZTMetadataCell>(const IDatabaseObject &record, int row)>;

    // All three must outlive the model or be destroyed with it; without a selection model
    // nothing is selected.
    ZTRecordListModel(ZTPagingModel &paging, IRecordProviderBase &provider,
                      ZTSelectedItemsModelCore *selection, QObject *parent = nullptr);
    ~ZTRecordListModel() override;

    // New columns reset the model.
    void setColumns(QList<ZTRecordListColumn> columns);
    const QList<ZTRecordListColumn> &columns() const { return m_columns; }
    const ZTRecordListColumn *columnAt(int column) const;
    int columnOf(ZTRecordListColumnKind kind) const;
    // A new way of making cells drops every face made.
    void setCellMaker(CellMaker maker);
    // Makes the record's cell faces again at its next paint: what a face shows came later.
    void refreshRecord(qint64 id);
    // The grid's own order of the page by a field's sort value; an empty field: the page's.
    void sortPage(const QString &field, bool ascending);
    const QString &pageSortField() const { return m_pageSortField; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A click on a sortable title asks the list (sortRequested); the list decides.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    qint64 idAt(int row) const;
    // The record of a row, or null (gone from the store).
    std::shared_ptr<const IDatabaseObject> recordAt(int row) const;
    bool isSelectedAt(int row) const;
    // The faces of a row's field cells, made on first need, or null (no record).
    const QHash<QString, ZTMetadataCell> *cellsAt(int row) const;
    // The face of a field cell, or null (no such field in that row, or no record).
    const ZTMetadataCell *cellAt(int row, int column) const;
    // The row showing an id, or -1.
    int rowOf(qint64 id) const;
    // How many records had their faces made (tests: only rows shown do).
    int facesMade() const { return m_facesMade; }
    // Side-table entries now.
    qsizetype entryCount() const { return m_rows.size(); }

Q_SIGNALS:
    void sortRequested(int column, bool ascending);

private:
    struct RowEntry
    {
        qint64 id = 0;
        qint64 version = -1;
        bool selected = false;
        bool made = false;
        QHash<QString, ZTMetadataCell> cells;
    };
    RowEntry &entry(int row) const;
    void onPage();
    void onChanged();
    void onSelection();
    int pageRow(int row) const;
    size_t pageHash() const;

    QPointer<ZTPagingModel> m_paging;
    IRecordProviderBase &m_provider;
    QPointer<ZTSelectedItemsModelCore> m_selection;
    QList<ZTRecordListColumn> m_columns;
    CellMaker m_maker;
    QString m_pageSortField;
    std::vector<int> m_order; // the grid's order: model row to page row
    int m_rowCount = 0;
    size_t m_hash = 0;
    mutable QHash<int, RowEntry> m_rows;
    mutable int m_facesMade = 0;
};

} // namespace zt
