#include "application/dialogs/zt_touch_up_question.h"

#include "l10n/corvane_text.h"

namespace zt {

ZTYesNoDialog::Params touchUpQuestionParams(ZTTextProvider question, QString report)
{
    return ZTYesNoDialog::Params{
        .title = [] { return CorvaneText::current().drawerFormulasTouchUp(); },
        .question = std::move(question),
        .icon = ZTIcons::touchUp,
        .exportData = std::move(report),
        .width = 640,
    };
}

} // namespace zt
