/*
 * Lets doPrijsDoorhaling work on the canvas before a render, first with its default argument and
 * then with the vanPrijs and voorPrijs names; after the render it only traces. The calls share one
 * canvas, so later ones see earlier changes.
 */
#include "core/penrova/zt_penrova_scripting_provider.h"

#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

void ZTPenrovaScriptingProvider::onBeforeRender(penrova::CanvasModel &canvas)
{
    ZTTracerMixin::trace(logger());
    doPrijsDoorhaling(canvas);
    doPrijsDoorhaling(canvas, {.euros = QStringLiteral("vanPrijsEuros"),
                               .cents = QStringLiteral("vanPrijsCenten"),
                               .line = QStringLiteral("vanPrijsLijn")});
    doPrijsDoorhaling(canvas, {.euros = QStringLiteral("voorPrijsEuros"),
                               .cents = QStringLiteral("voorPrijsCenten"),
                               .line = QStringLiteral("voorPrijsLijn")});
}

void ZTPenrovaScriptingProvider::onAfterRender()
{
    ZTTracerMixin::trace(logger());
}

} // namespace zt
