#include "application/login/zt_login_dialog_model.h"

#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/models/zt_busy_model.h"
#include "core/session/zt_email_auth_controller.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_snackbar.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace zt {

namespace {

// One server call of an operation and what became of it; shared by the call, which may go on
// after the operation has given up on it, and the time-out.
template <class T>
struct LoginPendingCall
{
    ZTCompletion settled;
    std::optional<CallResult<T>> result; // none when the time-out came first
};

template <class T>
QCoro::Task<void> settleLoginCall(std::shared_ptr<LoginPendingCall<T>> pending,
                                  QCoro::Task<CallResult<T>> call)
{
    CallResult<T> result = co_await std::move(call);
    if (!pending->settled.isCompleted()) {
        pending->result.emplace(std::move(result));
        pending->settled.complete();
    }
}

// The call's result, or none when it has not answered within the time-out.
template <class T>
QCoro::Task<std::optional<CallResult<T>>> answerWithin(std::chrono::milliseconds timeout,
                                                       QCoro::Task<CallResult<T>> call)
{
    auto pending = std::make_shared<LoginPendingCall<T>>();
    QTimer::singleShot(timeout, [pending] { pending->settled.complete(); });
    // Runs on by itself; it holds only the shared state.
    detach(settleLoginCall<T>(pending, std::move(call)), "login call");
    co_await pending->settled;
    co_return std::move(pending->result);
}

// The error snackbar of the operations: the error icon on red.
void showLoginSnackbar(QWidget *context, const QString &text)
{
    ZTSnackbar::show(context ? context : navigatorKey().currentContext(), text,
                     ZTControlIcons::error, QColor::fromRgba(0xFFFF0000u));
}

// Holds the busy count for one operation and, however it ends, empties the password and gives
// the count back. Holds only guarded pointers: the dialog may close meanwhile.
class LoginOperationScope final
{
public:
    LoginOperationScope(ZTLoginDialogModel &model, ZTBusyModel &busy)
        : m_model(&model)
        , m_busy(&busy)
    {
        busy.increment();
    }
    ~LoginOperationScope()
    {
        if (m_model)
            m_model->setPassword(QString());
        if (m_busy)
            m_busy->decrement();
    }
    LoginOperationScope(const LoginOperationScope &) = delete;
    LoginOperationScope &operator=(const LoginOperationScope &) = delete;

    ZTLoginDialogModel *model() const { return m_model; }

private:
    QPointer<ZTLoginDialogModel> m_model;
    QPointer<ZTBusyModel> m_busy;
};

QString sentText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

std::optional<QString> trimmedText(const std::optional<QString> &value)
{
    return value ? std::optional(value->trimmed()) : std::nullopt;
}

// The common course of an operation once it holds the busy count: the wait, then the call
// (made by makeCall from the live model), then its answer. None when the model has gone;
// a failed result when the call failed or did not answer in time (the snackbar of an
// unreachable server then shows).
template <class T, class MakeCall>
QCoro::Task<std::optional<CallResult<T>>> runLoginCall(const LoginOperationScope &scope,
                                                       MakeCall makeCall, QString description)
{
    const ZTLoginDialogModel::Options options = scope.model()->options();
    co_await QCoro::sleepFor(options.wait);
    if (!scope.model())
        co_return std::nullopt;
    ZTLoginDialogModel *model = scope.model();
    QCoro::Task<CallResult<T>> call = ZTClientCallMixin::doClientCall(
        [model, makeCall] { return makeCall(*model); }, description);
    std::optional<CallResult<T>> result =
        co_await answerWithin<T>(options.timeout, std::move(call));
    if (!scope.model())
        co_return std::nullopt;
    if (!result) {
        ZTLoginDialogController::logger().log(Level::INFO, description + u": no answer in time");
        CallFailure failure;
        failure.text = QStringLiteral("time-out");
        failure.isTimeout = true;
        result = CallResult<T>::failed(std::move(failure));
    }
    if (result->isFailed())
        showLoginSnackbar(options.snackbarContext,
                          ApplicationText::current().loginServerUnreachable());
    co_return result;
}

template <class T>
ZTLoginOutcome outcomeOf(const std::optional<CallResult<T>> &result, bool accepted)
{
    if (!result || result->isFailed())
        return ZTLoginOutcome::failed;
    return accepted ? ZTLoginOutcome::accepted : ZTLoginOutcome::refused;
}

bool isSignedIn(const AuthenticationResponse &response)
{
    // The key itself has gone to the key store by now.
    return response.success && response.keyId && response.userInfo && !response.userInfo->blocked;
}

} // namespace

