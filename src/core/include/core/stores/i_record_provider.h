#pragma once

#include "pkg_core/zt_microtask_stream.h"
#include "pkg_server_utils/entity_class.h"
#include "protocol/generic/i_database_object.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTChangeNotifier;

// A stored record: shared, never edited in place. An answer of the server is a new object, and
// an edit works on a copy.
template <class T>
using RecordPtr = std::shared_ptr<const T>;

// Called with (record id, parent id; 0 for none) for every record stored or removed, before any
// notification.
using RecordChangedListener = std::function<void(qint64 id, qint64 parentId)>;

// What generic lists, pagers and pickers read of any record store, without its class.
class IRecordProviderBase
{
public:
    virtual ~IRecordProviderBase() = default;

    virtual EntityClass managedClass() const = 0;
    virtual qsizetype length() const = 0;
    bool isEmpty() const { return length() == 0; }
    bool isNotEmpty() const { return length() != 0; }

    // The cached record as its common base, or null.
    virtual std::shared_ptr<const IDatabaseObject>
    findObjectById(std::optional<qint64> id) const = 0;
    // Ids of the cached records with that parent (none: records without a parent), sorted by
    // their sort string.
    virtual QList<qint64> findObjectIds(std::optional<qint64> parentId) const = 0;
    // The versions of the cached records among the ids, in their order; uncached ids left out.
    virtual QList<qint64> findVersions(const QList<qint64> &ids) const = 0;

    // The store's notifier: told after changes, debounced.
    virtual ZTChangeNotifier &notifier() = 0;
    // The listener is called until the subscription ends.
    virtual ZTSubscription addChangedListener(RecordChangedListener listener) = 0;
    // Moves on at every record stored, replaced or removed and at every clear, heard or not, so
    // that a reader may keep what it derived from the records while the count stands; none: the
    // provider keeps no count.
    virtual std::optional<quint64> changeCount() const { return std::nullopt; }
};

// The query of findIds; every part optional.
template <class T>
struct FindIdsQuery
{
    std::optional<qint64> parentId{};
    std::function<bool(const T &)> filter{};
    // Called once with every candidate (after the transformer); the records it gives stay.
    std::function<QList<RecordPtr<T>>(const QList<RecordPtr<T>> &)> listFilter{};
    std::function<RecordPtr<T>(const RecordPtr<T> &)> transformer{};
    // Negative, 0 or positive, like compareTo; the default compares the sort strings.
    std::function<int(const T &, const T &)> sorter{};
};

// The typed interface of one record store.
template <class T>
class IRecordProvider : public IRecordProviderBase
{
public:
    // The cached record, or null.
    virtual RecordPtr<T> findById(std::optional<qint64> id) const = 0;
    virtual QList<qint64> findIds(const FindIdsQuery<T> &query) const = 0;

    std::shared_ptr<const IDatabaseObject> findObjectById(std::optional<qint64> id) const override
    {
        return findById(id);
    }
    QList<qint64> findObjectIds(std::optional<qint64> parentId) const override
    {
        FindIdsQuery<T> query;
        query.parentId = parentId;
        return findIds(query);
    }
};

} // namespace zt
