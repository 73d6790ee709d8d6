#pragma once

#include "application/notifications/zt_file_linkifier.h"
#include "application/notifications/zt_saved_file_open.h"
#include "core/composition/zt_component_context.h"
#include "core/events/notification_severity.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace zt {

struct AlertEvent;
struct PopupNotificationEvent;
class ZTIcon;
class ZTIconButton;
class ZTTooltip;
class ZTUserInfoModel;

// One toast on the toast overlay: a rounded box in its severity's colour with white content.
// Plain toasts are only shown; the others take the mouse (a file link, a copy button).
class ZTToast final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { plain, fileLink, copy };
    enum class Place { topCentre, centre };

    static constexpr int kRadius = 5;
    static constexpr int kMargin = 50;
    static constexpr int kPadding = 10;
    static constexpr int kTopOffset = 75;
    static constexpr int kRise = 20;
    static constexpr int kFontSize = 15;
    static constexpr int kCopyIconSize = 18;
    static constexpr int kCopySpacing = 20;

    // Built inside host (the overlay's layer for plain toasts, the overlay above it otherwise),
    // still hidden; content is added by the notifications that own it.
    ZTToast(Kind kind, NotificationSeverity severity, QWidget *host);

    Kind kind() const { return m_kind; }
    Place place() const { return m_kind == Kind::fileLink ? Place::centre : Place::topCentre; }
    NotificationSeverity severity() const { return m_severity; }
    // The first text shown (the whole text of a plain toast, the title of a file-link toast, the
    // message of a copy toast).
    QString text() const;
    // The clickable pieces of a file-link toast's link line, in order.
    const QList<QLabel *> &links() const { return m_links; }
    // The pieces of the link line, texts and links alike.
    const QList<QLabel *> &linePieces() const { return m_linePieces; }
    // The text labels, in order.
    const QList<QLabel *> &texts() const { return m_texts; }
    ZTIconButton *copyButton() const { return m_copyButton; }
    // Where the toast rests once it has risen into place.
    QRect restingGeometry() const;
    // 0 hidden, 1 fully shown.
    double animationValue() const { return m_value; }
    bool leaving() const { return m_leaving; }

    void setAnimationValue(double value);
    // Rises into place over the duration (at once for zero).
    void enter(std::chrono::milliseconds duration);
    // Sinks away over the duration, then deletes itself (at once for zero).
    void leave(std::chrono::milliseconds duration);
    // Gone at once (replaced by a newer toast).
    void dismiss();

    // Content, built once by the notifications.
    QLabel *addText(const QString &text, double opacity);
    void addLinkLine(const QList<ZTLinkElement> &pieces, std::function<void(QString)> onClick);
    void addCopyButton(std::function<void()> onClick);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int naturalWidth() const;
    void place();
    void animate(double from, double to, std::chrono::milliseconds duration, bool deleteAfter);

    Kind m_kind;
    NotificationSeverity m_severity;
    QWidget *m_host;
    QList<QLabel *> m_texts;
    QList<QLabel *> m_links;
    QList<QLabel *> m_linePieces;
    ZTIconButton *m_copyButton = nullptr;
    QGraphicsOpacityEffect *m_opacity;
    QPointer<QVariantAnimation> m_animation;
    double m_value = 0.0;
    bool m_leaving = false;
};

struct ZTNotificationsOptions
{
    // How long a toast stays.
    std::chrono::milliseconds toastDuration{6000};
    // A toast's rise and fall.
    std::chrono::milliseconds animation{250};
    // Between the demonstration's toasts (and before the first).
    std::chrono::milliseconds demoInterval{2000};
    // Where a clicked file link may lead.
    ZTSavedFileOpen::Options fileOpen;
};

// The footer's notifications: each PopupNotificationEvent and AlertEvent of the bus becomes a
// toast on the window's toast overlay, one at a time (a new toast replaces the one on screen),
// gone after the toast duration. The footer shows a small icon in the colour of the toast on
// screen (hidden while nobody is signed in); a long press on it plays a demonstration of every
// kind of toast.
//
// A toast shows its link as a clickable file link only when the event says the client itself
// wrote that file (clientFileLink); any other link is plain text. A click opens the file through
// ZTSavedFileOpen, and a refused file gives an error toast instead.
class ZTNotifications final : public QWidget, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTNotifications")

    using Options = ZTNotificationsOptions;
    static constexpr int kIndicatorSize = 16;

    // The registry's constructor: the parameters are ignored.
    static ZTComponentConstructor create;

    explicit ZTNotifications(const ZTComponentContext &context, Options options = {},
                             QWidget *parent = nullptr);
    ~ZTNotifications() override;

    // [none], then the severity of the toast on screen while there is one.
    const QList<NotificationSeverity> &shownSeverities() const { return m_severities; }
    ZTToast *currentToast() const { return m_toast; }
    ZTIcon *indicator() const { return m_indicator; }
    ZTTooltip *indicatorTooltip() const { return m_tooltip; }
    bool demoRunning() const { return m_demo.isActive(); }

    // The handlers of the bus's events (also used by pages that show toasts directly).
    void showNotification(const PopupNotificationEvent &event);
    void showAlert(const AlertEvent &event);
    // Fires the demonstration's events, one per interval.
    void startDemo();

    // A toast's text: every ":." becomes ":", then ":," becomes ":", then ".." becomes ".".
    static QString cleanToastText(QString text);
    // The text of a plain notification toast: title, ",\n\n", the link (a file URL as its local
    // path, else without its first "file:/"), cleaned.
    static QString plainNotificationText(const QString &title, const QString &link);
    static QColor toastColor(NotificationSeverity severity);
    static ZTIcons indicatorIcon(NotificationSeverity severity);
    // The indicator's colour; none takes the theme's on-surface colour.
    static QColor indicatorColor(NotificationSeverity severity, const QColor &onSurface);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void updateIndicator();
    QWidget *toastHost(bool takesMouse) const;
    ZTToast *beginToast(ZTToast::Kind kind, NotificationSeverity severity);
    void ON_ToastTimeout();
    void ON_DemoStep();
    void openLink(const QString &url);
    void copyMessage(const QString &message);

    ZTComponentContext m_context;
    Options m_options;
    ZTSavedFileOpen m_fileOpen;
    QList<NotificationSeverity> m_severities{NotificationSeverity::none};
    QPointer<ZTToast> m_toast;
    QTimer m_toastTimer;
    QTimer m_pressTimer;
    QTimer m_demo;
    qsizetype m_demoStep = 0;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    ZTEventBusSubscription m_alerts;
    ZTEventBusSubscription m_notifications;
    ZTIcon *m_indicator;
    ZTTooltip *m_tooltip;
};

} // namespace zt
