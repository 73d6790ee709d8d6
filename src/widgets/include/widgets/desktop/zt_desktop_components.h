#pragma once

namespace zt {

class ZTComponentRegistrar;

// The desktop's backgrounds, the customer's logo and title, the user info.
void registerDesktopComponents(ZTComponentRegistrar &registrar);

} // namespace zt
