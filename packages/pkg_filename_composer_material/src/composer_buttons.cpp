/*
 * Builds the Cancel and OK buttons together with the footer that holds them, and hands back
 * pointers to all three. One local lambda makes both buttons, so they differ in icon, colour, text
 * and action and share the rest.
 */
#include "composer_buttons.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

namespace zt {

namespace {

constexpr QRgb kComposerOkColor = 0xFF198754;
constexpr QRgb kComposerCancelColor = 0xFFDC3545;
constexpr int kComposerFooterSpacing = 10;

} // namespace

ZTComposerCancelOk composerCancelOk(std::function<void()> onCancel, std::function<void()> onOk)
{
    const QColor label = ZTDialogLook::of(ThemeQt::current()).onFooter;
    // The text comes in as a member pointer and is looked up when the label is asked for, so it
    // follows the language in use at that moment instead of the one at construction.
    const auto button = [&label](ZTIcons icon, QRgb color, PkgWidgetsText::Member text,
                                 std::function<void()> action) {
        return new ZTIconButton({.onPressed = std::move(action),
                                 .icon = icon,
                                 .label = [text] { return (PkgWidgetsText::current().*text)(); },
                                 .color = QColor::fromRgba(color),
                                 .labelColor = label});
    };
    auto *cancel = button(ZTControlIcons::close, kComposerCancelColor, &PkgWidgetsText::cancel,
                          std::move(onCancel));
    auto *ok =
        button(ZTControlIcons::check, kComposerOkColor, &PkgWidgetsText::ok, std::move(onOk));
    // The flexible space comes first and takes the spare width, which pushes both buttons to the
    // right.
    return {cancel, ok,
            new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), cancel, ok},
                                .spacing = kComposerFooterSpacing})};
}

} // namespace zt
