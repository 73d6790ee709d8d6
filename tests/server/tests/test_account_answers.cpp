/*
 * Tests account creation, password reset, sign-in of a blocked account and password generation
 * through a real client against the demo tenant. The mail flows share one pattern: a request makes
 * the server record a mail, lastCode reads the code from it, and a second call spends that code.
 * The last test overrides the server's answers with scripts, runs the same table of calls through
 * each phase and then goes back to the built-in answers. Each test gets its own server and client
 * from the fixture, so mails and keys are counted from zero.
 */
#include "demo_client_fixture.h"

#include "pkg_core/password_strength.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "test_server/test_clients.h"

#include <QSet>

namespace zt {
namespace {

const QString kEmailGroup = QStringLiteral("auth.email");

// The account and password-reset calls of the authentication module, against the demo tenant.
class AccountAnswersTest : public DemoClientTest
{
protected:
    EndpointAuthEmail &email() { return m_client->modules.auth.email; }

    bool requestAccount(const QString &userName, const QString &address, const QString &password)
    {
        return runTask(email().createAccountRequest(userName, address, password));
    }
    // Gives nullopt when the server does not accept the code for that address, and the new account
    // otherwise.
    std::optional<AuthUserInfo> confirmAccount(const QString &address, const QString &code)
    {
        return runTask(email().createAccount(address, code));
    }
    // The code of the last mail, after checking that it went to that address with that kind.
    QString lastCode(const QString &recipient, SentMail::Kind kind)
    {
        // The fatal ASSERT macros need a function that returns void, so an empty mail list is
        // reported with ADD_FAILURE and an early return; last() must not be called on an empty
        // list.
        if (m_server.mails().isEmpty()) {
            ADD_FAILURE() << "no mail";
            return {};
        }
        // Looks at the newest mail alone, so call this right after the request that should have
        // sent it. A later request of either kind would hide that mail.
        const SentMail &mail = m_server.mails().last();
        EXPECT_EQ(mail.recipient, recipient);
        EXPECT_EQ(mail.kind, kind);
        EXPECT_EQ(mail.code.size(), 6);
        return mail.code;
    }
};

TEST_F(AccountAnswersTest, AnAccountRequestIsConfirmedOnceByItsCodeAndThenSignsIn)
{
    const QString address = QStringLiteral("Nieuw@Porvelt.example");
    ASSERT_TRUE(requestAccount(QStringLiteral("Nieuwe"), address, QStringLiteral("Sterk-W8woord")));
    const QString first = lastCode(address, SentMail::Kind::createAccount);
    // Asked again: a new code, and the first one dies.
    ASSERT_TRUE(requestAccount(QStringLiteral("Nieuw"), address, QStringLiteral("Sterk-W8woord!")));
    const QString code = lastCode(address, SentMail::Kind::createAccount);
    ASSERT_NE(code, first);
    EXPECT_FALSE(signIn(address, QStringLiteral("Sterk-W8woord!"))) << "not confirmed yet";

    // Three bad attempts come before the good one: a replaced code, the right code with another
    // address, and a wrong code. The confirmation after them must still work, so a failed attempt
    // may not use up the live code.
    EXPECT_EQ(confirmAccount(address, first), std::nullopt);
    EXPECT_EQ(confirmAccount(QStringLiteral("bas@porvelt.example"), code), std::nullopt)
        << "the code of another address";
    QString wrong = code;
    // Changes the last of the six characters, so the result surely differs from the real code:
    // 123457 becomes 123450, and 123450 becomes 123451.
    wrong[5] = code[5] == u'0' ? u'1' : u'0';
    EXPECT_EQ(confirmAccount(address, wrong), std::nullopt) << "a wrong code";
    const std::optional<AuthUserInfo> created =
        confirmAccount(QStringLiteral("nieuw@porvelt.example"), code);
    ASSERT_TRUE(created);
    // The name comes from the second request, not the "Nieuwe" of the first, so asking again
    // replaces the waiting data along with the code.
    EXPECT_EQ(created->userName, u"Nieuw");
    // The address was confirmed in lower case, yet the account keeps the spelling of the request.
    // The lookup ignores case while the stored text stays as typed.
    EXPECT_EQ(created->email, address);
    EXPECT_FALSE(created->blocked);
    ASSERT_TRUE(created->id);
    EXPECT_GT(*created->id, 106) << "a new id, after the demo accounts";
    EXPECT_EQ(confirmAccount(address, code), std::nullopt) << "a used code";

    ASSERT_TRUE(signIn(QStringLiteral("nieuw@porvelt.example"), QStringLiteral("Sterk-W8woord!")));
    EXPECT_EQ(runTask(m_client->modules.auth.status.getUserInfo())->id, created->id);
    EXPECT_FALSE(requestAccount(QStringLiteral("Again"), address, QStringLiteral("pw")))
        << "the e-mail is taken now";
    // One mail for each of the two accepted requests; the refused third one must not add any.
    EXPECT_EQ(m_server.mails().size(), 2);
}

TEST_F(AccountAnswersTest, AnAccountRequestWithABlankValueOrATakenEmailIsRefused)
{
    struct Row
    {
        const char *userName;
        const char *email;
        const char *password;
    };
    // Each blank row spoils one field and leaves the others filled, so a refusal points at that
    // field. Spaces and a tab count as blank. The rows with a taken address have no blank field,
    // and the one in capitals shows that the comparison ignores case.
    const Row rows[] = {
        {"", "new@porvelt.example", "pw"},
        {"  ", "new@porvelt.example", "pw"},
        {"New", "", "pw"},
        {"New", " ", "pw"},
        {"New", "new@porvelt.example", ""},
        {"New", "new@porvelt.example", "\t"},
        {"Anna", "anna@porvelt.example", "pw"},
        {"Anna", "ANNA@porvelt.example", "pw"},
        {"Bram", "bram@porvelt.example", "pw"}, // blocked, still taken
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.userName) + "/" + row.email + "/" + row.password);
        EXPECT_FALSE(requestAccount(QString::fromLatin1(row.userName),
                                    QString::fromLatin1(row.email),
                                    QString::fromLatin1(row.password)));
    }
    // The mail list covers the whole test, so one look after the loop proves that none of the rows
    // sent a mail.
    EXPECT_TRUE(m_server.mails().isEmpty());
}

