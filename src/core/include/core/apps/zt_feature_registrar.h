#pragma once

#include "core/apps/zt_launchers.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

// What a feature declares from its folder, as rows: its components by tag and its drawer
// entries with their gates (register<Feature>Feature(registrar)). The root composition calls
// every feature's function in one list and hands the registry and the drawer what they gathered.
struct ZTFeatureRegistrar
{
    ZTComponentRegistrar components;
    ZTLaunchers launchers;
};

} // namespace zt
