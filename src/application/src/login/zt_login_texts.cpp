/*
 * Supplies the login screen's texts in English and Dutch from one table fixed at compile time.
 * loginText() uses the enum value itself as the row index, so the table and ZTLoginText must keep
 * the same order, which a static_assert checks during the build. The overload without a language
 * takes the application's current one and passes it on.
 */
#include "application/login/zt_login_texts.h"

#include "l10n/corvane_text.h"

#include <array>

namespace zt {

namespace {

// One text in both languages. The id is there for the order check; the lookup itself does not
// compare it.
struct LoginTextRow
{
    ZTLoginText id;
    const char *en;
    const char *nl;
};

// In the order of the enum (checked below), so a text is found by its index.
constexpr std::array kLoginTextRows{
    LoginTextRow{ZTLoginText::loginTitle, "Login", "Inloggen"},
    LoginTextRow{ZTLoginText::createTitle, "Create account.", "Maak een account aan."},
    LoginTextRow{ZTLoginText::confirmCreateTitle, "Confirm account", "Account bevestigen"},
    LoginTextRow{ZTLoginText::resetTitle, "Restore password", "Wachtwoord herstellen"},
    LoginTextRow{ZTLoginText::forgotPasswordLink, "Forgot password?", "Wachtwoord vergeten?"},
    LoginTextRow{ZTLoginText::emailLabel, "E-Mail", "E-Mail"},
    LoginTextRow{ZTLoginText::passwordLabel, "Password", "Wachtwoord"},
    LoginTextRow{ZTLoginText::userNameLabel, "Username", "Gebruikersnaam"},
    LoginTextRow{ZTLoginText::codeLabel, "Code", "Code"},
    LoginTextRow{ZTLoginText::generatePasswordTip, "Generate a new password",
                 "Genereer een nieuw wachtwoord"},
    LoginTextRow{ZTLoginText::signInFailed, "Supply valid credentials...",
                 "Voer valide inlog gegevens in..."},
    LoginTextRow{ZTLoginText::maintenanceTitle, "Maintenance in progress",
                 "Onderhoud in uitvoering"},
    LoginTextRow{ZTLoginText::maintenanceText,
                 "The system is currently undergoing scheduled maintenance to improve your "
                 "experience.\nWe apologize for any inconvenience and appreciate your patience.",
                 "Het systeem ondergaat momenteel gepland onderhoud om uw ervaring te "
                 "verbeteren.\nOnze excuses voor het ongemak en we stellen uw geduld op prijs."},
    LoginTextRow{ZTLoginText::resetInstructions,
                 "Enter your e-mail address to reset your password. We will send you an e-mail "
                 "with a code to reset your password. This can sometimes take several minutes. "
                 "Also check your spam folder.",
                 "Vul je e-mailadres in om je wachtwoord te herstellen. We sturen je een e-mail "
                 "met een code om je wachtwoord te herstellen. Dit kan soms enkele minuten duren. "
                 "Controleer ook je spamfolder."},
    LoginTextRow{ZTLoginText::confirmResetInstructions,
                 "Enter the code from the e-mail and enter a new password of at least 8 "
                 "characters with at least 1 capital letter, 1 number and 1 foreign character "
                 "(@,#,$,%,^,&,* etc.) Or use the key to generate a strong password.",
                 "Voer de code uit de e-mail in en geef een nieuw wachtwoord op van minimaal 8 "
                 "karakters met minstens 1 hoodfletter, 1 cijfer en 1 vreemd teken "
                 "(@,#,$,%,^,&,* enz.) of gebruik het sleuteltje om een sterk wachtwoord te "
                 "genereren."},
    LoginTextRow{ZTLoginText::restoreFailed, "Supply valid restore credentials...",
                 "Voer valide herstel gegevens in..."},
    LoginTextRow{ZTLoginText::serverUnreachable, "The server cannot be reached",
                 "De server is niet bereikbaar"},
};

// Holds when each row sits at the index equal to its id. Swapping the rows of emailLabel and
// passwordLabel, for example, puts id 6 at index 5 and stops the build.
constexpr bool rowsInEnumOrder()
{
    for (std::size_t i = 0; i < kLoginTextRows.size(); ++i) {
        if (static_cast<std::size_t>(kLoginTextRows[i].id) != i)
            return false;
    }
    // serverUnreachable stands for the last text: its value 16 plus one must equal the 17 rows. A
    // text appended after it in the enum has to take its place here.
    return kLoginTextRows.size() == static_cast<std::size_t>(ZTLoginText::serverUnreachable) + 1;
}
static_assert(rowsInEnumOrder(), "one row per text, in the order of ZTLoginText");

} // namespace

// Any language other than nl gives English.
QString loginText(ZTLoginText id, ZTTextLanguage language)
{
    // There is no bounds check, so the id must be a real enumerator and not a number cast to the
    // type.
    const LoginTextRow &row = kLoginTextRows[static_cast<std::size_t>(id)];
    // The literals hold UTF-8 bytes, and each call builds a new QString from them.
    return QString::fromUtf8(language == ZTTextLanguage::nl ? row.nl : row.en);
}

// The language is read on each call, so a caller that keeps the string must ask again after a
// language change.
QString loginText(ZTLoginText id)
{
    return loginText(id,
                     CorvaneText::current().isDutch() ? ZTTextLanguage::nl : ZTTextLanguage::en);
}

} // namespace zt
