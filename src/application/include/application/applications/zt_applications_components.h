#pragma once

namespace zt {

class ZTComponentRegistrar;

// The single-file applications.
void registerApplicationsComponents(ZTComponentRegistrar &registrar);

} // namespace zt
