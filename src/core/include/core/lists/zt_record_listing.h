#pragma once

// moc cannot parse the store headers; the class it reads needs none of them.
#ifndef Q_MOC_RUN
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_list_filtering_mixin.h"
#include "core/stores/i_record_provider.h"
#endif
#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "pkg_core/logging.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

class ZTEventBus;

// The three lists one recompute gives.
struct ZTRecordListingLists
{
    QList<qint64> unfiltered;
    QList<qint64> filtered;
    QList<qint64> versions;
};

struct ZTRecordListingParams
{
    // The records listed: those of the parent (none: records without a parent), or, when given,
    // the id set (in its order until sorted; ids the store does not hold are left out).
    std::optional<qint64> parentId = std::nullopt;
    std::optional<QList<qint64>> ids = std::nullopt;
    // The page size (0 or less: one page holding everything) and how many page numbers a
    // pager offers.
    int take = 0;
    int pagingLimit = 5;
    // Selected at the start; its first id decides the page shown first.
    QList<qint64> defaultSelection = {};
    bool multiple = false;
    // Source of the deletion notices of the selection; none: deletions are not heard.
    ZTEventBus *eventBus = nullptr;
    // The quiet time before a recompute or a report.
    std::chrono::milliseconds debounce{150};
};

// One list of a store's records: which records (a parent or an id set), the item filter, the
// list filters and the sorter give the filtered ids; the paging model cuts them into pages and
// the selection model holds the selected ids across pages. A request (another parent or id set,
// sorter, transformer, or list filters) or a change of the store recomputes the lists after the
// quiet time of the last one; a page or page-size change only reports the page, after the same
// quiet time. The lists reach the paging model in a zero-delay task; when a newer request was
// made meanwhile, they are dropped (the latest request wins). A list that shows nothing yet
// computes and applies its first rows in one deferred task of the turn that asked, before the
// window paints again; lists whose request was overtaken while computed are dropped there too.
// After each application the page is reported (pageReported), then, once per request, the page of
// the default selection is shown.
class ZTRecordListingCore : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordListing")
    using Params = ZTRecordListingParams;
    using Lists = ZTRecordListingLists;

    ~ZTRecordListingCore() override;

    ZTPagingModel &paging() const { return *m_paging; }
    ZTSelectedItemsModelCore &selection() const { return *m_selection; }
    const Params &params() const { return m_params; }

    // Another parent (or, with ids, another id set) is a new request: the lists are emptied at
    // once, the first page is shown when they come, and the default selection's page is sought
    // again. The same value does nothing.
    void setParentId(std::optional<qint64> parentId);
    void setIds(std::optional<QList<qint64>> ids);
    // The same records listed anew, as another parent is.
    void restart();
    void setTake(int take) { m_paging->setTake(take); }
    // A default selection whose ids differ replaces the one kept; its page is sought only after
    // the next new parent.
    void setDefaultSelection(const QList<qint64> &ids);
    // The selection becomes the ids in that mode without a notice (a list shown anew).
    void resetSelection(const QList<qint64> &ids, bool multiple);
    // The id after the record among the filtered ids (the last one wraps to the first), its
    // page shown; none when the record is not listed or is the only one.
    std::optional<qint64> editNext(qint64 recordId);

    // A new request: lists computed for an older one are dropped.
    void requestRecompute();
    // What the debounced recompute does, at once and in one step (benchmarks and tests).
    void recomputeNow();
    // How many recomputes ran (filtering and sorting), for tests.
    int recomputeCount() const { return m_recomputes; }
    // Whether the lists of the latest request were applied.
    bool hasAnswer() const { return m_answered; }

Q_SIGNALS:
    // The lists and the page now: after each application and each page change.
    void pageReported(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                      const QList<qint64> &page);

