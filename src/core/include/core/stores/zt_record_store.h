#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/i_record_provider.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/zt_record_id_index.h"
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

// What every record store shares whatever its record class, compiled once: the cached
// records in first-insertion order (a replaced record keeps its place) with the id and parent
// indexes, the running size, the change listeners, the customer scope, the generation and the
// seven bus handlers. ZTRecordStore<T> adds the typed lookups and queries on top.
//
// Records are shared read-only objects: each answer of the server is a new object, and a
// record is replaced by storing another pointer, never edited in place.
class ZTRecordStoreBase : public ZTReportingStore,
                          protected ZTClientCallMixin,
                          protected ZTTracerMixin
{
public:
    using UpdateFlags = RecordUpdateFlags;

    // The largest number of ids findIds gives; paging is the pager's.
    static constexpr qsizetype kFindIdsTake = 9999999;

    ~ZTRecordStoreBase() override;

    EntityClass managedClass() const { return m_managedClass; }
    qsizetype length() const { return m_index.size(); }
    // Whether the record is cached, without taking a reference to it.
    bool holds(qint64 id) const { return m_index.find(id) >= 0; }
    // Moves on at every record stored, replaced or removed and at every clear.
    quint64 changeCount() const { return m_changeCount; }

    bool hasRecordsWithParent(std::optional<qint64> parentId) const
    {
        return m_byParent.contains(storeParentKey(parentId));
    }
    // How many findByParentId would give, without making the list.
    qsizetype countWithParent(std::optional<qint64> parentId) const;
    // The versions of the cached records among the ids, in their order; uncached ids left out.
    QList<qint64> findVersions(const QList<qint64> &ids) const;
    ZTSubscription addChangedListener(RecordChangedListener listener);

    // The summed length of every cached record's JSON in plain map notation. The lengths of
    // records added since the last call are counted now, once each, and one removed meanwhile
    // is never counted; a counted record that is replaced is counted again as it is stored.
    qint64 usedStorage() const override;
    bool measureSome(qsizetype budget) override;

    // The fixed customer id when there is one, else the one taken from the user-info model.
    qint64 effectiveCustomerId() const { return m_fixedCustomerId.value_or(m_customerId); }
    qint64 customerId() const { return m_customerId; }
    std::optional<qint64> fixedCustomerId() const { return m_fixedCustomerId; }

    // Cancels a pending report, unregisters the seven handlers in their order, clears the
    // records and disposes the notifier.
    void dispose() override;

    // Test and diagnostic hook: the bytes this store's own bookkeeping holds beyond the records
    // (slots, id index, parent index).
    qint64 indexBytes() const;

protected:
    using ObjectPtr = std::shared_ptr<const IDatabaseObject>;
    // One cache line: a push's look-up reads the slot alone to compare versions.
    struct alignas(64) Slot
    {
        ObjectPtr record; // null: a removed record's hole
        qint64 parent = 0;
        qint64 size = -1;   // the record's plain-notation length; -1: not counted yet
        qint64 version = 0; // the record's version
        QString sortKey;    // the record's sortString(), made once when it is stored
    };

    ZTRecordStoreBase(const Logger &logger, ZTEventBus &bus, IStoreUserInfo &userInfo,
                      EntityClass managedClass, std::optional<qint64> fixedCustomerId,
                      RecordStoreDelays delays, bool followsSignIn);
    // The user-info model of a store that has none: never signed in, no customer.
    static IStoreUserInfo &nobody();

    const Logger &storeLogger() const { return m_logger; }
    IStoreUserInfo &userInfo() const { return m_userInfo; }
    const QString &className() const { return m_className; }
    RecordStoreDelays delays() const { return m_delays; }

    // The record's length in plain map notation, counted from its columns.
    virtual qint64 plainLengthOf(const IDatabaseObject &record) const = 0;

    // The slot of a cached id; nullptr when it is not cached.
    const Slot *slotOf(qint64 id) const
    {
        const qsizetype found = m_index.find(id);
        return found < 0 ? nullptr : &m_slots[size_t(found)];
    }
    const Slot &slotAt(qsizetype index) const { return m_slots[size_t(index)]; }
    // The id of the record in a slot, without reading the slot or the record: a folder's ids
    // in order are read from here, one dense array, not from 100,000 scattered records.
    qint64 idAt(qsizetype index) const { return m_slotIds[size_t(index)]; }
    qsizetype slotCount() const { return qsizetype(m_slots.size()); }
    // The slots of a parent key in the store's order; nullptr for none.
    const std::vector<qsizetype> *bucketOf(qint64 parent) const
    {
        const auto bucket = m_byParent.constFind(parent);
        return bucket == m_byParent.cend() ? nullptr : &*bucket;
    }
    // The parent's slots by sort key, ties in the store's order; what was added since the last
    // call is sorted alone and merged in.
    const std::vector<qsizetype> &sortedBucket(qint64 parent,
                                               const std::vector<qsizetype> &bucket) const;
    // Merges what was stored under the parent since into its kept order once it is many
    // records: a folder stored chunk by chunk is then sorted a thousand records at a time, not
    // tens of thousands in the turn of the next query.
    void keepOrderOf(qint64 parent) const;

    // Stores the record unless it is null, or a record with that id and the same version is
    // cached and force is false (then the cached object stays, whatever else differs). A
    // different version replaces the cached record, higher or lower. Then the change listeners
    // hear (id, parent id or 0), and unless silent a debounced notification follows. True when
    // the record was stored.
    bool doUpdateObject(ObjectPtr record, UpdateFlags flags);

    // Removes a cached record, tells the change listeners (id, parent id or 0; always 0 without
    // withParent) and schedules a notification; an uncached id changes nothing. True when one
    // was removed.
    bool doRemoveById(qint64 id, bool withParent = true);

    // Ends the scope (a sign-out, a change of customer): drops every record, sets the customer
    // id to 0, lets the store drop its own state (onCleared) and advances the generation, all
    // of it also when nothing was cached, so that the answer to a first load still under way
    // is dropped and the next model event starts the load again. Only a store that dropped
    // records notifies, at once unless silent. True when records were dropped.
    bool doClear(bool silent = false);

    // A new effective customer is a new scope: it advances the generation.
    void setCustomerId(qint64 customerId);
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

    // Hooks of the bus handlers; each runs after the handler's trace line.
    virtual void onEntityCreated(const CorvaneEntityCreated &) {}
    virtual void onEntityChanged(const CorvaneEntityChanged &) {}
    virtual void onEntityDeleted(const CorvaneEntityDeleted &message);
    // Takes the model's customer id while signed in; the stores that load on a new customer
    // override it.
    virtual void onUserInfoModel();
    // After doClear, whether or not it dropped records: the store's own state of the scope.
    virtual void onCleared() {}
    // The sign-in, for a store that serves all customers.
    virtual void onSignedIn() {}
    // A change of the customer worked for; the stores of one customer drop their records.
    virtual void onUserIsImpersonating(const UserIsImpersonatingEvent &) { doClear(); }
    // False: findIds takes every cached record, whatever its parent.
    virtual bool findIdsByParent() const { return true; }

private:
    struct Listener
    {
        int id = 0;
        std::shared_ptr<RecordChangedListener> call;
    };

    void callChangedListeners(qint64 id, qint64 parent);
    // Counts the record's length unless it is gone or counted.
    void measure(qint64 id) const;
    // Buckets hold slot indices in ascending order, which is the store's order.
    void addToParent(qint64 parent, qsizetype index);
    void removeFromParent(qint64 parent, qsizetype index);
    // Closes the holes of removed records, keeping the order; indices are renumbered.
    void compact();

    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event);
    void EB_SignedOut(const SignedOutEvent &);
    void EB_SignedIn(const SignedInEvent &);
    void EB_UserInfoModel(const UserInfoModelEvent &);
    void EB_EntityCreated(const CorvaneEntityCreated &message);
    void EB_EntityChanged(const CorvaneEntityChanged &message);
    void EB_EntityDeleted(const CorvaneEntityDeleted &message);
    void EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &);

    const Logger &m_logger;
    IStoreUserInfo &m_userInfo;
    EntityClass m_managedClass;
    QString m_className;
    std::optional<qint64> m_fixedCustomerId;
    qint64 m_customerId = 0;
    quint64 m_generation = 0;
    quint64 m_changeCount = 0;
    RecordStoreDelays m_delays;
    bool m_followsSignIn = false;

    mutable std::vector<Slot> m_slots;                // sizes are counted on demand
    std::vector<qint64> m_slotIds;                    // per slot, its record's id (0: a hole)
    ZTRecordIdIndex m_index;                          // id -> slot
    QHash<qint64, std::vector<qsizetype>> m_byParent; // parent id or 0 -> slots, in order
    // Per parent, its slots ordered by sort key (ties in the store's order), made on demand;
    // it covers the slots up to `upTo`. Gone when a record of the parent is removed, moved or
    // gets another key; records added later have higher slots and are merged in when asked.
    // Between queries, what keepOrderOf sorted waits in runs of falling size (each at most
    // half the one before, as the digits of a binary counter), so a folder stored chunk by
    // chunk is merged O(log n) times per record instead of once per thousand records.
    struct SortedBucket
    {
        std::vector<qsizetype> order;
        std::vector<std::vector<qsizetype>> runs;
        qsizetype upTo = -1;
    };
    // By sort key, ties by slot (the store's order).
    bool sortsBefore(qsizetype a, qsizetype b) const;
    std::vector<qsizetype> sortedRun(std::vector<qsizetype>::const_iterator from,
                                     std::vector<qsizetype>::const_iterator to) const;
    // Merges the run into the order.
    void mergeRun(std::vector<qsizetype> &order, std::vector<qsizetype> &run) const;
    mutable QHash<qint64, SortedBucket> m_sortedByParent;
    qsizetype m_holes = 0;
    mutable qint64 m_usedStorage = 0;      // of the counted records
    mutable std::vector<qint64> m_unsized; // ids stored since the sum was last brought up to date
    std::vector<Listener> m_listeners;
    int m_lastListenerId = 0;
};

