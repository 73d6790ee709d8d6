/*
 * Runs the program's signed-in services inside the gallery, against the server its loopback client
 * points to. One shared world holds the client, sessions, event bus, configuration and connection
 * controller. The coroutines sign an account in and prepare its data; the builders then make
 * windows, pages and scopes that read their services from the controller's scope, so a page's
 * preparation has to finish before it is built. Sign-in failures are reported through failPage and
 * the coroutine returns normally, so a caller that goes on must not take its return for success.
 */
#include "gallery/gallery_signed_in.h"
#include "gallery/gallery_context.h"

#include "application/registry/zt_widget_factory.h"
#include "application/startup/zt_startup.h"
#include "application/window/my_app.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/cells/zt_image_cache.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/editions/zt_edition_profile.h"
#include "core/events/app_events.h"
#include "core/mixins/zt_cookie_settings.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/login_form_service.h"
#include "core/services/record_cell_service.h"
#include "core/services/workflow_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "core/theme/zt_theme_model.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_page.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVBoxLayout>

#include <cstdio>

namespace zt::gallery {

using namespace std::chrono_literals;

// The client reads the key folder's path and the sessions take the client, so the members have to
// be declared in that order: C++ initialises them as declared, not as listed here.
SignedInWorld::SignedInWorld()
    : client(loopbackClient(keys.path()))
    , sessions(*client)
    , configuration(bus, ZTCommandLineOptions{})
{
    ServerConnectionOptions options;
    // The sign-in start's pauses, short: the picture waits for its end.
    options.delays.bootstrap = 10ms;
    options.delays.signedIn = 10ms;
    options.delays.developmentData = 10ms;
    controller = std::make_unique<ServerConnectionController>(*client, sessions, bus, configuration,
                                                              std::move(options));
}

SignedInWorld &signedInWorld()
{
    // Made at the first call and never deleted, so its Qt objects are not torn down during static
    // destruction, when main's QApplication is already gone.
    static auto *instance = new SignedInWorld;
    return *instance;
}

QWidget *signedInWindow()
{
    SignedInWorld &w = signedInWorld();
    auto &observer = w.controller->scope().read<MyNavigatorObserver>();
    // The controller's scope is passed as upstream, so the window finds the signed-in services
    // there rather than in the gallery's own scope.
    auto *window = new MyApp(
        startup::appRoutes(w.controller->context(), w.configuration), {&observer},
        MyApp::Options{.upstream = &w.controller->scope(), .context = w.controller->context()});
    // Embedded in the gallery's window: a widget, not a window of its own.
    window->setWindowFlags(Qt::Widget);
    return window;
}

// Signs in and then waits for the start that follows, because a positive answer comes before the
// services are ready. The strings are taken by value: the coroutine outlives the call that started
// it, and references could dangle across a co_await.
QCoro::Task<> signInAs(QString email, QString password)
{
    SignedInWorld &w = signedInWorld();
    bool started = false;
    QObject context;
    // Subscribed before the sign-in is sent, so an event fired while it is still being awaited is
    // not missed. Locals go in reverse order, so the subscription ends before the flag its handler
    // writes to.
    const ZTEventBusSubscription signedIn = w.bus.listen<SignedInEvent>(
        &context, [&started](const SignedInEvent &) { started = true; });
    std::optional<AuthenticationResponse> answer;
    QString failure;
    try {
        answer = co_await w.sessions.signInWithEmail(email, password);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // An empty answer means the call threw; an answer without success means that the server
    // replied and said no. The two get different messages.
    if (!answer) {
        failPage(QStringLiteral("the sign-in of %1 failed (%2)").arg(email, failure));
        co_return;
    }
    if (!answer->success) {
        failPage(QStringLiteral("the sign-in of %1 was refused").arg(email));
        co_return;
    }
    // At most 100 waits of 100 ms, which is the 10 s the message below names. Each wait hands
    // control back to the event loop, where the start's own work runs.
    for (int i = 0; i < 100 && !started; ++i)
        co_await QCoro::sleepFor(100ms);
    if (!started) {
        failPage(QStringLiteral("the sign-in start of %1 did not end within 10 s").arg(email));
        co_return;
    }
    // The stores' debounced notifications and the desktop configuration land after that.
    co_await QCoro::sleepFor(500ms);
}

QCoro::Task<> signInAsInAskedLanguage(QString email, QString password)
{
    // The language is copied from the gallery's scope, where main put the --locale choice, before
    // the sign-in starts. The signed-in scope may have a locale model of its own, which is set to
    // that language only after the sign-in has had its say.
    const ZTLocaleModel *asked = scope().maybeOf<ZTLocaleModel>();
    const QString language = asked ? asked->locale() : ZTLocaleModel::kEnglish;
    co_await signInAs(std::move(email), std::move(password));
    if (ZTLocaleModel *locales = signedInWorld().controller->scope().maybeOf<ZTLocaleModel>())
        locales->setLocale(language);
}

// Posts a JSON command to the gallery's server outside the protocol client. loopbackClientsIdle
// does not count this request, so a page that depends on it has to await it.
QCoro::Task<> serverControl(QString command, JsonMapPtr body)
{
    // Declared before the reply, so that the reply is destroyed first, while its manager still
    // exists.
    QNetworkAccessManager network;
    // A relative address replaces whatever follows the last slash of the base: "chat" on /api/
    // gives /api/_control/chat, but on /api it gives /_control/chat.
    QNetworkRequest request(signedInWorld().client->serverAddress().resolved(
        QUrl(QStringLiteral("_control/") + command)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, writeJson(JsonValue(body))));
    co_await qCoro(reply.get()).waitForFinished();
}

QCoro::Task<> chatControl(JsonMapPtr body)
{
    co_await serverControl(QStringLiteral("chat"), std::move(body));
}

// Returns false when the signed-in scope lacks either model or the customer is not found. It
// reports neither case to failPage, so the caller has to act on the result.
QCoro::Task<bool> signInRootActingFor(qint64 customerId)
{
    co_await signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                      QStringLiteral("demo-root-101"));
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *users = root.maybeOf<ZTUserInfoModel>();
    auto *customers = root.maybeOf<CustomersStore>();
    if (!users || !customers)
        co_return false;
    const RecordPtr<CorvaneCustomer> customer = co_await customers->fetchById(customerId);
    if (!customer)
        co_return false;
    // installWorkingEdition takes the working customer's name from this same user model, so it
    // belongs after this call.
    users->setImpersonateFor(customer);
    co_return true;
}

QCoro::Task<> installWorkingEdition()
{
    const ZTProvider &root = signedInWorld().controller->scope();
    // The signed-in world's services, as the home screen's context hands them; the theme is
    // the gallery's own, which paints the page.
    ZTCustomerScaffoldServices services = ZTCustomerScaffoldServices::of(componentContextOf(root));
    services.theme = scope().maybeOf<ZTThemeModel>();
    const ZTUserInfoModel *users = services.userInfo;
    auto *edition = new ZTCustomerScaffoldModel(
        EditionProfile::find(ZTCookieSettings::workingCustomerName(users)), services,
        ZTCustomerScaffoldOptions{.ownsScaffold = false});
    // Generation 0 means that no edition has been applied yet. The loop gives it up to 200 waits
    // of 50 ms, 10 s in all, and the check after it tells a finished edition from a timeout.
    for (int i = 0; i < 200 && edition->appliedGeneration() == 0; ++i)
        co_await QCoro::sleepFor(50ms);
    if (edition->appliedGeneration() == 0)
        failPage(QStringLiteral("the edition's imports did not end"));
}

SignedInComponentPage::SignedInComponentPage(QWidget *parent)
    : QWidget(parent)
{
    // Links the page to the signed-in scope. This comes before any child is made, since a
    // component may look up its services while it is being constructed.
    new ZTProvider(this, &signedInWorld().controller->scope());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stands in for the host that answers a component's caption request. The response repeats the
    // id of the request, so that the asker can match the two.
    m_captions = signedInWorld().bus.listen<ZTApplicationCaptionRequestEvent>(
        this, [this](const ZTApplicationCaptionRequestEvent &request) {
            if (const auto *mixin = ZTApplicationComponentMixin::of(m_component))
                signedInWorld().bus.fire(ZTApplicationCaptionResponseEvent{
                    request.componentId, mixin->caption(m_component)});
        });
}

// Builds a page with the given text as its body and the component in the slideout. A non-empty
// built tag chooses which widget is made, while the id and the settings still come from info.
SignedInComponentPage *SignedInComponentPage::withSlideout(QWidget *parent,
                                                           const ZTApplicationInfo &info,
                                                           const QString &body,
                                                           const QString &built)
{
    auto *page = new SignedInComponentPage(parent);
    auto *host = new QWidget(page);
    auto *hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    const ZTWidgetFactory registry;
    const QString tag = built.isEmpty() ? info.componentTag : built;
    // The context is taken at the host, which already sits under the page and its provider. If the
    // factory makes nothing, the slideout stays empty and the page is still returned.
    if (QWidget *component =
            registry.create(tag, gallery::contextAt(host), info.componentId, info.toMap(), host)) {
        page->m_component = component;
        hostLayout->addWidget(component);
    }
    auto *label = new QLabel(body, page);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setContentsMargins(24, 24, 24, 24);
    auto *scaffold = new ZTApplicationScaffold(
        {.caption = [body] { return body; }, .body = label, .slideout = host}, page);
    page->layout()->addWidget(scaffold);
    return page;
}

// Unlike the component page's provider, this scope is given no upstream: the services are put in
// one by one, so the list shows what the metadata fields get from the signed-in world.
ZTProvider *metadataScopeFor(QWidget *page)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *scope = new ZTProvider(page);
    scope->provideExternal(root.maybeOf<ZTCustomerConfiguration>());
    scope->provideExternal(root.maybeOf<ZTCustomerCallbackProviders>());
    scope->provideExternal(root.maybeOf<ZTUserInfoModel>());
    scope->provideExternal(root.maybeOf<IWidgetFactory>());
    // What the order line's thumbnail reads.
    scope->provideExternal(root.maybeOf<IRecordCellService>());
    scope->provideExternal(root.maybeOf<ZTEventBus>());
    scope->provideExternal(root.maybeOf<FilesStore>());
    scope->provideExternal(root.maybeOf<FoldersStore>());
    scope->provideExternal(root.maybeOf<MetadataDefinitionsStore>());
    scope->provideExternal(root.maybeOf<SimpleCaching>());
    scope->provideExternal(root.maybeOf<ZTImageCache>());
    // What the workflow choice and the group identifier's generator read.
    scope->provideExternal(root.maybeOf<IWorkflowService>());
    // What the text input's generators call.
    scope->provideExternal(root.maybeOf<ILoginFormService>());
    scope->provideExternal(root.maybeOf<IUuidFactory>());
    return scope;
}

} // namespace zt::gallery
