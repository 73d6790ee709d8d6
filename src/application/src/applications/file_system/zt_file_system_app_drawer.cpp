// The Files application's drawer and fabs: the entries its state's drawer builds, drawn as the
// drawer menu, and the handlers behind them. Every handler closes the drawer first; the flows
// themselves live in core/file_system and outlive this screen where they must (locks, jobs).
#include "application/applications/file_system/zt_file_system_app.h"

#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/dialogs/zt_dialog_factories.h"
#include "application/dialogs/zt_file_upload_dialog.h"
#include "application/dialogs/zt_flow_question.h"
#include "application/dialogs/zt_touch_up_question.h"
#include "application/dialogs/zt_yes_no_dialog.h"

#include "core/apps/zt_component_tags.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_editor_choice.h"
#include "core/file_system/zt_file_actions.h"
#include "core/file_system/zt_file_deletion.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/file_system/zt_file_transfer.h"
#include "core/file_system/zt_json_export.h"
#include "core/file_system/zt_record_payloads.h"
#include "core/file_system/zt_selection_lock.h"
#include "core/file_system/zt_talkback_job.h"
#include "core/file_system/zt_template_actions.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/services/i_file_io.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

namespace zt {

namespace {

using DrawerEntryId = FileSystemDrawerEntry;

const QColor kMaterialBlue = QColor::fromRgba(0xFF2196F3); // the template format's snackbar

// What the drawer shows, as text: a new menu is made only when this changes.
QStringList drawerShapeOf(const FileSystemDrawerContent &content)
{
    // The first line is the state, then comes one line per entry with its id and caption, children
    // indented by two spaces: an entry with id 3 and caption Edit gives 3:Edit. Icons and handlers
    // are left out, so a change in those alone makes no new menu.
    QStringList shape{QString::number(int(content.state))};
    for (const FileSystemDrawerItem &item : content.items) {
        shape << QString::number(int(item.id)) + u':' + item.caption;
        for (const FileSystemDrawerItem &child : item.children)
            shape << u"  "_qs + QString::number(int(child.id)) + u':' + child.caption;
    }
    return shape;
}

// The header: the application's caption centred on the secondary colour over a black line.
QWidget *drawerHeader(const QString &caption)
{
    // The theme's colours are written into the style sheet when the label is made, so an existing
    // header keeps them until the menu is built again.
    const ThemeData &theme = ThemeQt::current();
    auto *box = new QLabel(caption);
    box->setObjectName(u"drawerHeader"_qs);
    // Plain text, so a caption that happens to contain markup is shown letter for letter.
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedHeight(ZTFileSystemApp::kDrawerHeaderHeight);
    // The selector uses the object name set above, so the rule applies to this label alone.
    // HexArgb writes #AARRGGBB, a form Qt style sheets read, which keeps the alpha of the theme's
    // colours.
    box->setStyleSheet(u"QLabel#drawerHeader { background: %1; color: %2; "
                       "border-bottom: 1px solid black; font-size: 16px; }"_qs.arg(
                           theme.colorScheme.secondary.name(QColor::HexArgb),
                           theme.colorScheme.onSecondary.name(QColor::HexArgb)));
    return box;
}

// An opener that is already gone counts as a no, so a flow that asks after the screen has closed
// gets false instead of waiting for an answer.
QCoro::Task<bool> askOver(QPointer<QWidget> opener, ZTFlowQuestion question)
{
    if (!opener)
        co_return false;
    co_return co_await askFlowQuestion(opener, std::move(question));
}

// With the opener gone no dialog is made at all, and the flow that called this simply continues.
QCoro::Task<> openDeletingFiles(QPointer<QWidget> opener, QList<qint64> ids, bool shops)
{
    if (!opener)
        co_return;
    co_await ZTDeletingDialogBase::open(
        opener, new ZTDeletingFilesDialog({.ids = std::move(ids), .shops = shops}));
}

QCoro::Task<> openUpload(QPointer<QWidget> opener, qint64 folderId)
{
    if (!opener)
        co_return;
    const std::optional<bool> answer =
        co_await ZTFileUploadDialog::open(opener, {.targetId = folderId});
    // The answer is only logged; nothing here depends on whether the upload dialog returned true,
    // false or nothing.
    ZTFileSystemApp::logger().log(Level::FINEST,
                                  u"DIALOG RETURNED "_qs +
                                      (answer ? (*answer ? u"true"_qs : u"false"_qs) : u"null"_qs));
}

// Yes, no, or none when the question was closed without an answer.
QCoro::Task<std::optional<bool>> askYesNoOrNone(QPointer<QWidget> opener,
                                                ZTYesNoDialog::Params params)
{
    // A vanished opener gives the same result as a question closed unanswered, so callers handle
    // both in one branch.
    if (!opener)
        co_return std::nullopt;
    const std::optional<QString> answer = co_await ZTYesNoDialog::ask(opener, std::move(params));
    ZTFileSystemApp::logger().log(Level::FINEST,
                                  u"YESNO DIALOG RETURNED "_qs + answer.value_or(u"null"_qs));
    if (!answer)
        co_return std::nullopt;
    co_return *answer == ZTYesNoDialog::kYes;
}

// Folds no answer into no: only an explicit yes returns true. Callers that must tell the two apart
// use askYesNoOrNone() directly.
QCoro::Task<bool> askYesNo(QPointer<QWidget> opener, ZTYesNoDialog::Params params)
{
    co_return (co_await askYesNoOrNone(std::move(opener), std::move(params))).value_or(false);
}

QCoro::Task<> openMade(QPointer<QWidget> opener, std::function<ZTMadeDialog()> maker, QString name)
{
    if (opener)
        co_await openMadeDialog(opener, std::move(maker), std::move(name),
                                ZTFileSystemApp::logger());
}

// The formulas of a customer without formula fields: nothing to touch up.
const FormulaProvider &noFormulas()
{
    // A local static lives until the program ends. That matters because the touch-up job keeps a
    // pointer to the provider for as long as it runs.
    static const FormulaProvider none;
    return none;
}

QJsonArray idArray(const QList<qint64> &ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(id);
    return array;
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The checks before a handler locks or opens: something selected, its first record not locked.
QCoro::Task<bool> selectionIsFree(ZTLockContext lock, ZTSelection chosen)
{
    // The order matters: the second check looks at the first selected record, which exists only
    // once the selection is known not to be empty. Both parameters are taken by value, so they
    // live in the coroutine's own frame during the wait.
    if (!ZTSelectionLock::checkSelectionNotEmpty(lock, chosen))
        co_return false;
    co_return co_await ZTSelectionLock::checkSelectionNotLocked(lock, chosen);
}

// The stored first record of the selection, by its focus; null when it is not cached.
std::shared_ptr<const IDatabaseObject> storedFirst(const ZTFileSystemServices &services,
                                                   const ZTSelection &chosen)
{
    // Any focus other than folders reads the files store. An absent store gives null, just like a
    // record that is not cached, so callers need a single test.
    if (chosen.focus == FileSystemFocusMode::folders)
        return services.folders ? services.folders->findById(chosen.firstId()) : nullptr;
    return services.files ? services.files->findById(chosen.firstId()) : nullptr;
}

ZTCachedFile cachedFiles(QPointer<FilesStore> files)
{
    // The returned function keeps a guarded pointer to the store, so a long job that asks for a
    // file after the store is gone gets null.
    return [files](qint64 id) { return files ? files->findById(id) : nullptr; };
}

} // namespace

// ---- building

QWidget *ZTFileSystemApp::renderDrawerPanel()
{
    m_drawerPanel = new ZTDrawerColumn(kDrawerWidth / 2, this);
    m_drawerPanel->setObjectName(u"fileSystemDrawer"_qs);
    // renderDrawer() casts this layout back to QVBoxLayout without a check, so another layout type
    // here needs a change there too. The column stays empty until the first renderDrawer().
    auto *column = new QVBoxLayout(m_drawerPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return m_drawerPanel;
}

QWidget *ZTFileSystemApp::makeFabs()
{
    // Both buttons run the same edit handler; they differ in what they count and in the focus that
    // shows them, which renderFabs() decides. The row starts hidden and appears once renderFabs()
    // finds a button to show.
    auto *fabs = new QWidget(this);
    auto *row = new QHBoxLayout(fabs);
    row->setContentsMargins(0, 0, 0, 0);
    QPointer<ZTFileSystemApp> self(this);
    const auto edit = [self] {
        if (self)
            detach(self->ON_EditClick(), "editing the selection");
    };
    m_folderFab = new ZTFolderFab({.onPressed = edit}, fabs);
    m_editFab = new ZTEditFab({.onPressed = edit}, fabs);
    row->addWidget(m_folderFab);
    row->addWidget(m_editFab);
    fabs->hide();
    return fabs;
}

void ZTFileSystemApp::initDrawer()
{
    // Registered before the drawer is first built, so the entries of the first menu already have
    // their handlers. The shape that renderDrawer() compares leaves handlers out, so one set later
    // might not reach a menu that is already made.
    registerDrawerHandlers();
    // Any change of the state comes through here. Most of the cost is avoided in renderDrawer(),
    // which keeps the present menu when its shape is the same.
    connect(m_state, &ZTChangeNotifier::changed, this, &ZTFileSystemApp::renderDrawer);
    renderDrawer();
}

// Gathers what the drawer's rules depend on into one value, so build() and
// shouldRenderMenuIconEnabled() judge the same moment. Where a service is absent, the fields read
// from it keep their defaults.
FileSystemDrawerSnapshot ZTFileSystemApp::drawerSnapshot() const
{
    const ZTFileSystemState &s = *m_state;
    const ZTFileSystemServices &services = s.services();
    FileSystemDrawerSnapshot snapshot;
    snapshot.signedIn = services.userInfo && services.userInfo->isSignedIn();
    // Busy when either the state or a drawer flow is; the flow's part is set through setBusy in
    // flowContext().
    snapshot.busy = s.busy() || m_flowBusy;
    snapshot.readOnly = s.readOnly();
    snapshot.focus = s.focus();
    snapshot.selectedFolderIds = s.selectedFolderIds();
    snapshot.selectedFileIds = s.selectedFileIds();
    snapshot.foldersParentId = s.foldersParentId();
    snapshot.filesFolderId = s.filesFolderId();
    snapshot.rootFolder = s.rootFolder();
    if (services.configuration)
        snapshot.shopFolder = services.configuration->folderShop();
    snapshot.isDnaRootFolder = s.isDnaRootFolder();
    snapshot.talkingBack = isTalkingBack();
    if (const FoldersStore *folders = services.folders) {
        // One locked folder is enough, be it the parent shown in the folder pane or the folder of
        // the file pane. An id that is not set is looked up as 0.
        snapshot.lockedByApproval = folders->isLockedByApproval(s.foldersParentId().value_or(0)) ||
                                    folders->isLockedByApproval(s.filesFolderId().value_or(0));
        // The test for an empty selection must come first, because first() may not be called on an
        // empty list.
        snapshot.firstSelectedFolderIsApprovalRoot =
            !s.selectedFolderIds().isEmpty() &&
            folders->isLockedByApprovalRoot(s.selectedFolderIds().first());
    }
    if (services.userInfo)
        snapshot.roles = FileSystemRoles::of(*services.userInfo);
    return snapshot;
}

// Runs on each change of the state and also when a flow reports busy or a talkback begins or ends.
// The menu icon and the fabs are updated on each run, the menu itself only when its shape differs
// from the last one drawn.
void ZTFileSystemApp::renderDrawer()
{
    const FileSystemDrawerSnapshot snapshot = drawerSnapshot();
    ZTFileSystemDrawer &drawer = m_state->drawer();
    const CorvaneText &texts = CorvaneText::current();
    FileSystemDrawerContent content = drawer.build(snapshot, texts);
    const bool iconEnabled = drawer.shouldRenderMenuIconEnabled(snapshot);
    // If the scaffold has no menu icon, or one of another type, the cast gives null and the icon
    // is left as it is.
    if (auto *icon = qobject_cast<ZTIconButton *>(m_scaffold->menuIcon()))
        icon->setDisabledButton(!iconEnabled);
    // Must stay ahead of the early return below: the counts on the fabs can change while the menu
    // does not. Selecting a third file after two may leave the very same entries.
    renderFabs();

    QStringList shape = drawerShapeOf(content);
    if (m_drawerShape == shape)
        return;
    m_drawerShape = std::move(shape);
    QWidget *shown = nullptr;
    ZTDrawerMenu *menu = nullptr;
    if (content.state == FileSystemDrawerContent::State::notOpen) {
        auto *label = new QLabel(u"not open"_qs, m_drawerPanel);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(kDrawerWidth / 2); // on the panel's half
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ZTDrawerLook::of(ThemeQt::current()).title);
        label->setPalette(palette);
        shown = label;
    } else {
        QList<ZTDrawerMenuItem> items;
        QPointer<ZTFileSystemApp> self(this);
        // Wraps an entry's handler as a tap. The texts are fetched when the tap happens, not when
        // the menu is built, and an entry without a handler does nothing.
        const auto tapOf = [self](FileSystemDrawerItem::Handler handler) -> ZTDrawerTap {
            return [self, handler](const ZTApplicationInfo &) {
                if (self && handler)
                    handler(CorvaneText::current());
            };
        };
        for (FileSystemDrawerItem &item : content.items) {
            QList<ZTDrawerSubMenuItem> subItems;
            for (FileSystemDrawerItem &child : item.children) {
                // render() may give nothing, and the child is then left out; the same holds for
                // the entry itself below.
                if (std::optional<ZTDrawerSubMenuItem> sub = ZTDrawerSubMenuItem::render(
                        child.icon, {}, fixedText(child.caption), tapOf(child.handler), true))
                    subItems << *sub;
            }
            if (std::optional<ZTDrawerMenuItem> entry = ZTDrawerMenuItem::render(
                    item.icon, {}, fixedText(item.caption), tapOf(item.handler), true, subItems))
                items << *entry;
        }
        // Uses the height of the window, or 768 as long as that height is not positive.
        const int height = window() && window()->height() > 0 ? window()->height() : 768;
        // caption() returns a function, which is called at once here, so the header carries the
        // text in the language current at this build.
        menu = new ZTDrawerMenu({.header = drawerHeader(caption(this)()),
                                 .items = items,
                                 .size = {kDrawerWidth, height}},
                                m_drawerPanel);
        shown = menu;
    }
    auto *column = static_cast<QVBoxLayout *>(m_drawerPanel->layout());
    // A tap in the old menu may lead here before its own call has returned, for example when the
    // flow it started reports busy straight away. The old widget therefore goes to replaceLater()
    // instead of being deleted on the spot.
    if (m_drawerShown) {
        replaceLater(*column, m_drawerShown, shown);
    } else {
        column->addWidget(shown);
    }
    // Remembered so that the next rebuild knows which widget to replace. m_drawerMenu is null
    // while the label is shown instead of a menu.
    m_drawerShown = shown;
    m_drawerMenu = menu;
}

void ZTFileSystemApp::renderFabs()
{
    // renderDrawer() calls this whether or not the fabs have been made; until they have, there is
    // nothing to update.
    if (!m_fabs || !m_folderFab || !m_editFab)
        return;
    const ZTFileSystemState &s = *m_state;
    // Any one of the three is enough to hide both buttons: a read-only screen, an open slideout,
    // or an approval lock held for someone other than the originator.
    const bool none = s.readOnly() || m_slideoutOpen || s.isLockedByApprovalAndNotTheOriginator();
    const bool onFolders = s.focus() == FileSystemFocusMode::folders;
    m_folderFab->setCount(int(s.selectedFolderIds().size()));
    m_editFab->setCount(int(s.selectedFileIds().size()));
    m_editFab->setMultipleSelect(s.multipleSelect());
    // isShown() is read after the counts are set, so a rule that depends on them sees the new
    // ones. The focus lets at most one of the two buttons show.
    m_folderFab->setVisible(!none && onFolders && m_folderFab->isShown());
    m_editFab->setVisible(!none && !onFolders && m_editFab->isShown());
    // isVisibleTo() asks whether a button would show if the row did. isVisible() is false for each
    // child of a hidden parent, so with it the row, which starts hidden, would never appear.
    m_fabs->setVisible(m_folderFab->isVisibleTo(m_fabs) || m_editFab->isVisibleTo(m_fabs));
}

// Does nothing without a scaffold or with the drawer already closed, so handlers can call it
// without checking, also when the edit came from a fab.
void ZTFileSystemApp::doCloseDrawer()
{
    ZTTracerMixin::trace(logger(), u"doCloseDrawer"_qs);
    if (m_scaffold && m_scaffold->isDrawerOpen())
        m_scaffold->doCloseDrawerOrSlideout();
}

// ---- what the flows are handed

ZTLockContext ZTFileSystemApp::lockContext() const
{
    // Built anew for each handler, so the flow keeps the customer, user and language of the click
    // even if these change while it waits. A user without a customer gives customer id 0; without
    // user info both ids keep their defaults.
    const ZTFileSystemServices &services = m_state->services();
    ZTLockContext context{.client = services.client, .bus = services.bus};
    if (const ZTUserInfoModel *users = services.userInfo) {
        context.customerId = users->customerId().value_or(0);
        context.userId = users->userId();
    }
    context.language = CorvaneText::current().language();
    return context;
}

// Pairs the focus with the ids selected at the moment of the call. Handlers that lock take it
// before their first wait, so a selection changed in the meantime does not alter which records
// they work on.
ZTSelection ZTFileSystemApp::selection() const
{
    return {m_state->focus(), m_state->selectedRecordIds()};
}

ZTDrawerFlowContext ZTFileSystemApp::flowContext()
{
    // The callbacks that reach the screen hold this guarded pointer, so a flow that outlives the
    // screen can still run to its end: ask then answers false, and onTalkback and setBusy do
    // nothing.
    QPointer<ZTFileSystemApp> self(this);
    IUuidFactory *uuids = m_state->services().uuids;
    ZTDrawerFlowContext context{.lock = lockContext(),
                                .applicationId = m_applicationInfo.componentId};
    context.ask = [self](ZTFlowQuestion question) {
        return askOver(QPointer<QWidget>(self.data()), std::move(question));
    };
    // Without a uuid factory the address comes from QUuid, written without braces.
    context.newAddress = [uuids] {
        return uuids ? uuids->newUuid() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    };
    // A held address is added to the list and its release removes one matching entry; releasing an
    // unknown address changes nothing. The drawer is drawn again because its snapshot includes
    // whether a talkback is going on.
    context.onTalkback = [self](const QString &address, bool held) {
        if (!self)
            return;
        if (held)
            self->m_talkbacks << address;
        else
            self->m_talkbacks.removeOne(address);
        self->renderDrawer();
    };
    // Drawn again at once, since the busy flag is part of the snapshot and no change of the state
    // need follow to trigger it.
    context.setBusy = [self](bool busy) {
        if (!self)
            return;
        self->m_flowBusy = busy;
        self->renderDrawer();
    };
    // Dutch gives nl_NL and any other language en_US.
    context.locale = CorvaneText::current().isDutch() ? u"nl_NL"_qs : u"en_US"_qs;
    return context;
}

void ZTFileSystemApp::setListedFileIds(QList<qint64> filtered, QList<qint64> unfiltered)
{
    // Once set, both lists count as reported even when they are empty. That is how listedFileIds()
    // tells a list with no matches from one that has not reported yet.
    m_filteredFileIds = std::move(filtered);
    m_unfilteredFileIds = std::move(unfiltered);
}

QList<qint64> ZTFileSystemApp::listedFileIds(bool filtered) const
{
    // A reported list is returned as it is, empty or not. Before the first report the cached files
    // of the open folder stand in for both kinds, so the filtered answer is then unfiltered too.
    // Without a files store or an open folder the result is empty.
    const std::optional<QList<qint64>> &reported =
        filtered ? m_filteredFileIds : m_unfilteredFileIds;
    if (reported)
        return *reported;
    QList<qint64> ids;
    const FilesStore *files = m_state->services().files;
    if (files && m_state->filesFolderId()) {
        for (const RecordPtr<CorvaneFile> &file : files->findByParentId(m_state->filesFolderId()))
            ids << file->id.value_or(0);
    }
    return ids;
}

// None when no folder is open in the file pane, when there is no folders store, or when the folder
// is not cached; callers pass that on to folderDependentComponent().
std::optional<QString> ZTFileSystemApp::currentFolderName() const
{
    const FoldersStore *folders = m_state->services().folders;
    const RecordPtr<CorvaneFolder> folder =
        folders && m_state->filesFolderId() ? folders->findById(m_state->filesFolderId()) : nullptr;
    return folder ? std::optional(folder->name) : std::nullopt;
}

QStringList ZTFileSystemApp::folderStackNames() const
{
    // The breadcrumb's folders, root first: the folder pane's parent and its ancestors.
    QStringList names;
    const FoldersStore *folders = m_state->services().folders;
    std::optional<qint64> id = m_state->foldersParentId();
    // Ids already visited end the walk if parent links form a loop: 5 with parent 7 and 7 with
    // parent 5 gives two names and stops, where the loop would otherwise never end.
    QSet<qint64> seen;
    // The walk goes upwards, so each name is put in front: starting at May, whose parent is
    // Reports, the list grows from May to Reports, May. It ends at an id that is unset or not
    // positive.
    while (folders && id && *id > 0 && !seen.contains(*id)) {
        seen.insert(*id);
        const RecordPtr<CorvaneFolder> folder = folders->findById(id);
        // An ancestor that is not cached ends the walk, and the names found so far are kept. The
        // list may then begin below the root.
        if (!folder)
            break;
        names.prepend(folder->name);
        id = folder->parentId;
    }
    return names;
}

// Leaves the component id and the parent id unset, because launch() fills in both.
void ZTFileSystemApp::launchChild(const QString &tag, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    info.payload = payload;
    info.modal = true;
    launch(std::move(info));
}

// ---- the handlers

QCoro::Task<> ZTFileSystemApp::ON_EditClick()
{
    ZTTracerMixin::trace(logger());
    doCloseDrawer();
    QPointer<ZTFileSystemApp> self(this);
    // Taken before the first wait and used throughout, so the check, the lock and the editor all
    // concern the same records even if the user selects something else meanwhile.
    const ZTLockContext lock = lockContext();
    const ZTSelection chosen = selection();
    // The screen may be closed while the check is pending, so the guarded pointer is tested after
    // the wait and before any member is read.
    if (!co_await selectionIsFree(lock, chosen) || !self)
        co_return;
    // Several records go to the batch editor under locks on all of them; a single record goes on
    // to an editor chosen for it further down.
    if (chosen.ids.size() > 1) {
        const QStringList fields = m_state->fields();
        co_await ZTSelectionLock::doLockAllEntities(
            lock, chosen, [self, fields](ZTSelectionLock &held) -> QCoro::Task<> {
                if (!self)
                    co_return;
                // For the selected ids 4 and 9, recordIds becomes [4,9]. The ids come from the
                // lock, so the editor is told about the records the lock holds, and the class name
                // tells it what kind they are.
                const QJsonObject parameters{{u"@class"_qs, held.className()},
                                             {u"recordIds"_qs, idArray(held.ids())},
                                             {u"fields"_qs, QJsonArray::fromStringList(fields)}};
                // Handed over before the launch: a lock still held when this callback returns goes
                // back, and the editor would then work on records it no longer has locked.
                held.handOverTo(ZTComponentTags::batchRecordEditorSlideout,
                                maybeOf<IWidgetFactory>(self.data()));
                self->launchChild(ZTComponentTags::batchRecordEditorSlideout, jsonText(parameters));
            });
        co_return;
    }
    co_await ZTSelectionLock::doLockEntity(
        lock, chosen, [self, chosen](ZTSelectionLock &held) -> QCoro::Task<> {
            if (!self)
                co_return;
            const ZTFileSystemServices &services = self->m_state->services();
            const std::shared_ptr<const IDatabaseObject> stored = storedFirst(services, chosen);
            if (!stored)
                co_return; // not cached: nothing opens, the lock goes back when this returns
            // The stored record is shared and const, so the system field definitions are added to
            // a clone. The text for the payload is made after that step, or the editor would not
            // receive them.
            std::unique_ptr<IDatabaseObject> record = stored->cloneObject();
            if (services.definitions)
                ZTRecordPayloads::addSystemFieldDefinitions(*record, *services.definitions);
            const QString payload = record->toString();
            if (chosen.focus == FileSystemFocusMode::folders) {
                // Only a component the registry builds takes the lock over, not a placeholder.
                held.handOverTo(ZTComponentTags::folderRecordEditorSlideout,
                                maybeOf<IWidgetFactory>(self.data()));
                self->launchChild(ZTComponentTags::folderRecordEditorSlideout, payload);
                co_return;
            }
            // Only a single selected record gets this far, hence the 1. The other number counts
            // the files listed after filtering, and the choice's requestEditNext is passed on in
            // the launch info.
            const ZTEditorChoice choice =
                chooseEditor(*stored, 1, self->listedFileIds(true).size());
            // Both lambdas capture by reference because they are called only from this coroutine,
            // whose frame keeps the payload alive while the question below is open.
            const auto editWith = [&](const QString &tag, bool fullWidth, bool editNext) {
                ZTApplicationInfo info;
                info.componentTag = folderDependentComponent(tag, self->folderStackNames(),
                                                             self->currentFolderName());
                info.payload = payload;
                info.modal = true;
                info.fullWidth = fullWidth;
                info.requestEditNext = editNext;
                // Uses the tag from the info and not the argument, as the folder names may have
                // led to another component. The lock has to go to the one that really opens.
                held.handOverTo(info.componentTag, maybeOf<IWidgetFactory>(self.data()));
                self->launch(std::move(info));
            };
            // Opens the tag under a new id of its own and not through launch(), so it is not given
            // this screen as its parent. The factory and the bus are tested before the hand-over:
            // without them nothing opens, and the lock must not be given away.
            const auto external = [&](const QString &tag) {
                auto *uuids = self->m_state->services().uuids;
                auto *bus = self->m_state->services().bus.data();
                if (!uuids || !bus)
                    return;
                const QString id = uuids->newUuid();
                held.handOverTo(tag, maybeOf<IWidgetFactory>(self.data()));
                ZTFileSystemLaunch::launch(ZTFileSystemLaunch::own(id, tag, payload), id, *bus);
            };
            switch (choice.launch) {
            case ZTEditorLaunch::application:
                external(choice.tag);
                break;
            case ZTEditorLaunch::askThenApplication: {
                const CorvaneText &texts = CorvaneText::current();
                ZTYesNoDialog::Params params{
                    .title = fixedText(texts.drawerEdit()),
                    .question = fixedText(texts.drawerEditAsType(choice.askedType)),
                    .icon = ZTIcons::edit};
                // The lock is kept while the question is open, so nobody else can take the record
                // before the user has answered.
                const std::optional<bool> yes =
                    co_await askYesNoOrNone(QPointer<QWidget>(self.data()), params);
                if (!self)
                    co_return;
                // The answer turns the pending choice into a final one: either the application
                // with its tag, or an editor opened from this screen.
                const std::optional<ZTEditorChoice> answered = answeredChoice(choice, yes);
                if (!answered)
                    co_return; // closed unanswered: nothing opens, the lock goes back
                if (answered->launch == ZTEditorLaunch::application)
                    external(answered->tag);
                else
                    editWith(answered->tag, answered->fullWidth, answered->requestEditNext);
                break;
            }
            default:
                editWith(choice.tag, choice.fullWidth, choice.requestEditNext);
                break;
            }
        });
}

void ZTFileSystemApp::registerDrawerHandlers()
{
    // The handlers are kept by the state's drawer and not by this method, so each captures a
    // guarded pointer to the screen and tests it when it is called.
    ZTFileSystemDrawer &drawer = m_state->drawer();
    QPointer<ZTFileSystemApp> self(this);
    // Each handler: a trace, the drawer closed, then its flow with what holds at this moment.
    const auto add = [&drawer, self](DrawerEntryId entry, const char *what,
                                     std::function<QCoro::Task<>(ZTFileSystemApp &)> run) {
        drawer.setHandler(entry, [self, what, run](const CorvaneText &) {
            if (!self)
                return;
            ZTTracerMixin::trace(logger(), QString::fromLatin1(what));
            self->doCloseDrawer();
            detach(run(*self), what);
        });
    };
    // The finders guard the stores and not the screen, so a deletion that is still running after
    // the screen has closed can go on looking up records. If the screen is gone when this is
    // called, both finders give null.
    const auto records = [self] {
        ZTDeletionRecords found;
        QPointer<FilesStore> files = self ? self->m_state->services().files : nullptr;
        QPointer<FoldersStore> folders = self ? self->m_state->services().folders : nullptr;
        found.file = [files](qint64 id) { return files ? files->findById(id) : nullptr; };
        found.folder = [folders](qint64 id) { return folders ? folders->findById(id) : nullptr; };
        return found;
    };

    add(DrawerEntryId::edit, "_ON_EditClick",
        [](ZTFileSystemApp &app) { return app.ON_EditClick(); });
    add(DrawerEntryId::deleteFiles, "_ON_DeleteFilesClick", [](ZTFileSystemApp &app) {
        // app is a plain reference that holds for the start of the flow. The dialog opens later,
        // perhaps after a wait, and therefore goes through this guarded pointer.
        QPointer<QWidget> opener(&app);
        return ZTFileDeletion::deleteFiles(
            app.flowContext(), app.selection(), app.m_state->isDnaRootFolder(),
            [opener](QList<qint64> ids, bool shops) {
                return openDeletingFiles(opener, std::move(ids), shops);
            });
    });
    add(DrawerEntryId::deleteFile, "_ON_DeleteFileClick", [records](ZTFileSystemApp &app) {
        return ZTFileDeletion::deleteFile(app.flowContext(), app.selection(),
                                          app.m_state->isDnaRootFolder(), records());
    });
    add(DrawerEntryId::deleteFolder, "_ON_DeleteFolderClick", [records](ZTFileSystemApp &app) {
        return ZTFileDeletion::deleteFolder(app.flowContext(), app.selection(), records());
    });
    add(DrawerEntryId::deleteFolderRecursive, "_ON_DeleteFolderRecursiveClick",
        [records](ZTFileSystemApp &app) {
            return ZTFileDeletion::deleteFolderRecursive(app.flowContext(), app.selection(),
                                                         records());
        });
    add(DrawerEntryId::download, "_ON_DownloadClick", [](ZTFileSystemApp &app) {
        return ZTFileTransfer::download(app.flowContext(),
                                        {.selection = app.selection(),
                                         .filesFolderId = app.m_state->filesFolderId(),
                                         .files = maybeOf<FileIo>(&app)});
    });
    // Uploads into the first selected folder, whatever else is selected; with no folder selected
    // the target id is 0.
    add(DrawerEntryId::upload, "_ON_UploadClick", [](ZTFileSystemApp &app) {
        const QList<qint64> &folders = app.m_state->selectedFolderIds();
        return openUpload(QPointer<QWidget>(&app), folders.isEmpty() ? 0 : folders.first());
    });
    // Copy and move share one body. They differ only in the mode text that goes into the
    // slideout's payload, so a change here applies to both entries.
    for (const auto &[entry, mode, what] :
         {std::tuple{DrawerEntryId::copyTo, u"copy"_qs, "_ON_CopyToClick"},
          std::tuple{DrawerEntryId::moveTo, u"move"_qs, "_ON_MoveToClick"}}) {
        add(entry, what, [mode](ZTFileSystemApp &app) -> QCoro::Task<> {
            // Copied into the frame: the handler that holds this lambda may go while it waits.
            const QString chosenMode = mode;
            QPointer<ZTFileSystemApp> screen(&app);
            const ZTLockContext lock = app.lockContext();
            const ZTSelection chosen = app.selection();
            if (!co_await selectionIsFree(lock, chosen) || !screen)
                co_return;
            // Settled before the lock is requested, because the same tag is given to the lock as
            // the component to open and then used for the launch.
            const QString tag =
                folderDependentComponent(ZTComponentTags::fileCopyToSlideout,
                                         screen->folderStackNames(), screen->currentFolderName());
            co_await ZTSelectionLock::doLockAllEntities(
                lock, chosen,
                [screen, tag, chosenMode](ZTSelectionLock &held) -> QCoro::Task<> {
                    if (!screen)
                        co_return;
                    const QJsonObject payload{{u"recordIds"_qs, idArray(held.ids())},
                                              {u"mode"_qs, chosenMode}};
                    held.handOver(); // the slideout releases them
                    screen->launchChild(tag, jsonText(payload));
                },
                {.tag = tag, .factory = maybeOf<IWidgetFactory>(screen.data())});
        });
    }
    // Duplicates only the first selected record, even when several are selected. It refuses a
    // locked one but takes no lock itself, since the editor works on the copy and not on the
    // original.
    add(DrawerEntryId::duplicate, "_ON_DuplicateClick", [](ZTFileSystemApp &app) -> QCoro::Task<> {
        QPointer<ZTFileSystemApp> screen(&app);
        const ZTLockContext lock = app.lockContext();
        const ZTSelection chosen = app.selection();
        if (!co_await selectionIsFree(lock, chosen) || !screen)
            co_return;
        const ZTFileSystemServices &services = screen->m_state->services();
        const bool folders = chosen.focus == FileSystemFocusMode::folders;
        const std::shared_ptr<const IDatabaseObject> stored = storedFirst(services, chosen);
        // Needs the original in the cache and the definitions store; without either the click ends
        // here and no editor opens.
        if (!stored || !services.definitions)
            co_return;
        const std::unique_ptr<IDatabaseObject> copy =
            ZTRecordPayloads::duplicateOf(*stored, *services.definitions);
        const QString tag =
            folderDependentComponent(folders ? ZTComponentTags::folderRecordEditorSlideout
                                             : ZTComponentTags::fileRecordEditorSlideout,
                                     screen->folderStackNames(), screen->currentFolderName());
        screen->launchChild(tag, copy->toString());
    });
    add(DrawerEntryId::add, "_ON_AddClick", [](ZTFileSystemApp &app) -> QCoro::Task<> {
        const ZTFileSystemState &s = *app.m_state;
        const ZTFileSystemServices &services = s.services();
        if (!services.definitions)
            co_return;
        QPointer<FoldersStore> folders = services.folders;
        QPointer<FilesStore> files = services.files;
        const bool onFolders = s.focus() == FileSystemFocusMode::folders;
        // The parent's joker record, a folder or a file by the focus at the click. For folders an
        // unset parent is looked up as 0, while for files it is passed on unset. The stores are
        // guarded, and without a folders store the result is null in both cases.
        const ZTRecordPayloads::JokerFinder joker =
            [folders, files,
             onFolders](std::optional<qint64> parentId) -> std::shared_ptr<const IDatabaseObject> {
            if (!folders)
                return nullptr;
            if (onFolders)
                return folders->findJokerFolder(parentId.value_or(0));
            return files ? files->findJokerFile(*folders, parentId) : nullptr;
        };
        // The new record takes its place and owner from the state: focus, selected folders, the
        // parent ids of both panes, customer and language. This body has no wait, so app and its
        // state can be used directly to the end.
        const std::unique_ptr<IDatabaseObject> record =
            ZTRecordPayloads::newRecord({.focus = s.focus(),
                                         .selectedFolderIds = s.selectedFolderIds(),
                                         .foldersParentId = s.foldersParentId(),
                                         .filesFolderId = s.filesFolderId(),
                                         .customerId = app.lockContext().customerId,
                                         .language = CorvaneText::current().language()},
                                        *services.definitions, joker);
        app.launchChild(onFolders ? ZTComponentTags::folderRecordEditorSlideout
                                  : ZTComponentTags::fileRecordEditorSlideout,
                        record->toString());
    });
    add(DrawerEntryId::jsonExport, "_ON_JsonExportClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            const ZTFileSystemState &s = *app.m_state;
            const ZTFileSystemServices &services = s.services();
            // The job is filled completely before the only wait, at the end, so nothing is read
            // from the screen while the export runs.
            ZTJsonExport::Job job;
            job.kind = ZTFileActionPayloads::jsonExportKind(s.focus());
            // Files are taken from the folder open in the file pane and narrowed with the selected
            // ids. For folders the selection serves instead to pick the parent, and each cached
            // child of that parent goes into the job.
            if (job.kind == ZTJsonExportKind::files) {
                QList<std::shared_ptr<const IDatabaseObject>> listed;
                if (services.files && s.filesFolderId()) {
                    for (const RecordPtr<CorvaneFile> &file :
                         services.files->findByParentId(s.filesFolderId()))
                        listed << file;
                }
                job.records = ZTJsonExport::selectedOrAll(listed, s.selectedFileIds());
            } else if (services.folders) {
                for (const RecordPtr<CorvaneFolder> &folder : services.folders->findByParentId(
                         ZTJsonExport::foldersParent(s.selectedFolderIds(), s.foldersParentId())))
                    job.records << folder;
            }
            if (const ZTUserInfoModel *users = services.userInfo) {
                // While the user acts for another customer, the export carries that customer's
                // name and not the one of the user's own.
                const RecordPtr<CorvaneCustomer> &customer =
                    users->impersonateFor() ? users->impersonateFor() : users->customer();
                if (customer)
                    job.customerName = customer->name;
            }
            // The stores for customers and user groups are optional: without them the job's lists
            // stay empty and the export still runs.
            if (const auto *customers = maybeOf<CustomersStore>(&app))
                customers->forEachRecord([&job](const RecordPtr<CorvaneCustomer> &customer) {
                    job.definitionCustomerIds << customer->id.value_or(0);
                });
            if (const auto *groups = maybeOf<UserGroupsStore>(&app))
                groups->forEachRecord([&job](const RecordPtr<CorvaneUserGroup> &group) {
                    job.userGroupNames.insert(group->id.value_or(0), group->name);
                });
            job.definitions = services.definitions;
            const ZTLockContext lock = app.lockContext();
            co_await ZTJsonExport::run(std::move(job), {.client = lock.client,
                                                        .customerId = lock.customerId,
                                                        .bus = lock.bus,
                                                        .fileIo = maybeOf<IFileIo>(&app),
                                                        .language = lock.language});
        });
    add(DrawerEntryId::jsonImport, "_ON_JsonImportClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            IUuidFactory *uuids = app.m_state->services().uuids;
            ZTEventBus *bus = app.m_state->services().bus;
            // Without the factory or the bus nothing is launched. The import gets an id of its
            // own, in the same way as the external editors in ON_EditClick(), and carries the
            // selected folder ids in its payload.
            if (!uuids || !bus)
                co_return;
            const QString id = uuids->newUuid();
            ZTFileSystemLaunch::launch(
                ZTFileSystemLaunch::own(
                    id, ZTFileActionPayloads::kJsonImportTag,
                    ZTFileActionPayloads::jsonImport(app.m_state->selectedFolderIds())),
                id, *bus);
        });
    add(DrawerEntryId::spreadsheetImport, "_ON_SpreadsheetImportClick", [](ZTFileSystemApp &app) {
        // The lambda only starts the flow and returns its task, so the selection is read at the
        // click. The slideout may open later, hence the guarded pointer.
        QPointer<ZTFileSystemApp> screen(&app);
        return ZTFileActions::openSpreadsheetImport(
            app.lockContext(), app.m_state->selectedFolderIds(), app.m_applicationInfo.componentId,
            maybeOf<IWidgetFactory>(&app), [screen](const QString &tag, const QString &payload) {
                if (screen)
                    screen->launchChild(tag, payload);
            });
    });
    // Shared by the connector entries and the template entry, which decide on tag and payload
    // themselves and need the screen only for the launch.
    const auto opener = [self](const QString &tag, const QString &payload) {
        if (self)
            self->launchChild(tag, payload);
    };
    // The three connectors differ only in the kind handed to the flow; selection, lock and name
    // lookup are the same for each.
    for (const auto &[entry, kind, what] :
         {std::tuple{DrawerEntryId::metadata, ZTConnectorKind::metadata, "_ON_MetadataClick"},
          std::tuple{DrawerEntryId::users, ZTConnectorKind::users, "_ON_UsersClick"},
          std::tuple{DrawerEntryId::userGroups, ZTConnectorKind::userGroups,
                     "_ON_UserGroupsClick"}}) {
        add(entry, what, [kind, opener](ZTFileSystemApp &app) {
            const ZTFileSystemServices &services = app.m_state->services();
            QPointer<FoldersStore> folders = services.folders;
            QPointer<FilesStore> files = services.files;
            // Fixed at the click, so the name lookup keeps asking the store that matches the
            // selected ids even if the user moves to the other pane.
            const bool onFolders = app.m_state->focus() == FileSystemFocusMode::folders;
            return ZTFileActions::openConnector(
                app.lockContext(), app.selection(), kind,
                [folders, files, onFolders](qint64 id) -> std::optional<QString> {
                    if (onFolders) {
                        const RecordPtr<CorvaneFolder> folder =
                            folders ? folders->findById(id) : nullptr;
                        return folder ? std::optional(folder->name) : std::nullopt;
                    }
                    const RecordPtr<CorvaneFile> file = files ? files->findById(id) : nullptr;
                    return file ? std::optional(file->name) : std::nullopt;
                },
                maybeOf<IWidgetFactory>(&app), opener);
        });
    }
    add(DrawerEntryId::replaceTemplate, "_ON_PenrovaTemplateReplaceClick",
        [opener](ZTFileSystemApp &app) {
            return ZTFileActions::openTemplateReplace(app.lockContext(), app.selection(),
                                                      maybeOf<IWidgetFactory>(&app), opener);
        });
    add(DrawerEntryId::formulasTouchUp, "_ON_FormulasTouchUpClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            QPointer<QWidget> screen(&app);
            const auto *callbacks = maybeOf<ZTCustomerCallbackProviders>(&app);
            // Falls back to the empty provider, so the job's pointer is never null and the flow
            // runs for customers without formula fields as well.
            const FormulaProvider *provider = callbacks && callbacks->formulaProvider
                                                  ? callbacks->formulaProvider.get()
                                                  : &noFormulas();
            const ZTLockContext lock = app.lockContext();
            ZTTouchUpJob job{.selectedFileIds = app.m_state->selectedFileIds(),
                             .cached = cachedFiles(app.m_state->services().files),
                             .provider = provider,
                             .rootFolder = app.m_state->rootFolder()};
            const CorvaneText::Language language = lock.language;
            // The question uses the language captured at the click, even if the current one has
            // changed by the time the report is ready. Closing it unanswered, or losing the
            // screen, counts as a no.
            job.ask = [screen, language](const ZTTouchUpReport &report) {
                const QString question =
                    ZTFormulaTouchUp::questionText(report, CorvaneText::of(language));
                return askYesNo(screen, touchUpQuestionParams(fixedText(question), report.text));
            };
            co_await ZTFormulaTouchUp::run(lock, std::move(job));
        });
    add(DrawerEntryId::formatPdfTemplates, "_ON_PdfTemplatesFormatClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            QPointer<QWidget> screen(&app);
            const auto *configuration = maybeOf<ZTConfigurationModel>(&app);
            ZTPdfFormatJob job{.selectedFileIds = app.m_state->selectedFileIds(),
                               .cached = cachedFiles(app.m_state->services().files),
                               .generatorFlag =
                                   configuration && configuration->generatorHasConsumers()};
            const auto *factories = maybeOf<ZTDialogFactories>(&app);
            // The formatter is set only where the program has that dialog; otherwise the job runs
            // with it unset. The component id is copied here because app may not be used once the
            // flow has waited.
            if (factories && factories->penrovaFormatter) {
                const auto maker = factories->penrovaFormatter;
                const QString caller = app.m_applicationInfo.componentId;
                job.formatter = [screen, maker, caller](QList<qint64> layouts) {
                    return openMade(
                        screen, [maker, caller, layouts] { return maker(caller, layouts); },
                        u"PENROVA FORMATTER"_qs);
                };
            }
            // A message that arrives after the screen has closed is dropped, and the job itself
            // goes on.
            job.snackbar = [screen](const QString &text) {
                if (screen)
                    ZTSnackbar::show(screen, text, ZTIcons::server, kMaterialBlue);
            };
            co_await ZTPdfFormat::run(app.lockContext(), std::move(job));
        });

    // The dialogs opened directly: an entry only where the program has the dialog.
    const auto *factories = maybeOf<ZTDialogFactories>(this);
    // Keep these registrations last: the return skips all that follows, and an entry added below
    // would have no handler in a program without dialog factories.
    if (!factories)
        return;
    if (const auto maker = factories->spreadsheetExportFiles) {
        add(DrawerEntryId::spreadsheetExport, "_ON_SpreadsheetExportClick",
            [maker](ZTFileSystemApp &app) {
                ZTFileSystemState &s = *app.m_state;
                // The filtered list comes first and the unfiltered one second, both read at the
                // click. The dialog receives copies, so a later change of filter or selection does
                // not alter what it exports.
                const ZTSpreadsheetExportIds ids = ZTSpreadsheetExportIds::of(
                    s.selectedFileIds(), app.listedFileIds(true), app.listedFileIds(false),
                    s.isDnaRootFolder() && s.fixedRegio(), {}, cachedFiles(s.services().files));
                // With no folder open in the file pane the dialog is given folder id 0.
                const qint64 folder = s.filesFolderId().value_or(0);
                const QStringList fields = s.fileRecordListFields();
                return openMade(
                    QPointer<QWidget>(&app),
                    [maker, folder, ids, fields] {
                        return maker(folder, ids.recordIds, ids.allIds, fields);
                    },
                    u"SPREADSHEET EXPORT"_qs);
            });
    }
    if (const auto maker = factories->dnaHistoryExport) {
        add(DrawerEntryId::dnaHistoryExport, "_ON_DnaHistoryExportClick",
            [maker](ZTFileSystemApp &app) {
                // The ids are copied out of the state, so the dialog keeps the files that were
                // selected at the click.
                const QList<qint64> ids = app.m_state->selectedFileIds();
                return openMade(
                    QPointer<QWidget>(&app), [maker, ids] { return maker(ids); },
                    u"DNA HISTORY EXPORT"_qs);
            });
    }
    if (const auto maker = factories->shopDuplicatesReport) {
        add(DrawerEntryId::shopDuplicatesReport, "_ON_ShopDuplicatesReportClick",
            [maker](ZTFileSystemApp &app) {
                // The maker is passed on as it is, because this report takes nothing from the
                // selection or the open folder.
                return openMade(QPointer<QWidget>(&app), maker, u"SHOP DUPLICATES REPORT"_qs);
            });
    }
}

} // namespace zt
