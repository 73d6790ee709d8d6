#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/password_strength.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

class Client;
class ApplicationText;
class IApplication;
class ZTBusyModel;
class ZTEmailAuthController;
class ZTLoginDialogModel;

// The forms of the sign-in dialog, in the order the user meets them.
enum class EmailAuthenticationForms { login, create, confirmCreate, reset, confirmReset };

// How one of the dialog's operations ended.
enum class ZTLoginOutcome {
    accepted, // the server said yes (a sign-in: signed in, user not blocked)
    refused,  // the server answered no (a sign-in: refused or the user is blocked)
    failed,   // no answer: refused connection, error answer or time-out; the snackbar
              // "The server cannot be reached" has been shown
};

// The dialog's five operations. Each counts on the busy model from its start to its end (also
// when it fails or the model goes away meanwhile), waits before its call so that the busy state
// shows, and empties the password when it ends. The server calls never raise.
class ZTLoginDialogController final
{
public:
    ZT_DECLARE_LOGGER("ZTLoginDialogController")

    explicit ZTLoginDialogController(ZTLoginDialogModel &model);

    // Signs in with the model's e-mail and password.
    QCoro::Task<ZTLoginOutcome> doSignIn(ZTBusyModel &busy);
    // Asks for an account; then confirmCreate when accepted, else login.
    QCoro::Task<ZTLoginOutcome> doCreateAccount(ZTBusyModel &busy);
    // Confirms the account with the mailed code; then login, whatever the answer.
    QCoro::Task<ZTLoginOutcome> doConfirmAccount(ZTBusyModel &busy);
    // Asks for a reset code; then confirmReset when accepted, else login with the snackbar of
    // a refused request (in the language of texts).
    QCoro::Task<ZTLoginOutcome> doRestorePassword(ZTBusyModel &busy, const ApplicationText &texts);
    // Sets the new password with the mailed code; then login when accepted, else reset.
    QCoro::Task<ZTLoginOutcome> doConfirmRestorePassword(ZTBusyModel &busy);

private:
    ZTLoginDialogModel &m_model;
};

// What the user typed and which form shows, one per open dialog. Setters store and notify only
// when the value differs from the one set before (compared as given, before trimming); the
// getters give the normalised value. The password is never logged or written anywhere.
class ZTLoginDialogModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLoginDialogModel")

    struct Options
    {
        // Before each operation's call, so that the busy state shows.
        std::chrono::milliseconds wait{1000};
        // An operation's call that has not answered by then counts as failed.
        std::chrono::milliseconds timeout{30000};
        // Where the operations' snackbars show; none: the navigator's root context.
        QPointer<QWidget> snackbarContext;
    };

    // Asks the server whether it has any customers, and reads the remembered e-mail from the
    // application (when given), both without waiting. The client, the controller and the
    // application outlive the model.
    ZTLoginDialogModel(Client &client, ZTEmailAuthController &emailAuth, IApplication *application,
                       Options options, QObject *parent = nullptr);
    ZTLoginDialogModel(Client &client, ZTEmailAuthController &emailAuth, IApplication *application,
                       QObject *parent = nullptr);
    ~ZTLoginDialogModel() override;

    Client &client() const { return m_client; }
    ZTEmailAuthController &emailAuth() const { return m_emailAuth; }
    ZTLoginDialogController &controller() { return m_controller; }
    const Options &options() const { return m_options; }

    // As typed.
    const std::optional<QString> &username() const { return m_username; }
    void setUsername(std::optional<QString> value);
    // As typed: white space is part of a password, so it is sent as it stands.
    const std::optional<QString> &password() const { return m_password; }
    // Also sets the strength, rated on the text as typed.
    void setPassword(std::optional<QString> value);
    std::optional<PasswordStrength> passwordStrength() const { return m_strength; }
    // Trimmed and in lower case.
    std::optional<QString> email() const;
    void setEmail(std::optional<QString> value);
    // Trimmed.
    std::optional<QString> code() const;
    void setCode(std::optional<QString> value);

    // Renewed when the remembered e-mail fills an empty field, so that the screen keys its
    // e-mail input on it and the input starts again with the new text; none until then.
    const std::optional<QString> &emailFieldKey() const { return m_emailFieldKey; }

    EmailAuthenticationForms form() const { return m_form; }
    // A new form starts without a password.
    void setForm(EmailAuthenticationForms form);

    // Passwords the server generated on the confirm-reset form since the last reset request.
    int passwordGeneratedCount() const { return m_passwordGeneratedCount; }
    void setPasswordGeneratedCount(int count);

    // The server's answer to whether it has no customers yet; false until it answers.
    bool accountCreationOffered() const { return m_accountCreationOffered; }

private:
    // Stores a text as given; false when it equals the one stored.
    static bool store(std::optional<QString> &field, std::optional<QString> value);
    QCoro::Task<void> askIsEmpty();
    QCoro::Task<void> readRememberedEmail(IApplication *application);

    Client &m_client;
    ZTEmailAuthController &m_emailAuth;
    Options m_options;
    ZTLoginDialogController m_controller;

    std::optional<QString> m_username;
    std::optional<QString> m_password;
    std::optional<PasswordStrength> m_strength;
    std::optional<QString> m_email;
    std::optional<QString> m_code;
    std::optional<QString> m_emailFieldKey;
    EmailAuthenticationForms m_form = EmailAuthenticationForms::login;
    int m_passwordGeneratedCount = 0;
    bool m_accountCreationOffered = false;
};

} // namespace zt
