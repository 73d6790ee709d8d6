#pragma once

#include "pkg_state_management/zt_provider.h"
// Needs zt_widgets, which every widget and application test program links.
#include "widgets/common/zt_scope_context.h"

namespace zt::testing {

// The context of what the scope nearest above `place` holds now (an empty one without a
// scope): what the program hands a screen it builds there.
inline ZTComponentContext contextAt(const QObject *place)
{
    const ZTProvider *scope = place ? ZTProvider::scopeOf(place) : nullptr;
    return scope ? componentContextOf(*scope) : ZTComponentContext{};
}

} // namespace zt::testing
