/*
 * Fills in the parameters of a yes/no dialog that carries a report as its export data. The title
 * is a callback, so its text is looked up when the dialog asks for it.
 */
#include "application/dialogs/zt_touch_up_question.h"

#include "application/l10n/application_text.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

namespace zt {

ZTYesNoDialog::Params touchUpQuestionParams(const ZTComponentContext &context,
                                            ZTTextProvider question, QString report)
{
    return ZTYesNoDialog::Params{
        .title = [] { return ApplicationText::current().drawerFormulasTouchUp(); },
        .question = std::move(question),
        .icon = ZTLayoutIcons::touchUp,
        .exportData = std::move(report),
        .width = 640,
        .files = context.files,
        .userInfo = context.userInfo,
    };
}

} // namespace zt
