#pragma once

#include "core/stores/zt_record_store.h"

#include <qcoro/qcorotask.h>

namespace zt {

// The part shared by the stores of the people and shop side (users, user groups, user
// settings, customers, shop carts): every created or changed record is asked for again, the
// change listeners care only for the id, and the loads are streamed or asked for one by one.
// Answers to requests made before a clear (sign-out, impersonation) are dropped, so no record
// of the previous scope comes back.
template <class T>
class ZTRefetchStore : public ZTRecordStore<T>
{
public:
    using Base = ZTRecordStore<T>;
    using Record = T;
    using UpdateFlags = typename Base::UpdateFlags;
    using IdListener = std::function<void(qint64 id)>;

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
    // Whether a record the server answered belongs in this store.
    using Accept = std::function<bool(const T &)>;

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

    // Asks for one record and stores it, unless the store was cleared meanwhile or accept
    // refuses it. Gives what was stored or found unchanged, else nothing. The call is made
    // before the first suspension, so it may be a caller's temporary; accept is copied.
    // Coroutine callers pass named callables: inside a coroutine, this compiler destroys an
    // owning temporary of a co_await expression twice.
    QCoro::Task<std::optional<RecordPtr<T>>> askAndStore(const FindOne &call, QString description,
                                                         UpdateFlags flags,
                                                         const Accept &accept = {})
    {
        const quint64 generation = m_generation;
        const Accept accepts = accept;
        QPointer<ZTRefetchStore> self(this);
        const FindOne *ask = &call;
        CallResult<std::optional<T>> answer =
            co_await this->doClientCall([ask] { return (*ask)(); }, std::move(description));
        if (!self || !answer || generation != m_generation)
            co_return std::nullopt;
        if (accepts && !accepts(*answer))
            co_return std::nullopt;
        auto record = std::make_shared<const T>(std::move(answer).value());
        this->doUpdate(record, flags);
        co_return record;
    }

    // Streams records into the store silently (change listeners yes, notification no). False
    // when the store was cleared or destroyed meanwhile: then there is nothing more to do.
    // The stream is opened before the first suspension; accept is copied.
    QCoro::Task<bool> streamIn(const OpenStream &open, QString description,
                               const Accept &accept = {})
    {
        const quint64 generation = m_generation;
        const Accept keep = accept;
        QPointer<ZTRefetchStore> self(this);
        const OpenStream *opener = &open;
        const QPointer<ZTRefetchStore> *guard = &self;
        const Accept *accepts = &keep;
        co_await this->doClientStream([opener] { return (*opener)(); }, std::move(description),
                                      [guard, generation, accepts](const T &record) {
                                          ZTRefetchStore *store = guard->data();
                                          if (!store || generation != store->m_generation)
                                              return;
                                          if (*accepts && !(*accepts)(record))
                                              return;
                                          store->doUpdate(std::make_shared<const T>(record),
                                                          {.silent = true});
                                      });
        co_return self &&generation == m_generation;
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
