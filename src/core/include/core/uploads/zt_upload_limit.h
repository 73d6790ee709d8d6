#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

#include <cstdint>

namespace zt {

class Client;
enum class StorageId : std::uint8_t;

// The server's largest upload into the given storage, in bytes; the upload dialog asks it for
// persistent storage, the spreadsheet import for volatile storage, before they take any file.
QCoro::Task<CallResult<qint64>> askUploadLimit(Client &client, StorageId storage);

} // namespace zt
