#pragma once

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_list_filtering_mixin.h"
#include "core/stores/i_record_provider.h"
#endif
#include "core/models/zt_paging_model.h"
#include "pkg_core/logging.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "pkg_state_management/zt_provider.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

// The three lists one recompute gives.
struct GenericListPagerLists
{
    QList<qint64> unfiltered;
    QList<qint64> filtered;
    QList<qint64> versions;
};

// What every pager is given, whatever its record type.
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

// Turns a record provider's records into the filtered, sorted ids of a list and pages them in
// the paging model it owns and provides to the widgets below it. A change of the provider, of
// the list filters or of a sorter recomputes the lists 150 ms after the last such change; a
// page or page-size change only reports the new page, after the same quiet time, without
// filtering or sorting again. The recomputed lists reach the paging model in a zero-delay task,
// then the owner's callback, then (once) the page of the default selection.
class GenericListPagerCore : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("GenericListPager")
    using Params = GenericListPagerParams;

    ~GenericListPagerCore() override;

    ZTPagingModel &paging() const { return *m_paging; }
    QWidget *child() const { return m_child; }
    // A default selection whose ids differ replaces the one kept; the page is not sought again.
    void setDefaultSelection(const QList<qint64> &ids);
    // What the debounced recompute does, at once and in one step (benchmarks and tests).
    void recomputeNow();
    // How many recomputes ran (filtering and sorting), for tests.
    int recomputeCount() const { return m_recomputes; }

protected:
    GenericListPagerCore(Params params, QWidget *child, QWidget *parent);

    // The typed part: the three lists of the provider found.
    virtual GenericListPagerLists computeLists() const = 0;
    // Called where the pager is placed; it hands back what to listen to (null: nothing).
    struct Found
    {
        ZTChangeNotifier *provider = nullptr;
        ZTChangeNotifier *filtering = nullptr;
    };
    virtual Found lookUp() = 0;
    // The subclass's constructor calls it once its part is made.
    void place();
    // A new sorter or transformer.
    void requestRecompute();

private:
    void requestReport();
    void runDebounced();
    void apply(const GenericListPagerLists &lists);
    void report();
    void follow(Found found);

    Params m_params;
    ZTProvider *m_scope = nullptr;
    ZTPagingModel *m_paging = nullptr;
    QWidget *m_child = nullptr;
    ZTKeyedDebounce m_debounce;
    Found m_followed;
    QMetaObject::Connection m_providerConnection;
    QMetaObject::Connection m_filteringConnection;
    QList<qint64> m_defaultSelection;
    bool m_seekDefault = true;
    bool m_dirty = true;
    int m_recomputes = 0;
};

// The pager of the records of provider type P (a record store of R found above the pager),
// filtered by the list filters of a ZTListFilteringModel<R> found above it (none: no list
// filters) and by the item filter, sorted by the sorter (none: the store's order).
template <class P, class R>
class GenericListPager final : public GenericListPagerCore
{
public:
    struct Settings
    {
        GenericListPagerParams params = {};
        std::function<bool(const R &)> filter = {};
        std::function<int(const R &, const R &)> sorter = {};
        std::function<RecordPtr<R>(const RecordPtr<R> &)> transformer = {};
    };

    GenericListPager(Settings settings, QWidget *child, QWidget *parent = nullptr)
        : GenericListPagerCore(std::move(settings.params), child, parent)
        , m_filter(std::move(settings.filter))
        , m_sorter(std::move(settings.sorter))
        , m_transformer(std::move(settings.transformer))
        , m_parentId(settings.params.parentId)
    {
        place();
    }

    // Read at each recompute; requests none.
    void setFilter(std::function<bool(const R &)> filter) { m_filter = std::move(filter); }
    // A new sorter or transformer recomputes (functions cannot be compared: every one given is
    // new).
    void setSorter(std::function<int(const R &, const R &)> sorter)
    {
        m_sorter = std::move(sorter);
        requestRecompute();
    }
    void setTransformer(std::function<RecordPtr<R>(const RecordPtr<R> &)> transformer)
    {
        m_transformer = std::move(transformer);
        requestRecompute();
    }

private:
    Found lookUp() override
    {
        m_provider = parentWidget() ? maybeOf<P>(parentWidget()) : nullptr;
        m_providerNotifier = m_provider ? &m_provider->notifier() : nullptr;
        m_filtering = parentWidget() ? maybeOf<ZTListFilteringModel<R>>(parentWidget()) : nullptr;
        if (!m_provider && parentWidget())
            logger().log(Level::SEVERE,
                         QStringLiteral("no %1 above the pager").arg(ZTProvider::typeName<P>()));
        return Found{m_providerNotifier, m_filtering};
    }

    GenericListPagerLists computeLists() const override
    {
        if (!m_provider || !m_providerNotifier)
            return {};
        FindIdsQuery<R> all;
        all.parentId = m_parentId;
        GenericListPagerLists lists;
        lists.unfiltered = m_provider->findIds(all);
        FindIdsQuery<R> query = all;
        query.filter = m_filter;
        query.sorter = m_sorter;
        query.transformer = m_transformer;
        if (m_filtering) {
            // The slots as they are now: a filter set while the chain runs waits for the next.
            query.listFilter = [slots = m_filtering->asList()](const QList<RecordPtr<R>> &items) {
                return ZTListFilteringMixin::listFilter(items, slots);
            };
        }
        lists.filtered = m_provider->findIds(query);
        lists.versions = m_provider->findVersions(lists.filtered);
        return lists;
    }

    std::function<bool(const R &)> m_filter;
    std::function<int(const R &, const R &)> m_sorter;
    std::function<RecordPtr<R>(const RecordPtr<R> &)> m_transformer;
    std::optional<qint64> m_parentId;
    P *m_provider = nullptr;
    QPointer<ZTChangeNotifier> m_providerNotifier;
    QPointer<ZTListFilteringModel<R>> m_filtering;
};

} // namespace zt
