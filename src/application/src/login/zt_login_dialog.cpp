#include "application/login/zt_login_dialog.h"

#include "application/desktop/zt_maintenance_poller.h"
#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/services/login_form_service.h"
#include "core/session/zt_email_auth_controller.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_picker.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/password/zt_password_strength.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/inputs/zt_email_input.h"
#include "widgets/inputs/zt_password_input.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

namespace {

using Forms = EmailAuthenticationForms;

constexpr int kInputGap = 20;
constexpr int kResetGap = 40;
constexpr int kConfirmResetGap = 7; // 20/3, rounded
constexpr double kLinkFontSize = 12;
constexpr QRgb kErrorRed = 0xFFFF0000;

// The model's values as the rules read them.
ZTLoginFormState stateOf(const ZTLoginDialogModel &model, const ZTBusyModel &busy)
{
    return {.form = model.form(),
            .busy = !busy.isNotBusy(),
            .username = model.username().value_or(QString()),
            .email = model.email().value_or(QString()),
            .password = model.password().value_or(QString()),
            .code = model.code().value_or(QString()),
            .strength = model.passwordStrength()};
}

QWidget *gap(int height)
{
    auto *space = new QWidget;
    space->setFixedHeight(height);
    return space;
}

// Inputs one below the other, kInputGap apart; Tab follows their order.
ZTFocusGroup *formGroup(const QList<QWidget *> &inputs)
{
    auto *column = new QWidget;
    auto *layout = tightColumn(column, kInputGap);
    for (QWidget *input : inputs)
        layout->addWidget(input);
    return new ZTFocusGroup(column);
}

ZTLabel *instructions(ApplicationText::Member id)
{
    return new ZTLabel(currentText(id), ViewType::form, {.softWrap = true});
}

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// One form of the dialog in its frame. The controls are made once, when the form shows, and
// then follow the models through refresh().
class ZTLoginForm final : public QWidget
{
public:
    ZTLoginForm(ZTLoginDialog *dialog, Forms form)
        : QWidget(dialog)
        , m_dialog(dialog)
        , m_form(form)
        , m_layout(new QVBoxLayout(this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        build();
        // Every notification of either model updates the controls in place; focus and caret
        // stay where they are.
        new ZTConsumer<ZTBusyModel, ZTLoginDialogModel>(
            this, std::tie(dialog->busy(), dialog->model()),
            [this](ZTBusyModel &, ZTLoginDialogModel &) { refresh(); });
    }

    Forms kind() const { return m_form; }
    ZTDialog *frame() const { return m_frame; }
    ZTDisabled *blocker() const { return m_blocker; }

private:
    ZTLoginDialogModel &model() const { return m_dialog->model(); }
    bool isBusy() const { return !m_dialog->busy().isNotBusy(); }

    // A control's action: starts one of the dialog's handlers, which then runs on by itself.
    std::function<void()> action(QCoro::Task<> (ZTLoginDialog::*handler)(), const char *what) const
    {
        return [dialog = m_dialog, handler, what] { detach((dialog->*handler)(), what); };
    }

    void build()
    {
        QString title;
        QList<QWidget *> body;
        QList<QWidget *> footer;
        ApplicationText::Member heading = &ApplicationText::loginTitle;
        switch (m_form) {
        case Forms::login:
            buildLogin(body, footer);
            break;
        case Forms::create:
            heading = &ApplicationText::loginCreateTitle;
            buildCreate(body, footer);
            break;
        case Forms::confirmCreate:
            heading = &ApplicationText::loginConfirmCreateTitle;
            buildConfirmCreate(body, footer);
            break;
        case Forms::reset:
            heading = &ApplicationText::loginResetTitle;
            buildReset(body, footer);
            break;
        case Forms::confirmReset:
            heading = &ApplicationText::loginResetTitle;
            buildConfirmReset(body, footer);
            break;
        }
        const bool busy = isBusy();
        m_frame = new ZTDialog({.width = m_dialog->options().width,
                                .header = new ZTDialogHeader(currentText(heading)),
                                .body = new ZTDialogBody({.children = body, .flex = 0}),
                                .footer = new ZTDialogFooter({.children = footer}),
                                .processing = busy,
                                .animate = m_dialog->options().entryAnimation});
        m_blocker = new ZTDisabled(m_frame, busy);
        m_layout->addWidget(m_blocker);
    }

    // ---- the five forms

    void buildLogin(QList<QWidget *> &body, QList<QWidget *> &footer)
    {
        m_emailSlot = new QWidget;
        (new QVBoxLayout(m_emailSlot))->setContentsMargins(0, 0, 0, 0);
        m_emailKey = model().emailFieldKey();
        makeLoginEmail();
        m_password = makePassword(action(&ZTLoginDialog::ON_LoginClick, "login"), false);
        body.append(formGroup({m_emailSlot, m_password}));

        auto *links = new QWidget;
        auto *row = new QHBoxLayout(links);
        row->setContentsMargins(0, kInputGap, 0, 0);
        m_createPlace = new QWidget;
        auto *place = new QHBoxLayout(m_createPlace);
        place->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_createPlace);
        row->addStretch(1);
        m_forgot = named(link(&ApplicationText::loginForgotPassword, Forms::reset), "forgot");
        row->addWidget(m_forgot);
        body.append(links);

        if (m_dialog->options().showLocalePicker) {
            m_localeSlot = new QWidget;
            (new QHBoxLayout(m_localeSlot))->setContentsMargins(0, 0, 0, 0);
            footer.append(m_localeSlot);
            footer.append(ZTDialogFooter::flexibleSpace());
        }
        auto *login =
            new ZTLoginButton({.withLabel = true,
                               .disabled = isBusy(),
                               .onPressed = action(&ZTLoginDialog::ON_LoginClick, "login")});
        // Alone in the footer the button takes all of it.
        if (!m_dialog->options().showLocalePicker)
            login->setSizePolicy(QSizePolicy::Expanding, login->sizePolicy().verticalPolicy());
        m_primary = named(login, "primary");
        footer.append(m_primary);
    }

