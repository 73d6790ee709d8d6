#pragma once

#include "application/window/zt_navigator.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QMainWindow>
#include <QSize>
#include <QTimer>

#include <chrono>

namespace zt {

class ZTDevelopmentBanner;
class ZTProvider;
class ZTMinSizeContainer;
class ZTToastOverlay;

// The program's one window and the application root: the title, the theme and language of
// every screen, and the navigator with the two routes. Its content (toast place, development
// banner, minimum-size container, navigator) is at least 1280 by 768 and scrolls in a smaller
// window; the banner marks a development or staging server while an account is signed in
// (the session manager above says so). The window
// itself has no minimum. The window remembers where it is and how large through the geometry
// cookies, and asks before it closes while a user is signed in.
class MyApp final : public QMainWindow, private ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("MyApp")

    static inline const QString kTitle = QStringLiteral("Zelmo Media Manager");
    static inline const QString kWidthCookie = QStringLiteral("window.width");
    static inline const QString kHeightCookie = QStringLiteral("window.height");
    static inline const QString kDxCookie = QStringLiteral("window.dx");
    static inline const QString kDyCookie = QStringLiteral("window.dy");

    struct Options
    {
        // The quiet time after the last move or resize before the geometry is stored.
        std::chrono::milliseconds geometryDelay{100};
        // How long the close question shows its answer before it goes.
        std::chrono::milliseconds closeAnswerDelay = ZTModalAnswer<QString>::kDefaultDelay;
        QSize minContentSize{1280, 768};
        // The scope the layout models of the forms and scaffolds in it fall back on (the root
        // controller's), linked upstream of a scope of the window's own; none: only the scopes
        // above its parent.
        const ZTProvider *upstream = nullptr;
        // What the window follows (theme, dark mode, locale, user info, session, the
        // application object); the pages of the route table are built with it too.
        ZTComponentContext context = {};
    };

    // Start-up makes the context's models first.
    MyApp(ZTNavigator::RouteTable routes, QList<MyNavigatorObserver *> observers, Options options,
          QWidget *parent = nullptr);
    MyApp(ZTNavigator::RouteTable routes, QList<MyNavigatorObserver *> observers,
          QWidget *parent = nullptr);
    ~MyApp() override;

    // Set by the first resize notification; only then are moves and resizes stored.
    bool trackGeometry() const { return m_trackGeometry; }
    // While the close question shows.
    bool confirmingClose() const { return m_confirmingClose; }
    // While set, a close request only asks (onWindowClose); dispose clears it.
    bool preventClose() const { return m_preventClose; }

    ZTNavigator *navigator() const { return m_navigator; }
    ZTMinSizeContainer *container() const { return m_container; }
    ZTToastOverlay *toastOverlay() const { return m_overlay; }
    ZTDevelopmentBanner *developmentBanner() const { return m_banner; }

    // The window's notifications.
    void onWindowMove();
    void onWindowResize();
    void onWindowClose();

    // Cancels the geometry writes still waiting, stops following the window and lets it
    // close without asking.
    void dispose();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyRoot();
    QCoro::Task<> confirmClose();
    QCoro::Task<> storeWindowSize();
    QCoro::Task<> storeWindowPosition();
    QCoro::Task<> storePair(QString firstName, int first, QString secondName, int second);
    void destroyWindow();
    void followSession();

    Options m_options;
    bool m_trackGeometry = false;
    bool m_confirmingClose = false;
    bool m_preventClose = false;
    bool m_destroying = false;
    bool m_disposed = false;
    QTimer m_sizeDelay;
    QTimer m_positionDelay;
    ZTNavigator *m_navigator = nullptr;
    ZTMinSizeContainer *m_container = nullptr;
    ZTDevelopmentBanner *m_banner = nullptr;
    ZTToastOverlay *m_overlay = nullptr;
    ZTSubscription m_sessionListener;
};

} // namespace zt
