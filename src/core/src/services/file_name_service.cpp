#include "core/services/file_name_service.h"

#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {

QCoro::Task<CallResult<CorvaneValidationResult>> FileNameService::validate(CorvaneFile candidate,
                                                                           QString locale)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, candidate = std::move(candidate), locale = std::move(locale)] {
            return client->corvaneFilePersister.validate(candidate, locale);
        },
        QStringLiteral("validate"));
}

QCoro::Task<CallResult<std::optional<CorvaneFile>>>
FileNameService::findByName(qint64 customerId, qint64 folderId, QString name)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, folderId, name = std::move(name)] {
            return client->corvaneFilePersister.findByName(customerId, folderId, name);
        },
        QStringLiteral("findByName(%1)").arg(folderId));
}

IFileNameService::ExistsByName FileNameService::existsByName(qint64 customerId, qint64 folderId)
{
    return [client = &m_client, customerId, folderId](const QString &name) {
        return ZTClientCallMixin::doClientCall(
            [client, customerId, folderId, name] {
                return client->corvaneFilePersister.existsByName(customerId, folderId, name, false);
            },
            QStringLiteral("existsByName(%1)").arg(folderId));
    };
}

} // namespace zt
