#pragma once

#include "application/desktop/zt_maintenance_poller.h"
#include "application/login/zt_login_dialog_model.h"
#include "application/login/zt_login_form_rules.h"
#include "core/composition/zt_component_context.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace zt {

class ZTBusyModel;
class ZTDialog;
class ZTDisabled;
class ZTProvider;
class ZTLoginForm;

struct ZTLoginDialogOptions
{
    static constexpr int kDefaultWidth = 360;

    int width = kDefaultWidth;
    bool showLocalePicker = true;
    bool entryAnimation = true;
    // The dialog model's wait and time-out; its snackbars show on the dialog.
    ZTLoginDialogModel::Options model = {};
    ZTMaintenancePollerOptions poller = {};
};

// The sign-in dialog: one of the five forms of its model (sign in, ask for an account, confirm
// it with the mailed code, ask for a reset code, set a new password with it) in a dialog frame,
// and for a customer edition other than the maker's own the maintenance notice instead while
// the server is in maintenance. It provides its own busy model and dialog model to what it
// holds; both live as long as the dialog. While an operation runs the frame shows its progress
// and no control takes input.
//
// A form's controls are made when the form shows and then follow the models: typing never
// rebuilds them, so focus and caret stay where they are.
class ZTLoginDialog final : public QWidget, public ZTTracerMixin, public ZTErrorHandlingMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLoginDialog")

    static constexpr int kDefaultWidth = ZTLoginDialogOptions::kDefaultWidth;
    static constexpr QStringView kEmailCookie = u"last.login.email";
    // The edition of the maker itself watches no maintenance mode.
    static constexpr QStringView kOwnEdition = u"zelmotarrowin";

    using Options = ZTLoginDialogOptions;

    explicit ZTLoginDialog(const ZTComponentContext &context, Options options = {},
                           QWidget *parent = nullptr);
    ~ZTLoginDialog() override;

    // The registry's constructor: width 360, the locale picker and the entry animation.
    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent);
    // Whether a dialog for this customer edition watches the maintenance mode.
    static bool watchesMaintenance(const QString &edition);

    const Options &options() const { return m_options; }
    // Another width for the frame showing and the forms to come.
    void setWidth(int width);
    ZTLoginDialogModel &model() const { return *m_model; }
    ZTBusyModel &busy() const { return *m_busy; }
    // The maintenance poller, when this dialog has one.
    ZTMaintenancePoller *poller() const { return m_poller; }
    // The frame of the form showing; nullptr while the maintenance notice shows.
    ZTDialog *frame() const;
    // The wrapper that blocks the form while busy.
    ZTDisabled *blocker() const;
    // The form showing, nullptr while the maintenance notice shows.
    QWidget *form() const;

    // The handlers, as the form's controls run them.
    void ON_SwitchFormClick(EmailAuthenticationForms form);
    QCoro::Task<> ON_LoginClick();
    void ON_LoginError();
    QCoro::Task<> ON_CreateAccountClick();
    QCoro::Task<> ON_ConfirmAccountClick();
    QCoro::Task<> ON_RestorePasswordClick();
    QCoro::Task<> ON_ConfirmRestorePasswordClick();
    QCoro::Task<> ON_PasswordGeneratorClick();

private:
    friend class ZTLoginForm;
    QWidget *renderForLoginProvider();
    QWidget *renderMaintenanceMode();
    void showForm(EmailAuthenticationForms form);
    ZTLoginForm *shownForm() const;

    ZTComponentContext m_context;
    Options m_options;
    ZTProvider *m_scope = nullptr;
    ZTBusyModel *m_busy = nullptr;
    ZTLoginDialogModel *m_model = nullptr;
    QVBoxLayout *m_column = nullptr;
    QPointer<ZTMaintenancePoller> m_poller;
    QPointer<QWidget> m_formHost;
    QPointer<ZTLoginForm> m_form;
    // The password of the latest click: an earlier click's answer is dropped.
    ZTLatestQuery<CallResult<QString>> m_generatedPassword{this, "generating a password"};
};

} // namespace zt
