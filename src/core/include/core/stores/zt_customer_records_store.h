#pragma once

#include "core/stores/zt_record_store.h"

#include <qcoro/qcorotask.h>

namespace zt {

struct CustomerRecordsFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// The descriptions a store's calls run under: of "find" with %1 the customer id, of "findById"
// with %1 the record id and %2 the customer id.
struct CustomerRecordsTexts
{
    QString fetch;
    QString fetchById;
};

// The shared part of the stores that hold every record of their class for one customer: a
// streamed "find" of the customer loads them all, "findById" loads one, and each created or
// changed push of the store's class and customer is answered by asking for that record again,
// whatever is cached (the version test of doUpdate decides). A new customer from the user-info
// model starts a load. Lists ignore parents.
//
// A store whose customer id is 0 asks the server nothing. Answers to requests made before a
// clear (sign-out, impersonation) are dropped, so no record of the previous scope comes back.
//
// Persister: the client's endpoint group of the class, with find(customerId) (streamed) and
// findById(customerId, id).
template <class T, class Persister>
class ZTCustomerRecordsStore : public ZTRecordStore<T>
{
    using Base = ZTRecordStore<T>;

public:
    using Record = T;
    using FetchByIdOptions = CustomerRecordsFetchByIdOptions;

    // Streams every record of the effective customer, stored silently, then one debounced
    // notification; a failed stream keeps what arrived and still notifies.
    QCoro::Task<> fetch()
    {
        const qint64 customer = this->effectiveCustomerId();
        if (customer == 0)
            co_return;
        QPointer<ZTCustomerRecordsStore> self(this);
        co_await streamFind(customer, fetchDescription(customer));
        if (self)
            this->notifyListenersDebounced(this->delays().notifyMs);
    }

    // The cached record when ifNotPresent and cached; otherwise the record the server answered
    // (stored with the given silent), or none. Any id is asked for, 0 included.
    QCoro::Task<std::optional<RecordPtr<T>>> fetchById(qint64 id, FetchByIdOptions options = {})
    {
        if (options.ifNotPresent) {
            if (auto cached = this->findById(id))
                co_return cached;
        }
        const qint64 customer = this->effectiveCustomerId();
        if (customer == 0)
            co_return std::nullopt;
        co_return co_await askFindById(customer, id, fetchByIdDescription(id, customer),
                                       {.silent = options.silent});
    }

    // Every cached record in the store's order.
    QList<RecordPtr<T>> find() const
    {
        QList<RecordPtr<T>> all;
        all.reserve(this->length());
        this->forEachRecord([&all](const RecordPtr<T> &record) { all.append(record); });
        return all;
    }

    // The first cached record (store order) with exactly that name.
    std::optional<RecordPtr<T>> findByName(const QString &name) const
    {
        std::optional<RecordPtr<T>> found;
        this->forEachRecord([&](const RecordPtr<T> &record) {
            if (!found && record->name == name)
                found = record;
        });
        return found;
    }

    // As the kit's, over every cached record: the query's parentId is not read.
    QList<qint64> findIds(const FindIdsQuery<T> &query) const override
    {
        return this->findIdsOfAll(query);
    }

protected:
    ZTCustomerRecordsStore(const Logger &logger, const Persister &persister,
                           CustomerRecordsTexts texts, ZTEventBus &bus, IStoreUserInfo &userInfo,
                           std::optional<qint64> fixedCustomerId, RecordStoreDelays delays)
        : Base(logger, bus, userInfo, T::kClass, fixedCustomerId, delays)
        , m_persister(persister)
        , m_texts(std::move(texts))
    {}

    QString fetchDescription(qint64 customerId) const { return m_texts.fetch.arg(customerId); }
    QString fetchByIdDescription(qint64 id, qint64 customerId) const
    {
        return m_texts.fetchById.arg(id).arg(customerId);
    }

    // Streams every record of that customer into the store, silently; records that arrive
    // after a clear are dropped.
    QCoro::Task<> streamFind(qint64 customerId, QString description)
    {
        QPointer<ZTCustomerRecordsStore> self(this);
        const quint64 generation = m_generation;
        // The callables capture only plain values and pointers into this frame (see the
        // store notes on closures in a co_await expression).
        const QPointer<ZTCustomerRecordsStore> *guard = &self;
        co_await this->doClientStream(
            [this, customerId] { return m_persister.find(customerId); }, std::move(description),
            [guard, generation](const T &record) {
                ZTCustomerRecordsStore *store = guard->data();
                if (store && generation == store->m_generation)
                    store->doUpdate(std::make_shared<const T>(record), {.silent = true});
            });
    }

    // Takes a new customer of the signed-in user and starts loading it (not awaited).
    void onUserInfoModel() override
    {
        const IStoreUserInfo &user = this->userInfo();
        if (!user.isSignedIn())
            return;
        const qint64 customer = user.customerId().value_or(0);
        if (customer == this->customerId())
            return;
        this->setCustomerId(customer);
        fetch();
    }

    void onEntityCreated(const CorvaneEntityCreated &message) override
    {
        refetchFor(message, QStringLiteral(" after create event"));
    }
    void onEntityChanged(const CorvaneEntityChanged &message) override
    {
        refetchFor(message, QStringLiteral(" after change event"));
    }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        if (!concerns(message))
            return;
        this->traceMessage(message);
        this->doRemoveById(message.id);
    }
    void onCleared() override { ++m_generation; }

private:
    template <class M>
    bool concerns(const M &message) const
    {
        const qint64 customer = this->effectiveCustomerId();
        return customer != 0 && message.className == this->className() &&
               message.customerId == customer;
    }

    template <class M>
    void refetchFor(const M &message, const QString &suffix,
                    std::source_location loc = std::source_location::current())
    {
        if (!concerns(message))
            return;
        this->traceMessage(message, loc);
        refetch(message.customerId, message.id,
                fetchByIdDescription(message.id, message.customerId) + suffix);
    }

    QCoro::Task<> refetch(qint64 customerId, qint64 id, QString description)
    {
        co_await askFindById(customerId, id, std::move(description), {});
    }

    QCoro::Task<std::optional<RecordPtr<T>>>
    askFindById(qint64 customerId, qint64 id, QString description, RecordUpdateFlags flags)
    {
        QPointer<ZTCustomerRecordsStore> self(this);
        const quint64 generation = m_generation;
        CallResult<std::optional<T>> answer = co_await this->doClientCall(
            [this, customerId, id] { return m_persister.findById(customerId, id); },
            std::move(description));
        if (!self || !answer || generation != m_generation)
            co_return std::nullopt;
        auto record = std::make_shared<const T>(std::move(answer).value());
        this->doUpdate(record, flags);
        co_return record;
    }

    const Persister &m_persister;
    CustomerRecordsTexts m_texts;
    // Counts the clears.
    quint64 m_generation = 0;
};

} // namespace zt
