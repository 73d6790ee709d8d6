#include "application/dialogs/zt_close_confirmation.h"

#include "l10n/corvane_text.h"

namespace zt::ZTCloseConfirmation {

QString title()
{
    return CorvaneText::current().closeConfirmationTitle();
}

QString question()
{
    return CorvaneText::current().closeConfirmationQuestion();
}

ZTYesNoDialog::Params params()
{
    return {.title = &title, .question = &question, .icon = ZTIcons::close, .width = 480};
}

} // namespace zt::ZTCloseConfirmation
