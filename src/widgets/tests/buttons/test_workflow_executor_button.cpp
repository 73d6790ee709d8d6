#include "widgets/buttons/zt_workflow_executor_button.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::chrono_literals;

// A stand-in for the executor dialog: it answers when told to.
class WorkflowButtonDialog final : public ZTDialog
{
public:
    WorkflowButtonDialog()
        : ZTDialog(Params{.width = 300})
        , m_answer(this)
    {}
    ZTModalAnswer<QString> &answer() { return m_answer; }

private:
    ZTModalAnswer<QString> m_answer;
};

// The workflow button opens the dialog of the makers it is given and logs its answer; without a
// maker it opens nothing.
TEST(WorkflowExecutorButton, OpensTheProvidedDialog)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    QWidget screen;
    QList<WorkflowButtonDialog *> dialogs;
    ZTDialogFactories factories;
    factories.workflowExecutor = [&dialogs] {
        auto *dialog = new WorkflowButtonDialog();
        dialogs.append(dialog);
        return ZTMadeDialog{dialog, &dialog->answer()};
    };
    screen.resize(800, 600);
    screen.show();

    testing::CapturedLog log(QStringLiteral("ZTWorkflowExecutorButton"));
    ZTWorkflowExecutorButton button(
        {.text = QStringLiteral("flow"), .withLabel = true, .dialogs = &factories}, &screen);
    button.show();
    EXPECT_EQ(button.tooltipText(), QStringLiteral("Execute workflow"));
    bool done = false;
    QObject::connect(&button, &ZTWorkflowExecutorButton::executeDone, [&] { done = true; });
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    ASSERT_EQ(dialogs.size(), 1);
    dialogs.first()->answer().closeAfter(QStringLiteral("ran"), 1ms);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(log.messages(QStringLiteral("ZTWorkflowExecutorButton"), Level::FINEST),
              QStringList{QStringLiteral("WORKFLOWEXECUTOR DIALOG RETURNED ran")});

    factories.workflowExecutor = nullptr;
    done = false;
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(log.messages(QStringLiteral("ZTWorkflowExecutorButton"), Level::WARNING),
              QStringList{QStringLiteral("no WORKFLOWEXECUTOR dialog to open")});
    QLocale::setDefault(saved);
}

} // namespace
} // namespace zt
