// The program's window signed in as one of the demo tenant's accounts: the home route with the
// default scaffold of a customer without an edition of its own. Everything below the window is
// the program's own: the root controller signs in at the loopback test server whose address
// ZT_GALLERY_HOST gives (scripts/screenshots.sh starts it) and runs the sign-in start.
#include "application/startup/zt_startup.h"
#include "application/window/my_app.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/desktop/zt_desktop_background.h"

#include <QCoro/QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace zt::gallery {
namespace desktop_page {

using namespace std::chrono_literals;

QWidget *app(QWidget *)
{
    return signedInWindow();
}

const QSize kSize{1280, 768};

// The customer's own look as the demo customer Porvelt chose it: its logo and its name in a
// header row, its background image over the fixed background in the body. Made while the page
// is prepared, so that both images have loaded when it is shown.
QWidget *customerLookPageWidget = nullptr;

QCoro::Task<> prepareCustomerLook()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    // Made before the gallery's window takes it: it reads the signed-in world's scope itself.
    auto *page = new QWidget;
    new ZTProvider(page, &signedInWorld().controller->scope());
    auto *column = tightColumn(page);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 8);
    auto *logo = new ZTSelectableCustomerLogo(gallery::contextAt(page), page);
    header->addWidget(logo);
    header->addWidget(new ZTSelectableCustomerTitle(gallery::contextAt(page), page));
    header->addStretch();
    column->addLayout(header);
    auto *body = new QGridLayout;
    body->addWidget(new ZTDesktopBackground(page), 0, 0);
    auto *image = new ZTSelectableDesktopBackground(gallery::contextAt(page), page);
    body->addWidget(image, 0, 0, Qt::AlignCenter);
    image->raise();
    column->addLayout(body, 1);
    auto loads = std::make_shared<int>(0); // the connections outlive this task
    for (ZTCustomerImagePart *part :
         {static_cast<ZTCustomerImagePart *>(logo), static_cast<ZTCustomerImagePart *>(image)})
        QObject::connect(part, &ZTCustomerImagePart::loadFinished, page, [loads] { ++*loads; });
    for (int i = 0; i < 100 && *loads < 2; ++i)
        co_await QCoro::sleepFor(50ms);
    customerLookPageWidget = page;
}

const PageRegistration rootPage{{.name = QStringLiteral("desktop-default-root"),
                                 .title = QStringLiteral("Desktop: the root user"),
                                 .build = &app,
                                 .size = kSize,
                                 .prepare = [] {
                                     return signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                                                     QStringLiteral("demo-root-101"));
                                 }}};
const PageRegistration userPage{{.name = QStringLiteral("desktop-default-user"),
                                 .title = QStringLiteral("Desktop: a user of Wendrik"),
                                 .build = &app,
                                 .size = kSize,
                                 .prepare = [] {
                                     return signInAs(QStringLiteral("lotte@wendrik.example"),
                                                     QStringLiteral("demo-lotte-107"));
                                 }}};
const PageRegistration inactivePage{
    {.name = QStringLiteral("desktop-inactive-user"),
     .title = QStringLiteral("Desktop: a user of the inactive Oldevaart"),
     .build = &app,
     .size = kSize,
     .prepare = [] {
         return signInAs(QStringLiteral("ivo@oldevaart.example"), QStringLiteral("demo-ivo-108"));
     }}};

// The whole signed-in window of Porvelt's anna: the customer's header and background under the
// tabs, the footer's parts and the development banner, once the run mode and the images are in.
const PageRegistration signedInPage{{.name = QStringLiteral("desktop-signed-in"),
                                     .title = QStringLiteral("Desktop: signed in, complete"),
                                     .build = &app,
                                     .size = kSize,
                                     .prepare =
                                         [] {
                                             return signInAs(QStringLiteral("anna@porvelt.example"),
                                                             QStringLiteral("demo-anna-102"));
                                         },
                                     .settleMs = 1500}};

// "Program log" over the footer logo's card, signed in as anna: the sign-in's records.
const PageRegistration programLogPage{{.name = QStringLiteral("desktop-program-log"),
                                       .title = QStringLiteral("Desktop: the program log"),
                                       .build =
                                           [](QWidget *) {
                                               QWidget *window = app(nullptr);
                                               openProgramLog(window);
                                               return window;
                                           },
                                       .size = kSize,
                                       .prepare =
                                           [] {
                                               keepProgramLog();
                                               return signInAs(
                                                   QStringLiteral("anna@porvelt.example"),
                                                   QStringLiteral("demo-anna-102"));
                                           },
                                       .settleMs = 2500}};

const PageRegistration customerLookPage{
    {.name = QStringLiteral("desktop-customer-look"),
     .title = QStringLiteral("Desktop: the customer's logo, title and background"),
     .build =
         [](QWidget *parent) {
             return customerLookPageWidget ? customerLookPageWidget : new QWidget(parent);
         },
     .size = kSize,
     .prepare = &prepareCustomerLook}};

} // namespace desktop_page
} // namespace zt::gallery
