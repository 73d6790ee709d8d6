#include "widgets/buttons/zt_workflow_executor_button.h"

#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/l10n/widgets_text.h"

#include <QPointer>

namespace zt {

namespace {

ZTButtonFields workflowFields(ZTWorkflowExecutorButton *self, bool withLabel, bool disabled)
{
    ZTTextProvider label;
    if (withLabel)
        label = currentText(&WidgetsText::buttonExecute);
    return {.onPressed = [self] { detach(self->ON_ExecuteClick(), "workflow execution"); },
            .label = std::move(label),
            .tooltip = currentText(&WidgetsText::executeWorkflowTooltip),
            .icon = ZTAppIcons::settings,
            .disabled = disabled};
}

} // namespace

ZTWorkflowExecutorButton::ZTWorkflowExecutorButton(Fields fields, QWidget *parent)
    : ZTButton(workflowFields(this, fields.withLabel, fields.disabled), parent)
    , m_text(std::move(fields.text))
    , m_record(std::move(fields.record))
    , m_definition(std::move(fields.definition))
    , m_dialogs(fields.dialogs)
{}

ZTWorkflowExecutorButton::~ZTWorkflowExecutorButton() = default;

QCoro::Task<> ZTWorkflowExecutorButton::ON_ExecuteClick()
{
    trace(logger());
    if (m_running)
        co_return;
    m_running = true;
    QPointer<ZTWorkflowExecutorButton> self(this);
    const ZTDialogFactories *factories = m_dialogs;
    co_await openMadeDialog(this, factories ? factories->workflowExecutor : nullptr,
                            QStringLiteral("WORKFLOWEXECUTOR"), logger());
    if (!self)
        co_return;
    m_running = false;
    Q_EMIT executeDone();
}

} // namespace zt
