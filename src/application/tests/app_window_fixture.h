#pragma once

// The root scope the window and its pages read, over a client of a fresh loopback server and
// the real event bus: the user-info model (signed in as the test says), the application
// object that records the cookies written, the component registry and the theme models.
#include "../../core/tests/models/user_info/user_info_fixture.h"

#include "application/routes/my_home_page.h"
#include "application/routes/my_login_page.h"
#include "application/window/my_app.h"
#include "core/composition/zt_provide_core.h"
#include "core/models/my_navigator_observer.h"
#include "core/session/zt_session_manager.h"
#include "core/theme/zt_dark_mode_model.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/records/entity_records.h"
#include "test_server/test_clients.h"
#include "widgets/common/zt_scope_context.h"
#include "zt_scope_window.h"

#include <QPair>

namespace zt::app_test {

using namespace std::chrono_literals;

// The cookies written, in order; reading gives "".
class RecordingApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        writes.append({name, text});
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    QList<QPair<QString, QString>> writes;

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// A registry of the components a test registers, and nothing else.
class TestRegistry final : public IWidgetFactory
{
public:
    void registerComponent(const QString &tag, Constructor constructor)
    {
        m_table.insert(tag, std::move(constructor));
    }
    void clear() { m_table.clear(); }

    std::optional<Constructor> factory(const QString &tag) const override
    {
        if (auto found = m_table.constFind(tag); found != m_table.cend())
            return *found;
        return std::nullopt;
    }
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {},
                    QWidget *parent = nullptr) const override
    {
        const std::optional<Constructor> constructor = factory(tag);
        return constructor ? (*constructor)(context, key, parameters, parent) : nullptr;
    }
    bool isRegistered(const QString &tag) const override { return m_table.contains(tag); }

private:
    QHash<QString, Constructor> m_table;
};

class AppWindowTest : public ::testing::Test
{
protected:
    // Patient: no test here provokes a time-out, and a loaded machine can take seconds to answer.
    static constexpr std::chrono::milliseconds kLoopbackTimeout{10'000};
    static constexpr qint64 kPorvelt = 5;
    static constexpr qint64 kNoord = 6;

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        m_client = makeQuietClient(m_server.address(), folderKeyStore(m_folder.path()),
                                   clientOptionsWithin(kLoopbackTimeout));
        m_sessions = std::make_unique<ZTSessionManager>(*m_client);
        m_customers.put(user_info_test::makeCustomer(kPorvelt, QStringLiteral("Porvelt")));
        m_customers.put(user_info_test::makeCustomer(kNoord, QStringLiteral("Noord")));
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, m_customers);
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        m_scope.provideExternal<Client>(m_client.get());
        provideServices(m_scope, *m_client);
        m_scope.provideExternal<ZTSessionManager>(m_sessions.get());
        m_scope.provideExternal<ZTUserInfoModel>(m_model.get());
        m_scope.provideExternal<IApplication>(&m_application);
        m_scope.provideExternal<IWidgetFactory>(&m_registry);
        m_scope.provideExternal<ZTThemeModel>(&m_theme);
        m_scope.provideExternal<ZTDarkModeModel>(&m_darkMode);
    }

    void TearDown() override
    {
        m_app.reset();
        drainMicrotasks();
        m_model.reset();
        drainMicrotasks();
    }

    // The user of that customer, signed in on this device.
    void signIn(qint64 customerId, const QString &userName = QStringLiteral("ann"))
    {
        m_session.signedIn = true;
        m_server.setResult(user_info_test::kUsers, QStringLiteral("findUserInfoByAuthId"),
                           user_info_test::accountJson(7, userName));
        CorvaneUser user = user_info_test::makeUser(70, customerId);
        user.name = userName;
        runTask(m_model->set(std::make_shared<const CorvaneUser>(std::move(user))));
        drainMicrotasks();
    }

    // The context of what the test's scope holds now, as start-up hands the window.
    ZTComponentContext context() const { return componentContextOf(m_scope); }

    // The two routes as start-up builds them, with the title bar on the login page.
    static ZTNavigator::RouteTable routes(const ZTComponentContext &context)
    {
        return {
            {QStringLiteral("home"),
             [context](QWidget *parent) { return new MyHomePage(context, parent); }},
            {QStringLiteral("login"),
             [context](QWidget *parent) { return new MyLoginPage(context, true, parent); }},
        };
    }

    MyApp &openApp(MyApp::Options options = {.geometryDelay = 40ms, .closeAnswerDelay = 1ms})
    {
        if (!options.upstream)
            options.upstream = &m_scope;
        if (!options.context.bus)
            options.context = context();
        m_app = std::make_unique<MyApp>(routes(options.context),
                                        QList<MyNavigatorObserver *>{&m_observer}, options);
        m_app->resize(1400, 900);
        m_app->show();
        drainMicrotasks();
        return *m_app;
    }

    QStringList observedRoutes() const
    {
        QStringList names;
        for (const ZTRoute &route : m_observer.routes())
            names.append(route.name);
        return names;
    }

    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<ZTSessionManager> m_sessions;
    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    user_info_test::FakeProvider<CorvaneCustomer> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    RecordingApplication m_application;
    TestRegistry m_registry;
    ZTThemeModel m_theme{ZTTheme::Default};
    ZTDarkModeModel m_darkMode;
    MyNavigatorObserver m_observer;
    ZTProvider m_scope;
    std::unique_ptr<MyApp> m_app;
};

} // namespace zt::app_test
