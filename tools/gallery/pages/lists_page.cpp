// The list controls over the demo tenant's "Campagnes/Voorjaar 2027" (sixty files), signed in as
// Porvelt's anna: the page-size select (anna keeps 15), the view, selection and search controls
// and the pager above the files of the current page; the search box finding "Café" for "cafe";
// and the list filter sheet with anna's two stored rows.
#include "application/dialogs/zt_list_filter_edit_sheet.h"
#include "application/l10n/application_text.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/generic/generic_list_pager.h"
#include "widgets/generic/generic_list_selection.h"
#include "widgets/generic/zt_page_list_model.h"
#include "widgets/record_selection/zt_record_selector.h"
#include "widgets/record_selection/zt_view_type_selector.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zt::gallery {
namespace lists_page {

using namespace Qt::StringLiterals;
using Pager = GenericListPager<FilesStore, CorvaneFile>;
// The same id goes to the fetch in prepare(), to the pager's parentId and to the findIds() query
// at the end of listPage(), so the fetched rows, the listed rows and the two preselected rows
// share one parent.
constexpr qint64 kVoorjaar = 402;
// The page-size select takes this name as its id and the filter sheet takes it as settingsName, so
// a change here moves both.
const QString kListName = u"gallery-voorjaar"_s;

// Signing in comes first, because the scope is read from the controller of the signed-in world.
// The fetch is awaited too, so that the store already holds the rows when listPage() asks it for
// ids and the delegate looks files up.
QCoro::Task<> prepare()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    const ZTProvider &root = signedInWorld().controller->scope();
    co_await root.read<FilesStore>().fetch(kVoorjaar);
}

// The page's scope: what the list controls read, taken from the program's own scope, and the
// list's own filters.
ZTProvider *scopeFor(QWidget *page)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    // The scope is attached to the page, which is why sheetPage() can drop the returned pointer.
    // Controls must be created below the page after this call to find their models here.
    auto *scope = new ZTProvider(page);
    // These objects belong to the signed-in world and are only passed on. maybeOf() gives a
    // pointer that can be null, so a reader has to test it, as listPage() does for the files and
    // the users.
    scope->provideExternal(root.maybeOf<FilesStore>());
    scope->provideExternal(root.maybeOf<MetadataDefinitionsStore>());
    scope->provideExternal(root.maybeOf<ZTUserInfoModel>());
    scope->provideExternal(root.maybeOf<ZTCustomerCallbackProviders>());
    scope->provideExternal(root.maybeOf<IApplication>());
    scope->provideExternal(root.maybeOf<SimpleCaching>());
    scope->provideExternal(root.maybeOf<IUuidFactory>());
    scope->provideExternal(root.maybeOf<ZTEventBus>());
    // The filtering model is made here instead of being taken from the root scope, so each built
    // page has its own. The "cafe" search of one page therefore leaves the list of the other page
    // unfiltered.
    scope->provide<ZTListFilteringModel<CorvaneFile>>(
        [](const ZTProvider &) { return std::make_shared<ZTListFilteringModel<CorvaneFile>>(); });
    return scope;
}

