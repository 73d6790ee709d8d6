#pragma once

#include "core/composition/zt_component_context.h"
#include "widgets/lists/zt_list_scope.h"
#include "widgets/lists/zt_record_list_columns.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/lists/zt_record_list_params.h"

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "widgets/generic/generic_list_pager.h"
#endif
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "widgets/generic/generic_list_selection.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QMenu;
class QStackedLayout;

namespace zt {

class IRecordProviderBase;
class ZTPagingModel;
class ZTRecordCellStates;
class ZTMetadataFieldPlans;
class ZTSelectedItemsModelCore;
class ZTUserInfoModel;
struct RequestEditNextEvent;

// The record list without its record type: a store's records under a parent, filtered for the
// signed-in user, sorted, paged, selectable, shown as a table, a grid, tiles or shop tiles, with
// the action cells of each record. It owns one listing and one ZTRecordListModel for its whole
// life: another parent is a new request of the listing and a reset of the model, never a new
// widget tree. The pager and selection widgets are views over the listing (scopes providing its
// paging and selection models to the toolbar); the body is a view over the model (no widget per
// row or cell). Delegates paint the fields' cell faces and the
// record cells' states, take clicks and show escaped tooltips. Paint never throws: a failing
// cell draws a placeholder and is logged once.
class ZTRecordListWidget : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordList")
    using Params = ZTRecordListParams;
    using Comparison = std::function<int(const IDatabaseObject &, const IDatabaseObject &)>;

    ~ZTRecordListWidget() override;

    const Params &params() const { return m_params; }
    // What the list and the components of its cells are built with.
    const ZTComponentContext &context() const { return m_context; }
    // The owner built the list again: a new parent, inactive switch, page size or selection mode
    // lists anew (first page, the default selection); a default selection with other ids is
    // taken over; another view type makes the body anew; everything else redraws.
    void setParams(Params params);

    // Sort state: the table column sorted, the action columns before the fields at that time,
    // and the direction; getOrderBy names the field sorted by.
    int sortColumn() const { return m_sortColumn; }
    int sortColumnOffset() const { return m_sortColumnOffset; }
    bool sortAscending() const { return m_sortAscending; }
    QString getOrderBy() const;
    // A click on a sortable table title (its index among the table's columns, the check box
    // column not counted); the field is the column's own (none: the column list's entry at the
    // index less the offset).
    void ON_Sort(int column, bool ascending, const QString &field = {});

    const QStringList &fieldsToRender();
    // The list's test of a record: visible for the signed-in user, active unless inactive
    // records are shown.
    bool itemFilter(const IDatabaseObject &record) const;
    // Selects or unselects a record (nothing unless selectable).
    void selectionUpdate(qint64 id, bool selected);
    // What a click on a record's cell or menu entry does: select first (not for child
    // folders, edit-next or taps), then the owner's action.
    void runAction(ZTRecordListAction action, qint64 id);
    // The record's menu, shown at a global position (popup, never exec); null when it has no
    // entry.
    QMenu *popupMenu(qint64 id, const QPoint &globalPosition);
    // The menu's entries for a record, in order.
    QList<ZTRecordListAction> menuActions(const IDatabaseObject &record) const;

    // The status text now: the count text, and with several selectable the selection count.
    QString statusMessage() const;
    // The ids the pager last reported.
    const QList<qint64> &filteredIds() const { return m_filtered; }
    const QList<qint64> &unfilteredIds() const { return m_unfiltered; }
    const QList<qint64> &pageIds() const { return m_page; }

    ZTPagingModel *paging() const;
    ZTSelectedItemsModelCore *selection() const;
    ZTRecordListingCore *listing() const { return m_listing; }
    GenericListPagerCore *pager() const { return m_pager; }
    ZTRecordListModel *model() const { return m_model; }
    // The view showing the records (the grid's scrolling middle); null while another page of
    // the body shows.
    QAbstractItemView *view() const;
    // The body shown: "spinner", "empty", "emptySearch" or "records".
    QString bodyShown() const;
    ZTRecordCellStates *cellStates() const;
    const IRecordProviderBase &provider() const { return m_provider; }
    // The column rules' inputs now.
    ZTRecordListColumnContext columnContext() const;
    // Whether the signed-in user is an administrator (columnContext's, without the look-ups).
    bool isAdministrator() const;
    // The faces of a record's field cells for a view type (the override first).
    QHash<QString, ZTMetadataCell> cellsOf(const IDatabaseObject &record, ViewType viewType);

Q_SIGNALS:
    // The lists and the page the listing reported, after the list took them.
    void pageListed(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                    const QList<qint64> &page);
    // The selection held, in a later turn of the event loop after one or more changes (never
    // one taken earlier: an owner's newer choice is never undone). Not while unselectable.
    void selectionReported(const QList<qint64> &ids);

protected:
    ZTRecordListWidget(const ZTComponentContext &context, Params params,
                       IRecordProviderBase &provider, QWidget *parent);

