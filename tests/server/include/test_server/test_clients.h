#pragma once

#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace zt {

// A test client's session keys: in a file of the folder, never in the desktop's secret store.
inline std::shared_ptr<SessionKeyStore> folderKeyStore(const QString &folder)
{
    SessionKeyStore::Options options;
    options.useSecretStore = false;
    options.fileFolder = folder;
    return std::make_shared<SessionKeyStore>(options);
}

// A client's options with one limit for sending a call, for its answer and for a new web
// socket's first message.
inline Client::Options clientOptionsWithin(std::chrono::milliseconds limit)
{
    Client::Options options;
    options.timeouts.connection = limit;
    options.timeouts.answer = limit;
    options.timeouts.firstMessage = limit;
    return options;
}

// A client of the address whose failed calls only their callers see.
inline std::unique_ptr<Client> makeQuietClient(const QUrl &address,
                                               std::shared_ptr<SessionKeyStore> keys,
                                               Client::Options options = {})
{
    return std::make_unique<Client>(
        address, std::move(keys), [](const std::exception &, const QString &) {}, options);
}

} // namespace zt
