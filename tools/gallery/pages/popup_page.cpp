/*
 * Builds two gallery pages around ZTPopup: an error with message and details, and a lost
 * connection with a message alone. Each builder creates its popup, passes it to onBarrier() with
 * the parent and returns the resulting widget. Each registration at the end ties one builder to a
 * page name and size.
 */
#include "application/footer/zt_error_handler.h"
#include "application/l10n/application_text.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "widgets/popup/zt_popup.h"

namespace popup_page {

using namespace zt;

// A server failure as the error handler shows it: the server's prefix and JSON wrapper
// cleaned away, the stack trace below it with its copy button.
QWidget *buildPopupError(QWidget *parent)
{
    // Only cleanMessage() uses this reference, while the popup is being built. The title is a
    // callable that asks for the current texts whenever it is called, whereas the message is a
    // string fixed at build time.
    const ApplicationText &texts = ApplicationText::current();
    return gallery::onBarrier(
        parent,
        new ZTPopup({
            .title = [] { return ApplicationText::current().popupTitleError(); },
            .message = ZTErrorHandler::cleanMessage(
                QStringLiteral("java.lang.Exception: {\"code\":409,\"message\":\"The folder "
                               "'Spring 2026' is locked by another user\"}"),
                texts),
            .details = QStringLiteral(
                "com.corvane.server.LockException: locked\n"
                "\tat com.corvane.server.folders.FolderPersister.update(FolderPersister.java:212)\n"
                "\tat com.corvane.server.rpc.Dispatcher.call(Dispatcher.java:88)\n"
                "\tat com.corvane.server.rpc.Dispatcher.run(Dispatcher.java:41)"),
            .severity = ErrorSeverity::error,
        }));
}

// The attempt text is made once from 1 and 5, so it does not count on while the page is shown. No
// details are set here.
QWidget *buildPopupReconnect(QWidget *parent)
{
    return gallery::onBarrier(
        parent, new ZTPopup({
                    .title = [] { return ApplicationText::current().popupConnectionLost(); },
                    .message = ApplicationText::current().webSocketReconnectAttempt(1, 5),
                    .severity = ErrorSeverity::error,
                }));
}

// The page name differs from that of the second registration; the size is the same.
const gallery::PageRegistration popupErrorRegistration{{.name = QStringLiteral("popup-error"),
                                                        .title = QStringLiteral("Error popup"),
                                                        .build = &buildPopupError,
                                                        .size = {1024, 600}}};
const gallery::PageRegistration popupReconnectRegistration{
    {.name = QStringLiteral("popup-reconnect"),
     .title = QStringLiteral("Reconnect popup"),
     .build = &buildPopupReconnect,
     .size = {1024, 600}}};

} // namespace popup_page
