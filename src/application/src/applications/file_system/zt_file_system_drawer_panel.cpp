// The Files application's drawer and fabs: the entries its state's drawer builds, drawn as the
// drawer menu; the handlers behind them are ZTFileSystemDrawerHandlers.
#include "application/applications/file_system/zt_file_system_drawer_panel.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "zt_file_system_drawer_handlers.h"
#include "zt_file_system_questions.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_file_selection.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_flows.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/jobs/zt_talkback_job.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace zt {

using file_system_panes::askYesNoOrNone;

namespace {

// What the drawer shows, as text: a new menu is made only when this changes.
QStringList drawerShapeOf(const FileSystemDrawerContent &content)
{
    // The state comes first, then one line for an entry and one for a child, a child indented by
    // two spaces: entry 3 "New" with child 4 "Folder" gives "3:New" and "  4:Folder". Icons and
    // handlers are not in the shape, so a change in those alone keeps the present menu.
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
    const ThemeData &theme = ThemeQt::current();
    auto *box = new QLabel(caption);
    box->setObjectName(u"drawerHeader"_qs);
    // Plain text keeps a caption with angle brackets from being read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedHeight(ZTFileSystemDrawerPanel::kDrawerHeaderHeight);
    // The selector names this one label, so the rule reaches no other widget. HexArgb writes the
    // colours as #AARRGGBB, which keeps their alpha.
    box->setStyleSheet(u"QLabel#drawerHeader { background: %1; color: %2; "
                       "border-bottom: 1px solid black; font-size: 16px; }"_qs.arg(
                           theme.colorScheme.secondary.name(QColor::HexArgb),
                           theme.colorScheme.onSecondary.name(QColor::HexArgb)));
    return box;
}

QCoro::Task<bool> askOver(QPointer<QWidget> opener, ZTFlowQuestion question)
{
    // The pointer is guarded as the flow may ask after the screen has gone; the answer is then
    // false, the same as a no.
    if (!opener)
        co_return false;
    co_return co_await askFlowQuestion(opener, std::move(question));
}

} // namespace

// Three outcomes: true for yes, false for another answer, and no value when the opener is gone or
// the dialog ended without an answer. A caller must tell the last one from a plain no.
QCoro::Task<std::optional<bool>> file_system_panes::askYesNoOrNone(QPointer<QWidget> opener,
                                                                   ZTYesNoDialog::Params params)
{
    if (!opener)
        co_return std::nullopt;
    const std::optional<QString> answer = co_await ZTYesNoDialog::ask(opener, std::move(params));
    ZTFileSystemDrawerPanel::logger().log(Level::FINEST, u"YESNO DIALOG RETURNED "_qs +
                                                             answer.value_or(u"null"_qs));
    if (!answer)
        co_return std::nullopt;
    co_return *answer == ZTYesNoDialog::kYes;
}

// ---- building

ZTFileSystemDrawerPanel::ZTFileSystemDrawerPanel(ZTFileSystemApp &screen)
    : QObject(&screen)
    , m_screen(screen)
{
    m_panel = new ZTDrawerColumn(kDrawerWidth / 2, &screen);
    m_panel->setObjectName(u"fileSystemDrawer"_qs);
    tightColumn(m_panel);

    m_fabs = new QWidget(&screen);
    auto *row = new QHBoxLayout(m_fabs);
    row->setContentsMargins(0, 0, 0, 0);
    // The handler shared by both fabs holds a guarded pointer, and the editing coroutine is
    // detached because a button's callback cannot await it.
    QPointer<ZTFileSystemApp> self(&screen);
    const auto edit = [self] {
        if (self)
            detach(self->ON_EditClick(), "editing the selection");
    };
    m_folderFab = new ZTFolderFab({.onPressed = edit}, m_fabs);
    m_editFab = new ZTEditFab({.onPressed = edit}, m_fabs);
    row->addWidget(m_folderFab);
    row->addWidget(m_editFab);
    // Hidden until renderFabs() has looked at the focus and the selection.
    m_fabs->hide();
}

// Needs the screen's state and scaffold in place, since the render() at its end reads both. The
// handlers are registered before that first render, so the drawer has them when it builds its
// entries.
void ZTFileSystemDrawerPanel::start()
{
    ZTFileSystemDrawerHandlers::registerAll(m_screen, *this);
    ZTFileSystemState *state = &m_screen.state();
    // Seven kinds of change lead to the same render(). That stays cheap, as the menu is left alone
    // when the entries have the same shape.
    for (const auto aspect :
         {&ZTFileSystemState::foldersChanged, &ZTFileSystemState::filesFolderChanged,
          &ZTFileSystemState::rootFolderChanged, &ZTFileSystemState::selectionChanged,
          &ZTFileSystemState::focusChanged, &ZTFileSystemState::busyChanged,
          &ZTFileSystemState::settingsChanged})
        connect(state, aspect, this, &ZTFileSystemDrawerPanel::render);
    // Content that render() left pending while the drawer was closed becomes a menu here, when the
    // panel shows.
    whenPlaced(m_panel, [this] { showPending(); }, {.onShow = true});
    render();
}