// A row of the page: a check mark while selected, the file's name and its title.
class FileRowDelegate final : public QStyledItemDelegate
{
public:
    // Only a reference to the store is kept, so the store has to outlive the view that owns this
    // delegate.
    FileRowDelegate(const FilesStore &files, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_files(files)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The model supplies an id and the file is looked up at each paint, so a row shows the
        // store's present name and title. An id the store no longer knows leaves the row blank.
        const RecordPtr<CorvaneFile> file =
            m_files.findById(index.data(ZTPageListModel::IdRole).toLongLong());
        if (!file)
            return;
        const bool selected = index.data(ZTPageListModel::SelectedRole).toBool();
        // The pen is changed twice below, and the view goes on to use the same painter for other
        // rows. The early return stands before save(), so save() and restore() stay paired.
        painter->save();
        // The text keeps 8 pixels free at the sides and 2 above and below: a row of 280 by 30
        // leaves 264 by 26. The highlight ignores this inset and fills the whole row.
        const QRect box = option.rect.adjusted(8, 2, -8, -2);
        if (selected) {
            QColor highlight = option.palette.color(QPalette::Highlight);
            // An alpha of 60 out of 255 gives a tint of about a quarter, over which the normal
            // text colour, used for selected rows as well, stays readable.
            highlight.setAlpha(60);
            painter->fillRect(option.rect, highlight);
        }
        painter->setPen(option.palette.color(QPalette::Text));
        // The check mark is a character in front of the name, not a control of its own. Clicks on
        // it are clicks on the row.
        painter->drawText(box.adjusted(0, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          (selected ? u"\u2611  "_s : u"\u2610  "_s) + file->name);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(box, Qt::AlignVCenter | Qt::AlignRight, file->getString(u"title"_s));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The hint is the same for every row, as setUniformItemSizes(true) in listPage() requires.
        // In icon mode the 280 pixels become the width of a tile, so a hint that varied by row
        // would need that setting removed.
        return {280, 30};
    }

private:
    const FilesStore &m_files;
};

// The widgets are nested as page, pager, selection, list, and the toolbar and the view sit in the
// list. The pager display and the record selector receive nothing but the list as parent, so their
// place in this nesting matters. An empty search text leaves the list unfiltered.
QWidget *listPage(QWidget *parent, const QString &search)
{
    auto *page = new QWidget(parent);
    ZTProvider *scope = scopeFor(page);
    FilesStore *files = scope->maybeOf<FilesStore>();
    ZTUserInfoModel *users = scope->maybeOf<ZTUserInfoModel>();
    auto *filtering = scope->maybeOf<ZTListFilteringModel<CorvaneFile>>();
    // Without a files store or a user model there is nothing to list, and the page stays empty.
    // The scope is already attached to it by then.
    if (!files || !users)
        return page;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);

    // Pager, then selection, then what shows the page, each placed where it ends up.
    Pager::Settings settings;
    settings.params.parentId = kVoorjaar;
    settings.provider = files;
    // This is the same model the search box writes to further down, which is how typed text
    // narrows what the pager lists.
    settings.filtering = filtering;
    // The record list's test: what the user may see, active records only.
    settings.filter = [users = QPointer<ZTUserInfoModel>(users)](const CorvaneFile &file) {
        return users && file.active && ZTFilterMixin::isVisibleForUser(*users, file);
    };
    // The settings are moved into the pager and must not be read after this line.
    auto *pager = new Pager(std::move(settings), nullptr, page);
    column->addWidget(pager, 1);
    // The selection is a child of the pager and goes into the pager's layout. The list widget then
    // does the same one level down, inside the selection.
    auto *selection = new GenericListSelection<CorvaneFile>(
        {.multiple = true, .eventBus = scope->maybeOf<ZTEventBus>()}, nullptr, pager);
    pager->layout()->addWidget(selection);
    auto *list = new QWidget(selection);
    selection->layout()->addWidget(list);
    auto *body = new QVBoxLayout(list);
    body->setContentsMargins(0, 0, 0, 0);

    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(new ZTDataPagerLimitSelect(
        {.id = kListName, .tooltip = currentText(&ApplicationText::pagerNumberOfItems)}, list));
    toolbar->addSpacing(12);
    auto *view = new QListView(list);
    view->setItemDelegate(new FileRowDelegate(*files, view));
    // The view may now measure one row and use that size for all, which holds because the
    // delegate's size hint is constant.
    view->setUniformItemSizes(true);
    // Tiles: the same rows in a grid.
    auto selector = std::make_shared<QPointer<ZTViewTypeSelector>>();
    const QPointer<QListView> shown(view);
    // The callback has to reach the selector that is still being constructed. It therefore
    // captures a shared holder, empty at this point and filled right after the constructor
    // returns. A plain QPointer captured by value would stay null for good.
    auto *viewType = new ZTViewTypeSelector(
        {.viewType = ViewType::table,
         .viewTypes = {ViewType::table, ViewType::tile},
         .onChanged =
             [selector, shown](ViewType chosen) {
                 // The chosen type is handed back to the selector here. A call that came before
                 // the holder is filled would skip this step and still switch the view.
                 if (*selector)
                     (*selector)->setViewType(chosen);
                 if (shown)
                     shown->setViewMode(chosen == ViewType::tile ? QListView::IconMode
                                                                 : QListView::ListMode);
             }},
        list);
    *selector = viewType;
    toolbar->addWidget(viewType);
    toolbar->addWidget(new ZTRecordSelector<CorvaneFile>(list));
    toolbar->addSpacing(12);
    // Each change in the box replaces the list filter in the page's own filtering model.
    auto *box = new ZTListFilterSimple<CorvaneFile>(
        {}, [filtering](ZTListFilter<CorvaneFile> f) { filtering->setListFilterImpl2(f); }, list);
    toolbar->addWidget(box);
    toolbar->addStretch(1);
    toolbar->addWidget(new ZTDataPager(list));
    body->addLayout(toolbar);
    body->addWidget(view, 1);