    void buildCreate(QList<QWidget *> &body, QList<QWidget *> &footer)
    {
        m_username = named(
            new ZTTextInput(
                {.text = model().username().value_or(QString()).trimmed(),
                 .label = currentText(&ApplicationText::loginUserName),
                 .hint = currentText(&ApplicationText::loginUserName),
                 .onChanged = [this](const QString &t) { model().setUsername(t); },
                 .onSubmit = action(&ZTLoginDialog::ON_CreateAccountClick, "account creation"),
                 .autofillHints = {QStringLiteral("username")},
                 .disabled = isBusy()}),
            "username");
        m_email =
            makeEmail(action(&ZTLoginDialog::ON_CreateAccountClick, "account creation"), false);
        m_password =
            makePassword(action(&ZTLoginDialog::ON_CreateAccountClick, "account creation"), true);
        body.append(formGroup({m_username, m_email, m_password}));
        footer = {
            cancel(), ZTDialogFooter::flexibleSpace(),
            primary(new ZTCreateButton(
                {.onPressed = action(&ZTLoginDialog::ON_CreateAccountClick, "account creation"),
                 .withLabel = true}))};
    }

    void buildConfirmCreate(QList<QWidget *> &body, QList<QWidget *> &footer)
    {
        m_code = makeCode(action(&ZTLoginDialog::ON_ConfirmAccountClick, "account confirmation"));
        body = {formGroup({m_code}), gap(kInputGap)};
        footer = {
            cancel(), ZTDialogFooter::flexibleSpace(),
            primary(new ZTConfirmButton({.onPressed = action(&ZTLoginDialog::ON_ConfirmAccountClick,
                                                             "account confirmation"),
                                         .withLabel = true}))};
    }

    void buildReset(QList<QWidget *> &body, QList<QWidget *> &footer)
    {
        m_email =
            makeEmail(action(&ZTLoginDialog::ON_RestorePasswordClick, "password restore"), false);
        body = {instructions(&ApplicationText::loginResetInstructions), gap(kResetGap),
                new ZTFocusGroup(m_email)};
        footer = {cancel(), ZTDialogFooter::flexibleSpace(),
                  primary(new ZTRestoreButton(
                      {.withLabel = true,
                       .onPressed =
                           action(&ZTLoginDialog::ON_RestorePasswordClick, "password restore")}))};
    }