protected:
    ZTRecordListingCore(Params params, ZTSelectedItemsModelCore *selection, QObject *parent);

    // The typed part: the three lists of the request now.
    virtual Lists computeLists() = 0;
    // The request the lists being computed answer: a refresh under the same one may extend what
    // was computed last.
    quint64 generation() const { return m_generation; }
    // Listens to the store's and the list filters' notifiers (null: none).
    void follow(ZTChangeNotifier *provider, ZTChangeNotifier *filtering);
    // A change of the data under the same request: recomputed, older lists still applied.
    void requestRefresh();

private:
    void requestReport();
    void runDebounced();
    // The first rows of a list that shows nothing: computed and applied in one deferred task.
    void showFirstRows();
    void apply(const Lists &lists);
    void report();

    Params m_params;
    ZTPagingModel *m_paging = nullptr;
    ZTSelectedItemsModelCore *m_selection = nullptr;
    ZTKeyedDebounce m_debounce;
    QMetaObject::Connection m_providerConnection;
    QMetaObject::Connection m_filteringConnection;
    quint64 m_generation = 0;
    bool m_seekDefault = true;
    bool m_firstPage = false;
    bool m_dirty = true;
    bool m_firstRowsPending = false;
    bool m_answered = false;
    int m_recomputes = 0;
};

// The listing of records of type R held by a record provider, filtered by the item filter and
// the list filters of a ZTListFilteringModel<R> (none: no list filters), sorted by the sorter
// (none: the store's order).
template <class R>
class ZTRecordListing final : public ZTRecordListingCore
{
public:
    using Filter = std::function<bool(const R &)>;
    using Sorter = std::function<int(const R &, const R &)>;
    using Transformer = std::function<RecordPtr<R>(const RecordPtr<R> &)>;

    ZTRecordListing(Params params, IRecordProvider<R> *provider,
                    ZTListFilteringModel<R> *filtering = nullptr, QObject *parent = nullptr)
        : ZTRecordListingCore(params,
                              new ZTSelectedItemsModel<R>(params.multiple, params.eventBus,
                                                          params.defaultSelection),
                              parent)
        , m_provider(provider)
        , m_filtering(filtering)
    {
        followSources();
    }

    ZTSelectedItemsModel<R> &typedSelection() const
    {
        return static_cast<ZTSelectedItemsModel<R> &>(selection());
    }
    IRecordProvider<R> *provider() const { return m_provider; }

    // Another store or other list filters recompute; the same do nothing.
    void setProvider(IRecordProvider<R> *provider)
    {
        if (provider == m_provider)
            return;
        m_provider = provider;
        followSources();
        requestRecompute();
    }
    void setFiltering(ZTListFilteringModel<R> *filtering)
    {
        if (filtering == m_filtering)
            return;
        m_filtering = filtering;
        followSources();
        requestRecompute();
    }
    // Read at each recompute; requests none. The records listed before are filtered again at
    // the next refresh.
    void setFilter(Filter filter)
    {
        m_filter = std::move(filter);
        m_last = {};
    }
    // A new sorter or transformer recomputes (functions cannot be compared: every one given is
    // new).
    void setSorter(Sorter sorter)
    {
        m_sorter = std::move(sorter);
        m_ordered = {};
        requestRecompute();
    }
    void setTransformer(Transformer transformer)
    {
        m_transformer = std::move(transformer);
        m_ordered = {};
        requestRecompute();
    }

private:
    // What the last lists answered, kept while every change of the store heard since only added
    // records: a refresh then filters the added records alone and walks the old lists once,
    // instead of filtering every record again (a large folder grows by thousands of records a
    // second). Only for the store's own order: with a sorter or a transformer every refresh
    // recomputes.
    struct Extendable
    {
        bool valid = false;
        quint64 generation = 0;
        Lists lists;
        // The store's length after the last change heard: one more at each added record.
        qsizetype length = 0;
        std::vector<qint64> added; // under the parent, in the order stored
    };

