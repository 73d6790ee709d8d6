// The record cells beside the demo tenant's records, signed in as Porvelt's anna over the
// loopback test server at ZT_GALLERY_HOST (scripts/screenshots.sh starts one with the demo
// tenant), each page one simple grid of its own until the record list shows them: files with
// their thumbnail, lock, content and download cells ("/_control/lock" locks one live), folders
// with their lock and subfolders, users with their lock and sign-in block (a click lifts it),
// shop tiles with their first preview page, and the open cart's lines.
#include "core/cells/zt_image_cache.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/record_cell_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/i_open_shop_cart.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/simple_caching.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "gallery/gallery_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/cells/zt_shop_cart_item_list.h"

#include <QCoro/QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt::gallery {
namespace record_cells_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using T = GalleryText;

// The customer whose users prepare() looks up by id.
constexpr qint64 kCellsCustomer = 2;

// Filled by prepare() and read by buildUsers(). The list is created once and not deleted, so no
// destructor runs for it at program end.
QList<RecordPtr<CorvaneUser>> &shownUsers()
{
    static auto *instance = new QList<RecordPtr<CorvaneUser>>;
    return *instance;
}

// prepare() loads into the stores of this scope and the page builders read from the same stores.
// The controller must exist before this is called.
const ZTProvider &rootScope()
{
    return signedInWorld().controller->scope();
}

// Runs for all five pages of this file. The builders look records up without waiting, so whatever
// they show from the stores has to be loaded here first; a file or folder that was not found is
// skipped there without a message. Signing in comes first, because the requests after it are made
// as that user.
QCoro::Task<> prepare()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    const ZTProvider &root = rootScope();
    auto &definitions = root.read<MetadataDefinitionsStore>();
    // Waits for definition 810 in steps of 100 ms, at most 50 times, so about 5 seconds. If it has
    // not come by then, preparation goes on without it.
    for (int i = 0; i < 50 && !definitions.findById(810); ++i)
        co_await QCoro::sleepFor(100ms);
    // The call without an id and the one for folder 401 are separate requests; buildFolders()
    // later picks its rows from what this store holds.
    auto &folders = root.read<FoldersStore>();
    co_await folders.fetch();
    co_await folders.fetch(401);
    auto &files = root.read<FilesStore>();
    // The folders are fetched one after another, each awaited before the next. buildFiles() and
    // buildShop() find their files by id in this store.
    for (const qint64 folder : {402, 403, 801})
        co_await files.fetch(folder);
    // Emptied first, since preparing a second page would otherwise append the same users again and
    // double the rows.
    shownUsers().clear();
    Client &client = root.read<Client>();
    // Users come straight from the client instead of a store. An id without a result is left out,
    // and the others keep the order of this list.
    for (const qint64 id : {702, 703, 704}) {
        if (const std::optional<CorvaneUser> user =
                co_await client.corvaneUserPersister.findById(kCellsCustomer, id))
            shownUsers().append(std::make_shared<const CorvaneUser>(*user));
    }
    // Anna's open cart and its lines, as the sign-in start loads them.
    co_await root.read<ShopCartStore>().ensureOpenCart();
}

// The page's scope: what the cells read, taken from the program's root scope, and one
// cell-states object for the page, as a list has.
ZTRecordCellStates &cellScope(QWidget *page)
{
    // Call this before creating any cell, because the cells get their context from the page and
    // need the provider to be there. The objects handed on stay those of the root scope, so the
    // page shows the same stores and caches that prepare() has filled.
    const ZTProvider &root = rootScope();
    auto *scope = new ZTProvider(page);
    scope->provideExternal(root.maybeOf<IRecordCellService>());
    scope->provideExternal(root.maybeOf<ZTEventBus>());
    scope->provideExternal(root.maybeOf<ZTUserInfoModel>());
    scope->provideExternal(root.maybeOf<FilesStore>());
    scope->provideExternal(root.maybeOf<FoldersStore>());
    scope->provideExternal(root.maybeOf<MetadataDefinitionsStore>());
    scope->provideExternal(root.maybeOf<ShopCartItemsStore>());
    scope->provideExternal(root.maybeOf<SimpleCaching>());
    scope->provideExternal(root.maybeOf<ZTImageCache>());
    scope->provideExternal(root.maybeOf<ZTCustomerConfiguration>());
    scope->provideExternal(root.maybeOf<ZTCustomerCallbackProviders>());
    scope->provideExternal(root.maybeOf<IWidgetFactory>());
    scope->provideExternal(root.maybeOf<IOpenShopCart>());
    // Created after the entries above, since its dependencies are gathered from the page's own
    // context. It is then provided as well, so that all cells of the page share one state object.
    auto *states =
        new ZTRecordCellStates(recordCellStatesDependenciesOf(gallery::contextAt(page)), {}, page);
    scope->provideExternal(states);
    return *states;
}

