// The sign-in dialog in each of its forms, centred on the desktop's background as the login
// page shows it. The client talks to the loopback test server whose address ZT_GALLERY_HOST
// gives (scripts/screenshots.sh starts it), else to nothing: the pages that show a server's
// answer (a refused sign-in, a generated password, the maintenance notice) need the server.
#include "application/login/zt_login_dialog.h"
#include "core/composition/zt_provide_core.h"
#include "core/models/maintenance_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace zt::gallery {
namespace login_page {

using namespace std::chrono_literals;
using Forms = EmailAuthenticationForms;

// Cookies of this run only.
class LoginPageApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString name) override { co_return m_cookies.value(name); }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        m_cookies.insert(name, text);
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    QHash<QString, QString> m_cookies;
    JsonMap m_labels;
    QStringList m_labelNames;
};

// What the dialog reads from the root scope, published for the page's life.
struct LoginWorld
{
    LoginWorld()
        : client(loopbackClient(keys.path()))
        , sessions(*client)
        , emailAuth(*client, sessions)
        , configuration(bus, ZTCommandLineOptions{})
        , maintenance(bus)
    {
        ZTProvider *scope = &gallery::scope();
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provideExternal<Client>(client.get());
        provideServices(*scope, *client);
        scope->provideExternal<ZTSessionManager>(&sessions);
        scope->provideExternal<ZTEmailAuthController>(&emailAuth);
        scope->provideExternal<IApplication>(&application);
        scope->provideExternal<ZTConfigurationModel>(&configuration);
        scope->provideExternal<ZTMaintenanceModel>(&maintenance);
    }

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    ZTSessionManager sessions;
    ZTEmailAuthController emailAuth;
    ZTConfigurationModel configuration;
    ZTMaintenanceModel maintenance;
    LoginPageApplication application;
};

LoginWorld &loginWorld()
{
    static auto *instance = new LoginWorld;
    return *instance;
}

// The desktop's background with the dialog in its middle.
class LoginStage final : public QWidget
{
public:
    LoginStage()
    {
        // Made before the gallery's window takes it: it reads the gallery's scope itself.
        new ZTProvider(this, &gallery::scope());
        auto *layout = new QVBoxLayout(this);
        // Room under the dialog for a snackbar.
        layout->setContentsMargins(0, 0, 0, 60);
        ZTLoginDialog::Options options;
        options.model.wait = 0ms;
        dialog = new ZTLoginDialog(gallery::contextAt(this), options, this);
        layout->addWidget(dialog, 0, Qt::AlignCenter);
    }

    QPointer<ZTLoginDialog> dialog;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), ThemeQt::current().scaffoldBackgroundColor);
    }
};

const QSize kStageSize{640, 600};

// The page being prepared; its build hands it over.
QPointer<LoginStage> &preparedStage()
{
    static QPointer<LoginStage> stage;
    return stage;
}

QWidget *takePrepared(QWidget *)
{
    QWidget *stage = preparedStage().data();
    preparedStage() = nullptr;
    return stage ? stage : new LoginStage;
}

// The text field of the named input of the form showing, once it is made.
QLineEdit *lineEditOf(LoginStage *stage, const char *name)
{
    QWidget *form = stage && stage->dialog ? stage->dialog->form() : nullptr;
    QWidget *input = form ? form->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    return input ? input->findChild<QLineEdit *>() : nullptr;
}

