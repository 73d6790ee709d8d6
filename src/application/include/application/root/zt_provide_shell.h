#pragma once

#include "core/composition/zt_provide_core.h"

namespace zt {

class ZTProvider;

// The shell's part of the root scope: the objects handed in (client, session manager, bus,
// configuration), the sign-in controller, the component registry, the navigator observer,
// the locale, the shell's models and services. Needs provideStores' objects in the scope.
void provideShell(ZTProvider &scope, const ZTCoreDeps &deps);

} // namespace zt
