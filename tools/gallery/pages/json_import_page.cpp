// The JSON import as root opens it from the Files drawer for "Projecten" while acting for
// Porvelt, signed in over the loopback test server at ZT_GALLERY_HOST: before any upload, while
// the server imports the demo's layouts fixture (slowed down through /_control/jsonImporter so
// its counts show), and after the run with its result.
#include "application/applications/admin/zt_json_import_app.h"
#include "application/applications/admin/zt_json_importer_status.h"
#include "application/registry/zt_widget_factory.h"
#include "core/admin/zt_json_import_run.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/file_system/zt_file_actions.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/upload_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/served_fixtures.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

namespace zt::gallery {
namespace json_import_page {

const QSize kPageSize{1280, 768};
constexpr qint64 kPorvelt = 2;
constexpr qint64 kProjecten = 1223;

QCoro::Task<> signInRootForPorvelt()
{
    if (!co_await signInRootActingFor(kPorvelt))
        co_return;
    const ZTProvider &root = signedInWorld().controller->scope();
    // The tab is opened once the stores act for Porvelt, as a user's click comes later.
    auto *folders = root.maybeOf<FoldersStore>();
    for (int i = 0; i < 100 && folders; ++i) {
        if (co_await folders->fetchById(kProjecten))
            co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
}

// The demo's layouts fixture, as Browse would read it.
QByteArray fixtureBytes()
{
    QFile file(ServedFixtures::demoFolder() + u"/imports/projecten-layouts.json"_qs);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the server's pace, uploads the fixture as Browse does and presses Import.
QCoro::Task<> uploadAndImport(QPointer<ZTJsonImportApp> app, int stepMs)
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(qEnvironmentVariable("ZT_GALLERY_HOST")).resolved(QUrl(u"_control/jsonImporter"_qs)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_qs);
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QStringLiteral("{\"stepMs\": %1}").arg(stepMs).toUtf8()));
    co_await reply.get();
    auto *uploads = signedInWorld().controller->scope().maybeOf<IUploadService>();
    if (!app || !uploads)
        co_return;
    const QByteArray bytes = fixtureBytes();
    UploadArguments args;
    args.bytes = bytes;
    args.fileSize = bytes.size();
    args.customerId = kPorvelt;
    args.maxFileSize = app->run().maximumContentLength();
    args.name = QStringLiteral("projecten-layouts.json");
    args.storageId = CorvaneFileStorageEnum::volatile_;
    app->run().browseStart();
    const UploadResponse uploaded = co_await uploads->doUpload(std::move(args));
    if (!app)
        co_return;
    app->run().upload(uploaded);
    app->run().browseReady();
    app->ON_Import();
}

class JsonImportPage final : public SignedInComponentPage
{
public:
    explicit JsonImportPage(QWidget *parent, int stepMs)
        : SignedInComponentPage(parent)
        , m_stepMs(stepMs)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-json-import");
        info.componentTag = ZTComponentTags::jsonImportApp;
        info.payload = ZTFileActionPayloads::jsonImport({kProjecten});
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }

    ZTJsonImportApp *app() const { return qobject_cast<ZTJsonImportApp *>(m_component.data()); }

    // The tab stands with its limit and target; with a pace, the import is started once.
    bool opened()
    {
        ZTJsonImportApp *shown = app();
        if (!shown || !shown->run().isLimitKnown() ||
            shown->run().target() != ZTJsonImportRun::Target::found)
            return false;
        if (m_stepMs > 0 && !m_started) {
            m_started = true;
            detach(uploadAndImport(shown, m_stepMs), "gallery JSON import");
        }
        return true;
    }

private:
    int m_stepMs;
    bool m_started = false;
};

JsonImportPage *pageOf(QWidget *page)
{
    return dynamic_cast<JsonImportPage *>(page);
}

bool idle(QWidget *page)
{
    JsonImportPage *p = pageOf(page);
    return p && p->opened() && noSpinnerShows(page);
}

// Two of the four elements counted, the run still going.
bool running(QWidget *page)
{
    JsonImportPage *p = pageOf(page);
    if (!p || !p->opened())
        return false;
    const ZTJsonImportApp *app = p->app();
    // Created or updated: a server that imported the fixture before saves it again.
    return app->run().isProcessing() && app->status() &&
           app->status()->countText(0).toInt() + app->status()->countText(1).toInt() == 2;
}

bool done(QWidget *page)
{
    JsonImportPage *p = pageOf(page);
    if (!p || !p->opened())
        return false;
    const ZTJsonImportRun &run = p->app()->run();
    return !run.isProcessing() && !run.recordIds().isEmpty();
}

GalleryPage importPage(const char *name, const char *title, int stepMs,
                       std::function<bool(QWidget *)> ready)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [stepMs](QWidget *parent) { return new JsonImportPage(parent, stepMs); },
            .size = kPageSize,
            .prepare = &signInRootForPorvelt,
            .settleMs = 1500,
            .ready = std::move(ready)};
}

const PageRegistration idlePage{importPage(
    "json-import-idle", "The JSON import for Projecten, nothing uploaded yet", 0, &idle)};
const PageRegistration runningPage{importPage(
    "json-import-running", "The JSON import while the server imports the layouts", 3000, &running)};
const PageRegistration donePage{
    importPage("json-import-done", "The JSON import after the run, with its result", 20, &done)};

} // namespace json_import_page
} // namespace zt::gallery
