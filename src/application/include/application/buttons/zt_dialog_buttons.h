#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "widgets/buttons/zt_button.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class CorvaneMetadataDefinition;
class IMetadataObject;
class ZTUserInfoModel;

struct ZTUserRecordEditButtonFields
{
    bool iconOnly = false;
    bool disabled = false;
};

struct ZTWorkflowExecutorButtonFields
{
    QString text = {};
    std::shared_ptr<const IMetadataObject> record = {};
    std::shared_ptr<const CorvaneMetadataDefinition> definition = {};
    bool disabled = false;
    bool withLabel = false;
};

// Opens the signed-in user's own settings dialog (the provided ZTDialogFactories'
// userSettings), after the server has said that the user's record is not locked; a locked
// record gives the error "Item is locked". Disabled while the user works for another customer,
// whatever the owner says. Drawn as the kit's icon button in the application bar's icon
// colour, the label in upper case unless iconOnly.
class ZTUserRecordEditButton final : public ZTButton, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserRecordEditButton")

    using Fields = ZTUserRecordEditButtonFields;

    explicit ZTUserRecordEditButton(Fields fields = {}, QWidget *parent = nullptr);
    ~ZTUserRecordEditButton() override;

    void setDisabled(bool disabled);

    // The press: the lock check, then the dialog. A press while one runs does nothing.
    QCoro::Task<> ON_EditClick();

Q_SIGNALS:
    // The press has run its course (error shown, dialog closed, or nothing to do).
    void editDone();

private:
    void attach();
    void updateDisabled();

    bool m_ownerDisabled = false;
    bool m_running = false;
    QPointer<ZTUserInfoModel> m_model;
    QMetaObject::Connection m_modelChanged;
};

// Opens the workflow executor dialog (the provided ZTDialogFactories' workflowExecutor). The
// text, record and definition are held for the dialog to come; it opens without them now.
class ZTWorkflowExecutorButton final : public ZTButton, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTWorkflowExecutorButton")

    using Fields = ZTWorkflowExecutorButtonFields;

    explicit ZTWorkflowExecutorButton(Fields fields = {}, QWidget *parent = nullptr);
    ~ZTWorkflowExecutorButton() override;

    const QString &text() const { return m_text; }
    const std::shared_ptr<const IMetadataObject> &record() const { return m_record; }
    const std::shared_ptr<const CorvaneMetadataDefinition> &definition() const
    {
        return m_definition;
    }

    QCoro::Task<> ON_ExecuteClick();

Q_SIGNALS:
    void executeDone();

private:
    QString m_text;
    std::shared_ptr<const IMetadataObject> m_record;
    std::shared_ptr<const CorvaneMetadataDefinition> m_definition;
    bool m_running = false;
};

} // namespace zt