ZTLoginDialogController::ZTLoginDialogController(ZTLoginDialogModel &model)
    : m_model(model)
{}

// The operations are coroutines of this controller, which dies with its model: after the first
// co_await they reach the model only through the scope's guarded pointer, never through this.

QCoro::Task<ZTLoginOutcome> ZTLoginDialogController::doSignIn(ZTBusyModel &busy)
{
    LoginOperationScope scope(m_model, busy);
    ZTEmailAuthController *auth = &m_model.emailAuth();
    const auto result = co_await runLoginCall<AuthenticationResponse>(
        scope,
        [auth](ZTLoginDialogModel &model) {
            return auth->signIn(sentText(model.email()), sentText(model.password()));
        },
        QStringLiteral("sign in"));
    co_return outcomeOf(result, result && result->isAnswered() && isSignedIn(result->value()));
}

QCoro::Task<ZTLoginOutcome> ZTLoginDialogController::doCreateAccount(ZTBusyModel &busy)
{
    LoginOperationScope scope(m_model, busy);
    ZTEmailAuthController *auth = &m_model.emailAuth();
    const auto result = co_await runLoginCall<bool>(
        scope,
        [auth](ZTLoginDialogModel &model) {
            return auth->createAccountRequest(sentText(model.username()).trimmed(),
                                              sentText(model.email()), sentText(model.password()));
        },
        QStringLiteral("ask for an account"));
    const ZTLoginOutcome outcome = outcomeOf(result, result && result->valueOr(false));
    if (scope.model())
        scope.model()->setForm(outcome == ZTLoginOutcome::accepted
                                   ? EmailAuthenticationForms::confirmCreate
                                   : EmailAuthenticationForms::login);
    co_return outcome;
}

QCoro::Task<ZTLoginOutcome> ZTLoginDialogController::doConfirmAccount(ZTBusyModel &busy)
{
    LoginOperationScope scope(m_model, busy);
    ZTEmailAuthController *auth = &m_model.emailAuth();
    const auto result = co_await runLoginCall<std::optional<AuthUserInfo>>(
        scope,
        [auth](ZTLoginDialogModel &model) {
            return auth->createAccount(sentText(model.email()), sentText(model.code()));
        },
        QStringLiteral("confirm the account"));
    if (scope.model())
        scope.model()->setForm(EmailAuthenticationForms::login);
    co_return outcomeOf(result, result && result->isAnswered());
}

QCoro::Task<ZTLoginOutcome> ZTLoginDialogController::doRestorePassword(ZTBusyModel &busy,
                                                                       const ApplicationText &texts)
{
    LoginOperationScope scope(m_model, busy);
    m_model.setPassword(QString());
    m_model.setCode(QString());
    const QString refusedText = texts.loginRestoreFailed();
    ZTEmailAuthController *auth = &m_model.emailAuth();
    const auto result = co_await runLoginCall<bool>(
        scope,
        [auth](ZTLoginDialogModel &model) {
            return auth->initiatePasswordReset(sentText(model.email()));
        },
        QStringLiteral("ask for a reset code"));
    const ZTLoginOutcome outcome = outcomeOf(result, result && result->valueOr(false));
    if (scope.model()) {
        scope.model()->setForm(outcome == ZTLoginOutcome::accepted
                                   ? EmailAuthenticationForms::confirmReset
                                   : EmailAuthenticationForms::login);
        if (outcome == ZTLoginOutcome::refused)
            showLoginSnackbar(scope.model()->options().snackbarContext, refusedText);
    }
    co_return outcome;
}