TEST_F(AccountAnswersTest, APasswordResetTakesOneLiveCodeAndChangesThePassword)
{
    // An unknown address is answered with false and gets no mail.
    EXPECT_FALSE(runTask(email().initiatePasswordReset(QStringLiteral("nobody@porvelt.example"))));
    EXPECT_TRUE(m_server.mails().isEmpty());

    const QString anna = QStringLiteral("anna@porvelt.example");
    ASSERT_TRUE(runTask(email().initiatePasswordReset(QStringLiteral("Anna@Porvelt.example"))));
    // The request spelled the address with capitals, but the mail is expected at the account's own
    // spelling.
    const QString first = lastCode(anna, SentMail::Kind::resetPassword);
    ASSERT_TRUE(runTask(email().initiatePasswordReset(anna)));
    const QString code = lastCode(anna, SentMail::Kind::resetPassword);
    const QString password = QStringLiteral("Nieuw-W8woord");

    EXPECT_FALSE(runTask(email().resetPassword(first, password))) << "replaced by the newer code";
    EXPECT_FALSE(runTask(email().resetPassword(QString(), password)));
    EXPECT_FALSE(runTask(email().resetPassword(code, QStringLiteral("  ")))) << "a blank password";
    // The replaced code, the empty code and the blank password were all refused before this, and
    // none of them may have spent the live code. This call does spend it, which the next one
    // checks.
    ASSERT_TRUE(runTask(email().resetPassword(code, password))) << "the code lived on";
    EXPECT_FALSE(runTask(email().resetPassword(code, QStringLiteral("Other-W8woord"))))
        << "a used code";

    // The reset must replace the password: the old one stops working, and the new one is the one
    // from the accepted call, not from the refused call after it.
    EXPECT_FALSE(signIn(anna, QStringLiteral("demo-anna-102")));
    EXPECT_TRUE(signIn(anna, password));

    // An account code does not reset a password, nor a reset code confirm an account.
    ASSERT_TRUE(runTask(email().initiatePasswordReset(anna)));
    // Both crossed codes are fresh and unused when they are tried, so neither refusal can be put
    // down to a spent or replaced code.
    const QString resetCode = lastCode(anna, SentMail::Kind::resetPassword);
    EXPECT_EQ(confirmAccount(anna, resetCode), std::nullopt);
    ASSERT_TRUE(requestAccount(QStringLiteral("Nieuw"), QStringLiteral("nieuw@porvelt.example"),
                               QStringLiteral("pw")));
    EXPECT_FALSE(runTask(email().resetPassword(
        lastCode(QStringLiteral("nieuw@porvelt.example"), SentMail::Kind::createAccount),
        password)));
}

