/*
 * Turns the campaign facts into the parameters of the screen's record list, in two steps:
 * campaignListShape gathers what the list should show into one comparable value, and
 * applyCampaignListShape writes that value, with cells, colours and actions, into
 * ZTRecordListParams. renderList joins the two and stops when the shape equals the one it applied
 * last. The list keeps the callbacks after these functions return, so they hold copies and
 * QPointers instead of references to the facts or sources. The item tools are not part of the
 * shape: tools made after the first render reach the list only with the next changed shape.
 */
#include "application/applications/campaign/zt_campaign_item_list.h"

#include "application/applications/campaign/zt_campaign_app.h"
#include "application/applications/campaign/zt_campaign_item_cells.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_item_actions.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/models/zt_busy_model.h"
#include "core/services/file_io.h"
#include "pkg_core/zt_detach.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/campaign/zt_campaign_selectors.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/lists/zt_record_list.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/campaign/zt_campaign_list_rules.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/lists/zt_record_list_params.h"
#include <QLocale>
#include <QVBoxLayout>

#include <QPainter>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

constexpr double kOrderIconSize = 24;
const QColor kOrderedGreen = QColor::fromRgba(0xFF198754);
const QColor kNotOrderedRed = QColor::fromRgba(0xFFDC3545);

// The order flag's icon while the list only shows: yes in green, no in red.
std::optional<ZTMetadataCell> campaignViewingCell(const CorvaneFile &item,
                                                  const CorvaneMetadataDefinition &definition,
                                                  const QString &tag,
                                                  const CorvaneMetadataDefinition *order)
{
    if (definition.name != ZTCampaignFields::itemOrder ||
        tag != ZTComponentTags::metadataViewerCheckBox)
        return std::nullopt;
    // The model's order definition goes first; the column's own definition stands in while the
    // model has none.
    const bool ordered = isItemOrdered(item, order ? order : &definition);
    ZTMetadataCell cell;
    cell.checked = ordered;
    cell.paint = [ordered](QPainter &painter, const QRect &rect) {
        // The icon sits at the left edge, centred in height: a rect from 0 with height 40 has its
        // QRect centre at 19, so the icon starts at 19 - 12 = 7 and ends at 31.
        ZTIconPainter::paint(painter,
                             QRectF(rect.left(), rect.center().y() - kOrderIconSize / 2,
                                    kOrderIconSize, kOrderIconSize),
                             ordered ? ZTLayoutIcons::yesDiap : ZTLayoutIcons::noDiap,
                             ordered ? kOrderedGreen : kNotOrderedRed, kOrderIconSize);
    };
    return cell;
}

struct CampaignEditingInputs
{
    bool orderWidgets = false;
    bool orderWidgetsForUser = false;
    QString displayNameField;
    QPointer<ZTCampaignItemCells> cells = {};
};

// While the items may be edited: the name cell (the order cells' editors join it later).
std::optional<ZTMetadataCell> campaignEditingCell(const ZTMetadataSettings &settings,
                                                  const CorvaneFile &item,
                                                  const CorvaneMetadataDefinition &definition,
                                                  const QString &tag,
                                                  const CampaignEditingInputs &in)
{
    if (!in.orderWidgets)
        return std::nullopt;
    // The order cells are asked first, and the name rule below is reached only for columns they
    // decline.
    if (in.cells)
        if (std::optional<ZTMetadataCell> order = in.cells->cell(settings, item, definition, tag))
            return order;
    if (definition.name != u"name" || tag != ZTComponentTags::metadataViewerTextInput)
        return std::nullopt;
    ZTMetadataCell cell;
    cell.text = campaignItemNameText(item, in.displayNameField, in.orderWidgetsForUser);
    cell.greyed = settings.disabled;
    return cell;
}

} // namespace

