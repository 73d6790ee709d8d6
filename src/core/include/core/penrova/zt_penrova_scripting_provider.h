#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"

namespace zt {

// The client's scripts before a layout is drawn: the price strike-through of a plain price, an
// old ("van") and a new ("voor") price, each from its euro and cent texts and its line. The
// placeholder script is the workbench's (here it would rewrite the fills of saved documents).
// Keeps no state; traces each call.
class ZTPenrovaScriptingProvider : public penrova::PenrovaScriptingProvider
{
public:
    ZT_DECLARE_LOGGER("ZTPenrovaScriptingProvider")

    void onBeforeRender(penrova::CanvasModel &canvas) override;
    void onAfterRender() override;
};

} // namespace zt
