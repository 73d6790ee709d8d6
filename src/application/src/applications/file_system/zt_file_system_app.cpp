#include "application/applications/file_system/zt_file_system_app.h"

#include "application/applications/file_system/zt_dna_linked_users_icon.h"
#include "application/dialogs/zt_dialog_factories.h"

#include "application/dialogs/zt_list_filter_edit_sheet.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_component_tags.h"
#include "core/file_system/zt_dna_linked_users.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_selected_items_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/record_selection/zt_record_selector.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

namespace {

QVBoxLayout *paneColumn(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The spinner centred in its own box, for a stacked page.
QWidget *centredSpinner(ZTCircularProgressIndicator *&spinner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    spinner = new ZTCircularProgressIndicator(
        {.size = ZTFileSystemApp::kSpinnerSize, .strokeWidth = 4}, box);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

// Room that the toolbar's other controls leave, so that the pager sits at the end.
QWidget *toolbarSpacer(QWidget *parent)
{
    auto *spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return spacer;
}

// The list filter button's colour while the first filter row is complete.
constexpr QRgb kActiveFilterColor = 0xFF198754;
constexpr int kFolderPageLinks = 3;
constexpr int kFilePageLinks = 5;
constexpr int kMaximumShownFields = 15;
constexpr int kRegionInputWidth = 160;

// Shows the state's selection in a list whose own selection differs; the list reports it back,
// which its owner ignores as the selection it already holds.
void showSelection(ZTRecordListWidget &list, const QList<qint64> &ids)
{
    if (ZTSelectedItemsModelCore *model = list.selection())
        model->doSelectAll(ids); // nothing when it already holds them
}

// Whether the record's row lies in the list's visible rows now.
bool rowShows(const ZTRecordListWidget &list, qint64 id)
{
    QAbstractItemView *view = list.view();
    ZTRecordListModel *model = list.model();
    if (!view || !model || !view->isVisible() || view->model() != model)
        return false;
    const int row = model->rowOf(id);
    if (row < 0)
        return false;
    const QRect place = view->visualRect(model->index(row, 0));
    return place.bottom() >= 0 && place.top() < view->viewport()->height();
}

} // namespace

// ---- focus bar

ZTFileSystemFocusBar::ZTFileSystemFocusBar(std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
    , m_onPress(std::move(onPress))
{
    setFixedHeight(int(std::ceil(kHeight)));
}

void ZTFileSystemFocusBar::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    update();
}

QColor ZTFileSystemFocusBar::color() const
{
    if (!m_focused)
        return QColor::fromRgba(kIdleColor);
    const ThemeData &theme = ThemeQt::current();
    return theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
}

void ZTFileSystemFocusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), kHeight), color());
}

void ZTFileSystemFocusBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onPress)
        m_onPress();
}

// ---- the application

const std::array<QString, ZTFileSystemApp::kChildTagCount> &ZTFileSystemApp::childComponentTags()
{
    namespace Tags = ZTComponentTags;
    static const std::array<QString, kChildTagCount> tags = {
        Tags::batchMetadataConnectorSlideout,
        Tags::batchRecordEditorSlideout,
        Tags::batchUserConnectorSlideout,
        Tags::batchUserGroupConnectorSlideout,
        ZTContentViewerRules::kViewerTagPrefix,
        Tags::fileCopyToSlideout,
        Tags::fileRecordEditorSlideout,
        Tags::fileRecordViewerSlideout,
        Tags::folderCopyToSlideout,
        Tags::folderRecordEditorSlideout,
        Tags::folderRecordViewerSlideout,
        Tags::jsonImportApp,
        Tags::spreadsheetImportSlideout,
        Tags::metadataConnectorSlideout,
        Tags::userConnectorSlideout,
        Tags::userGroupConnectorSlideout,
        Tags::penrovaDefinitionReplaceSlideout,
    };
    return tags;
}

QWidget *ZTFileSystemApp::create(const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTFileSystemApp(key, parameters, parent);
}

