#pragma once

#include <functional>

namespace zt {

class ZTDialogFooter;
class ZTIconButton;

// Cancel (red) and OK (green) at the right of a footer, their labels readable on it: the
// buttons of the composer's two dialogs.
struct ZTComposerCancelOk
{
    ZTIconButton *cancel;
    ZTIconButton *ok;
    ZTDialogFooter *footer;
};
ZTComposerCancelOk composerCancelOk(std::function<void()> onCancel, std::function<void()> onOk);

} // namespace zt
