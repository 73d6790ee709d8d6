#include "application/dialogs/zt_close_confirmation.h"

#include "application/l10n/application_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"

namespace zt::ZTCloseConfirmation {

QString title()
{
    return ApplicationText::current().closeConfirmationTitle();
}

QString question()
{
    return ApplicationText::current().closeConfirmationQuestion();
}

ZTYesNoDialog::Params params()
{
    return {.title = &title, .question = &question, .icon = ZTControlIcons::close, .width = 480};
}

} // namespace zt::ZTCloseConfirmation
