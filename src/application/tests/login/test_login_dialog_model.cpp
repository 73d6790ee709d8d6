/*
 * Runs the login dialog's model and its controller against a loopback server, with no dialog
 * around them. The fixture makes a session, an authentication controller and one busy counter for
 * the whole test, while makeModel() gives a new model for each case. An operation raises busy,
 * holds it for at least a short wait, makes its call and moves the model to the next form, and
 * tables of rows pair the server's answers with the expected ends. The helpers around Operation
 * translate it into the controller's call, the server's method and the starting form, so a new
 * operation needs an entry in each of them.
 */
#include "../../../protocol/tests/client/client_fixture.h"
#include "application/l10n/application_text.h"
#include "application/login/zt_login_dialog_model.h"
#include "core/models/zt_busy_model.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_snackbar.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QElapsedTimer>
#include <QWidget>

namespace zt {
namespace {

using namespace std::chrono_literals;
using Forms = EmailAuthenticationForms;

// The server's scripts and its records are both looked up by these names, so a typing error here
// would leave a script unused and a list of calls empty.
const QString kEmailEndpoint = QStringLiteral("auth.email");
const QString kPublicApi = QStringLiteral("corvanePublicApi");
const QString kAnnEmail = QStringLiteral("ann@noord.example");
// Both users have this password. The log test searches all records for it, so it has to be a text
// that no message contains by chance.
const QString kAnnPassword = QStringLiteral("Pw-not-in-any-log-7");
const QString kBlockedEmail = QStringLiteral("bob@noord.example");

// The remembered e-mail, answered when the test lets it.
class RememberingApplication final : public IApplication
{
public:
    // Notes the name at once and then suspends until the test completes release. The name is taken
    // by value, so it lives in the coroutine's frame across the suspension.
    QCoro::Task<QString> getCookie(QString name) override
    {
        asked.append(name);
        co_await release;
        // Looked at after the release, so a store that fails answers just as late as one that
        // works.
        if (fail)
            throw std::runtime_error("cookie store down");
        co_return remembered;
    }
    // Ignores the write; the tests here look at the reading side alone.
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    // The names asked for, in order. Comparing the whole list also shows that there was just one
    // question.
    QStringList asked;
    QString remembered;
    bool fail = false;
    ZTCompletion release;

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// Counts the notifications of one notifier.
struct Notifications
{
    explicit Notifications(ZTChangeNotifier &notifier)
    {
        // The context object is the receiver, so the connection ends with this struct and a later
        // notification cannot reach a count that is gone.
        QObject::connect(&notifier, &ZTChangeNotifier::changed, &context, [this] { ++count; });
    }
    QObject context;
    int count = 0;
};

// The dialog's model over a client of a loopback server that knows ann and the blocked bob,
// with short waits.
class LoginDialogModelTest : public ClientTest
{
protected:
    // The wait an operation gets in these tests. It is long enough to be measured, and a model can
    // be destroyed inside it.
    static constexpr std::chrono::milliseconds kWait{200};

    void SetUp() override
    {
        ClientTest::SetUp();
        // The expected messages are English texts, so the result must not depend on the language
        // of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Comes before the session and the authentication controller, which are both built on this
        // client.
        m_client = makePatientClient();
        m_server.addUser(TestUser{.id = 11,
                                  .email = kAnnEmail,
                                  .password = kAnnPassword,
                                  .userName = QStringLiteral("ann"),
                                  .scopeNames = {},
                                  .blocked = false});
        m_server.addUser(TestUser{.id = 12,
                                  .email = kBlockedEmail,
                                  .password = kAnnPassword,
                                  .userName = QStringLiteral("bob"),
                                  .scopeNames = {},
                                  .blocked = true});
        // By default the server has no customers, so a model is offered account creation unless a
        // test changes this answer.
        m_server.setResult(kPublicApi, QStringLiteral("isEmpty"), true);
        m_session = std::make_unique<ZTSessionManager>(*m_client);
        m_auth = std::make_unique<ZTEmailAuthController>(*m_client, *m_session);
    }
    void TearDown() override
    {
        // Lets outstanding microtasks run while the controller and the session still exist; they
        // are destroyed right after, in the reverse order of their making.
        drainMicrotasks();
        m_auth.reset();
        m_session.reset();
        QLocale::setDefault(m_locale);
        ClientTest::TearDown();
    }

    // The default time-out is far longer than a test should take, so an operation runs into it
    // only where a test passes a short one. Snackbars go to m_window, where the tests look for
    // them.
    std::unique_ptr<ZTLoginDialogModel> makeModel(std::chrono::milliseconds timeout = 20s,
                                                  IApplication *application = nullptr)
    {
        ZTLoginDialogModel::Options options;
        options.wait = kWait;
        options.timeout = timeout;
        options.snackbarContext = &m_window;
        return std::make_unique<ZTLoginDialogModel>(*m_client, *m_auth, application, options);
    }

    QList<RecordedRequest> emailCalls(const QString &method) const
    {
        return m_server.calls(kEmailEndpoint, method);
    }