// What the list's icons and menu entries do: the item actions, each item's own flow.
void applyCampaignItemActions(ZTRecordListParams &p, QPointer<ZTCampaignItemActions> actions,
                              const ZTRecordListActionEntry &edit,
                              const ZTRecordListActionEntry &duplicate)
{
    // Without the actions the parameters stay as they are; the caller's edit and duplicate entries
    // then keep their per-item rule but have nothing to run.
    if (!actions)
        return;
    using A = ZTRecordListAction;
    // Setting an action replaces its whole entry, so edit and duplicate start from the caller's
    // entries to keep offeredFor; an empty start would drop the file type rule.
    const auto entry = [&](A action, auto run) {
        ZTRecordListActionEntry held = action == A::edit        ? edit
                                       : action == A::duplicate ? duplicate
                                                                : ZTRecordListActionEntry{};
        // The list may call this after the actions are gone, hence the second check through the
        // QPointer. The task that run returns is detached, so the click does not wait for it.
        held.run = [actions, run](const ZTRecordListActionArgs &args) {
            if (actions)
                detach(run(*actions, args), "a campaign item action");
        };
        p.actions.set(action, std::move(held));
    };
    using Args = const ZTRecordListActionArgs &;
    entry(A::download,
          [](ZTCampaignItemActions &a, Args args) { return a.download(args.id, args.name); });
    entry(A::duplicate, [](ZTCampaignItemActions &a, Args args) { return a.duplicate(args.id); });
    entry(A::edit, [](ZTCampaignItemActions &a, Args args) { return a.edit(args.id); });
    entry(A::editNext, [](ZTCampaignItemActions &a, Args args) { return a.editNext(args.id); });
    entry(A::info, [](ZTCampaignItemActions &a, Args args) { return a.info(args.id); });
    // A record without a kind is opened as pdf: an empty kind becomes "pdf", while "png" goes
    // through unchanged.
    entry(A::content, [](ZTCampaignItemActions &a, Args args) {
        return a.content(args.id, args.name, args.kind.isEmpty() ? u"pdf"_s : args.kind);
    });
    entry(A::remove, [](ZTCampaignItemActions &a, Args args) { return a.remove(args.id); });
}

// Reads the facts and sources without touching the list, so renderList can call it on every render
// and compare. Whatever decides the list's look or offers has to go into the shape, as renderList
// drops a change that the shape does not show.
ZTCampaignListShape campaignListShape(const ZTCampaignFacts &f, const ZTCampaignListSources &s,
                                      ViewType viewType, bool ready)
{
    namespace L = ZTCampaignListRules;
    namespace R = ZTCampaignRules;
    ZTCampaignListShape shape;
    shape.parentId = R::folderForList(f);
    shape.viewType = viewType;
    shape.ready = ready;
    if (s.configuration) {
        shape.displayNameField = s.configuration->metaCampaignItemDisplayName();
        ZTCampaignColumnInputs in{.configured = s.configuration->metaCampaignListColumns(),
                                  .displayNameField = shape.displayNameField,
                                  .definition = {},
                                  .items = {}};
        if (const MetadataDefinitionsStore *definitions = s.definitions)
            in.definition = [definitions](const QString &name) {
                return definitions->findByName(name);
            };
        if (s.files && *shape.parentId > 0)
            in.items = s.files->findByParentId(*shape.parentId);
        shape.fields = campaignRecordListFields(f, in);
    }
    shape.readOnly = L::readOnly(f);
    shape.thumbnails = L::itemThumbnails(f);
    // The same rule is stored twice: lock drives the lock icon, and editForManager below becomes
    // the managerMayEdit flag of the order cells.
    shape.lock = R::editForManager(f);
    shape.download = R::fileDownloadIcon(f);
    shape.info = R::itemInfoIconForManager(f);
    shape.edit = L::itemEditIcon(f);
    shape.remove = L::itemDeleteIcon(f);
    shape.menu = L::actionsIcon(f);
    shape.orderWidgets = L::orderListWidgets(f);
    shape.orderWidgetsForUser = R::orderListWidgetsForUser(f);
    shape.editForManager = R::editForManager(f);
    shape.orderFolderId = f.orderFolderId;
    if (s.model)
        shape.orderDefinition = s.model->orderDefinition().get();
    return shape;
}

