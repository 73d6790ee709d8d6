#include "gallery/gallery_client.h"

#include "gallery/gallery_page.h"

#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"

#include <QUrl>

namespace zt::gallery {

std::unique_ptr<Client> loopbackClient(const QString &keyFolder)
{
    SessionKeyStore::Options keys;
    keys.useSecretStore = false;
    keys.fileFolder = keyFolder;
    const QUrl host(qEnvironmentVariable("ZT_GALLERY_HOST", QStringLiteral("http://127.0.0.1:9/")));
    // An empty or broken address reaches nothing: the page fails now rather than at its limit.
    if (!host.isValid() || host.host().isEmpty() ||
        (host.scheme() != u"http" && host.scheme() != u"https"))
        failPage(QStringLiteral("ZT_GALLERY_HOST (\"%1\") is no server address")
                     .arg(qEnvironmentVariable("ZT_GALLERY_HOST")));
    return std::make_unique<Client>(host, std::make_shared<SessionKeyStore>(keys),
                                    [](const std::exception &, const QString &) {});
}

} // namespace zt::gallery
