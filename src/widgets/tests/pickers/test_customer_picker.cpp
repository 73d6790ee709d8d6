/*
 * Drives the customer picker against a recording test server, from the list it shows to the lock
 * releases and alerts that a change of customer causes. The fixture caches customers in a real
 * store, gives a real user-info model a root user and provides both in a scope; a choice then goes
 * from the drop-down's entry through the lock service to the model and comes back as events on the
 * bus. Tests call signIn before openPicker, because the picker shows a drop-down only when the
 * customer worked for is cached and listed. The order of the recorded unlockAll requests is the
 * main evidence of how a switch ran.
 */
#include "../../../core/tests/models/user_info/user_info_fixture.h"
#include "../../../protocol/tests/client/client_fixture.h"

#include "core/mixins/zt_cookie_settings.h"
#include "core/services/entity_lock_service.h"
#include "core/stores/customers_store.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/pickers/zt_customer_picker.h"
#include "zt_scope_window.h"

#include <QHash>
#include <QTest>

namespace zt {
namespace {

using user_info_test::Heard;

// Cookies kept in memory, as the server's user settings keep them.
class PickerCookieJar final : public IApplication
{
public:
    // A name that was never stored gives an empty string, which is what a picker finds on its
    // first opening.
    QCoro::Task<QString> getCookie(QString name) override { co_return cookies.value(name); }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        cookies.insert(name, text);
        co_return;
    }
    // Handed out by reference: a test fills this very object and later looks whether the switch
    // has emptied it.
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    QHash<QString, QString> cookies;

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// A root user (70, of ZelmoTarrowin) signed in, with the customers store filled from the
// server's customers; the picker's services in the root scope.
class CustomerPickerTest : public ClientTest
{
protected:
    static constexpr qint64 kRoot = 1;
    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kAlder = 3;
    static constexpr qint64 kDormant = 4;
    inline static const QString kLocks = QStringLiteral("corvaneEntityLocks");

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_server.addUser(TestUser::named(7, QStringLiteral("ann")));
        // This signs in the client's connection as user 7. The root user 70 that the picker works
        // with is set on the model later, in signIn.
        ASSERT_TRUE(runTask(m_client->modules.auth.signInWithEmail(
                                QStringLiteral("ann@example.org"), QStringLiteral("pw")))
                        .success);
        // The names mix upper and lower case and their order differs from that of the ids, so
        // neither sorting by id nor a case-sensitive sort would pass the list checks.
        m_customers = {customer(kRoot, "ZelmoTarrowin"), customer(kPorvelt, "porvelt"),
                       customer(kAlder, "Alder"), customer(kDormant, "Dormant", false)};
        // The handler looks through m_customers at each request, and an unknown id is answered
        // with a null result and not with an error.
        m_server.setHandler(user_info_test::kCustomers, QStringLiteral("findById"),
                            [this](const RecordedRequest &r) {
                                const qint64 id = r.argument(u"id").toInt();
                                for (const CorvaneCustomer &c : m_customers) {
                                    if (c.id == id)
                                        return HttpReply{200, writeJson(toWireValue(c.toJson()))};
                                }
                                return answers::nullResult();
                            });
        // The standing answer is that a release succeeds. Tests that need a failure or a delay set
        // a sequence of answers over it.
        m_server.setResult(kLocks, QStringLiteral("unlockAll"), JsonValue(true));
        m_customersStore = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_session.signedIn = true;
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customersStore);
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        // The service keeps a reference to the client, so the client has to outlive it.
        m_scope.provide<IEntityLockService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<EntityLockService>(*client);
        });
        m_scope.provideExternal<IApplication>(&m_application);
        m_scope.provideExternal<CustomersStore>(m_customersStore.get());
        m_scope.provideExternal<ZTUserInfoModel>(m_model.get());
        // Fixes the language, so that sorting and texts do not depend on the machine. The default
        // is global to the process and TearDown has to put the old one back.
        QLocale::setDefault(QLocale(QLocale::English));
    }

    void TearDown() override
    {
        // Pickers are children of the host and go with it. A switch may still be running then, so
        // its queued work is drained while the model and the store exist; the model goes before
        // the store it refers to.
        m_host.reset();
        drainMicrotasks();
        QLocale::setDefault(m_locale);
        m_model.reset();
        m_customersStore.reset();
        drainMicrotasks();
    }

    static CorvaneCustomer customer(qint64 id, const char *name, bool active = true)
    {
        return user_info_test::namedRecord<CorvaneCustomer>(id, QString::fromUtf8(name), active);
    }

    // The customers cached (all by default) and the root user signed in.
    void signIn(QList<qint64> cached = {kRoot, kPorvelt, kAlder, kDormant})
    {
        // Caching comes before the user is set, so a test that leaves out an id starts with that
        // customer unknown to the store. A failed ASSERT ends only this function, not the test
        // that called it.
        for (const qint64 id : cached)
            ASSERT_TRUE(runTask(m_customersStore->fetchById(id)) != nullptr);
        m_server.setResult(user_info_test::kUsers, QStringLiteral("findUserInfoByAuthId"),
                           user_info_test::accountJson(7, QStringLiteral("ann")));
        runTask(
            m_model->set(std::make_shared<const CorvaneUser>(user_info_test::makeUser(70, kRoot))));
        drainMicrotasks();
        // Forgets the requests of the sign-in, so that later counts begin at zero.
        m_server.clearRequests();
    }

    ZTCustomerPicker &openPicker()
    {
        // The window is made once and then reused, so a second call puts another picker beside the
        // first in the same scope.
        if (!m_host)
            m_host = std::make_unique<testing::ScopeWindow>(m_scope);
        // The window owns the picker. A test may delete it sooner, and Qt then takes it out of the
        // window's children.
        auto *picker = new ZTCustomerPicker(componentContextOf(m_scope), m_host.get());
        m_host->show();
        drainMicrotasks();
        return *picker;
    }

    // The unlockAll calls so far, as their customer ids.
    QList<qint64> releases() const
    {
        // Kept in the order the server received them, whether they succeeded or not. A switch from
        // customer 1 to customer 2 gives {1, 2}, so comparing lists checks the order too.
        QList<qint64> ids;
        for (const RecordedRequest &r : m_server.calls(kLocks, QStringLiteral("unlockAll"))) {
            EXPECT_EQ(r.argument(u"userId").toInt(), 70);
            ids.append(r.argument(u"customerId").toInt());
        }
        return ids;
    }

    static QString faceText(const ZTCustomerPicker &picker)
    {
        // Needs a drop-down: while only the spinner shows, dropdown() is null and must not be
        // followed. A face of another kind, or one without a label, gives an empty text.
        auto *face = qobject_cast<ZTDropdownSelectedItem *>(picker.dropdown()->face());
        auto *label = face ? dynamic_cast<ZTLabel *>(face->content()) : nullptr;
        return label ? label->shownText() : QString();
    }
    static bool faceDimmed(const ZTCustomerPicker &picker)
    {
        auto *face = qobject_cast<ZTDropdownSelectedItem *>(picker.dropdown()->face());
        auto *label = face ? dynamic_cast<ZTLabel *>(face->content()) : nullptr;
        // False also when there is no label or no wrapper, so a check for an undimmed face says
        // something only beside a check of its text.
        return label && label->disabledWrapper() && label->disabledWrapper()->isDisabledFlag();
    }
    // Chooses as a click on the drop-down's entry of that customer does.
    static void pick(ZTCustomerPicker &picker, qint64 id)
    {
        for (const ZTDropdownOption &option : picker.dropdown()->options().options) {
            if (option.value.toLongLong() == id) {
                // Returns straight after the call, since a choice may change the list that the
                // loop is walking over.
                option.onSelect(option.value);
                return;
            }
        }
        ADD_FAILURE() << "no entry for customer " << id;
    }
    bool switched(ZTCustomerPicker &picker)
    {
        // The comma expression drains only when the wait succeeded. Without it the caller could
        // count alerts and errors before queued ones are delivered; on a timeout the result is
        // false.
        return waitUntil([&] { return !picker.isSwitching(); }) && (drainMicrotasks(), true);
    }

    // Initialised with the fixture, so it holds the default locale from before SetUp changes it.
    const QLocale m_locale;
    ZTEventBus m_bus;
    QList<CorvaneCustomer> m_customers;
    std::unique_ptr<CustomersStore> m_customersStore;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<ZTUserInfoModel> m_model;
    PickerCookieJar m_application;
    // Declared after the bus, the store, the model and the application it points to. Members are
    // destroyed in reverse order, so the scope goes before them.
    ZTProvider m_scope;
    std::unique_ptr<QWidget> m_host;
};

