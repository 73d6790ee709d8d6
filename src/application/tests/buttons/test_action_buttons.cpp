/*
 * Presses the logout button and the user-record edit button with simulated mouse clicks and judges
 * them by what reaches a loopback server, the session manager, the event bus and the log. One
 * fixture signs a root user in, builds the model on that session and publishes both through a
 * provider on a shown screen, where the buttons look up their services. Table rows within a test
 * share this fixture, so a row clears the lock table and the recorded requests before its click.
 * Answers scripted on the server then steer the button down one path, and the recorded calls show
 * which path it took.
 */
#include "../../../core/tests/models/user_info/user_info_fixture.h"

#include "application/buttons/zt_dialog_buttons.h"
#include "application/buttons/zt_logout_button.h"
#include "core/services/entity_lock_service.h"
#include "core/session/zt_session_manager.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"
#include "test_server/served_fixtures.h"
#include "test_server/test_clients.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "zt_captured_log.h"
#include "zt_context_at.h"

#include <QLocale>
#include <QPointer>
#include <QTest>

namespace zt {
namespace {

using namespace std::chrono_literals;

const QString kActionLocks = QStringLiteral("corvaneEntityLocks");
// The ids differ on purpose: customer 1, user record 701 and account 101 cannot be swapped in a
// request without failing the argument checks.
constexpr qint64 kActionRootCustomer = 1;
constexpr qint64 kActionRootUser = 701;

// A stand-in for the dialogs the buttons open: it answers "done" when told to.
class ActionButtonsDialog final : public ZTDialog
{
public:
    ActionButtonsDialog()
        : ZTDialog(Params{.width = 300})
        , m_answer(this)
    {}
    // The answer is a member of the dialog, so a reference or pointer to it is good only while the
    // dialog lives.
    ZTModalAnswer<QString> &answer() { return m_answer; }

private:
    ZTModalAnswer<QString> m_answer;
};

// The demo tenant's root user signed in on this device over a loopback server: the session
// manager, the user-info model with that user's record, the bus and the dialog makers,
// provided above a shown screen.
class ActionButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp skips the test body, but TearDown still runs, possibly with
        // an empty m_model; resetting an empty pointer does nothing.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
        // Installed before the model is built, and for account 101, the same number setRootUser()
        // writes into the user record.
        m_server.setResult(user_info_test::kUsers, QStringLiteral("findUserInfoByAuthId"),
                           user_info_test::accountJson(101, QStringLiteral("root")));
        // Patient enough for a loaded sanitizer run; a stalled call ends with this.
        m_client = std::make_unique<Client>(
            m_server.address(), folderKeyStore(m_folder.path()),
            [this](const std::exception &, const QString &) { ++m_failedCalls; },
            clientOptionsWithin(2s));
        m_sessions = std::make_unique<ZTSessionManager>(*m_client);
        ASSERT_TRUE(
            runTask(m_sessions->signInWithEmail(QStringLiteral("root@zelmo-tarrowin.example"),
                                                QStringLiteral("demo-root-101")))
                .success);
        // Customer 1 is the root user's own. Customer 2 exists so that the impersonation test has
        // someone else to work for.
        m_customers.put(
            user_info_test::makeCustomer(kActionRootCustomer, QStringLiteral("ZelmoTarrowin")));
        m_customers.put(user_info_test::makeCustomer(2, QStringLiteral("Porvelt")));
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, *m_sessions, m_bus, m_configuration,
                                                    nullptr, m_customers);
        // The provider is a child of the screen and goes with it. It is handed plain pointers to
        // fixture members, so those members remain owned by the fixture.
        auto *scope = new ZTProvider(&m_screen);
        scope->provideExternal<ZTEventBus>(&m_bus);
        scope->provideExternal<Client>(m_client.get());
        // The lambda captures the raw client pointer, so it and the service it makes depend on
        // m_client staying alive.
        scope->provide<IEntityLockService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<EntityLockService>(*client);
        });
        scope->provideExternal<ZTSessionManager>(m_sessions.get());
        scope->provideExternal<ZTUserInfoModel>(m_model.get());
        scope->provideExternal<ZTDialogFactories>(&m_factories);
        // A dialog made here is noted in m_dialogs, which is how a test learns that the settings
        // were opened.
        m_factories.userSettings = [this] { return makeDialog(); };
        m_screen.resize(800, 600);
        m_screen.show();
        // Fixes the language, so the English texts expected below do not depend on the machine's
        // settings.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    }

    void TearDown() override
    {
        QLocale::setDefault(m_savedLocale);
        // Buttons on the stack are already gone when the test body has returned. This catches heap
        // buttons left on the screen when an assertion ended a row early, and it has to come
        // before the model they may use is reset.
        qDeleteAll(m_screen.findChildren<ZTButton *>(Qt::FindDirectChildrenOnly));
        // Gives pending events a chance to run while the model still exists.
        runEventsFor(50);
        m_model.reset();
        drainMicrotasks();
    }

    // Gives the model a complete record: user 701 of customer 1, tied to account 101. Without this
    // call the model stays invalid, which the test without a user record relies on.
    void setRootUser()
    {
        CorvaneUser user = user_info_test::makeUser(kActionRootUser, kActionRootCustomer);
        user.userInfo = 101;
        runTask(m_model->set(std::make_shared<const CorvaneUser>(std::move(user))));
        drainMicrotasks();
        ASSERT_TRUE(m_model->isValid());
    }

    // Returns the dialog together with a pointer into it. The fixture keeps only a guarded pointer
    // and does not delete the dialog.
    ZTMadeDialog makeDialog()
    {
        auto *dialog = new ActionButtonsDialog();
        m_dialogs.append(dialog);
        return {dialog, &dialog->answer()};
    }

    // Where that method's first call is in the recorded requests, or -1.
    qsizetype indexOf(const QString &method) const
    {
        const QList<RecordedRequest> &requests = m_server.requests();
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (requests[i].method == method)
                return i;
        }
        return -1;
    }
    // Matches on the method name alone, whatever the endpoint, over the requests since the last
    // clearRequests().
    qsizetype countOf(const QString &method) const
    {
        return std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
                             [&](const RecordedRequest &r) { return r.method == method; });
    }

    // Members are destroyed in reverse order, so this order matters: the screen with its provider
    // goes first, then the sessions, then the client they refer to, and last the server and the
    // folder that holds the client's keys.
    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<Client> m_client;
    // Only ever rises, so a row compares it with the value it had at its own start.
    int m_failedCalls = 0;
    std::unique_ptr<ZTSessionManager> m_sessions;
    ZTEventBus m_bus;
    user_info_test::FakeConfiguration m_configuration;
    user_info_test::FakeProvider<CorvaneCustomer> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    ZTDialogFactories m_factories;
    // An entry turns null when its dialog is deleted but stays in the list, so the size still
    // tells how many were opened.
    QList<QPointer<ActionButtonsDialog>> m_dialogs;
    QWidget m_screen;
    // A default-constructed QLocale takes the current default, so this holds the locale from
    // before SetUp changed it.
    QLocale m_savedLocale;
};