    void buildConfirmReset(QList<QWidget *> &body, QList<QWidget *> &footer)
    {
        m_code = makeCode(action(&ZTLoginDialog::ON_ConfirmRestorePasswordClick,
                                 "password restore confirmation"));
        m_passwordSlot = new QWidget;
        (new QVBoxLayout(m_passwordSlot))->setContentsMargins(0, 0, 0, 0);
        makeResetPassword();
        m_strength = named(new ZTPasswordStrengthChecker(model().passwordStrength()), "strength");
        m_strengthBlocker = new ZTDisabled(m_strength, true);
        body = {instructions(&ApplicationText::loginConfirmResetInstructions),
                gap(kConfirmResetGap), formGroup({m_code, m_passwordSlot, m_strengthBlocker})};
        footer = {cancel(), ZTDialogFooter::flexibleSpace(),
                  primary(new ZTRestoreButton(
                      {.withLabel = true,
                       .onPressed = action(&ZTLoginDialog::ON_ConfirmRestorePasswordClick,
                                           "password restore confirmation")}))};
    }

    // ---- controls

    // The sign-in e-mail: keyed by the model's field key, so a remembered e-mail that arrives
    // later gives a new input that starts with it.
    void makeLoginEmail()
    {
        const QString email = model().email().value_or(QString());
        ZTEmailInput *input =
            makeEmail(action(&ZTLoginDialog::ON_LoginClick, "login"), email.isEmpty());
        if (m_email) {
            const bool focused = m_email->hasFocus() || m_email->isAncestorOf(focusWidget());
            m_email->hide();
            m_email->deleteLater();
            if (focused)
                input->setFocus();
        }
        m_email = input;
        m_emailSlot->layout()->addWidget(input);
    }

    ZTEmailInput *makeEmail(std::function<void()> submit, bool autofocus)
    {
        return named(
            new ZTEmailInput({.text = model().email().value_or(QString()),
                              .label = currentText(&ApplicationText::loginEmail),
                              .hint = currentText(&ApplicationText::loginEmail),
                              .onChanged = [this](const QString &t) { model().setEmail(t); },
                              .onSubmit = std::move(submit),
                              .autofocus = autofocus,
                              .disabled = isBusy()}),
            "email");
    }

    ZTPasswordInput *makePassword(std::function<void()> submit, bool copyAllowed,
                                  QWidget *trailing = nullptr, bool obscure = true)
    {
        return named(
            new ZTPasswordInput({.text = model().password().value_or(QString()),
                                 .label = currentText(&ApplicationText::loginPassword),
                                 .hint = currentText(&ApplicationText::loginPassword),
                                 .onChanged = [this](const QString &t) { model().setPassword(t); },
                                 .autofillHints = {QStringLiteral("password")},
                                 .onSubmit = std::move(submit),
                                 .trailing = trailing,
                                 .disabled = isBusy(),
                                 .obscure = obscure,
                                 .border = true,
                                 .copyAllowed = copyAllowed,
                                 .autofocus = false}),
            "password");
    }

    // The new password: made again after every generated password, which then shows in clear.
    void makeResetPassword()
    {
        m_generated = model().passwordGeneratedCount();
        auto *key =
            named(new ZTIconButton(
                      {.onPressed =
                           action(&ZTLoginDialog::ON_PasswordGeneratorClick, "password generation"),
                       .icon = ZTAppIcons::key,
                       .tooltip = currentText(&ApplicationText::loginGeneratePasswordTooltip),
                       .iconSize = ZTPasswordInput::kIconSize}),
                  "key");
        m_keyBlocker = new ZTDisabled(key, true);
        ZTPasswordInput *input = makePassword(
            action(&ZTLoginDialog::ON_ConfirmRestorePasswordClick, "password restore confirmation"),
            true, m_keyBlocker, m_generated == 0);
        if (m_password) {
            m_password->hide();
            m_password->deleteLater();
        }
        m_password = input;
        m_passwordSlot->layout()->addWidget(input);
    }

