/*
 * Works out from the form's state alone which login controls accept input. loginFormEnabling()
 * sets the flags the active form uses; a flag that form does not touch keeps the struct's default.
 */
#include "application/login/zt_login_form_rules.h"

#include "pkg_core/email_address.h"

namespace zt {
namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The blank test also stops an address made only of spaces before the validator is asked.
bool isUsableEmail(const QString &email)
{
    return !isBlank(email) && EmailAddresses::isValid(email);
}

// A new password must rate strong or secure.
bool isStrongEnough(const std::optional<PasswordStrength> &strength)
{
    // An unrated password (nullopt) counts as too weak, and the comparison relies on the enum
    // ranking better passwords higher.
    return strength && *strength >= PasswordStrength::strong;
}

} // namespace

ZTLoginFormEnabling loginFormEnabling(const ZTLoginFormState &state)
{
    const bool idle = !state.busy;
    ZTLoginFormEnabling on;
    switch (state.form) {
    case EmailAuthenticationForms::login:
        on.email = on.password = idle;
        on.createLink = on.forgotLink = idle;
        on.localePicker = on.primary = idle;
        break;
    case EmailAuthenticationForms::create:
        on.username = on.email = on.password = idle;
        on.cancel = idle;
        // A password of spaces counts as missing here; its strength is not looked at on this form.
        on.primary = idle && !isBlank(state.username) && !isBlank(state.password) &&
                     isUsableEmail(state.email);
        break;
    case EmailAuthenticationForms::confirmCreate:
        on.code = on.cancel = on.primary = idle;
        break;
    case EmailAuthenticationForms::reset:
        // The frame alone blocks these while busy.
        on.email = on.cancel = true;
        on.primary = isUsableEmail(state.email);
        break;
    case EmailAuthenticationForms::confirmReset: {
        const bool hasCode = !state.code.isEmpty();
        on.code = true;
        on.password = on.keyButton = on.strength = hasCode;
        on.cancel = idle;
        on.primary = isStrongEnough(state.strength);
        break;
    }
    }
    return on;
}

} // namespace zt
