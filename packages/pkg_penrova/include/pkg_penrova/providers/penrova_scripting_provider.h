#pragma once

#include <QString>

namespace zt::penrova {

class CanvasModel;

// The names of the three elements of a struck-through price.
struct PriceElementNames
{
    QString euros = QStringLiteral("prijsEuros");
    QString cents = QStringLiteral("prijsCenten");
    QString line = QStringLiteral("prijsLijn");
};

// Scripts that adjust the document whenever it changes. The canvas model runs onBeforeRender
// at every change, not again for the changes the script itself makes (they notify, but run
// no script), and onAfterRender after the next frame.
class PenrovaScriptingProvider
{
public:
    virtual ~PenrovaScriptingProvider();

    virtual void onBeforeRender(CanvasModel &canvas);
    virtual void onAfterRender();

    // Each placeholder's first fill colour gets the alpha of its height on its parent:
    // transparent at the top, opaque at the bottom (clamped to 0 ... 255 beyond the parent).
    // A derived write: no setter, no notification.
    void doDemoTransparentPlaceholder(CanvasModel &canvas) const;
    // Lays the line named names.line across the euros and cents texts, from their metrics,
    // through the setters. Does nothing while an element or a metric is missing.
    void doPrijsDoorhaling(CanvasModel &canvas, const PriceElementNames &names = {}) const;
};

} // namespace zt::penrova
