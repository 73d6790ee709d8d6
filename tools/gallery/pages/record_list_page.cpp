// The record list over the demo tenant, signed in as Porvelt's anna over the loopback test
// server at ZT_GALLERY_HOST: "Campagnes/Voorjaar 2027" (sixty files) as a table with its action
// cells and two rows ticked, as a grid with frozen columns, as file tiles and as shop tiles;
// "Projecten/Project 04", which holds nothing, with its animation; and "Groot archief", the large
// folder the server adds with --large-folder N (or POST /_control/large-folder).
#include "core/cells/zt_image_cache.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/record_cell_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/lists/zt_record_list.h"

#include <QCoro/QCoroTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace record_list_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using FileList = ZTRecordList<FilesStore, CorvaneFile>;

// The prepare function and the builder of a page must name the same one of these ids: prepareList
// fetches the files of the folder it is given, and the list then opens on parentId.
constexpr qint64 kListVoorjaar = 402;
constexpr qint64 kListEmpty = 1227; // "Projecten/Project 04"
constexpr qint64 kListLarge = 1100;

// Runs before a page is built and takes its steps strictly in turn, each awaited before the next
// begins. The folder list is taken by value because the coroutine outlives the call:
// prepareVoorjaar and its like pass a temporary that is gone once they return, while the copy
// stays in the coroutine's frame.
QCoro::Task<> prepareList(QList<qint64> folders)
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    const ZTProvider &root = signedInWorld().controller->scope();
    auto &definitions = root.read<MetadataDefinitionsStore>();
    // The definitions are polled for here, not fetched. The lookup comes before each sleep, so
    // there is no delay if definition 810 is already present. After 50 rounds of 100 ms, about 5
    // seconds, the preparation goes on without it, so a missing definition slows the page but does
    // not block it.
    for (int i = 0; i < 50 && !definitions.findById(810); ++i)
        co_await QCoro::sleepFor(100ms);
    co_await root.read<FoldersStore>().fetch();
    // 401 is Campagnes, the folder that holds Voorjaar 2027.
    co_await root.read<FoldersStore>().fetch(401);
    for (const qint64 folder : folders)
        co_await root.read<FilesStore>().fetch(folder);
}

// The page's scope: what the list and its cells read, from the program's root scope.
void listScope(QWidget *page)
{
    // Reads the signed-in controller directly, so the page's prepare function must have finished
    // signing in before its builder runs.
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *scope = new ZTProvider(page);
    // What is handed on is the root's own object, not a second one, so the list sees the files and
    // folders that prepareList fetched. A type the list or its cells look up through the page has
    // to be added here.
    scope->provideExternal(root.maybeOf<IRecordCellService>());
    scope->provideExternal(root.maybeOf<ZTEventBus>());
    scope->provideExternal(root.maybeOf<ZTUserInfoModel>());
    scope->provideExternal(root.maybeOf<FilesStore>());
    scope->provideExternal(root.maybeOf<FoldersStore>());
    scope->provideExternal(root.maybeOf<MetadataDefinitionsStore>());
    scope->provideExternal(root.maybeOf<SimpleCaching>());
    scope->provideExternal(root.maybeOf<ZTImageCache>());
    scope->provideExternal(root.maybeOf<ZTCustomerConfiguration>());
    scope->provideExternal(root.maybeOf<ZTCustomerCallbackProviders>());
    scope->provideExternal(root.maybeOf<IWidgetFactory>());
}

