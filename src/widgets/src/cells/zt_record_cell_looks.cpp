#include "widgets/cells/zt_record_cell_looks.h"

#include "pkg_widgets/theme/theme_qt.h"

namespace zt::ZTRecordCellLooks {

ZTCellLook lock(const ZTLockCellState *state, const CorvaneText &texts)
{
    if (!state)
        return {.icon = ZTIcons::lockOpen, .dimmed = true};
    if (!state->locked && !state->lockedByApproval)
        return {
            .icon = ZTIcons::lockOpen, .dimmed = state->disabled, .tooltip = texts.cellNotLocked()};
    return {.icon = ZTIcons::lockClose,
            .tint = ZTCellTint::tabIndicator,
            .dimmed = state->disabled,
            .tooltip = state->lockedByApproval ? texts.cellApprovedAndLocked()
                                               : texts.cellLockedBy(state->lockedBy)};
}

ZTCellLook fileIcon(ZTCellKind kind, const ZTFileIconCellState *state, const CorvaneText &texts)
{
    if (!state || state->fileType.isEmpty())
        return {};
    const bool content = kind == ZTCellKind::content;
    return {.icon = content ? ZTIcons::fileContent : ZTIcons::fileDownload,
            .tint = state->active ? ZTCellTint::icon : ZTCellTint::grey,
            .dimmed = !state->exists, // inert, as a disabled icon button looks
            .enabled = state->exists,
            .tooltip = state->exists ? (content ? texts.cellShowContent() : texts.cellDownload())
                                     : (content ? texts.cellContentNotAvailable()
                                                : texts.cellDownloadNotAvailable())};
}

ZTCellLook childItems(const ZTChildItemsCellState *state, const CorvaneText &texts)
{
    if (!state || state->count <= 0)
        return {};
    return {.icon = ZTIcons::children,
            .tint = state->active ? ZTCellTint::icon : ZTCellTint::grey,
            .enabled = true,
            .tooltip = texts.folderCount(state->count)};
}

ZTCellLook signInBlock(const ZTSignInBlockCellState *state, bool userActive,
                       const CorvaneText &texts)
{
    if (!state || !state->blocked)
        return {};
    return {.icon = ZTIcons::blocked,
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
        return theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
    case ZTCellTint::icon:
        break;
    }
    return ThemeQt::iconColor(theme);
}

} // namespace zt::ZTRecordCellLooks