// Makes pending content first, so the caller gets the menu of the latest render and not an older
// one. The result is null while the panel shows the "not open" label.
ZTDrawerMenu *ZTFileSystemDrawerPanel::menu()
{
    showPending();
    return m_menu;
}

// Copies what the drawer's rules depend on into one value, so build() and the menu icon's check in
// render() judge the same moment. The services may be missing; what depends on one of them then
// keeps the snapshot's default.
FileSystemDrawerSnapshot ZTFileSystemDrawerPanel::snapshot() const
{
    const ZTFileSystemState &s = m_screen.state();
    const ZTFileSystemServices &services = s.services();
    FileSystemDrawerSnapshot snapshot;
    snapshot.signedIn = services.userInfo && services.userInfo->isSignedIn();
    // Busy has two sources: the state's own work, and a drawer flow that reported itself through
    // setBusy in flowContext().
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
        // A lock on either folder is enough: the parent of the listed folders or the folder whose
        // files are listed. Without a folder the store is asked about id 0.
        snapshot.lockedByApproval = folders->isLockedByApproval(s.foldersParentId().value_or(0)) ||
                                    folders->isLockedByApproval(s.filesFolderId().value_or(0));
        // Only the first selected folder is asked about, and the check for an empty selection must
        // come before first().
        snapshot.firstSelectedFolderIsApprovalRoot =
            !s.selectedFolderIds().isEmpty() &&
            folders->isLockedByApprovalRoot(s.selectedFolderIds().first());
    }
    if (services.userInfo)
        snapshot.roles = FileSystemRoles::of(*services.userInfo);
    return snapshot;
}

// The menu icon and the fabs are brought up to date at each call, before the early return; only
// the menu depends on a changed shape.
void ZTFileSystemDrawerPanel::render()
{
    const FileSystemDrawerSnapshot now = snapshot();
    ZTFileSystemDrawer &drawer = m_screen.state().drawer();
    const ApplicationText &texts = ApplicationText::current();
    FileSystemDrawerContent content = drawer.build(now, texts);
    const bool iconEnabled = drawer.shouldRenderMenuIconEnabled(now);
    // The cast gives null when the scaffold has no menu icon or one of another type, and the step
    // is then skipped.
    if (auto *icon = qobject_cast<ZTIconButton *>(m_screen.scaffold()->menuIcon()))
        icon->setDisabledButton(!iconEnabled);
    renderFabs();

    QStringList shape = drawerShapeOf(content);
    if (m_shape == shape)
        return;
    m_shape = std::move(shape);
    // A closed drawer makes its menu when it next shows: making one costs milliseconds, and a
    // navigation changes the entries twice (busy, then the new folder).
    m_pending = std::move(content);
    // The first content is made at once, later content only while the panel is visible. With the
    // drawer closed, a navigation that renders twice just overwrites m_pending, and one menu is
    // made from the last content.
    if (!m_shown || m_panel->isVisible())
        showPending();
}

void ZTFileSystemDrawerPanel::showPending()
{
    if (!m_pending)
        return;
    // The pending content is taken out before anything is built, so a further call finds nothing
    // to do and cannot make the same menu twice.
    const FileSystemDrawerContent content = *std::exchange(m_pending, std::nullopt);
    QWidget *shown = nullptr;
    ZTDrawerMenu *menu = nullptr;
    if (content.state == FileSystemDrawerContent::State::notOpen) {
        auto *label = new QLabel(u"not open"_qs, m_panel);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(kDrawerWidth / 2); // on the panel's half
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ZTDrawerLook::of(ThemeQt::current()).title);
        label->setPalette(palette);
        shown = label;
    } else {
        QList<ZTDrawerMenuItem> items;
        QPointer<ZTFileSystemDrawerPanel> self(this);
        // A tap may come when the panel is gone, hence the guard, and an entry without a handler
        // does nothing. The texts are read at the tap, not when the menu is made.
        const auto tapOf = [self](FileSystemDrawerItem::Handler handler) -> ZTDrawerTap {
            return [self, handler](const ZTApplicationInfo &) {
                if (self && handler)
                    handler(ApplicationText::current());
            };
        };
        for (const FileSystemDrawerItem &item : content.items) {
            QList<ZTDrawerSubMenuItem> subItems;
            for (const FileSystemDrawerItem &child : item.children) {
                // An entry that renders to no value is left out. Children are made before their
                // entry, which takes the finished list.
                if (std::optional<ZTDrawerSubMenuItem> sub = ZTDrawerSubMenuItem::render(
                        child.icon, {}, fixedText(child.caption), tapOf(child.handler), true))
                    subItems << *sub;
            }
            if (std::optional<ZTDrawerMenuItem> entry = ZTDrawerMenuItem::render(
                    item.icon, {}, fixedText(item.caption), tapOf(item.handler), true, subItems))
                items << *entry;
        }
        QWidget *window = m_screen.window();
        // Without a window, or before it has a height, the menu is made 768 pixels high.
        const int height = window && window->height() > 0 ? window->height() : 768;
        menu = new ZTDrawerMenu({.header = drawerHeader(m_screen.caption(&m_screen)()),
                                 .items = items,
                                 .size = {kDrawerWidth, height}},
                                m_panel);
        shown = menu;
    }
    // The cast relies on the vertical layout that tightColumn() gave the panel in the constructor.
    auto *column = static_cast<QVBoxLayout *>(m_panel->layout());
    if (m_shown) {
        replaceLater(*column, m_shown, shown);
    } else {
        column->addWidget(shown);
    }
    m_shown = shown;
    // Null when the label is shown, so menu() never hands out a menu that has been replaced.
    m_menu = menu;
}

