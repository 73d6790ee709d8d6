#pragma once

#include "core/edit/zt_flow_question.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

#include <qcoro/qcorotask.h>

namespace zt {

// A drawer flow's question as the yes/no dialog asks it (640 wide, red icon when warned).
ZTYesNoDialog::Params flowQuestionParams(const ZTFlowQuestion &question);
// Asks it over the opener's window: true for "yes"; the answer is logged.
QCoro::Task<bool> askFlowQuestion(QWidget *opener, ZTFlowQuestion question);

} // namespace zt
