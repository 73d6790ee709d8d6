#pragma once

#include "widgets/dialogs/zt_dialog_factories.h"

namespace zt {

class ZTProvider;

// The makers of the dialogs the program has, over the services of that scope (read when a
// dialog is made); the scope must outlive them.
ZTDialogFactories makeDialogFactories(const ZTProvider &scope);

} // namespace zt