QCoro::Task<ZTLoginOutcome> ZTLoginDialogController::doConfirmRestorePassword(ZTBusyModel &busy)
{
    LoginOperationScope scope(m_model, busy);
    ZTEmailAuthController *auth = &m_model.emailAuth();
    const auto result = co_await runLoginCall<bool>(
        scope,
        [auth](ZTLoginDialogModel &model) {
            return auth->resetPassword(sentText(model.code()), sentText(model.password()));
        },
        QStringLiteral("set the new password"));
    const ZTLoginOutcome outcome = outcomeOf(result, result && result->valueOr(false));
    if (scope.model())
        scope.model()->setForm(outcome == ZTLoginOutcome::accepted
                                   ? EmailAuthenticationForms::login
                                   : EmailAuthenticationForms::reset);
    co_return outcome;
}

ZTLoginDialogModel::ZTLoginDialogModel(Client &client, ZTEmailAuthController &emailAuth,
                                       IApplication *application, Options options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_client(client)
    , m_emailAuth(emailAuth)
    , m_options(std::move(options))
    , m_controller(*this)
{
    detach(askIsEmpty(), "checking for customers");
    if (application)
        detach(readRememberedEmail(application), "reading the remembered e-mail");
}

ZTLoginDialogModel::ZTLoginDialogModel(Client &client, ZTEmailAuthController &emailAuth,
                                       IApplication *application, QObject *parent)
    : ZTLoginDialogModel(client, emailAuth, application, Options{}, parent)
{}

ZTLoginDialogModel::~ZTLoginDialogModel() = default;

QCoro::Task<void> ZTLoginDialogModel::askIsEmpty()
{
    QPointer<ZTLoginDialogModel> self(this);
    Client *client = &m_client;
    const auto empty = co_await ZTClientCallMixin::doClientCall(
        [client] { return client->corvanePublicApi.isEmpty(); },
        QStringLiteral("checking if there are any customers"));
    if (!self || !empty.isAnswered())
        co_return;
    m_accountCreationOffered = empty.value();
    notifyListeners();
}

QCoro::Task<void> ZTLoginDialogModel::readRememberedEmail(IApplication *application)
{
    QPointer<ZTLoginDialogModel> self(this);
    QString remembered;
    try {
        remembered = co_await application->getCookie(QStringLiteral("last.login.email"));
    } catch (...) {
        logger().log(Level::INFO, QStringLiteral("the remembered e-mail could not be read"));
        co_return;
    }
    // An e-mail typed meanwhile is never overwritten.
    if (!self || remembered.isEmpty() || (m_email && !m_email->isEmpty()) || m_email == remembered)
        co_return;
    m_email = remembered;
    m_emailFieldKey = ZTUuidFactory::instance().newUuid();
    notifyListeners();
}

bool ZTLoginDialogModel::store(std::optional<QString> &field, std::optional<QString> value)
{
    if (value == field)
        return false;
    field = std::move(value);
    return true;
}

void ZTLoginDialogModel::setUsername(std::optional<QString> value)
{
    if (store(m_username, std::move(value)))
        notifyListeners();
}

void ZTLoginDialogModel::setPassword(std::optional<QString> value)
{
    if (!store(m_password, std::move(value)))
        return;
    m_strength = m_password ? PasswordStrengths::calculate(*m_password) : std::nullopt;
    notifyListeners();
}

std::optional<QString> ZTLoginDialogModel::email() const
{
    const std::optional<QString> trimmed = trimmedText(m_email);
    return trimmed ? std::optional(trimmed->toLower()) : std::nullopt;
}

void ZTLoginDialogModel::setEmail(std::optional<QString> value)
{
    if (store(m_email, std::move(value)))
        notifyListeners();
}

std::optional<QString> ZTLoginDialogModel::code() const
{
    return trimmedText(m_code);
}

void ZTLoginDialogModel::setCode(std::optional<QString> value)
{
    if (store(m_code, std::move(value)))
        notifyListeners();
}

void ZTLoginDialogModel::setForm(EmailAuthenticationForms form)
{
    if (form == m_form)
        return;
    m_form = form;
    // No form starts with a password typed on another.
    if (m_password) {
        m_password = QString();
        m_strength.reset();
    }
    notifyListeners();
}

void ZTLoginDialogModel::setPasswordGeneratedCount(int count)
{
    if (count == m_passwordGeneratedCount)
        return;
    m_passwordGeneratedCount = count;
    notifyListeners();
}

} // namespace zt
