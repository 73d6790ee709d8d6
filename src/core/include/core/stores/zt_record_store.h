#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/i_record_provider.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/zt_reporting_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/generic/record_codec_fwd.h"
#include "protocol/messages/push_messages.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

// The delays of a store's notification and of its used-storage report that follows it.
struct RecordStoreDelays
{
    int notifyMs = ZTChangeNotifier::kDefaultDebounceMs;
    int storageReportMs = 30;
};

// How doUpdate stores: force stores even the same version; silent leaves out the notification;
// without listeners the change listeners are not told.
struct RecordUpdateFlags
{
    bool force = false;
    bool silent = false;
    bool listeners = true;
};

// A store that serves every customer the server lists and has no user-info model: its third
// handler follows the sign-in instead of the model.
struct ServesAllCustomers
{};

// A record's parent id as the stores index it: the id when it is a record id, else 0 (none).
inline qint64 storeParentKey(std::optional<qint64> parentId)
{
    return parentId && *parentId > 0 ? *parentId : 0;
}

// The shared part of every record store: the cached records of one entity class in
// first-insertion order (a replaced record keeps its place) with lookups by id and by parent,
// the change listeners, the debounced notification followed by the used-storage report, the
// customer scope, and the seven bus handlers. A store adds its loads and its push rules by
// overriding the on* hooks.
//
// Records are shared read-only objects: each answer of the server is a new object, and a
// record is replaced by storing another pointer, never edited in place.
template <class T>
class ZTRecordStore : public ZTReportingStore,
                      public IRecordProvider<T>,
                      protected ZTClientCallMixin,
                      protected ZTTracerMixin
{
public:
    using UpdateFlags = RecordUpdateFlags;

    // The largest number of ids findIds gives; paging is the pager's.
    static constexpr qsizetype kFindIdsTake = 9999999;

    ZTRecordStore(const Logger &logger, ZTEventBus &bus, IStoreUserInfo &userInfo,
                  EntityClass managedClass, std::optional<qint64> fixedCustomerId = {},
                  RecordStoreDelays delays = {})
        : ZTRecordStore(logger, bus, userInfo, managedClass, fixedCustomerId, delays, false)
    {}
    ZTRecordStore(const Logger &logger, ZTEventBus &bus, ServesAllCustomers,
                  EntityClass managedClass, RecordStoreDelays delays = {})
        : ZTRecordStore(logger, bus, nobody(), managedClass, std::nullopt, delays, true)
    {}

    // IRecordProvider
    EntityClass managedClass() const override { return m_managedClass; }
    qsizetype length() const override { return m_index.size(); }
    ZTChangeNotifier &notifier() override { return *this; }

    RecordPtr<T> findById(std::optional<qint64> id) const override
    {
        if (!id)
            return nullptr;
        const auto found = m_index.constFind(*id);
        if (found == m_index.cend())
            return nullptr;
        return m_slots[*found].record;
    }

    // The records with that parent (a value that is no record id: those without a parent), in
    // the store's order.
    QList<RecordPtr<T>> findByParentId(std::optional<qint64> parentId) const
    {
        QList<RecordPtr<T>> found;
        const auto bucket = m_byParent.constFind(storeParentKey(parentId));
        if (bucket == m_byParent.cend())
            return found;
        found.reserve(qsizetype(bucket->size()));
        for (const qsizetype slot : *bucket)
            found.append(m_slots[slot].record);
        return found;
    }
    bool hasRecordsWithParent(std::optional<qint64> parentId) const
    {
        return m_byParent.contains(storeParentKey(parentId));
    }
    // How many findByParentId would give, without making the list.
    qsizetype countWithParent(std::optional<qint64> parentId) const
    {
        const auto bucket = m_byParent.constFind(storeParentKey(parentId));
        return bucket == m_byParent.cend() ? 0 : qsizetype(bucket->size());
    }

    QList<qint64> findIds(const FindIdsQuery<T> &query) const override
    {
        if (!findIdsByParent())
            return findIdsOfAll(query);
        const qint64 parent = storeParentKey(query.parentId);
        const auto bucket = m_byParent.constFind(parent);
        if (bucket == m_byParent.cend())
            return {};
        // The store's own order needs no sort at every query: the bucket's order by sort key is
        // kept, and records added since are sorted alone and merged in.
        if (!query.sorter && !query.transformer)
            return idsFromSlots(sortedBucket(parent, *bucket), query, false);
        return idsFromSlots(*bucket, query);
    }

    // The cached records of the ids, in their order; uncached ids are left out.
    QList<RecordPtr<T>> findCached(const QList<qint64> &ids) const
    {
        QList<RecordPtr<T>> found;
        found.reserve(ids.size());
        for (const qint64 id : ids) {
            const auto at = m_index.constFind(id);
            if (at != m_index.cend())
                found.append(m_slots[*at].record);
        }
        return found;
    }

    QList<qint64> findVersions(const QList<qint64> &ids) const override
    {
        QList<qint64> versions;
        versions.reserve(ids.size());
        for (const qint64 id : ids) {
            const auto found = m_index.constFind(id);
            if (found != m_index.cend())
                versions.append(m_slots[*found].record->version);
        }
        return versions;
    }

    // Every cached record in the store's order.
    template <class F>
    void forEachRecord(F &&f) const
    {
        for (const Slot &slot : m_slots) {
            if (slot.record)
                f(slot.record);
        }
    }

    ZTSubscription addChangedListener(RecordChangedListener listener) override
    {
        const int id = ++m_lastListenerId;
        m_listeners.push_back({id, std::make_shared<RecordChangedListener>(std::move(listener))});
        QPointer<ZTRecordStore> self(this);
        return ZTSubscription([self, id] {
            if (!self)
                return;
            auto &list = self->m_listeners;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [id](const Listener &l) { return l.id == id; }),
                       list.end());
        });
    }

    // The summed length of every cached record's JSON in plain map notation. The lengths of
    // records stored since the last call are counted now, once each; a record replaced or
    // removed meanwhile is never counted.
    qint64 usedStorage() const override
    {
        for (const qint64 id : m_unsized)
            measure(id);
        m_unsized.clear();
        return m_usedStorage;
    }
    bool measureSome(qsizetype budget) override
    {
        for (; budget > 0 && !m_unsized.empty(); --budget) {
            measure(m_unsized.back());
            m_unsized.pop_back();
        }
        return !m_unsized.empty();
    }

    // The fixed customer id when there is one, else the one taken from the user-info model.
    qint64 effectiveCustomerId() const { return m_fixedCustomerId.value_or(m_customerId); }
    qint64 customerId() const { return m_customerId; }
    std::optional<qint64> fixedCustomerId() const { return m_fixedCustomerId; }

    // Cancels a pending report, unregisters the seven handlers in their order, clears the
    // records and disposes the notifier.
    void dispose() override
    {
        if (isDisposed())
            return;
        cancelStorageReport();
        using S = ZTRecordStore<T>;
        EventBusExtension::unregisterHandler(this, &S::EB_UserIsImpersonating);
        if (m_followsSignIn)
            EventBusExtension::unregisterHandler(this, &S::EB_SignedIn);
        EventBusExtension::unregisterHandler(this, &S::EB_SignedOut);
        if (!m_followsSignIn)
            EventBusExtension::unregisterHandler(this, &S::EB_UserInfoModel);
        EventBusExtension::unregisterHandler(this, &S::EB_EntityCreated);
        EventBusExtension::unregisterHandler(this, &S::EB_EntityChanged);
        EventBusExtension::unregisterHandler(this, &S::EB_EntityDeleted);
        EventBusExtension::unregisterHandler(this, &S::EB_UsedStorageUpdateEvent);
        doClear();
        // The notifier's own dispose: the report the clear scheduled still goes out.
        ZTChangeNotifier::dispose();
    }

    // Test and diagnostic hook: the bytes this store's own bookkeeping holds beyond the records
    // (slots, id index, parent index).
    qint64 indexBytes() const
    {
        qint64 bytes = qint64(m_slots.capacity() * sizeof(Slot));
        bytes += qint64(m_index.capacity()) * qint64(sizeof(qint64) * 3);
        for (const auto &bucket : m_byParent)
            bytes += qint64(bucket.capacity() * sizeof(qsizetype)) + 48;
        return bytes;
    }