    void followSources()
    {
        m_providerNotifier = m_provider ? &m_provider->notifier() : nullptr;
        follow(m_providerNotifier, m_filtering.data());
        m_last = {};
        m_ordered = {};
        m_changes = m_provider ? m_provider->addChangedListener(
                                     [this](qint64 id, qint64 parent) { heard(id, parent); })
                               : ZTSubscription();
    }

    qint64 parentKey() const
    {
        const std::optional<qint64> &parent = params().parentId;
        return parent && *parent > 0 ? *parent : 0;
    }

    // A record stored or removed. Only a record new to the store grows its length by one: one
    // under the parent is added to the list, one elsewhere does not concern it. A replaced or
    // removed record may have been listed (or have moved away): the next refresh recomputes.
    void heard(qint64 id, qint64 parent)
    {
        // The kept order no longer answers: its lists are freed at once.
        m_ordered = {};
        if (!m_last.valid)
            return;
        const qsizetype length = m_provider->length();
        if (length != m_last.length + 1) {
            m_last = {};
            return;
        }
        m_last.length = length;
        if (parent == parentKey())
            m_last.added.push_back(id);
    }

    // The lists computed for the request of that generation (a newer one may have come while
    // they were computed).
    void remember(const Lists &lists, quint64 asked)
    {
        m_last = {};
        if (m_sorter || m_transformer || params().ids || asked != generation())
            return;
        m_last.valid = true;
        m_last.generation = asked;
        m_last.lists = lists;
        m_last.length = m_provider->length();
    }

    // The records the list filters keep, each decided on its own.
    QList<RecordPtr<R>> listFiltered(const QList<RecordPtr<R>> &records) const
    {
        if (!m_filtering)
            return records;
        m_filtering->recordsListed(records);
        return ZTListFilteringMixin::listFilter(records, m_filtering->asList());
    }

    // The last lists with the added records merged in; none when they cannot be extended (the
    // store changed otherwise, or the ids do not line up), and a recompute follows.
    std::optional<Lists> extend() const
    {
        if (!m_last.valid || m_last.generation != generation() ||
            m_provider->length() != m_last.length)
            return std::nullopt;
        if (m_last.added.empty())
            return m_last.lists;
        QList<RecordPtr<R>> fresh;
        fresh.reserve(qsizetype(m_last.added.size()));
        for (const qint64 id : m_last.added) {
            RecordPtr<R> record = m_provider->findById(id);
            if (!record)
                return std::nullopt;
            fresh.append(std::move(record));
        }
        // Per added id: its version when it is kept, else -1.
        QHash<qint64, qint64> verdicts;
        verdicts.reserve(fresh.size());
        for (const RecordPtr<R> &record : fresh)
            verdicts.insert(record->id.value_or(0), -1);
        if (verdicts.size() != fresh.size())
            return std::nullopt;
        for (const RecordPtr<R> &record : listFiltered(fresh)) {
            if (!m_filter || m_filter(*record))
                verdicts[record->id.value_or(0)] = record->version;
        }
        FindIdsQuery<R> all;
        all.parentId = params().parentId;
        Lists lists;
        lists.unfiltered = m_provider->findIds(all);
        const Lists &old = m_last.lists;
        if (lists.unfiltered.size() != old.unfiltered.size() + fresh.size())
            return std::nullopt;
        // In the store's order the filtered ids are a subsequence of the unfiltered ones, and
        // the old ids keep their order among the added ones.
        const bool versionsKept = old.versions.size() == old.filtered.size();
        // Written through plain pointers into lists sized for the most they can hold: this walk
        // runs over the whole folder at every report of a growing one.
        const qsizetype most = old.filtered.size() + fresh.size();
        lists.filtered.resize(most);
        lists.versions.resize(most);
        qint64 *filteredOut = lists.filtered.data();
        qint64 *versionsOut = lists.versions.data();
        qsizetype kept = 0;
        qsizetype versionsWritten = 0;
        const qint64 *oldIds = old.unfiltered.constData();
        const qsizetype oldCount = old.unfiltered.size();
        const qint64 *oldKept = old.filtered.constData();
        const qsizetype oldKeptCount = old.filtered.size();
        qsizetype atOld = 0;
        qsizetype atKept = 0;
        for (const qint64 id : std::as_const(lists.unfiltered)) {
            if (atOld < oldCount && oldIds[atOld] == id) {
                ++atOld;
                if (atKept < oldKeptCount && oldKept[atKept] == id) {
                    filteredOut[kept++] = id;
                    if (versionsKept)
                        versionsOut[versionsWritten++] = old.versions[atKept];
                    ++atKept;
                }
                continue;
            }
            const auto verdict = verdicts.constFind(id);
            if (verdict == verdicts.cend() || kept == most)
                return std::nullopt;
            if (*verdict >= 0) {
                filteredOut[kept++] = id;
                versionsOut[versionsWritten++] = *verdict;
            }
        }
        lists.filtered.resize(kept);
        lists.versions.resize(versionsWritten);
        if (atOld != oldCount || atKept != oldKeptCount)
            return std::nullopt;
        if (!versionsKept)
            lists.versions = m_provider->findVersions(lists.filtered);
        return lists;
    }