    ZTTextInput *makeCode(std::function<void()> submit)
    {
        return named(new ZTTextInput({.text = model().code().value_or(QString()),
                                      .label = currentText(&ApplicationText::loginCode),
                                      .hint = currentText(&ApplicationText::loginCode),
                                      .onChanged = [this](const QString &t) { model().setCode(t); },
                                      .onSubmit = std::move(submit),
                                      .disabled = isBusy()}),
                     "code");
    }

    ZTFlatButton *link(ApplicationText::Member label, Forms to)
    {
        return new ZTFlatButton({.label = currentText(label),
                                 .onPressed = [this, to] { m_dialog->ON_SwitchFormClick(to); },
                                 .disabled = isBusy(),
                                 .fontStyle = ZTFontStyle::italic,
                                 .fontSize = kLinkFontSize});
    }

    ZTCancelButton *cancel()
    {
        m_cancel = named(
            new ZTCancelButton({.onPressed = [this] { m_dialog->ON_SwitchFormClick(Forms::login); },
                                .withLabel = true}),
            "cancel");
        return m_cancel;
    }

    ZTButton *primary(ZTButton *button)
    {
        m_primary = named(button, "primary");
        return button;
    }

    // ---- following the models

    void refresh()
    {
        const ZTLoginFormState state = stateOf(model(), m_dialog->busy());
        const ZTLoginFormEnabling on = loginFormEnabling(state);
        m_frame->setProcessing(state.busy);
        m_blocker->setDisabledFlag(state.busy);
        if (m_form == Forms::login && model().emailFieldKey() != m_emailKey) {
            m_emailKey = model().emailFieldKey();
            makeLoginEmail();
        }
        if (m_form == Forms::confirmReset && model().passwordGeneratedCount() != m_generated)
            makeResetPassword();
        if (m_username)
            m_username->setDisabled(!on.username);
        if (m_email)
            m_email->setDisabled(!on.email);
        if (m_password) {
            // The model empties the password after each operation; the field follows.
            if (m_password->text() != state.password)
                m_password->setText(state.password);
            m_password->setDisabled(!on.password);
        }
        if (m_code)
            m_code->setDisabled(!on.code);
        if (m_keyBlocker)
            m_keyBlocker->setDisabledFlag(!on.keyButton);
        if (m_strength) {
            m_strength->setStrength(state.strength);
            m_strengthBlocker->setDisabledFlag(!on.strength);
        }
        if (m_forgot)
            m_forgot->setDisabled(!on.forgotLink);
        if (m_createLink)
            m_createLink->setDisabled(!on.createLink);
        if (m_cancel)
            m_cancel->setDisabled(!on.cancel);
        if (m_primary)
            m_primary->setDisabled(!on.primary);
        if (m_localeSlot)
            showLocalePicker(!on.localePicker);
        if (m_form == Forms::login && model().accountCreationOffered() && !m_askedIsEmpty) {
            m_askedIsEmpty = true;
            detach(askIsEmpty(), "checking for customers");
        }
    }

    // The picker takes its disabled state when made; it holds nothing of its own.
    void showLocalePicker(bool disabled)
    {
        if (m_locale && m_localeDisabled == disabled)
            return;
        delete m_locale.data();
        m_localeDisabled = disabled;
        m_locale =
            named(new ZTLocalePicker(m_localeSlot, {.compact = false,
                                                    .disabled = disabled,
                                                    .cookieKey = ZTLocaleNames::userLocaleCookie}),
                  "locale");
        m_localeSlot->layout()->addWidget(m_locale);
    }

    // Asked again each time the login form shows: someone may have made the first customer
    // since the dialog opened.
    QCoro::Task<> askIsEmpty()
    {
        QPointer<ZTLoginForm> self(this);
        const CallResult<bool> empty = co_await model().service().holdsNoCustomer();
        if (!self || !empty.isAnswered() || !empty.value())
            co_return;
        m_createLink = named(link(&ApplicationText::loginCreateTitle, Forms::create), "create");
        m_createLink->setDisabled(isBusy());
        m_createPlace->layout()->addWidget(m_createLink);
    }

