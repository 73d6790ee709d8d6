#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The server's largest upload into persistent storage, in bytes; the upload dialog asks it
// before it takes any file.
QCoro::Task<CallResult<qint64>> askUploadLimit(Client &client);

} // namespace zt
