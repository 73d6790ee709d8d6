/*
 * Builds the Files application's screen: a stacked body holds the settings spinner and the panes,
 * framed by a title bar and a drawer, all reading one shared ZTFileSystemState. The constructor
 * makes the state first, then the flows, the body, the title bar and the drawer panel, and starts
 * the drawer once the frame is placed. Callbacks from the panes reach the ON_ handlers, which hand
 * editing to the flows or resolve a record and end in launch(). There a child gets a new id and
 * this screen as its parent. Callbacks and waits that may outlast the screen go through guarded
 * pointers.
 */
#include "application/applications/file_system/zt_file_system_app.h"

#include "application/applications/file_system/zt_file_system_drawer_panel.h"
#include "application/applications/file_system/zt_file_system_file_pane.h"
#include "application/applications/file_system/zt_file_system_folder_pane.h"
#include "application/applications/file_system/zt_file_system_title_bar.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "zt_file_system_pane_parts.h"
#include "zt_file_system_questions.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_file_system_children.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/services/i_file_io.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QStackedWidget>

namespace zt {

using namespace file_system_panes;

namespace {

// What the state works with, from the screen's context; it looks nothing up itself.
ZTFileSystemServices fileSystemServicesOf(const ZTComponentContext &context)
{
    // Users of these services test them before use: ON_FileItemInfo(), for instance, treats a null
    // files store just like a record that is not cached.
    ZTFileSystemServices s;
    s.client = context.client();
    s.bus = context.bus;
    s.application = context.application;
    s.userInfo = context.userInfo;
    s.folders = context.stores.folders;
    s.files = context.stores.files;
    s.users = context.stores.users;
    s.definitions = context.stores.definitions;
    s.configuration = context.customerConfiguration;
    s.uuids = context.uuids;
    return s;
}

} // namespace

QWidget *ZTFileSystemApp::create(const ZTComponentContext &context,
                                 const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTFileSystemApp(context, key, parameters, parent);
}

ZTFileSystemApp::ZTFileSystemApp(const ZTComponentContext &context, std::optional<QString> key,
                                 std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    ZTTracerMixin::trace(logger());
    // The flows, the title bar and both panes take the state by reference, and renderBody() reads
    // its fixed folder and splitter weight while building, so it has to exist before any of them.
    // payload() can already be called here because the base class has been constructed with the
    // parameters.
    m_state = new ZTFileSystemState(payload(), fileSystemServicesOf(this->context()), {}, this);
    // The screen passes itself as the port: the flows ask their questions and open their children
    // through ask() and the launchChild() overloads. The panes report their listings to this
    // object and ON_EditClick() calls it, so it is made before the body.
    m_flows = new ZTFileSystemFlows(*m_state, *this,
                                    {.factory = this->context().components,
                                     .customers = this->context().stores.customers,
                                     .groups = this->context().stores.userGroups,
                                     .fileIo = this->context().files},
                                    this);
    // Started first: its first step names the settings the toolbars' page sizes are kept under.
    detach(m_state->start(), "starting the Files application");
    tightColumn(this);
    m_body = new QStackedWidget(this);
    // Page 0 is the spinner and page 1 the panes. showSettings() and showsSettingsSpinner() count
    // on this order of adding.
    m_body->addWidget(centredSpinner(m_settingsSpinner, m_body));
    m_body->addWidget(renderBody());
    m_titleBar = new ZTFileSystemTitleBar(this->context(), *m_state, this);
    m_drawer = new ZTFileSystemDrawerPanel(*this);
    placeFrame({.actions = m_titleBar->actions(),
                .body = m_body,
                .drawer = m_drawer->panel(),
                .floatingButton = m_drawer->fabs(),
                .menuIconEnabled = true,
                .showsChildren = true});
    // Started after placeFrame(), so the panel and the fabs already have their place in the frame
    // when the drawer begins its work.
    m_drawer->start();

    const auto showSettings = [this] {
        m_body->setCurrentIndex(m_state->settingsLoaded() ? 1 : 0);
    };
    connect(m_state, &ZTFileSystemState::settingsChanged, this, showSettings);
    // Called once by hand because start() ran before the connection was made: a settingsChanged
    // emitted by then is not delivered later, and the spinner would stay up.
    showSettings();
}

// dispose() is called while the child objects still exist; Qt deletes them only after this body,
// in the base destructors.
ZTFileSystemApp::~ZTFileSystemApp()
{
    ZTTracerMixin::trace(logger());
    m_state->dispose();
}

ZTFileSystemAppParameters ZTFileSystemApp::payload() const
{
    return ZTFileSystemAppParameters::ofLaunch(parameters());
}

// The parameters are copied into the returned function, so it does not depend on the screen still
// being there. The text is looked up at each call and so follows the language that is current
// then.
std::function<QString()> ZTFileSystemApp::caption(QWidget *) const
{
    const ZTFileSystemAppParameters parameters = payload();
    return [parameters] { return parameters.caption(ApplicationText::current()); };
}

// Makes the file pane in both cases and the folder pane only when the state has no fixed folder.
// With a fixed folder the file pane alone is the body, so code that reaches for the folder pane
// must allow for null.
QWidget *ZTFileSystemApp::renderBody()
{
    // The pane's callbacks hold this guarded pointer instead of the bare screen, so a call that
    // arrives after the screen is destroyed does nothing.
    QPointer<ZTFileSystemApp> self(this);
    m_filePane = new ZTFileSystemFilePane(
        this->context(), *m_state,
        {.componentId = applicationInfo().componentId,
         .onInfo =
             [self](qint64 id) {
                 if (self)
                     self->ON_FileItemInfo(id);
             },
         .onContent =
             [self](qint64 id, const QString &name) {
                 if (self)
                     detach(self->ON_FileItemContent(id, name), "file content");
             },
         .onEditNext =
             [self](qint64 id) {
                 if (self)
                     self->ON_EditItemNext(id);
             },
         .onListed =
             [self](QList<qint64> filtered, QList<qint64> unfiltered) {
                 // Both lists are moved on to the flows; the screen keeps no copy of its own.
                 if (self)
                     self->m_flows->setListedFileIds(std::move(filtered), std::move(unfiltered));
             }},
        this);
    if (m_state->fixedFolder())
        return m_filePane;
    m_folderPane = new ZTFileSystemFolderPane(this->context(), *m_state,
                                              {.componentId = applicationInfo().componentId,
                                               .onInfo =
                                                   [self](qint64 id) {
                                                       if (self)
                                                           self->ON_FolderItemInfo(id);
                                                   }},
                                              this);
    // The splitter reports straight to the state, so here the state is guarded and not the screen.
    QPointer<ZTFileSystemState> state(m_state);
    // The two weights add up to 1: a weight of 0.3 gives the folder pane 30 percent of the width
    // and the file pane the other 70.
    const double weight = m_state->splitterWeight();
    m_split = new ZTSplitView({.children = {m_folderPane, m_filePane},
                               .weights = {weight, 1 - weight},
                               .onWeightChanged =
                                   [state](const QList<double> &weights) {
                                       if (state)
                                           state->ON_SplitterChanged(weights);
                                   },
                               .minimumWeight = ZTFileSystemState::kSplitterLimitLow,
                               .maximumWeight = ZTFileSystemState::kSplitterLimitHigh},
                              this);
    // Neither pane narrower than a tenth of the width.
    m_split->setChildrenCollapsible(false);
    return m_split;
}

// ---- what the tests and the drawer reach through the screen

ZTFolderPath *ZTFileSystemApp::folderPath() const
{
    return m_titleBar->folderPath();
}

ZTListFilterSimpleCore *ZTFileSystemApp::folderSearch() const
{
    return m_titleBar->folderSearch();
}

ZTListFilterSimpleCore *ZTFileSystemApp::fileSearch() const
{
    return m_titleBar->fileSearch();
}

// Null with a fixed folder, as are parentNavigator() and folderList(), because renderBody() then
// makes no folder pane. The accessors for the file pane need no such test, since that pane is made
// in both cases.
ZTFileSystemFocusBar *ZTFileSystemApp::folderFocusBar() const
{
    return m_folderPane ? m_folderPane->focusBar() : nullptr;
}

ZTFileSystemFocusBar *ZTFileSystemApp::fileFocusBar() const
{
    return m_filePane->focusBar();
}

ZTParentFolderNavigator *ZTFileSystemApp::parentNavigator() const
{
    return m_folderPane ? m_folderPane->navigator() : nullptr;
}

ZTRecordListWidget *ZTFileSystemApp::folderList() const
{
    return m_folderPane ? m_folderPane->list() : nullptr;
}

ZTRecordListWidget *ZTFileSystemApp::fileList() const
{
    return m_filePane->list();
}

QWidget *ZTFileSystemApp::fileToolbarBar() const
{
    return m_filePane->toolbarBar();
}

bool ZTFileSystemApp::showsSettingsSpinner() const
{
    return m_body->currentIndex() == 0;
}

bool ZTFileSystemApp::showsFilesSpinner() const
{
    return m_filePane->showsSpinner();
}

ZTFolderFab *ZTFileSystemApp::folderFab() const
{
    return m_drawer->folderFab();
}

ZTEditFab *ZTFileSystemApp::editFab() const
{
    return m_drawer->editFab();
}

QWidget *ZTFileSystemApp::drawerPanel() const
{
    return m_drawer->panel();
}

ZTDrawerMenu *ZTFileSystemApp::drawerMenu() const
{
    return m_drawer->menu();
}

FileSystemDrawerSnapshot ZTFileSystemApp::drawerSnapshot() const
{
    return m_drawer->snapshot();
}

QWidget *ZTFileSystemApp::ON_InstantiateComponentForDnaFileList(const CorvaneFile &record,
                                                                const QString &definitionName,
                                                                const QString &tag, QWidget *parent)
{
    return m_filePane->ON_InstantiateComponentForDnaFileList(record, definitionName, tag, parent);
}

std::optional<ZTMetadataCell>
ZTFileSystemApp::dnaUsersCell(const ZTMetadataSettings &settings,
                              const CorvaneMetadataDefinition &definition, const QString &tag)
{
    return m_filePane->dnaUsersCell(settings, definition, tag);
}

// ---- the flows' port

QCoro::Task<std::optional<bool>> ZTFileSystemApp::ask(ZTFlowQuestion question)
{
    // The optional keeps a question closed without an answer apart from a plain no, so the asking
    // flow can tell the two apart.
    return askYesNoOrNone(QPointer<QWidget>(this), {.title = fixedText(question.title),
                                                    .question = fixedText(question.question),
                                                    .icon = question.icon});
}

void ZTFileSystemApp::launchChild(ZTApplicationInfo info)
{
    launch(std::move(info));
}

void ZTFileSystemApp::launchChild(const QString &tag, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    info.payload = payload;
    info.modal = true;
    launch(std::move(info));
}

// ---- children

void ZTFileSystemApp::launch(ZTApplicationInfo info)
{
    // Without a uuid factory or an event bus nothing is launched, and the caller is not told.
    auto *uuids = this->context().uuids;
    auto *bus = this->context().bus;
    if (!uuids || !bus)
        return;
    // Both ids are set here for each launch and replace whatever the caller filled in, so callers
    // only choose tag, payload and display options.
    info.componentId = uuids->newUuid();
    info.parentId = applicationInfo().componentId;
    // The service ends itself when its exchange is over; the bus is its parent.
    (new ZTApplicationLauncherService(std::move(info), applicationInfo().componentId, *bus))
        ->doLaunch();
}

// Closes an open drawer, then waits for the flow. Nothing after the co_await touches the screen,
// so unlike ON_FileItemContent() it keeps no guarded pointer.
QCoro::Task<> ZTFileSystemApp::ON_EditClick()
{
    ZTTracerMixin::trace(logger());
    if (ZTApplicationScaffold *frame = scaffold(); frame && frame->isDrawerOpen())
        frame->doCloseDrawerOrSlideout();
    co_await m_flows->edit();
}

// Makes the given file the whole selection and then takes the ordinary edit path. The selection
// has to change first, because edit() is given no id. Ids of 0 or below are ignored.
void ZTFileSystemApp::ON_EditItemNext(qint64 fileId)
{
    ZTTracerMixin::trace(logger(), QString::number(fileId));
    if (fileId <= 0)
        return;
    m_state->ON_FileSelectionChanged({fileId});
    detach(ON_EditClick(), "editing the next record");
}

// The name is taken by value because it is read again after the wait, when the caller's string may
// be gone.
QCoro::Task<> ZTFileSystemApp::ON_FileItemContent(qint64 fileId, QString name)
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTFileSystemApp> self(this);
    const std::optional<qint64> shown = co_await m_state->doResolveContentFile(fileId, name);
    if (!self || !shown)
        co_return;
    ZTApplicationInfo info;
    // The viewer is picked by the name of the clicked file, while the payload carries the id that
    // was resolved for it, which may be another one.
    info.componentTag =
        ZTContentViewerRules::viewerTag(ZTContentViewerRules::viewerKindOfName(name));
    info.payload = QString::number(*shown);
    launch(std::move(info));
}

