/*
 * Signs an account in against a scripted tenant server, runs the sign-in bootstrap and checks what
 * reached the server, the event bus and the user model. The tests call makeBootstrap() and then
 * signInAndConnect(), which signs in, waits for the status connection and schedules the run;
 * tenant script and bus listeners have to be in place before that. One parameterized test walks
 * the branches of kBootstrapCases, while the plain ones cover a sign-out midway, a cancel during
 * the first wait and the contents of the log. The work is asynchronous, so what must happen is
 * polled for, and what must not happen is checked after events have run for a fixed time.
 */
#include "core/composition/zt_provide_core.h"
#include "core/models/zt_user_info_model.h"
#include "core/session/zt_sign_in_bootstrap.h"
#include "l10n/corvane_text.h"
#include "pkg_core/log_ring_buffer.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "tenant_fixture.h"
#include "zt_captured_log.h"

namespace zt {
namespace {

// The sign-in start over the stores the program composes, without a window: the account signs
// in and the status connection comes up as the root controller would do it.
class SignInBootstrapTest : public TenantTest
{
protected:
    // The bootstrap was built from the scope, and the scope's stores from the client, session and
    // bus of the base fixture, so they are dropped in the reverse order before the base tears
    // down.
    void TearDown() override
    {
        m_bootstrap.reset();
        m_scope.reset();
        TenantTest::TearDown();
    }