// Writes over parameters that still carry the previous shape, since renderList starts from the
// list's current ones. Anything that can vary must therefore be set on every call, also to its
// empty value, as with fixedFields and thumbnailDimmed. Parameters not named here keep what the
// list had.
void applyCampaignListShape(ZTRecordListParams &p, const ZTCampaignListShape &shape,
                            const ZTCampaignFacts &f, const ZTCampaignListSources &s)
{
    namespace L = ZTCampaignListRules;
    p.parentId = shape.parentId;
    p.viewType = shape.viewType;
    p.ready = shape.ready;
    p.readOnly = shape.readOnly;
    p.fixedFields = {};
    p.fields = shape.fields;
    // insert only adds or overwrites keys, so without the clear a width for an earlier display
    // name field would stay behind.
    p.columnWidths.clear();
    for (const auto &[key, width] : campaignColumnWidths(shape.displayNameField))
        p.columnWidths.insert(key, {.minimum = width.minimum, .width = width.width});
    p.headerColor = ThemeQt::current().canvasColor;
    p.showThumbnail = true;
    p.thumbnailSize = L::thumbnailSize(f);
    p.rowHeight = L::rowHeight(f);
    p.pageSize = 10;
    p.pageLinks = 5;
    p.sortable = true;
    p.sortAscending = true;
    p.showInactive = shape.download;
    p.selectable = false;
    p.multipleSelect = false;
    p.defaultSelection = {};
    p.showSystemFields = false;
    p.showContent = false;
    p.showLock = shape.lock;
    p.showDownload = shape.download;
    p.showInfo = shape.info;
    p.showEdit = shape.edit;
    // Duplicate goes by the delete rule for the list as a whole; itemDuplicateFilter then narrows
    // it item by item.
    p.showDuplicate = shape.remove;
    p.showDelete = shape.remove;
    p.actionsInMenu = shape.menu;

    // Edit and duplicate are offered per item by its file type; what they do comes with the
    // item actions.
    const auto offeredBy =
        [f](bool (*rule)(const ZTCampaignFacts &, const std::optional<QString> &)) {
            // The facts and the rule are copied into the predicate, which the list keeps. A record
            // that is not a CorvaneFile passes an empty file type, and the rule decides on that.
            return [f, rule](const IDatabaseObject &record) {
                const auto *file = dynamic_cast<const CorvaneFile *>(&record);
                return rule(f, file ? file->fileType : std::nullopt);
            };
        };
    ZTRecordListActionEntry edit = {};
    edit.offeredFor = offeredBy(&ZTCampaignRules::itemEditFilter);
    ZTRecordListActionEntry duplicate = {};
    duplicate.offeredFor = offeredBy(&ZTCampaignRules::itemDuplicateFilter);
    // Set here as well because applyCampaignItemActions returns early without the actions, and the
    // two entries must carry their rule even then.
    p.actions.set(ZTRecordListAction::edit, edit);
    p.actions.set(ZTRecordListAction::duplicate, duplicate);
    // What they and the other actions do: the item actions (a later entry replaces).
    applyCampaignItemActions(p, s.actions, edit, duplicate);

    RecordPtr<CorvaneMetadataDefinition> order = s.model ? s.model->orderDefinition() : nullptr;
    p.display.countLabel = [](const QWidget *, int count) {
        return SharedText::current().fileCount(count);
    };
    const bool hasOrder = shape.orderFolderId > 0;
    // The list asks for every cell of a row: each record version's tint is read once.
    auto tints = std::make_shared<QHash<qint64, std::pair<qint64, std::optional<QColor>>>>();
    // The tint is cached by record id with the version it was worked out for. For item 7 at
    // version 3 the first cell computes it and the other cells reuse it; at version 4 the versions
    // differ and the entry is overwritten. The shared_ptr lets copies of this function use one
    // cache, and each new set of parameters starts with an empty one.
    p.display.rowColor = [hasOrder, order,
                          tints](const IDatabaseObject &record) -> std::optional<QColor> {
        if (!hasOrder)
            return std::nullopt;
        const auto *file = dynamic_cast<const CorvaneFile *>(&record);
        if (!file)
            return std::nullopt;
        const qint64 id = file->id.value_or(0);
        if (const auto held = tints->constFind(id);
            held != tints->cend() && held->first == file->version)
            return held->second;
        std::optional<QColor> tint;
        // fromRgba keeps the alpha byte of the tint; fromRgb would ignore it and give an opaque
        // colour.
        if (const std::optional<quint32> argb =
                campaignRowTint(hasOrder, isItemOrdered(*file, order.get())))
            tint = QColor::fromRgba(*argb);
        tints->insert(id, {file->version, tint});
        return tint;
    };
    // The edit icon white on black at 87 %, off while the order is closed or the week locked by
    // its approval; the delete icon white on red.
    QPointer<ZTCampaignModel> faceModel = s.model;
    // Unlike the flags in the shape, the model is asked each time a face is wanted, so closing the
    // order or approving the week needs no new parameters to count here. Once the model is gone
    // the edit icon is off.
    p.display.iconFace =
        [faceModel](ZTRecordListAction action,
                    const IDatabaseObject &) -> std::optional<ZTRecordListIconFace> {
        if (action == ZTRecordListAction::edit)
            return ZTRecordListIconFace{.box = QColor::fromRgba(0xDE000000),
                                        .icon = Qt::white,
                                        .disabled = !faceModel ||
                                                    faceModel->isOrderFolderClosed() ||
                                                    faceModel->isLockedByApproval()};
        if (action == ZTRecordListAction::remove)
            return ZTRecordListIconFace{
                .box = kNotOrderedRed, .icon = Qt::white, .disabled = false};
        return std::nullopt;
    };
    p.display.thumbnailHover = shape.thumbnails ? s.thumbnailHover : nullptr;
    // While the items may be edited, the thumbnail of an item not ordered is dimmed.
    p.display.thumbnailDimmed = {};
    if (shape.thumbnails && hasOrder)
        p.display.thumbnailDimmed = [order](const IDatabaseObject &record) {
            const auto *file = dynamic_cast<const CorvaneFile *>(&record);
            return file && !isItemOrdered(*file, order.get());
        };
    // One dispatch for every cell: the editing cells while the items may be edited, else the
    // viewing ones.
    const CampaignEditingInputs editing{.orderWidgets = shape.orderWidgets,
                                        .orderWidgetsForUser = shape.orderWidgetsForUser,
                                        .displayNameField = shape.displayNameField,
                                        .cells = s.cells};
    // This changes the shared cells object at once, ahead of setParams, while the editing inputs
    // above travel inside the new parameters.
    if (s.cells)
        s.cells->setFlags({.forStoreUser = shape.orderWidgetsForUser,
                           .managerMayEdit = shape.editForManager,
                           .brandAmounts = false});
    // Thumbnails, not orderWidgets, choose the branch. With thumbnails on and orderWidgets off,
    // campaignEditingCell offers nothing and the viewing icon is not tried either.
    p.display.cell = [thumbnails = shape.thumbnails, editing,
                      order](const ZTMetadataSettings &settings,
                             const CorvaneMetadataDefinition &definition,
                             const QString &tag) -> std::optional<ZTMetadataCell> {
        const auto *item = dynamic_cast<const CorvaneFile *>(settings.entity.get());
        if (!item)
            return std::nullopt;
        return thumbnails ? campaignEditingCell(settings, *item, definition, tag, editing)
                          : campaignViewingCell(*item, definition, tag, order.get());
    };
}