// Whatever the release answers, the device signs out after it: the release first, for the
// model's customer and user, then the sign-out. The button waits for the answer (a failed or
// timed-out call ends the wait) but no longer than its own time-out. It is disabled while it
// runs, so a second press does nothing, and the sign-out goes on when the button goes.
TEST_F(ActionButtonsTest, LogoutReleasesTheLocksThenSignsOutWhateverTheAnswer)
{
    enum class Release { released, refused, failed, stalled };
    struct Row
    {
        const char *what;
        Release release;
        std::chrono::milliseconds unlockTimeout;
        bool buttonGoes;       // the sign-out takes the screen away meanwhile
        int failuresAtSignOut; // failed calls seen when the device signed out
    };
    // The two stalled rows differ in which limit comes first. With 20s the client's 2s runs out
    // before the button's, so one failure is counted at sign-out. With 200ms the button gives up
    // first and signs out while the call is still open, so the count is 0.
    const Row rows[] = {
        {"released", Release::released, 20s, false, 0},
        {"answered false", Release::refused, 20s, false, 0},
        {"server error", Release::failed, 20s, true, 1},
        {"no answer: the client's time-out ends the wait", Release::stalled, 20s, false, 1},
        {"no answer: the button's time-out ends the wait", Release::stalled, 200ms, true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The first row uses the sign-in from SetUp; later rows find the device signed out by the
        // row before.
        if (!m_sessions->hasSignedInAccount()) {
            ASSERT_TRUE(
                runTask(m_sessions->signInWithEmail(QStringLiteral("root@zelmo-tarrowin.example"),
                                                    QStringLiteral("demo-root-101")))
                    .success);
        }
        setRootUser();
        // Comes after the sign-in and the record, so the indexes and counts below cover this row's
        // click only.
        m_server.clearRequests();
        m_served->locks.clear();
        // A lock held by the model's own user. Only the served unlockAll removes it; a scripted
        // answer replaces that handling and leaves the lock in place.
        m_served->locks.lock(
            {kActionRootCustomer, QStringLiteral("CorvaneFile"), 5, kActionRootUser});
        const int failedBefore = m_failedCalls;
        std::optional<int> failuresAtSignOut;
        // Keeps the count from the first notification without an account. A failure that arrives
        // later, as in the 200ms row, does not alter it.
        const ZTSubscription signedOut = m_sessions->addListener([&] {
            if (!m_sessions->hasSignedInAccount() && !failuresAtSignOut)
                failuresAtSignOut = m_failedCalls - failedBefore;
        });
        switch (row.release) {
        case Release::released:
            // No script: the served fixtures answer and really release the lock.
            break;
        case Release::refused:
            // A 200 reply with "false" is a completed call, so it adds nothing to the failed
            // calls.
            m_server.setAnswerSequence(kActionLocks, QStringLiteral("unlockAll"),
                                       {HttpReply{200, "false"}});
            break;
        case Release::failed:
            m_server.setAnswerSequence(
                kActionLocks, QStringLiteral("unlockAll"),
                {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown,
                                                           QStringLiteral("locks down")))});
            break;
        case Release::stalled:
            m_server.setAnswerSequence(kActionLocks, QStringLiteral("unlockAll"),
                                       {answers::stall()});
            break;
        }

        // A guarded pointer, because some rows delete the button halfway and then check that it is
        // null.
        QPointer<ZTLogoutButton> button =
            new ZTLogoutButton(testing::contextAt(&m_screen),
                               {.withLabel = true, .unlockTimeout = row.unlockTimeout}, &m_screen);
        button->show();
        bool loggedOut = false;
        QObject::connect(button, &ZTLogoutButton::loggedOut, [&] { loggedOut = true; });
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        EXPECT_TRUE(button->isRunning());
        EXPECT_TRUE(button->isDisabledButton());
        // If this press got through, unlockAll or signOutDevice would be counted twice below.
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        if (row.buttonGoes)
            delete button.data();
        ASSERT_TRUE(waitUntil([&] { return failuresAtSignOut.has_value(); }));
        // Waited for separately, so that the order check below never compares with an index of -1.
        ASSERT_TRUE(waitUntil([&] { return indexOf(QStringLiteral("signOutDevice")) >= 0; }));
        EXPECT_EQ(*failuresAtSignOut, row.failuresAtSignOut);

        const qsizetype release = indexOf(QStringLiteral("unlockAll"));
        ASSERT_GE(release, 0);
        EXPECT_LT(release, indexOf(QStringLiteral("signOutDevice")));
        EXPECT_EQ(countOf(QStringLiteral("unlockAll")), 1);
        EXPECT_EQ(countOf(QStringLiteral("signOutDevice")), 1);
        const RecordedRequest &call = m_server.requests()[release];
        EXPECT_EQ(call.argument(u"customerId").toInt(), kActionRootCustomer);
        EXPECT_EQ(call.argument(u"userId").toInt(), kActionRootUser);
        EXPECT_EQ(m_served->locks.locks().isEmpty(), row.release == Release::released);
        if (row.buttonGoes) {
            EXPECT_TRUE(button.isNull());
        } else {
            // Checked only where the button survives, since a deleted one can no longer emit the
            // signal.
            ASSERT_TRUE(waitUntil([&] { return loggedOut; }));
            EXPECT_FALSE(button->isRunning());
            EXPECT_FALSE(button->isDisabledButton());
            delete button.data();
        }
        // A stalled call ends with the client's own time-out, before the client goes.
        if (row.release == Release::stalled) {
            // In the 20s row the failure has already been counted and this returns at once; in the
            // 200ms row it waits for the client's 2s to run out.
            EXPECT_TRUE(waitUntil([&] { return m_failedCalls > failedBefore; }));
        }
    }
}

