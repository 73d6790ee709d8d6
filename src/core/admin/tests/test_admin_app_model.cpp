/*
 * Runs the admin tools model against a demo server, and checks the helpers that turn a talkback
 * message or a planned call into a log line. The fixture signs in, passes the talkback pushes from
 * the client's notification stream to the event bus, and gives the model that bus, a fixed clock,
 * counted ids and a scripted screen for its questions. Tests run an operation, then compare the
 * requests the server recorded with the log and the busy state. Signing in must come before
 * building the model, which receives the customers store created there. Log changes and pushes
 * arrive late, so tests drain microtasks or wait first.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/admin/zt_admin_app_lines.h"
#include "core/admin/zt_admin_app_model.h"
#include "core/stores/customers_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/json_value.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/messages/push_messages.h"
#include "protocol/vo/value_objects.h"
#include "zt_counting_uuids.h"

#include <QLocale>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace zt {
namespace test_admin_app_model {

// The table fixes three rules: blank lines and lines with KWindowSystem are dropped, CRLF becomes
// a plain line feed, and a mark in capitals makes the entry bold wherever it stands. The first
// message has four lines, of which the empty one and the KWindowSystem one go, leaving "[PROCESS]
// one\nfour". A message with nothing left gives no entry at all.
TEST(AdminTalkbackLines, KeepTheOutputAndMarkTheSteps)
{
    struct Case
    {
        const char *message;
        std::optional<const char *> text; // none: no entry
        bool bold;
    };
    const Case cases[] = {
        {"[PROCESS] one\n\nKWindowSystem: no display\nfour", "[PROCESS] one\nfour", true},
        {"plain\r\nsecond\r\n", "plain\nsecond", false},
        {"[PROJECT] built", "[PROJECT] built", true},
        {"a line that names [PROCESS] inside", "a line that names [PROCESS] inside", true},
        {"[process] is not the mark", "[process] is not the mark", false},
        {"KWindowSystem only\n\n", std::nullopt, false},
        {"", std::nullopt, false},
        {"   \n\t", std::nullopt, false},
        // Plain text: markup stays text.
        {"<b>not bold</b>", "<b>not bold</b>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const auto line = ZTAdminTalkbackLine::of(QString::fromUtf8(c.message));
        // This has to be an assertion that stops the test: once both sides agree, a present line
        // guarantees a present expected text, so the dereference of c.text further down is valid.
        ASSERT_EQ(line.has_value(), c.text.has_value());
        if (!line)
            continue;
        EXPECT_EQ(line->text, QString::fromUtf8(*c.text));
        EXPECT_EQ(line->bold, c.bold);
    }
}

// Two results are checked for each row, the parsed id and the name in the finished line, because
// they can differ: -3 and 7 are read as ids and still print as "system".
TEST(AdminFutureCalls, NameTheCustomerOnlyForAPlainIdItKnows)
{
    struct Case
    {
        std::optional<const char *> data;
        qint64 id;
        const char *customer;
    };
    // A whole number counts whether it is a JSON number or a string of digits, so 2 and "2" both
    // give 2. A fraction, a unit after the digits, null, a list or broken JSON gives 0.
    const Case cases[] = {
        {std::nullopt, 0, "system"},
        {"", 0, "system"},
        {"{}", 0, "system"},
        {R"({"other": 2})", 0, "system"},
        {R"({"customerId": 0})", 0, "system"},
        {R"({"customerId": -3})", -3, "system"},
        {R"({"customerId": 2})", 2, "Porvelt"},
        {R"({"customerId": "2"})", 2, "Porvelt"},
        {R"({"customerId": 7})", 7, "system"}, // not in the customers store
        {R"({"customerId": "2 KB"})", 0, "system"},
        {R"({"customerId": "502.0"})", 0, "system"},
        {R"({"customerId": 2.5})", 0, "system"},
        {R"({"customerId": null})", 0, "system"},
        {"not JSON at all", 0, "system"},
        {"[2]", 0, "system"},
    };
    // Stands in for the customers store and knows customer 2 alone, which is what makes the row
    // with id 7 fall back to "system".
    const auto known = [](qint64 id) -> std::optional<QString> {
        return id == 2 ? std::optional(u"Porvelt"_s) : std::nullopt;
    };
    FutureCallInfo call;
    call.name = u"sendMails"_s;
    call.time = *ZTDateTime::utc(2027, 1, 4, 6, 30, 5);
    // Four days and five seconds before the call's time, so the expected text says 4 days and the
    // odd seconds do not show. A fixed moment keeps that text the same on any day the test runs.
    const QDateTime now(QDate(2026, 12, 31), QTime(6, 30), Qt::UTC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.value_or("(none)"));
        call.data = c.data ? std::optional(QString::fromUtf8(*c.data)) : std::nullopt;
        EXPECT_EQ(futureCallCustomerId(call.data), c.id);
        // The expected text has no-break spaces between the number and its unit and before "now";
        // ordinary spaces there would make the comparison fail.
        EXPECT_EQ(futureCallLine(call, known, now, SharedText::of(ZTTextLanguage::en)),
                  u"sendMails, "_s + QString::fromUtf8(c.customer) +
                      u", 2027-01-04 06:30:05, 4\u00A0days from\u00A0now."_s);
    }
}

// Root signed in on the demo server, the admin pushes fired on a bus as the program's router
// fires them, and a screen that answers the questions as the test says.
class AdminAppModelTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        setLanguage("en_US");
        // Shorter than the 50 ms silence limit that one test gives its model.
        m_served->adminTools.talkbackGap = 20ms;
    }
    void TearDown() override
    {
        // The model goes first because it was given plain pointers to the customers store, the bus
        // and the locale notifier. The subscription follows, as its handler captures this fixture.
        // Draining then lets deferred work run while the bus and notifier still exist.
        m_model.reset();
        m_pushes = {};
        m_customers.reset();
        drainMicrotasks();
        // The default locale belongs to the whole process, so a language left behind here would
        // reach later tests.
        QLocale::setDefault(m_before);
    }

    // As the locale model changes the language: the default locale, then its notification.
    void setLanguage(const char *code)
    {
        // The default must change before the notification, or a listener that reads the locale
        // when notified would still see the old language.
        QLocale::setDefault(QLocale(QString::fromLatin1(code)));
        m_locale.notifyListeners();
    }

    // Creates what makeModel() needs, so it has to run first. Only customer 2 is fetched into the
    // store, which is enough to name Porvelt in the list of future calls.
    void signInAs(const QString &email, const QString &password)
    {
        ASSERT_TRUE(signIn(email, password));
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        runTask(m_customers->fetchById(2));
        m_pushes = m_client->corvaneAdmin.notifications().listen(ZTStreamHandlers<std::any>{
            .onData =
                [this](const std::any &item) {
                    // The pointer form of any_cast gives null when the item holds another type, so
                    // the types can be tried in turn. Talkbacks go on to the bus, where the model
                    // listens; a maintenance push is just kept for the test to compare.
                    if (const auto *scripts =
                            std::any_cast<CorvaneAdminActivateScriptsTalkback>(&item))
                        m_bus.fire(*scripts);
                    else if (const auto *server =
                                 std::any_cast<CorvaneAdminActivateServerTalkback>(&item))
                        m_bus.fire(*server);
                    else if (const auto *mode = std::any_cast<CorvaneMaintenanceMode>(&item))
                        maintenancePushes.append(mode->maintenance);
                },
        });
        // A push reaches only an open stream: a socket alone may not have subscribed yet.
        ASSERT_TRUE(waitUntil([&] {
            const QStringList open = m_server.sockets().openStreams();
            return std::ranges::any_of(open, [](const QString &key) {
                return key.endsWith(u":corvaneAdmin:notifications"_s);
            });
        }));
    }
    void signInAsRoot() { signInAs(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s); }

    // Needs a completed sign-in. The default limit of 60 s keeps the silence timeout out of tests
    // that are not about it. A second call builds the new model before the old one is destroyed,
    // and references to the old one are then dangling.
    ZTAdminAppModel &makeModel(std::chrono::milliseconds silence = 60s)
    {
        ZTAdminAppServices services;
        services.client = m_client.get();
        services.bus = &m_bus;
        services.customers = m_customers.get();
        services.locale = &m_locale;
        services.uuids = &m_uuids;
        services.silenceLimit = silence;
        // The relative times expected in the list of future calls are counted from this noon, so
        // changing it changes those texts.
        services.now = [] { return QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC); };
        services.ask = [this](ZTFlowQuestion question) -> QCoro::Task<bool> {
            // The question is stored before it is answered, so refused questions are counted too.
            // With no answers left the reply is no: {true} accepts a first question and declines a
            // second.
            asked.append(question);
            const bool yes = answers.isEmpty() ? false : answers.takeFirst();
            co_return yes;
        };
        m_model = std::make_unique<ZTAdminAppModel>(std::move(services));
        drainMicrotasks(); // the greeting
        // Requests made by signing in and by building the model are dropped, so a test counts its
        // own from zero.
        m_server.clearRequests();
        return *m_model;
    }

    // The log's actions take effect in deferred tasks.
    QStringList logTexts()
    {
        drainMicrotasks();
        QStringList texts;
        for (const ZTLogInfo &line : m_model->log().fetchAll())
            texts.append(line.message());
        return texts;
    }
    QList<RecordedRequest> calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method));
    }
    bool idle() const { return m_model->busy().isNotBusy(); }

    ZTEventBus m_bus;
    // Built with the default locale of that moment, before SetUp() switches to en_US, so
    // TearDown() can put it back.
    const QLocale m_before;
    ZTChangeNotifier m_locale;
    testing::CountingUuids m_uuids;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTAdminAppModel> m_model;
    ZTStreamSubscription m_pushes;
    QList<ZTFlowQuestion> asked;
    QList<bool> answers;
    QList<bool> maintenancePushes;
};

// The greeting is four groups of three lines: a title, its explanation and an empty line.
TEST_F(AdminAppModelTest, GreetsAndRewritesTheGreetingOnlyWhileItIsAllTheLogHolds)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    const QStringList english{
        u"Start maintenance"_s,
        u"Set the system in maintenance mode, blocking entry to all users."_s,
        QString(),
        u"Update scripts"_s,
        u"This will update the compiled script executables to the latest version(s)."_s,
        QString(),
        u"Update server"_s,
        u"This will update the compiled server and client executables to the latest version(s)."_s,
        QString(),
        u"Server restart"_s,
        u"This will instantly restart the server, causing all users to loose their connection."_s,
        QString(),
    };
    EXPECT_EQ(logTexts(), english);
    const QList<ZTLogInfo> &lines = model.log().fetchAll();
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Titles stand at 0, 3, 6 and 9. They are bold and carry the error severity, though
        // nothing has failed; the other eight lines are plain and ok.
        const bool title = i % 3 == 0;
        EXPECT_EQ(lines[i].bold(), title);
        EXPECT_EQ(lines[i].severity(), title ? ErrorSeverity::error : ErrorSeverity::ok);
    }

    // Nothing but the greeting is in the log yet, so the change must replace its twelve lines in
    // place and not add twelve more.
    setLanguage("nl_NL");
    drainMicrotasks();
    ASSERT_EQ(logTexts().size(), 12);
    EXPECT_EQ(logTexts()[0], u"Start onderhoud"_s);
    EXPECT_EQ(logTexts()[9], u"Server herstart"_s);
    EXPECT_EQ(logTexts()[7], u"Hiermee worden de gecompileerde server en client bijgewerkt naar "
                             u"de nieuwste versie(s)."_s);

    // Once the log holds a list, a language change leaves it.
    runTask(model.futureCalls());
    // The list has taken the greeting's place: five lines, one for each planned call, and none of
    // the twelve from before.
    const QStringList listed = logTexts();
    ASSERT_EQ(listed.size(), 5);
    setLanguage("en_US");
    drainMicrotasks();
    EXPECT_EQ(logTexts(), listed);
}

TEST_F(AdminAppModelTest, ListsTheFutureCallsWithTheirCustomers)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    runTask(model.futureCalls());
    // The expected texts fit calendar days for a near call and months of 31 days for later ones.
    // From 31 December, 1 January at 02:00 is 14 hours off and reads "tomorrow"; 15 March is 74
    // days off, 2 x 31 + 12; 30 June is 181 days off, 5 x 31 + 26.
    EXPECT_EQ(logTexts(),
              (QStringList{
                  u"sendCampaignMails, Porvelt, 2027-01-04 06:30:00, 3\u00A0days from\u00A0now."_s,
                  u"cleanTemporaryFiles, system, 2027-01-01 02:00:00, tomorrow."_s,
                  u"rebuildSearchIndex, system, 2027-02-01 03:15:00, 1\u00A0month from\u00A0now."_s,
                  u"archiveOrders, system, 2027-03-15 22:45:10, 2\u00A0months and "
                  u"12\u00A0days from\u00A0now."_s,
                  u"trimStorage, system, 2027-06-30 12:00:00, 5\u00A0months and "
                  u"26\u00A0days from\u00A0now."_s,
              }));
    ASSERT_EQ(calls("corvaneFutureCalls", "list").size(), 1);
    EXPECT_EQ(calls("corvaneFutureCalls", "list")[0].argument(u"limit").toInt(), 100);
    // Listing changes nothing on the server, so it runs without a confirmation.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(idle());
}

// An operation that stayed busy after an error would keep its buttons blocked, so each one is run
// against two failing statuses.
TEST_F(AdminAppModelTest, EveryOperationEndsItsBusyStateHoweverItsCallEnds)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    struct Case
    {
        const char *name;
        const char *endpoint;
        const char *method;
        std::function<QCoro::Task<>()> run;
        // How many questions the operation asks before it sends its request; each needs a yes, or
        // the request would never go out.
        int questions;
    };
    const Case cases[] = {
        {"future calls", "corvaneFutureCalls", "list", [&] { return model.futureCalls(); }, 0},
        {"maintenance", "corvaneAdmin", "setMaintenanceMode",
         [&] { return model.maintenance(false); }, 1},
        {"restart", "corvaneAdmin", "restart", [&] { return model.restart(); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int status : {500, 404}) {
            m_server.setAnswerSequence(QString::fromLatin1(c.endpoint),
                                       QString::fromLatin1(c.method),
                                       {HttpReply{status, QByteArrayLiteral("{}")}});
            // Parentheses choose the constructor for a count and a value: 2 gives {true, true},
            // and 0 gives an empty list.
            answers = QList<bool>(c.questions, true);
            runTask(c.run());
            EXPECT_TRUE(idle());
            // Without this count the idle check could pass for an operation that never sent
            // anything. It also shows that a failed call is not repeated.
            EXPECT_EQ(calls(c.endpoint, c.method).size(), 1);
            m_server.clearRequests();
        }
    }
}

TEST_F(AdminAppModelTest, MaintenanceSendsTheOppositeOfWhatTheButtonShowedOnceAtATime)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    answers = {true};
    // The argument is the state the button showed, not the one wanted: false means maintenance was
    // off, so the request carries true.
    runTask(model.maintenance(false));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, u"Are you sure?"_s);
    EXPECT_EQ(asked[0].question, CorvaneText::current().maintenanceStarted());
    EXPECT_TRUE(asked[0].warning);
    ASSERT_EQ(calls("corvaneAdmin", "setMaintenanceMode").size(), 1);
    EXPECT_TRUE(calls("corvaneAdmin", "setMaintenanceMode")[0].argument(u"maintenance").toBool());
    EXPECT_TRUE(m_served->bootstrap.switches.maintenance);
    // The push travels over the stream apart from the call's answer, so it may come after the
    // operation has finished.
    ASSERT_TRUE(waitUntil([&] { return !maintenancePushes.isEmpty(); }));
    EXPECT_EQ(maintenancePushes, QList<bool>{true});
    EXPECT_TRUE(idle());

    // Two presses before the answer: the second does nothing.
    m_server.clearRequests();
    // Two yeses are queued so that a second press that got through would also be accepted and
    // would show up as a second request.
    answers = {true, true};
    // A QCoro task starts running when it is created, so the second call is made while the first
    // is still waiting for the server. The runTask() calls below just wait for both to end.
    QCoro::Task<> first = model.maintenance(true);
    QCoro::Task<> second = model.maintenance(true);
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(calls("corvaneAdmin", "setMaintenanceMode").size(), 1);
    EXPECT_FALSE(m_served->bootstrap.switches.maintenance);

    // No: nothing is sent.
    m_server.clearRequests();
    answers = {false};
    runTask(model.maintenance(false));
    EXPECT_TRUE(calls("corvaneAdmin", "setMaintenanceMode").isEmpty());
    EXPECT_TRUE(idle());
}

// Both activations share one model, so the second case also shows that the first left nothing
// behind that blocks or disturbs it.
TEST_F(AdminAppModelTest, AnActivationListensToItsOwnAddressUntilReady)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    struct Case
    {
        const char *method;
        std::function<QCoro::Task<>()> run;
        const char *what;
        const char *question;
    };
    const Case cases[] = {
        {"activateScriptExecutables", [&] { return model.updateScripts(); }, "script",
         "This will update the compiled script executables to the latest version(s)."},
        {"activateServerExecutables", [&] { return model.updateServer(); }, "server and client",
         "This will update the compiled server and client executables to the latest "
         "version(s)."},
    };
    QStringList addresses;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        asked.clear();
        answers = {true};
        // Taken before the run and compared at the end: an activation may listen on the bus while
        // it lasts but must remove its listeners afterwards.
        const int listeners = m_bus.listenerCount();
        QList<bool> busyTurns;
        // Connected before the run so that the first turn to busy is caught. The handler writes to
        // a list local to this round, so it must be disconnected before the round ends.
        const QMetaObject::Connection turns =
            QObject::connect(&model.busy(), &ZTChangeNotifier::changed,
                             [&] { busyTurns.append(!model.busy().isNotBusy()); });
        runTask(c.run());
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].question, QString::fromUtf8(c.question));
        ASSERT_EQ(calls("corvaneAdmin", c.method).size(), 1);
        const RecordedRequest request = calls("corvaneAdmin", c.method)[0];
        EXPECT_EQ(request.argument(u"locale").toString(), u"en_US"_s);
        addresses.append(request.argument(u"talkbackAddress").toString());

        // The answer to the call does not end an activation; the ready talkback does. Comparing
        // the log before that could miss its last lines.
        ASSERT_TRUE(waitUntil([&] { return idle(); }));
        QObject::disconnect(turns);
        EXPECT_EQ(busyTurns, (QList<bool>{true, false})); // busy until ready
        const QString what = QString::fromUtf8(c.what);
        // The exact match also shows that the greeting is gone when an activation starts. For
        // "script" the middle line reads "Compiled 12 script modules", and being without a mark it
        // is not bold.
        EXPECT_EQ(logTexts(),
                  (QStringList{u"[PROCESS] Activating the %1 executables"_s.arg(what),
                               u"Compiled 12 %1 modules"_s.arg(what),
                               u"[PROCESS] The %1 executables are active"_s.arg(what)}));
        const QList<ZTLogInfo> lines = model.log().fetchAll();
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].bold());
        EXPECT_FALSE(lines[1].bold());
        EXPECT_TRUE(model.activationAddress().isEmpty());
        EXPECT_EQ(m_bus.listenerCount(), listeners);
        m_server.clearRequests();
    }
    // The counting ids make the addresses predictable, and two different ones show that an address
    // is not used again for the next activation.
    EXPECT_EQ(addresses, (QStringList{u"new-1"_s, u"new-2"_s}));
}

TEST_F(AdminAppModelTest, AnActivationEndsOnFailureAndAfterSilence)
{
    signInAsRoot();
    struct Case
    {
        const char *name;
        bool fail;
        const char *locale;
        QStringList log;
    };
    // A failed call leaves the log empty, with even the greeting cleared, while silence leaves one
    // line in the language of the moment.
    const Case cases[] = {
        {"failed call", true, "en_US", {}},
        {"silence", false, "en_US", {u"No answer from the server"_s}},
        {"silence, Dutch", false, "nl_NL", {u"Geen antwoord van de server"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setLanguage(c.locale);
        // Built after the language is set, with a limit of 50 ms so that the silent cases end
        // quickly.
        ZTAdminAppModel &model = makeModel(50ms);
        m_served->adminTools.switches = {.silent = !c.fail, .fail = c.fail};
        answers = {true};
        runTask(model.updateScripts());
        ASSERT_TRUE(waitUntil([&] { return idle(); }));
        EXPECT_EQ(logTexts(), c.log);
        if (!c.log.isEmpty())
            EXPECT_EQ(model.log().fetchAll().last().severity(), ErrorSeverity::error);
        // The buttons work again.
        m_served->adminTools.switches = {};
        // The server answers normally again, and the count below must cover the second activation
        // alone.
        m_server.clearRequests();
        answers = {true};
        runTask(model.updateScripts());
        EXPECT_EQ(calls("corvaneAdmin", "activateScriptExecutables").size(), 1);
        ASSERT_TRUE(waitUntil([&] { return idle(); }));
    }
}

// The server is kept silent, so the talkbacks that reach the model are the ones fired here by
// hand.
TEST_F(AdminAppModelTest, TalkbacksOfOtherAddressesAndAfterDisposeAreIgnored)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    m_served->adminTools.switches.silent = true;
    const int listeners = m_bus.listenerCount();
    answers = {true};
    runTask(model.updateScripts());
    const QString own = model.activationAddress();
    ASSERT_FALSE(own.isEmpty());

    CorvaneAdminActivateScriptsTalkback foreign;
    foreign.talkbackAddress = u"admin.tools"_s;
    foreign.message = u"[PROCESS] someone else"_s;
    // Ready is set on purpose: if the address were not compared, this talkback would end the
    // activation, and the busy check below would fail.
    foreign.ready = true;
    m_bus.fire(foreign);
    // Either kind counts for the own address.
    CorvaneAdminActivateServerTalkback other;
    // Sent as a server talkback although a scripts activation is running, and without ready, so it
    // adds its line and the model stays busy.
    other.talkbackAddress = own;
    other.message = u"from the other kind"_s;
    m_bus.fire(other);
    drainMicrotasks();
    EXPECT_EQ(logTexts(), QStringList{u"from the other kind"_s});
    EXPECT_FALSE(idle());

    // Disposed in the middle of an activation, the hardest moment: its bus listeners must go
    // although no ready talkback ever came. The log can still be read afterwards.
    model.dispose();
    EXPECT_EQ(m_bus.listenerCount(), listeners);
    CorvaneAdminActivateScriptsTalkback late;
    late.talkbackAddress = own;
    late.message = u"late"_s;
    late.ready = true;
    m_bus.fire(late);
    drainMicrotasks();
    EXPECT_EQ(logTexts(), QStringList{u"from the other kind"_s});
}

TEST_F(AdminAppModelTest, RestartAsksTwiceAndTheServerDropsTheSockets)
{
    signInAsRoot();
    ZTAdminAppModel &model = makeModel();
    struct Case
    {
        QList<bool> answers;
        int questions;
        int restarts;
    };
    // A no to the first question ends it after one, a no to the second after two, and just the two
    // yeses restart the server.
    const Case cases[] = {{{false}, 1, 0}, {{true, false}, 2, 0}, {{true, true}, 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.restarts);
        asked.clear();
        answers = c.answers;
        // The count keeps growing over the server's life, so the check is for an increase and not
        // for a fixed number.
        const int closedBefore = m_server.sockets().closedStreamConnectionCount();
        runTask(model.restart());
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(m_served->adminTools.restarts(), c.restarts);
        EXPECT_TRUE(idle());
        if (c.restarts > 0)
            EXPECT_TRUE(waitUntil(
                [&] { return m_server.sockets().closedStreamConnectionCount() > closedBefore; }));
    }
    // The list still holds the two questions of the last case, since it is cleared at the start of
    // a round. The first question's text returns as the title of the second.
    EXPECT_EQ(asked[0].question, u"Server restart"_s);
    EXPECT_EQ(asked[1].title, u"Server restart"_s);
    EXPECT_EQ(asked[1].question, u"This will instantly restart the server, causing all users to "
                                 u"loose their connection.\n\nAre you sure?"_s);
    EXPECT_EQ(asked[1].icon, ZTControlIcons::restart);
}

TEST_F(AdminAppModelTest, OnlyRootIsServed)
{
    signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTAdminAppModel &model = makeModel();
    answers = {true};
    // The yes is given, so a missing confirmation cannot be the reason that nothing is logged.
    runTask(model.updateServer());
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    // Empty means that the greeting was cleared, no talkback arrived and no message about silence
    // was written.
    EXPECT_TRUE(logTexts().isEmpty());
    runTask(model.futureCalls());
    EXPECT_TRUE(logTexts().isEmpty());
    EXPECT_TRUE(idle());
}

} // namespace test_admin_app_model
} // namespace zt