ZTFileSystemApp::ZTFileSystemApp(std::optional<QString> key, std::optional<JsonMap> parameters,
                                 QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
{
    ZTTracerMixin::trace(logger());
    // Built with its parent: the services are the ones provided above it.
    m_state = new ZTFileSystemState(payload(), ZTFileSystemServices::of(this), {}, this);
    // Started first: its first step names the settings the toolbars' page sizes are kept under.
    detach(m_state->start(), "starting the Files application");
    paneColumn(this);
    const ZTScaffoldModel *model = maybeOf<ZTScaffoldModel>(this);
    m_body = new QStackedWidget(this);
    m_body->addWidget(centredSpinner(m_settingsSpinner, m_body));
    m_content = renderBody();
    m_body->addWidget(m_content);
    m_fabs = makeFabs();
    QPointer<ZTFileSystemApp> self(this);
    m_scaffold = new ZTApplicationScaffold(
        {.caption = [self] { return self ? self->caption(self)() : QString(); },
         .actions = renderActions(),
         .body = m_body,
         .drawer = renderDrawerPanel(),
         .slideout = nullptr,
         .floatingButton = m_fabs,
         .menuIconEnabled = true,
         .closeButtonRoom = !(model && model->fixedDrawer()),
         .onSlideoutChanged =
             [self](bool open) {
                 if (self)
                     self->ON_SlideoutOpened(open);
             }},
        this);
    layout()->addWidget(m_scaffold);
    initDrawer();

    if (auto *bus = maybeOf<ZTEventBus>(this)) {
        EventBusExtension::registerHandler(*bus, this, &ZTFileSystemApp::EB_ApplicationStarted);
        EventBusExtension::registerHandler(*bus, this, &ZTFileSystemApp::EB_ApplicationStopped);
    }
    connect(m_state, &ZTChangeNotifier::changed, this, &ZTFileSystemApp::refresh);
    refresh();
    renderSlideout();
}

ZTFileSystemApp::~ZTFileSystemApp()
{
    ZTTracerMixin::trace(logger());
    EventBusExtension::unregisterHandler(this, &ZTFileSystemApp::EB_ApplicationStarted);
    EventBusExtension::unregisterHandler(this, &ZTFileSystemApp::EB_ApplicationStopped);
    m_state->dispose();
}

ZTFileSystemAppParameters ZTFileSystemApp::payload() const
{
    return ZTFileSystemAppParameters::ofLaunch(m_parameters);
}

std::function<QString()> ZTFileSystemApp::caption(QWidget *) const
{
    const ZTFileSystemAppParameters parameters = payload();
    return [parameters] { return parameters.caption(CorvaneText::current()); };
}

QList<QWidget *> ZTFileSystemApp::renderActions()
{
    QPointer<ZTFileSystemState> state(m_state);
    const auto fileSearch = [this, state] {
        return new ZTListFilterSimple<CorvaneFile>(
            {},
            [state](ZTListFilter<CorvaneFile> filter) {
                if (state)
                    state->fileFiltering().setListFilterImpl1(std::move(filter));
            },
            this);
    };
    if (m_state->fixedFolder()) {
        m_fileSearch = fileSearch();
        m_fileSearch->setFixedWidth(kSearchFieldWidth);
        return {m_fileSearch};
    }
    auto *nothing = new QWidget(this);
    nothing->setFixedSize(0, 0);
    m_folderPath = new ZTFolderPath(
        {.folderId = 0,
         .onClick =
             [state](const CorvaneFolder &folder) {
                 if (state)
                     detach(state->ON_FolderPathClick(folder.id.value_or(0)), "breadcrumb");
             },
         .clickable = true},
        this);
    auto *searches = new QWidget(this);
    auto *row = new QHBoxLayout(searches);
    row->setContentsMargins(0, 0, 0, 0);
    m_folderSearch = new ZTListFilterSimple<CorvaneFolder>(
        {},
        [state](ZTListFilter<CorvaneFolder> filter) {
            if (state)
                state->folderFiltering().setListFilterImpl2(std::move(filter));
        },
        searches);
    m_fileSearch = fileSearch();
    m_fileSearch->setParent(searches);
    for (ZTListFilterSimpleCore *field : {m_folderSearch, m_fileSearch}) {
        field->setFixedWidth(kSearchFieldWidth);
        row->addWidget(field);
    }
    return {nothing, m_folderPath, searches};
}

QWidget *ZTFileSystemApp::renderBody()
{
    QWidget *files = renderBodyFiles();
    if (m_state->fixedFolder())
        return files;
    QWidget *folders = renderBodyFolders();
    QPointer<ZTFileSystemState> state(m_state);
    const double weight = m_state->splitterWeight();
    m_split = new ZTSplitView({.children = {folders, files},
                               .weights = {weight, 1 - weight},
                               .onWeightChanged =
                                   [state](const QList<double> &weights) {
                                       if (state)
                                           state->ON_SplitterChanged(weights);
                                   }},
                              this);
    // Neither pane narrower than a tenth of the width.
    m_split->setChildrenCollapsible(false);
    return m_split;
}

QWidget *ZTFileSystemApp::renderBodyFolders()
{
    QPointer<ZTFileSystemState> state(m_state);
    const auto focusFolders = [state] {
        if (state)
            state->doUpdateFocus(FileSystemFocusMode::folders);
    };
    m_folderPane = new QWidget(this);
    // The folder list reads its filters here: the search field's slot of the state's model.
    (new ZTProvider(m_folderPane))->provideExternal(&m_state->folderFiltering());
    QVBoxLayout *column = paneColumn(m_folderPane);
    m_folderBar = new ZTFileSystemFocusBar(focusFolders, m_folderPane);
    column->addWidget(m_folderBar);
    m_folderToolbar = renderToolbarForFolders();
    FoldersStore *folders = m_state->services().folders;
    if (!folders) {
        column->addWidget(m_folderToolbar);
        column->addStretch(1);
        return m_folderPane;
    }
    QPointer<ZTFileSystemApp> self(this);
    using Action = ZTRecordListAction;
    ZTRecordListParams params{
        .parentId = std::nullopt,
        .componentId = m_applicationInfo.componentId,
        .viewType = ViewType::table,
        .ready = false,
        .toolbar = m_folderToolbar,
        .pageSize = 10,
        .pageLinks = kFolderPageLinks,
        .showInactive = m_state->showsInactiveFolders(),
        .multipleSelect = false,
        .transformFields = {QStringLiteral("name")},
        .sortable = true,
        .showLock = true,
        .showInfo = true,
        .actions = {{Action::info,
                     {.run =
                          [self](const ZTRecordListActionArgs &args) {
                              if (self)
                                  self->ON_FolderItemInfo(args.id);
                          }}},
                    {Action::childFolders,
                     {.run =
                          [state](const ZTRecordListActionArgs &args) {
                              if (state)
                                  detach(state->ON_ChildFolderClick(args.id), "child folders");
                          }}},
                    {Action::tap, {.run = [focusFolders](const auto &) { focusFolders(); }}}},
        .display = {.countLabel = [](const QWidget *, int count) {
            return CorvaneText::current().folderCount(count);
        }}};
    m_folderList =
        new ZTRecordList<FoldersStore, CorvaneFolder>(std::move(params), *folders, m_folderPane);
    connect(m_folderList, &ZTRecordListWidget::selectionReported, this,
            [state](const QList<qint64> &ids) {
                // The list also reports the selection it was given back.
                if (state && ids != state->selectedFolderIds())
                    detach(state->ON_FolderSelectionChanged(ids), "folder selection");
            });
    column->addWidget(m_folderList, 1);
    return m_folderPane;
}

QWidget *ZTFileSystemApp::renderToolbarForFolders()
{
    auto *toolbar = new QWidget(this);
    QVBoxLayout *column = paneColumn(toolbar);
    auto *bar = new ZTApplicationSubToolbar(
        {.children = {new ZTDataPagerLimitSelect(
                          {.id = m_state->cookieSettingsName() + QStringLiteral("-folders")}),
                      toolbarSpacer(nullptr), new ZTDataPager()}},
        toolbar);
    column->addWidget(bar);
    QPointer<ZTFileSystemState> state(m_state);
    m_navigator = new ZTParentFolderNavigator(
        {.folderId = std::nullopt,
         .onNavigate =
             [state](const CorvaneFolder &folder) {
                 if (state)
                     detach(state->ON_ParentNavigatorClick(folder.id.value_or(0)), "back");
             }},
        toolbar);
    column->addWidget(m_navigator);
    return toolbar;
}

QWidget *ZTFileSystemApp::renderBodyFiles()
{
    QPointer<ZTFileSystemState> state(m_state);
    const auto focusFiles = [state] {
        if (state)
            state->doUpdateFocus(FileSystemFocusMode::files);
    };
    m_filePane = new QWidget(this);
    QVBoxLayout *pane = paneColumn(m_filePane);
    m_fileStack = new QStackedWidget(m_filePane);
    pane->addWidget(m_fileStack);
    m_fileColumn = new QWidget(m_fileStack);
    // The file list reads its four filter slots here.
    (new ZTProvider(m_fileColumn))->provideExternal(&m_state->fileFiltering());
    QVBoxLayout *column = paneColumn(m_fileColumn);
    m_fileBar = new ZTFileSystemFocusBar(focusFiles, m_fileColumn);
    column->addWidget(m_fileBar);
    m_fileToolbar = renderToolbarForFiles();
    FilesStore *files = m_state->services().files;
    if (files) {
        QPointer<ZTFileSystemApp> self(this);
        using Action = ZTRecordListAction;
        ZTRecordListParams params{
            .parentId = 0,
            .componentId = m_applicationInfo.componentId,
            .ready = false,
            .toolbar = m_fileToolbar,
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
                              [self](const ZTRecordListActionArgs &args) {
                                  if (self)
                                      self->ON_FileItemInfo(args.id);
                              }}},
                        {Action::content,
                         {.run =
                              [self](const ZTRecordListActionArgs &args) {
                                  if (self)
                                      detach(self->ON_FileItemContent(args.id, args.name),
                                             "file content");
                              }}},
                        {Action::editNext,
                         {.run =
                              [self](const ZTRecordListActionArgs &args) {
                                  if (self)
                                      self->ON_EditItemNext(args.id);
                              }}},
                        {Action::tap, {.run = [focusFiles](const auto &) { focusFiles(); }}}},
            .display = {
                .countLabel = [](const QWidget *,
                                 int count) { return CorvaneText::current().fileCount(count); },
                .cell = [self](const ZTMetadataSettings &settings,
                               const CorvaneMetadataDefinition &definition,
                               const QString &tag) -> std::optional<ZTMetadataCell> {
                    if (!self)
                        return std::nullopt;
                    return self->dnaUsersCell(settings, definition, tag);
                }}};
        m_fileList =
            new ZTRecordList<FilesStore, CorvaneFile>(std::move(params), *files, m_fileColumn);
        connect(m_fileList, &ZTRecordListWidget::pageListed, this,
                [self](const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                       const QList<qint64> &page) {
                    if (!self)
                        return;
                    ZTTracerMixin::trace(logger(),
                                         QStringLiteral("unfiltered: %1, filtered: %2, page: %3")
                                             .arg(unfiltered.size())
                                             .arg(filtered.size())
                                             .arg(page.size()));
                    self->setListedFileIds(filtered, unfiltered);
                });
        connect(m_fileList, &ZTRecordListWidget::selectionReported, this,
                [state](const QList<qint64> &ids) {
                    if (state && ids != state->selectedFileIds())
                        state->ON_FileSelectionChanged(ids);
                });
        column->addWidget(m_fileList, 1);
    } else {
        column->addWidget(m_fileToolbar);
        column->addStretch(1);
    }
    m_fileStack->addWidget(m_fileColumn);
    m_fileStack->addWidget(centredSpinner(m_filesSpinner, m_fileStack));
    return m_filePane;
}

