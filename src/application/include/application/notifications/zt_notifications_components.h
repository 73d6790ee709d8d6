#pragma once

namespace zt {

class ZTComponentRegistrar;

// The notifications part.
void registerNotificationsComponents(ZTComponentRegistrar &registrar);

} // namespace zt
