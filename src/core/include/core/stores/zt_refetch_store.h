#pragma once

#include "core/stores/zt_record_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_server_utils/record_util.h"

#include <qcoro/qcorotask.h>

namespace zt {

// How fetchById asks: only when the record is not cached (ifNotPresent), and whether the
// notifier's listeners are told of what it stored.
struct StoreFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// How a streamed load ends: a debounced notification, or one at once (atOnce); either only
// when the store's generation has not moved on meanwhile, unless evenAfterClear.
struct StreamedLoadNotify
{
    bool atOnce = false;
    bool evenAfterClear = false;
};

// The base of the stores that ask the server again for every created or changed record of
// their class and scope (users, user groups, user settings, customers, shop carts, histories,
// cards, shop-cart items, metadata and import definitions): the answer is stored when its
// version differs, a deleted record is removed; the change listeners care only for the id;
// loads are streamed in or asked for one by one. A store asks nothing while it has no scope
// (effective customer id 0). Answers to requests made in an older generation (before a
// sign-out, an impersonation or a change of customer, even while the store was empty) are
// dropped, so no record of the previous scope comes back, and an answer the store does not
// accept is left out.
template <class T>
class ZTRefetchStore : public ZTRecordStore<T>
{
public:
    using Base = ZTRecordStore<T>;
    using Record = T;
    using UpdateFlags = typename Base::UpdateFlags;
    using IdListener = std::function<void(qint64 id)>;
    using FetchByIdOptions = StoreFetchByIdOptions;

    using Base::addChangedListener;
    using Base::Base;

    // Called with the id of every record stored or removed.
    ZTSubscription addChangedListener(IdListener listener)
    {
        return Base::addChangedListener(
            [listener = std::move(listener)](qint64 id, qint64) { listener(id); });
    }

    // Every cached record, in the order of first insertion.
    QList<RecordPtr<T>> find() const
    {
        QList<RecordPtr<T>> all;
        all.reserve(this->length());
        this->forEachRecord([&all](const RecordPtr<T> &record) { all.append(record); });
        return all;
    }

protected:
    using FindOne = std::function<QCoro::Task<std::optional<T>>()>;
    using OpenStream = std::function<ZTStream<T>()>;

    // The server's read of one record.
    virtual QCoro::Task<std::optional<T>> callFindById(qint64 customerId, qint64 id) = 0;
    // The description of that read when fetchById asks.
    virtual QString findByIdText(qint64 id, qint64 /*customerId*/) const
    {
        return QStringLiteral("fetchById for %1").arg(id);
    }
    // The descriptions of the reads a created or changed push starts.
    virtual QString refetchText(const CorvaneEntityCreated &message) const
    {
        return findByIdText(message.id, message.customerId) + QStringLiteral(" after create event");
    }
    virtual QString refetchText(const CorvaneEntityChanged &message) const
    {
        return findByIdText(message.id, message.customerId) + QStringLiteral(" after change event");
    }
    // Whether the store serves anyone yet.
    virtual bool hasScope() const { return this->effectiveCustomerId() != 0; }
    // Whether a record the server answered belongs in the store.
    virtual bool accepts(const T &record) const
    {
        return record.customerId == this->effectiveCustomerId();
    }
    // Whether a push is about this store's class and scope.
    template <class M>
    bool concernsScope(const M &message) const
    {
        return this->isOwnMessage(message) && hasScope();
    }
    virtual bool concerns(const CorvaneEntityCreated &message) const
    {
        return concernsScope(message);
    }
    virtual bool concerns(const CorvaneEntityChanged &message) const
    {
        return concernsScope(message);
    }
    virtual bool concerns(const CorvaneEntityDeleted &message) const
    {
        return concernsScope(message);
    }

    void onEntityCreated(const CorvaneEntityCreated &message) override
    {
        if (!concerns(message))
            return;
        this->traceMessage(message);
        onConcerningCreated(message);
    }
    // Asks for the created record again.
    virtual void onConcerningCreated(const CorvaneEntityCreated &message)
    {
        detach(refetch(message.customerId, message.id, refetchText(message)),
               "refetching a created record");
    }
    void onEntityChanged(const CorvaneEntityChanged &message) override
    {
        if (!concerns(message))
            return;
        this->traceMessage(message);
        detach(refetch(message.customerId, message.id, refetchText(message)),
               "refetching a changed record");
    }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        if (!concerns(message))
            return;
        this->traceMessage(message);
        this->doRemoveById(message.id);
    }
    // Takes the model's customer id while signed in; a new one calls onNewCustomer.
    void onUserInfoModel() override
    {
        const qint64 before = this->customerId();
        Base::onUserInfoModel();
        if (this->customerId() != before)
            onNewCustomer();
    }
    // The stores that load their whole scope start that load here.
    virtual void onNewCustomer() {}