TEST_F(CustomerPickerTest, ListsActiveCustomersByNameAndTheBoxAddsTheInactiveDimmed)
{
    signIn();
    ZTCustomerPicker &picker = openPicker();
    ASSERT_NE(picker.dropdown(), nullptr);
    EXPECT_EQ(picker.spinner(), nullptr);
    ASSERT_NE(picker.showInactiveBox(), nullptr);
    EXPECT_NE(picker.showInactiveTooltip(), nullptr);
    EXPECT_FALSE(picker.showInactiveBox()->value());
    // Case-insensitive: "porvelt" between "Alder" and "ZelmoTarrowin".
    EXPECT_EQ(picker.listedCustomerIds(), (QList<qint64>{kAlder, kPorvelt, kRoot}));
    EXPECT_EQ(picker.chosenCustomerId(), kRoot);
    EXPECT_EQ(faceText(picker), u"ZelmoTarrowin");
    EXPECT_FALSE(faceDimmed(picker));
    // This reference lives only as long as the present drop-down, which the change to the spinner
    // below takes away.
    const QList<ZTDropdownOption> &entries = picker.dropdown()->options().options;
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1].label(), u"porvelt");

    // Acting for the inactive customer: not listed, so only the spinner, until the box is on.
    m_model->setImpersonateFor(m_customersStore->findById(kDormant));
    ASSERT_TRUE(waitUntil([&] { return picker.spinner() != nullptr; }));
    EXPECT_EQ(picker.dropdown(), nullptr);
    EXPECT_EQ(picker.showInactiveBox(), nullptr);
    picker.setShowInactive(true);
    // No wait here: the drop-down has to be back as soon as the setter returns.
    ASSERT_NE(picker.dropdown(), nullptr);
    EXPECT_EQ(picker.listedCustomerIds(), (QList<qint64>{kAlder, kDormant, kPorvelt, kRoot}));
    EXPECT_EQ(faceText(picker), u"Dormant");
    EXPECT_TRUE(faceDimmed(picker));
    EXPECT_TRUE(picker.showInactiveBox()->value());
}

