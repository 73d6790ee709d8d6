/*
 * Shows the workflow executor placeholder, presses its Close button twice and checks that a single
 * empty answer arrives.
 */
#include "application/dialogs/zt_workflow_executor_dialog.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/buttons/zt_button.h"
#include "zt_until.h"

#include <gtest/gtest.h>

namespace zt::workflow_executor_dialog_test {

// The placeholder shows its one text and its Close answers once, with nothing.
TEST(WorkflowExecutorDialog, CloseAnswersTheEmptyTextOnce)
{
    ZTWorkflowExecutorDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.text()->text(), QStringLiteral("TODO"));
    QStringList answers;
    dialog.answer().onAnswer([&answers](const QString &answer) { answers.append(answer); });
    dialog.closeButton()->press();
    dialog.closeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return !answers.isEmpty(); }));
    // The wait ends at the first answer, so the event loop runs a little longer to give a wrongly
    // sent second one time to arrive.
    runEventsFor(20);
    EXPECT_EQ(answers, QStringList{QString()});
    EXPECT_TRUE(dialog.closeButton()->isDisabledButton());
}

} // namespace zt::workflow_executor_dialog_test
