// The desktop's footer parts with the status line of the active application and a long job's
// progress popup at 40 % over the content; the server's clock and counts are fixed values.
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "core/models/mail_queue_model.h"
#include "core/models/server_time_model.h"
#include "core/services/server_info_service.h"
#include "gallery/gallery_page.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "widgets/footer/zt_footer_indicators.h"
#include "widgets/footer/zt_status_panel.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace progress_popup_page {

using namespace zt;

// What the page's parts read; kept until the program ends, after the page is gone.
struct ProgressPageWorld
{
    // Members are initialised in the order they are declared, whatever the order of this list.
    // That order carries the dependencies: the bus comes before the two models that take it, the
    // key folder before the client whose key store needs its path, and the client before the
    // service built on it.
    ProgressPageWorld()
        : serverTime(bus)
        , mailQueue(bus)
        , client(QUrl(QStringLiteral("http://media.example.org:8080/")),
                 std::make_shared<SessionKeyStore>(keyOptions(keys)),
                 [](const std::exception &, const QString &) {})
        , server(client)
    {}
    // Runs while the world is still being constructed, so it is static and gets the folder as an
    // argument. With the secret store switched off, the key store is given the temporary folder to
    // work in.
    static SessionKeyStore::Options keyOptions(const QTemporaryDir &folder)
    {
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        options.fileFolder = folder.path();
        return options;
    }

    // Declared first and therefore destroyed last: QTemporaryDir removes its folder by default
    // when it is destroyed, which must not happen while the client is still there.
    QTemporaryDir keys;
    ZTEventBus bus;
    ZTScaffoldModel scaffold;
    ZTServerTimeModel serverTime;
    ZTMailQueueModel mailQueue;
    Client client;
    ServerInfoService server;
};

// The world is made on the first call and shared by later ones, so building the page again meets
// the same bus and models.
ProgressPageWorld &progressPageWorld()
{
    static ProgressPageWorld world;
    return world;
}

QWidget *build(QWidget *parent)
{
    ProgressPageWorld &world = progressPageWorld();
    auto *page = new QWidget(parent);
    // The parts are built with what they work with, as the registry builds them; the status
    // panel follows the scaffold model above it, as in an application's scaffold.
    ZTComponentContext parts;
    // Only these four entries are set; the rest of the context keeps its defaults. The context
    // itself is local to build(), but the objects it points to belong to the static world and
    // outlast the page.
    parts.bus = &world.bus;
    parts.services.server = &world.server;
    parts.serverTime = &world.serverTime;
    parts.mailQueue = &world.mailQueue;
    (new ZTProvider(page))->provideExternal<ZTScaffoldModel>(&world.scaffold);

    const ZTColorScheme &scheme = ThemeQt::current().colorScheme;
    auto *column = tightColumn(page);
    auto *body = new QWidget;
    // A plain child widget does not paint its palette's window colour by itself, so without this
    // the surface colour set below would not show. The footer needs the same.
    body->setAutoFillBackground(true);
    QPalette bodyPalette = body->palette();
    bodyPalette.setColor(QPalette::Window, scheme.surfaceContainer);
    body->setPalette(bodyPalette);
    // The stretch of 1 gives the body the height left over by the footer, which is fixed at 32.
    column->addWidget(body, 1);

    auto *footer = new QWidget(page);
    footer->setFixedHeight(32);
    footer->setAutoFillBackground(true);
    QPalette footerPalette = footer->palette();
    footerPalette.setColor(QPalette::Window, scheme.tertiaryContainer);
    footerPalette.setColor(QPalette::WindowText, scheme.onTertiaryContainer);
    footer->setPalette(footerPalette);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(16);
    row->addWidget(new ZTStatusPanel(parts, footer), 0, Qt::AlignVCenter);
    // The element type is spelled out because the parts are of different classes and share only
    // the base QWidget. Braced elements are evaluated from left to right, so this is both the
    // order of creation and the order in the row.
    for (QWidget *part : std::initializer_list<QWidget *>{
             new ZTUsedStorage(parts, footer), new ZTWebSocketInfo(parts, footer),
             new ZTFutureCallsInfo(parts, footer, {}),
             new ZTServerTime(parts, footer, {.debounceMs = 0}), new ZTMailQueue(parts, footer)})
        row->addWidget(part, 0, Qt::AlignVCenter);
    column->addWidget(footer);

    // The events are fired only after the parts exist, so that a part listening on the bus can
    // receive them. The activation goes first, and both status messages carry the same component
    // id with different keys, "a" and "b".
    ZTApplicationInfo app;
    app.componentId = QStringLiteral("gallery-campaign-app");
    world.bus.fire(ZTApplicationActivateEvent{app});
    world.bus.fire(StatusMessageEvent{app.componentId, QStringLiteral("a"),
                                      QStringLiteral("Week 21: 48 files")});
    world.bus.fire(
        StatusMessageEvent{app.componentId, QStringLiteral("b"), QStringLiteral("3 selected")});
    world.bus.fire(UsedStorageEvent{EntityClass::CorvaneCustomer, 1'534'000});
    world.bus.fire(WebSocketInfoEvent{128, 17});
    CorvaneFutureCallQueue futureCalls;
    futureCalls.count = 4;
    world.bus.fire(futureCalls);
    CorvaneServerTime time;
    time.time = ZTDateTime::local(2026, 5, 15, 9, 41, 7).value_or(ZTDateTime());
    world.bus.fire(time);
    // Both progress events use the id "gallery-job": the first brings the text with 0, the second
    // has no text and brings 40. Keep the id equal and the order as it is.
    world.bus.fire(PopupProgressEvent{QStringLiteral("gallery-job"),
                                      QStringLiteral("Ordering campaign week 21"), 0});
    world.bus.fire(PopupProgressEvent{QStringLiteral("gallery-job"), std::nullopt, 40});
    // Handles the queued microtasks before the page is returned, so that work put off by the
    // events above is not left waiting.
    drainMicrotasks();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("progress-popup"),
                                              .title = QStringLiteral("Progress popup"),
                                              .build = &build,
                                              .size = {1024, 600}}};

} // namespace progress_popup_page