// A model without the user record signs out without a release; an owner's disabled flag
// keeps the button from doing anything.
TEST_F(ActionButtonsTest, LogoutWithoutAUserRecordOnlySignsOut)
{
    ASSERT_FALSE(m_model->isValid());
    ZTLogoutButton disabled(testing::contextAt(&m_screen), {.disabled = true}, &m_screen);
    disabled.show();
    QTest::mouseClick(disabled.ink(), Qt::LeftButton);
    // Nothing signals that a press was ignored, so the test gives a wrong sign-out 50 ms to show
    // itself.
    runEventsFor(50);
    EXPECT_TRUE(m_sessions->hasSignedInAccount());

    ZTLogoutButton button(testing::contextAt(&m_screen), {}, &m_screen);
    button.show();
    EXPECT_TRUE(button.labelText().isEmpty());
    {
        // The locale changes after the button was built, so the tooltip has to be worked out when
        // asked for, not stored at construction.
        QLocale::setDefault(QLocale(QStringLiteral("nl_NL")));
        EXPECT_EQ(button.tooltipText(), QStringLiteral("Uitloggen"));
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        EXPECT_EQ(button.tooltipText(), QStringLiteral("Logout"));
    }
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !m_sessions->hasSignedInAccount(); }));
    ASSERT_TRUE(waitUntil([&] { return indexOf(QStringLiteral("signOutDevice")) >= 0; }));
    // Meaningful only after signOutDevice was recorded: a release would have come before it.
    EXPECT_EQ(countOf(QStringLiteral("unlockAll")), 0);
}

