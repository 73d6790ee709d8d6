#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "widgets/buttons/zt_button.h"

#include <QMetaObject>
#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class ZTUserInfoModel;

struct ZTUserRecordEditButtonFields
{
    bool iconOnly = false;
    bool disabled = false;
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

    explicit ZTUserRecordEditButton(const ZTComponentContext &context, Fields fields = {},
                                    QWidget *parent = nullptr);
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

    ZTComponentContext m_context;
    bool m_ownerDisabled = false;
    bool m_running = false;
    QPointer<ZTUserInfoModel> m_model;
    QMetaObject::Connection m_modelChanged;
};

} // namespace zt
