#pragma once

namespace zt {

class ZTComponentRegistrar;

// The default scaffold and its tabbed application container.
void registerScaffoldComponents(ZTComponentRegistrar &registrar);

} // namespace zt
