#include "core/edit/zt_record_persister.h"

#include "protocol/client/client.h"

#include <QLocale>

namespace zt {

namespace zt_record_persister {

using Record = ZTRecordPersister::Record;

// The calls take the record of its own class; a record of another class is a caller's fault
// and fails the call rather than being sent.
template <class R, class Group>
QCoro::Task<CallResult<CorvaneValidationResult>> validateAs(QPointer<Client> client, Group group,
                                                            Record record, QString locale)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<CorvaneValidationResult>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).validate(sent, locale); },
        QStringLiteral("validating ") + sent.className());
}

template <class R, class Group>
QCoro::Task<CallResult<qint64>> insertAs(QPointer<Client> client, Group group, Record record)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<qint64>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).insert(sent); },
        QStringLiteral("inserting ") + sent.className());
}

template <class R, class Group, class... Extra>
QCoro::Task<CallResult<bool>> updateAs(QPointer<Client> client, Group group, Record record,
                                       Extra... extra)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<bool>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).update(sent, extra...); },
        QStringLiteral("updating ") + sent.className());
}

template <class R, class Group>
QCoro::Task<CallResult<Record>> readAs(QPointer<Client> client, Group group, qint64 customerId,
                                       qint64 id)
{
    if (!client)
        co_return failedWithoutClient<Record>();
    CallResult<std::optional<R>> answer = co_await ZTClientCallMixin::doClientCall(
        [&] {
            // Customers are read by their id alone.
            if constexpr (requires { ((*client).*group).findById(customerId, id); })
                return ((*client).*group).findById(customerId, id);
            else
                return ((*client).*group).findById(id);
        },
        QStringLiteral("reading ") + R::empty().className() + u' ' + QString::number(id));
    if (const CallFailure *failure = answer.failure())
        co_return CallResult<Record>::failed(*failure);
    if (!answer)
        co_return CallResult<Record>::nothing();
    co_return CallResult<Record>::answered(std::make_shared<const R>(std::move(answer).value()));
}

template <class R, class Group, class... Extra>
ZTRecordPersister persisterOf(QPointer<Client> client, Group group, bool validates, Extra... extra)
{
    ZTRecordPersister persister;
    if constexpr (requires(const R &r) { ((*client).*group).validate(r, QString()); }) {
        if (validates) {
            persister.validate = [client, group](Record record, QString locale) {
                return validateAs<R>(client, group, std::move(record), std::move(locale));
            };
        }
    }
    if constexpr (requires(const R &r) { ((*client).*group).insert(r); }) {
        persister.insert = [client, group](Record record) {
            return insertAs<R>(client, group, std::move(record));
        };
    }
    persister.update = [client, group, extra...](Record record) {
        return updateAs<R>(client, group, std::move(record), extra...);
    };
    persister.read = [client, group](qint64 customerId, qint64 id) {
        return readAs<R>(client, group, customerId, id);
    };
    return persister;
}

} // namespace zt_record_persister

ZTRecordPersister ZTRecordPersister::of(EntityClass entityClass, QPointer<Client> client)
{
    using zt_record_persister::persisterOf;
    switch (entityClass) {
    case EntityClass::CorvaneUser:
        return persisterOf<CorvaneUser>(client, &Client::corvaneUserPersister, true);
    case EntityClass::CorvaneUserGroup:
        return persisterOf<CorvaneUserGroup>(client, &Client::corvaneUserGroupPersister, true);
    case EntityClass::CorvaneUserSetting:
        return persisterOf<CorvaneUserSetting>(client, &Client::corvaneUserSettingPersister, true);
    case EntityClass::CorvaneCustomer:
        return persisterOf<CorvaneCustomer>(client, &Client::corvaneCustomerPersister, true);
    case EntityClass::CorvaneFolder:
        return persisterOf<CorvaneFolder>(client, &Client::corvaneFolderPersister, true);
    case EntityClass::CorvaneFile:
        return persisterOf<CorvaneFile>(client, &Client::corvaneFilePersister, true, false);
    case EntityClass::CorvaneImportDefinition:
        return persisterOf<CorvaneImportDefinition>(
            client, &Client::corvaneImportDefinitionPersister, true);
    case EntityClass::CorvaneMetadataDefinition:
        return persisterOf<CorvaneMetadataDefinition>(
            client, &Client::corvaneMetadataDefinitionPersister, true);
    case EntityClass::CorvaneCard:
        return persisterOf<CorvaneCard>(client, &Client::corvaneCardPersister, false);
    case EntityClass::CorvaneHistory:
        return persisterOf<CorvaneHistory>(client, &Client::corvaneHistoryPersister, false);
    case EntityClass::CorvaneShopCart:
        return persisterOf<CorvaneShopCart>(client, &Client::corvaneShopCartPersister, false);
    default:
        return {};
    }
}

ZTEditLocale ZTEditLocale::current()
{
    return {QLocale().name(), SharedText::current().language()};
}

} // namespace zt