QWidget *ZTFileSystemApp::renderToolbarForFiles()
{
    auto *toolbar = new QWidget(this);
    paneColumn(toolbar);
    // The page size and the pager outlive the bar: each bar made anew takes them over.
    m_filePageSize = new ZTDataPagerLimitSelect(
        {.id = m_state->cookieSettingsName() + QStringLiteral("-files")}, toolbar);
    m_filePager = new ZTDataPager(toolbar);
    m_filePageSize->hide();
    m_filePager->hide();
    return toolbar;
}

QWidget *ZTFileSystemApp::renderDnaRegioSelector()
{
    const RecordPtr<CorvaneMetadataDefinition> definition = m_state->dnaRegioDefinition();
    auto *box = new QWidget();
    paneColumn(box);
    if (!definition)
        return box;
    QPointer<ZTFileSystemState> state(m_state);
    if (!ZTMetadataTypeRegistrations::instance().hasEditor(definition->inputType)) {
        // Until the region's input type has an editor: the region typed, applied on Enter.
        auto text = std::make_shared<QString>(m_state->dnaRegio());
        auto *input = new ZTTextInput({.text = *text,
                                       .hint = [name = definition->name] { return name; },
                                       .onChanged = [text](const QString &typed) { *text = typed; },
                                       .onSubmit =
                                           [state, text] {
                                               if (state)
                                                   state->ON_DnaRegioChanged(*text);
                                           }},
                                      box);
        input->setFixedWidth(kRegionInputWidth);
        box->layout()->addWidget(input);
        return box;
    }
    // The region field's own editor, compact: a stand-in record holding the region shown.
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    record->metadataDefinitionIds = QList<qint64>{definition->id.value_or(0)};
    try {
        record->setField(definition->name, ClientTypeHelper::instance().unstringify(
                                               definition->valueType, m_state->dnaRegio()));
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("the region \"%1\" cannot be shown: %2")
                         .arg(m_state->dnaRegio(), QString::fromUtf8(error.what())));
    }
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->rootFolderName = m_state->rootFolder();
    settings->metadataDefinitionsStore = m_state->services().definitions;
    settings->setEntity(record);
    settings->valueChangedCallback = [state](IMetadataEditorComponent &,
                                             IMetadataEditorState &editor) {
        if (state)
            state->ON_DnaRegioChanged(ClientTypeHelper::instance().stringify(editor.getValue()));
    };
    (new ZTProvider(box))->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
            .dataWidth = 100, .labelWidth = 100, .topPadding = 0, .bottomPadding = 0});
    });
    box->layout()->addWidget(new ZTMetadataContainer(settings, {}, box));
    return box;
}