// A blocked account signs in: the server answers its key and its user info marked blocked.
TEST_F(AccountAnswersTest, ABlockedAccountSignsInMarkedBlocked)
{
    const AuthenticationResponse blocked = runTask(m_client->modules.auth.email.authenticate(
        QStringLiteral("bram@porvelt.example"), QStringLiteral("demo-bram-106")));
    EXPECT_TRUE(blocked.success);
    EXPECT_TRUE(blocked.key && blocked.keyId);
    ASSERT_TRUE(blocked.userInfo);
    EXPECT_TRUE(blocked.userInfo->blocked);
    EXPECT_EQ(blocked.userInfo->id, 106);
    // The blocked account gets a real live key, the same as the response reports.
    EXPECT_EQ(m_server.liveKeys().size(), 1);

    // With a wrong password the same account gets no user info, so the blocked mark is shown only
    // after the right one.
    const AuthenticationResponse wrong = runTask(m_client->modules.auth.email.authenticate(
        QStringLiteral("bram@porvelt.example"), QStringLiteral("wrong")));
    EXPECT_FALSE(wrong.success);
    EXPECT_EQ(wrong.failReason, AuthFailReason::invalidCredentials);
    EXPECT_FALSE(wrong.userInfo);
}

TEST_F(AccountAnswersTest, GeneratedPasswordsAreStrongAndOfTheAskedLength)
{
    // Collects the passwords of all lengths together: 4 lengths of 20 passwords each must give 80
    // different entries.
    QSet<QString> seen;
    for (const qint64 length : {10, 12, 16, 64}) {
        SCOPED_TRACE(length);
        for (int i = 0; i < 20; ++i) {
            // Uses the generic call because the client's own generatePassword is called without a
            // length and yields ten characters.
            const QString password = runTask(m_client->call<QString>(
                QStringLiteral("corvanePublicApi"), QStringLiteral("generatePassword"),
                JsonMap::create({{QStringLiteral("length"), length}})));
            EXPECT_EQ(password.size(), length);
            // The strength is optional, so it has to be asserted before it is read. The comparison
            // accepts strong and anything ranked above it.
            const std::optional<PasswordStrength> strength = PasswordStrengths::calculate(password);
            ASSERT_TRUE(strength);
            EXPECT_GE(*strength, PasswordStrength::strong) << password.toStdString();
            seen.insert(password);
        }
    }
    EXPECT_EQ(seen.size(), 80) << "no password twice";
    // The client's own call asks for ten.
    EXPECT_EQ(runTask(m_client->corvanePublicApi.generatePassword()).size(), 10);
    // Short ones still mix the classes as far as they can.
    const QString four = runTask(m_client->call<QString>(
        QStringLiteral("corvanePublicApi"), QStringLiteral("generatePassword"),
        JsonMap::create({{QStringLiteral("length"), qint64(4)}})));
    EXPECT_EQ(four.size(), 4);
    EXPECT_TRUE(std::any_of(four.cbegin(), four.cend(), [](QChar c) { return c.isDigit(); }));
    EXPECT_TRUE(std::any_of(four.cbegin(), four.cend(), [](QChar c) { return c.isUpper(); }));
    // Lengths of zero, below zero and 257 must come back as the typed server error, not as an
    // empty or shortened password. With 64 accepted above, the upper limit lies somewhere from 64
    // to 256.
    for (const qint64 length : {0, -1, 257}) {
        EXPECT_THROW(runTask(m_client->call<QString>(
                         QStringLiteral("corvanePublicApi"), QStringLiteral("generatePassword"),
                         JsonMap::create({{QStringLiteral("length"), length}}))),
                     CorvaneException)
            << length;
    }
}

