#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "widgets/buttons/zt_button.h"

#include <memory>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

struct ZTDialogFactories;

class CorvaneMetadataDefinition;
class IDatabaseObject;

struct ZTWorkflowExecutorButtonFields
{
    QString text = {};
    std::shared_ptr<const IDatabaseObject> record = {};
    std::shared_ptr<const CorvaneMetadataDefinition> definition = {};
    bool disabled = false;
    bool withLabel = false;
    // Whose workflowExecutor maker opens the dialog (the context's); none: nothing opens.
    const ZTDialogFactories *dialogs = nullptr;
};

// Opens the workflow executor dialog (the given ZTDialogFactories' workflowExecutor). The
// workflow's name, the record it is to run for and the field's definition are held for the
// dialog to come; it opens without them now.
class ZTWorkflowExecutorButton final : public ZTButton, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTWorkflowExecutorButton")

    using Fields = ZTWorkflowExecutorButtonFields;

    explicit ZTWorkflowExecutorButton(Fields fields = {}, QWidget *parent = nullptr);
    ~ZTWorkflowExecutorButton() override;

    const QString &text() const { return m_text; }
    const std::shared_ptr<const IDatabaseObject> &record() const { return m_record; }
    const std::shared_ptr<const CorvaneMetadataDefinition> &definition() const
    {
        return m_definition;
    }

    QCoro::Task<> ON_ExecuteClick();

Q_SIGNALS:
    void executeDone();

private:
    QString m_text;
    std::shared_ptr<const IDatabaseObject> m_record;
    std::shared_ptr<const CorvaneMetadataDefinition> m_definition;
    const ZTDialogFactories *m_dialogs = nullptr;
    bool m_running = false;
};

} // namespace zt
