#pragma once

#include "core/composition/zt_component_context.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

namespace zt {

// The formulas touch-up's question, "Touch-up formulas" with the touch-up icon, 640 wide: the
// report is not shown, its export button saves it as text through the context's files.
ZTYesNoDialog::Params touchUpQuestionParams(const ZTComponentContext &context,
                                            ZTTextProvider question, QString report);

} // namespace zt