    ZTLoginDialog *m_dialog;
    Forms m_form;
    QVBoxLayout *m_layout;
    ZTDialog *m_frame = nullptr;
    ZTDisabled *m_blocker = nullptr;

    QPointer<ZTTextInput> m_username;
    QPointer<ZTEmailInput> m_email;
    QWidget *m_emailSlot = nullptr;
    std::optional<QString> m_emailKey;
    QPointer<ZTPasswordInput> m_password;
    QWidget *m_passwordSlot = nullptr;
    int m_generated = 0;
    QPointer<ZTTextInput> m_code;
    ZTDisabled *m_keyBlocker = nullptr;
    ZTPasswordStrengthChecker *m_strength = nullptr;
    ZTDisabled *m_strengthBlocker = nullptr;
    QWidget *m_createPlace = nullptr;
    QPointer<ZTFlatButton> m_createLink;
    ZTFlatButton *m_forgot = nullptr;
    QWidget *m_localeSlot = nullptr;
    QPointer<ZTLocalePicker> m_locale;
    bool m_localeDisabled = false;
    ZTCancelButton *m_cancel = nullptr;
    ZTButton *m_primary = nullptr;
    bool m_askedIsEmpty = false;
};

ZTLoginDialog::ZTLoginDialog(const ZTComponentContext &context, Options options, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(options)
    , m_scope(new ZTProvider(this))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_busy = m_scope->provide<ZTBusyModel>(
        [](const ZTProvider &) { return std::make_shared<ZTBusyModel>(); });
    m_model = m_scope->provide<ZTLoginDialogModel>([this](const ZTProvider &) {
        ZTLoginDialogModel::Options modelOptions = m_options.model;
        modelOptions.snackbarContext = this;
        if (!m_context.services.loginForm || !m_context.emailAuth)
            throw ZTProviderNotFound(QStringLiteral("the sign-in services of the context"));
        return std::make_shared<ZTLoginDialogModel>(*m_context.services.loginForm,
                                                    *m_context.emailAuth, m_context.application,
                                                    modelOptions);
    });
    const auto *configuration = m_context.configuration;
    if (configuration && watchesMaintenance(configuration->customer())) {
        auto *poller = new ZTMaintenancePoller(m_context, renderMaintenanceMode(),
                                               renderForLoginProvider(), m_options.poller, this);
        m_poller = poller;
        m_column->addWidget(poller);
    } else {
        m_column->addWidget(renderForLoginProvider());
    }
}

ZTLoginDialog::~ZTLoginDialog()
{
    // The controls go before the models they read, which the scope disposes as it goes.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QWidget *ZTLoginDialog::create(const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &, QWidget *parent)
{
    auto *dialog = new ZTLoginDialog(
        context, {.width = kDefaultWidth, .showLocalePicker = true, .entryAnimation = true},
        parent);
    if (key)
        dialog->setObjectName(*key);
    return dialog;
}

bool ZTLoginDialog::watchesMaintenance(const QString &edition)
{
    return !edition.isEmpty() && edition.compare(kOwnEdition, Qt::CaseInsensitive) != 0;
}

ZTLoginForm *ZTLoginDialog::shownForm() const
{
    // The poller may keep the forms while the notice shows.
    return m_form && m_form->isVisibleTo(this) ? m_form.data() : nullptr;
}

ZTDialog *ZTLoginDialog::frame() const
{
    ZTLoginForm *form = shownForm();
    return form ? form->frame() : nullptr;
}

ZTDisabled *ZTLoginDialog::blocker() const
{
    ZTLoginForm *form = shownForm();
    return form ? form->blocker() : nullptr;
}

QWidget *ZTLoginDialog::form() const
{
    return shownForm();
}

QWidget *ZTLoginDialog::renderForLoginProvider()
{
    // Made inside the dialog, so that what it reads comes from the dialog's scope.
    auto *host = new QWidget(this);
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    m_formHost = host;
    new ZTSelector<ZTLoginDialogModel, Forms>(
        host, std::tie(*m_model), [](ZTLoginDialogModel &model) { return model.form(); },
        [this](ZTLoginDialogModel &, const Forms &form) { showForm(form); });
    return host;
}

void ZTLoginDialog::showForm(EmailAuthenticationForms form)
{
    if (!m_formHost)
        return;
    if (m_form) {
        m_form->hide();
        m_form->deleteLater();
    }
    m_form = new ZTLoginForm(this, form);
    m_formHost->layout()->addWidget(m_form);
}

QWidget *ZTLoginDialog::renderMaintenanceMode()
{
    auto *notice = new ZTLabel(currentText(&ApplicationText::maintenanceStarted), ViewType::form,
                               {.softWrap = true});
    return new ZTDialog(
        {.width = m_options.width,
         .header = new ZTDialogHeader(currentText(&ApplicationText::loginMaintenanceTitle)),
         .body = new ZTDialogBody({.children = {notice}, .flex = 0}),
         .processing = false,
         .animate = m_options.entryAnimation});
}

void ZTLoginDialog::setWidth(int width)
{
    if (width == m_options.width)
        return;
    m_options.width = width;
    if (ZTDialog *shown = frame())
        shown->box()->setFixedWidth(width);
}

void ZTLoginDialog::ON_SwitchFormClick(EmailAuthenticationForms form)
{
    trace(logger());
    m_model->setForm(form);
}

QCoro::Task<> ZTLoginDialog::ON_LoginClick()
{
    trace(logger());
    QPointer<ZTLoginDialog> self(this);
    IApplication *application = m_context.application;
    // Nothing can change the address while the sign-in runs: it is read now, so that it is
    // remembered even when a successful sign-in has taken the dialog away meanwhile.
    const QString email = m_model->email().value_or(QString());
    const ZTLoginOutcome outcome = co_await m_model->controller().doSignIn(*m_busy);
    if (self && outcome == ZTLoginOutcome::refused)
        ON_LoginError();
    // After every attempt, so the next start offers the address tried last. The application
    // services belong to the root scope and outlive every dialog.
    if (application)
        co_await application->setCookie(kEmailCookie.toString(), email);
}

void ZTLoginDialog::ON_LoginError()
{
    trace(logger());
    ZTSnackbar::show(this, ApplicationText::current().loginFailed(), ZTControlIcons::error,
                     QColor::fromRgba(kErrorRed));
}

QCoro::Task<> ZTLoginDialog::ON_CreateAccountClick()
{
    trace(logger());
    co_await m_model->controller().doCreateAccount(*m_busy);
}

QCoro::Task<> ZTLoginDialog::ON_ConfirmAccountClick()
{
    trace(logger());
    co_await m_model->controller().doConfirmAccount(*m_busy);
}

QCoro::Task<> ZTLoginDialog::ON_RestorePasswordClick()
{
    trace(logger());
    m_model->setPasswordGeneratedCount(0);
    co_await m_model->controller().doRestorePassword(*m_busy, ApplicationText::current());
}

QCoro::Task<> ZTLoginDialog::ON_ConfirmRestorePasswordClick()
{
    trace(logger());
    co_await m_model->controller().doConfirmRestorePassword(*m_busy);
}

QCoro::Task<> ZTLoginDialog::ON_PasswordGeneratorClick()
{
    trace(logger());
    const std::optional<CallResult<QString>> password =
        co_await m_generatedPassword.ask(m_model->service().generatePassword());
    if (!password)
        co_return; // a later click asked again, or the dialog went
    if (password->isFailed()) {
        if (auto *bus = m_context.bus)
            doReportErrorResult(*bus, *password->failure());
        co_return;
    }
    if (!password->isAnswered())
        co_return;
    m_model->setPassword(password->value());
    m_model->setPasswordGeneratedCount(m_model->passwordGeneratedCount() + 1);
}

} // namespace zt
