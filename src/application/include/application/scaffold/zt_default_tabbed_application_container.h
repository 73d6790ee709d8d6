#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"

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
    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent);
    // "Sluit de actieve applicatie" under the Dutch texts, else "Close active application".
    static QString closeTooltip();
};

} // namespace zt
