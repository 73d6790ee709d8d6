/*
 * Shows the folder side of the Files screen: a focus bar on top, then a toolbar and a paged folder
 * table. The state object is the single source: its signals drive the navigator, the list
 * parameters and the shown selection, while clicks and selections in the widgets go back to it as
 * detached calls. The toolbar is built first because the list takes it as a parameter and the
 * navigator is later added to its layout. Without a folders store there is no list, and the
 * toolbar stands alone.
 */
#include "application/applications/file_system/zt_file_system_folder_pane.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/folders/zt_file_system_focus_bar.h"
#include "zt_file_system_pane_parts.h"

#include "application/l10n/application_text.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/scaffold/zt_bars.h"

#include <QPointer>

namespace zt {

using namespace file_system_panes;

namespace {

constexpr int kFolderPageLinks = 3;

} // namespace

ZTFileSystemFolderPane::ZTFileSystemFolderPane(const ZTComponentContext &context,
                                               ZTFileSystemState &state, Params params,
                                               QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
{
    // Callbacks handed to child widgets hold this guarded pointer instead of the reference, so a
    // click that arrives after the state is destroyed does nothing.
    QPointer<ZTFileSystemState> guarded(&m_state);
    const auto focusFolders = [guarded] {
        if (guarded)
            guarded->doUpdateFocus(FileSystemFocusMode::folders);
    };
    // The folder list reads its filters here: the search field's slot of the state's model.
    (new ZTProvider(this))->provideExternal(&m_state.folderFiltering());
    QVBoxLayout *column = tightColumn(this);
    m_bar = new ZTFileSystemFocusBar(focusFolders, this);
    column->addWidget(m_bar);
    m_toolbar = renderToolbar();
    if (FoldersStore *folders = m_state.services().folders) {
        auto onInfo = std::move(params.onInfo);
        using Action = ZTRecordListAction;
        // The list starts with no parent and not ready. The applyListParams call at the end of the
        // constructor fills in the real parent and readiness, and later signals keep them current.
        ZTRecordListParams list{
            .parentId = std::nullopt,
            .componentId = params.componentId,
            .viewType = ViewType::table,
            .ready = false,
            .toolbar = m_toolbar,
            .pageSize = 10,
            .pageLinks = kFolderPageLinks,
            .showInactive = m_state.showsInactiveFolders(),
            .multipleSelect = false,
            .transformFields = {QStringLiteral("name")},
            .sortable = true,
            .showLock = true,
            .showInfo = true,
            .actions = {{Action::info,
                         {.run =
                              [onInfo](const ZTRecordListActionArgs &args) {
                                  // The owner may leave onInfo unset; the info action then does
                                  // nothing.
                                  if (onInfo)
                                      onInfo(args.id);
                              }}},
                        {Action::childFolders,
                         {.run =
                              [guarded](const ZTRecordListActionArgs &args) {
                                  if (guarded)
                                      detach(guarded->ON_ChildFolderClick(args.id),
                                             "child folders");
                              }}},
                        {Action::tap, {.run = [focusFolders](const auto &) { focusFolders(); }}}},
            .display = {.countLabel = [](const QWidget *, int count) {
                return ApplicationText::current().folderCount(count);
            }}};
        m_list = new ZTRecordList<FoldersStore, CorvaneFolder>(m_context, std::move(list), *folders,
                                                               this);
        // Selections travel both ways, so this comparison breaks the loop. If the state selects 7,
        // showStateSelection pushes 7 into the list, the list reports 7, and the report is dropped
        // because the state already holds it. A user's click on 9 differs from the held 7 and goes
        // through.
        connect(m_list, &ZTRecordListWidget::selectionReported, this,
                [guarded](const QList<qint64> &ids) {
                    // The list also reports the selection it was given back.
                    if (guarded && !sameIds(ids, guarded->selectedFolderIds()))
                        detach(guarded->ON_FolderSelectionChanged(ids), "folder selection");
                });
        column->addWidget(m_list, 1);
    } else {
        // The list would otherwise have placed the toolbar; here the pane does so itself, and the
        // stretch keeps it at the top.
        column->addWidget(m_toolbar);
        column->addStretch(1);
    }

    connect(&m_state, &ZTFileSystemState::focusChanged, this,
            [this] { m_bar->setFocused(m_state.focus() == FileSystemFocusMode::folders); });
    connect(&m_state, &ZTFileSystemState::foldersChanged, this, [this] {
        renderNavigator();
        applyListParams();
    });
    connect(&m_state, &ZTFileSystemState::settingsChanged, this,
            &ZTFileSystemFolderPane::applyListParams);
    connect(&m_state, &ZTFileSystemState::selectionChanged, this,
            &ZTFileSystemFolderPane::showStateSelection);
    // A selection change that comes while the state is busy is skipped by showStateSelection, so
    // the end of the busy phase has to ask again.
    connect(&m_state, &ZTFileSystemState::busyChanged, this,
            &ZTFileSystemFolderPane::showStateSelection);
    // The signals tell only of later changes, so the state as it stands now is applied once by
    // hand.
    m_bar->setFocused(m_state.focus() == FileSystemFocusMode::folders);
    renderNavigator();
    applyListParams();
    showStateSelection();
}

// Builds the column with the page size choice and the pager. The navigator is not made here:
// renderNavigator adds it below this bar and swaps it when the parent changes.
QWidget *ZTFileSystemFolderPane::renderToolbar()
{
    auto *toolbar = new QWidget(this);
    QVBoxLayout *column = tightColumn(toolbar);
    auto *bar = new ZTApplicationSubToolbar(
        {.children = {new ZTDataPagerLimitSelect(
                          {.id = m_state.cookieSettingsName() + QStringLiteral("-folders"),
                           .application = m_context.application}),
                      toolbarSpacer(nullptr), new ZTDataPager()}},
        toolbar);
    column->addWidget(bar);
    return toolbar;
}

void ZTFileSystemFolderPane::renderNavigator()
{
    // The navigator reads its folder once: a new parent makes a new one.
    if (m_navigator && m_shownParent == m_state.foldersParentId())
        return;
    m_shownParent = m_state.foldersParentId();
    QPointer<ZTFileSystemState> guarded(&m_state);
    auto *navigator = new ZTParentFolderNavigator(
        m_context,
        {.folderId = m_shownParent,
         .onNavigate =
             [guarded](const CorvaneFolder &folder) {
                 if (guarded)
                     detach(guarded->ON_ParentNavigatorClick(folder.id.value_or(0)), "back");
             }},
        m_toolbar);
    // The cast relies on renderToolbar having given the toolbar a vertical layout; a change of
    // layout type there must be matched here.
    auto *column = static_cast<QVBoxLayout *>(m_toolbar->layout());
    if (m_navigator)
        replaceLater(*column, m_navigator, navigator);
    else
        column->addWidget(navigator);
    m_navigator = navigator;
}

// Brings the list in line with the state's parent, inactive setting and readiness. It runs on
// folder and settings changes and may be called freely, since equal values end it early.
void ZTFileSystemFolderPane::applyListParams()
{
    if (!m_list)
        return;
    // No parent, 0 and negative ids all become an empty optional, while 12 stays 12. With one form
    // for the top level, the comparison below does not take 0 and empty for a change.
    const qint64 parent = m_state.foldersParentId().value_or(0);
    const std::optional<qint64> parentId =
        parent > 0 ? std::optional<qint64>(parent) : std::nullopt;
    const bool inactive = m_state.showsInactiveFolders();
    const bool ready = m_state.settingsLoaded();
    const ZTRecordListParams &shown = m_list->params();
    // The list is built anew at every new set of parameters: only when what it lists changed.
    if (shown.parentId == parentId && shown.showInactive == inactive && shown.ready == ready)
        return;
    // A full copy carries over what does not change here, such as the toolbar, page size and
    // actions. It also keeps the earlier default selection when the state is busy.
    ZTRecordListParams params = shown;
    params.parentId = parentId;
    params.showInactive = inactive;
    params.ready = ready;
    // While a navigation runs the selection is empty on its way to the new one.
    if (!m_state.busy())
        params.defaultSelection = m_state.selectedFolderIds();
    m_list->setParams(std::move(params));
}

// Pushes the state's selection into the list through showSelection, which remembers the last
// pushed ids in m_shownSelection and skips a repeat of them.
void ZTFileSystemFolderPane::showStateSelection()
{
    // A selection the state made itself (a fixed folder, a test, edit-next) shows too; one the
    // user made in the list is already there. Never the passing empty one of a navigation.
    if (m_list && !m_state.busy())
        showSelection(*m_list, m_state.selectedFolderIds(), m_shownSelection);
}

} // namespace zt