QWidget *ZTFileSystemApp::renderFileToolbarBar()
{
    const ZTFileSystemState &s = *m_state;
    const CorvaneText &texts = CorvaneText::current();
    QPointer<ZTFileSystemApp> self(this);
    QPointer<ZTFileSystemState> state(m_state);
    QList<QWidget *> children{m_filePageSize};
    if (s.multipleSelect())
        children.append(new ZTRecordSelector<CorvaneFile>());
    children.append(toolbarSpacer(nullptr));
    // Asked at every new bar: it also keeps the region filter in line with the folder shown.
    if (m_state->doUpdateDnaRegioSelector())
        children.append(renderDnaRegioSelector());
    const auto *factories = maybeOf<ZTDialogFactories>(this);
    if (factories && factories->fieldSelect) {
        children.append(new ZTIconButton(
            {.onPressed =
                 [self] {
                     if (self)
                         detach(self->ON_FieldSelectClick(), "field selection");
                 },
             .icon = ZTIcons::fieldSelect,
             .tooltip = [] { return CorvaneText::current().fileSystemSelectFields(); }}));
    }
    std::optional<QColor> filterColor;
    if (s.listFilterActive())
        filterColor = QColor::fromRgba(kActiveFilterColor);
    children.append(
        new ZTIconButton({.onPressed =
                              [self] {
                                  if (self)
                                      self->ON_FilterEditClick();
                              },
                          .icon = ZTIcons::listFilter,
                          .tooltip = [] { return CorvaneText::current().fileSystemFilterList(); },
                          .color = filterColor}));
    children.append(new ZTViewTypeSelector({.viewType = s.viewType(),
                                            .viewTypes = s.viewTypeChoices(),
                                            .onChanged = [state](ViewType viewType) {
                                                if (state)
                                                    state->ON_ViewTypeChanged(viewType);
                                            }}));
    const QList<ZTFileSystemOptionRow> rows = s.dropdownOptions(texts);
    if (!rows.isEmpty()) {
        QList<ZTDropdownOption> options;
        for (const ZTFileSystemOptionRow &row : rows) {
            const ZTFileSystemOption option = row.option;
            options.append({.value = row.value,
                            .label = [label = row.label] { return label; },
                            .onSelect =
                                [state, option](const QVariant &) {
                                    if (state)
                                        state->ON_OptionToggled(option);
                                }});
        }
        children.append(
            new ZTDropdown({.options = options,
                            .mode = ZTDropdownMode::checkbox,
                            .icon = ZTIcons::check,
                            .tooltip = [] { return CorvaneText::current().fileSystemOptions(); }}));
    }
    children.append(m_filePager);
    auto *bar = new ZTApplicationSubToolbar({.children = children}, m_fileToolbar);
    m_filePageSize->show();
    m_filePager->show();
    return bar;
}