// The describe overloads must stand above the template described: for bool and QString the
// compiler finds just those declared before it, as these types do not lead it to this namespace.
QString describe(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString describe(const std::optional<AuthUserInfo> &account)
{
    return account ? QStringLiteral("account") : QStringLiteral("null");
}
QString describe(const AuthenticationResponse &response)
{
    return response.success ? QStringLiteral("signed in") : QStringLiteral("refused");
}
// The text is a random password, so its length is the one thing a table can predict.
QString describe(const QString &text)
{
    return QStringLiteral("%1 characters").arg(text.size());
}

// The call's answer, in words.
template <class T>
QCoro::Task<QString> described(QCoro::Task<T> task)
{
    // The task is taken by value and so lives in this coroutine's own frame until it has finished.
    // A reference would dangle, since the callers pass a temporary.
    const T value = co_await std::move(task);
    co_return describe(value);
}

// The scripts of the server reach these calls as any other: failures for the next calls, a
// stall until the client gives up, and afterwards the built-in answer again.
TEST_F(AccountAnswersTest, ScriptsFailAndStallEachAccountCall)
{
    struct Row
    {
        QString endpoint;
        QString method;
        // Takes the client as an argument, so one row can run on the fixture's patient client and
        // on the impatient one below.
        std::function<QCoro::Task<QString>(Client &)> call;
        QString answer; // the built-in one
    };
    const QString anna = QStringLiteral("anna@porvelt.example");
    // The rows with code "1" expect a refusal, null or false, because a mailed code has six
    // characters and cannot be equal to it.
    const QList<Row> rows = {
        {kEmailGroup, QStringLiteral("authenticate"),
         [anna](Client &c) {
             return described(
                 c.modules.auth.email.authenticate(anna, QStringLiteral("demo-anna-102")));
         },
         QStringLiteral("signed in")},
        {kEmailGroup, QStringLiteral("createAccountRequest"),
         [](Client &c) {
             return described(c.modules.auth.email.createAccountRequest(
                 QStringLiteral("Nu"), QStringLiteral("nu@porvelt.example"), QStringLiteral("p")));
         },
         QStringLiteral("true")},
        {kEmailGroup, QStringLiteral("createAccount"),
         [](Client &c) {
             return described(c.modules.auth.email.createAccount(
                 QStringLiteral("nu@porvelt.example"), QStringLiteral("1")));
         },
         QStringLiteral("null")},
        {kEmailGroup, QStringLiteral("initiatePasswordReset"),
         [anna](Client &c) { return described(c.modules.auth.email.initiatePasswordReset(anna)); },
         QStringLiteral("true")},
        {kEmailGroup, QStringLiteral("resetPassword"),
         [](Client &c) {
             return described(
                 c.modules.auth.email.resetPassword(QStringLiteral("1"), QStringLiteral("p")));
         },
         QStringLiteral("false")},
        {QStringLiteral("corvanePublicApi"), QStringLiteral("generatePassword"),
         [](Client &c) { return described(c.corvanePublicApi.generatePassword()); },
         QStringLiteral("10 characters")},
    };
    // A client that gives up on a stalled call soon; the stalled calls run side by side.
    Client::Options options;
    // Replaces the fixture's ten seconds for this client only, so a stalled call ends after about
    // 300 ms.
    options.timeouts.answer = std::chrono::milliseconds(300);
    Client impatient(
        m_server.address(), folderKeyStore(m_folder.path()),
        [](const std::exception &, const QString &) {}, options);
    for (const Row &row : rows) {
        // Each method is given two failures in order, a typed exception and then a plain 503, with
        // the stall as its reply once those are used up. The loops below depend on that order.
        m_server.setAnswerSequence(row.endpoint, row.method,
                                   {answers::serverException(CorvaneException(
                                        CorvaneExceptionEnum::unknown, QStringLiteral("down"))),
                                    answers::status(503)});
        m_server.setReply(row.endpoint, row.method, answers::stall());
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.method.toStdString());
        EXPECT_THROW(runTask(row.call(*m_client)), CorvaneException);
        // The 503 carries no typed exception, so any error type will do here.
        EXPECT_ANY_THROW(runTask(row.call(*m_client)));
    }
    // QCoro tasks start when they are created, so all six calls are under way before the first is
    // awaited. The wait is then near 300 ms instead of 6 x 300 = 1800 ms.
    std::vector<QCoro::Task<QString>> stalled;
    for (const Row &row : rows)
        stalled.push_back(row.call(impatient));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].method.toStdString());
        EXPECT_ANY_THROW(runTask(std::move(stalled[i])));
    }
    // Both steps must come before the last loop, which expects the built-in answers and would
    // otherwise run into the stalls.
    m_server.clearScripts();
    m_served->install();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.method.toStdString());
        EXPECT_EQ(runTask(row.call(*m_client)), row.answer);
        // The exception, the 503, the stall and the built-in answer make four calls. A fifth would
        // mean that a client had repeated a failed call by itself.
        EXPECT_EQ(m_server.calls(row.endpoint, row.method).size(), 4);
    }
}

} // namespace
} // namespace zt
