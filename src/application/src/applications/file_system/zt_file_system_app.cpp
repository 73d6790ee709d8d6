#include "application/applications/file_system/zt_file_system_app.h"

#include "application/applications/file_system/zt_dna_linked_users_icon.h"
#include "application/dialogs/zt_dialog_factories.h"

#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_component_tags.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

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
    detach(m_state->start(), "starting the Files application");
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
    QVBoxLayout *column = paneColumn(m_folderPane);
    m_folderBar = new ZTFileSystemFocusBar(focusFolders, m_folderPane);
    column->addWidget(m_folderBar);
    m_navigator = new ZTParentFolderNavigator(
        {.folderId = std::nullopt,
         .onNavigate =
             [state](const CorvaneFolder &folder) {
                 if (state)
                     detach(state->ON_ParentNavigatorClick(folder.id.value_or(0)), "back");
             }},
        m_folderPane);
    column->addWidget(m_navigator);
    column->addStretch(1);
    return m_folderPane;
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
    QVBoxLayout *column = paneColumn(m_fileColumn);
    m_fileBar = new ZTFileSystemFocusBar(focusFiles, m_fileColumn);
    column->addWidget(m_fileBar);
    column->addStretch(1);
    m_fileStack->addWidget(m_fileColumn);
    m_fileStack->addWidget(centredSpinner(m_filesSpinner, m_fileStack));
    return m_filePane;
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
        auto *column = static_cast<QVBoxLayout *>(m_folderPane->layout());
        QPointer<ZTFileSystemState> state(m_state);
        auto *navigator = new ZTParentFolderNavigator(
            {.folderId = s.foldersParentId(),
             .onNavigate =
                 [state](const CorvaneFolder &folder) {
                     if (state)
                         detach(state->ON_ParentNavigatorClick(folder.id.value_or(0)), "back");
                 }},
            m_folderPane);
        delete column->replaceWidget(m_navigator, navigator);
        m_navigator->hide();
        m_navigator->deleteLater(); // the press that changed it may be its own
        m_navigator = navigator;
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