bool ZTFileSystemApp::showsSettingsSpinner() const
{
    return m_body->currentIndex() == 0;
}

bool ZTFileSystemApp::showsFilesSpinner() const
{
    return m_fileStack->currentIndex() == 1;
}

void ZTFileSystemApp::refresh()
{
    const ZTFileSystemState &s = *m_state;
    const bool onFolders = s.focus() == FileSystemFocusMode::folders;
    m_body->setCurrentIndex(s.settingsLoaded() ? 1 : 0);
    m_fileStack->setCurrentIndex(s.busy() ? 1 : 0);
    // Hidden, the file column keeps its state.
    m_fileColumn->setVisible(s.filesFolderId().has_value());
    m_fileBar->setFocused(!onFolders);
    if (m_folderBar)
        m_folderBar->setFocused(onFolders);
    if (m_fileSearch)
        m_fileSearch->setDisabledFilter(s.busy() || (!s.fixedFolder() && onFolders));
    if (m_folderSearch) {
        m_folderSearch->setDisabledFilter(s.busy() || !onFolders);
        // Only the focused pane's field shows; both keep their text.
        m_folderSearch->setVisible(onFolders);
        m_fileSearch->setVisible(!onFolders);
    }
    if (m_folderPath) {
        std::optional<QString> selected;
        const QList<qint64> &folders = s.selectedFolderIds();
        if (!folders.isEmpty() && folders.first() != s.foldersParentId().value_or(0)) {
            const RecordPtr<CorvaneFolder> first =
                s.services().folders ? s.services().folders->findById(folders.first()) : nullptr;
            if (first)
                selected = first->name;
        }
        ZTFolderPathSettings settings{.folderId = s.foldersParentId().value_or(0),
                                      .selectedName = selected,
                                      .clickable = true};
        QPointer<ZTFileSystemState> state(m_state);
        settings.onClick = [state](const CorvaneFolder &folder) {
            if (state)
                detach(state->ON_FolderPathClick(folder.id.value_or(0)), "breadcrumb");
        };
        m_folderPath->setSettings(std::move(settings));
    }
    if (m_navigator && m_shownParent != s.foldersParentId()) {
        // The navigator reads its folder once: a new parent makes a new one.
        m_shownParent = s.foldersParentId();
        auto *column = static_cast<QVBoxLayout *>(m_folderToolbar->layout());
        QPointer<ZTFileSystemState> state(m_state);
        auto *navigator = new ZTParentFolderNavigator(
            {.folderId = s.foldersParentId(),
             .onNavigate =
                 [state](const CorvaneFolder &folder) {
                     if (state)
                         detach(state->ON_ParentNavigatorClick(folder.id.value_or(0)), "back");
                 }},
            m_folderToolbar);
        replaceLater(*column, m_navigator, navigator);
        m_navigator = navigator;
    }
    refreshLists();
}

