/*
 * Asks the server for a storage's upload limit through the shared call wrapper.
 */
#include "core/uploads/zt_upload_limit.h"

#include "protocol/client/client.h"
#include "protocol/endpoints/endpoint_table.h"

namespace zt {

QCoro::Task<CallResult<qint64>> askUploadLimit(Client &client, StorageId storage)
{
    // The lambda holds a pointer, so the client must stay alive until the wrapper has called it.
    return ZTClientCallMixin::doClientCall(
        [client = &client, storage] {
            return client->corvaneStorage.maximumUploadContentLength(storage);
        },
        QStringLiteral("maximumUploadContentLength"));
}

} // namespace zt