    // Initialised when the fixture is constructed, before SetUp() changes the default, so it holds
    // the locale that TearDown() has to put back.
    const QLocale m_locale;
    QWidget m_window;
    std::unique_ptr<ZTSessionManager> m_session;
    std::unique_ptr<ZTEmailAuthController> m_auth;
    // Shared by all models of a test, so a count left above 0 by one row would show in the next.
    ZTBusyModel m_busy;
};

TEST_F(LoginDialogModelTest, SettersNormaliseAndNotifyOnlyForANewValue)
{
    enum class Field { username, email, password, code };
    struct Row
    {
        const char *name;
        Field field;
        // Without a value the setter is not called beforehand, so the model is as new.
        std::optional<QString> before; // set first
        // Without a value the setter is still called, with none: this is how a field goes back to
        // having no text.
        std::optional<QString> typed;
        std::optional<QString> read; // what the getter gives after typed
        bool notifies;
    };
    const Row rows[] = {
        {"e-mail trimmed and lower-cased",
         Field::email,
         {},
         QStringLiteral("  Ann@Noord.EXAMPLE "),
         QStringLiteral("ann@noord.example"),
         true},
        {"the same e-mail again", Field::email, QStringLiteral(" Ann@X.org"),
         QStringLiteral(" Ann@X.org"), QStringLiteral("ann@x.org"), false},
        // Compared as given: a text that only normalises to the same value is new.
        {"e-mail differing only in case", Field::email, QStringLiteral("Ann@X.org"),
         QStringLiteral("ann@x.org"), QStringLiteral("ann@x.org"), true},
        {"e-mail back to none", Field::email, QStringLiteral("a@x.org"), std::nullopt, std::nullopt,
         true},
        {"password as typed",
         Field::password,
         {},
         QStringLiteral(" Secret 1 "),
         QStringLiteral(" Secret 1 "),
         true},
        {"the same password again", Field::password, QStringLiteral("pw "), QStringLiteral("pw "),
         QStringLiteral("pw "), false},
        {"code trimmed", Field::code, {}, QStringLiteral("\t4711 "), QStringLiteral("4711"), true},
        {"the same code again", Field::code, QStringLiteral("12"), QStringLiteral("12"),
         QStringLiteral("12"), false},
        {"user name as typed",
         Field::username,
         {},
         QStringLiteral(" Ann B "),
         QStringLiteral(" Ann B "),
         true},
        {"the same user name again", Field::username, QStringLiteral("ann"), QStringLiteral("ann"),
         QStringLiteral("ann"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new model for each row, so that no text from an earlier row decides whether the next
        // one counts as new.
        auto model = makeModel();
        const auto set = [&](const std::optional<QString> &value) {
            switch (row.field) {
            case Field::username:
                model->setUsername(value);
                break;
            case Field::email:
                model->setEmail(value);
                break;
            case Field::password:
                model->setPassword(value);
                break;
            case Field::code:
                model->setCode(value);
                break;
            }
        };
        const auto get = [&]() -> std::optional<QString> {
            switch (row.field) {
            case Field::username:
                return model->username();
            case Field::email:
                return model->email();
            case Field::password:
                return model->password();
            case Field::code:
                return model->code();
            }
            return std::nullopt;
        };
        // Set before the counter below is connected, so the notification for the first value is
        // not counted.
        if (row.before)
            set(row.before);
        Notifications heard(*model);
        set(row.typed);
        EXPECT_EQ(get(), row.read);
        EXPECT_EQ(heard.count, row.notifies ? 1 : 0);
    }
}

TEST_F(LoginDialogModelTest, FormAndGeneratedCountNotifyOnlyOnAChangeAndAFormStartsWithoutPassword)
{
    auto model = makeModel();
    EXPECT_EQ(model->form(), Forms::login);
    EXPECT_EQ(model->passwordGeneratedCount(), 0);
    model->setPassword(QStringLiteral("Typed-on-login-1"));
    Notifications heard(*model);

    // Choosing the form that already shows is no change: nothing is notified and, as the check
    // below tells, the typed password stays.
    model->setForm(Forms::login);
    model->setPasswordGeneratedCount(0);
    EXPECT_EQ(heard.count, 0);
    EXPECT_EQ(model->password(), QStringLiteral("Typed-on-login-1"));

    // A real change of form also empties the password, and both together make one notification,
    // not two. Code that sets up a model therefore has to choose the form first and set the
    // password afterwards.
    model->setForm(Forms::create);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(model->password(), QString());
    EXPECT_FALSE(model->passwordStrength().has_value());

    model->setPasswordGeneratedCount(2);
    EXPECT_EQ(model->passwordGeneratedCount(), 2);
    EXPECT_EQ(heard.count, 2);
}

TEST_F(LoginDialogModelTest, StrengthIsRatedOnThePasswordAsTyped)
{
    auto model = makeModel();
    // Each typed text rates differently from its trimmed form.
    const QString typed[] = {QStringLiteral("  password  "), QStringLiteral(" Abcdefg1 ")};
    for (const QString &text : typed) {
        SCOPED_TRACE(text.toStdString());
        // Checks the examples themselves: if a text rated the same with and without its spaces,
        // the comparison below could not tell which one was rated.
        ASSERT_NE(PasswordStrengths::calculate(text), PasswordStrengths::calculate(text.trimmed()));
        model->setPassword(text);
        EXPECT_EQ(model->passwordStrength(), PasswordStrengths::calculate(text));
        EXPECT_EQ(model->password(), text);
    }
    // An empty password has no rating at all, which differs from having the lowest one.
    model->setPassword(QString());
    EXPECT_FALSE(model->passwordStrength().has_value());
}

TEST_F(LoginDialogModelTest, TheRememberedEmailFillsOnlyAnEmptyField)
{
    struct Row
    {
        const char *name;
        std::optional<QString> typedBefore; // none: nothing typed
        QString remembered;
        bool fail;
        std::optional<QString> email;
        bool keyRenewed;
    };
    const Row rows[] = {
        {"nothing typed", std::nullopt, QStringLiteral("Ann@Noord.example"), false,
         QStringLiteral("ann@noord.example"), true},
        {"typed and emptied", QString(), QStringLiteral("ann@noord.example"), false,
         QStringLiteral("ann@noord.example"), true},
        {"typed before it arrives", QStringLiteral("me@x.org"), QStringLiteral("ann@noord.example"),
         false, QStringLiteral("me@x.org"), false},
        {"nothing remembered", std::nullopt, QString(), false, std::nullopt, false},
        {"the cookie cannot be read", std::nullopt, QStringLiteral("ann@noord.example"), true,
         std::nullopt, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RememberingApplication application;
        application.remembered = row.remembered;
        application.fail = row.fail;
        auto model = makeModel(20s, &application);
        // Checked with no event loop run in between: the model asks for the cookie while it is
        // being made.
        EXPECT_EQ(application.asked, QStringList{QStringLiteral("last.login.email")});
        // Typed while the cookie's answer is still held back, which is the race this test is
        // about.
        if (row.typedBefore)
            model->setEmail(row.typedBefore);
        // The answer about account creation changes the model too. It has to be in before the
        // counter is connected, or its notification would be counted with that of the e-mail.
        ASSERT_TRUE(waitUntil([&] { return model->accountCreationOffered(); }));
        Notifications heard(*model);
        application.release.complete();
        // A fixed time, because in some rows nothing should happen and there is no event to wait
        // for.
        runEventsFor(50);
        EXPECT_EQ(model->email(), row.email);
        // The key is present exactly when the remembered address was taken. An address typed
        // earlier, an empty cookie and a failed read all leave it unset.
        EXPECT_EQ(model->emailFieldKey().has_value(), row.keyRenewed);
        // The address and its key arrive in one notification, so a listener does not see one
        // without the other.
        EXPECT_EQ(heard.count, row.keyRenewed ? 1 : 0);
        if (row.keyRenewed) {
            // A new key each time it is filled in.
            RememberingApplication again;
            again.remembered = row.remembered;
            auto other = makeModel(20s, &again);
            again.release.complete();
            ASSERT_TRUE(waitUntil([&] { return other->emailFieldKey().has_value(); }));
            // Both models took the same address and still have different keys, so a key stands for
            // one filling in and not for the text.
            EXPECT_NE(other->emailFieldKey(), model->emailFieldKey());
        }
    }
}

TEST_F(LoginDialogModelTest, AccountCreationIsOfferedWhenTheServerIsEmpty)
{
    const CorvaneException down(CorvaneExceptionEnum::folderNotFound, QStringLiteral("down"));
    struct Row
    {
        const char *name;
        HttpReply reply;
        bool offered;
    };
    const Row rows[] = {
        {"empty", HttpReply{200, QByteArrayLiteral("true")}, true},
        {"has customers", HttpReply{200, QByteArrayLiteral("false")}, false},
        {"error answer", answers::serverException(down), false},
        {"unavailable", answers::status(503), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the requests of the row before, or the wait below would be satisfied by an old
        // one.
        m_server.clearRequests();
        // Has to be in place before the model is made, because making it sends the question.
        m_server.setReply(kPublicApi, QStringLiteral("isEmpty"), row.reply);
        auto model = makeModel();
        // Asked at once, answered later.
        EXPECT_FALSE(model->accountCreationOffered());
        // The wait ends when the question reaches the server; the time after it is for the answer.
        // Three of the rows expect no change, so the property itself cannot be waited for.
        ASSERT_TRUE(waitUntil(
            [&] { return !m_server.calls(kPublicApi, QStringLiteral("isEmpty")).isEmpty(); }));
        runEventsFor(100);
        EXPECT_EQ(model->accountCreationOffered(), row.offered);
    }
}

enum class Operation { signIn, createAccount, confirmAccount, restorePassword, confirmRestore };

// Not a coroutine itself: it hands on the controller's task, and the operation has already run up
// to its first suspension when this returns. The caller has to keep the busy counter alive until
// the task ends.
QCoro::Task<ZTLoginOutcome> runOperation(Operation operation, ZTLoginDialogModel &model,
                                         ZTBusyModel &busy)
{
    ZTLoginDialogController &controller = model.controller();
    switch (operation) {
    case Operation::signIn:
        return controller.doSignIn(busy);
    case Operation::createAccount:
        return controller.doCreateAccount(busy);
    case Operation::confirmAccount:
        return controller.doConfirmAccount(busy);
    case Operation::restorePassword:
        return controller.doRestorePassword(busy, ApplicationText(ZTTextLanguage::en));
    case Operation::confirmRestore:
        return controller.doConfirmRestorePassword(busy);
    }
    return controller.doSignIn(busy);
}

// Runs the operation and marks its end. A plain coroutine: a coroutine lambda's captures die
// with the lambda object, before the operation resumes.
QCoro::Task<void> runAndMark(Operation operation, ZTLoginDialogModel *model, ZTBusyModel *busy,
                             bool *done)
{
    // The mark is set after a normal return. An exception out of the operation would leave it
    // false, and the waiting test would fail on that.
    co_await runOperation(operation, *model, *busy);
    *done = true;
}

// Mind the two account names: createAccount sends createAccountRequest, and it is confirmAccount
// that sends createAccount.
QString methodOf(Operation operation)
{
    switch (operation) {
    case Operation::signIn:
        return QStringLiteral("authenticate");
    case Operation::createAccount:
        return QStringLiteral("createAccountRequest");
    case Operation::confirmAccount:
        return QStringLiteral("createAccount");
    case Operation::restorePassword:
        return QStringLiteral("initiatePasswordReset");
    case Operation::confirmRestore:
        return QStringLiteral("resetPassword");
    }
    return {};
}

// The form from which a user would start the operation, for the tests that set up a model the way
// the dialog would.
Forms formOf(Operation operation)
{
    switch (operation) {
    case Operation::signIn:
        return Forms::login;
    case Operation::createAccount:
        return Forms::create;
    case Operation::confirmAccount:
        return Forms::confirmCreate;
    case Operation::restorePassword:
        return Forms::reset;
    case Operation::confirmRestore:
        return Forms::confirmReset;
    }
    return Forms::login;
}

// What the server does with the call.
enum class Answer { yes, no, serverException, unavailable, stall, blocked };

// A failing server for the operation's call; false for the answers the server gives itself.
bool scriptFailure(LoopbackServer &server, Operation operation, Answer answer)
{
    // The script applies to this one method. Other calls to the same endpoint still get the
    // server's own answers, which the preparation of some rows depends on.
    const QString method = methodOf(operation);
    switch (answer) {
    case Answer::serverException:
        server.setReply(kEmailEndpoint, method,
                        answers::serverException(CorvaneException(
                            CorvaneExceptionEnum::folderNotFound, QStringLiteral("broken"))));
        return true;
    case Answer::unavailable:
        server.setReply(kEmailEndpoint, method, answers::status(503));
        return true;
    case Answer::stall:
        // The call gets no reply at all, so just the time-out can end it.
        server.setReply(kEmailEndpoint, method, answers::stall());
        return true;
    // Nothing is scripted for these: the server decides by its own users and codes, and the caller
    // has to choose an e-mail, password and code that lead to the wanted answer.
    case Answer::yes:
    case Answer::no:
    case Answer::blocked:
        return false;
    }
    return false;
}

// Every operation's next form and outcome for a yes, a no, a failure and a time-out; busy for
// at least the wait and then 0; the password empty afterwards; the fields sent normalised.
TEST_F(LoginDialogModelTest, EachOperationEndsOnItsNextForm)
{
    struct Row
    {
        Operation operation;
        Answer answer;
        ZTLoginOutcome outcome;
        Forms next;
    };
    using O = Operation;
    using A = Answer;
    using R = ZTLoginOutcome;
    // A yes leads from create to confirmCreate, from reset to confirmReset, and otherwise to
    // login. Whatever is not a yes leads to login too, except for confirmRestore, which goes back
    // to reset. A refusal and a failure share the next form and differ in the outcome.
    const Row rows[] = {
        // Sign-in against the server's own accounts.
        {O::signIn, A::yes, R::accepted, Forms::login},
        {O::signIn, A::no, R::refused, Forms::login},
        {O::signIn, A::blocked, R::refused, Forms::login},
        {O::signIn, A::serverException, R::failed, Forms::login},
        {O::signIn, A::unavailable, R::failed, Forms::login},
        {O::signIn, A::stall, R::failed, Forms::login},
        {O::createAccount, A::yes, R::accepted, Forms::confirmCreate},
        {O::createAccount, A::no, R::refused, Forms::login},
        {O::createAccount, A::serverException, R::failed, Forms::login},
        {O::createAccount, A::unavailable, R::failed, Forms::login},
        {O::createAccount, A::stall, R::failed, Forms::login},
        {O::confirmAccount, A::yes, R::accepted, Forms::login},
        {O::confirmAccount, A::no, R::refused, Forms::login},
        {O::confirmAccount, A::serverException, R::failed, Forms::login},
        {O::confirmAccount, A::unavailable, R::failed, Forms::login},
        {O::confirmAccount, A::stall, R::failed, Forms::login},
        {O::restorePassword, A::yes, R::accepted, Forms::confirmReset},
        {O::restorePassword, A::no, R::refused, Forms::login},
        {O::restorePassword, A::serverException, R::failed, Forms::login},
        {O::restorePassword, A::unavailable, R::failed, Forms::login},
        {O::restorePassword, A::stall, R::failed, Forms::login},
        {O::confirmRestore, A::yes, R::accepted, Forms::login},
        {O::confirmRestore, A::no, R::refused, Forms::reset},
        {O::confirmRestore, A::serverException, R::failed, Forms::reset},
        {O::confirmRestore, A::unavailable, R::failed, Forms::reset},
        {O::confirmRestore, A::stall, R::failed, Forms::reset},
    };
    // Runs on through all rows, so no new address is used twice: the requests take dora0 to dora3
    // and the confirmations carl4 to carl8. An address from an earlier row could already have an
    // account.
    int newAddress = 0;
    for (const Row &row : rows) {
        const QString method = methodOf(row.operation);
        SCOPED_TRACE(method.toStdString() + " answer " + std::to_string(int(row.answer)));
        // A failure scripted for the row before would otherwise answer this one. The answer about
        // customers is set again right after, because it is one of the server's settings as well.
        m_server.clearScripts();
        m_server.clearRequests();
        m_server.setResult(kPublicApi, QStringLiteral("isEmpty"), false);
        // Done before the preparation below, which still works: confirmAccount scripts
        // createAccount while its preparation calls createAccountRequest, and confirmRestore
        // scripts resetPassword while its preparation calls initiatePasswordReset.
        const bool failing = scriptFailure(m_server, row.operation, row.answer);
        const bool yes = row.answer == A::yes;
        // The e-mail and code that give the server's own yes or no.
        QString email = kAnnEmail;
        // Kept wherever the answer is not a yes; a yes replaces it with the code from the last
        // mail.
        QString code = QStringLiteral("000000");
        switch (row.operation) {
        case O::signIn:
            // The blocked user signs in with the right password, so the refusal comes from the
            // block alone.
            if (row.answer == A::blocked)
                email = kBlockedEmail;
            break;
        case O::createAccount:
            if (yes || failing)
                email = QStringLiteral("dora%1@noord.example").arg(newAddress++);
            break; // no: ann has an account already
        case O::confirmAccount:
            email = QStringLiteral("carl%1@noord.example").arg(newAddress++);
            // A code can be confirmed only after it was asked for. The request goes directly
            // through the authentication controller, so the model under test has no part in it.
            ASSERT_TRUE(
                runTask(m_auth->createAccountRequest(QStringLiteral("carl"), email, kAnnPassword)));
            if (yes)
                code = m_server.mails().last().code;
            break;
        case O::restorePassword:
            // An address without an account is what makes the server say no to a reset.
            if (row.answer == A::no)
                email = QStringLiteral("nobody@noord.example");
            break;
        case O::confirmRestore:
            ASSERT_TRUE(runTask(m_auth->initiatePasswordReset(kAnnEmail)));
            if (yes)
                code = m_server.mails().last().code;
            break;
        }
        // Forgets the requests of the preparation, so what is recorded from here on comes from the
        // model.
        m_server.clearRequests();

        // The short time-out is three times the wait of 200 ms, so a stalled row ends soon and
        // still gets past the wait into the call.
        auto model = makeModel(row.answer == A::stall ? 600ms : 20s);
        // First of the setters, because a change of form empties the password.
        model->setForm(formOf(row.operation));
        model->setUsername(QStringLiteral(" Ann B "));
        // Capitals and outer spaces go in, and the checks at the end expect the plain address to
        // have been sent.
        model->setEmail(u' ' + email.toUpper() + u' ');
        model->setCode(u' ' + code + u' ');
        // Sent as typed: the spaces of a new password are part of it; a sign-in types the
        // account's own.
        const QString typed = row.operation != O::signIn ? u' ' + kAnnPassword + u' '
                              : row.answer == A::no      ? QStringLiteral(" wrong ")
                                                         : kAnnPassword;
        model->setPassword(typed);

        // The window is shared by all rows. A snackbar left from the row before would be taken for
        // this one's message.
        if (ZTSnackbar *previous = ZTSnackbar::current(&m_window))
            previous->dismiss();
        QList<int> busyHeard;
        QElapsedTimer clock;
        // Receiver of the connection below. It is declared after the list and the clock and so
        // destroyed before them, which ends the connection before the references in the lambda
        // become invalid; the busy counter itself lives on into the next row.
        QObject listening;
        // Stays negative if busy never comes back to 0, and then fails the check against the wait.
        qint64 idleAfter = -1;
        QObject::connect(&m_busy, &ZTChangeNotifier::changed, &listening, [&] {
            busyHeard.append(m_busy.count());
            if (m_busy.count() == 0)
                idleAfter = clock.elapsed();
        });
        clock.start();
        QCoro::Task<ZTLoginOutcome> running = runOperation(row.operation, *model, m_busy);
        // Read before any event is processed: busy is raised in the call itself and not at some
        // later turn of the event loop.
        EXPECT_EQ(m_busy.count(), 1);
        EXPECT_EQ(runTask(std::move(running)), row.outcome);

        EXPECT_EQ(model->form(), row.next);
        EXPECT_EQ(model->password(), QString());
        // Raised once and lowered once. A flicker between the wait and the call would give a
        // longer list.
        EXPECT_EQ(busyHeard, (QList<int>{1, 0}));
        // Coarse timers may fire a little early.
        EXPECT_GE(idleAfter, kWait.count() * 95 / 100);
        // A stalled call ends with the operation's own time-out, well before the client's.
        if (row.answer == A::stall) {
            EXPECT_LT(idleAfter, 8000);
        }
        // A signed-in account has to come from an accepted sign-in; a confirmed account or a new
        // password does not sign anybody in.
        EXPECT_EQ(m_session->hasSignedInAccount(),
                  row.operation == O::signIn && row.outcome == R::accepted);
        // A call without answer is told apart from a no; a refused sign-in's message is the
        // screen's.
        QString message;
        if (row.outcome == R::failed)
            message = QStringLiteral("The server cannot be reached");
        else if (row.operation == O::restorePassword && row.outcome == R::refused)
            message = QStringLiteral("Supply valid restore credentials...");
        const ZTSnackbar *shown = ZTSnackbar::current(&m_window);
        // The message is empty where no snackbar should show, so this line also catches one that
        // appears without reason.
        EXPECT_EQ(shown ? shown->text() : QString(), message);
        if (shown) {
            EXPECT_EQ(shown->icon(), ZTControlIcons::error);
            EXPECT_EQ(shown->background(), QColor::fromRgba(0xFFFF0000u));
        }

        const QList<RecordedRequest> calls = emailCalls(method);
        // A single call holds for the failing answers too: an operation does not try again by
        // itself.
        ASSERT_EQ(calls.size(), 1);
        const RecordedRequest &call = calls.front();
        const auto sent = [&](const char16_t *name) { return call.argument(name).toString(); };
        switch (row.operation) {
        case O::signIn:
            EXPECT_EQ(sent(u"email"), email);
            EXPECT_EQ(sent(u"password"), typed);
            break;
        case O::createAccount:
            // The model keeps the user name as typed, " Ann B ", so the outer spaces are taken off
            // on the way to the server.
            EXPECT_EQ(sent(u"userName"), QStringLiteral("Ann B"));
            EXPECT_EQ(sent(u"email"), email);
            EXPECT_EQ(sent(u"password"), typed);
            break;
        case O::confirmAccount:
            EXPECT_EQ(sent(u"email"), email);
            EXPECT_EQ(sent(u"verificationCode"), code);
            break;
        case O::restorePassword:
            EXPECT_EQ(sent(u"email"), email);
            // The reset starts again without code.
            EXPECT_EQ(model->code(), QString());
            break;
        case O::confirmRestore:
            EXPECT_EQ(sent(u"verificationCode"), code);
            EXPECT_EQ(sent(u"password"), typed);
            break;
        }
        // The session is shared by all rows. Left signed in, it would spoil the check for a
        // signed-in account in the next one.
        if (m_session->hasSignedInAccount())
            runTask(m_session->signOutThisDevice());
    }
}

// A new user through the forms: the account request, its mailed code, the first sign-in; then
// a forgotten password, its code and the new password.
TEST_F(LoginDialogModelTest, AnAccountAndANewPasswordThroughTheForms)
{
    const QString email = QStringLiteral("eve@noord.example");
    const QString first = QStringLiteral("First-Pass-42");
    const QString second = QStringLiteral("Second-Pass-43");
    auto model = makeModel();
    ZTLoginDialogController &controller = model->controller();
    // Gives the code of the newest mail, and a null text when there is none, so a mail that was
    // not sent shows as a refused code and not as a read past the end of the list.
    const auto mailedCode = [&] {
        return m_server.mails().isEmpty() ? QString() : m_server.mails().last().code;
    };

    model->setForm(Forms::create);
    model->setUsername(QStringLiteral("eve"));
    model->setEmail(QStringLiteral(" Eve@Noord.example"));
    model->setPassword(first);
    EXPECT_EQ(runTask(controller.doCreateAccount(m_busy)), ZTLoginOutcome::accepted);
    EXPECT_EQ(model->form(), Forms::confirmCreate);
    EXPECT_EQ(model->password(), QString());
    // The code exists once the request before has ended, so it is read here and not at the start.
    model->setCode(mailedCode());
    EXPECT_EQ(runTask(controller.doConfirmAccount(m_busy)), ZTLoginOutcome::accepted);
    EXPECT_EQ(model->form(), Forms::login);
    EXPECT_EQ(model->email(), email); // kept for the sign-in
    // Typed again, because the operation before left the password empty; the e-mail was kept and
    // needs no second entry.
    model->setPassword(first);
    EXPECT_EQ(runTask(controller.doSignIn(m_busy)), ZTLoginOutcome::accepted);
    ASSERT_TRUE(m_session->signedInUser().has_value());
    EXPECT_EQ(m_session->signedInUser()->email, email);
    // Ends the session, so that the sign-ins after the reset are judged by their own password.
    runTask(m_session->signOutThisDevice());

    // The e-mail is not entered again: the reset uses the one the model still holds from the
    // account creation.
    model->setForm(Forms::reset);
    EXPECT_EQ(runTask(controller.doRestorePassword(m_busy, ApplicationText(ZTTextLanguage::en))),
              ZTLoginOutcome::accepted);
    EXPECT_EQ(model->form(), Forms::confirmReset);
    model->setCode(mailedCode());
    model->setPassword(second);
    EXPECT_EQ(runTask(controller.doConfirmRestorePassword(m_busy)), ZTLoginOutcome::accepted);
    EXPECT_EQ(model->form(), Forms::login);
    // The old password has to be refused before the new one is tried; an accepted new one alone
    // would not show that the old one has stopped working.
    model->setPassword(first);
    EXPECT_EQ(runTask(controller.doSignIn(m_busy)), ZTLoginOutcome::refused);
    model->setPassword(second);
    EXPECT_EQ(runTask(controller.doSignIn(m_busy)), ZTLoginOutcome::accepted);
    runTask(m_session->signOutThisDevice());
    EXPECT_EQ(m_busy.count(), 0);
}

// The reset-code request picks its message in the texts' language when it starts; an
// unreachable server is told in the client's language.
TEST_F(LoginDialogModelTest, TheSnackbarsSpeakTheTextsLanguage)
{
    // Sets the language for the message about the unreachable server. TearDown() puts the former
    // locale back.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    struct Row
    {
        const char *name;
        bool reachable;
        QString shown;
    };
    const Row rows[] = {
        {"unknown address", true, QStringLiteral("Voer valide herstel gegevens in...")},
        {"unreachable", false, QStringLiteral("De server is niet bereikbaar")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The script stays in place once set, so the unreachable row has to come after the one
        // that needs the server's own answer.
        if (!row.reachable)
            m_server.setReply(kEmailEndpoint, QStringLiteral("initiatePasswordReset"),
                              answers::status(503));
        auto model = makeModel();
        model->setForm(Forms::reset);
        model->setEmail(QStringLiteral("nobody@noord.example"));
        // The texts are handed over here, and the refused address is told in their language,
        // whereas the message about the server is not taken from a text the test passes in.
        runTask(model->controller().doRestorePassword(m_busy, ApplicationText(ZTTextLanguage::nl)));
        const ZTSnackbar *shown = ZTSnackbar::current(&m_window);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), row.shown);
    }
}

TEST_F(LoginDialogModelTest, ABlockedSignInLeavesNoLiveKey)
{
    auto model = makeModel();
    model->setEmail(kBlockedEmail);
    model->setPassword(kAnnPassword);
    EXPECT_EQ(runTask(model->controller().doSignIn(m_busy)), ZTLoginOutcome::refused);
    EXPECT_FALSE(m_session->hasSignedInAccount());
    // The password is right, so the block alone refuses the sign-in. It is not enough that the
    // client has no account: no key may remain usable on the server either.
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
}

TEST_F(LoginDialogModelTest, AValueNeverEnteredIsSentEmpty)
{
    const Operation operations[] = {Operation::signIn, Operation::createAccount,
                                    Operation::confirmAccount, Operation::restorePassword,
                                    Operation::confirmRestore};
    for (Operation operation : operations) {
        const QString method = methodOf(operation);
        SCOPED_TRACE(method.toStdString());
        auto model = makeModel();
        // No setter was called, so the fields have no value at all. The server still gets a
        // complete call and refuses it.
        EXPECT_EQ(runTask(runOperation(operation, *model, m_busy)), ZTLoginOutcome::refused);
        EXPECT_EQ(m_busy.count(), 0);
        const QList<RecordedRequest> calls = emailCalls(method);
        // One call per method without clearing the records in between, because the five operations
        // use five different methods.
        ASSERT_EQ(calls.size(), 1);
        const QStringList names = calls.front().argumentNames();
        // With no arguments the loop below would check nothing and pass.
        EXPECT_FALSE(names.isEmpty());
        for (const QString &name : names) {
            // Not one of the form's values, so it is not expected to be empty.
            if (name == u"method")
                continue;
            SCOPED_TRACE(name.toStdString());
            // The type is checked as well as the text: the value has to be sent as an empty string
            // and not as a null.
            EXPECT_TRUE(calls.front().argument(name).isString());
            EXPECT_EQ(calls.front().argument(name).toString(), QString());
        }
    }
}

// The dialog may close while an operation runs: in the wait, or while the call is out. The
// operation still ends, gives the busy count back, and touches nothing of the model.
TEST_F(LoginDialogModelTest, TheModelMayGoAwayWhileAnOperationRuns)
{
    // Only the reset call stalls. A sign-in gets the server's real answer, so it may succeed
    // although its model is gone.
    m_server.setReply(kEmailEndpoint, QStringLiteral("initiatePasswordReset"), answers::stall());
    struct Row
    {
        const char *name;
        Operation operation;
        bool inTheCall;
    };
    const Row rows[] = {
        {"sign-in, in the wait", Operation::signIn, false},
        {"sign-in, in the call", Operation::signIn, true},
        {"reset code, in the wait", Operation::restorePassword, false},
        {"reset code, in a stalled call", Operation::restorePassword, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.clearRequests();
        auto model = makeModel(600ms);
        model->setEmail(kAnnEmail);
        model->setPassword(kAnnPassword);
        bool done = false;
        // The operation starts here and returns at its first suspension, in the wait. The pointers
        // to busy and done stay valid until the end of the row, while the model is meant to go
        // before.
        QCoro::Task<void> running = runAndMark(row.operation, model.get(), &m_busy, &done);
        if (row.inTheCall) {
            const QString method = methodOf(row.operation);
            // Once the request is at the server the wait is over and the operation is suspended in
            // its call. Without this step the model is destroyed inside the wait of 200 ms.
            ASSERT_TRUE(waitUntil([&] { return !emailCalls(method).isEmpty(); }));
        }
        model.reset();
        // The stalled reset ends through its time-out of 600 ms; the other rows end with the
        // server's answer.
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_EQ(m_busy.count(), 0);
        // A sign-in that outlived its model may have signed ann in; the next row should start
        // without an account.
        if (m_session->hasSignedInAccount())
            runTask(m_session->signOutThisDevice());
    }
}

TEST_F(LoginDialogModelTest, NoRecordHoldsThePassword)
{
    const QString typed = QStringLiteral("Log-Me-Not-0815");
    // Makes one of the operations fail, so the records of a failed call are searched as well.
    m_server.setReply(kEmailEndpoint, QStringLiteral("resetPassword"), answers::status(503));
    testing::CapturedLog log;
    const Operation operations[] = {Operation::signIn, Operation::createAccount,
                                    Operation::confirmRestore};
    for (Operation operation : operations) {
        // One password is wrong for ann and the other is hers, so both a refused and an accepted
        // sign-in are among the records.
        for (const QString &password : {typed, kAnnPassword}) {
            auto model = makeModel();
            // Before the password, which a change of form would empty; the search would then look
            // for a text that was not in use.
            model->setForm(formOf(operation));
            model->setEmail(kAnnEmail);
            model->setCode(QStringLiteral("4711"));
            model->setPassword(password);
            runTask(runOperation(operation, *model, m_busy));
        }
    }
    runTask(m_session->signOutThisDevice());
    // An empty log would pass the search below without proving anything.
    ASSERT_FALSE(log.records.empty());
    for (const LogRecord &record : log.records) {
        EXPECT_FALSE(record.message.contains(typed)) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains(kAnnPassword)) << record.message.toStdString();
    }
}

TEST(LoginTexts, FollowTheLanguageOfTheClientTexts)
{
    // Holds the default locale at the start. This test has no fixture to restore it, so it does so
    // itself after the loop.
    const QLocale before;
    struct Row
    {
        QLocale locale;
        // A pointer to a member function, so each row can name the text it checks and the loop
        // calls it on the current texts.
        ApplicationText::Member text;
        QString shown;
    };
    // The country makes no difference: Belgian Dutch and British English get the same texts as the
    // Netherlands and the United States.
    const Row rows[] = {
        {QLocale(QLocale::Dutch, QLocale::Netherlands), &ApplicationText::loginServerUnreachable,
         QStringLiteral("De server is niet bereikbaar")},
        {QLocale(QLocale::English, QLocale::UnitedStates), &ApplicationText::loginServerUnreachable,
         QStringLiteral("The server cannot be reached")},
        {QLocale(QLocale::Dutch, QLocale::Belgium), &ApplicationText::loginRestoreFailed,
         QStringLiteral("Voer valide herstel gegevens in...")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), &ApplicationText::loginFailed,
         QStringLiteral("Supply valid credentials...")},
    };
    for (const Row &row : rows) {
        QLocale::setDefault(row.locale);
        // current() is called after the locale was changed, so each row reads the texts for its
        // own language.
        EXPECT_EQ((ApplicationText::current().*row.text)(), row.shown)
            << row.locale.name().toStdString();
    }
    QLocale::setDefault(before);
    // The Dutch instructions keep their spelling.
    EXPECT_TRUE(ApplicationText(ZTTextLanguage::nl)
                    .loginConfirmResetInstructions()
                    .contains(u"1 hoodfletter, 1 cijfer"));
    EXPECT_TRUE(ApplicationText(ZTTextLanguage::en).maintenanceStarted().contains(u'\n'));
}

} // namespace
} // namespace zt