void ZTFileSystemApp::refreshLists()
{
    ZTFileSystemState &s = *m_state;
    const bool ready = s.settingsLoaded();
    // While a navigation runs the selections are empty on their way to the new ones: a list
    // takes a selection only when nothing is busy, never the passing empty one.
    if (m_folderList) {
        const qint64 parent = s.foldersParentId().value_or(0);
        const QString key =
            QStringLiteral("%1|%2|%3").arg(parent).arg(s.showsInactiveFolders()).arg(ready);
        if (key != m_folderListKey) {
            m_folderListKey = key;
            ZTRecordListParams params = m_folderList->params();
            params.parentId = parent > 0 ? std::optional<qint64>(parent) : std::nullopt;
            params.showInactive = s.showsInactiveFolders();
            params.ready = ready;
            if (!s.busy())
                params.defaultSelection = s.selectedFolderIds();
            m_folderList->setParams(std::move(params));
        }
        // A selection the state made itself (a fixed folder, a test, edit-next) shows too; one
        // the user made in the list is already there.
        if (!s.busy() && s.selectedFolderIds() != m_shownFolderSelection) {
            m_shownFolderSelection = s.selectedFolderIds();
            showSelection(*m_folderList, m_shownFolderSelection);
        }
    }
    if (m_fileToolbar) {
        QStringList parts{QString::number(s.multipleSelect()), QString::number(int(s.viewType())),
                          QString::number(s.listFilterActive()),
                          QString::number(s.isDnaRootFolder()), QString::number(s.fixedRegio())};
        for (const ViewType choice : s.viewTypeChoices())
            parts.append(QString::number(int(choice)));
        for (const ZTFileSystemOptionRow &row : s.dropdownOptions(CorvaneText::current()))
            parts.append(QStringLiteral("%1=%2").arg(int(row.option)).arg(row.value));
        const QString key = parts.join(u'|');
        if (key != m_fileToolbarKey) {
            m_fileToolbarKey = key;
            QWidget *old = m_fileToolbarBar;
            if (old) {
                // Out of the old bar before it goes: the page size and pager stay.
                m_filePageSize->setParent(m_fileToolbar);
                m_filePager->setParent(m_fileToolbar);
            }
            m_fileToolbarBar = renderFileToolbarBar();
            if (old)
                replaceLater(*m_fileToolbar->layout(), old, m_fileToolbarBar);
            else
                m_fileToolbar->layout()->addWidget(m_fileToolbarBar);
        }
    }
    if (m_fileList && !s.busy()) {
        const qint64 folder = s.filesFolderId().value_or(0);
        const bool multiple = s.multipleSelect() && s.isNotLockedByApproval() && !s.readOnly();
        const QStringList fields = s.fileRecordListFields();
        const QStringList excluded = s.fileRecordListExcludedFields();
        const QString key = QStringList{QString::number(folder),
                                        QString::number(int(s.viewType())),
                                        QString::number(ready),
                                        QString::number(s.showInactive()),
                                        QString::number(multiple),
                                        fields.join(u','),
                                        excluded.join(u','),
                                        s.rootFolder(),
                                        QString::number(s.isDnaRootFolder())}
                                .join(u'|');
        if (key != m_fileListKey) {
            m_fileListKey = key;
            ZTRecordListParams params = m_fileList->params();
            params.parentId = folder > 0 ? folder : 0;
            params.viewType = s.viewType();
            params.ready = ready;
            params.showInactive = s.showInactive();
            params.readOnly = s.readOnly();
            params.multipleSelect = multiple;
            params.defaultSelection = s.selectedFileIds();
            params.fields = fields;
            params.hiddenFields = excluded;
            params.fakeMetadataDefinitions = s.fileRecordListFakeMetadataDefinitions();
            params.rootFolder = s.rootFolder();
            params.showContent = !s.isDnaRootFolder();
            m_fileList->setParams(std::move(params));
        }
        if (s.selectedFileIds() != m_shownFileSelection) {
            m_shownFileSelection = s.selectedFileIds();
            showSelection(*m_fileList, m_shownFileSelection);
        }
    }
}

// ---- children

void ZTFileSystemApp::launch(ZTApplicationInfo info)
{
    auto *uuids = maybeOf<IUuidFactory>(this);
    auto *bus = maybeOf<ZTEventBus>(this);
    if (!uuids || !bus)
        return;
    info.componentId = uuids->newUuid();
    info.parentId = m_applicationInfo.componentId;
    // The service ends itself when its exchange is over; the bus is its parent.
    (new ZTApplicationLauncherService(std::move(info), m_applicationInfo.componentId, *bus))
        ->doLaunch();
}

