#pragma once

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_record_listing.h"
#endif
#include "core/models/zt_paging_model.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTRecordListingCore;

// What a pager of its own listing is given, whatever its record type.
struct GenericListPagerParams
{
    std::optional<qint64> parentId = std::nullopt;
    // The page size (0 or less: one page holding everything) and how many page numbers the
    // toolbar's pager offers.
    int take = 0;
    int pagingLimit = 5;
    // Its first id decides the page shown first.
    QList<qint64> defaultSelection = {};
    std::function<void(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                       const QList<qint64> &page)>
        onUpdatePageRecords = {};
    std::function<void(ZTPagingModel &)> onPagingModelCreated = {};
    // The quiet time before a recompute or a report.
    std::chrono::milliseconds debounce{150};
};

// A view over a listing: it provides the listing's paging model to the widgets below it (the
// toolbar's pager, the page-size select). Filtering, sorting and paging are the listing's.
class GenericListPagerCore : public QWidget
{
    Q_OBJECT
public:
    // A listing without a parent becomes the pager's.
    GenericListPagerCore(ZTRecordListingCore &listing, QWidget *child, QWidget *parent);

    ZTRecordListingCore &listing() const { return *m_listing; }
    ZTPagingModel &paging() const;
    QWidget *child() const { return m_child; }
    void setDefaultSelection(const QList<qint64> &ids);
    // What the debounced recompute does, at once and in one step (benchmarks and tests).
    void recomputeNow();
    // How many recomputes ran (filtering and sorting), for tests.
    int recomputeCount() const;

private:
    ZTRecordListingCore *m_listing = nullptr;
    QWidget *m_child = nullptr;
};

// A pager with a listing of its own over the records of a provider P of records R, filtered by
// the list filters of a ZTListFilteringModel<R> (none: no list filters) and by the item filter,
// sorted by the sorter (none: the store's order).
template <class P, class R>
class GenericListPager final : public GenericListPagerCore
{
public:
    struct Settings
    {
        GenericListPagerParams params = {};
        P *provider = nullptr;
        ZTListFilteringModel<R> *filtering = nullptr;
        std::function<bool(const R &)> filter = {};
        std::function<int(const R &, const R &)> sorter = {};
        std::function<RecordPtr<R>(const RecordPtr<R> &)> transformer = {};
    };

    GenericListPager(Settings settings, QWidget *child, QWidget *parent = nullptr)
        : GenericListPagerCore(*makeListing(settings), child, parent)
    {
        auto &own = typedListing();
        own.setFilter(std::move(settings.filter));
        if (settings.sorter)
            own.setSorter(std::move(settings.sorter));
        if (settings.transformer)
            own.setTransformer(std::move(settings.transformer));
        if (auto report = std::move(settings.params.onUpdatePageRecords))
            connect(&own, &ZTRecordListingCore::pageReported, this, std::move(report));
        if (settings.params.onPagingModelCreated)
            settings.params.onPagingModelCreated(own.paging());
    }

    ZTRecordListing<R> &typedListing() const
    {
        return static_cast<ZTRecordListing<R> &>(listing());
    }
    // Read at each recompute; requests none.
    void setFilter(std::function<bool(const R &)> filter)
    {
        typedListing().setFilter(std::move(filter));
    }
    // A new sorter or transformer recomputes.
    void setSorter(std::function<int(const R &, const R &)> sorter)
    {
        typedListing().setSorter(std::move(sorter));
    }
    void setTransformer(std::function<RecordPtr<R>(const RecordPtr<R> &)> transformer)
    {
        typedListing().setTransformer(std::move(transformer));
    }

private:
    static ZTRecordListing<R> *makeListing(const Settings &settings)
    {
        const GenericListPagerParams &p = settings.params;
        return new ZTRecordListing<R>({.parentId = p.parentId,
                                       .take = p.take,
                                       .pagingLimit = p.pagingLimit,
                                       .defaultSelection = p.defaultSelection,
                                       .debounce = p.debounce},
                                      settings.provider, settings.filtering);
    }
};

} // namespace zt
