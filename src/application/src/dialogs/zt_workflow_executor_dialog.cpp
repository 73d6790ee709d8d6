/*
 * Shows one centred text and a close button, without a header; pressing the button ends the dialog
 * with an empty answer and no delay.
 */
#include "application/dialogs/zt_workflow_executor_dialog.h"

#include "application/l10n/application_text.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/buttons/zt_purpose_buttons.h"

namespace zt {

ZTWorkflowExecutorDialog::ZTWorkflowExecutorDialog(QWidget *parent)
    : ZTDialog({}, parent)
    , m_answer(this)
{
    // The same in both languages.
    m_text = new ZTText(ApplicationText::current().workflowExecutorTodo());
    m_close =
        new ZTCloseButton({.onPressed =
                               [this] {
                                   // Disabled before the answer is given, so that a second click
                                   // cannot ask for another close.
                                   m_close->setDisabled(true);
                                   m_answer.closeAfter(QString(), std::chrono::milliseconds(0));
                               },
                           .withLabel = true});
    setParts(nullptr,
             new ZTDialogBody(
                 {.children = {m_text}, .flex = 0, .mainAxis = ZTDialogBody::Alignment::center}),
             new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_close}}));
}

} // namespace zt
