/*
 * Drives loginFormEnabling through a table of form states and compares the set of enabled controls
 * it returns with the expected one. stateOf builds the input of each row, the row lists the
 * controls that should be on, and one loop does all the comparing. No window or widget is created,
 * so a rule can be changed and checked here by itself. A new rule needs a row on each side of its
 * condition, since a row that stays enabled proves nothing about what switches the control off.
 */
#include "application/login/zt_login_form_rules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using Forms = EmailAuthenticationForms;

// Each row: the state, then the controls that take input (the rest must not).
struct RuleCase
{
    // Names the row in failure output, so it should stay unique within the table.
    const char *what;
    ZTLoginFormState state;
    // Rows fill this with designated initializers, which must follow the declaration order of
    // ZTLoginFormEnabling. Empty braces, as in the login busy row, expect every control to be off.
    ZTLoginFormEnabling expected;
};

// User name, e-mail, password and code are all QString and are passed by position, so swapping two
// of them still compiles and silently tests another state. Leaving out strength passes an empty
// optional, which is a separate input from any real strength: the row with a code but no strength
// expects primary off.
ZTLoginFormState stateOf(Forms form, bool busy, QString username, QString email, QString password,
                         QString code, std::optional<PasswordStrength> strength = std::nullopt)
{
    // Positional initialization ties this list to the field order of ZTLoginFormState. The strings
    // come in by value and are moved on.
    return {
        form,    busy, std::move(username), std::move(email), std::move(password), std::move(code),
        strength};
}

// Neighbouring rows mostly differ in one value, so a failure points at one rule. For confirm reset
// with a code, medium and alreadyExposed keep primary off while strong and secure turn it on;
// setting busy on the strong row takes away cancel and leaves primary on.
TEST(LoginFormRules, EachFormEnablesItsControlsByItsOwnRules)
{
    // An address that passes validation, used wherever the e-mail must not be the reason for a
    // disabled control. The reset row with "ann.example.com", which has no @, shows the opposite:
    // primary goes off and the e-mail field stays on.
    const QString ok = u"ann@example.com"_s;
    const auto strong = PasswordStrength::strong;
    // clang-format off
    const RuleCase cases[] = {
        // login: everything but while busy
        {"login idle", stateOf(Forms::login, false, {}, {}, {}, {}),
         {.email = true, .password = true, .createLink = true, .forgotLink = true,
          .localePicker = true, .primary = true}},
        {"login busy", stateOf(Forms::login, true, {}, ok, u"x"_s, {}), {}},
        // create: all three values, a valid address, and not busy
        {"create complete", stateOf(Forms::create, false, u"ann"_s, ok, u"Secret1!"_s, {}),
         {.username = true, .email = true, .password = true, .cancel = true, .primary = true}},
        {"create blank user name", stateOf(Forms::create, false, u"  "_s, ok, u"Secret1!"_s, {}),
         {.username = true, .email = true, .password = true, .cancel = true}},
        {"create no e-mail", stateOf(Forms::create, false, u"ann"_s, {}, u"Secret1!"_s, {}),
         {.username = true, .email = true, .password = true, .cancel = true}},
        {"create invalid e-mail", stateOf(Forms::create, false, u"ann"_s, u"ann@"_s, u"S1!"_s, {}),
         {.username = true, .email = true, .password = true, .cancel = true}},
        {"create no password", stateOf(Forms::create, false, u"ann"_s, ok, {}, {}),
         {.username = true, .email = true, .password = true, .cancel = true}},
        {"create busy", stateOf(Forms::create, true, u"ann"_s, ok, u"Secret1!"_s, {}), {}},
        // confirm account: an empty code may be sent
        {"confirm create idle", stateOf(Forms::confirmCreate, false, {}, ok, {}, {}),
         {.code = true, .cancel = true, .primary = true}},
        {"confirm create busy", stateOf(Forms::confirmCreate, true, {}, ok, {}, u"123"_s), {}},
        // reset: only the address counts; the frame alone blocks it while busy
        {"reset valid", stateOf(Forms::reset, false, {}, ok, {}, {}),
         {.email = true, .cancel = true, .primary = true}},
        {"reset invalid", stateOf(Forms::reset, false, {}, u"ann.example.com"_s, {}, {}),
         {.email = true, .cancel = true}},
        {"reset blank", stateOf(Forms::reset, false, {}, {}, {}, {}),
         {.email = true, .cancel = true}},
        {"reset busy", stateOf(Forms::reset, true, {}, ok, {}, {}),
         {.email = true, .cancel = true, .primary = true}},
        // confirm reset: the code unlocks the password, the key and the bar; the strength
        // unlocks Restore
        {"confirm reset no code", stateOf(Forms::confirmReset, false, {}, ok, {}, {}),
         {.code = true, .cancel = true}},
        {"confirm reset code", stateOf(Forms::confirmReset, false, {}, ok, {}, u"123"_s),
         {.password = true, .code = true, .keyButton = true, .strength = true, .cancel = true}},
        {"confirm reset medium", stateOf(Forms::confirmReset, false, {}, ok, u"abc"_s, u"1"_s,
                                         PasswordStrength::medium),
         {.password = true, .code = true, .keyButton = true, .strength = true, .cancel = true}},
        {"confirm reset exposed", stateOf(Forms::confirmReset, false, {}, ok, u"abc"_s, u"1"_s,
                                          PasswordStrength::alreadyExposed),
         {.password = true, .code = true, .keyButton = true, .strength = true, .cancel = true}},
        {"confirm reset strong", stateOf(Forms::confirmReset, false, {}, ok, u"a"_s, u"1"_s, strong),
         {.password = true, .code = true, .keyButton = true, .strength = true, .cancel = true,
          .primary = true}},
        {"confirm reset secure", stateOf(Forms::confirmReset, false, {}, ok, u"a"_s, u"1"_s,
                                         PasswordStrength::secure),
         {.password = true, .code = true, .keyButton = true, .strength = true, .cancel = true,
          .primary = true}},
        {"confirm reset busy", stateOf(Forms::confirmReset, true, {}, ok, u"a"_s, u"1"_s, strong),
         {.password = true, .code = true, .keyButton = true, .strength = true, .primary = true}},
    };
    // clang-format on
    for (const RuleCase &c : cases) {
        // Adds the row's name to each failure below, which would otherwise show the same source
        // line for every row.
        SCOPED_TRACE(c.what);
        const ZTLoginFormEnabling on = loginFormEnabling(c.state);
        // EXPECT rather than ASSERT lets one run report every wrong control of a row, and the
        // streamed word tells which one it was.
        EXPECT_EQ(on.username, c.expected.username) << "username";
        EXPECT_EQ(on.email, c.expected.email) << "email";
        EXPECT_EQ(on.password, c.expected.password) << "password";
        EXPECT_EQ(on.code, c.expected.code) << "code";
        EXPECT_EQ(on.keyButton, c.expected.keyButton) << "key button";
        EXPECT_EQ(on.strength, c.expected.strength) << "strength bar";
        EXPECT_EQ(on.createLink, c.expected.createLink) << "create link";
        EXPECT_EQ(on.forgotLink, c.expected.forgotLink) << "forgot link";
        EXPECT_EQ(on.localePicker, c.expected.localePicker) << "locale picker";
        EXPECT_EQ(on.cancel, c.expected.cancel) << "cancel";
        EXPECT_EQ(on.primary, c.expected.primary) << "primary";
    }
}

} // namespace
} // namespace zt
