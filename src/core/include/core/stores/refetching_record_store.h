#pragma once

#include "core/stores/zt_record_store.h"
#include "pkg_server_utils/record_util.h"

#include <qcoro/qcorotask.h>

namespace zt {

// The descriptions of a store's three single-record requests, each followed by the id.
struct RefetchDescriptions
{
    QString fetchById;
    QString created;
    QString changed;
    QString suffixCreated{}; // written after the id
    QString suffixChanged{};
};

struct RecordFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// A record store that asks the server for every record a created or changed push of its class
// and customer names, whatever is cached and whatever the version (the answer then changes
// nothing when its version is the cached one); a deleted push removes the record. Its calls and
// tests use the customer taken from the user-info model, and none is made for customer 0.
template <class T>
class ZTRefetchingRecordStore : public ZTRecordStore<T>
{
public:
    using FindByIdCall = std::function<QCoro::Task<std::optional<T>>(qint64 customerId, qint64 id)>;
    using FetchByIdOptions = RecordFetchByIdOptions;

protected:
    ZTRefetchingRecordStore(const Logger &logger, ZTEventBus &bus, IStoreUserInfo &userInfo,
                            EntityClass managedClass, FindByIdCall findById,
                            RefetchDescriptions descriptions, RecordStoreDelays delays)
        : ZTRecordStore<T>(logger, bus, userInfo, managedClass, std::nullopt, delays)
        , m_findById(std::move(findById))
        , m_descriptions(std::move(descriptions))
    {}

    // The cached record (with ifNotPresent) or the server's answer, stored; none for a value
    // that is no record id.
    QCoro::Task<std::optional<RecordPtr<T>>> fetchRecordById(std::optional<qint64> id,
                                                             FetchByIdOptions options)
    {
        if (!isRecordId(id) || this->effectiveCustomerId() == 0)
            co_return std::nullopt;
        if (options.ifNotPresent) {
            if (auto cached = this->findById(id))
                co_return cached;
        }
        co_return co_await askAndStore(this->effectiveCustomerId(), *id,
                                       m_descriptions.fetchById + QString::number(*id),
                                       {.silent = options.silent});
    }

    // Stores every streamed record silently, then notifies at once, also after a failure.
    template <class Open>
    QCoro::Task<> streamAndNotify(Open open, QString description)
    {
        QPointer<ZTRefetchingRecordStore> self(this);
        const QPointer<ZTRefetchingRecordStore> *guard = &self;
        const quint64 clears = this->clearCount();
        co_await this->doClientStream(
            std::move(open), std::move(description), [guard, clears](const T &record) {
                ZTRefetchingRecordStore *store = guard->data();
                if (store && store->clearCount() == clears)
                    store->doUpdate(std::make_shared<const T>(record), {.silent = true});
            });
        if (self)
            self->notifyListeners();
    }

    void onEntityCreated(const CorvaneEntityCreated &message) override
    {
        if (!this->isOwnMessage(message))
            return;
        this->traceMessage(message);
        refetch(message.customerId, message.id,
                m_descriptions.created + QString::number(message.id) +
                    m_descriptions.suffixCreated);
    }
    void onEntityChanged(const CorvaneEntityChanged &message) override
    {
        if (!this->isOwnMessage(message))
            return;
        this->traceMessage(message);
        refetch(message.customerId, message.id,
                m_descriptions.changed + QString::number(message.id) +
                    m_descriptions.suffixChanged);
    }

private:
    QCoro::Task<std::optional<RecordPtr<T>>>
    askAndStore(qint64 customerId, qint64 id, QString description, RecordUpdateFlags flags)
    {
        QPointer<ZTRefetchingRecordStore> self(this);
        const quint64 clears = this->clearCount();
        CallResult<std::optional<T>> answer = co_await this->doClientCall(
            [this, customerId, id] { return m_findById(customerId, id); }, std::move(description));
        // An answer to a request of before the last clear belongs to the previous customer.
        if (!self || !answer || clears != this->clearCount())
            co_return std::nullopt;
        auto record = std::make_shared<const T>(std::move(answer).value());
        this->doUpdate(record, flags);
        co_return record;
    }
    QCoro::Task<> refetch(qint64 customerId, qint64 id, QString description)
    {
        co_await askAndStore(customerId, id, std::move(description), {});
    }

    FindByIdCall m_findById;
    RefetchDescriptions m_descriptions;
};

} // namespace zt
