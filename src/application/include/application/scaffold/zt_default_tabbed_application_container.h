#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QString>

#include <optional>

class QWidget;

namespace zt {

// The tabbed application container of the default edition
// ("zt-default-tabbed-application-container"), which every edition's container repeats: the
// shell's container whose close button says, in the language shown, that it closes the
// active application.
class ZTDefaultTabbedApplicationContainer final
{
public:
    ZTDefaultTabbedApplicationContainer() = delete;

    // The registry's constructor: a ZTTabbedApplicationContainer; key and parameters unused.
    static ZTComponentConstructor create;
    // "Sluit de actieve applicatie" under the Dutch texts, else "Close active application".
    static QString closeTooltip();
};

} // namespace zt