// The lock check decides: not locked opens the settings dialog, locked shows the error in
// the current language, a failed check shows nothing and opens nothing.
TEST_F(ActionButtonsTest, UserSettingsOpenOnlyForAnUnlockedRecord)
{
    setRootUser();
    enum class Lock { free, lockedByOther, checkFails };
    struct Row
    {
        const char *what;
        Lock lock;
        const char *locale;
        const char *error; // none: no error event
        bool opens;
    };
    const Row rows[] = {
        {"not locked", Lock::free, "en_GB", nullptr, true},
        {"locked", Lock::lockedByOther, "en_GB", "Item is locked", false},
        {"locked, Dutch", Lock::lockedByOther, "nl_NL", "Element is vergrendeld", false},
        {"check fails", Lock::checkFails, "en_GB", nullptr, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
        m_served->locks.clear();
        m_server.clearRequests();
        // Forgets the pointers of the previous row; it deletes no dialog.
        m_dialogs.clear();
        // The lock is on record 701 but held by user 702, so it counts as someone else's.
        if (row.lock == Lock::lockedByOther)
            m_served->locks.lock(
                {kActionRootCustomer, QStringLiteral("CorvaneUser"), kActionRootUser, 702});
        if (row.lock == Lock::checkFails)
            m_server.setAnswerSequence(
                kActionLocks, QStringLiteral("isLocked"),
                {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown,
                                                           QStringLiteral("locks down")))});
        // Listens from before the click and is new for each row, so it holds this row's errors
        // only.
        user_info_test::Heard<SimpleErrorEvent> errors(m_bus);
        testing::CapturedLog log(QStringLiteral("ZTUserRecordEditButton"));
        ZTUserRecordEditButton button(testing::contextAt(&m_screen), {}, &m_screen);
        button.show();
        bool done = false;
        // The common end of all rows: editDone is expected even when no dialog opens.
        QObject::connect(&button, &ZTUserRecordEditButton::editDone, [&] { done = true; });
        QTest::mouseClick(button.ink(), Qt::LeftButton);
        if (row.opens) {
            ASSERT_TRUE(waitUntil([&] { return !m_dialogs.isEmpty(); }));
            QTest::mouseClick(button.ink(), Qt::LeftButton); // covered by the dialog's run
            // Answered only after the second press, so that press falls while the dialog is still
            // open. The text "done" returns in the log line checked below.
            m_dialogs.first()->answer().closeAfter(QStringLiteral("done"), 1ms);
        }
        ASSERT_TRUE(waitUntil([&] { return done; }));
        drainMicrotasks();
        EXPECT_EQ(m_dialogs.size(), row.opens ? 1 : 0);
        const QList<RecordedRequest> checks =
            m_server.calls(kActionLocks, QStringLiteral("isLocked"));
        // Exactly one check also proves that the second press started no run of its own.
        ASSERT_EQ(checks.size(), 1);
        EXPECT_EQ(checks.first().argument(u"customerId").toInt(), kActionRootCustomer);
        EXPECT_EQ(checks.first().argument(u"className").toString(), u"CorvaneUser");
        EXPECT_EQ(checks.first().argument(u"recordId").toInt(), kActionRootUser);
        // Fatal on a mismatch, because first() below needs an event to be there.
        ASSERT_EQ(errors.events.size(), row.error ? 1 : 0);
        if (row.error) {
            EXPECT_EQ(errors.events.first().message, QString::fromUtf8(row.error));
        }
        EXPECT_EQ(log.messages(QStringLiteral("ZTUserRecordEditButton"), Level::FINEST),
                  row.opens ? QStringList{QStringLiteral("USERSETTINGS DIALOG RETURNED done")}
                            : QStringList{});
    }
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
}