protected:
    const Logger &storeLogger() const { return m_logger; }
    IStoreUserInfo &userInfo() const { return m_userInfo; }
    const QString &className() const { return m_className; }
    RecordStoreDelays delays() const { return m_delays; }

    // Stores the record unless it is null, or a record with that id and the same version is
    // cached and force is false (then the cached object stays, whatever else differs). A
    // different version replaces the cached record, higher or lower. Then the change listeners
    // hear (id, parent id or 0), and unless silent a debounced notification follows. True when
    // the record was stored.
    bool doUpdate(RecordPtr<T> record, UpdateFlags flags = {})
    {
        if (!record || !record->id)
            return false;
        const qint64 id = *record->id;
        const qint64 parent = storeParentKey(record->parentId);
        const auto found = m_index.constFind(id);
        if (found != m_index.cend()) {
            Slot &slot = m_slots[*found];
            if (slot.record->version == record->version && !flags.force)
                return false;
            const qsizetype index = *found;
            if (slot.parent != parent) {
                removeFromParent(slot.parent, index);
                addToParent(parent, index);
                m_sortedByParent.remove(slot.parent);
                m_sortedByParent.remove(parent);
            }
            if (slot.size >= 0) {
                m_usedStorage -= slot.size;
                m_unsized.push_back(id);
            }
            slot.size = -1;
            slot.parent = parent;
            if (slot.record != record) {
                QString sortKey = record->sortString();
                if (sortKey != slot.sortKey)
                    m_sortedByParent.remove(parent);
                slot.sortKey = std::move(sortKey);
            }
            slot.record = std::move(record);
        } else {
            const qsizetype index = qsizetype(m_slots.size());
            QString sortKey = record->sortString();
            m_slots.push_back(Slot{std::move(record), parent, -1, std::move(sortKey)});
            m_unsized.push_back(id);
            m_index.insert(id, index);
            m_byParent[parent].push_back(index); // the newest slot is the last of its bucket
        }
        if (flags.listeners)
            callChangedListeners(id, parent);
        if (!flags.silent)
            notifyListenersDebounced(m_delays.notifyMs);
        return true;
    }

    // Removes a cached record, tells the change listeners (id, parent id or 0; always 0 without
    // withParent) and schedules a notification; an uncached id changes nothing. True when one
    // was removed.
    bool doRemoveById(qint64 id, bool withParent = true)
    {
        const auto found = m_index.constFind(id);
        if (found == m_index.cend())
            return false;
        const qsizetype index = *found;
        m_index.erase(found);
        Slot &slot = m_slots[index];
        const qint64 parent = slot.parent;
        removeFromParent(parent, index);
        m_sortedByParent.remove(parent);
        if (slot.size >= 0)
            m_usedStorage -= slot.size;
        slot = Slot{};
        ++m_holes;
        if (m_holes > 64 && m_holes * 2 > qsizetype(m_slots.size()))
            compact();
        callChangedListeners(id, withParent ? parent : 0);
        notifyListenersDebounced(m_delays.notifyMs);
        return true;
    }

    // Ends the scope (a sign-out, a change of customer): drops every record, sets the customer
    // id to 0, lets the store drop its own state (onCleared) and advances the generation, all
    // of it also when nothing was cached, so that the answer to a first load still under way
    // is dropped and the next model event starts the load again. Only a store that dropped
    // records notifies, at once unless silent. True when records were dropped.
    bool doClear(bool silent = false)
    {
        const bool dropped = !m_index.isEmpty();
        m_slots.clear();
        m_index.clear();
        m_byParent.clear();
        m_sortedByParent.clear();
        m_holes = 0;
        m_usedStorage = 0;
        m_unsized.clear();
        m_customerId = 0;
        ++m_generation;
        onCleared();
        if (dropped && !silent)
            notifyListeners();
        return dropped;
    }

    // A new effective customer is a new scope: it advances the generation.
    void setCustomerId(qint64 customerId)
    {
        const qint64 before = effectiveCustomerId();
        m_customerId = customerId;
        if (effectiveCustomerId() != before)
            ++m_generation;
    }
    // Advances with every clear and every change of the effective customer: an answer to a
    // request made in an older generation belongs to another scope and is not stored.
    quint64 generation() const { return m_generation; }

    // Whether a push names this store's class and its effective customer (never customer 0).
    template <class M>
    bool isOwnMessage(const M &message) const
    {
        return message.className == m_className && effectiveCustomerId() != 0 &&
               message.customerId == effectiveCustomerId();
    }
    // The handler's trace with the message's text, written only when the trace is.
    template <class M>
    void traceMessage(const M &message,
                      std::source_location loc = std::source_location::current()) const
    {
        if (m_logger.isLoggable(Level::INFO))
            trace(m_logger, QString::fromUtf8(message.toJsonText()), loc);
    }

    // findIds over every cached record whatever its parent (the query's parentId is not read),
    // for the stores whose lists ignore parents; `scope`, when given, keeps a record first.
    QList<qint64> findIdsOfAll(const FindIdsQuery<T> &query,
                               const std::function<bool(const T &)> &scope = {}) const
    {
        std::vector<qsizetype> slots;
        slots.reserve(size_t(m_index.size()));
        for (qsizetype index = 0; index < qsizetype(m_slots.size()); ++index) {
            const RecordPtr<T> &record = m_slots[size_t(index)].record;
            if (record && (!scope || scope(*record)))
                slots.push_back(index);
        }
        return idsFromSlots(slots, query);
    }

    // Hooks of the bus handlers; each runs after the handler's trace line.
    virtual void onEntityCreated(const CorvaneEntityCreated &) {}
    virtual void onEntityChanged(const CorvaneEntityChanged &) {}
    virtual void onEntityDeleted(const CorvaneEntityDeleted &message)
    {
        if (message.className == m_className && message.customerId == effectiveCustomerId())
            doRemoveById(message.id);
    }
    // Takes the model's customer id while signed in; the stores that load on a new customer
    // override it.
    virtual void onUserInfoModel()
    {
        if (m_userInfo.isSignedIn())
            setCustomerId(m_userInfo.customerId().value_or(0));
    }
    // After doClear, whether or not it dropped records: the store's own state of the scope.
    virtual void onCleared() {}
    // The sign-in, for a store that serves all customers.
    virtual void onSignedIn() {}
    // A change of the customer worked for; the stores of one customer drop their records.
    virtual void onUserIsImpersonating(const UserIsImpersonatingEvent &) { doClear(); }
    // False: findIds takes every cached record, whatever its parent.
    virtual bool findIdsByParent() const { return true; }

