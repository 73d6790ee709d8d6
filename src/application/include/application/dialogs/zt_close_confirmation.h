#pragma once

#include "widgets/dialogs/zt_yes_no_dialog.h"

namespace zt::ZTCloseConfirmation {

// The question before the window closes while signed in: the close icon, 480 wide, "Close" /
// "Sluiten" and the product's name; the yes/no dialog adds the question mark.
ZTYesNoDialog::Params params();

QString title();
QString question();

} // namespace zt::ZTCloseConfirmation