// The shared part of the twelve record stores: the kit (ZTRecordStoreBase) with the typed
// lookups and queries of IRecordProvider<T>. A store adds its loads and its push rules by
// overriding the on* hooks.
template <class T>
class ZTRecordStore : public ZTRecordStoreBase, public IRecordProvider<T>
{
public:
    ZTRecordStore(const Logger &logger, ZTEventBus &bus, IStoreUserInfo &userInfo,
                  EntityClass managedClass, std::optional<qint64> fixedCustomerId = {},
                  RecordStoreDelays delays = {})
        : ZTRecordStoreBase(logger, bus, userInfo, managedClass, fixedCustomerId, delays, false)
    {}
    ZTRecordStore(const Logger &logger, ZTEventBus &bus, ServesAllCustomers,
                  EntityClass managedClass, RecordStoreDelays delays = {})
        : ZTRecordStoreBase(logger, bus, nobody(), managedClass, std::nullopt, delays, true)
    {}

    // IRecordProvider
    EntityClass managedClass() const override { return ZTRecordStoreBase::managedClass(); }
    qsizetype length() const override { return ZTRecordStoreBase::length(); }
    std::optional<quint64> changeCount() const override { return ZTRecordStoreBase::changeCount(); }
    ZTChangeNotifier &notifier() override { return *this; }
    QList<qint64> findVersions(const QList<qint64> &ids) const override
    {
        return ZTRecordStoreBase::findVersions(ids);
    }
    ZTSubscription addChangedListener(RecordChangedListener listener) override
    {
        return ZTRecordStoreBase::addChangedListener(std::move(listener));
    }

