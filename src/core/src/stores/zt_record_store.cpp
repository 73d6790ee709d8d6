#include "core/stores/zt_record_store.h"

namespace zt {

namespace {

// Asks for the cache lines of a stored record that is about to be compared and released, so
// that they come in together while other work goes on: its destructor reads every member, and
// one miss after another would wait behind the reference counts' locked decrements. The
// object (a file record is about seven lines) and the shared pointer's count just before it.
void prefetchStored(const IDatabaseObject *record)
{
    const char *at = reinterpret_cast<const char *>(record);
    for (int line = -1; line < 8; ++line)
        __builtin_prefetch(at + line * 64);
}

} // namespace

ZTRecordStoreBase::ZTRecordStoreBase(const Logger &logger, ZTEventBus &bus,
                                     IStoreUserInfo &userInfo, EntityClass managedClass,
                                     std::optional<qint64> fixedCustomerId,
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
    using S = ZTRecordStoreBase;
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

ZTRecordStoreBase::~ZTRecordStoreBase() = default;

IStoreUserInfo &ZTRecordStoreBase::nobody()
{
    struct Nobody final : IStoreUserInfo
    {
        bool isSignedIn() const override { return false; }
        std::optional<qint64> customerId() const override { return std::nullopt; }
    };
    static Nobody instance;
    return instance;
}

qsizetype ZTRecordStoreBase::countWithParent(std::optional<qint64> parentId) const
{
    const std::vector<qsizetype> *bucket = bucketOf(storeParentKey(parentId));
    return bucket ? qsizetype(bucket->size()) : 0;
}

QList<qint64> ZTRecordStoreBase::findVersions(const QList<qint64> &ids) const
{
    QList<qint64> versions;
    versions.reserve(ids.size());
    for (const qint64 id : ids) {
        if (const Slot *slot = slotOf(id))
            versions.append(slot->version);
    }
    return versions;
}

ZTSubscription ZTRecordStoreBase::addChangedListener(RecordChangedListener listener)
{
    const int id = ++m_lastListenerId;
    m_listeners.push_back({id, std::make_shared<RecordChangedListener>(std::move(listener))});
    QPointer<ZTRecordStoreBase> self(this);
    return ZTSubscription([self, id] {
        if (!self)
            return;
        auto &list = self->m_listeners;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [id](const Listener &l) { return l.id == id; }),
                   list.end());
    });
}

void ZTRecordStoreBase::measure(qint64 id) const
{
    const qsizetype found = m_index.find(id);
    if (found < 0)
        return;
    Slot &slot = m_slots[size_t(found)];
    if (slot.size < 0) {
        slot.size = plainLengthOf(*slot.record);
        m_usedStorage += slot.size;
    }
}

qint64 ZTRecordStoreBase::usedStorage() const
{
    for (const qint64 id : m_unsized)
        measure(id);
    m_unsized.clear();
    return m_usedStorage;
}

bool ZTRecordStoreBase::measureSome(qsizetype budget)
{
    for (; budget > 0 && !m_unsized.empty(); --budget) {
        measure(m_unsized.back());
        m_unsized.pop_back();
    }
    return !m_unsized.empty();
}

