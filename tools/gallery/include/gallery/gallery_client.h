#pragma once

#include <QString>

#include <memory>

namespace zt {
class Client;
}

namespace zt::gallery {

// A client of the loopback test server whose address ZT_GALLERY_HOST gives (scripts/
// screenshots.sh starts it), else of nothing; the session keys of this run only, in keyFolder.
std::unique_ptr<Client> loopbackClient(const QString &keyFolder);

// Whether no client that loopbackClient made has a unary call in flight.
bool loopbackClientsIdle();

} // namespace zt::gallery