    Lists computeLists() override
    {
        if (!m_provider || !m_providerNotifier) {
            m_last = {};
            return {};
        }
        if (const std::optional<QList<qint64>> &ids = params().ids) {
            m_last = {};
            return listIds(*ids);
        }
        const quint64 asked = generation();
        if (std::optional<Lists> extended = extend()) {
            remember(*extended, asked);
            return std::move(*extended);
        }
        Lists lists = recompute();
        remember(lists, asked);
        return lists;
    }

    // The ids of the parent's records in the listing's order (the sorter's, else the store's)
    // with the unfiltered ids, kept while the store's change count stands: a new list filter (a
    // keystroke in the search box) then filters them again without sorting them. Only over a
    // provider that counts its changes. The sorter must order by the records alone, as the
    // list filters must decide each record on its own. Ids, not records: in the store's order
    // the two lists are one, and the records are looked up again at each run (a folder of
    // 100,000 would otherwise hold another 1.6 MB of record pointers for as long as it shows).
    struct Ordered
    {
        bool valid = false;
        std::optional<qint64> parentId;
        quint64 changeCount = 0;
        QList<qint64> unfiltered;
        QList<qint64> order;
    };

    const Ordered &ordered()
    {
        const std::optional<quint64> count = m_provider->changeCount();
        if (!count)
            return m_ordered = {};
        if (m_ordered.valid && m_ordered.changeCount == *count &&
            m_ordered.parentId == params().parentId)
            return m_ordered;
        m_ordered = {};
        FindIdsQuery<R> all;
        all.parentId = params().parentId;
        m_ordered.unfiltered = m_provider->findIds(all);
        m_ordered.order = m_ordered.unfiltered;
        if (m_sorter) {
            all.sorter = m_sorter;
            m_ordered.order = m_provider->findIds(all);
        }
        m_ordered.valid = true;
        m_ordered.parentId = params().parentId;
        m_ordered.changeCount = *count;
        return m_ordered;
    }

