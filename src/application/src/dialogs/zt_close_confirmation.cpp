#include "application/dialogs/zt_close_confirmation.h"

#include "l10n/corvane_text.h"

namespace zt::ZTCloseConfirmation {

QString title()
{
    return CorvaneText::current().isDutch() ? QStringLiteral("Sluiten") : QStringLiteral("Close");
}

QString question()
{
    return CorvaneText::current().isDutch()
               ? QStringLiteral("Zelmo Media Manager afsluiten")
               : QStringLiteral("Close the Zelmo Media Manager application");
}

ZTYesNoDialog::Params params()
{
    return {.title = &title, .question = &question, .icon = ZTIcons::close, .width = 480};
}

} // namespace zt::ZTCloseConfirmation