    RecordPtr<T> findById(std::optional<qint64> id) const override
    {
        const Slot *slot = id ? slotOf(*id) : nullptr;
        return slot ? typed(slot->record) : nullptr;
    }

    // The records with that parent (a value that is no record id: those without a parent), in
    // the store's order.
    QList<RecordPtr<T>> findByParentId(std::optional<qint64> parentId) const
    {
        QList<RecordPtr<T>> found;
        const std::vector<qsizetype> *bucket = bucketOf(storeParentKey(parentId));
        if (!bucket)
            return found;
        found.reserve(qsizetype(bucket->size()));
        for (const qsizetype slot : *bucket)
            found.append(typed(slotAt(slot).record));
        return found;
    }

    QList<qint64> findIds(const FindIdsQuery<T> &query) const override
    {
        if (!findIdsByParent())
            return findIdsOfAll(query);
        const qint64 parent = storeParentKey(query.parentId);
        const std::vector<qsizetype> *bucket = bucketOf(parent);
        if (!bucket)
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
            if (const Slot *slot = slotOf(id))
                found.append(typed(slot->record));
        }
        return found;
    }

    // Every cached record in the store's order.
    template <class F>
    void forEachRecord(F &&f) const
    {
        for (qsizetype i = 0; i < slotCount(); ++i) {
            if (const ObjectPtr &record = slotAt(i).record)
                f(typed(record));
        }
    }