    // The typed parts: the listing of the record type, the selection view over it, its sorter
    // and its list filters (those found where the list is placed).
    virtual ZTRecordListingCore *makeListing(ZTRecordListingParams params) = 0;
    virtual GenericListSelectionCore *makeSelectionView(QWidget *parent) = 0;
    virtual void setListingSorter(Comparison sorter) = 0;
    virtual void followListFilters() = 0;
    // The subclass's constructor calls it once its part is made.
    void build();

private:
    void buildBody();
    void relist(bool newPageSize);
    void buildView();
    void paintFirstRows(QAbstractItemView *shown);
    void setCellMaker();
    void rebuildColumns();
    void onPageRecords(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                       const QList<qint64> &page);
    void onSelectionChanged();
    void updateBody();
    void updateStatus();
    void EB_RequestNextEdit(const RequestEditNextEvent &event);
    Comparison currentSorter() const;
    QCoro::Task<> resetLoginAttempts(qint64 id);

    ZTComponentContext m_context;
    Params m_params;
    IRecordProviderBase &m_provider;
    ZTRecordListColumns m_columns;
    bool m_fieldsStale = true; // the parameters or the unfiltered ids changed since last asked
    int m_sortColumn = 0;
    int m_sortColumnOffset = 0;
    bool m_sortAscending = true;
    QString m_sortField;
    QList<qint64> m_unfiltered;
    QList<qint64> m_filtered;
    QList<qint64> m_page;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTRecordCellStates> m_cellStates;
    ZTRecordListingCore *m_listing = nullptr;
    GenericListPagerCore *m_pager = nullptr;
    GenericListSelectionCore *m_selection = nullptr;
    QWidget *m_body = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_emptySearch = nullptr;
    QWidget *m_viewHolder = nullptr;
    QWidget *m_shownView = nullptr;
    ZTRecordListModel *m_model = nullptr;
    QSet<QString> m_failedCells; // logged once each
    // The field rows every row's renderer finds alike, found once for all rows.
    std::shared_ptr<ZTMetadataFieldPlans> m_fieldPlans;
    mutable std::optional<bool> m_administratorNow; // this turn's answer
    bool m_built = false;
    bool m_dying = false;
    // The listing starts again (another folder, say): the first rows it gives are painted at
    // once.
    bool m_paintFirstRows = true;
    bool m_selectionReportPending = false;
};

// The record list of records of type Record held by a store of type Store.
template <class Store, class Record>
class ZTRecordList final : public ZTRecordListWidget
{
public:
    ZTRecordList(const ZTComponentContext &context, Params params, Store &store, QWidget *parent)
        : ZTRecordListWidget(context, std::move(params), store, parent)
        , m_store(store)
    {
        build();
    }

private:
    using Listing = ZTRecordListing<Record>;

    Listing &typed() const { return static_cast<Listing &>(*listing()); }
    ZTRecordListingCore *makeListing(ZTRecordListingParams params) override
    {
        auto *made = new Listing(std::move(params), &m_store, nullptr, this);
        QPointer<ZTRecordListWidget> self(this);
        made->setFilter([self](const Record &record) { return self && self->itemFilter(record); });
        return made;
    }
    GenericListSelectionCore *makeSelectionView(QWidget *parent) override
    {
        return new GenericListSelection<Record>(typed(), nullptr, parent);
    }
    void setListingSorter(Comparison sorter) override
    {
        // None: the store's own order by sort key, which it keeps between queries.
        if (!sorter) {
            typed().setSorter({});
            return;
        }
        typed().setSorter([sorter = std::move(sorter)](const Record &a, const Record &b) {
            return sorter(a, b);
        });
    }
    void followListFilters() override
    {
        if (listing())
            typed().setFiltering(listFilteringAbove<Record>(this));
    }

    Store &m_store;
};

} // namespace zt
