// The upload controls, the folder path and the storage indicators over the loopback test server
// at ZT_GALLERY_HOST (scripts/screenshots.sh starts one with the demo tenant and Porvelt holding
// 400,000,000 bytes), signed in as Porvelt's anna. The controls upload into
// "Campagnes/Voorjaar 2027": a drag from the desktop's file manager uploads, as in the program.
#include "core/composition/zt_provide_core.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/customers_store.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_fakes.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/client/client.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/storage/zt_storage_indicators.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace uploads_page {

// Builds three gallery pages, for uploads, a folder's path and storage use, over one signed-in
// client that they share. Each registration pairs a sign-in step with a builder; the builder makes
// a widget, gives it a scope holding the shared objects and then adds the controls that look them
// up. The shared state comes into being on first use, and a flag in it keeps the login from
// running again for the next page. On the upload page, results return through one set of callbacks
// into a log, a label and a progress bar.
constexpr qint64 kVoorjaar = 402;

// Anna of Porvelt (ACCOUNTS.txt of the demo tenant), signed in once per run.
struct UploadsWorld
{
    UploadsWorld()
        : client(loopbackClient(keys.path()))
        , customers(*client, bus)
        , users(*client, session, bus, configuration, nullptr, customers)
    {}

    // The login comes first because the record is then read over the same client. If no record is
    // found, the user model keeps its previous state and the coroutine still completes normally.
    QCoro::Task<> signIn()
    {
        if (signedIn)
            co_return;
        // Set before the first co_await, so a call that arrives while the login is pending starts
        // no second one; it returns at once, without waiting for the first.
        signedIn = true;
        co_await client->modules.auth.signInWithEmail(QStringLiteral("anna@porvelt.example"),
                                                      QStringLiteral("demo-anna-102"));
        const std::optional<CorvaneUser> user =
            co_await client->corvaneUserPersister.findByAuthId(102);
        // The model gets a shared copy, since the local record ends with this coroutine.
        if (user)
            co_await users.set(std::make_shared<const CorvaneUser>(*user));
    }

    // The page's own scope, under which its controls find the signed-in world.
    void provideTo(QWidget *page)
    {
        // Builders call this before they create controls with contextAt(page), so that the lookups
        // find a filled scope. The externals are addresses of this object's members, so the world
        // has to outlive the pages it serves.
        auto *scope = new ZTProvider(page);
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provideExternal<Client>(client.get());
        provideServices(*scope, *client);
        scope->provideExternal<ZTUserInfoModel>(&users);
        scope->provideExternal<ZTCustomerCallbackProviders>(&providers);
        scope->provideExternal<ZTScaffoldModel>(&scaffold);
    }

    // Members are initialized in declaration order, whatever the constructor's list says: the
    // directory must exist before its path goes to the client, and the client, bus, session and
    // configuration before the stores built from them. Destruction runs the other way round, so
    // the stores go before the client.
    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    SignedInSession session;
    PageConfiguration configuration;
    CustomersStore customers;
    ZTUserInfoModel users;
    ZTCustomerCallbackProviders providers;
    // One instance serves all three pages, so state that one page leaves in it is what the next
    // page meets.
    ZTScaffoldModel scaffold;
    bool signedIn = false;
};

UploadsWorld &world()
{
    // A pointer that is not deleted: the instance lives until the process ends, so addresses given
    // to page scopes stay valid and no destructor runs during static teardown, after the
    // application object may be gone.
    static auto *instance = new UploadsWorld;
    return *instance;
}

QCoro::Task<> signedIn()
{
    co_await world().signIn();
}

QVBoxLayout *column(QWidget *page)
{
    // Passing the page installs the layout on it, so widgets added later become the page's
    // children. That is why builders can create labels and bars without a parent.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    return layout;
}