void ZTRecordStoreBase::dispose()
{
    if (isDisposed())
        return;
    cancelStorageReport();
    using S = ZTRecordStoreBase;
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

qint64 ZTRecordStoreBase::indexBytes() const
{
    qint64 bytes = qint64(m_slots.capacity() * sizeof(Slot));
    bytes += qint64(m_slotIds.capacity() * sizeof(qint64));
    bytes += qint64(m_index.capacity()) * qint64(sizeof(qint64) * 2);
    for (const auto &bucket : m_byParent)
        bytes += qint64(bucket.capacity() * sizeof(qsizetype)) + 48;
    return bytes;
}

bool ZTRecordStoreBase::sortsBefore(qsizetype a, qsizetype b) const
{
    const int compared = QString::compare(m_slots[size_t(a)].sortKey, m_slots[size_t(b)].sortKey);
    return compared < 0 || (compared == 0 && a < b);
}

std::vector<qsizetype> ZTRecordStoreBase::sortedRun(std::vector<qsizetype>::const_iterator from,
                                                    std::vector<qsizetype>::const_iterator to) const
{
    std::vector<qsizetype> run(from, to);
    std::sort(run.begin(), run.end(),
              [this](qsizetype a, qsizetype b) { return sortsBefore(a, b); });
    return run;
}

void ZTRecordStoreBase::mergeRun(std::vector<qsizetype> &order, std::vector<qsizetype> &run) const
{
    const auto byKey = [this](qsizetype a, qsizetype b) { return sortsBefore(a, b); };
    if (run.empty())
        return;
    // Records stored in their order (a folder the server lists by name) only append.
    if (order.empty() || byKey(order.back(), run.front())) {
        order.insert(order.end(), run.begin(), run.end());
        return;
    }
    // A few records into a long order: each finds its place by halving, which compares far
    // fewer names than a walk over the whole order.
    if (run.size() * 16 < order.size()) {
        std::vector<qsizetype> merged;
        merged.reserve(order.size() + run.size());
        auto from = order.begin();
        for (const qsizetype record : run) {
            const auto at = std::upper_bound(from, order.end(), record, byKey);
            merged.insert(merged.end(), from, at);
            merged.push_back(record);
            from = at;
        }
        merged.insert(merged.end(), from, order.end());
        order.swap(merged);
        return;
    }
    const auto middle = qsizetype(order.size());
    order.insert(order.end(), run.begin(), run.end());
    std::inplace_merge(order.begin(), order.begin() + middle, order.end(), byKey);
}

const std::vector<qsizetype> &
ZTRecordStoreBase::sortedBucket(qint64 parent, const std::vector<qsizetype> &bucket) const
{
    SortedBucket &sorted = m_sortedByParent[parent];
    const auto fresh = std::upper_bound(bucket.begin(), bucket.end(), sorted.upTo);
    if (fresh == bucket.end() && sorted.runs.empty())
        return sorted.order;
    if (fresh != bucket.end()) {
        sorted.runs.push_back(sortedRun(fresh, bucket.end()));
        sorted.upTo = bucket.back();
    }
    // The smallest runs first, so that each record moves about log(runs) times.
    while (sorted.runs.size() > 1) {
        std::vector<qsizetype> last = std::move(sorted.runs.back());
        sorted.runs.pop_back();
        mergeRun(sorted.runs.back(), last);
    }
    if (!sorted.runs.empty()) {
        mergeRun(sorted.order, sorted.runs.back());
        sorted.runs.clear();
    }
    return sorted.order;
}

void ZTRecordStoreBase::keepOrderOf(qint64 parent) const
{
    constexpr std::ptrdiff_t kRun = 1024;
    const std::vector<qsizetype> *bucket = bucketOf(parent);
    if (!bucket || bucket->empty())
        return;
    SortedBucket &sorted = m_sortedByParent[parent];
    const auto fresh = std::upper_bound(bucket->begin(), bucket->end(), sorted.upTo);
    if (bucket->end() - fresh < kRun)
        return;
    sorted.runs.push_back(sortedRun(fresh, bucket->end()));
    sorted.upTo = bucket->back();
    // A run as long as the one before it joins it, and the order takes a run as long as it.
    while (sorted.runs.size() > 1 &&
           sorted.runs.back().size() * 2 > sorted.runs[sorted.runs.size() - 2].size()) {
        std::vector<qsizetype> last = std::move(sorted.runs.back());
        sorted.runs.pop_back();
        mergeRun(sorted.runs.back(), last);
    }
    if (sorted.runs.size() == 1 && sorted.runs.front().size() * 2 > sorted.order.size()) {
        mergeRun(sorted.order, sorted.runs.front());
        sorted.runs.clear();
    }
}

bool ZTRecordStoreBase::doUpdateObject(ObjectPtr record, UpdateFlags flags)
{
    if (!record || !record->id)
        return false;
    const qint64 id = *record->id;
    const qint64 parent = storeParentKey(record->parentId);
    const qsizetype found = m_index.find(id);
    if (found >= 0) {
        Slot &slot = m_slots[size_t(found)];
        if (slot.version == record->version && !flags.force)
            return false;
        prefetchStored(slot.record.get());
        const qsizetype index = found;
        if (slot.parent != parent) {
            removeFromParent(slot.parent, index);
            addToParent(parent, index);
            m_sortedByParent.remove(slot.parent);
            m_sortedByParent.remove(parent);
        }
        // A replaced record that was counted is counted again now, while the new one is still
        // in the cache (a push has just decoded it); one not counted yet is still waiting in
        // m_unsized and is counted when the sum is read.
        if (slot.size >= 0) {
            m_usedStorage -= slot.size;
            slot.size = plainLengthOf(*record);
            m_usedStorage += slot.size;
        }
        slot.parent = parent;
        slot.version = record->version;
        // The sort string is made from the name and the sort key only: most replacements
        // change neither, so the kept key and the parent's kept order stay as they are.
        const IDatabaseObject &before = *slot.record;
        if (slot.record != record &&
            (record->name != before.name || record->sortKey != before.sortKey)) {
            QString sortKey = record->sortString();
            if (sortKey != slot.sortKey)
                m_sortedByParent.remove(parent);
            slot.sortKey = std::move(sortKey);
        }
        slot.record = std::move(record);
    } else {
        const qsizetype index = qsizetype(m_slots.size());
        QString sortKey = record->sortString();
        const qint64 version = record->version;
        m_slots.push_back(Slot{std::move(record), parent, -1, version, std::move(sortKey)});
        m_slotIds.push_back(id);
        m_unsized.push_back(id);
        m_index.insert(id, index);
        m_byParent[parent].push_back(index); // the newest slot is the last of its bucket
    }
    ++m_changeCount;
    if (flags.listeners)
        callChangedListeners(id, parent);
    if (!flags.silent)
        notifyListenersDebounced(m_delays.notifyMs);
    return true;
}

bool ZTRecordStoreBase::doRemoveById(qint64 id, bool withParent)
{
    const qsizetype index = m_index.find(id);
    if (index < 0)
        return false;
    Slot &slot = m_slots[size_t(index)];
    prefetchStored(slot.record.get());
    m_index.erase(id);
    const qint64 parent = slot.parent;
    removeFromParent(parent, index);
    m_sortedByParent.remove(parent);
    if (slot.size >= 0)
        m_usedStorage -= slot.size;
    slot = Slot{};
    m_slotIds[size_t(index)] = 0;
    ++m_changeCount;
    ++m_holes;
    if (m_holes > 64 && m_holes * 2 > qsizetype(m_slots.size()))
        compact();
    callChangedListeners(id, withParent ? parent : 0);
    notifyListenersDebounced(m_delays.notifyMs);
    return true;
}

bool ZTRecordStoreBase::doClear(bool silent)
{
    const bool dropped = !m_index.isEmpty();
    m_slots.clear();
    m_slotIds.clear();
    m_index.clear();
    m_byParent.clear();
    m_sortedByParent.clear();
    m_holes = 0;
    m_usedStorage = 0;
    m_unsized.clear();
    m_customerId = 0;
    ++m_generation;
    ++m_changeCount;
    onCleared();
    if (dropped && !silent)
        notifyListeners();
    return dropped;
}

void ZTRecordStoreBase::setCustomerId(qint64 customerId)
{
    const qint64 before = effectiveCustomerId();
    m_customerId = customerId;
    if (effectiveCustomerId() != before)
        ++m_generation;
}

void ZTRecordStoreBase::onEntityDeleted(const CorvaneEntityDeleted &message)
{
    if (message.className == m_className && message.customerId == effectiveCustomerId())
        doRemoveById(message.id);
}

void ZTRecordStoreBase::onUserInfoModel()
{
    if (m_userInfo.isSignedIn())
        setCustomerId(m_userInfo.customerId().value_or(0));
}

void ZTRecordStoreBase::callChangedListeners(qint64 id, qint64 parent)
{
    if (m_listeners.empty())
        return;
    // The listeners are in the order of their ids, which only grow: a round calls those that
    // were there when it began, skipping one an earlier call ended, without copying the list
    // for every record of a folder.
    const int newest = m_lastListenerId;
    int called = 0;
    for (;;) {
        const auto next =
            std::upper_bound(m_listeners.cbegin(), m_listeners.cend(), called,
                             [](int id, const Listener &listener) { return id < listener.id; });
        if (next == m_listeners.cend() || next->id > newest)
            return;
        called = next->id;
        const std::shared_ptr<RecordChangedListener> call = next->call;
        (*call)(id, parent);
    }
}

void ZTRecordStoreBase::addToParent(qint64 parent, qsizetype index)
{
    auto &bucket = m_byParent[parent];
    bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), index), index);
}

