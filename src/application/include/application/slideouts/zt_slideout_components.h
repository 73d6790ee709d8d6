#pragma once

namespace zt {

class ZTComponentRegistrar;

// The content viewers (every kind but pdf, which is still pending) and the copy/move slideout.
void registerSlideoutComponents(ZTComponentRegistrar &registrar);

} // namespace zt