    // The model joins the pager's current page, the store's files and the selection, so it can
    // only be made once all three exist. The view is its parent.
    auto *model = new ZTPageListModel(pager->paging(), *files, &selection->model(), view);
    view->setModel(model);
    // A click toggles its row: the row number becomes a file id, and that id is selected or
    // unselected. Other selected rows stay as they are. The connection ends with the view.
    QObject::connect(view, &QListView::clicked, view, [selection, model](const QModelIndex &at) {
        const qint64 id = model->idAt(at.row());
        if (selection->model().isSelected(id))
            selection->model().doUnselect(id);
        else
            selection->model().doSelect(id);
    });
    // Two files chosen, so that the picture shows how a selected row looks.
    const QList<qint64> all = files->findIds({.parentId = kVoorjaar});
    // Positions 1 and 4 are the second and the fifth id in the order findIds() returns. With a
    // shorter list value() yields 0 where an index would be out of range.
    selection->model().doSelectAll({all.value(1), all.value(4)});
    // The search runs last, when the box, the pager and the model are all connected.
    if (!search.isEmpty())
        box->searchFor(search);
    return page;
}

QWidget *sheetPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // The call is made for its effect on the page; the sheet is created below the page and needs
    // no pointer to the scope.
    scopeFor(page);
    auto *sheet = new ZTListFilterEditSheet({.settingsName = kListName}, page);
    // The sheet gets the box its own placement computes for a window of 1024 by 740, so it has the
    // size it would take in a window that large.
    sheet->setBoxSize(ZTListFilterEditSheet::placement().boxIn(QRect(QPoint(), QSize(1024, 740))));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, sheet));
    return page;
}

// Constructing these namespace-scope objects is what registers the pages. The lambdas supply the
// search text that listPage() needs beside the parent; the prepare step and the ready test are the
// same for all three pages.
const PageRegistration pagingPage{{.name = u"list-paging"_s,
                                   .title = u"Lists: page size, view, selection, search, pager"_s,
                                   .build = [](QWidget *parent) { return listPage(parent, {}); },
                                   .prepare = &prepare,
                                   .settleMs = 1500,
                                   .ready = &noSpinnerShows}};
const PageRegistration simplePage{
    {.name = u"list-filter-simple"_s,
     .title = u"Lists: the search box finds accented names"_s,
     .build = [](QWidget *parent) { return listPage(parent, u"cafe"_s); },
     .prepare = &prepare,
     .settleMs = 2500,
     .ready = &noSpinnerShows}};
const PageRegistration filterSheetPage{{.name = u"list-filter-sheet"_s,
                                        .title = u"Lists: the filter sheet with two rows"_s,
                                        .build = &sheetPage,
                                        .prepare = &prepare,
                                        .settleMs = 1000,
                                        .ready = &noSpinnerShows}};

} // namespace lists_page
} // namespace zt::gallery
