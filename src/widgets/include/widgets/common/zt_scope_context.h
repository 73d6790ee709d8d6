#pragma once

#include "core/composition/zt_component_context.h"

namespace zt {

class ZTProvider;

// The context of what a filled scope provides (null where it provides nothing), read once:
// the root composition reads the program's context out of the root scope it has just filled,
// and test worlds and gallery pages, which fill scopes of their own, read theirs. Screens never
// call it: they are handed their context.
ZTComponentContext componentContextOf(const ZTProvider &scope);

} // namespace zt
