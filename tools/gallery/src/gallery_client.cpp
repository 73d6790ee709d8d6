/*
 * Makes the protocol clients the gallery's pages use and keeps a weak list of them, so that main's
 * screenshot loop can ask whether a call is still in flight. Callers own the clients; the list
 * only watches them.
 */
#include "gallery/gallery_client.h"

#include "gallery/gallery_page.h"

#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace zt::gallery {
namespace {

std::vector<QPointer<Client>> &madeClients()
{
    static std::vector<QPointer<Client>> clients;
    return clients;
}

} // namespace

std::unique_ptr<Client> loopbackClient(const QString &keyFolder)
{
    SessionKeyStore::Options keys;
    keys.useSecretStore = false;
    keys.fileFolder = keyFolder;
    // The default stands in only for an unset variable: one set to nothing gives an empty address
    // and fails the check below.
    const QUrl host(qEnvironmentVariable("ZT_GALLERY_HOST", QStringLiteral("http://127.0.0.1:9/")));
    // An empty or broken address reaches nothing: the page fails now rather than at its limit.
    if (!host.isValid() || host.host().isEmpty() ||
        (host.scheme() != u"http" && host.scheme() != u"https"))
        failPage(QStringLiteral("ZT_GALLERY_HOST (\"%1\") is no server address")
                     .arg(qEnvironmentVariable("ZT_GALLERY_HOST")));
    // failPage returns, so the caller gets a client even after a rejected address.
    auto client = std::make_unique<Client>(host, std::make_shared<SessionKeyStore>(keys),
                                           [](const std::exception &, const QString &) {});
    madeClients().emplace_back(client.get());
    return client;
}

bool loopbackClientsIdle()
{
    const auto &clients = madeClients();
    return std::all_of(clients.begin(), clients.end(), [](const QPointer<Client> &client) {
        // A client that has been destroyed reads as null and counts as idle.
        return !client || client->callsInFlight() == 0;
    });
}

} // namespace zt::gallery