    // Only the first wait can be chosen; the two later delays stay at 10 ms, so the fixed 200 ms
    // in which the tests let events run is far longer than they are.
    void makeBootstrap(std::chrono::milliseconds wait = std::chrono::milliseconds(10))
    {
        const ZTCoreDeps deps{.client = *m_client,
                              .sessionManager = *m_session,
                              .bus = m_bus,
                              .configuration = *m_configuration};
        m_scope = std::make_unique<ZTProvider>();
        provideConfiguration(*m_scope, deps);
        provideStores(*m_scope, deps);
        ZTSignInBootstrapOptions options;
        options.delays = {.bootstrap = wait,
                          .signedIn = std::chrono::milliseconds(10),
                          .developmentData = std::chrono::milliseconds(10)};
        // Comes back as the emailDomain of the customer that is inserted on an empty server.
        options.makerMailDomain = QStringLiteral("maker.example");
        m_bootstrap = std::make_unique<ZTSignInBootstrap>(
            ZTSignInBootstrapDeps::fromScope(*m_scope, deps), std::move(options));
    }
    // Has to follow makeBootstrap(), since it schedules on m_bootstrap. If the connection does not
    // come up in 20 seconds, the ASSERT leaves this helper before schedule(), and nothing is
    // bootstrapped.
    void signInAndConnect()
    {
        signIn();
        // Not awaited: the wait below lets the connection come up while it polls connected().
        detach(m_client->statusConnection().open(), "open the connection");
        ASSERT_TRUE(waitUntil([&] { return connected(); }, 20'000));
        m_bootstrap->schedule();
    }
    int runModeCalls() const
    {
        return callCount(QStringLiteral("corvaneApplication"), QStringLiteral("runMode"));
    }

    std::unique_ptr<ZTProvider> m_scope;
    std::unique_ptr<ZTSignInBootstrap> m_bootstrap;
};

// One sign-in against a scripted tenant and what the bootstrap must have done.
struct BootstrapCase
{
    // Also the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<void(TenantScript &)> tenant;
    bool signedIn;                           // SignedInEvent, and the account stays signed in
    // An insert that the tenant refuses is not counted: RefusedCustomerInsertStillSignsIn expects
    // 0.
    int customerInserts;                     // inserts of the maker's customer
    // 0 is a real value here, a user created without a matching customer; nullopt means that no
    // user insert was sent at all. Unlike the count above, this also covers a refused insert, as
    // in RefusedUserInsertSignsOut.
    std::optional<qint64> newUserCustomerId; // a user record created for that customer
    bool developmentData;                    // createDevelopmentData asked (customer 3)
    QString failedStep;                      // the error event's step; empty: none
};

// GoogleTest finds this by its name and parameter type and prints the case name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const BootstrapCase &c, std::ostream *os)
{
    *os << c.name;
}

class SignInBootstrapBranchTest : public SignInBootstrapTest,
                                  public ::testing::WithParamInterface<BootstrapCase>
{};

TEST_P(SignInBootstrapBranchTest, SignInRunsTheBootstrapBranch)
{
    const BootstrapCase &c = GetParam();
    c.tenant(m_tenant);
    // The log capture and both listeners exist before the sign-in, so an event fired early in the
    // run is not missed.
    testing::CapturedLog log(QStringLiteral("ZTSignInBootstrap"));
    HeardOnBus<SignedInEvent> signedIn(m_bus);
    HeardOnBus<SimpleErrorEvent> errors(m_bus);
    makeBootstrap();
    signInAndConnect();

    if (c.signedIn) {
        ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
        EXPECT_TRUE(m_session->hasSignedInAccount());
        EXPECT_TRUE(errors.events.isEmpty());
    } else {
        // The sign-out and the error event are waited for one after the other, so the test does
        // not depend on which of them comes first.
        ASSERT_TRUE(waitUntil([&] { return !m_session->hasSignedInAccount(); }, 20'000));
        ASSERT_TRUE(waitUntil([&] { return !errors.events.isEmpty(); }, 20'000));
        EXPECT_EQ(errors.events.first().message,
                  CorvaneText::current().signInStepFailed(c.failedStep));
        EXPECT_TRUE(log.messages(QStringLiteral("ZTSignInBootstrap"), Level::WARNING)
                        .contains(QStringLiteral("sign-in stopped: ") + c.failedStep));
        // Sign-in works again: no key is left behind, here or at the server.
        ASSERT_TRUE(waitUntil([&] { return m_server.liveKeys().isEmpty(); }, 20'000));
        // Gives a late write of the key time to show up before the store is read.
        runEventsFor(100);
        EXPECT_FALSE(runTask(m_store->get()).has_value());
    }

    // Stops the test on a wrong count, so that first() below is not called on an empty list.
    ASSERT_EQ(m_insertedCustomers.size(), c.customerInserts);
    if (c.customerInserts > 0) {
        EXPECT_EQ(m_insertedCustomers.first().name, QStringLiteral("ZelmoTarrowin"));
        EXPECT_EQ(m_insertedCustomers.first().emailDomain, QStringLiteral("maker.example"));
        EXPECT_EQ(m_insertedCustomers.first().customerId, 0);
    }
    if (c.newUserCustomerId) {
        ASSERT_EQ(m_insertedUsers.size(), 1);
        EXPECT_EQ(m_insertedUsers.first().customerId, *c.newUserCustomerId);
        EXPECT_EQ(m_insertedUsers.first().userInfo, kAccount);
        EXPECT_TRUE(m_insertedUsers.first().active);
    } else {
        EXPECT_TRUE(m_insertedUsers.isEmpty());
    }
    // Both conditions are needed: with a refused insert a record was sent too, but the account is
    // signed out and no user is set.
    if (c.signedIn && c.newUserCustomerId) {
        // The created record was named after the account before it became the user.
        ASSERT_TRUE(m_tenant.user.has_value());
        EXPECT_EQ(m_tenant.user->name, QStringLiteral("ann"));
        ASSERT_TRUE(m_scope->read<ZTUserInfoModel>().user());
        EXPECT_EQ(m_scope->read<ZTUserInfoModel>().user()->id, kNewUserId);
    }

    if (c.developmentData) {
        ASSERT_TRUE(waitUntil([&] { return !m_developmentData.isEmpty(); }, 20'000));
        EXPECT_EQ(m_developmentData, QList<qint64>{3});
    } else {
        const auto runModeAsked = [&] {
            return callCount(QStringLiteral("corvaneApplication"), QStringLiteral("runMode")) > 0;
        };
        // For an existing user the run mode is asked even when no data follows. Waiting for that
        // question shows that the check did run; otherwise an empty m_developmentData could just
        // mean that it had not come that far.
        if (c.signedIn && !c.newUserCustomerId) {
            ASSERT_TRUE(waitUntil(runModeAsked, 20'000));
        }
        runEventsFor(200);
        EXPECT_TRUE(m_developmentData.isEmpty());
        // After a first sign-in or a failed one the check is not reached, so even the run mode
        // stays unasked.
        if (c.newUserCustomerId || !c.signedIn) {
            EXPECT_EQ(callCount(QStringLiteral("corvaneApplication"), QStringLiteral("runMode")),
                      0);
        }
    }
}

// Each row gives the values in the field order of BootstrapCase. In the first, an empty server
// gets one customer insert, the new user belongs to customer 0, and no development data is asked.
const BootstrapCase kBootstrapCases[] = {
    {"EmptyServerGetsTheMakersCustomer",
     [](TenantScript &t) { t.empty = true; },
     true,
     1,
     0,
     false,
     {}},
    {"FirstSignInMatchesTheMailDomain",
     [](TenantScript &t) {
         // The match stands second, so taking the first customer would give 4 instead of the
         // expected 3, and the capitals in its domain must not prevent the match.
         t.customers = {TenantTest::customerOf(4, u"Zuid", u"zuid.example"),
                        TenantTest::customerOf(3, u"Noord", u"Noord.Example")};
     },
     true,
     0,
     3,
     false,
     {}},
    {"FirstSignInWithoutDomainMatchGetsCustomerZero",
     [](TenantScript &t) { t.customers = {TenantTest::customerOf(4, u"Zuid", u"zuid.example")}; },
     true,
     0,
     0,
     false,
     {}},
    {"ExistingUserOffProductionAsksForDevelopmentData",
     [](TenantScript &t) {
         // The user belongs to customer 3, the id that createDevelopmentData must then be asked
         // for.
         t.customers = {TenantTest::customerOf(3, u"Noord", u"noord.example")};
         t.user = TenantTest::existingUser(3);
     },
     true,
     0,
     std::nullopt,
     true,
     {}},
    {"ExistingUserOnProductionAsksNothing",
     [](TenantScript &t) {
         t.customers = {TenantTest::customerOf(3, u"Noord", u"noord.example")};
         t.user = TenantTest::existingUser(3);
         t.runMode = QStringLiteral("production");
     },
     true,
     0,
     std::nullopt,
     false,
     {}},
    {"RefusedCustomerInsertStillSignsIn",
     [](TenantScript &t) {
         t.empty = true;
         t.refuseCustomerInsert = true;
     },
     true,
     0,
     0,
     false,
     {}},
    {"RefusedUserInsertSignsOut", [](TenantScript &t) { t.refuseUserInsert = true; }, false, 0, 0,
     false, QStringLiteral("creating user record")},
    {"FailedLookUpInsertsNothingAndSignsOut",
     [](TenantScript &t) {
         // The tenant does have a user, but the look-up fails. A failure taken for "no such user"
         // would insert a second record, which the nullopt in this row rules out.
         t.failLookup = true;
         t.user = TenantTest::existingUser(3);
     },
     false, 0, std::nullopt, false, QStringLiteral("fetching user by auth id")},
};

// Names each test after its case, so one branch can be run alone with a filter that ends in, say,
// EmptyServerGetsTheMakersCustomer.
INSTANTIATE_TEST_SUITE_P(Branches, SignInBootstrapBranchTest, ::testing::ValuesIn(kBootstrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A sign-out while the user record is looked up: the bootstrap ends at its next step, with no
// user, no loads, no SignedInEvent and no development-data check.
TEST_F(SignInBootstrapTest, ASignOutMidBootstrapStopsIt)
{
    m_tenant.customers = {customerOf(3, u"Noord", u"noord.example")};
    const CorvaneUser user = existingUser(3);
    m_server.setHandler(kUsers, QStringLiteral("findByAuthId"),
                        [this, user](const RecordedRequest &) {
                            // The sign-out starts while the look-up is still unanswered, and the
                            // answer then holds a valid user. The stop therefore comes from the
                            // sign-out and not from a failed look-up.
                            detach(m_session->signOutThisDevice(), "sign out");
                            return json(wire(user));
                        });
    HeardOnBus<SignedInEvent> signedIn(m_bus);
    HeardOnBus<UserInfoEvent> userInfo(m_bus);
    HeardOnBus<SimpleErrorEvent> errors(m_bus);
    makeBootstrap();
    signInAndConnect();

    ASSERT_TRUE(waitUntil([&] { return !m_session->hasSignedInAccount(); }, 20'000));
    ASSERT_TRUE(waitUntil([&] { return !m_bootstrap->isRunning(); }, 20'000));
    runEventsFor(200);
    // Exactly one look-up shows that the bootstrap got as far as the handler above, so the empty
    // results below do not come from a run that never started.
    EXPECT_EQ(callCount(kUsers, QStringLiteral("findByAuthId")), 1);
    EXPECT_FALSE(m_scope->read<ZTUserInfoModel>().user());
    EXPECT_EQ(callCount(kCustomers, QStringLiteral("findById")), 0);
    EXPECT_TRUE(userInfo.events.isEmpty());
    EXPECT_TRUE(signedIn.events.isEmpty());
    EXPECT_TRUE(errors.events.isEmpty());
    EXPECT_EQ(runModeCalls(), 0);
}

// cancel() (a disconnection, a sign-out) during the first wait: nothing is asked.
TEST_F(SignInBootstrapTest, ACancelDuringTheWaitAsksNothing)
{
    m_tenant.empty = true;
    HeardOnBus<SignedInEvent> signedIn(m_bus);
    // Long enough never to pass on a loaded machine: the cancel must stop the wait itself.
    makeBootstrap(std::chrono::seconds(60));
    signInAndConnect();
    // The run counts as running from schedule() on, while it is still in its first wait.
    EXPECT_TRUE(m_bootstrap->isRunning());
    m_bootstrap->cancel();
    EXPECT_FALSE(m_bootstrap->isRunning());
    runEventsFor(200);
    EXPECT_EQ(callCount(kPublic, QStringLiteral("isEmpty")), 0);
    EXPECT_TRUE(signedIn.events.isEmpty());
    // Cancelling ends the bootstrap only; the account stays signed in.
    EXPECT_TRUE(m_session->hasSignedInAccount());
}

// The program log keeps what the console would print; with every logger at FINEST a sign-in and
// its start leave neither the password, nor the session key, nor a key in a URL in it.
TEST_F(SignInBootstrapTest, TheProgramLogOfASignInAtFinestHoldsNoSecret)
{
    LogRingBuffer buffer(100'000);
    buffer.attach();
    const Level previous = Logger::root().level();
    Logger::root().setLevel(Level::FINEST);
    makeBootstrap();
    signInAndConnect();
    ASSERT_TRUE(waitUntil([&] { return !m_bootstrap->isRunning(); }, 20'000));
    runEventsFor(200);
    // Read while the account is still signed in, as the search below needs the live key.
    const QStringList keys = m_server.liveKeys();
    const std::optional<QString> stored = runTask(m_store->get());
    // The root logger is shared by the tests of this process, so its level is put back before the
    // ASSERT lines below, which can leave the test early.
    Logger::root().setLevel(previous);
    buffer.detach();

    // Without a key the inner loop would compare nothing and the test would pass for no reason.
    ASSERT_FALSE(keys.isEmpty());
    ASSERT_GT(buffer.size(), 20); // FINEST reached the buffer
    for (const LogRecord &record : buffer.records()) {
        const QString line = record.loggerName + u' ' + record.message;
        EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1StringView("auth="))) << line.toStdString();
        for (const QString &key : keys)
            EXPECT_FALSE(line.contains(key)) << line.toStdString();
        // Each string contains the empty string, so an empty stored key would fail on the first
        // record.
        if (stored && !stored->isEmpty())
            EXPECT_FALSE(line.contains(*stored)) << line.toStdString();
    }
}

} // namespace
} // namespace zt
