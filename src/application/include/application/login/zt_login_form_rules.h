#pragma once

#include "application/login/zt_login_dialog_model.h"
#include "pkg_core/password_strength.h"

#include <QString>

#include <optional>

namespace zt {

// What the sign-in dialog's enabling rules look at: the form showing, whether an operation
// runs, and the model's values as its getters give them.
struct ZTLoginFormState
{
    EmailAuthenticationForms form = EmailAuthenticationForms::login;
    bool busy = false;
    QString username = {};
    QString email = {};
    QString password = {};
    QString code = {};
    std::optional<PasswordStrength> strength = std::nullopt;
};

// Which controls of the form take input by their own setting (the frame around them blocks
// everything while busy as well). A control the form does not have is false.
struct ZTLoginFormEnabling
{
    bool username = false;
    bool email = false;
    bool password = false;
    bool code = false;
    bool keyButton = false;
    // The strength bar is drawn at full strength rather than dimmed and inert.
    bool strength = false;
    bool createLink = false;
    bool forgotLink = false;
    bool localePicker = false;
    bool cancel = false;
    // The form's own button: Login, Create, Confirm or Restore.
    bool primary = false;

    bool operator==(const ZTLoginFormEnabling &) const = default;
};

// The rules of the five forms, from the state alone.
ZTLoginFormEnabling loginFormEnabling(const ZTLoginFormState &state);

} // namespace zt
