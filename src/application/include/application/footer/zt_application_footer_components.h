#pragma once

namespace zt {

class ZTComponentRegistrar;

// The application's footer parts: the error handler.
void registerApplicationFooterComponents(ZTComponentRegistrar &registrar);

} // namespace zt
