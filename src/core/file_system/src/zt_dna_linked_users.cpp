#include "core/file_system/zt_dna_linked_users.h"

#include "protocol/client/client.h"

#include <QPointer>

namespace zt {

QCoro::Task<CallResult<QList<qint64>>> ZTDnaLinkedUsers::userIds(Client &client, qint64 customerId,
                                                                 qint64 dnaFileId)
{
    QList<qint64> ids;
    QList<qint64> *collected = &ids;
    Client *const caller = &client;
    const auto open = [caller, customerId, dnaFileId] {
        return caller->corvaneDnaUtilities.findUserIdsLinkedToDnaRecord(customerId, dnaFileId);
    };
    const auto keep = [collected](const qint64 &id) { collected->append(id); };
    const CallResult<void> streamed = co_await ZTClientCallMixin::doClientStream(
        open, QStringLiteral("findUserIdsLinkedToDnaRecord"), keep);
    if (streamed.isFailed())
        co_return CallResult<QList<qint64>>::failed(*streamed.failure());
    co_return CallResult<QList<qint64>>::answered(ids);
}

} // namespace zt
