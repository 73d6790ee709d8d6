/*
 * Shows the files of the current folder: a focus bar, a toolbar and a record list, swapped for a
 * spinner while the state is busy. Signals of ZTFileSystemState bring new list parameters, a new
 * toolbar bar or a new selection, and the user's choices go back to that state. Bars and lists are
 * costly to make, so renderToolbarAgain() and applyListParams() first compare what is shown with
 * what is wanted. The page size, pager and help widgets are made once and move from bar to bar.
 * List updates wait while the state is busy and are caught up by showBusy().
 */
#include "application/applications/file_system/zt_file_system_file_pane.h"

#include "application/applications/file_system/zt_dna_linked_users_icon.h"
#include "application/applications/file_system/zt_dna_region_selector.h"
#include "application/dialogs/zt_list_filter_edit_sheet.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/folders/zt_file_system_focus_bar.h"
#include "zt_file_system_file_help.h"
#include "zt_file_system_pane_parts.h"

#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_metadata_tags.h"
#include "core/file_system/zt_dna_linked_users.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/record_selection/zt_record_selector.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_bars.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QStackedWidget>

namespace zt {

using namespace file_system_panes;

namespace {

// The list filter button's colour while the first filter row is complete.
constexpr QRgb kActiveFilterColor = 0xFF198754;
constexpr int kFilePageLinks = 5;

// Whether the record's row lies in the list's visible rows now.
bool rowShows(const ZTRecordListWidget &list, qint64 id)
{
    // A missing part counts as not shown, and so does a hidden view, such as one behind the
    // spinner. A view on another model is refused because this model's indexes would mean nothing
    // to it.
    QAbstractItemView *view = list.view();
    ZTRecordListModel *model = list.model();
    if (!view || !model || !view->isVisible() || view->model() != model)
        return false;
    const int row = model->rowOf(id);
    // The model has no row for this record now.
    if (row < 0)
        return false;
    // The rectangle is in viewport coordinates, so a row that shows in part counts. In a viewport
    // 400 high, a row from -20 to 21 shows; one that ends at -1 or starts at 400 does not.
    const QRect place = view->visualRect(model->index(row, 0));
    return place.bottom() >= 0 && place.top() < view->viewport()->height();
}

// The users cell's tap, painted or a widget: the dialog of the store's linked users.
std::function<void()> opensDnaUsersDialog(ZTFileSystemFilePane *pane, qint64 id)
{
    // The tap can come after the pane is gone, so the callback holds a guarded pointer and the
    // record's id, not the record.
    return [self = QPointer<ZTFileSystemFilePane>(pane), id] {
        if (self)
            self->ON_DnaLinkUsers(id);
    };
}

} // namespace

// The order matters: the toolbar exists before the list that takes it, and the widgets exist
// before the connections that use them. The signals report only later changes, so the last three
// calls bring the pane in line with the state as it is now.
ZTFileSystemFilePane::ZTFileSystemFilePane(const ZTComponentContext &context,
                                           ZTFileSystemState &state, Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
{
    QPointer<ZTFileSystemState> guarded(&m_state);
    // Shared by the focus bar and by the list's tap action: both give the files the focus. The
    // state is guarded, as the callback is kept by widgets.
    const auto focusFiles = [guarded] {
        if (guarded)
            guarded->doUpdateFocus(FileSystemFocusMode::files);
    };
    QVBoxLayout *pane = tightColumn(this);
    m_stack = new QStackedWidget(this);
    pane->addWidget(m_stack);
    m_column = new QWidget(m_stack);
    // The file list reads its four filter slots here.
    (new ZTProvider(m_column))->provideExternal(&m_state.fileFiltering());
    QVBoxLayout *column = tightColumn(m_column);
    m_bar = new ZTFileSystemFocusBar(focusFiles, m_column);
    column->addWidget(m_bar);
    // This is only the holder with its lasting widgets; the visible bar is put in by
    // renderToolbarAgain() at the end.
    m_toolbar = renderToolbar();
    if (FilesStore *files = m_state.services().files) {
        QPointer<ZTFileSystemFilePane> self(this);
        using Action = ZTRecordListAction;
        // The list starts without a folder and not ready. applyListParams() sets the real folder,
        // fields and view type; what it does not touch, such as the actions and the toolbar, stays
        // as given here.
        ZTRecordListParams list{
            .parentId = 0,
            .componentId = params.componentId,
            .ready = false,
            .toolbar = m_toolbar,
            .pageSize = 10,
            .pageLinks = kFilePageLinks,
            .transformFields = {QStringLiteral("name")},
            .showSystemFields = true,
            .thumbnailSize = 42,
            .sortable = true,
            .showLock = true,
            .showInfo = true,
            .actions = {{Action::info,
                         {.run =
                              [onInfo = params.onInfo](const ZTRecordListActionArgs &args) {
                                  if (onInfo)
                                      onInfo(args.id);
                              }}},
                        {Action::content,
                         {.run =
                              [onContent = params.onContent](const ZTRecordListActionArgs &args) {
                                  if (onContent)
                                      onContent(args.id, args.name);
                              }}},
                        {Action::editNext,
                         {.run =
                              [onEditNext = params.onEditNext](const ZTRecordListActionArgs &args) {
                                  if (onEditNext)
                                      onEditNext(args.id);
                              }}},
                        {Action::tap, {.run = [focusFiles](const auto &) { focusFiles(); }}}},
            .display = {
                .countLabel = [](const QWidget *,
                                 int count) { return ApplicationText::current().fileCount(count); },
                .cell = [self](const ZTMetadataSettings &settings,
                               const CorvaneMetadataDefinition &definition,
                               const QString &tag) -> std::optional<ZTMetadataCell> {
                    // Without the pane there is no users cell to give, the same answer
                    // dnaUsersCell() has for other columns.
                    if (!self)
                        return std::nullopt;
                    return self->dnaUsersCell(settings, definition, tag);
                }}};
        m_list =
            new ZTRecordList<FilesStore, CorvaneFile>(m_context, std::move(list), *files, m_column);
        connect(m_list, &ZTRecordListWidget::pageListed, this,
                [self, onListed = params.onListed](const QList<qint64> &unfiltered,
                                                   const QList<qint64> &filtered,
                                                   const QList<qint64> &page) {
                    if (!self)
                        return;
                    ZTTracerMixin::trace(logger(),
                                         QStringLiteral("unfiltered: %1, filtered: %2, page: %3")
                                             .arg(unfiltered.size())
                                             .arg(filtered.size())
                                             .arg(page.size()));
                    // The order changes here: the signal brings the unfiltered ids first, the
                    // callback takes the filtered ids first. Both are lists of ids, so a mix-up
                    // would compile.
                    if (onListed)
                        onListed(filtered, unfiltered);
                });
        connect(m_list, &ZTRecordListWidget::selectionReported, this,
                [guarded](const QList<qint64> &ids) {
                    // A selection equal to the state's is not sent back. Without this check, a
                    // selection that showStateSelection() puts into the list could travel back to
                    // the state as if the user had made it.
                    if (guarded && !sameIds(ids, guarded->selectedFileIds()))
                        guarded->ON_FileSelectionChanged(ids);
                });
        column->addWidget(m_list, 1);
    } else {
        // Without a files store no list can hold the toolbar, so the column takes it directly.
        // applyListParams() and showStateSelection() then stop at their check of m_list.
        column->addWidget(m_toolbar);
        column->addStretch(1);
    }
    // The order of these two calls fixes the page numbers used elsewhere: 0 is the file column, 1
    // is the spinner.
    m_stack->addWidget(m_column);
    m_stack->addWidget(centredSpinner(m_spinner, m_stack));

    // The help depends on the focus too: helpParams() disables it while the folders have it.
    connect(&m_state, &ZTFileSystemState::focusChanged, this, [this] {
        m_bar->setFocused(m_state.focus() == FileSystemFocusMode::files);
        m_help->setParams(helpParams(m_state));
    });
    connect(&m_state, &ZTFileSystemState::busyChanged, this, &ZTFileSystemFilePane::showBusy);
    // The column is shown or hidden first, as the new value may be no folder at all; then the list
    // gets the new parent.
    connect(&m_state, &ZTFileSystemState::filesFolderChanged, this, [this] {
        showColumn();
        applyListParams();
    });
    for (const auto aspect :
         {&ZTFileSystemState::settingsChanged, &ZTFileSystemState::rootFolderChanged}) {
        // Both changes can alter the bar as well as the listing. Each of the two calls returns
        // early when its own part is already right.
        connect(&m_state, aspect, this, [this] {
            renderToolbarAgain();
            applyListParams();
        });
    }
    // Other fields change only the list's columns, so the toolbar is left alone.
    connect(&m_state, &ZTFileSystemState::fieldsChanged, this,
            &ZTFileSystemFilePane::applyListParams);
    followHelpOffered(m_state, this, [this] { renderToolbarAgain(); });
    connect(&m_state, &ZTFileSystemState::selectionChanged, this,
            &ZTFileSystemFilePane::showStateSelection);
    m_bar->setFocused(m_state.focus() == FileSystemFocusMode::files);
    renderToolbarAgain();
    showBusy();
}

void ZTFileSystemFilePane::showColumn()
{
    // Hidden without a folder, the file column keeps its state. It is shown only as the stack's
    // page: shown behind the spinner's back, it would cover the spinner with the old folder.
    if (m_stack->currentIndex() == 0)
        m_column->setVisible(m_state.filesFolderId().has_value());
}

bool ZTFileSystemFilePane::showsSpinner() const
{
    return m_stack->currentIndex() == 1;
}

// The page is switched first because showColumn() acts only on page 0. While busy,
// applyListParams() and showStateSelection() do nothing; when busy ends, this call catches up with
// the folder, fields and selection that changed meanwhile.
void ZTFileSystemFilePane::showBusy()
{
    m_stack->setCurrentIndex(m_state.busy() ? 1 : 0);
    m_help->setParams(helpParams(m_state));
    showColumn();
    applyListParams();
    showStateSelection();
}

// Called once, from the constructor. It makes the holder and the three widgets that move from bar
// to bar, but no bar.
QWidget *ZTFileSystemFilePane::renderToolbar()
{
    auto *toolbar = new QWidget(this);
    tightColumn(toolbar);
    // The page size and the pager outlive the bar: each bar made anew takes them over.
    const QString pageSizeId = m_state.cookieSettingsName() + QStringLiteral("-files");
    // The id is the state's settings name with a suffix: a name "abc" gives "abc-files".
    m_pageSize = new ZTDataPagerLimitSelect(
        {.id = pageSizeId, .application = m_context.application}, toolbar);
    m_pager = new ZTDataPager(toolbar);
    m_help = new ZTHelpDropdown(m_context, {}, toolbar);
    // No layout holds these three yet, so if visible they would lie over the toolbar's corner.
    // renderToolbarBar() shows them once a bar has them.
    m_pageSize->hide();
    m_pager->hide();
    m_help->hide();
    return toolbar;
}

void ZTFileSystemFilePane::renderToolbarAgain()
{
    // Done before the early return below, so the help follows the state even when the bar stays.
    m_help->setParams(helpParams(m_state));
    const ZTFileSystemState &s = m_state;
    // Asked at every call: it also keeps the region filter in line with the folder shown.
    const bool region = m_state.doUpdateDnaRegioSelector();
    // What the bar shows: an equal bar stays, as making one costs milliseconds of each
    // navigation into another root folder. A region picked in the bar's own selector is
    // shown already; only a region set elsewhere makes the bar again.
    QStringList shape = s.fileToolbarShape(region, ApplicationText::current());
    // The state does not know about these two: whether a field dialog can be made and whether help
    // is offered. Both decide which buttons the bar has, so they join the comparison.
    shape << QString::number(m_context.dialogs && m_context.dialogs->fieldSelect)
          << QString::number(helpOffered(m_state));
    // True when no selector is needed, or when the bar's selector already shows the state's
    // region. If the selector shows region 2 and the state is set to 3 from elsewhere, this is
    // false and the bar is made again although its shape is equal.
    const bool regionShown =
        !region || (m_regionSelector && m_regionSelector->shownRegion() == s.dnaRegio());
    if (m_toolbarBar && shape == m_toolbarShape && regionShown)
        return;
    m_toolbarShape = std::move(shape);
    QWidget *old = m_toolbarBar;
    if (old) {
        // Out of the old bar before it goes: the page size and pager stay.
        m_pageSize->setParent(m_toolbar);
        // Deleting a widget deletes its children, so one left in the old bar would go with it.
        // setParent() also hides a widget, and renderToolbarBar() shows it again.
        m_pager->setParent(m_toolbar);
        m_help->setParent(m_toolbar);
        m_help->hide();
    }
    m_toolbarBar = renderToolbarBar(region);
    // The first call has no bar to replace and simply adds the new one; later calls put the new
    // bar in the old one's place.
    if (old)
        replaceLater(*m_toolbar->layout(), old, m_toolbarBar);
    else
        m_toolbar->layout()->addWidget(m_toolbarBar);
}

// The list of children sets the order in the bar. Nothing is reused from the old bar except the
// page size, the pager and the help, which renderToolbarAgain() must have taken out before this
// call.
QWidget *ZTFileSystemFilePane::renderToolbarBar(bool region)
{
    const ZTFileSystemState &s = m_state;
    const ApplicationText &texts = ApplicationText::current();
    QPointer<ZTFileSystemFilePane> self(this);
    QPointer<ZTFileSystemState> guarded(&m_state);
    QList<QWidget *> children{m_pageSize};
    if (s.multipleSelect())
        children.append(new ZTRecordSelector<CorvaneFile>());
    children.append(toolbarSpacer(nullptr));
    // Reset to null when the bar has no selector, so that renderToolbarAgain() never compares
    // against the selector of a bar that is gone.
    m_regionSelector = region ? new ZTDnaRegionSelector(m_context, m_state) : nullptr;
    if (region)
        children.append(m_regionSelector);
    // Without a maker for the dialog the button is left out; renderToolbarAgain() has the same
    // condition in its shape, so bar and comparison agree.
    if (m_context.dialogs && m_context.dialogs->fieldSelect) {
        children.append(new ZTIconButton(
            {.onPressed =
                 [self] {
                     if (self)
                         detach(self->ON_FieldSelectClick(), "field selection");
                 },
             .icon = ZTLayoutIcons::fieldSelect,
             .tooltip = [] { return ApplicationText::current().fileSystemSelectFields(); }}));
    }
    // No value leaves the button in its usual colour; the active colour is set only while the
    // state reports an active list filter.
    std::optional<QColor> filterColor;
    if (s.listFilterActive())
        filterColor = QColor::fromRgba(kActiveFilterColor);
    children.append(new ZTIconButton(
        {.onPressed =
             [self] {
                 if (self)
                     self->ON_FilterEditClick();
             },
         .icon = ZTControlIcons::listFilter,
         .tooltip = [] { return ApplicationText::current().fileSystemFilterList(); },
         .color = filterColor}));
    children.append(new ZTViewTypeSelector({.viewType = s.viewType(),
                                            .viewTypes = s.viewTypeChoices(),
                                            .onChanged = [guarded](ViewType viewType) {
                                                if (guarded)
                                                    guarded->ON_ViewTypeChanged(viewType);
                                            }}));
    const QList<ZTFileSystemOptionRow> rows = s.dropdownOptions(texts);
    // Without options there is no drop-down, rather than an empty one.
    if (!rows.isEmpty()) {
        QList<ZTDropdownOption> options;
        for (const ZTFileSystemOptionRow &row : rows) {
            // The option and the label are copied into the callbacks, because the rows are local
            // and gone when the user opens the drop-down.
            const ZTFileSystemOption option = row.option;
            options.append({.value = row.value,
                            .label = [label = row.label] { return label; },
                            .onSelect =
                                [guarded, option](const QVariant &) {
                                    if (guarded)
                                        guarded->ON_OptionToggled(option);
                                }});
        }
        children.append(new ZTDropdown(
            {.options = options,
             .mode = ZTDropdownMode::checkbox,
             .icon = ZTControlIcons::check,
             .tooltip = [] { return ApplicationText::current().fileSystemOptions(); }}));
    }
    // The help joins the bar only while it is offered. Otherwise it stays a hidden child of the
    // toolbar, ready for a later bar.
    if (helpOffered(m_state))
        children.append(m_help);
    children.append(m_pager);
    auto *bar = new ZTApplicationSubToolbar({.children = children}, m_toolbar);
    // Shown only now that the bar has been given them, since the change of parent had hidden them.
    m_pageSize->show();
    m_pager->show();
    m_help->setVisible(helpOffered(m_state));
    return bar;
}

// Brings the list in line with the state, and is called on many signals. It must stay cheap when
// nothing changed, as setParams() builds the list anew.
void ZTFileSystemFilePane::applyListParams()
{
    const ZTFileSystemState &s = m_state;
    // While a navigation runs the list keeps what it shows; the new folder follows busy.
    if (!m_list || s.busy())
        return;
    const qint64 folder = s.filesFolderId().value_or(0);
    // The parent is 0 rather than no value when there is no folder: folder 12 gives 12, while no
    // folder or a negative id gives 0. The comparison below therefore has a value on this side in
    // every case.
    const std::optional<qint64> parentId = folder > 0 ? folder : 0;
    const bool ready = s.settingsLoaded();
    // Several files can be selected only when the state asks for it, the folder is not locked by
    // an approval and the screen is not read-only.
    const bool multiple = s.multipleSelect() && s.isNotLockedByApproval() && !s.readOnly();
    const QStringList fields = s.fileRecordListFields();
    const QStringList excluded = s.fileRecordListExcludedFields();
    const bool showContent = !s.isDnaRootFolder();
    const ZTRecordListParams &shown = m_list->params();
    // The list is built anew at every new set of parameters: only when what it lists changed.
    if (shown.parentId == parentId && shown.viewType == s.viewType() && shown.ready == ready &&
        shown.showInactive == s.showInactive() && shown.multipleSelect == multiple &&
        shown.fields == fields && shown.hiddenFields == excluded &&
        shown.rootFolder == s.rootFolder() && shown.showContent == showContent)
        return;
    // A copy of the shown parameters, so the toolbar, actions and callbacks set in the constructor
    // carry over. It also has to be a copy because `shown` refers into the list that setParams()
    // is about to change.
    ZTRecordListParams params = shown;
    params.parentId = parentId;
    params.viewType = s.viewType();
    params.ready = ready;
    params.showInactive = s.showInactive();
    params.readOnly = s.readOnly();
    params.multipleSelect = multiple;
    // The list made anew starts with the state's selection. The selection is not in the comparison
    // above: a change of selection alone goes through showStateSelection() and does not rebuild
    // the list.
    params.defaultSelection = s.selectedFileIds();
    params.fields = fields;
    params.hiddenFields = excluded;
    params.fakeMetadataDefinitions = m_state.fileRecordListFakeMetadataDefinitions();
    params.rootFolder = s.rootFolder();
    params.showContent = showContent;
    m_list->setParams(std::move(params));
}

void ZTFileSystemFilePane::showStateSelection()
{
    // While busy the list may still hold the old folder's files, so the new selection waits until
    // showBusy() calls this again.
    if (m_list && !m_state.busy())
        showSelection(*m_list, m_state.selectedFileIds(), m_shownSelection);
}

// Makes the users column's cell as a widget, where dnaUsersCell() gives it as a painted cell. Both
// apply the same tests, so a change to one belongs in the other too. Null means that the cell is
// not a users cell.
QWidget *ZTFileSystemFilePane::ON_InstantiateComponentForDnaFileList(const CorvaneFile &record,
                                                                     const QString &definitionName,
                                                                     const QString &tag,
                                                                     QWidget *parent)
{
    if (!m_state.shouldRenderUsersColumnInShopDnaList() ||
        tag != ZTComponentTags::metadataViewerTextInput ||
        definitionName != ZTFileSystemState::kUsersColumn)
        return nullptr;
    if (record.name.contains(u'*')) {
        // A name with an asterisk marks a template, which has no users to show. The widget of size
        // zero fills the cell with nothing, whereas null would say that this column is not handled
        // here.
        auto *box = new QWidget(parent);
        box->setFixedSize(0, 0);
        return box;
    }
    const qint64 id = record.id.value_or(0);
    auto *icon = new ZTDnaLinkedUsersIcon(m_context,
                                          {.customerId = m_state.customerId(),
                                           .dnaRecordId = id,
                                           .active = record.active,
                                           .onTap = opensDnaUsersDialog(this, id)},
                                          parent);
    icon->setObjectName(QString::number(id));
    return icon;
}

// No value means that the column is not handled here, while an empty ZTMetadataCell means that it
// is handled and shows nothing. Without a record in the settings there is nothing to look up, so
// that case gives no value as well.
std::optional<ZTMetadataCell>
ZTFileSystemFilePane::dnaUsersCell(const ZTMetadataSettings &settings,
                                   const CorvaneMetadataDefinition &definition, const QString &tag)
{
    if (!m_state.shouldRenderUsersColumnInShopDnaList() ||
        tag != ZTComponentTags::metadataViewerTextInput ||
        definition.name != ZTFileSystemState::kUsersColumn || !settings.entity)
        return std::nullopt;
    const IDatabaseObject &record = *settings.entity;
    if (record.getString(QStringLiteral("name")).contains(u'*'))
        return ZTMetadataCell{}; // a template record: an empty cell
    // Made at the first users cell, so a list without that column never creates it, and then kept
    // as the pane's child for later cells.
    if (!m_dnaUsers) {
        QPointer<ZTFileSystemFilePane> self(this);
        m_dnaUsers = new ZTDnaLinkedUsersCounts(
            {.client = m_state.services().client,
             .users = m_state.services().users,
             .customerId = m_state.customerId(),
             .isShown =
                 [self](qint64 id) { return self && self->m_list && rowShows(*self->m_list, id); }},
            this);
        // Only the changed record is refreshed, not the whole list. The list or its model may be
        // absent at that moment, so both are checked.
        connect(m_dnaUsers, &ZTDnaLinkedUsersCounts::cellChanged, this, [self](qint64 id) {
            if (self && self->m_list && self->m_list->model())
                self->m_list->model()->refreshRecord(id);
        });
    }
    // A record without an id is looked up as 0. The ids may have no value, and that is handed on
    // to listCell() as it is, not turned into an empty list.
    const qint64 id = record.id.value_or(0);
    const std::optional<QList<qint64>> ids = m_dnaUsers->userIds(id);
    // A record that gives no "active" value is treated as active.
    return ZTDnaLinkedUsersIcon::listCell(ids, record.getBoolean(QStringLiteral("active"), true),
                                          opensDnaUsersDialog(this, id));
}

// Both forms of the users cell lead here through opensDnaUsersDialog(), so a tap opens the same
// dialog for either.
void ZTFileSystemFilePane::ON_DnaLinkUsers(qint64 dnaRecordId)
{
    ZTTracerMixin::trace(logger(), QString::number(dnaRecordId));
    ZTDnaLinkedUsersIcon::openUsersDialog(this, m_context.dialogs, m_state.customerId(),
                                          dnaRecordId);
}

void ZTFileSystemFilePane::ON_FilterEditClick()
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> guarded(&m_state);
    // The sheet runs on its own and its rows arrive later, hence the guarded state in the
    // callback. The pane does not change the list here; it reacts to what the state signals.
    detach(
        ZTListFilterEditSheet::open(this, {.settingsName = m_state.cookieSettingsName(),
                                           .prefix = m_state.cookieSettingsPrefix(),
                                           .onChanged =
                                               [guarded](const ZTListFilterEditSheet::Rows &rows) {
                                                   if (guarded)
                                                       guarded->ON_ListFilter(rows);
                                               },
                                           .context = m_context}),
        "the list filter sheet");
}

QCoro::Task<> ZTFileSystemFilePane::ON_FieldSelectClick()
{
    ZTTracerMixin::trace(logger());
    // The toolbar has no button without a maker, but the method can be called directly, so it
    // checks again.
    if (!m_context.dialogs || !m_context.dialogs->fieldSelect)
        co_return;
    // Starts with "name" and adds the fields excluded for the present view type, if the services
    // supply such a function.
    QStringList notOffered{QStringLiteral("name")};
    if (m_state.services().excludedFields)
        notOffered += m_state.services().excludedFields(m_state.viewType());
    QPointer<ZTFileSystemState> state(&m_state);
    // The list follows every move; Apply (and a loaded set) keeps it for the next start. The
    // dialog never offers "name", the list's leading column: it stays first.
    const auto follow = [state](bool save) {
        // One callback in two forms: with save false it only sets the state's fields, which is
        // what a move does; with save true it goes through ON_FieldsApplied().
        return [state, save](QStringList fields) {
            // Removing before prepending leaves "name" in the list exactly once and in front:
            // size, name, date becomes name, size, date, and an empty choice becomes just name.
            fields.removeAll(QStringLiteral("name"));
            fields.prepend(QStringLiteral("name"));
            // The dialog may outlast the state, and a choice made then is dropped.
            if (state)
                save ? state->ON_FieldsApplied(std::move(fields))
                     : state->setFields(std::move(fields));
        };
    };
    ZTFieldSelectRequest request{.settingsName = m_state.cookieSettingsName(),
                                 .entityClass = QStringLiteral("CorvaneFile"),
                                 .shown = m_state.fields(),
                                 .notOffered = notOffered,
                                 .maximum = kMaximumShownFields,
                                 .onChanged = follow(false),
                                 .onReordered = follow(false),
                                 .onApply = follow(true)};
    // The maker is copied, so the lambda that opens the dialog does not reach back into the pane's
    // context.
    auto maker = m_context.dialogs->fieldSelect;
    co_await openMadeDialogForAnswer(
        this, [maker, request = std::move(request)] { return maker(request); },
        QStringLiteral("FIELD SELECT"), logger());
}

} // namespace zt