    // The ordered records the list filters keep (called once with all of them, as the store
    // does), then the item filter, in their order; none when the store lacks one of them.
    std::optional<Lists> recomputeOrdered(const Ordered &all) const
    {
        QList<RecordPtr<R>> records;
        records.reserve(all.order.size());
        for (const qint64 id : all.order) {
            RecordPtr<R> record = m_provider->findById(id);
            if (!record)
                return std::nullopt;
            records.append(std::move(record));
        }
        Lists lists;
        lists.unfiltered = all.unfiltered;
        QList<RecordPtr<R>> passed = listFiltered(records);
        // A filter keeps its input's order (all of them do): the kept records are a subsequence.
        // Anything else keeps the listed records in the listing's order, each once.
        qsizetype at = 0;
        bool inOrder = true;
        for (const RecordPtr<R> &record : std::as_const(passed)) {
            while (at < records.size() && records[at] != record)
                ++at;
            if (at == records.size()) {
                inOrder = false;
                break;
            }
            ++at;
        }
        if (!inOrder) {
            QSet<const R *> listed;
            for (const RecordPtr<R> &record : std::as_const(passed))
                listed.insert(record.get());
            passed.clear();
            for (const RecordPtr<R> &record : std::as_const(records)) {
                if (listed.contains(record.get()))
                    passed.append(record);
            }
        }
        lists.filtered.reserve(passed.size());
        lists.versions.reserve(passed.size());
        for (const RecordPtr<R> &record : std::as_const(passed)) {
            if (m_filter && !m_filter(*record))
                continue;
            lists.filtered.append(record->id.value_or(0));
            lists.versions.append(record->version);
        }
        // Nothing left out: the filtered ids are the order itself, shared rather than copied.
        if (lists.filtered.size() == all.order.size())
            lists.filtered = all.order;
        return lists;
    }

    Lists recompute()
    {
        if (!m_transformer) {
            const Ordered &all = ordered();
            if (all.valid) {
                if (std::optional<Lists> lists = recomputeOrdered(all))
                    return std::move(*lists);
                m_ordered = {}; // the store answered inconsistently: its own query runs
            }
        }
        FindIdsQuery<R> all;
        all.parentId = params().parentId;
        Lists lists;
        lists.unfiltered = m_provider->findIds(all);
        FindIdsQuery<R> query = all;
        query.filter = m_filter;
        query.sorter = m_sorter;
        query.transformer = m_transformer;
        if (m_filtering) {
            // The slots as they are now: a filter set while the chain runs waits for the next.
            query.listFilter =
                [slots = m_filtering->asList(),
                 watcher = m_filtering->recordsWatcher()](const QList<RecordPtr<R>> &items) {
                    if (watcher)
                        watcher(items);
                    return ZTListFilteringMixin::listFilter(items, slots);
                };
        }
        lists.filtered = m_provider->findIds(query);
        lists.versions = m_provider->findVersions(lists.filtered);
        return lists;
    }

    // The lists of an id set: the records the store holds, through the same filters and sorter.
    Lists listIds(const QList<qint64> &ids) const
    {
        Lists lists;
        QList<RecordPtr<R>> records;
        records.reserve(ids.size());
        for (const qint64 id : ids) {
            if (RecordPtr<R> record = m_provider->findById(id)) {
                lists.unfiltered.append(id);
                records.append(m_transformer ? m_transformer(record) : record);
            }
        }
        QList<RecordPtr<R>> kept;
        kept.reserve(records.size());
        for (const RecordPtr<R> &record : records) {
            if (record && (!m_filter || m_filter(*record)))
                kept.append(record);
        }
        kept = listFiltered(kept);
        if (m_sorter) {
            std::stable_sort(kept.begin(), kept.end(),
                             [this](const RecordPtr<R> &a, const RecordPtr<R> &b) {
                                 return m_sorter(*a, *b) < 0;
                             });
            for (const RecordPtr<R> &record : kept)
                lists.filtered.append(record->id.value_or(0));
        } else {
            // The store's default: by sort string, each made once.
            std::vector<std::pair<QString, qint64>> keyed;
            keyed.reserve(size_t(kept.size()));
            for (const RecordPtr<R> &record : kept)
                keyed.emplace_back(record->sortString(), record->id.value_or(0));
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[key, id] : keyed)
                lists.filtered.append(id);
        }
        lists.versions = m_provider->findVersions(lists.filtered);
        return lists;
    }

    IRecordProvider<R> *m_provider = nullptr;
    QPointer<ZTChangeNotifier> m_providerNotifier;
    Extendable m_last;
    Ordered m_ordered;
    ZTSubscription m_changes;
    QPointer<ZTListFilteringModel<R>> m_filtering;
    Filter m_filter;
    Sorter m_sorter;
    Transformer m_transformer;
};

} // namespace zt