// Both controls, one log line per response, the batch's and the transfer's progress; a second
// drop area below shows the look while files hover over it.
QWidget *buildUploads(QWidget *parent)
{
    auto *page = new QWidget(parent);
    world().provideTo(page);
    QVBoxLayout *layout = column(page);
    auto *target = new QLabel(GalleryText::now(&GalleryText::uploadsTarget));
    auto *batch = new QLabel;
    auto *transfer = new ZTLinearProgressIndicator(
        {.color = QColor::fromRgba(0xFF198754), .value = 0, .maximum = 100, .width = 450});
    auto *log = new QPlainTextEdit;
    log->setReadOnly(true);
    // The callbacks are copied into the controls and may be called after a view has been deleted.
    // A QPointer turns null at that moment, so each callback tests it before use; a raw pointer
    // would dangle.
    const QPointer<QPlainTextEdit> logView(log);
    const QPointer<QLabel> batchView(batch);
    const QPointer<ZTLinearProgressIndicator> transferView(transfer);
    const ZTUploadCallbacks callbacks{
        .onFilename = {},
        .onUpload =
            [logView](const UploadResponse &r) {
                if (!logView)
                    return;
                // The order of the tests decides the line: a response with a description counts as
                // uploaded whatever its success flag says, success without a description reads as
                // skipped, and neither reads as rejected.
                const QString line = r.description ? GalleryText::current().uploadsUploaded(r.name)
                                     : r.success   ? GalleryText::current().uploadsSkipped(r.name)
                                                   : GalleryText::current().uploadsRejected(r.name);
                logView->appendPlainText(line);
            },
        .onBrowseStart = {},
        .onBrowseReady = {},
        .onProgress =
            [batchView](int current, int total) {
                if (batchView)
                    batchView->setText(GalleryText::current().uploadsFileOf(current, total));
            },
        .onFileProgress =
            [transferView](int percent, qint64, qint64) {
                // The percentage goes in unscaled because the bar was made with a maximum of 100,
                // so 40 fills two fifths. The other two arguments are not used.
                if (transferView)
                    transferView->setValue(percent);
            },
        .isCancelled = {},
    };
    const qint64 limit = 100'000'000;
    auto *drop = new ZTDragDropFileUpload(
        gallery::contextAt(page),
        {.callbacks = callbacks, .maximumContentLength = limit, .folderId = kVoorjaar});
    // Configured exactly like the first area, with the same callbacks and folder, so a real drop
    // here also uploads and reports to the same views.
    auto *hovered = new ZTDragDropFileUpload(
        gallery::contextAt(page),
        {.callbacks = callbacks, .maximumContentLength = limit, .folderId = kVoorjaar});
    auto *browse =
        new ZTBrowseFileAndUploadButton(gallery::contextAt(page), {.callbacks = callbacks,
                                                                   .multiple = true,
                                                                   .withLabel = true,
                                                                   .maximumContentLength = limit,
                                                                   .folderId = kVoorjaar});
    layout->addWidget(target);
    layout->addWidget(drop);
    layout->addWidget(browse, 0, Qt::AlignLeft);
    layout->addWidget(batch);
    layout->addWidget(transfer);
    // The only item with a stretch factor, so the log takes the spare height and the second drop
    // area stays at the bottom.
    layout->addWidget(log, 1);
    layout->addWidget(hovered);
    // The zero delay postpones the event until the event loop runs again, after this builder has
    // returned. With the area as context object, the timer's call is dropped if the area is
    // deleted first.
    if (ZTAnimations::screenshotMode()) {
        // Files held over the second area, as a file manager's drag would.
        QTimer::singleShot(0, hovered, [hovered] {
            // Both the data and the event live on the stack, which works because sendEvent
            // delivers before it returns; a posted event would outlive them. Neither a leave nor a
            // drop is sent after the enter.
            QMimeData data;
            data.setData(QStringLiteral("text/uri-list"), "file:///tmp/poster.pdf\r\n");
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(hovered->desktop(), &enter);
        });
    }
    return page;
}

QWidget *buildFolderPath(QWidget *parent)
{
    auto *page = new QWidget(parent);
    world().provideTo(page);
    QVBoxLayout *layout = column(page);
    layout->addWidget(
        new ZTFolderPath(gallery::contextAt(page), {.folderId = kVoorjaar, .clickable = true}));
    // The same folder in its other form: a file name is passed along and the root is hidden, for
    // comparison with the clickable path above.
    layout->addWidget(
        new ZTFolderPath(gallery::contextAt(page), {.folderId = kVoorjaar,
                                                    .selectedName = QStringLiteral("poster-a2.pdf"),
                                                    .hideRoot = true}));
    layout->addWidget(
        new ZTParentFolderNavigator(gallery::contextAt(page), {.folderId = kVoorjaar}), 0,
        Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget *buildStorage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    world().provideTo(page);
    QVBoxLayout *layout = column(page);
    layout->addWidget(new ZTCustomerStorageUsedIndicator(gallery::contextAt(page), {}), 0,
                      Qt::AlignLeft);
    // The row has no parent yet; its two indicators become children of the page when addLayout
    // puts the row into the column.
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(new ZTFolderFileCountIndicator(gallery::contextAt(page), kVoorjaar));
    row->addWidget(new ZTFolderStorageUsedIndicator(gallery::contextAt(page), kVoorjaar));
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

// Constructed during static initialization, so it carries just values and function addresses; the
// client is not created until a page's sign-in or builder first calls world().
const PageRegistration uploads{{.name = QStringLiteral("uploads"),
                                .title = QStringLiteral("Uploads"),
                                .build = &buildUploads,
                                .size = {640, 520},
                                .prepare = &signedIn,
                                .settleMs = 300}};
const PageRegistration folderPath{{.name = QStringLiteral("folder-path"),
                                   .title = QStringLiteral("Folder path"),
                                   .build = &buildFolderPath,
                                   .size = {520, 200},
                                   .prepare = &signedIn,
                                   .settleMs = 300}};
const PageRegistration storage{{.name = QStringLiteral("storage"),
                                .title = QStringLiteral("Storage indicators"),
                                .build = &buildStorage,
                                .size = {520, 180},
                                .prepare = &signedIn,
                                .settleMs = 300}};

} // namespace uploads_page
} // namespace zt::gallery