// Working for another customer disables the button, whatever its owner says; ending it
// brings back the owner's flag.
TEST_F(ActionButtonsTest, UserSettingsAreDisabledWhileImpersonating)
{
    setRootUser();
    ZTUserRecordEditButton button(testing::contextAt(&m_screen), {.iconOnly = true}, &m_screen);
    ZTUserRecordEditButton ownerDisabled(testing::contextAt(&m_screen), {.disabled = true},
                                         &m_screen);
    EXPECT_TRUE(button.labelText().isEmpty());
    ASSERT_TRUE(ownerDisabled.hasLabel());
    EXPECT_EQ(ownerDisabled.shownLabel(), QStringLiteral("USER SETTINGS"));
    EXPECT_FALSE(button.isDisabledButton());
    // Customer 2 is not the user's own customer, so this starts the impersonation.
    m_model->setImpersonateFor(m_customers.findById(2));
    EXPECT_TRUE(button.isDisabledButton());
    // The owner's flag is kept apart from the impersonation: clearing it now must not enable the
    // button.
    button.setDisabled(false);
    EXPECT_TRUE(button.isDisabledButton());
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    runEventsFor(50);
    EXPECT_TRUE(m_server.calls(kActionLocks, QStringLiteral("isLocked")).isEmpty());
    // Choosing the user's own customer 1 ends the impersonation. The first button is enabled again
    // because its owner's flag is off; the second stays disabled because its flag was set from the
    // start.
    m_model->setImpersonateFor(m_customers.findById(kActionRootCustomer));
    EXPECT_FALSE(button.isDisabledButton());
    EXPECT_TRUE(ownerDisabled.isDisabledButton());
}

} // namespace
} // namespace zt