TEST_F(CustomerPickerTest, ShowsOnlyTheSpinnerWhileTheCustomerWorkedForIsNotCached)
{
    // The user belongs to customer 1 but only customer 2 is cached, so there is a list to show and
    // still no name for the customer worked for.
    signIn({kPorvelt});
    ZTCustomerPicker &picker = openPicker();
    EXPECT_NE(picker.spinner(), nullptr);
    EXPECT_EQ(picker.dropdown(), nullptr);
    EXPECT_EQ(picker.showInactiveBox(), nullptr);

    // The picker is not touched; the arrival of the record in the store has to bring the drop-down
    // by itself.
    ASSERT_TRUE(runTask(m_customersStore->fetchById(kRoot, {.silent = false})) != nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker.dropdown() != nullptr; }));
    EXPECT_EQ(picker.spinner(), nullptr);
    EXPECT_EQ(picker.listedCustomerIds(), (QList<qint64>{kPorvelt, kRoot}));
}

// The locks go in the order of the switch: the customer left behind first, then the one
// chosen when the user now acts for it; labels are cleared and the alert comes after.
TEST_F(CustomerPickerTest, ASwitchReleasesTheLocksOfTheCustomerLeftThenOfTheOneChosen)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> actingFor; // before the choice
        qint64 chosen;
        QList<qint64> releases;
        std::optional<qint64> actingAfter;
        const char *alert;
    };
    const Case cases[] = {
        {"own to other",
         std::nullopt,
         kPorvelt,
         {kRoot, kPorvelt},
         kPorvelt,
         "Switching to customer 'porvelt'"},
        {"other to own",
         kAlder,
         kRoot,
         {kAlder},
         std::nullopt,
         "Switching to customer 'ZelmoTarrowin'"},
        {"other to other",
         kAlder,
         kPorvelt,
         {kAlder, kPorvelt},
         kPorvelt,
         "Switching to customer 'porvelt'"},
    };
    signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Null means that the user works for the own customer. The cases share one session, so
        // each sets its own start and drops the requests this caused.
        m_model->setImpersonateFor(c.actingFor ? m_customersStore->findById(*c.actingFor)
                                               : nullptr);
        drainMicrotasks();
        m_server.clearRequests();
        // Filled beforehand, because the check that a switch clears the labels would prove nothing
        // on empty ones.
        m_application.labels().set(QStringLiteral("title"), JsonValue(QStringLiteral("x")));
        m_application.labelNames() = {QStringLiteral("labels")};
        Heard<AlertEvent> alerts(m_bus);
        Heard<SimpleErrorEvent> errors(m_bus);
        ZTCustomerPicker &picker = openPicker();
        ASSERT_NE(picker.dropdown(), nullptr);

        pick(picker, c.chosen);
        // Checked before any wait: the choice shows while the first release is still under way.
        EXPECT_EQ(picker.chosenCustomerId(), c.chosen) << "shown at once";
        ASSERT_TRUE(switched(picker));
        // Going from 1 to 2 releases {1, 2}. Going from 3 back to 1 releases only {3}, as the user
        // then no longer acts for another customer.
        EXPECT_EQ(releases(), c.releases);
        EXPECT_EQ(m_model->customerId(), c.chosen);
        EXPECT_EQ(m_model->impersonateFor() ? m_model->impersonateFor()->id : std::nullopt,
                  c.actingAfter);
        EXPECT_TRUE(m_application.labels().isEmpty());
        EXPECT_TRUE(m_application.labelNames().isEmpty());
        ASSERT_EQ(alerts.events.size(), 1);
        EXPECT_EQ(alerts.events[0].message, QString::fromUtf8(c.alert));
        EXPECT_EQ(alerts.events[0].link, u"");
        EXPECT_EQ(alerts.events[0].severity, NotificationSeverity::info);
        EXPECT_TRUE(errors.events.isEmpty());
        // The face may follow the model a little later than the switch ends, so its text is waited
        // for.
        ASSERT_TRUE(waitUntil(
            [&] { return faceText(picker) == m_customersStore->findById(c.chosen)->name; }));
        // Removed before the next case, since the window is reused and an old picker would go on
        // living in it.
        delete &picker;
    }
}