// Types the text into the named input of the form showing, key by key as the user would.
void typeInto(LoginStage *stage, const char *name, const QString &text)
{
    QLineEdit *edit = lineEditOf(stage, name);
    if (!edit)
        return;
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

QCoro::Task<> settle(std::chrono::milliseconds time)
{
    co_await QCoro::sleepFor(time);
}

struct Typed
{
    QString username = {};
    QString email = {};
    QString password = {};
    QString code = {};
};

// A form as the user reaches it, with what the user typed into it.
QCoro::Task<> prepareForm(Forms form, Typed typed = {})
{
    loginWorld();
    auto *stage = new LoginStage;
    preparedStage() = stage;
    stage->dialog->model().setForm(form);
    // Typed into as the user would: into a window on the screen.
    stage->setAttribute(Qt::WA_DontShowOnScreen);
    stage->resize(kStageSize);
    stage->show();
    // The form is made on the next passes of the event loop; a busy machine takes longer, so
    // wait (up to 5 s) for the first input to be typed into before typing.
    co_await settle(200ms);
    const char *first = !typed.username.isEmpty()   ? "username"
                        : !typed.email.isEmpty()    ? "email"
                        : !typed.password.isEmpty() ? "password"
                        : !typed.code.isEmpty()     ? "code"
                                                    : nullptr;
    for (int wait = 0; first && wait < 50 && !lineEditOf(stage, first); ++wait)
        co_await settle(100ms);
    typeInto(stage, "username", typed.username);
    typeInto(stage, "email", typed.email);
    typeInto(stage, "password", typed.password);
    typeInto(stage, "code", typed.code);
    co_await settle(50ms);
}

QCoro::Task<> preparedLogin()
{
    co_await prepareForm(Forms::login);
}

QCoro::Task<> preparedCreate()
{
    co_await prepareForm(Forms::create, {.username = QStringLiteral("Lena de Wit"),
                                         .email = QStringLiteral("lena@porvelt.example"),
                                         .password = QStringLiteral("Tulip#Garden42")});
}

QCoro::Task<> preparedConfirmCreate()
{
    co_await prepareForm(Forms::confirmCreate, {.code = QStringLiteral("284913")});
}

QCoro::Task<> preparedReset()
{
    co_await prepareForm(Forms::reset, {.email = QStringLiteral("anna@porvelt.example")});
}

// The key button pressed once the mailed code is in.
QCoro::Task<> preparedConfirmReset()
{
    co_await prepareForm(Forms::confirmReset, {.code = QStringLiteral("591327")});
    if (QPointer<LoginStage> stage = preparedStage(); stage && stage->dialog)
        co_await stage->dialog->ON_PasswordGeneratorClick();
    co_await settle(50ms);
}

// A demo account with a wrong password: the snackbar, the e-mail kept, the password empty.
QCoro::Task<> preparedFailed()
{
    co_await prepareForm(Forms::login, {.email = QStringLiteral("anna@porvelt.example"),
                                        .password = QStringLiteral("not-her-password")});
    QPointer<LoginStage> stage = preparedStage();
    if (!stage || !stage->dialog)
        co_return;
    co_await stage->dialog->ON_LoginClick();
    co_await settle(50ms);
}

// "-c Porvelt" while the server is in maintenance (the script switches it on): the poller's
// first answer and its quiet time pass before the picture.
QCoro::Task<> preparedMaintenance()
{
    loginWorld().configuration.setCustomer(QStringLiteral("Porvelt"));
    co_await prepareForm(Forms::login);
    for (int i = 0; i < 40; ++i) {
        QPointer<LoginStage> stage = preparedStage();
        if (!stage || !stage->dialog ||
            (stage->dialog->poller() && !stage->dialog->frame() &&
             loginWorld().maintenance.maintenance()))
            break;
        co_await settle(100ms);
    }
    co_await settle(100ms);
}

GalleryPage page(const char *name, const char *title, std::function<QCoro::Task<>()> prepare)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = &takePrepared,
            .size = kStageSize,
            .prepare = std::move(prepare)};
}

const PageRegistration loginRegistration{page("login", "Sign-in", &preparedLogin)};
const PageRegistration createRegistration{
    page("login-create", "Sign-in: ask for an account", &preparedCreate)};
const PageRegistration confirmCreateRegistration{
    page("login-confirm-create", "Sign-in: confirm the account", &preparedConfirmCreate)};
const PageRegistration resetRegistration{
    page("login-reset", "Sign-in: ask for a reset code", &preparedReset)};
const PageRegistration confirmResetRegistration{
    page("login-confirm-reset", "Sign-in: new password", &preparedConfirmReset)};
const PageRegistration failedRegistration{
    page("login-failed", "Sign-in: refused", &preparedFailed)};
const PageRegistration maintenanceRegistration{
    page("login-maintenance", "Sign-in: maintenance", &preparedMaintenance)};

} // namespace login_page
} // namespace zt::gallery