QCoro::Task<> ZTFileSystemApp::ON_FileItemContent(qint64 fileId, QString name)
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemApp> self(this);
    const std::optional<qint64> shown = co_await m_state->doResolveContentFile(fileId, name);
    if (!self || !shown)
        co_return;
    ZTApplicationInfo info;
    info.componentTag =
        ZTContentViewerRules::viewerTag(ZTContentViewerRules::viewerKindOfName(name));
    info.payload = QString::number(*shown);
    launch(std::move(info));
}

void ZTFileSystemApp::ON_FileItemInfo(qint64 fileId)
{
    ZTTracerMixin::trace(logger());
    m_state->doUpdateFocus(FileSystemFocusMode::files);
    const FilesStore *files = m_state->services().files;
    const RecordPtr<CorvaneFile> stored = files ? files->findById(fileId) : nullptr;
    if (!stored)
        return;                   // no longer cached: nothing to show
    CorvaneFile record = *stored; // the stored record stays as the server gave it
    record.metadataDefinitionIds =
        m_state->withSystemFieldDefinitions(record.metadataDefinitionIds);
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::fileRecordViewerSlideout;
    info.payload = QString::fromUtf8(record.toJsonText());
    info.pushValue = QStringLiteral("{\"readOnly\":true}");
    launch(std::move(info));
}

void ZTFileSystemApp::ON_FolderItemInfo(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    m_state->doUpdateFocus(FileSystemFocusMode::folders);
    const FoldersStore *folders = m_state->services().folders;
    const RecordPtr<CorvaneFolder> stored = folders ? folders->findById(folderId) : nullptr;
    if (!stored)
        return;
    CorvaneFolder record = *stored;
    record.metadataDefinitionIds =
        m_state->withSystemFieldDefinitions(record.metadataDefinitionIds);
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::folderRecordViewerSlideout;
    info.payload = QString::fromUtf8(record.toJsonText());
    launch(std::move(info));
}

QWidget *ZTFileSystemApp::ON_InstantiateComponentForDnaFileList(const CorvaneFile &record,
                                                                const QString &definitionName,
                                                                const QString &tag, QWidget *parent)
{
    if (!m_state->shouldRenderUsersColumnInShopDnaList() ||
        tag != u"zt-metadata-viewer-text-input" ||
        definitionName != ZTFileSystemState::kUsersColumn)
        return nullptr;
    if (record.name.contains(u'*')) {
        auto *box = new QWidget(parent);
        box->setFixedSize(0, 0);
        return box;
    }
    const ZTUserInfoModel *users = m_state->services().userInfo;
    const qint64 id = record.id.value_or(0);
    QPointer<ZTFileSystemApp> self(this);
    auto *icon =
        new ZTDnaLinkedUsersIcon({.customerId = users ? users->customerId().value_or(0) : 0,
                                  .dnaRecordId = id,
                                  .active = record.active,
                                  .onTap =
                                      [self, id] {
                                          if (self)
                                              self->ON_DnaLinkUsers(id);
                                      }},
                                 parent);
    icon->setObjectName(QString::number(id));
    return icon;
}

std::optional<ZTMetadataCell>
ZTFileSystemApp::dnaUsersCell(const ZTMetadataSettings &settings,
                              const CorvaneMetadataDefinition &definition, const QString &tag)
{
    if (!m_state->shouldRenderUsersColumnInShopDnaList() ||
        tag != u"zt-metadata-viewer-text-input" ||
        definition.name != ZTFileSystemState::kUsersColumn || !settings.entity)
        return std::nullopt;
    const IDatabaseObject &record = *settings.entity;
    if (record.getString(QStringLiteral("name")).contains(u'*'))
        return ZTMetadataCell{}; // a template record: an empty cell
    if (!m_dnaUsers) {
        const ZTUserInfoModel *users = m_state->services().userInfo;
        QPointer<ZTFileSystemApp> self(this);
        m_dnaUsers = new ZTDnaLinkedUsersCounts(
            {.client = m_state->services().client,
             .users = m_state->services().users,
             .customerId = users ? users->customerId().value_or(0) : 0,
             .isShown =
                 [self](qint64 id) {
                     return self && self->m_fileList && rowShows(*self->m_fileList, id);
                 }},
            this);
        connect(m_dnaUsers, &ZTDnaLinkedUsersCounts::cellChanged, this, [self](qint64 id) {
            if (self && self->m_fileList && self->m_fileList->model())
                self->m_fileList->model()->refreshRecord(id);
        });
    }
    const qint64 id = record.id.value_or(0);
    const std::optional<QList<qint64>> ids = m_dnaUsers->userIds(id);
    const bool grey = !ids || !record.getBoolean(QStringLiteral("active"), true);
    const qsizetype count = ids ? ids->size() : 0;
    ZTMetadataCell cell;
    cell.tooltip = grey ? QString() : CorvaneText::current().userCount(int(count));
    const ZTIcons icon = !grey && count > 1 ? ZTIcons::users : ZTIcons::user;
    QColor color = QColor::fromRgba(ZTDnaLinkedUsersIcon::kGreen);
    if (grey)
        color = QColor::fromRgbF(0, 0, 0, 0.12);
    else if (count == 0)
        color.setAlphaF(0.35);
    cell.paint = [icon, color](QPainter &painter, const QRect &rect) {
        const double size = ZTDnaLinkedUsersIcon::kSize;
        ZTIconPainter::paint(painter, QRectF(rect.left(), rect.center().y() - size / 2, size, size),
                             icon, color, size);
    };
    return cell;
}

