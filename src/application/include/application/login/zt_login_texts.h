#pragma once

#include "pkg_core/zt_text_table.h"

#include <QString>

namespace zt {

// Every text the sign-in dialog shows, in one table (zt_login_texts.cpp) with its English and
// Dutch form. The buttons carry their own texts; an input's hint is its label in lower case.
enum class ZTLoginText {
    loginTitle,          // login form title
    createTitle,         // create form title and the account-creation link
    confirmCreateTitle,  // confirm-account form title
    resetTitle,          // reset and confirm-reset form titles
    forgotPasswordLink,  // the forgotten-password link
    emailLabel,          //
    passwordLabel,       //
    userNameLabel,       //
    codeLabel,           //
    generatePasswordTip, // the key button's tooltip
    signInFailed,        // the snackbar of a refused sign-in
    maintenanceTitle,    //
    maintenanceText,     //
    resetInstructions,   // above the reset form's e-mail input
    confirmResetInstructions,
    restoreFailed,     // the snackbar of a refused reset-code request
    serverUnreachable, // the snackbar of a call that got no answer
};

// The text in the language of CorvaneText::current(): Dutch for the Dutch texts, English
// otherwise. Read it each time it is shown, so that a language change reaches it.
QString loginText(ZTLoginText id);
QString loginText(ZTLoginText id, ZTTextLanguage language);

} // namespace zt