// The drawer's entries do not depend on the slideout, so only the fabs are redone.
void ZTFileSystemDrawerPanel::setSlideoutOpen(bool open)
{
    m_slideoutOpen = open;
    renderFabs();
}

void ZTFileSystemDrawerPanel::renderFabs()
{
    const ZTFileSystemState &s = m_screen.state();
    // One of these three conditions is enough to hide both fabs. Otherwise the focus picks the one
    // that may show, so they are never visible together.
    const bool none = s.readOnly() || m_slideoutOpen || s.isLockedByApprovalAndNotTheOriginator();
    const bool onFolders = s.focus() == FileSystemFocusMode::folders;
    // The counts and the selection mode are passed on before isShown() is asked, so its answer is
    // for the present selection.
    m_folderFab->setCount(int(s.selectedFolderIds().size()));
    m_editFab->setCount(int(s.selectedFileIds().size()));
    m_editFab->setMultipleSelect(s.multipleSelect());
    m_folderFab->setVisible(!none && onFolders && m_folderFab->isShown());
    m_editFab->setVisible(!none && !onFolders && m_editFab->isShown());
    // isVisibleTo() ignores that the row itself is hidden. With isVisible() both fabs would count
    // as invisible inside a hidden row, and the row would never come back.
    m_fabs->setVisible(m_folderFab->isVisibleTo(m_fabs) || m_editFab->isVisibleTo(m_fabs));
}

void ZTFileSystemDrawerPanel::closeDrawer()
{
    ZTTracerMixin::trace(logger(), u"doCloseDrawer"_qs);
    ZTApplicationScaffold *scaffold = m_screen.scaffold();
    // Nothing is done unless a drawer is open, so a handler may call this however it was started.
    if (scaffold && scaffold->isDrawerOpen())
        scaffold->doCloseDrawerOrSlideout();
}

// ---- what the flows are handed

ZTDrawerFlowContext ZTFileSystemDrawerPanel::flowContext()
{
    // A flow can outlast the panel and the screen. The callbacks below therefore hold guarded
    // pointers, and a report that comes too late is dropped.
    QPointer<ZTFileSystemDrawerPanel> self(this);
    QPointer<QWidget> screen(&m_screen);
    IUuidFactory *uuids = m_screen.state().services().uuids;
    ZTDrawerFlowContext context{.lock = m_screen.flows().lockContext(),
                                .applicationId = m_screen.applicationInfo().componentId};
    context.ask = [screen](ZTFlowQuestion question) {
        return askOver(screen, std::move(question));
    };
    context.newAddress = [uuids] {
        // Without a factory Qt makes the UUID, written without its braces.
        return uuids ? uuids->newUuid() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    };
    context.onTalkback = [self](const QString &address, bool held) {
        if (!self)
            return;
        // The list holds an address from the report that it is held until the report that it is
        // not; removeOne() takes out a single entry. The render() lets the drawer's entries
        // follow.
        if (held)
            self->m_talkbacks << address;
        else
            self->m_talkbacks.removeOne(address);
        self->render();
    };
    context.setBusy = [self](bool busy) {
        if (!self)
            return;
        // This flag sends no signal of its own, so the render() is needed for the new busy value
        // to reach the snapshot.
        self->m_flowBusy = busy;
        self->render();
    };
    context.locale = ApplicationText::current().regionalLocaleName();
    return context;
}

} // namespace zt
