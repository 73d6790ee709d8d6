/*
 * Turns the known state of a record cell into a description of what to draw: icon, tint, dimming,
 * whether it reacts, and tooltip. The look functions keep nothing between calls and accept a null
 * state. A look names its tint instead of carrying a colour; colorOf() resolves that name against
 * the theme when the cell is painted.
 */
#include "widgets/cells/zt_record_cell_looks.h"

#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/theme/theme_qt.h"

namespace zt::ZTRecordCellLooks {

ZTCellLook lock(const ZTLockCellState *state, const WidgetsText &texts)
{
    if (!state)
        return {.icon = ZTAppIcons::lockOpen, .dimmed = true};
    // An open lock is shown only when neither kind of lock holds; either one alone is enough for
    // the closed icon below.
    if (!state->locked && !state->lockedByApproval)
        return {.icon = ZTAppIcons::lockOpen,
                .dimmed = state->disabled,
                .tooltip = texts.cellNotLocked()};
    // Approval wins in the tooltip: with both flags set, the approval text is shown and lockedBy
    // is not used.
    return {.icon = ZTAppIcons::lockClose,
            .tint = ZTCellTint::tabIndicator,
            .dimmed = state->disabled,
            .tooltip = state->lockedByApproval ? texts.cellApprovedAndLocked()
                                               : texts.cellLockedBy(state->lockedBy)};
}

ZTCellLook fileIcon(ZTCellKind kind, const ZTFileIconCellState *state, const WidgetsText &texts)
{
    // A look without an icon makes the cell paint nothing at all.
    if (!state || state->fileType.isEmpty())
        return {};
    const bool content = kind == ZTCellKind::content;
    // The tint follows active and the rest follows exists. A download cell with active set and
    // exists unset gets the normal icon colour, but is dimmed, does not react and says that the
    // download is not available.
    return {.icon = content ? ZTFileIcons::fileContent : ZTFileIcons::fileDownload,
            .tint = state->active ? ZTCellTint::icon : ZTCellTint::grey,
            .dimmed = !state->exists, // inert, as a disabled icon button looks
            .enabled = state->exists,
            .tooltip = state->exists ? (content ? texts.cellShowContent() : texts.cellDownload())
                                     : (content ? texts.cellContentNotAvailable()
                                                : texts.cellDownloadNotAvailable())};
}

ZTCellLook childItems(const ZTChildItemsCellState *state, const WidgetsText &texts)
{
    if (!state || state->count <= 0)
        return {};
    return {.icon = ZTControlIcons::children,
            .tint = state->active ? ZTCellTint::icon : ZTCellTint::grey,
            .enabled = true,
            .tooltip = texts.folderCount(state->count)};
}

ZTCellLook signInBlock(const ZTSignInBlockCellState *state, bool userActive,
                       const WidgetsText &texts)
{
    if (!state || !state->blocked)
        return {};
    return {.icon = ZTControlIcons::blocked,
            .tint = userActive ? ZTCellTint::red : ZTCellTint::grey,
            .enabled = true,
            .tooltip = texts.cellTooManyFailedLogins()};
}

QColor colorOf(ZTCellTint tint, const ThemeData &theme)
{
    switch (tint) {
    case ZTCellTint::grey:
        return QColor::fromRgba(0xFFDCDCDC);
    case ZTCellTint::red:
        return QColor::fromRgba(0xFFDC3545);
    case ZTCellTint::tabIndicator:
        // The theme may leave the indicator colour unset; the scheme's primary colour then takes
        // its place.
        return theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
    case ZTCellTint::icon:
        break;
    }
    return ThemeQt::iconColor(theme);
}

} // namespace zt::ZTRecordCellLooks
