// A store record's fields as tabs, sub-tabs and sections, signed in as Porvelt's anna over the
// loopback test server at ZT_GALLERY_HOST (the demo tenant and its label files): the record
// viewer of store 1001 in a files application's frame, once on its first tab and once on its
// media tab; "typen-overzicht.pdf" of Huisstijl in the same viewer; store 2001 in edit mode (it has
// no media folder: an upload makes one, and the media tab deletes a file once it has one); store
// 1002 on its region's tab.
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_tabs.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace metadata_tabs_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QSize kSize{1280, 768};
constexpr qint64 kDnaFolder = 1004;
constexpr qint64 kNoordStore = 1240;  // 1001.json, with a media folder
constexpr qint64 kRegionStore = 1241; // 1002.json, in Noord
constexpr qint64 kZuidStore = 1244;   // 2001.json, without a media folder
constexpr qint64 kHuisstijl = 404;
constexpr qint64 kTypesFile = 520; // typen-overzicht.pdf, a field of every type

QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *files = scope.maybeOf<FilesStore>()) {
        co_await files->fetch(kDnaFolder);
        co_await files->fetch(kHuisstijl);
    }
}

// Once the tabs are built, the first-level tab with that id is selected.
QCoro::Task<> selectTab(QPointer<QWidget> page, QString id)
{
    for (int i = 0; i < 100 && page; ++i) {
        auto *tabs = page->findChild<ZTMetadataTabs *>();
        if (tabs && tabs->tabs()) {
            const QList<ZTMetadataTabsPage> &planned = tabs->plan().tabs;
            for (qsizetype at = 0; at < planned.size(); ++at) {
                if (planned.at(at).id == id)
                    tabs->tabs()->navigateTo(int(at));
            }
            co_return;
        }
        co_await QCoro::sleepFor(50ms);
    }
}

// The record viewer of a file, as the Files application's info action opens it, beside the
// folder's name.
QWidget *recordViewer(QWidget *parent, qint64 fileId, const QString &folder,
                      std::optional<QString> tab)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-dna-record"_s;
    info.componentTag = ZTComponentTags::fileRecordViewerSlideout;
    info.parentId = u"gallery-files"_s;
    info.payload = QString::number(fileId);
    info.pushValue = u"{\"readOnly\":true}"_s;
    SignedInComponentPage *page = SignedInComponentPage::withSlideout(parent, info, folder);
    if (tab)
        detach(selectTab(page, *tab), "the gallery's choice of a tab");
    return page;
}

// A store in a metadata container of its own, with the program's labels.
QWidget *storeForm(qint64 id, ZTMetadataContainerMode mode, std::optional<QString> tab)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    new ZTProvider(page, &root);
    auto *column = new QVBoxLayout(page);
    const auto *files = root.maybeOf<FilesStore>();
    const RecordPtr<CorvaneFile> stored = files ? files->findById(id) : nullptr;
    if (!stored) {
        column->addWidget(new QLabel(u"The store is not in the files store"_s));
        return page;
    }
    auto s = std::make_shared<ZTMetadataSettings>();
    s->mode = mode;
    s->viewType = ViewType::form;
    s->withTabs = true;
    s->readOnly = mode == ZTMetadataContainerMode::view;
    if (IApplication *application = root.maybeOf<IApplication>())
        s->labels = application->labels();
    s->metadataDefinitionsStore = root.maybeOf<MetadataDefinitionsStore>();
    if (const FoldersStore *folders = root.maybeOf<FoldersStore>())
        s->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    if (mode == ZTMetadataContainerMode::edit)
        s->setEntity(std::shared_ptr<IDatabaseObject>(stored->cloneObject()));
    else
        s->setEntity(std::shared_ptr<const IDatabaseObject>(stored));
    column->addWidget(new ZTMetadataContainer(gallery::contextAt(page), s, {}, page));
    if (tab)
        detach(selectTab(page, *tab), "the gallery's choice of a tab");
    return page;
}

const PageRegistration recordPage{{.name = u"desktop-dna-record"_s,
                                   .title = u"A store record in the record viewer"_s,
                                   .build =
                                       [](QWidget *parent) {
                                           return recordViewer(parent, kNoordStore, u"Winkel DNA"_s,
                                                               std::nullopt);
                                       },
                                   .size = kSize,
                                   .prepare = &signInAnna,
                                   .settleMs = 2500}};
const PageRegistration recordMediaPage{
    {.name = u"desktop-dna-record-media"_s,
     .title = u"A store record's media tab in the record viewer"_s,
     .build =
         [](QWidget *parent) {
             return recordViewer(parent, kNoordStore, u"Winkel DNA"_s, u"ff"_s);
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 3000}};
const PageRegistration typesPage{
    {.name = u"desktop-types-record"_s,
     .title = u"A file with a field of every type in the record viewer"_s,
     .build =
         [](QWidget *parent) {
             return recordViewer(parent, kTypesFile, u"Huisstijl"_s, std::nullopt);
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};
const PageRegistration editPage{
    {.name = u"metadata-tabs-edit"_s,
     .title = u"A store without media folder in edit mode"_s,
     .build =
         [](QWidget *) { return storeForm(kZuidStore, ZTMetadataContainerMode::edit, u"ff"_s); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};
const PageRegistration regionPage{
    {.name = u"metadata-tabs-region"_s,
     .title = u"A Noord store on its region's tab"_s,
     .build =
         [](QWidget *) {
             return storeForm(kRegionStore, ZTMetadataContainerMode::view, u"rsNoord"_s);
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};

} // namespace metadata_tabs_page
} // namespace zt::gallery
