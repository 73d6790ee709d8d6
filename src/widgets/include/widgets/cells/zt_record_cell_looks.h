#pragma once

#include "core/cells/zt_record_cell_state.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QColor>
#include <QString>

#include <optional>

namespace zt {

struct ThemeData;

// The colour a cell's icon is drawn in.
enum class ZTCellTint {
    icon,         // the theme's icon colour
    grey,         // 0xFFDCDCDC: an inactive record or an inert cell
    red,          // 0xFFDC3545: a blocked user
    tabIndicator, // the theme's tab indicator colour: a lock held
};

// What one icon cell draws for a state: an icon (none: the box stays empty and keeps its
// place), its colour, whether it is dimmed, whether a click acts, and its plain-text tooltip.
// The same for a single cell and for a list row painting the state.
struct ZTCellLook
{
    std::optional<ZTIcons> icon;
    ZTCellTint tint = ZTCellTint::icon;
    bool dimmed = false;
    bool enabled = false;
    QString tooltip{};

    bool operator==(const ZTCellLook &) const = default;
};

// The looks of the icon cells; a null state is a cell whose entry is not there yet.
namespace ZTRecordCellLooks {
ZTCellLook lock(const ZTLockCellState *state, const WidgetsText &texts);
// The content or download icon.
ZTCellLook fileIcon(ZTCellKind kind, const ZTFileIconCellState *state, const WidgetsText &texts);
ZTCellLook childItems(const ZTChildItemsCellState *state, const WidgetsText &texts);
ZTCellLook signInBlock(const ZTSignInBlockCellState *state, bool userActive,
                       const WidgetsText &texts);

QColor colorOf(ZTCellTint tint, const ThemeData &theme);
} // namespace ZTRecordCellLooks

} // namespace zt
