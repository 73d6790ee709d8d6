// The program's window as it starts: the login route with and without the title bar, the home
// route of a signed-in user of the Porvelt edition, and the close question over it. The window
// is the real one over the models it reads; the client talks to the loopback test server whose
// address ZT_GALLERY_HOST gives (scripts/screenshots.sh starts it), else to nothing.
#include "application/registry/zt_widget_factory.h"
#include "application/routes/my_home_page.h"
#include "application/routes/my_login_page.h"
#include "application/window/my_app.h"
#include "core/application/corvane_application_impl.h"
#include "core/composition/zt_provide_core.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/theme/zt_theme_model.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_fakes.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/common/zt_scope_context.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace startup_page {

class StartupSession final : public IUserSession
{
public:
    bool isSignedIn() const override { return signedIn; }
    QCoro::Task<void> signOutThisDevice() override
    {
        signedIn = false;
        co_return;
    }
    bool signedIn = false;
};

// The customers the user-info model finds: the one edition of the pictures.
class StartupCustomers final : public IRecordProvider<CorvaneCustomer>
{
public:
    explicit StartupCustomers(RecordPtr<CorvaneCustomer> customer)
        : m_customer(std::move(customer))
    {}
    EntityClass managedClass() const override { return CorvaneCustomer::kClass; }
    qsizetype length() const override { return 1; }
    RecordPtr<CorvaneCustomer> findById(std::optional<qint64> id) const override
    {
        if (id && id == m_customer->id)
            return m_customer;
        return nullptr;
    }
    QList<qint64> findIds(const FindIdsQuery<CorvaneCustomer> &) const override
    {
        return {m_customer->id.value_or(0)};
    }
    QList<qint64> findVersions(const QList<qint64> &) const override { return {}; }
    ZTChangeNotifier &notifier() override { return m_notifier; }
    ZTSubscription addChangedListener(RecordChangedListener) override { return {}; }

private:
    RecordPtr<CorvaneCustomer> m_customer;
    ZTChangeNotifier m_notifier;
};

RecordPtr<CorvaneCustomer> porvelt()
{
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.id = 5;
    customer.name = QStringLiteral("Porvelt");
    customer.active = true;
    return std::make_shared<const CorvaneCustomer>(std::move(customer));
}

// Everything the window reads, published in the gallery's root scope for the page's life.
struct StartupWorld
{
    StartupWorld()
        : client(loopbackClient(keys.path()))
        , customers(porvelt())
        , users(*client, session, bus, configuration, nullptr, customers)
        , sessions(*client)
        , emailAuth(*client, sessions)
        , application(bus, *client)
        , fonts(*client)
        , desktops(fonts)
        , definitions(*client, bus, users)
    {
        ZTProvider *scope = &gallery::scope();
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provideExternal<Client>(client.get());
        provideServices(*scope, *client);
        scope->provideExternal<ZTUserInfoModel>(&users);
        // The registry and the sign-in the login page's dialog reads, as the program has them.
        scope->provideExternal<IWidgetFactory>(&registry);
        scope->provideExternal<ZTSessionManager>(&sessions);
        scope->provideExternal<ZTEmailAuthController>(&emailAuth);
        // The desktop configuration and what its loads read: the pages' desktops place their
        // parts from the program's own configuration.
        scope->provideExternal<IApplication>(&application);
        scope->provideExternal<ZTDesktopConfigurationModel>(&desktops);
        scope->provideExternal<ZTCustomerConfiguration>(&customerConfiguration);
        scope->provideExternal<ZTFontAvailabilityModel>(&fontAvailability);
        scope->provideExternal<MetadataDefinitionsStore>(&definitions);
    }

    // The user "Ann" of Porvelt, signed in on this device.
    QCoro::Task<> signIn()
    {
        session.signedIn = true;
        CorvaneUser user = CorvaneUser::empty();
        user.id = 70;
        user.customerId = 5;
        user.name = QStringLiteral("Ann");
        user.userInfo = 7;
        user.active = true;
        co_await users.set(std::make_shared<const CorvaneUser>(std::move(user)));
    }

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    StartupSession session;
    PageConfiguration configuration;
    StartupCustomers customers;
    ZTUserInfoModel users;
    ZTSessionManager sessions;
    ZTEmailAuthController emailAuth;
    CorvaneApplicationImpl application;
    ZTFontRegistry fonts;
    ZTDesktopConfigurationModel desktops;
    ZTCustomerConfiguration customerConfiguration;
    ZTFontAvailabilityModel fontAvailability;
    MetadataDefinitionsStore definitions;
    ZTWidgetFactory registry;
    MyNavigatorObserver observer;
};

// One world for the one page the program shows; it outlives the page's widgets.
StartupWorld &world()
{
    static auto *instance = new StartupWorld;
    return *instance;
}

QWidget *app(bool titleBar)
{
    const ZTComponentContext context = componentContextOf(gallery::scope());
    ZTNavigator::RouteTable routes{
        {QStringLiteral("home"),
         [context](QWidget *parent) { return new MyHomePage(context, parent); }},
        {QStringLiteral("login"),
         [context, titleBar](QWidget *parent) {
             return new MyLoginPage(context, titleBar, parent);
         }},
    };
    auto *window = new MyApp(std::move(routes), {&world().observer},
                             MyApp::Options{.upstream = &gallery::scope(), .context = context});
    // Embedded in the gallery's window: a widget, not a window of its own.
    window->setWindowFlags(Qt::Widget);
    return window;
}

// Without a customer on the command line: the title bar on the login page.
QWidget *plainStart(QWidget *)
{
    return app(true);
}

// With "-c Porvelt".
QWidget *editionStart(QWidget *)
{
    return app(false);
}

QWidget *closeConfirm(QWidget *)
{
    auto *window = qobject_cast<MyApp *>(app(true));
    // Asked once the window shows, as a close request of the window system would.
    QTimer::singleShot(0, window, [window] { window->onWindowClose(); });
    return window;
}

QCoro::Task<> signedIn()
{
    co_await world().signIn();
}

const QSize kSize{1280, 768};

const PageRegistration loginPage{{.name = QStringLiteral("startup-login"),
                                  .title = QStringLiteral("Start: login"),
                                  .build = &plainStart,
                                  .size = kSize}};
const PageRegistration editionPage{{.name = QStringLiteral("startup-login-edition"),
                                    .title = QStringLiteral("Start: login with -c Porvelt"),
                                    .build = &editionStart,
                                    .size = kSize}};
const PageRegistration homePage{{.name = QStringLiteral("startup-home"),
                                 .title = QStringLiteral("Start: home"),
                                 .build = &plainStart,
                                 .size = kSize,
                                 .prepare = &signedIn}};
QCoro::Task<> keepLog()
{
    keepProgramLog();
    co_return;
}

// "Program log" over the footer logo's card of the sign-in page.
const PageRegistration programLogPage{{.name = QStringLiteral("signin-program-log"),
                                       .title = QStringLiteral("Start: the program log"),
                                       .build =
                                           [](QWidget *) {
                                               QWidget *window = plainStart(nullptr);
                                               openProgramLog(window);
                                               return window;
                                           },
                                       .size = kSize,
                                       .prepare = &keepLog,
                                       .settleMs = 2500}};
const PageRegistration closePage{{.name = QStringLiteral("startup-close-confirm"),
                                  .title = QStringLiteral("Start: close question"),
                                  .build = &closeConfirm,
                                  .size = kSize,
                                  .prepare = &signedIn}};

} // namespace startup_page
} // namespace zt::gallery