TEST_F(CustomerPickerTest, AFailedReleaseRevertsOrStandsAndNeverAlerts)
{
    struct Case
    {
        const char *name;
        // Handed out one for each unlockAll call, in this order. With {500} the first release
        // fails and no second one is sent; with {true, 500} customer 1 is released, the switch
        // happens and the release for customer 2 fails.
        QList<HttpReply> answers;
        qint64 workedForAfter;
        QList<qint64> releases;
        bool labelsKept;
        const char *error;
    };
    const Case cases[] = {
        {"first fails: nothing changes",
         {answers::status(500)},
         kRoot,
         {kRoot},
         true,
         "Could not switch to customer 'porvelt'"},
        {"second fails: the switch stands",
         {HttpReply{200, "true"}, answers::status(500)},
         kPorvelt,
         {kRoot, kPorvelt},
         false,
         "The locks in customer 'porvelt' could not be released"},
    };
    signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_model->setImpersonateFor(nullptr);
        drainMicrotasks();
        m_server.clearRequests();
        m_server.setAnswerSequence(kLocks, QStringLiteral("unlockAll"), c.answers);
        m_application.labelNames() = {QStringLiteral("labels")};
        Heard<AlertEvent> alerts(m_bus);
        Heard<SimpleErrorEvent> errors(m_bus);
        ZTCustomerPicker &picker = openPicker();

        pick(picker, kPorvelt);
        ASSERT_TRUE(switched(picker));
        // A refused release is still listed, so {1} in the first case means one attempt and no
        // further one.
        EXPECT_EQ(releases(), c.releases);
        EXPECT_EQ(m_model->customerId(), c.workedForAfter);
        // The pick had set this to 2 at once, so in the first case it has to go back to 1.
        EXPECT_EQ(picker.chosenCustomerId(), c.workedForAfter);
        ASSERT_TRUE(waitUntil([&] {
            return faceText(picker) == m_customersStore->findById(c.workedForAfter)->name;
        }));
        EXPECT_EQ(m_application.labelNames().isEmpty(), !c.labelsKept);
        ASSERT_EQ(errors.events.size(), 1);
        EXPECT_EQ(errors.events[0].message, QString::fromUtf8(c.error));
        // The alert means a complete switch, so it stays away even where the new customer stands.
        EXPECT_TRUE(alerts.events.isEmpty());
        delete &picker;
    }
}