// The label takes a callable, so the value is copied into it; a captured reference could dangle
// once the caller's string is gone.
QWidget *text(const QString &value)
{
    return new ZTLabel([value] { return value; }, ViewType::form);
}

// A grid of a header row and one row per record, 12 apart.
QGridLayout *table(QWidget *page, const QList<QString> &headers)
{
    // The grid sits in an outer column whose stretch takes the spare height, which keeps the rows
    // together at the top. Headers fill row 0, one per column, so callers start at row 1 and must
    // place their cells in header order: five headers mean columns 0 to 4.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    for (qsizetype c = 0; c < headers.size(); ++c)
        grid->addWidget(text(headers[c]), 0, int(c), Qt::AlignLeft);
    outer->addLayout(grid);
    outer->addStretch();
    return grid;
}

QWidget *buildFiles(QWidget *parent)
{
    auto *page = new QWidget(parent);
    cellScope(page);
    QGridLayout *grid = table(page, {T::now(&T::recordCellsThumbnail), T::now(&T::recordCellsFile),
                                     T::now(&T::recordCellsLock), T::now(&T::recordCellsContent),
                                     T::now(&T::recordCellsDownload)});
    const FilesStore &files = rootScope().read<FilesStore>();
    int row = 1;
    // The rows follow this list, not the order of the store, which is why 819 stands between 503
    // and 504.
    for (const qint64 id : {501, 502, 503, 819, 504, 811, 812, 813, 814, 815, 817, 818, 821, 822}) {
        const RecordPtr<CorvaneFile> file = files.findById(id);
        if (!file)
            continue;
        // The row number goes up only after a file was found, so missing files leave no gap:
        // without 502, file 503 moves up to row 2. The lock cell gets the record itself, the other
        // icon cells only its id.
        grid->addWidget(new ZTFileThumbnail(gallery::contextAt(page), id, 40), row, 0);
        grid->addWidget(text(file->name), row, 1);
        grid->addWidget(new ZTResourceLockIcon(gallery::contextAt(page), file), row, 2);
        grid->addWidget(new ZTFileContentIcon(gallery::contextAt(page), id), row, 3);
        grid->addWidget(new ZTFileDownloadIcon(gallery::contextAt(page), id), row, 4);
        ++row;
    }
    return page;
}

QWidget *buildFolders(QWidget *parent)
{
    auto *page = new QWidget(parent);
    cellScope(page);
    QGridLayout *grid = table(page, {T::now(&T::recordCellsFolder), T::now(&T::recordCellsLock),
                                     T::now(&T::recordCellsSubfolders)});
    // Reads the store that prepare() filled; nothing is fetched here.
    const FoldersStore &folders = rootScope().read<FoldersStore>();
    int row = 1;
    for (const qint64 id : {401, 402, 403, 404, 406, 801}) {
        const RecordPtr<CorvaneFolder> folder = folders.findById(id);
        if (!folder)
            continue;
        // Three cells for the three headers above, with the same gapless counting as for files: if
        // 401 were missing, 402 would take row 1.
        grid->addWidget(text(folder->name), row, 0);
        grid->addWidget(new ZTResourceLockIcon(gallery::contextAt(page), folder), row, 1);
        grid->addWidget(new ZTFolderChildItemsIndicator(gallery::contextAt(page), id), row, 2);
        ++row;
    }
    return page;
}

QWidget *buildUsers(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // Unlike the other builders, this one keeps the returned states, because the reset callback
    // below works on them.
    ZTRecordCellStates &states = cellScope(page);
    QGridLayout *grid = table(page, {T::now(&T::recordCellsUser), T::now(&T::recordCellsLock),
                                     T::now(&T::recordCellsSignInBlock)});
    int row = 1;
    // The callback may outlive the states object. A QPointer turns null when its object is
    // destroyed, and the callback captures it by value and tests it before use.
    const QPointer<ZTRecordCellStates> guarded(&states);
    // Iterating over a const view keeps the range loop from detaching, and so copying, a shared Qt
    // list.
    for (const RecordPtr<CorvaneUser> &user : std::as_const(shownUsers())) {
        grid->addWidget(text(user->name), row, 0);
        grid->addWidget(new ZTResourceLockIcon(gallery::contextAt(page), user), row, 1);
        // The list's reset: lift the block, then the cell asks again.
        grid->addWidget(new ZTResetUserLoginAttemptsIcon(gallery::contextAt(page), user,
                                                         [guarded, user] {
                                                             // A click handler cannot await, so the coroutine is
                                                             // started detached. The captured record pointer
                                                             // keeps the user alive for as long as the callback
                                                             // exists.
                                                             if (guarded)
                                                                 detach(
                                                                     guarded->unblockSignIn(*user),
                                                                     "lifting a sign-in block");
                                                         }),
                        row, 2);
        ++row;
    }
    return page;
}