// Shared by the builders here. ticked holds positions on the shown page, not record ids, and must
// hold two of them or none: with a single entry, value(1) falls back to 0 and the first row is
// ticked as well.
QWidget *listPage(QWidget *parent, ZTRecordListParams params, QList<qint64> ticked = {})
{
    auto *page = new QWidget(parent);
    listScope(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    // The store is looked up through the page, so listScope has to come first. Without a store the
    // page is returned with an empty layout instead of a list.
    FilesStore *files = maybeOf<FilesStore>(page);
    if (!files)
        return page;
    // Set here for every list page, replacing what a builder may have put there; a count of 60
    // reads "60 files". It must stay above the construction of the list, which moves params away.
    params.display.countLabel = [](const QWidget *, int count) { return u"%1 files"_s.arg(count); };
    auto *list = new FileList(gallery::contextAt(page), std::move(params), *files, page);
    column->addWidget(list);
    if (!ticked.isEmpty()) {
        // The timer has the list as its context and is dropped if the list is destroyed first; the
        // guarded pointer checks the same thing again inside the callback.
        const QPointer<FileList> guarded(list);
        // Once the page is there, so that the picture shows how ticked rows look.
        QTimer::singleShot(300, list, [guarded, ticked] {
            // The highest position a builder asks for is 4, so at least five rows are needed; with
            // fewer, nothing is ticked. A builder that asks for a higher position must raise this
            // limit too, or value() yields a default id. For {1, 4} the ids of the second and
            // fifth records are selected.
            if (guarded && guarded->selection() && guarded->pageIds().size() > 4)
                guarded->selection()->doSelectAll({guarded->pageIds().value(ticked.value(0)),
                                                   guarded->pageIds().value(ticked.value(1))});
        });
    }
    return page;
}

// Every action offered, doing nothing.
ZTRecordListActions noActions(std::initializer_list<ZTRecordListAction> actions)
{
    // Only the actions named by the caller are set. The others stay as a default
    // ZTRecordListActions has them.
    ZTRecordListActions out;
    for (const ZTRecordListAction action : actions)
        out.set(action, {.run = [](const ZTRecordListActionArgs &) {}});
    return out;
}

// The common base of the table, grid, tile and shop pages. Each call returns a fresh value, so
// buildTiles and buildShop can alter theirs without touching the other pages.
ZTRecordListParams voorjaar(ViewType type)
{
    // Fifteen a page spreads the sixty files over four pages and leaves enough rows for the ticks.
    // The info, edit, delete, content and download flags each have their counterpart in actions,
    // with showDelete matched by remove; a cell added to one should be added to the other. The
    // lock and the thumbnail have no action.
    return {.parentId = kListVoorjaar,
            .componentId = u"gallery-record-list"_s,
            .viewType = type,
            .pageSize = 15,
            .multipleSelect = true,
            .fields = {u"title"_s, u"description"_s, u"publicationDate"_s},
            .showLock = true,
            .showThumbnail = true,
            .showContent = true,
            .showDownload = true,
            .showInfo = true,
            .showEdit = true,
            .showDelete = true,
            .actions = noActions({ZTRecordListAction::info, ZTRecordListAction::edit,
                                  ZTRecordListAction::remove, ZTRecordListAction::content,
                                  ZTRecordListAction::download})};
}

QWidget *buildTable(QWidget *parent)
{
    return listPage(parent, voorjaar(ViewType::table), {1, 4});
}

QWidget *buildGrid(QWidget *parent)
{
    return listPage(parent, voorjaar(ViewType::grid), {1, 4});
}

// Ticks the first and fourth tiles, where the table and the grid tick the second and fifth rows.
QWidget *buildTiles(QWidget *parent)
{
    ZTRecordListParams params = voorjaar(ViewType::tile);
    params.actionsInMenu = true;
    return listPage(parent, std::move(params), {0, 3});
}

QWidget *buildShop(QWidget *parent)
{
    ZTRecordListParams params = voorjaar(ViewType::shop);
    // Multiple selection is off, so no positions are passed to listPage and its timer is never
    // started.
    params.multipleSelect = false;
    params.fields = {u"title"_s};
    return listPage(parent, std::move(params));
}

// Apart from the folder and the view, everything is left at the defaults, with no actions, because
// there are no records to show cells for.
QWidget *buildEmpty(QWidget *parent)
{
    return listPage(parent, {.parentId = kListEmpty, .viewType = ViewType::table});
}

QWidget *buildLarge(QWidget *parent)
{
    // Info is the one action set, matching showInfo; the other two cells switched on, lock and
    // thumbnail, need none.
    return listPage(parent, {.parentId = kListLarge,
                             .viewType = ViewType::table,
                             .pageSize = 0,
                             .showLock = true,
                             .showThumbnail = true,
                             .showInfo = true,
                             .actions = noActions({ZTRecordListAction::info})});
}

// A registration takes a prepare function without arguments, hence one small wrapper for each
// folder. The wrappers are plain functions that hand on prepareList's task, not coroutines
// themselves.
QCoro::Task<> prepareVoorjaar()
{
    return prepareList({kListVoorjaar});
}
QCoro::Task<> prepareEmpty()
{
    return prepareList({kListEmpty});
}
QCoro::Task<> prepareLarge()
{
    return prepareList({kListLarge});
}

const PageRegistration tablePage{{.name = u"record-list-table"_s,
                                  .title = u"Record list: table"_s,
                                  .build = &buildTable,
                                  .size = {1200, 760},
                                  .prepare = &prepareVoorjaar,
                                  .settleMs = 5000,
                                  .ready = &noSpinnerShows}};
const PageRegistration gridPage{{.name = u"record-list-grid"_s,
                                 .title = u"Record list: grid"_s,
                                 .build = &buildGrid,
                                 .size = {1200, 760},
                                 .prepare = &prepareVoorjaar,
                                 .settleMs = 5000,
                                 .ready = &noSpinnerShows}};
const PageRegistration tilesPage{{.name = u"record-list-tiles"_s,
                                  .title = u"Record list: tiles"_s,
                                  .build = &buildTiles,
                                  .size = {1300, 800},
                                  .prepare = &prepareVoorjaar,
                                  .settleMs = 5000,
                                  .ready = &noSpinnerShows}};
const PageRegistration shopPage{{.name = u"record-list-shop"_s,
                                 .title = u"Record list: shop tiles"_s,
                                 .build = &buildShop,
                                 .size = {1300, 800},
                                 .prepare = &prepareVoorjaar,
                                 .settleMs = 5000,
                                 .ready = &noSpinnerShows}};
const PageRegistration emptyPage{{.name = u"record-list-empty"_s,
                                  .title = u"Record list: an empty folder"_s,
                                  .build = &buildEmpty,
                                  .size = {900, 600},
                                  .prepare = &prepareEmpty,
                                  .settleMs = 1000,
                                  .ready = &noSpinnerShows}};
// The settle time is three times that of the Voorjaar pages, as this folder can hold far more
// records.
const PageRegistration largePage{{.name = u"record-list-large"_s,
                                  .title = u"Record list: Groot archief"_s,
                                  .build = &buildLarge,
                                  .size = {1200, 760},
                                  .prepare = &prepareLarge,
                                  .settleMs = 15000,
                                  .ready = &noSpinnerShows}};

} // namespace record_list_page
} // namespace zt::gallery
