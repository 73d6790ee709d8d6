#pragma once

namespace zt {

class ZTComponentRegistrar;

// The placeholders opened for an application or a slideout that does not exist yet.
void registerPlaceholderComponents(ZTComponentRegistrar &registrar);

} // namespace zt