// Lays tiles side by side instead of using table(), so there are no headers and a missing file
// simply brings the next tile forward.
QWidget *buildShop(QWidget *parent)
{
    auto *page = new QWidget(parent);
    cellScope(page);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);
    const FilesStore &files = rootScope().read<FilesStore>();
    for (const qint64 id : {501, 504, 503, 816, 817}) {
        const RecordPtr<CorvaneFile> file = files.findById(id);
        if (!file)
            continue;
        auto *tile = new QWidget;
        auto *column = new QVBoxLayout(tile);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->addWidget(new ZTFilePreview(gallery::contextAt(page), id, 200), 1, Qt::AlignHCenter);
        // The name is lowered first, so "Folder.PDF" counts as a PDF too. Other files get a gap of
        // 24 in place of the content icon, which keeps room beside the preview.
        if (file->name.toLower().endsWith(u".pdf"))
            top->addWidget(new ZTFileContentIcon(gallery::contextAt(page), id), 0, Qt::AlignTop);
        else
            top->addSpacing(24);
        column->addLayout(top);
        column->addWidget(text(file->name), 0, Qt::AlignHCenter);
        row->addWidget(tile);
    }
    // Takes the spare width, so the tiles stay together on the left.
    row->addStretch();
    return page;
}

// Shows two item lists over the cart that prepare() has made sure is open: the first in edit mode
// with the empty animation, the second with only removal switched on and everything else at its
// default.
QWidget *buildCartLines(QWidget *parent)
{
    auto *page = new QWidget(parent);
    cellScope(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(text(T::now(&T::shopCartLinesApplication)));
    auto *application = new ZTShopCartItemList(
        gallery::contextAt(page),
        {.removable = true, .emptyAnimation = true, .mode = ZTMetadataContainerMode::edit});
    // Comes to 194, the same height as the second list, so change both together. This list takes
    // the width of the column, while the other is fixed at 360.
    application->setFixedHeight(3 * 62 + 8);
    column->addWidget(application);
    column->addWidget(text(T::now(&T::shopCartLinesButton)));
    auto *button = new ZTShopCartItemList(gallery::contextAt(page), {.removable = true});
    button->setFixedSize(360, 3 * 62 + 8);
    column->addWidget(button);
    column->addStretch();
    return page;
}

// Designated initialisers have to follow the order in which the fields are declared, so keep that
// order when adding one.
const PageRegistration filesPage{{.name = u"record-cells-files"_s,
                                  .title = u"Record cells: files"_s,
                                  .build = &buildFiles,
                                  .size = {720, 800},
                                  .prepare = &prepare,
                                  .settleMs = 2000}};
const PageRegistration foldersPage{{.name = u"record-cells-folders"_s,
                                    .title = u"Record cells: folders"_s,
                                    .build = &buildFolders,
                                    .size = {520, 360},
                                    .prepare = &prepare,
                                    .settleMs = 1500}};
const PageRegistration usersPage{{.name = u"record-cells-users"_s,
                                  .title = u"Record cells: users"_s,
                                  .build = &buildUsers,
                                  .size = {520, 240},
                                  .prepare = &prepare,
                                  .settleMs = 1500}};
// The two pages with thumbnails or previews, this one and the files page, settle for 2000 ms; the
// other three use 1500.
const PageRegistration shopPage{{.name = u"record-cells-shop"_s,
                                 .title = u"Record cells: shop tiles"_s,
                                 .build = &buildShop,
                                 .size = {1400, 340},
                                 .prepare = &prepare,
                                 .settleMs = 2000}};
// The height has to hold two captions and two lists of 194 each, plus spacing and margins.
const PageRegistration cartLinesPage{{.name = u"shop-cart-lines"_s,
                                      .title = u"The open shop cart's lines"_s,
                                      .build = &buildCartLines,
                                      .size = {720, 560},
                                      .prepare = &prepare,
                                      .settleMs = 1500}};

} // namespace record_cells_page
} // namespace zt::gallery
