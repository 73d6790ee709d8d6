/*
 * Gives cookie tests an application object whose settings calls go to a loopback server, so a test
 * can compare what getCookie returns, what QSettings holds locally and what the server has stored.
 * SetUp signs the client in, but the application object is told of a user only when a test calls
 * signInUser, which fires the events on the bus. Tasks are run to their end by get and set, or
 * left running by start and waited for in TearDown.
 */
#pragma once

#include "../models/user_info/user_info_fixture.h"
#include "../stores/files_store_fixture.h"
#include "core/application/corvane_application_impl.h"
#include "test_server/user_setting_records.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace zt::cookie_test {

using user_info_test::FakeConfiguration;
using user_info_test::FakeProvider;
using user_info_test::FakeUserSession;
using user_info_test::Heard;

inline const QString kSettingPersister = QStringLiteral("corvaneUserSettingPersister");

// The application object over a client signed in as account 11 of customer 3, the settings
// records of the loopback server, a user-info model over a fake session, and local
// preferences in a folder of their own.
class CookieTest : public FilesStoreTest
{
protected:
    // Differs from the account id 11 used to sign in, so a setting saved under the wrong one of
    // the two isn't found by stored().
    static constexpr qint64 kUserId = 50;

    void SetUp() override
    {
        FilesStoreTest::SetUp();
        ASSERT_TRUE(m_preferences.isValid());
        // Comes before the application object is made, because setPath has no effect on QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_preferences.path());
        m_settings.serve();
        signInAs(11);
        m_session.signedIn = true;
        m_server.setResult(QStringLiteral("corvaneUserPersister"),
                           QStringLiteral("findUserInfoByAuthId"),
                           user_info_test::accountJson(11, QStringLiteral("a11")));
        m_customers.put(user_info_test::makeCustomer(kCustomer, QStringLiteral("acme")));
        // A second customer, so that a test can call signInUser(4) and check that settings of two
        // customers stay apart.
        m_customers.put(user_info_test::makeCustomer(4, QStringLiteral("other")));
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, m_customers);
        m_app = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
    }

    void TearDown() override
    {
        // Releases held answers again and again, since a task that gets one may send another
        // request that is held in turn. With no task started, all_of is true at once. The
        // application and the model go only after this wait, as running tasks may still use them.
        EXPECT_TRUE(until([this] {
            m_records.releaseHeld();
            return std::all_of(m_started.begin(), m_started.end(),
                               [](const auto &s) { return s->done; });
        }));
        m_running.clear();
        // Goes before the model, because signInUser passed it a raw pointer to that model in
        // UserInfoEvent.
        m_app.reset();
        m_model.reset();
        drainMicrotasks();
        FilesStoreTest::TearDown();
    }

    // Tells the application object of a signed-in user, as the bootstrap does.
    void signInUser(qint64 customerId = kCustomer, qint64 userId = kUserId)
    {
        auto user =
            std::make_shared<const CorvaneUser>(user_info_test::makeUser(userId, customerId));
        // The model gets the user before the events are fired, so a listener that reads it on
        // UserInfoEvent finds the user there.
        runTask(m_model->set(user));
        m_bus.fire(SignedInEvent{});
        m_bus.fire(UserInfoEvent{m_model.get(), user});
        drainMicrotasks();
        // Drops the requests made by the sign-in itself, so the call counters start at zero for
        // what the test does next.
        m_server.clearRequests();
    }
    void signOut()
    {
        m_bus.fire(SignedOutEvent{});
        drainMicrotasks();
    }

    // A task started and left running; its end is recorded.
    struct Started
    {
        bool done = false;
        // An exception is kept here and not thrown again, so a test that expects success has to
        // look at it.
        std::exception_ptr error;
    };
    // The state is shared by the caller, m_started and the coroutine, so it stays valid whichever
    // lets go first.
    std::shared_ptr<Started> start(QCoro::Task<> task)
    {
        auto state = std::make_shared<Started>();
        m_started.push_back(state);
        m_running.push_back(watch(std::move(task), state));
        return state;
    }
    // Takes both arguments by value, as the coroutine frame outlives the call to start; references
    // could dangle after the first suspension.
    static QCoro::Task<> watch(QCoro::Task<> task, std::shared_ptr<Started> state)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            state->error = std::current_exception();
        }
        // Set last and after a failure too; otherwise the wait in TearDown would never see a
        // failed task as ended.
        state->done = true;
    }

    QString get(const QString &name) { return runTask(m_app->getCookie(name)); }
    void set(const QString &name, const QString &text) { runTask(m_app->setCookie(name, text)); }

    int settingCalls(const QString &method) const
    {
        return int(m_server.calls(kSettingPersister, method).size());
    }
    int allSettingCalls() const
    {
        int count = 0;
        for (const RecordedRequest &r : m_server.requests())
            count += r.endpoint == kSettingPersister ? 1 : 0;
        return count;
    }
    static std::optional<QString> local(const QString &name)
    {
        const QVariant value = QSettings().value(name);
        // Keeps a missing key apart from one that holds empty text: the first gives nullopt, the
        // second an empty string.
        return value.isValid() ? std::optional(value.toString()) : std::nullopt;
    }
    // The value stored on the server for the signed-in user.
    std::optional<QString> stored(const QString &name, qint64 customerId = kCustomer) const
    {
        const JsonMapPtr found = m_settings.find(customerId, kUserId, name);
        return found ? std::optional(found->value(u"setting").toString()) : std::nullopt;
    }
    // A setting put on the server without telling anyone.
    void seedSetting(const QString &name, const QString &text)
    {
        CorvaneUserSetting setting = CorvaneUserSetting::empty();
        setting.customerId = kCustomer;
        setting.userId = kUserId;
        setting.name = name;
        setting.setting = text;
        seed(setting);
    }

    QTemporaryDir m_preferences;
    UserSettingRecords m_settings{m_server, m_records};
    FakeUserSession m_session;
    FakeConfiguration m_configuration;
    FakeProvider<CorvaneCustomer> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<CorvaneApplicationImpl> m_app;
    std::vector<std::shared_ptr<Started>> m_started;
    std::vector<QCoro::Task<>> m_running;
};

} // namespace zt::cookie_test