protected:
    bool doUpdate(RecordPtr<T> record, UpdateFlags flags = {})
    {
        return doUpdateObject(std::move(record), flags);
    }

    // findIds over every cached record whatever its parent (the query's parentId is not read),
    // for the stores whose lists ignore parents; `scope`, when given, keeps a record first.
    QList<qint64> findIdsOfAll(const FindIdsQuery<T> &query,
                               const std::function<bool(const T &)> &scope = {}) const
    {
        std::vector<qsizetype> slots;
        slots.reserve(size_t(length()));
        for (qsizetype index = 0; index < slotCount(); ++index) {
            const ObjectPtr &record = slotAt(index).record;
            if (record && (!scope || scope(static_cast<const T &>(*record))))
                slots.push_back(index);
        }
        return idsFromSlots(slots, query);
    }

private:
    static RecordPtr<T> typed(const ObjectPtr &record)
    {
        return std::static_pointer_cast<const T>(record);
    }

    qint64 plainLengthOf(const IDatabaseObject &record) const override
    {
        return recordPlainLength(static_cast<const T &>(record));
    }

    // The ids of the given slots (ascending, so in the store's order) that pass the query,
    // sorted and taken as findIds gives them. The list filter runs once over every candidate.
    // sorted: the slots are already in their order, and no sorter or transformer is given.
    QList<qint64> idsFromSlots(const std::vector<qsizetype> &slots, const FindIdsQuery<T> &query,
                               bool sort = true) const
    {
        // Every record in the order given: a list's unfiltered ids, asked at each refresh of a
        // growing folder, need no candidates.
        if (!sort && !query.filter && !query.listFilter && !query.transformer) {
            QList<qint64> ids;
            const qsizetype take = std::min(qsizetype(slots.size()), kFindIdsTake);
            ids.reserve(take);
            for (qsizetype i = 0; i < take; ++i)
                ids.append(idAt(slots[size_t(i)]));
            return ids;
        }
        // A record the transformer left as it is sorts by the key made when it was stored; the
        // records and keys are pointed to, not copied, so the sort touches no reference count.
        struct Kept
        {
            const T *record;
            const QString *key;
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
            const Slot &slot = slotAt(index);
            const T *record = static_cast<const T *>(slot.record.get());
            const RecordPtr<T> *madeRecord = nullptr;
            if (query.transformer) {
                RecordPtr<T> transformed = query.transformer(typed(slot.record));
                if (!transformed)
                    continue;
                made.push_back(std::move(transformed));
                madeRecord = &made.back();
                record = madeRecord->get();
            }
            candidates.push_back(Candidate{record, madeRecord, &slot});
        }
        if (query.listFilter)
            keepListed(candidates, query.listFilter);
        std::vector<Kept> kept;
        kept.reserve(candidates.size());
        for (const Candidate &candidate : candidates) {
            const T *record = candidate.record;
            if (query.filter && !query.filter(*record))
                continue;
            const QString *key = &candidate.slot->sortKey;
            if (!query.sorter && record != candidate.slot->record.get()) {
                madeKeys.push_back(record->sortString());
                key = &madeKeys.back();
            }
            kept.push_back(Kept{record, key});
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

    // A record that may pass a query: the stored one, or what the transformer made of it.
    struct Candidate
    {
        const T *record;
        const RecordPtr<T> *made; // the transformer's record; null: the slot's own
        const Slot *slot;
        RecordPtr<T> shared() const { return made ? *made : typed(slot->record); }
    };

    // Keeps the candidates among what the list filter gives for all of them. A filter keeps
    // the order of its input, so one walk matches them; anything else is matched by identity.
    template <class F>
    static void keepListed(std::vector<Candidate> &candidates, const F &listFilter)
    {
        QList<RecordPtr<T>> input;
        input.reserve(qsizetype(candidates.size()));
        for (const Candidate &candidate : candidates)
            input.append(candidate.shared());
        const QList<RecordPtr<T>> passed = listFilter(input);
        input.clear();
        std::vector<char> keep(candidates.size(), 0);
        size_t at = 0;
        bool inOrder = true;
        for (const RecordPtr<T> &record : passed) {
            while (at < candidates.size() && candidates[at].record != record.get())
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
                keep[i] = listed.contains(candidates[i].record) ? 1 : 0;
        }
        size_t write = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (keep[i])
                candidates[write++] = candidates[i];
        }
        candidates.resize(write);
    }
};

} // namespace zt
