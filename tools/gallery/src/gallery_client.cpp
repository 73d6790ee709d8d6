#include "gallery/gallery_client.h"

#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"

#include <QUrl>

namespace zt::gallery {

std::unique_ptr<Client> loopbackClient(const QString &keyFolder)
{
    SessionKeyStore::Options keys;
    keys.useSecretStore = false;
    keys.fileFolder = keyFolder;
    return std::make_unique<Client>(
        QUrl(qEnvironmentVariable("ZT_GALLERY_HOST", QStringLiteral("http://127.0.0.1:9/"))),
        std::make_shared<SessionKeyStore>(keys), [](const std::exception &, const QString &) {});
}

} // namespace zt::gallery