// The focus moves to the files before the lookup, so it changes even when the record turns out not
// to be cached and no viewer opens.
void ZTFileSystemApp::ON_FileItemInfo(qint64 fileId)
{
    ZTTracerMixin::trace(logger());
    m_state->doUpdateFocus(FileSystemFocusMode::files);
    const FilesStore *files = m_state->services().files;
    const RecordPtr<CorvaneFile> stored = files ? files->findById(fileId) : nullptr;
    if (!stored)
        return; // no longer cached: nothing to show
    launch(ZTFileSystemChildren::fileViewer(
        *stored, m_state->withSystemFieldDefinitions(stored->metadataDefinitionIds)));
}

// The folder counterpart of ON_FileItemInfo(), in the same order: focus, lookup in the store,
// launch.
void ZTFileSystemApp::ON_FolderItemInfo(qint64 folderId)
{
    ZTTracerMixin::trace(logger());
    m_state->doUpdateFocus(FileSystemFocusMode::folders);
    const FoldersStore *folders = m_state->services().folders;
    const RecordPtr<CorvaneFolder> stored = folders ? folders->findById(folderId) : nullptr;
    if (!stored)
        return;
    launch(ZTFileSystemChildren::folderViewer(
        *stored, m_state->withSystemFieldDefinitions(stored->metadataDefinitionIds)));
}

void ZTFileSystemApp::slideoutOpened(bool open)
{
    m_drawer->setSlideoutOpen(open);
}

} // namespace zt
