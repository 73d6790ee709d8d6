#pragma once

namespace zt {

class ZTComponentRegistrar;

// The application's desktop parts: the maintenance poller.
void registerApplicationDesktopComponents(ZTComponentRegistrar &registrar);

} // namespace zt