void ZTFileSystemApp::ON_DnaLinkUsers(qint64 dnaRecordId)
{
    ZTTracerMixin::trace(logger(), QString::number(dnaRecordId));
    const auto *factories = maybeOf<ZTDialogFactories>(this);
    if (!factories || !factories->dnaUsersSelect)
        return; // no such dialog yet
    const ZTUserInfoModel *users = m_state->services().userInfo;
    const qint64 customerId = users ? users->customerId().value_or(0) : 0;
    auto maker = factories->dnaUsersSelect;
    detach(openMadeDialog(
               this, [maker, customerId, dnaRecordId] { return maker(customerId, dnaRecordId); },
               QStringLiteral("DNA USERS"), logger()),
           "the DNA users dialog");
}

void ZTFileSystemApp::ON_EditItemNext(qint64 fileId)
{
    ZTTracerMixin::trace(logger(), QString::number(fileId));
    if (fileId <= 0)
        return;
    m_state->ON_FileSelectionChanged({fileId});
    detach(ON_EditClick(), "editing the next record");
}

void ZTFileSystemApp::ON_FilterEditClick()
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemState> state(m_state);
    detach(ZTListFilterEditSheet::open(this, {.settingsName = m_state->cookieSettingsName(),
                                              .prefix = m_state->cookieSettingsPrefix(),
                                              .onChanged =
                                                  [state](const ZTListFilterEditSheet::Rows &rows) {
                                                      if (state)
                                                          state->ON_ListFilter(rows);
                                                  }}),
           "the list filter sheet");
}

QCoro::Task<> ZTFileSystemApp::ON_FieldSelectClick()
{
    ZTTracerMixin::trace(logger());
    const auto *factories = maybeOf<ZTDialogFactories>(this);
    if (!factories || !factories->fieldSelect)
        co_return;
    QStringList notOffered{QStringLiteral("name")};
    if (m_state->services().excludedFields)
        notOffered += m_state->services().excludedFields(m_state->viewType());
    const QString settingsId = m_state->cookieSettingsName();
    const QStringList shown = m_state->fields();
    auto maker = factories->fieldSelect;
    QPointer<ZTFileSystemApp> self(this);
    const ZTMadeDialogResult result = co_await openMadeDialogForAnswer(
        this,
        [maker, settingsId, shown, notOffered] {
            return maker(settingsId, shown, notOffered, kMaximumShownFields);
        },
        QStringLiteral("FIELD SELECT"), logger());
    if (!self || !result.answer)
        co_return;
    JsonValue chosen;
    try {
        chosen = parseJson(*result.answer);
    } catch (const std::exception &) {
        co_return; // no list of fields: the fields stay
    }
    if (!chosen.isList())
        co_return; // cancelled: the fields stay
    QStringList fields;
    for (const JsonValue &field : *chosen.toList())
        fields.append(field.toDisplayString());
    m_state->ON_FieldsApplied(std::move(fields));
}

void ZTFileSystemApp::renderSlideout()
{
    const auto *store = maybeOf<ZTApplicationsStore>(this);
    const ZTTabbedApplicationPtr tab =
        store ? store->findById(m_applicationInfo.componentId) : nullptr;
    if (tab && tab->info.childApp)
        m_slideoutComponent = tab->info.childApp->componentRef;
    m_scaffold->setSlideout(m_slideoutComponent);
}

void ZTFileSystemApp::EB_ApplicationStarted(const ZTApplicationStartedEvent &event)
{
    if (event.applicationId == m_applicationInfo.componentId)
        renderSlideout();
}

void ZTFileSystemApp::EB_ApplicationStopped(const ZTApplicationStoppedEvent &event)
{
    if (event.info.parentId != m_applicationInfo.componentId)
        return;
    // One of this application's slideouts was closed.
    if (m_slideoutOpen)
        m_scaffold->doCloseDrawerOrSlideout();
    else
        renderSlideout();
}

void ZTFileSystemApp::ON_SlideoutOpened(bool open)
{
    m_slideoutOpen = open;
    renderFabs();
}

} // namespace zt
