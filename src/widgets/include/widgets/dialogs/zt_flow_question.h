#pragma once

#include "core/file_system/zt_talkback_job.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

namespace zt {

// A drawer flow's question as the yes/no dialog asks it (640 wide, red icon when warned).
ZTYesNoDialog::Params flowQuestionParams(const ZTFlowQuestion &question);
// Asks it over the opener's window: true for "yes"; the answer is logged.
QCoro::Task<bool> askFlowQuestion(QWidget *opener, ZTFlowQuestion question);

} // namespace zt
