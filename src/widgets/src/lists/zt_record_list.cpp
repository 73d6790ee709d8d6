/*
 * Runs a list of records: a listing filters, sorts and pages the ids, a model turns the page into
 * rows, and a table, grid or tile view shows them. build() makes the listing, pager, selection and
 * model once, while the body and the view inside it are remade when the parameters need it. Page
 * reports update the columns, the body shown and the status message; selection changes are
 * gathered and reported a turn later. User actions go through runAction to the owner's handlers.
 * Many callbacks hold a QPointer or test for null, since they may arrive while parts are going
 * away.
 */
#include "widgets/lists/zt_record_list.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "zt_record_list_views.h"

#include "core/cells/zt_record_cell_states.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/enums/zt_enum_extensions.h"
#include "core/events/app_events.h"
#include "core/mixins/zt_filter_mixin.h"
#include "core/mixins/zt_message_mixins.h"
#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/records/entity_records.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_renderer.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

namespace {

using ListAction = ZTRecordListAction;

// A widget that runs a callback on a click and shows no feedback.
class ZTRecordListTapArea final : public QWidget
{
public:
    ZTRecordListTapArea(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base class is not called, so the event stays accepted and the click is not passed on
        // to the parent.
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QIcon recordListMenuIcon(ZTIcons icon, const QColor &color)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ZTIconPainter::paint(painter, QRectF(0, 0, 24, 24), icon, color, 24);
    // Painting is ended before the icon takes its copy, since a pixmap should not be copied while
    // a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

// Centres the child between two stretches in a new layout on the parent, which must not have a
// layout yet. The parent is returned so that it can be made within the call.
QWidget *recordListCentred(QWidget *child, QWidget *parent)
{
    auto *box = new QVBoxLayout(parent);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch(1);
    box->addWidget(child, 0, Qt::AlignHCenter);
    box->addStretch(1);
    return parent;
}

} // namespace

ZTRecordListWidget::ZTRecordListWidget(const ZTComponentContext &context, Params params,
                                       IRecordProviderBase &provider, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_provider(provider)
    , m_sortAscending(m_params.sortAscending)
{
    // Only the empty frame is made here. Until build() has run there is no listing, and paging(),
    // selection() and view() return null.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ZTRecordListWidget::~ZTRecordListWidget()
{
    // Done first, so that no bus event reaches a list whose parts are being deleted.
    EventBusExtension::unregisterHandler(this, &ZTRecordListWidget::EB_RequestNextEdit);
    // The parts go while the list is whole, the views before the model and the model before
    // the listing it reads: what they report on their way is not heard.
    m_dying = true;
    // The members are cleared before the first delete, because methods such as updateBody and view
    // test them for null and may still be reached while the parts go. The local copies keep the
    // pointers for deleting.
    GenericListPagerCore *pager = m_pager;
    ZTRecordListModel *model = m_model;
    ZTRecordListingCore *listing = m_listing;
    m_pager = nullptr;
    m_selection = nullptr;
    m_model = nullptr;
    m_shownView = nullptr;
    m_stack = nullptr;
    m_listing = nullptr;
    delete pager;
    delete model;
    delete listing;
}

// Makes the parts in the order they depend on each other: the listing, the pager and selection
// views over it, the model that reads its paging and selection, and last the body with the view
// over the model.
void ZTRecordListWidget::build()
{
    const QPointer<ZTRecordListWidget> self(this);
    m_listing = makeListing({
        .parentId = m_params.parentId && *m_params.parentId > 0 ? m_params.parentId : std::nullopt,
        .take = m_params.pageSize,
        .pagingLimit = m_params.pageLinks,
        .defaultSelection = m_params.defaultSelection,
        .multiple = m_params.multipleSelect,
        .eventBus = m_context.bus,
        .debounce = m_params.pagerDebounce,
    });
    // ON_Sort may run before there is a listing and then only notes the sort; here the noted one
    // is handed over.
    setListingSorter(currentSorter());
    // Connected before the model and the views exist, which is why the handlers test for them.
    connect(m_listing, &ZTRecordListingCore::pageReported, this,
            [this](const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                   const QList<qint64> &page) { onPageRecords(unfiltered, filtered, page); });
    connect(&m_listing->selection(), &ZTChangeNotifier::changed, this,
            [this] { onSelectionChanged(); });
    m_userInfo = m_context.userInfo;
    m_bus = m_context.bus;
    // The bus is optional. Without one the list hears no request for the next edit and sends no
    // status messages.
    if (m_bus)
        EventBusExtension::registerHandler(*m_bus, this, &ZTRecordListWidget::EB_RequestNextEdit);
    m_cellStates = new ZTRecordCellStates(recordCellStatesDependenciesOf(m_context), {}, this);
    // The list filters are its owner's, found where the list is placed.
    whenPlaced(this, [this] { followListFilters(); });
    // A list that already has a parent looks for its filters now; the call above covers one that
    // is placed later.
    if (parentWidget())
        followListFilters();

    // The views over the listing, made once: the pager's scope holds the paging model, the
    // selection's the selection model, for the toolbar's controls below them.
    m_pager = new GenericListPagerCore(*m_listing, nullptr, this);
    m_pager->setObjectName(QStringLiteral("pager"));
    layout()->addWidget(m_pager);
    m_selection = makeSelectionView(m_pager);
    m_pager->layout()->addWidget(m_selection);
    m_model = new ZTRecordListModel(m_listing->paging(), m_provider, &m_listing->selection(), this);
    connect(m_model, &ZTRecordListModel::sortRequested, this, [this](int column, bool ascending) {
        // In the grid only the rows of the shown page are sorted. In the other views the sort goes
        // to the listing and so applies across the pages.
        if (m_params.viewType == ViewType::grid) {
            const ZTRecordListColumn *spec = m_model->columnAt(column);
            if (spec)
                m_model->sortPage(spec->fieldName, ascending);
            return;
        }
        const ZTRecordListColumn *spec = m_model->columnAt(column);
        // With multiple selection one is taken off the model's column, so 3 is passed on as 2. The
        // field name goes along because the index alone can miss the clicked field.
        ON_Sort(column - (m_params.multipleSelect ? 1 : 0), ascending,
                spec ? spec->fieldName : QString());
    });
    buildBody();
    m_built = true;
}

ZTRecordCellStates *ZTRecordListWidget::cellStates() const
{
    return m_cellStates;
}

ZTPagingModel *ZTRecordListWidget::paging() const
{
    return m_listing ? &m_listing->paging() : nullptr;
}

ZTSelectedItemsModelCore *ZTRecordListWidget::selection() const
{
    return m_listing ? &m_listing->selection() : nullptr;
}

// Remakes what lies below the selection view: the toolbar, and a stack with the spinner, the two
// empty pages and the holder of the record view. The listing and the model stay, so page and
// selection survive.
void ZTRecordListWidget::buildBody()
{
    // The owner's toolbar outlives the body it is shown in.
    if (m_params.toolbar) {
        // The toolbar is a child of the old body, so it is moved out before the body is deleted
        // and would take it along.
        m_params.toolbar->hide();
        m_params.toolbar->setParent(this);
    }
    // Both live inside the body; they are cleared first so that nothing reached during the delete
    // finds them.
    m_shownView = nullptr;
    m_stack = nullptr;
    delete m_body;
    const QPointer<ZTRecordListWidget> self(this);
    m_body = new QWidget(m_selection);
    m_selection->layout()->addWidget(m_body);
    auto *column = tightColumn(m_body);
    if (m_params.toolbar) {
        m_params.toolbar->setParent(m_body);
        column->addWidget(m_params.toolbar);
        m_params.toolbar->show();
    }
    m_stack = new QStackedLayout;
    column->addLayout(m_stack, 1);

    m_spinner = recordListCentred(new ZTCircularProgressIndicator(
                                      {.color = QColor(0xFF4CAF50), .size = 24, .strokeWidth = 4}),
                                  new QWidget(m_body));
    // bodyShown() reports these object names, so the names of the four pages must stay distinct.
    m_spinner->setObjectName(QStringLiteral("spinner"));
    m_stack->addWidget(m_spinner);
    // The animations keep this function, so it guards the list with a QPointer. Without a label
    // function, or without the list, the bare number is shown.
    const ZTEmptyListLabel label = [self](const QWidget *context, int count) {
        return self && self->m_params.display.countLabel
                   ? self->m_params.display.countLabel(context, count)
                   : QString::number(count);
    };
    // A click on the empty page has no record; the id 0 tells runAction so.
    auto *emptyArea = new ZTRecordListTapArea(
        [self] {
            if (self)
                self->runAction(ZTRecordListAction::emptyTap, 0);
        },
        m_body);
    recordListCentred(new ZTEmptyListAnimation(m_params.viewType, label, emptyArea), emptyArea);
    m_empty = emptyArea;
    m_empty->setObjectName(QStringLiteral("empty"));
    m_stack->addWidget(m_empty);
    m_emptySearch = recordListCentred(new ZTEmptySearchResultAnimation(m_params.viewType, label),
                                      new QWidget(m_body));
    m_emptySearch->setObjectName(QStringLiteral("emptySearch"));
    m_stack->addWidget(m_emptySearch);
    // The stack keeps this holder while buildView exchanges the view inside it, so a new view
    // needs no change to the stack.
    m_viewHolder = new QWidget(m_body);
    m_viewHolder->setObjectName(QStringLiteral("records"));
    auto *holder = new QVBoxLayout(m_viewHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_viewHolder);

    // The view needs the holder made above, and updateBody needs the full stack to choose a page
    // from.
    buildView();
    updateBody();
}

void ZTRecordListWidget::relist(bool newPageSize)
{
    // What a fresh list showed: nothing until the listing answers, then its first page (or the
    // default selection's), with the default selection selected.
    m_unfiltered.clear();
    m_filtered.clear();
    m_page.clear();
    // The columns depend on the unfiltered ids, which have just been cleared.
    m_fieldsStale = true;
    m_paintFirstRows = true;
    // Set before the listing starts again, because the default selection can decide which page
    // comes first.
    m_listing->setDefaultSelection(m_params.defaultSelection);
    m_listing->resetSelection(m_params.defaultSelection, m_params.multipleSelect);
    // The page size the user chose in the pager stays for another folder; only a new one in
    // the parameters replaces it.
    if (newPageSize)
        m_listing->setTake(m_params.pageSize);
    // A parent id of zero or below counts as no parent, as in build(). Going from no parent to 0
    // is therefore no change of folder.
    const std::optional<qint64> parent =
        m_params.parentId && *m_params.parentId > 0 ? m_params.parentId : std::nullopt;
    if (parent != m_listing->params().parentId)
        m_listing->setParentId(parent);
    else
        m_listing->restart();
}

// Replaces the view inside the holder. The columns and the cell maker are set before the new view
// is made, so it meets a model that already fits the view type.
void ZTRecordListWidget::buildView()
{
    if (!m_model)
        return;
    delete m_shownView;
    m_shownView = nullptr;
    rebuildColumns();
    setCellMaker();
    const ViewType type = m_params.viewType;
    switch (type) {
    case ViewType::table:
        m_shownView = record_list::makeTableView(*this, *m_model, m_viewHolder);
        break;
    case ViewType::grid:
        m_shownView = record_list::makeGridView(*this, *m_model, m_viewHolder);
        break;
    case ViewType::tile:
    case ViewType::shop:
        m_shownView = record_list::makeTileView(*this, *m_model, m_viewHolder);
        break;
    default:
        // Forms, lists and order lines are no list views: nothing is drawn, and it is said once.
        logger().log(Level::WARNING,
                     QStringLiteral("no record list view for the view type %1").arg(int(type)));
        m_shownView = new QWidget(m_viewHolder);
        break;
    }
    m_viewHolder->layout()->addWidget(m_shownView);
    if (m_cellStates)
        record_list::followCellStates(m_shownView, m_cellStates);
    // Connected after the view's own handlers, so the view has taken the reset first.
    if (QAbstractItemView *shown = record_list::mainViewOf(m_shownView))
        connect(m_model, &QAbstractItemModel::modelReset, shown,
                [this, shown] { paintFirstRows(shown); });
}

// Reached at each reset of the model but paints only once for a fresh listing: relist sets
// m_paintFirstRows, and the first reset with a reported page and rows clears it.
void ZTRecordListWidget::paintFirstRows(QAbstractItemView *shown)
{
    // The first rows of a fresh listing are painted at once. An update waits for every event
    // queued before it, and behind the first chunk of a large folder the rest of the load keeps
    // that queue full.
    // Until the fresh listing reports its page, a reset still shows the rows before it.
    if (!m_paintFirstRows || m_page.isEmpty() || m_model->rowCount() == 0)
        return;
    // Cleared before the checks below, so the chance is used up even when the view is hidden or
    // has been replaced; such a view is painted by the usual updates.
    m_paintFirstRows = false;
    if (m_dying || view() != shown || !shown->isVisible())
        return;
    // Item views put off their layout, so it is done now. repaint() then draws immediately, where
    // update() would only queue another event.
    shown->doItemsLayout();
    shown->viewport()->repaint();
}

// The function keeps the view type of the moment it is made, so it has to be set again when the
// type changes. For a list that is gone it returns no cells.
void ZTRecordListWidget::setCellMaker()
{
    const ViewType type = m_params.viewType;
    const QPointer<ZTRecordListWidget> self(this);
    m_model->setCellMaker([self, type](const IDatabaseObject &record, int) {
        return self ? self->cellsOf(record, type) : QHash<QString, ZTMetadataCell>();
    });
}

bool ZTRecordListWidget::isAdministrator() const
{
    if (!m_userInfo)
        return false;
    // Asked for every row and tile painted, and the answer walks the user's groups: it is asked
    // once in a turn of the event loop.
    if (!m_administratorNow) {
        m_administratorNow = m_userInfo->isAdministrator();
        // Forgotten in the next turn of the event loop, so a change in the user's groups shows up
        // with little delay.
        QTimer::singleShot(0, this, [this] { m_administratorNow.reset(); });
    }
    return *m_administratorNow;
}

// Collects what the column rules need to know about the user, stores and callbacks. Without a user
// model the administrator flag and the group test keep their defaults.
ZTRecordListColumnContext ZTRecordListWidget::columnContext() const
{
    ZTRecordListColumnContext context;
    context.definitions = m_context.stores.definitions;
    context.callbacks = m_context.callbacks;
    if (m_userInfo) {
        context.administrator = isAdministrator();
        const QPointer<ZTUserInfoModel> guarded(m_userInfo);
        // The test is copied into contexts and renderers and may outlive the user model, hence the
        // guarded pointer. Once the model is gone, no group is admitted.
        context.admits = [guarded](const QList<qint64> &ids) {
            if (!guarded)
                return false;
            QList<ZTUserGroupRef> groups;
            for (const qint64 id : ids)
                groups.append(ZTUserGroupRef(id));
            return guarded->isValidForUserGroups(groups);
        };
    }
    context.usersStore = m_provider.managedClass() == EntityClass::CorvaneUser;
    context.foldersStore = m_provider.managedClass() == EntityClass::CorvaneFolder;
    return context;
}

void ZTRecordListWidget::rebuildColumns()
{
    if (!m_model)
        return;
    const QStringList &fields = fieldsToRender();
    const ZTRecordListColumnContext context = columnContext();
    switch (m_params.viewType) {
    case ViewType::table:
        m_model->setColumns(ZTRecordListColumns::tableColumns(m_params, fields, context));
        break;
    case ViewType::grid:
        m_model->setColumns(ZTRecordListColumns::gridColumns(m_params, fields, context));
        break;
    // Tiles and the shop draw a record as one item, so the model gets a single column. View types
    // without a list view of their own end here too.
    default: {
        ZTRecordListColumn tile;
        tile.kind = ZTRecordListColumnKind::field;
        tile.name = QStringLiteral("tile");
        m_model->setColumns({tile});
        break;
    }
    }
}

// Returns a reference to the kept list, which may change at the next call after m_fieldsStale was
// set. Whoever compares before and after has to take a copy.
const QStringList &ZTRecordListWidget::fieldsToRender()
{
    // Checking the column list's inputs hashes every unfiltered id: done once per change of the
    // parameters or the ids, not for every row drawn.
    if (m_fieldsStale) {
        m_columns.fieldsToRender(m_params, m_provider, m_unfiltered);
        m_fieldsStale = false;
    }
    return m_columns.fields();
}

// Renders one record into cells keyed by field name. The fields come from the metadata renderer;
// the shop then drops those the record is not drawn with, and the owner may replace single cells.
QHash<QString, ZTMetadataCell> ZTRecordListWidget::cellsOf(const IDatabaseObject &record,
                                                           ViewType viewType)
{
    QHash<QString, ZTMetadataCell> out;
    const ZTRecordListColumnContext context = columnContext();
    auto settings = std::make_shared<ZTMetadataSettings>();
    // The stored record as it is: the transform's ids live beside it, never in it.
    const std::shared_ptr<const IDatabaseObject> stored = m_provider.findObjectById(record.id);
    // The record may have left the store since the row was made; it then has no cells.
    if (!stored)
        return out;
    settings->setEntity(stored);
    settings->metadataDefinitionsStore = context.definitions;
    if (FoldersStore *folders = m_context.stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->rootFolderName = m_params.rootFolder;
    settings->disabled = m_params.readOnly || !record.active;
    settings->extraDefinitions = m_params.fakeMetadataDefinitions;
    settings->fields = fieldsToRender();
    settings->mode = ZTMetadataContainerMode::view;
    settings->showInactive = m_params.showInactive;
    settings->showSystemFields = m_params.showSystemFields;
    settings->showFileType = m_params.showFileType;
    // The shop is rendered as a tile; what sets it apart is the filtering of fields further down.
    settings->viewType =
        viewType == ViewType::shop || viewType == ViewType::tile ? ViewType::tile : viewType;
    ZTMetadataRendererDependencies dependencies;
    dependencies.configuration = m_context.customerConfiguration;
    dependencies.users = m_context.stores.users;
    dependencies.files = m_context.stores.files;
    dependencies.folders = m_context.stores.folders;
    dependencies.cellStates = m_cellStates.data();
    dependencies.callbacks = context.callbacks;
    dependencies.userInfo = m_userInfo.data();
    dependencies.isValidForUserGroups = context.admits;
    // Made for the first record and shared with the renderers of the later ones, so the plans are
    // not built anew for each row.
    if (!m_fieldPlans)
        m_fieldPlans = std::make_shared<ZTMetadataFieldPlans>();
    dependencies.fieldPlans = m_fieldPlans;
    const ZTMetadataSettingsPtr shared = settings;
    ZTMetadataRenderer renderer(shared, std::move(dependencies));
    // Only the cells: the rows stay the kept ones (a layout would copy each with its definition).
    ZTMetadataCells made = renderer.renderCells();
    // The shop draws only the fields the record is drawn with.
    QList<qint64> drawnWith;
    if (viewType == ViewType::shop)
        drawnWith = ZTRecordListColumns::transformIds(record, m_params, context.definitions);
    out.reserve(made.rows.size());
    for (qsizetype i = 0; i < made.rows.size(); ++i) {
        const ZTMetadataEntry &entry = made.rows.at(i); // at: no detaching copy of the rows
        // The result is keyed by field name, so an entry without one could not be found again.
        if (entry.fieldName.isEmpty())
            continue;
        // Entries without a definition pass the shop's filter. A definition without an id is
        // compared as 0.
        if (viewType == ViewType::shop && entry.definition &&
            !drawnWith.contains(entry.definition->id.value_or(0)))
            continue;
        // Rows and cells belong together by index. The cell is moved out, as it is not read from
        // made again.
        ZTMetadataCell cell = std::move(made.cells[i]);
        // The owner's function may return nothing, and the rendered cell is then kept.
        if (m_params.display.cell && entry.definition) {
            try {
                if (std::optional<ZTMetadataCell> own =
                        m_params.display.cell(*shared, *entry.definition, entry.tag))
                    cell = std::move(*own);
            } catch (...) {
                // A failure in the owner's function costs only this cell, not the row. It is
                // logged once per field name, because this code runs for each record: 500 rows
                // with one failing field give one line, not 500.
                cell = ZTMetadataCell{};
                cell.text = ZTMetadataPlaceholder::textFor(entry.tag, viewType);
                cell.tooltip = cell.text;
                cell.color = ZTMetadataPlaceholder::color();
                if (!m_failedCells.contains(entry.fieldName)) {
                    m_failedCells.insert(entry.fieldName);
                    logger().log(Level::WARNING,
                                 QStringLiteral("the cell of %1 failed: a placeholder instead")
                                     .arg(entry.fieldName));
                }
            }
        }
        // A labelled cell without a tooltip of its own shows its full text there.
        if (made.labelled && !entry.label.isEmpty() && cell.tooltip.isEmpty())
            cell.tooltip = cell.text;
        // If a field name occurs twice, the later cell replaces the earlier one.
        out.emplace(entry.fieldName, std::move(cell));
    }
    return out;
}

// Takes new parameters and redoes only what they touch: the listing, the selection, the whole
// body, the view, or just columns and cells. It expects build() to have run, as relist and
// buildBody use the listing and the selection view directly.
void ZTRecordListWidget::setParams(Params params)
{
    // The comparisons have to be made before m_params is overwritten below.
    const bool newPageSize = params.pageSize != m_params.pageSize;
    const bool relisted = params.parentId != m_params.parentId ||
                          params.showInactive != m_params.showInactive || newPageSize ||
                          params.multipleSelect != m_params.multipleSelect;
    const bool newSelection = params.defaultSelection != m_params.defaultSelection;
    const bool newBody = params.viewType != m_params.viewType;
    // What a view takes when it is made (row heights, header, sorting): another one is made.
    const bool newView =
        params.rowHeight != m_params.rowHeight || params.thumbnailSize != m_params.thumbnailSize ||
        params.showThumbnail != m_params.showThumbnail ||
        params.showHeader != m_params.showHeader || params.sortable != m_params.sortable ||
        params.headerColor != m_params.headerColor;
    if (newSelection)
        logger().log(Level::INFO, QStringLiteral("default selection changed"));
    m_params = std::move(params);
    m_fieldsStale = true;
    // relist already applies the default selection, so a changed selection needs a step of its own
    // only when the listing stays.
    if (relisted) {
        relist(newPageSize);
    } else if (newSelection && m_selection) {
        m_listing->setDefaultSelection(m_params.defaultSelection);
        m_selection->setSelection(m_params.defaultSelection);
    }
    if (newBody) {
        // The empty animations show the view type's icon: the body is made anew.
        buildBody();
        // buildBody has already made the view and chosen the page, so the steps below would repeat
        // that work.
        return;
    }
    if (newView || !m_shownView) {
        buildView();
    } else {
        // The same view over the one model: new columns, faces made anew with the new
        // parameters.
        rebuildColumns();
        setCellMaker();
        record_list::columnsChanged(m_shownView);
    }
    updateBody();
}

// The field noted by ON_Sort wins; before any sort the name is derived from the column index and
// its offset.
QString ZTRecordListWidget::getOrderBy() const
{
    if (!m_sortField.isEmpty())
        return m_sortField;
    // fieldsToRender may refresh the kept column list, which a const method cannot do directly.
    auto *self = const_cast<ZTRecordListWidget *>(this);
    return ZTRecordListColumns::orderByOf(self->fieldsToRender(), m_sortColumn, m_sortColumnOffset);
}

ZTRecordListWidget::Comparison ZTRecordListWidget::currentSorter() const
{
    // Without a sort field the listing takes the store's order by sort key: sorting 100,000
    // records again at every change of a growing folder would hold the window.
    if (m_sortField.isEmpty())
        return {};
    // Field and direction are captured by value, so the comparison does not depend on the widget.
    // It also does not follow later changes: a new sort needs a new comparison.
    return [field = m_sortField, ascending = m_sortAscending](const IDatabaseObject &a,
                                                              const IDatabaseObject &b) {
        return ZTRecordListColumns::compareBy(a, b, field, ascending);
    };
}

void ZTRecordListWidget::ON_Sort(int column, bool ascending, const QString &field)
{
    m_sortColumn = column;
    // Kept together with the column, since later parameters could give another offset while the
    // index still belongs to this one.
    m_sortColumnOffset = ZTRecordListColumns::sortOffset(m_params);
    m_sortAscending = ascending;
    // The clicked column's own field: a name without a column does not shift the ones after it.
    m_sortField = field.isEmpty()
                      ? ZTRecordListColumns::orderByOf(fieldsToRender(), column, m_sortColumnOffset)
                      : field;
    // Before build() there is no listing; the sort is only noted and build() hands it over.
    if (m_listing)
        setListingSorter(currentSorter());
}

// A record has to pass both tests: visible to the user, and active unless inactive ones are shown.
// Without a user model the first test is skipped.
bool ZTRecordListWidget::itemFilter(const IDatabaseObject &record) const
{
    if (m_userInfo && !ZTFilterMixin::isVisibleForUser(*m_userInfo, record))
        return false;
    return m_params.showInactive || record.active;
}

// Does nothing in a list that is not selectable, so callers such as runAction need not check.
void ZTRecordListWidget::selectionUpdate(qint64 id, bool selected)
{
    if (!m_params.selectable || !m_listing)
        return;
    if (selected)
        m_listing->selection().doSelect(id);
    else
        m_listing->selection().doUnselect(id);
}

// The one way from clicks, menu entries and bus requests to the owner's handlers. The record is
// selected first where the action is about it, so a handler already finds it selected.
void ZTRecordListWidget::runAction(ZTRecordListAction action, qint64 id)
{
    // Child folders open another folder, edit-next chooses its own record, taps name none.
    const bool selects = action != ListAction::childFolders && action != ListAction::editNext &&
                         action != ListAction::tap && action != ListAction::emptyTap;
    if (selects)
        selectionUpdate(id, true);
    // Handled by the list itself and not passed to the owner. It waits for an answer, so it runs
    // on as a detached task while this call returns.
    if (action == ListAction::resetLoginAttempts) {
        detach(resetLoginAttempts(id), "resetting the failed sign-ins of a user");
        return;
    }
    // With id 0, or a record no longer in the store, the action still runs; only the name and kind
    // keep their defaults.
    const auto record = id != 0 ? m_provider.findObjectById(id) : nullptr;
    ZTRecordListActionArgs args{.context = this, .id = id};
    if (record) {
        args.name = record->name;
        args.kind = ZTContentViewerRules::viewerKindOfName(record->name);
    }
    m_params.actions.run(action, args);
}

QCoro::Task<> ZTRecordListWidget::resetLoginAttempts(qint64 id)
{
    // The cast gives null for a record that is not a user, and the task then ends without doing
    // anything.
    const auto record = std::dynamic_pointer_cast<const CorvaneUser>(m_provider.findObjectById(id));
    const QPointer<ZTRecordCellStates> states(m_cellStates);
    if (!record || !states)
        co_return;
    const QPointer<ZTRecordListWidget> self(this);
    const bool lifted = co_await states->unblockSignIn(*record);
    // The list may have been deleted while the task was suspended; the guard was taken before the
    // wait so that this can be noticed.
    if (!self)
        co_return;
    // The server-call wrapper has reported a failure; the cell keeps what it showed.
    if (!lifted)
        logger().log(Level::WARNING, QStringLiteral("the sign-in block of %1 was kept").arg(id));
}

// Edit and duplicate need their flag and an offer for this record, and download needs its flag and
// a handler. Information and delete depend on their flags alone.
QList<ZTRecordListAction> ZTRecordListWidget::menuActions(const IDatabaseObject &record) const
{
    const Params &p = m_params;
    QList<ListAction> out;
    if (p.showEdit && p.actions.offers(ListAction::edit, record))
        out.append(ListAction::edit);
    if (p.showDuplicate && p.actions.offers(ListAction::duplicate, record))
        out.append(ListAction::duplicate);
    if (p.showInfo)
        out.append(ListAction::info);
    if (p.showDownload && p.actions.has(ListAction::download))
        out.append(ListAction::download);
    if (p.showDelete)
        out.append(ListAction::remove);
    return out;
}

// Opens the menu and returns it, or returns null when the record is unknown or has no actions to
// show.
QMenu *ZTRecordListWidget::popupMenu(qint64 id, const QPoint &globalPosition)
{
    const auto record = m_provider.findObjectById(id);
    if (!record)
        return nullptr;
    const QList<ListAction> actions = menuActions(*record);
    if (actions.isEmpty())
        return nullptr;
    struct Entry
    {
        ListAction action;
        ZTIcons icon;
        WidgetsText::Member text;
    };
    // This table fixes the order of the entries in the menu; the list from menuActions only
    // decides which of them appear.
    static const Entry entries[] = {
        {ListAction::edit, ZTControlIcons::edit, &WidgetsText::recordListEdit},
        {ListAction::duplicate, ZTFileIcons::duplicate, &WidgetsText::recordListDuplicate},
        {ListAction::info, ZTAppIcons::metadata, &WidgetsText::recordListInformation},
        {ListAction::download, ZTFileIcons::fileDownload, &WidgetsText::recordListDownload},
        {ListAction::remove, ZTFileIcons::trash, &WidgetsText::recordListDelete},
    };
    auto *menu = new QMenu(this);
    // The menu deletes itself when it closes, so a caller must not keep the returned pointer
    // beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("recordMenu_%1").arg(id));
    const QPointer<ZTRecordListWidget> self(this);
    for (const Entry &entry : entries) {
        if (!actions.contains(entry.action))
            continue;
        // Plain text: a menu entry never reads markup.
        QAction *item =
            menu->addAction(recordListMenuIcon(entry.icon, palette().color(QPalette::Text)),
                            (WidgetsText::current().*entry.text)());
        item->setData(int(entry.action));
        connect(item, &QAction::triggered, this, [self, action = entry.action, id] {
            if (self)
                self->runAction(action, id);
        });
    }
    // popup() returns while the menu is open, unlike exec(); the chosen action arrives later
    // through the connections above.
    menu->popup(globalPosition);
    return menu;
}

// Takes the ids of a new page and brings columns, body and status into line with them.
void ZTRecordListWidget::onPageRecords(const QList<qint64> &unfiltered,
                                       const QList<qint64> &filtered, const QList<qint64> &page)
{
    if (m_dying)
        return;
    // A copy, not a reference: the second call to fieldsToRender below updates the kept list, and
    // the comparison would otherwise find no difference.
    const QStringList before = fieldsToRender();
    m_unfiltered = unfiltered;
    m_fieldsStale = true;
    m_filtered = filtered;
    m_page = page;
    if (fieldsToRender() != before && m_model) {
        // The system fields found changed the columns.
        rebuildColumns();
        if (m_shownView)
            record_list::columnsChanged(m_shownView);
    }
    // Sent after ids and columns are in place, so a receiver that asks the list back finds the new
    // state.
    Q_EMIT pageListed(unfiltered, filtered, page);
    updateBody();
    updateStatus();
}

void ZTRecordListWidget::onSelectionChanged()
{
    if (m_dying || !m_params.selectable)
        return;
    // A later turn of the event loop, once for the changes until then, and only while the list
    // lives. It tells the selection held when it runs: one taken earlier may since have been
    // replaced, and telling it would undo the owner's newer choice.
    if (!m_selectionReportPending) {
        // Changes that arrive while a report is waiting add no further one: ten changes in one
        // turn give a single signal.
        m_selectionReportPending = true;
        const QPointer<ZTRecordListWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || self->m_dying || !self->m_listing)
                return;
            // Cleared before the signal, so that a change made by a receiver gets its own report.
            self->m_selectionReportPending = false;
            Q_EMIT self->selectionReported(self->m_listing->selection().selectedIds());
        });
    }
    // The status message is not put off; it follows each change at once.
    updateStatus();
}

// Gives the count of filtered records and, with multiple selection, the number selected. For 120
// records with 3 selected, the text of the count is followed by a comma and the text for 3.
QString ZTRecordListWidget::statusMessage() const
{
    const int count = int(m_filtered.size());
    const QString text = m_params.display.countLabel ? m_params.display.countLabel(this, count)
                                                     : QString::number(count);
    const qsizetype selected = m_listing ? m_listing->selection().selectedIds().size() : 0;
    if (m_params.multipleSelect && selected > 0)
        return text + QStringLiteral(", ") +
               WidgetsText::current().recordListSelected(QString::number(selected));
    return text;
}

void ZTRecordListWidget::updateStatus()
{
    if (!m_bus)
        return;
    ZTStatusMessageMixin::statusMessageUpdate(*m_bus, m_params.componentId, statusMessage(),
                                              entityClassName(m_provider.managedClass()));
}

// Chooses the page of the stack. A list that is not ready shows the spinner, and one without an
// answer yet shows the record view, so that it is not called empty too early.
void ZTRecordListWidget::updateBody()
{
    if (!m_stack || !m_listing)
        return;
    QWidget *shown = m_viewHolder;
    const ZTPagingModel &paging = m_listing->paging();
    if (!m_params.ready)
        shown = m_spinner;
    else if (m_listing->hasAnswer() && paging.isUnfilteredEmpty())
        shown = m_empty;
    else if (m_listing->hasAnswer() && paging.isFilteredEmpty())
        shown = m_emptySearch;
    m_stack->setCurrentWidget(shown);
}

// Returns the object name of the current page: spinner, empty, emptySearch or records. Before the
// body is made it is an empty string.
QString ZTRecordListWidget::bodyShown() const
{
    const QWidget *shown = m_stack ? m_stack->currentWidget() : nullptr;
    return shown ? shown->objectName() : QString();
}

// Null while the spinner or an empty page is shown, even though a record view exists behind it.
QAbstractItemView *ZTRecordListWidget::view() const
{
    if (!m_stack || m_stack->currentWidget() != m_viewHolder || !m_shownView)
        return nullptr;
    return record_list::mainViewOf(m_shownView);
}

void ZTRecordListWidget::EB_RequestNextEdit(const RequestEditNextEvent &event)
{
    // The event's parentId is compared with this list's component id, so requests meant for other
    // lists are ignored.
    if (event.parentId != m_params.componentId || !m_listing)
        return;
    // The listing picks the record that follows. If it names none, nothing is run.
    const std::optional<qint64> next = m_listing->editNext(event.recordId);
    if (next)
        runAction(ListAction::editNext, *next);
}

} // namespace zt
