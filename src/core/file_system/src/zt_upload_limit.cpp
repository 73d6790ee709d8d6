/*
 * Wraps the storage endpoint's length request for the persistent store in a CallResult; the client
 * is held by pointer and must outlive the task.
 */
#include "core/file_system/zt_upload_limit.h"

#include "protocol/client/client.h"
#include "protocol/endpoints/endpoint_table.h"

namespace zt {

QCoro::Task<CallResult<qint64>> askUploadLimit(Client &client)
{
    return ZTClientCallMixin::doClientCall(
        [client = &client] {
            return client->corvaneStorage.maximumUploadContentLength(StorageId::Persistent);
        },
        QStringLiteral("maximumUploadContentLength"));
}

} // namespace zt
