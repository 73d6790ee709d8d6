#pragma once

#include "core/composition/zt_component_context.h"
#include "core/composition/zt_provide_core.h"

namespace zt {

class ZTProvider;

// The shell's part of the root scope: the objects handed in (client, session manager, bus,
// configuration), the sign-in controller, the component registry, the navigator observer,
// the locale, the shell's models and services. Needs provideStores' objects in the scope. The
// dialog makers read context, which the caller fills once the scope is composed and keeps as
// long as the scope.
void provideShell(ZTProvider &scope, const ZTCoreDeps &deps, const ZTComponentContext &context);

} // namespace zt
