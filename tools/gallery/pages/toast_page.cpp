/*
 * Sets up two pictures of a toast, one for a saved file and one with a reference to copy. Both
 * builders pass toastScene a function that raises their message. It first puts up the surface, the
 * notifications and the overlay, then runs that function, so the message finds the scene complete.
 */
#include "application/l10n/application_text.h"
#include "application/notifications/zt_notifications.h"
#include "application/routes/zt_toast_overlay.h"
#include "core/events/app_events.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/common/zt_text.h"

#include <QUrl>
#include <QVBoxLayout>

namespace toast_page {

using namespace zt;

// The window's toast place over a plain surface, with the notifications in its footer line; the
// toast is shown at once (no rise).
QWidget *toastScene(const std::function<void(ZTNotifications &)> &show)
{
    auto *surface = new QWidget;
    surface->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(surface);
    column->addWidget(new ZTText(QStringLiteral("Zelmo Media Manager")));
    column->addStretch();
    // An hour is far longer than a picture takes, so the toast cannot expire before it, and an
    // animation of zero leaves no half-way state to catch. The demo interval keeps its default.
    auto *notifications = new ZTNotifications(
        ZTComponentContext{}, {.toastDuration = std::chrono::hours(1),
                               .animation = std::chrono::milliseconds(0),
                               .demoInterval = ZTNotificationsOptions{}.demoInterval,
                               .fileOpen = {}});
    column->addWidget(notifications, 0, Qt::AlignRight);
    auto *overlay = new ZTToastOverlay(surface);
    // The size equals that of both registrations and is set before the message is raised.
    overlay->resize(1024, 600);
    show(*notifications);
    return overlay;
}

QWidget *buildFileSaved(QWidget *)
{
    return toastScene([](ZTNotifications &notifications) {
        // The link is a file URL made from a local path, and clientFileLink marks it as a file on
        // the user's machine. The name has spaces and parentheses, so the sample also covers a
        // path that is not plain.
        notifications.showNotification(PopupNotificationEvent{
            .message = ApplicationText::current().fileSaved(),
            .link = QUrl::fromLocalFile(
                        QStringLiteral("/home/ann/Downloads/Spring campaign 2026 (final).pdf"))
                        .toString(),
            .severity = NotificationSeverity::info,
            .clientFileLink = true});
    });
}

QWidget *buildCopy(QWidget *)
{
    return toastScene([](ZTNotifications &notifications) {
        // This one goes through showAlert, and its link is the bare order number, not a URL. The
        // same number stands in the message.
        notifications.showAlert(AlertEvent{.message = QStringLiteral("Order 2026-0412 placed"),
                                           .link = QStringLiteral("2026-0412"),
                                           .severity = NotificationSeverity::ok});
    });
}

const gallery::PageRegistration fileSavedRegistration{{.name = QStringLiteral("toast-file-saved"),
                                                       .title = QStringLiteral("Toast: file saved"),
                                                       .build = &buildFileSaved,
                                                       .size = {1024, 600}}};

const gallery::PageRegistration copyRegistration{{.name = QStringLiteral("toast-copy"),
                                                  .title = QStringLiteral("Toast: copy"),
                                                  .build = &buildCopy,
                                                  .size = {1024, 600}}};

} // namespace toast_page