// ---- the screen's list, its filters and the store row

ZTCampaignListSources ZTCampaignApp::listSources() const
{
    // Put together anew for each render. The hover callback goes through a QPointer in case the
    // list calls it after the previews are destroyed.
    return {.model = m_state->model(),
            .configuration = m_childContext.customerConfiguration,
            .definitions = m_childContext.stores.definitions,
            .files = m_childContext.stores.files,
            .actions = m_itemActions,
            .cells = m_itemCells,
            .thumbnailHover = [previews = QPointer<ZTCampaignThumbnailPreviews>(m_previews)](
                                  qint64 id, std::optional<QRect> thumbnail) {
                if (previews)
                    previews->hover(id, thumbnail);
            }};
}

void ZTCampaignApp::renderList(const ZTCampaignFacts &f)
{
    m_bodyColumn->setSpacing(ZTCampaignListRules::rowSpacing(f));
    m_weekSlot->setVisible(ZTCampaignRules::weekSelector(f));
    if (!m_list)
        return;
    // No week, no list.
    m_listSlot->setVisible(ZTCampaignListRules::recordList(f));
    const ZTCampaignListSources sources = listSources();
    ZTCampaignListShape shape =
        campaignListShape(f, sources, m_state->viewType(), m_state->settingsLoaded());
    // New parameters only when what the list shows changed.
    if (m_listShape == shape)
        return;
    // Returning early above also spares the list new callbacks and keeps the tint cache of the
    // current ones.
    m_listShape = shape;
    ZTRecordListParams params = m_list->params();
    applyCampaignListShape(params, shape, f, sources);
    m_list->setParams(std::move(params));
}

// Hands the list to the tools. makeItemTools must have run before, as both tools are used
// directly.
void ZTCampaignApp::listItemTools()
{
    m_itemCells->setList(m_list);
    m_previews->setList(m_list);
}