// A choice while a switch runs is ignored, by this picker and by a new one; the switch ends
// well when its picker is gone.
TEST_F(CustomerPickerTest, OneSwitchAtATimeAndItOutlivesThePicker)
{
    signIn();
    std::function<void()> send;
    // The server keeps this answer back and hands over the function that sends it. Until the test
    // calls send, the switch stays halfway, with the first release asked for and the model
    // unchanged.
    m_server.setAnswerSequence(
        kLocks, QStringLiteral("unlockAll"),
        {HttpReply{.status = 200, .body = "true", .hold = [&send](std::function<void()> s) {
                       send = std::move(s);
                   }}});
    Heard<AlertEvent> alerts(m_bus);
    ZTCustomerPicker *picker = &openPicker();
    pick(*picker, kPorvelt);
    // A filled send shows that the request has reached the server, so the switch has really begun.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(send); }));
    EXPECT_TRUE(picker->isSwitching());
    pick(*picker, kAlder);
    EXPECT_EQ(picker->chosenCustomerId(), kPorvelt);
    ZTCustomerPicker &second = openPicker();
    // This picker started nothing itself, so the running switch is known outside the picker that
    // began it.
    EXPECT_TRUE(second.isSwitching());
    second.choose(kAlder);
    EXPECT_EQ(second.chosenCustomerId(), kRoot) << "follows the model while it switches";
    // Deleted in the middle of the switch. The second release, the model's change and the single
    // alert below must all come without it.
    delete picker;

    send();
    ASSERT_TRUE(switched(second));
    EXPECT_EQ(releases(), (QList<qint64>{kRoot, kPorvelt}));
    EXPECT_EQ(m_model->customerId(), kPorvelt);
    ASSERT_EQ(alerts.events.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return second.chosenCustomerId() == kPorvelt; }));

    // Ignored too: not a record id, and the customer already chosen.
    second.choose(0);
    second.choose(-3);
    second.choose(kPorvelt);
    // Read without a wait: an accepted choice would set this at once, as the first pick showed.
    EXPECT_FALSE(second.isSwitching());
    EXPECT_EQ(releases().size(), 2);
}

// The box's state is stored per customer worked for, under that customer's name.
TEST_F(CustomerPickerTest, TheShowInactiveSettingIsKeptPerCustomerWorkedFor)
{
    signIn();
    const QString rootName = ZTCustomerPicker::settingsPrefix() + u"ZelmoTarrowin-desktop";
    const QString porveltName = ZTCustomerPicker::settingsPrefix() + u"porvelt-desktop";
    {
        ZTCustomerPicker &picker = openPicker();
        ASSERT_TRUE(waitUntil([&] { return picker.dropdown() != nullptr; }));
        EXPECT_FALSE(picker.showInactive());
        // A real click on the box, so the way from the button to the setting is covered and not
        // just the setter.
        QTest::mouseClick(picker.showInactiveBox()->button()->ink(), Qt::LeftButton);
        EXPECT_TRUE(picker.showInactive());
        // The cookie is written after the click has returned, so its name is waited for before its
        // text is compared.
        ASSERT_TRUE(waitUntil([&] { return m_application.cookies.contains(rootName); }));
        EXPECT_EQ(m_application.cookies.value(rootName), u"{\"showInactive\":true}");
        delete &picker;
    }
    {
        ZTCustomerPicker &again = openPicker();
        ASSERT_TRUE(waitUntil([&] { return again.showInactive(); }));
        // The new picker got its state from the cookie: three active customers and the inactive
        // one make four.
        EXPECT_EQ(again.listedCustomerIds().size(), 4);
        EXPECT_TRUE(again.showInactiveBox()->value());
        delete &again;
    }
    m_model->setImpersonateFor(m_customersStore->findById(kPorvelt));
    drainMicrotasks();
    ZTCustomerPicker &other = openPicker();
    // The expected value is also the starting one, so there is nothing to wait for. The pause
    // gives a wrongly read setting time to appear.
    runEventsFor(50);
    EXPECT_FALSE(other.showInactive()) << "another customer's own setting";
    // Setting the value it already has still writes a cookie, under the name of the customer acted
    // for, and leaves the other one alone.
    other.setShowInactive(false);
    ASSERT_TRUE(waitUntil([&] { return m_application.cookies.contains(porveltName); }));
    EXPECT_EQ(m_application.cookies.value(porveltName), u"{\"showInactive\":false}");
    EXPECT_EQ(m_application.cookies.value(rootName), u"{\"showInactive\":true}");
}

} // namespace
} // namespace zt