private:
    struct Slot
    {
        RecordPtr<T> record; // null: a removed record's hole
        qint64 parent = 0;
        qint64 size = -1; // the record's plain-notation length; -1: not counted yet
        QString sortKey;  // the record's sortString(), made once when it is stored
    };
    struct Listener
    {
        int id = 0;
        std::shared_ptr<RecordChangedListener> call;
    };

    ZTRecordStore(const Logger &logger, ZTEventBus &bus, IStoreUserInfo &userInfo,
                  EntityClass managedClass, std::optional<qint64> fixedCustomerId,
                  RecordStoreDelays delays, bool followsSignIn)
        : ZTReportingStore(bus, managedClass, delays.storageReportMs)
        , m_logger(logger)
        , m_userInfo(userInfo)
        , m_managedClass(managedClass)
        , m_className(entityClassName(managedClass))
        , m_fixedCustomerId(fixedCustomerId)
        , m_delays(delays)
        , m_followsSignIn(followsSignIn)
    {
        using S = ZTRecordStore<T>;
        EventBusExtension::registerHandler(bus, this, &S::EB_UserIsImpersonating);
        if (followsSignIn)
            EventBusExtension::registerHandler(bus, this, &S::EB_SignedIn);
        EventBusExtension::registerHandler(bus, this, &S::EB_SignedOut);
        if (!followsSignIn)
            EventBusExtension::registerHandler(bus, this, &S::EB_UserInfoModel);
        EventBusExtension::registerHandler(bus, this, &S::EB_EntityCreated);
        EventBusExtension::registerHandler(bus, this, &S::EB_EntityChanged);
        EventBusExtension::registerHandler(bus, this, &S::EB_EntityDeleted);
        EventBusExtension::registerHandler(bus, this, &S::EB_UsedStorageUpdateEvent);
    }

    // Counts the record's length unless it is gone or counted.
    void measure(qint64 id) const
    {
        const auto found = m_index.constFind(id);
        if (found == m_index.cend())
            return;
        Slot &slot = m_slots[*found];
        if (slot.size < 0) {
            slot.size = plainNotationLength(*slot.record);
            m_usedStorage += slot.size;
        }
    }

    // The record's JSON text (toJsonText's) is written into one buffer that keeps its
    // capacity, so counting allocates nothing once the buffer has grown.
    static qint64 plainNotationLength(const T &record)
    {
        static thread_local QByteArray text;
        text.resize(0);
        writeRecordJson(record, text);
        return plainMapNotationLength(text);
    }

    // The ids of the given slots (ascending, so in the store's order) that pass the query,
    // sorted and taken as findIds gives them. The list filter runs once over every candidate.
    // sorted: the slots are already in their order, and no sorter or transformer is given.
    QList<qint64> idsFromSlots(const std::vector<qsizetype> &slots, const FindIdsQuery<T> &query,
                               bool sort = true) const
    {
        // A record the transformer left as it is sorts by the key made when it was stored; the
        // records and keys are pointed to, not copied, so the sort touches no reference count.
        struct Kept
        {
            const T *record;
            const QString *key;
        };
        struct Candidate
        {
            const RecordPtr<T> *record;
            const Slot *slot;
        };
        std::vector<Candidate> candidates;
        candidates.reserve(slots.size());
        // What the transformer made, and the keys of the records it replaced; reserved in full,
        // so the pointers into them stay valid.
        std::vector<RecordPtr<T>> made;
        std::vector<QString> madeKeys;
        if (query.transformer) {
            made.reserve(slots.size());
            madeKeys.reserve(slots.size());
        }
        for (const qsizetype index : slots) {
            const Slot &slot = m_slots[index];
            const RecordPtr<T> *record = &slot.record;
            if (query.transformer) {
                RecordPtr<T> transformed = query.transformer(slot.record);
                if (!transformed)
                    continue;
                made.push_back(std::move(transformed));
                record = &made.back();
            }
            candidates.push_back(Candidate{record, &slot});
        }
        if (query.listFilter)
            keepListed(candidates, query.listFilter);
        std::vector<Kept> kept;
        kept.reserve(candidates.size());
        for (const Candidate &candidate : candidates) {
            const RecordPtr<T> &record = *candidate.record;
            if (query.filter && !query.filter(*record))
                continue;
            const QString *key = &candidate.slot->sortKey;
            if (!query.sorter && record != candidate.slot->record) {
                madeKeys.push_back(record->sortString());
                key = &madeKeys.back();
            }
            kept.push_back(Kept{record.get(), key});
        }
        if (!sort) {
            // Already in order.
        } else if (query.sorter) {
            std::stable_sort(kept.begin(), kept.end(), [&](const Kept &a, const Kept &b) {
                return query.sorter(*a.record, *b.record) < 0;
            });
        } else {
            std::stable_sort(kept.begin(), kept.end(),
                             [](const Kept &a, const Kept &b) { return *a.key < *b.key; });
        }
        QList<qint64> ids;
        const qsizetype take = std::min(qsizetype(kept.size()), kFindIdsTake);
        ids.reserve(take);
        for (qsizetype i = 0; i < take; ++i)
            ids.append(kept[size_t(i)].record->id.value_or(0));
        return ids;
    }

    // Keeps the candidates among what the list filter gives for all of them. A filter keeps
    // the order of its input, so one walk matches them; anything else is matched by identity.
    template <class C, class F>
    static void keepListed(std::vector<C> &candidates, const F &listFilter)
    {
        QList<RecordPtr<T>> input;
        input.reserve(qsizetype(candidates.size()));
        for (const C &candidate : candidates)
            input.append(*candidate.record);
        const QList<RecordPtr<T>> passed = listFilter(input);
        input.clear();
        std::vector<char> keep(candidates.size(), 0);
        size_t at = 0;
        bool inOrder = true;
        for (const RecordPtr<T> &record : passed) {
            while (at < candidates.size() && candidates[at].record->get() != record.get())
                ++at;
            if (at == candidates.size()) {
                inOrder = false;
                break;
            }
            keep[at++] = 1;
        }
        if (!inOrder) {
            QSet<const T *> listed;
            for (const RecordPtr<T> &record : passed)
                listed.insert(record.get());
            for (size_t i = 0; i < candidates.size(); ++i)
                keep[i] = listed.contains(candidates[i].record->get()) ? 1 : 0;
        }
        size_t write = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (keep[i])
                candidates[write++] = candidates[i];
        }
        candidates.resize(write);
    }

    void callChangedListeners(qint64 id, qint64 parent)
    {
        if (m_listeners.empty())
            return;
        // A listener ended by an earlier one in the same round is not called.
        const std::vector<Listener> round = m_listeners;
        for (const Listener &listener : round) {
            const bool live = std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                                          [&](const Listener &l) { return l.id == listener.id; });
            if (live)
                (*listener.call)(id, parent);
        }
    }

    // The parent's slots by sort key, ties in the store's order; what was added since the last
    // call is sorted alone and merged in.
    const std::vector<qsizetype> &sortedBucket(qint64 parent,
                                               const std::vector<qsizetype> &bucket) const
    {
        SortedBucket &sorted = m_sortedByParent[parent];
        const auto fresh = std::upper_bound(bucket.begin(), bucket.end(), sorted.upTo);
        if (fresh == bucket.end())
            return sorted.order;
        const auto byKey = [this](qsizetype a, qsizetype b) {
            const QString &x = m_slots[size_t(a)].sortKey;
            const QString &y = m_slots[size_t(b)].sortKey;
            return x < y || (!(y < x) && a < b);
        };
        const auto middle = qsizetype(sorted.order.size());
        sorted.order.insert(sorted.order.end(), fresh, bucket.end());
        std::sort(sorted.order.begin() + middle, sorted.order.end(), byKey);
        std::inplace_merge(sorted.order.begin(), sorted.order.begin() + middle, sorted.order.end(),
                           byKey);
        sorted.upTo = bucket.back();
        return sorted.order;
    }

    // Buckets hold slot indices in ascending order, which is the store's order.
    void addToParent(qint64 parent, qsizetype index)
    {
        auto &bucket = m_byParent[parent];
        bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), index), index);
    }
    void removeFromParent(qint64 parent, qsizetype index)
    {
        const auto found = m_byParent.find(parent);
        if (found == m_byParent.end())
            return;
        auto &bucket = *found;
        const auto at = std::lower_bound(bucket.begin(), bucket.end(), index);
        if (at != bucket.end() && *at == index)
            bucket.erase(at);
        if (bucket.empty())
            m_byParent.erase(found);
    }
    // Closes the holes of removed records, keeping the order; indices are renumbered.
    void compact()
    {
        std::vector<Slot> kept;
        kept.reserve(m_slots.size() - size_t(m_holes));
        m_index.clear();
        m_byParent.clear();
        m_sortedByParent.clear();
        for (Slot &slot : m_slots) {
            if (!slot.record)
                continue;
            const qsizetype index = qsizetype(kept.size());
            m_index.insert(*slot.record->id, index);
            m_byParent[slot.parent].push_back(index);
            kept.push_back(std::move(slot));
        }
        m_slots = std::move(kept);
        m_holes = 0;
    }

    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event)
    {
        trace(m_logger);
        onUserIsImpersonating(event);
    }
    void EB_SignedOut(const SignedOutEvent &)
    {
        trace(m_logger);
        doClear();
    }
    void EB_SignedIn(const SignedInEvent &)
    {
        trace(m_logger);
        onSignedIn();
    }
    // The user-info model of a store that has none: never signed in, no customer.
    static IStoreUserInfo &nobody()
    {
        struct Nobody final : IStoreUserInfo
        {
            bool isSignedIn() const override { return false; }
            std::optional<qint64> customerId() const override { return std::nullopt; }
        };
        static Nobody instance;
        return instance;
    }
    void EB_UserInfoModel(const UserInfoModelEvent &)
    {
        trace(m_logger);
        onUserInfoModel();
    }
    void EB_EntityCreated(const CorvaneEntityCreated &message)
    {
        trace(m_logger);
        onEntityCreated(message);
    }
    void EB_EntityChanged(const CorvaneEntityChanged &message)
    {
        trace(m_logger);
        onEntityChanged(message);
    }
    void EB_EntityDeleted(const CorvaneEntityDeleted &message)
    {
        trace(m_logger);
        onEntityDeleted(message);
    }
    void EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &)
    {
        trace(m_logger);
        notifyUsedStorage();
    }

    const Logger &m_logger;
    IStoreUserInfo &m_userInfo;
    EntityClass m_managedClass;
    QString m_className;
    std::optional<qint64> m_fixedCustomerId;
    qint64 m_customerId = 0;
    quint64 m_generation = 0;
    RecordStoreDelays m_delays;
    bool m_followsSignIn = false;

    mutable std::vector<Slot> m_slots;                // sizes are counted on demand
    QHash<qint64, qsizetype> m_index;                 // id -> slot
    QHash<qint64, std::vector<qsizetype>> m_byParent; // parent id or 0 -> slots, in order
    // Per parent, its slots ordered by sort key (ties in the store's order), made on demand;
    // it covers the slots up to `upTo`. Gone when a record of the parent is removed, moved or
    // gets another key; records added later have higher slots and are merged in when asked.
    struct SortedBucket
    {
        std::vector<qsizetype> order;
        qsizetype upTo = -1;
    };
    mutable QHash<qint64, SortedBucket> m_sortedByParent;
    qsizetype m_holes = 0;
    mutable qint64 m_usedStorage = 0;      // of the counted records
    mutable std::vector<qint64> m_unsized; // ids stored since the sum was last brought up to date
    std::vector<Listener> m_listeners;
    int m_lastListenerId = 0;
};

} // namespace zt