void ZTRecordStoreBase::removeFromParent(qint64 parent, qsizetype index)
{
    const auto found = m_byParent.find(parent);
    if (found == m_byParent.end())
        return;
    auto &bucket = *found;
    // A folder's newest records are the ones most often removed again (created pushes
    // followed by their deleted pushes): the search starts at the bucket's end, whose lines
    // were written last, and widens its step until it passes the slot, then bisects that
    // step; a bisection of the whole bucket would read lines from all over it.
    auto high = bucket.end();
    auto low = high;
    for (std::ptrdiff_t step = 1; low != bucket.begin(); step *= 2) {
        low = high - std::min(step, high - bucket.begin());
        if (*low <= index)
            break;
        high = low;
    }
    const auto at = std::lower_bound(low, high, index);
    if (at != high && *at == index)
        bucket.erase(at);
    if (bucket.empty())
        m_byParent.erase(found);
}

void ZTRecordStoreBase::compact()
{
    std::vector<Slot> kept;
    kept.reserve(m_slots.size() - size_t(m_holes));
    m_slotIds.clear();
    m_index.clear();
    m_byParent.clear();
    m_sortedByParent.clear();
    for (Slot &slot : m_slots) {
        if (!slot.record)
            continue;
        const qsizetype index = qsizetype(kept.size());
        m_index.insert(*slot.record->id, index);
        m_byParent[slot.parent].push_back(index);
        m_slotIds.push_back(*slot.record->id);
        kept.push_back(std::move(slot));
    }
    m_slots = std::move(kept);
    m_holes = 0;
}

void ZTRecordStoreBase::EB_UserIsImpersonating(const UserIsImpersonatingEvent &event)
{
    trace(m_logger);
    onUserIsImpersonating(event);
}

void ZTRecordStoreBase::EB_SignedOut(const SignedOutEvent &)
{
    trace(m_logger);
    doClear();
}

void ZTRecordStoreBase::EB_SignedIn(const SignedInEvent &)
{
    trace(m_logger);
    onSignedIn();
}

void ZTRecordStoreBase::EB_UserInfoModel(const UserInfoModelEvent &)
{
    trace(m_logger);
    onUserInfoModel();
}

void ZTRecordStoreBase::EB_EntityCreated(const CorvaneEntityCreated &message)
{
    trace(m_logger);
    onEntityCreated(message);
}

void ZTRecordStoreBase::EB_EntityChanged(const CorvaneEntityChanged &message)
{
    trace(m_logger);
    onEntityChanged(message);
}

void ZTRecordStoreBase::EB_EntityDeleted(const CorvaneEntityDeleted &message)
{
    trace(m_logger);
    onEntityDeleted(message);
}

void ZTRecordStoreBase::EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &)
{
    trace(m_logger);
    notifyUsedStorage();
}

} // namespace zt
