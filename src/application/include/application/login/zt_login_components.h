#pragma once

namespace zt {

class ZTComponentRegistrar;

// The sign-in dialog.
void registerLoginComponents(ZTComponentRegistrar &registrar);

} // namespace zt
