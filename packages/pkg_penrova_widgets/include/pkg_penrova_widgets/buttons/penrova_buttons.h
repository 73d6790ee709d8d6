#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <chrono>

namespace zt {
class ZTExpandableFabActionButton;
}

namespace zt::penrova {

// The toolkit's standard colours of the toolbar's round buttons.
namespace PenrovaButtonColors {
inline constexpr QRgb red = 0xFFF44336;
inline constexpr QRgb green = 0xFF4CAF50;
inline constexpr QRgb orange = 0xFFFF9800;
inline constexpr QRgb blue = 0xFF2196F3;
} // namespace PenrovaButtonColors

// The toolbar's plain command buttons: each fires its commands on the editor's bus when pressed
// and asks nothing.
enum class PenrovaButton {
    addPage,
    addGrid,
    addLine,
    addPlaceholder,
    addRectangle,
    addEllipse,
    addCircle,
    addTriangle,
    addImage,
    addText,
    zoomIn,
    zoomOut,
    zoomToggle,
    group,
    ungroup,
    lower,
    lowerToBottom,
    raise,
    raiseToTop,
    straighten,
    restoreAspectRatio,
    reload,
    reformat,
};
inline constexpr int kPenrovaButtonCount = 23;

// One row of the button table. The add buttons carry a "+" badge.
struct PenrovaButtonRow
{
    PenrovaButton button;
    const char *name; // the object name the button is found by ("AddTriangleButton")
    ZTIcons icon;
    penrova_l10n::PenrovaText::Member tooltip;
    QRgb color;
    bool add;
};

const std::array<PenrovaButtonRow, kPenrovaButtonCount> &penrovaButtonRows();
const PenrovaButtonRow &penrovaButtonRow(PenrovaButton button);

// The reformat button's completion: three records on its logger, then ReformatReadyEvent on the
// bus the button fired on.
struct ReformatButton
{
    ZT_DECLARE_LOGGER("ReformatButton")
};

// Fires a button's commands in order; the ungroup button's id is `id`. Most close the toolbar
// first with CloseFabAction; the three zoom buttons do not.
void firePenrovaButton(PenrovaButton button, PenrovaEventBus &bus, const QString &id = {});

// The round action button of the row (in its "+" badge for an add button), firing on `bus`.
QWidget *makePenrovaButton(PenrovaButton button, PenrovaEventBus *bus, const QString &id = {},
                           QWidget *parent = nullptr);

// The command buttons with a question or a state of their own.
enum class PenrovaQuestionButton { clearCanvas, removePage, duplicateElements, removeElements };

// Asks the button's question ("<tooltip>?") over the opener's window; on Ja fires
// CloseFabAction and the command, else CloseFabAction only. The copies of a duplicate are
// selected one by one, each from a microtask of its own.
QWidget *makePenrovaQuestionButton(PenrovaQuestionButton button, PenrovaEventBus *bus,
                                   QWidget *parent = nullptr);

// Snapping on or off, the state of its round button (its child): grid-on while the flag is
// set (it starts set, before the canvas answered its query), the canvas's answer and every
// later CanvasWithSnapChangedEvent replace it and only the icon changes; a press sends the flag
// inverted.
class CanvasWithSnapToggleButton final : public QObject
{
    Q_OBJECT
public:
    // The round button, its state a child of it.
    static ZTExpandableFabActionButton *make(PenrovaEventBus *bus, QWidget *parent = nullptr);
    static CanvasWithSnapToggleButton *of(const QWidget *button);

    bool snap() const { return m_snap; }
    ZTIcons icon() const;
    void press();

private:
    CanvasWithSnapToggleButton(PenrovaEventBus *bus, ZTExpandableFabActionButton *button);
    void setSnap(bool snap);

    QPointer<PenrovaEventBus> m_bus;
    ZTExpandableFabActionButton *m_button;
    bool m_snap = true;
    ZTSubscription m_changed;
};

} // namespace zt::penrova
