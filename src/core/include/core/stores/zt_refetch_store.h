#pragma once

#include "core/stores/zt_record_store.h"

#include <qcoro/qcorotask.h>

namespace zt {

// How fetchById asks: only when the record is not cached (ifNotPresent), and whether the
// notifier's listeners are told of what it stored.
struct StoreFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// The part shared by the stores of the people and shop side (users, user groups, user
// settings, customers, shop carts): every created or changed record of the store's scope is
// asked for again and stored when its version differs, a deleted one is removed; the change
// listeners care only for the id; loads are streamed in or asked for one by one. A store asks
// nothing while it has no scope (customer id 0). Answers to requests made before a clear
// (sign-out, impersonation) are dropped, so no record of the previous scope comes back, and an
// answer the store does not accept is left out.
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
    // The description of that read ("... after create event" is added for a push).
    virtual QString findByIdText(qint64 id, qint64 customerId) const = 0;
    // Whether the store serves anyone yet.
    virtual bool hasScope() const { return this->customerId() != 0; }
    // Whether a record the server answered belongs in the store.
    virtual bool accepts(const T &record) const { return record.customerId == this->customerId(); }
    // Whether a push is about this store's class and scope.
    template <class M>
    bool concernsScope(const M &message) const
    {
        return message.className == this->className() && hasScope() &&
               message.customerId == this->customerId();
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
        traceMessage(message);
        onConcerningCreated(message);
    }
    // Asks for the created record again.
    virtual void onConcerningCreated(const CorvaneEntityCreated &message)
    {
        refetch(message.customerId, message.id, QStringLiteral(" after create event"));
    }
    void onEntityChanged(const CorvaneEntityChanged &message) override
    {
        if (!concerns(message))
            return;
        traceMessage(message);
        refetch(message.customerId, message.id, QStringLiteral(" after change event"));
    }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        if (!concerns(message))
            return;
        traceMessage(message);
        this->doRemoveById(message.id);
    }

    // The cached record when only a missing one is asked for; else the server's answer, stored.
    QCoro::Task<std::optional<RecordPtr<T>>> doFetchById(std::optional<qint64> id,
                                                         FetchByIdOptions options)
    {
        if (!id || *id <= 0)
            co_return std::nullopt;
        if (options.ifNotPresent) {
            if (auto cached = this->findById(id))
                co_return cached;
        }
        if (!hasScope())
            co_return std::nullopt;
        const qint64 customerId = this->customerId();
        const qint64 recordId = *id;
        const FindOne ask = [this, customerId, recordId] {
            return callFindById(customerId, recordId);
        };
        co_return co_await askAndStore(ask, findByIdText(recordId, customerId),
                                       {.silent = options.silent});
    }

    QCoro::Task<void> refetch(qint64 customerId, qint64 id, QString event)
    {
        const FindOne ask = [this, customerId, id] { return callFindById(customerId, id); };
        co_await askAndStore(ask, findByIdText(id, customerId) + event, {});
    }

    // The first cached record whose name equals the text exactly.
    std::optional<RecordPtr<T>> findFirstByName(const QString &name) const
    {
        std::optional<RecordPtr<T>> found;
        this->forEachRecord([&](const RecordPtr<T> &record) {
            if (!found && record->name == name)
                found = record;
        });
        return found;
    }

    void onCleared() override { ++m_generation; }

    // Asks for one record and stores it, unless the store was cleared meanwhile or does not
    // accept it. Gives what was stored or found unchanged, else nothing. The call is made
    // before the first suspension, so it may be a caller's temporary. Coroutine callers pass
    // named callables: inside a coroutine, this compiler destroys an owning temporary of a
    // co_await expression twice.
    QCoro::Task<std::optional<RecordPtr<T>>> askAndStore(const FindOne &call, QString description,
                                                         UpdateFlags flags)
    {
        const quint64 generation = m_generation;
        QPointer<ZTRefetchStore> self(this);
        const FindOne *ask = &call;
        CallResult<std::optional<T>> answer =
            co_await this->doClientCall([ask] { return (*ask)(); }, std::move(description));
        if (!self || !answer || generation != m_generation || !accepts(*answer))
            co_return std::nullopt;
        auto record = std::make_shared<const T>(std::move(answer).value());
        this->doUpdate(record, flags);
        co_return record;
    }

    // Streams records into the store silently (change listeners yes, notification no), each
    // one the store accepts. The stream is opened before the first suspension. False when the
    // store was cleared or destroyed meanwhile: then there is nothing more to do.
    QCoro::Task<bool> streamIn(const OpenStream &open, QString description)
    {
        const quint64 generation = m_generation;
        QPointer<ZTRefetchStore> self(this);
        const OpenStream *opener = &open;
        const QPointer<ZTRefetchStore> *guard = &self;
        co_await this->doClientStream(
            [opener] { return (*opener)(); }, std::move(description),
            [guard, generation](const T &record) {
                ZTRefetchStore *store = guard->data();
                if (store && generation == store->m_generation && store->accepts(record))
                    store->doUpdate(std::make_shared<const T>(record), {.silent = true});
            });
        co_return self &&generation == m_generation;
    }
    // streamIn, then a debounced notification unless the store was cleared meanwhile.
    QCoro::Task<void> streamInAndNotify(const OpenStream &open, QString description)
    {
        QPointer<ZTRefetchStore> self(this);
        const bool current = co_await streamIn(open, std::move(description));
        if (self && current)
            this->notifyListenersDebounced(this->delays().notifyMs);
    }

    quint64 generation() const { return m_generation; }

    // The push's JSON text as the trace message, written only when the trace is.
    template <class M>
    void traceMessage(const M &message,
                      std::source_location loc = std::source_location::current()) const
    {
        if (this->storeLogger().isLoggable(Level::INFO))
            this->trace(this->storeLogger(), QString::fromUtf8(message.toJsonText()), loc);
    }

private:
    quint64 m_generation = 0;
};

} // namespace zt