// Makes the actions, the order cells and the previews, with the screen as their parent. Each
// function of the port tests its QPointer, because an action's task can still be running when the
// screen closes; it then answers with an empty value or does nothing.
void ZTCampaignApp::makeItemTools()
{
    QPointer<ZTCampaignApp> self(this);
    ZTCampaignModel *model = m_state->model();
    ZTCampaignItemActions::Port port;
    // Three outcomes: yes, no, or no value when the screen was gone before the question could be
    // put.
    port.ask = [self](ZTFlowQuestion question) -> QCoro::Task<std::optional<bool>> {
        if (!self)
            co_return std::nullopt;
        const bool yes = co_await askFlowQuestion(self, std::move(question));
        co_return yes;
    };
    port.open = [self](ZTApplicationInfo info, QString concerned) {
        if (!self || !self->context().bus)
            return;
        // The launcher lives until its exchange ends, with the bus as its parent.
        (new ZTApplicationLauncherService(std::move(info), concerned, *self->context().bus))
            ->doLaunch();
    };
    port.activeApplicationId = [self] {
        return self ? self->applicationInfo().componentId : QString();
    };
    port.filteredIds = [self] { return self ? self->m_filteredIds : QList<qint64>(); };
    // 0 stands for no week folder, be it that the screen, the model or the folder is missing or
    // that the folder has no id.
    port.weekFolderId = [self]() -> qint64 {
        const ZTCampaignModel *m = self ? self->m_state->model() : nullptr;
        return m && m->weekFolder() ? m->weekFolder()->id.value_or(0) : 0;
    };
    port.shown = [self] { return self && self->isVisible(); };
    m_itemActions = new ZTCampaignItemActions(model ? model->services() : ZTCampaignServices{},
                                              context().fileIo, std::move(port),
                                              applicationInfo().componentId, this);
    m_itemCells = new ZTCampaignItemCells(model, this);
    m_previews = new ZTCampaignThumbnailPreviews(m_childContext, this);
}

// Gives the filtering model a function with its own copy of the fields and values. A later change
// of a filter value does not reach it, so this has to run again after a change.
void ZTCampaignApp::setPdfFilter()
{
    // The filter holds the values chosen now: it must not reach back into the screen.
    std::array<ZTCampaignDistributionFilter, 4> filters;
    if (const ZTCustomerConfiguration *configuration = m_childContext.customerConfiguration) {
        filters[0].field = configuration->metaCampaignDistributionFilterField1();
        filters[1].field = configuration->metaCampaignDistributionFilterField2();
        filters[2].field = configuration->metaCampaignDistributionFilterField3();
        filters[3].field = configuration->metaCampaignDistributionFilterField4();
    }
    // All four filters go in, although the toolbar draws controls for the first two only.
    for (int i = 0; i < 4; ++i)
        filters[size_t(i)].value = m_state->filterValue(i)->value();
    m_filtering->setListFilterImpl2([filters](const QList<RecordPtr<CorvaneFile>> &items) {
        return campaignFilterPdf(items, filters);
    });
}

// Makes a new dropdown on each call, without a parent, so the caller has to take it over. Null
// means that there is none to show, which a maker given to ZTCampaignToolbar may return.
QWidget *ZTCampaignApp::makeOrderedItemsDropdown()
{
    const ZTCustomerConfiguration *configuration = m_childContext.customerConfiguration;
    const MetadataDefinitionsStore *definitions = m_childContext.stores.definitions;
    if (!configuration || !definitions)
        return nullptr;
    // Only where the edition names an existing definition; its label is the tooltip.
    const RecordPtr<CorvaneMetadataDefinition> definition =
        definitions->findByName(configuration->metaCampaignViewOrderedItemsFilterField());
    if (!definition)
        return nullptr;
    const ZTCampaignModel *model = m_state->model();
    return new ZTCampaignViewOrderedItemsDropdown(
        {.filtering = m_filtering.get(),
         .inForce = m_orderedInForce,
         .tooltip = translationFromJsonString(definition->label, QLocale().name()),
         .disabled = model && model->isBusy()});
}

// Sets each visibility both ways on every call, so nothing shown for an earlier week stays.
void ZTCampaignApp::renderStoreRow(const ZTCampaignFacts &f)
{
    m_storeRow->setVisible(f.storeUser);
    m_orderStatus->setVisible(f.weekSelected());
    // Approving needs an open order of an open store in a published, unapproved week; adjusting
    // a closed one.
    m_approveOrder->setVisible(ZTCampaignRules::userOrderApproveButton(f));
    m_adjustOrder->setVisible(ZTCampaignRules::userOrderDisapproveButton(f));
}

} // namespace zt
