#include "application/window/my_app.h"

#include "application/dialogs/zt_close_confirmation.h"
#include "application/routes/app_route.h"
#include "application/routes/zt_toast_overlay.h"
#include "core/models/zt_user_info_model.h"
#include "core/session/zt_session_manager.h"
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/footer/zt_development_indicator.h"
#include "widgets/layout/zt_min_size_container.h"

#include <QCloseEvent>
#include <QPointer>

#include <exception>

namespace zt {

MyApp::MyApp(ZTNavigator::RouteTable routes, QList<MyNavigatorObserver *> observers,
             QWidget *parent)
    : MyApp(std::move(routes), std::move(observers), Options{}, parent)
{}

MyApp::MyApp(ZTNavigator::RouteTable routes, QList<MyNavigatorObserver *> observers,
             Options options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
{
    // A top-level window has no parent to read from: its own scope links the root's.
    if (m_options.upstream)
        new ZTProvider(this, m_options.upstream);
    setWindowTitle(kTitle);
    // The theme first: applying it restyles every widget there is.
    applyRoot();
    for (QTimer *delay : {&m_sizeDelay, &m_positionDelay}) {
        delay->setSingleShot(true);
        delay->setInterval(m_options.geometryDelay);
    }
    connect(&m_sizeDelay, &QTimer::timeout, this,
            [this] { detach(storeWindowSize(), "storing the window size"); });
    connect(&m_positionDelay, &QTimer::timeout, this,
            [this] { detach(storeWindowPosition(), "storing the window position"); });

    const ZTUserInfoModel *users = m_options.context.userInfo;
    const AppRoute initial = users && users->isSignedIn() ? AppRoute::home : AppRoute::login;
    // Built inside the window, so that the first page reads the scopes while it is built.
    m_navigator =
        new ZTNavigator(std::move(routes), std::move(observers), routeName(initial), this);
    navigatorKey().attach(m_navigator);
    // Each wrapper is built inside the window too: nothing below it leaves the window's scope.
    m_container = new ZTMinSizeContainer(m_navigator, m_options.minContentSize.width(),
                                         m_options.minContentSize.height(), this);
    m_banner = new ZTDevelopmentBanner(m_options.context, m_container, this);
    m_overlay = new ZTToastOverlay(m_banner, this);
    setCentralWidget(m_overlay);

    // The root follows these models as they change; the locale model tells the widgets itself
    // (a language-change event), so here only the root's own locale follows it.
    if (auto *model = m_options.context.darkMode)
        connect(model, &ZTChangeNotifier::changed, this, &MyApp::applyRoot);
    if (auto *model = m_options.context.theme)
        connect(model, &ZTChangeNotifier::changed, this, &MyApp::applyRoot);
    if (auto *model = m_options.context.locale)
        connect(model, &ZTChangeNotifier::changed, this, &MyApp::applyRoot);
    if (auto *model = m_options.context.userInfo)
        connect(model, &ZTChangeNotifier::changed, this, &MyApp::applyRoot);
    if (auto *sessions = m_options.context.session)
        m_sessionListener = sessions->addListener([this] { followSession(); });
    followSession();
    // Closing only asks until dispose.
    m_preventClose = true;
}

MyApp::~MyApp()
{
    dispose();
}

void MyApp::applyRoot()
{
    const auto *themes = m_options.context.theme;
    const auto *darkMode = m_options.context.darkMode;
    if (themes) {
        const ThemeData &data = darkMode && darkMode->isDark() ? themes->dark() : themes->light();
        // Applying restyles every widget, so only a different theme is applied.
        if (!(data == ThemeQt::current()))
            ThemeQt::apply(data);
    }
    if (const auto *locales = m_options.context.locale)
        setLocale(locales->localeObject());
}

// The banner wraps the application only while an account is signed in.
void MyApp::followSession()
{
    const auto *sessions = m_options.context.session;
    m_banner->setActive(sessions != nullptr && sessions->hasSignedInAccount());
}

void MyApp::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_sizeDelay.stop();
    m_positionDelay.stop();
    m_sizeDelay.disconnect(this);
    m_positionDelay.disconnect(this);
    m_preventClose = false;
}

void MyApp::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    onWindowMove();
}

void MyApp::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    onWindowResize();
}

void MyApp::closeEvent(QCloseEvent *event)
{
    if (!m_preventClose || m_destroying) {
        event->accept();
        return;
    }
    event->ignore();
    onWindowClose();
}

void MyApp::onWindowResize()
{
    if (m_disposed)
        return;
    // The first resize is the window coming up at its restored size: nothing to store.
    if (!m_trackGeometry) {
        m_trackGeometry = true;
        return;
    }
    m_sizeDelay.start();
}

void MyApp::onWindowMove()
{
    if (m_disposed || !m_trackGeometry)
        return;
    m_positionDelay.start();
}

QCoro::Task<> MyApp::storeWindowSize()
{
    const QSize now = size();
    return storePair(kWidthCookie, now.width(), kHeightCookie, now.height());
}

QCoro::Task<> MyApp::storeWindowPosition()
{
    const QPoint now = pos();
    return storePair(kDxCookie, now.x(), kDyCookie, now.y());
}

QCoro::Task<> MyApp::storePair(QString firstName, int first, QString secondName, int second)
{
    IApplication *application = m_options.context.application;
    if (!application) {
        logger().log(Level::WARNING, QStringLiteral("no application object for the geometry"));
        co_return;
    }
    try {
        co_await application->setCookie(firstName, QString::number(first));
        co_await application->setCookie(secondName, QString::number(second));
    } catch (const std::exception &e) {
        logger().log(Level::WARNING, QStringLiteral("storing the window geometry failed: ") +
                                         QString::fromUtf8(e.what()));
    }
}

void MyApp::onWindowClose()
{
    const auto *users = m_options.context.userInfo;
    // Nobody signed in (or no connection): nothing to lose by closing.
    if (users && users->isNotSignedIn()) {
        destroyWindow();
        return;
    }
    if (m_confirmingClose)
        return;
    detach(confirmClose(), "confirming the close");
}

QCoro::Task<> MyApp::confirmClose()
{
    m_confirmingClose = true;
    if (!m_preventClose) {
        m_confirmingClose = false;
        destroyWindow();
        co_return;
    }
    QPointer<MyApp> self(this);
    ZTYesNoDialog::Params params = ZTCloseConfirmation::params();
    params.closeDelay = m_options.closeAnswerDelay;
    const std::optional<QString> answer = co_await ZTYesNoDialog::ask(this, std::move(params));
    if (!self)
        co_return;
    m_confirmingClose = false;
    if (answer == ZTYesNoDialog::kYes)
        destroyWindow();
}

void MyApp::destroyWindow()
{
    trace(logger());
    m_destroying = true;
    // Queued: a close request that arrives inside closeEvent would be refused as a nested one.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace zt