    // The cached record when only a missing one is asked for; else the server's answer, stored.
    // An id that is no record id asks nothing.
    QCoro::Task<RecordPtr<T>> doFetchById(std::optional<qint64> id, FetchByIdOptions options)
    {
        if (!isRecordId(id))
            co_return RecordPtr<T>();
        co_return co_await doFetchAnyId(*id, options);
    }
    // doFetchById without the record-id test: 0 and negative ids are asked for too.
    QCoro::Task<RecordPtr<T>> doFetchAnyId(qint64 recordId, FetchByIdOptions options)
    {
        if (options.ifNotPresent) {
            if (auto cached = this->findById(recordId))
                co_return cached;
        }
        if (!hasScope())
            co_return RecordPtr<T>();
        const qint64 customerId = this->effectiveCustomerId();
        const FindOne ask = [this, customerId, recordId] {
            return callFindById(customerId, recordId);
        };
        co_return co_await askAndStore(ask, findByIdText(recordId, customerId),
                                       {.silent = options.silent});
    }

    QCoro::Task<void> refetch(qint64 customerId, qint64 id, QString description)
    {
        const FindOne ask = [this, customerId, id] { return callFindById(customerId, id); };
        co_await askAndStore(ask, std::move(description), {});
    }

    // The first cached record whose name equals the text exactly.
    RecordPtr<T> findFirstByName(const QString &name) const
    {
        RecordPtr<T> found;
        this->forEachRecord([&](const RecordPtr<T> &record) {
            if (!found && record->name == name)
                found = record;
        });
        return found;
    }

    // Asks for one record and stores it, unless the generation moved on meanwhile or the store
    // does not accept it. Gives what was stored or found unchanged, else nothing. The call is made
    // before the first suspension, so it may be a caller's temporary. Coroutine callers pass
    // named callables: inside a coroutine, this compiler destroys an owning temporary of a
    // co_await expression twice.
    QCoro::Task<RecordPtr<T>> askAndStore(const FindOne &call, QString description,
                                          UpdateFlags flags)
    {
        const quint64 generation = this->generation();
        QPointer<ZTRefetchStore> self(this);
        const FindOne *ask = &call;
        CallResult<std::optional<T>> answer =
            co_await this->doClientCall([ask] { return (*ask)(); }, std::move(description));
        if (!self || !answer || generation != this->generation() || !accepts(*answer))
            co_return RecordPtr<T>();
        auto record = std::make_shared<const T>(std::move(answer).value());
        this->doUpdate(record, flags);
        co_return record;
    }

    // Streams records into the store silently (change listeners yes, notification no), each
    // one the store accepts. The stream is opened before the first suspension. False when the
    // generation moved on or the store was destroyed meanwhile: then there is nothing more to
    // do.
    QCoro::Task<bool> streamIn(const OpenStream &open, QString description)
    {
        const quint64 generation = this->generation();
        QPointer<ZTRefetchStore> self(this);
        const OpenStream *opener = &open;
        const QPointer<ZTRefetchStore> *guard = &self;
        co_await this->doClientStream(
            [opener] { return (*opener)(); }, std::move(description),
            [guard, generation](const T &record) {
                ZTRefetchStore *store = guard->data();
                if (store && generation == store->generation() && store->accepts(record))
                    store->doUpdate(std::make_shared<const T>(record), {.silent = true});
            });
        co_return self &&generation == this->generation();
    }
    // streamIn, then the notification, also after a failed stream.
    QCoro::Task<void> streamInAndNotify(const OpenStream &open, QString description,
                                        StreamedLoadNotify notify = {})
    {
        QPointer<ZTRefetchStore> self(this);
        const bool current = co_await streamIn(open, std::move(description));
        if (!self || !(current || notify.evenAfterClear))
            co_return;
        if (notify.atOnce)
            this->notifyListeners();
        else
            this->notifyListenersDebounced(this->delays().notifyMs);
    }
};

} // namespace zt
