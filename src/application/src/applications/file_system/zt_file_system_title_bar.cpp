/*
 * Builds the controls of the Files title bar and keeps them in step with the state. With a fixed
 * folder there is only a file search; otherwise there are a folder path and two search fields that
 * share one row. Typed filters go into the state's folder or file filtering, and path clicks go to
 * the state as detached calls. In return, focus and busy signals set which field is usable, and
 * folder and selection signals redraw the path.
 */
#include "application/applications/file_system/zt_file_system_title_bar.h"

#include "core/file_system/zt_file_system_state.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_folder_path.h"

#include <QHBoxLayout>
#include <QPointer>

namespace zt {

ZTFileSystemTitleBar::ZTFileSystemTitleBar(const ZTComponentContext &context,
                                           ZTFileSystemState &state, QWidget *screen)
    : QObject(screen)
    , m_context(context)
    , m_state(state)
{
    QPointer<ZTFileSystemState> guarded(&m_state);
    // Called at once inside the constructor, in whichever branch applies. The filter callback
    // outlives that call and therefore captures only the guarded state.
    const auto fileSearch = [this, screen, guarded] {
        auto *search = new ZTListFilterSimple<CorvaneFile>(
            {.caching = m_context.stores.caching},
            [guarded](ZTListFilter<CorvaneFile> filter) {
                if (guarded)
                    guarded->fileFiltering().setListFilterImpl1(std::move(filter));
            },
            screen);
        search->watchListed(m_state.fileFiltering());
        return search;
    };
    // In this branch no folder path or folder search is made. The path signals are connected only
    // in the other branch, so renderPath never runs without its widget.
    if (m_state.fixedFolder()) {
        m_fileSearch = fileSearch();
        m_fileSearch->setFixedWidth(kSearchFieldWidth);
        m_actions = {m_fileSearch};
    } else {
        auto *nothing = new QWidget(screen);
        nothing->setFixedSize(0, 0);
        // Folder 0 is just a start value; the renderPath call at the end of this branch replaces
        // these settings with the state's.
        m_folderPath = new ZTFolderPath(
            m_context,
            {.folderId = 0,
             .onClick =
                 [guarded](const CorvaneFolder &folder) {
                     if (guarded)
                         detach(guarded->ON_FolderPathClick(folder.id.value_or(0)), "breadcrumb");
                 },
             .clickable = true},
            screen);
        auto *searches = new QWidget(screen);
        auto *row = new QHBoxLayout(searches);
        row->setContentsMargins(0, 0, 0, 0);
        auto *folderSearch = new ZTListFilterSimple<CorvaneFolder>(
            {.caching = m_context.stores.caching},
            [guarded](ZTListFilter<CorvaneFolder> filter) {
                if (guarded)
                    guarded->folderFiltering().setListFilterImpl2(std::move(filter));
            },
            searches);
        folderSearch->watchListed(m_state.folderFiltering());
        m_folderSearch = folderSearch;
        m_fileSearch = fileSearch();
        // The field was created as a child of the screen and moves into the row's widget here, so
        // that both searches sit together as one action.
        m_fileSearch->setParent(searches);
        for (ZTListFilterSimpleCore *field : {m_folderSearch, m_fileSearch}) {
            field->setFixedWidth(kSearchFieldWidth);
            row->addWidget(field);
        }
        m_actions = {nothing, m_folderPath, searches};
        for (const auto aspect :
             {&ZTFileSystemState::foldersChanged, &ZTFileSystemState::selectionChanged})
            connect(&m_state, aspect, this, [this] {
                // Asked once for the aspects a navigation tells at its end, after the paint
                // that shows the folder.
                if (std::exchange(m_pathPending, true))
                    return;
                scheduleAfterPaint(this, [this] {
                    // Cleared before rendering, so that a change told during renderPath can
                    // schedule another redraw.
                    m_pathPending = false;
                    renderPath();
                });
            });
        renderPath();
    }
    for (const auto aspect : {&ZTFileSystemState::focusChanged, &ZTFileSystemState::busyChanged})
        connect(&m_state, aspect, this, &ZTFileSystemTitleBar::renderSearches);
    renderSearches();
}

void ZTFileSystemTitleBar::renderSearches()
{
    const bool onFolders = m_state.focus() == FileSystemFocusMode::folders;
    const bool busy = m_state.busy();
    // With a fixed folder the focus does not count and only a busy state disables the field.
    // Otherwise it is also disabled while the folders pane has the focus.
    m_fileSearch->setDisabledFilter(busy || (!m_state.fixedFolder() && onFolders));
    if (m_folderSearch) {
        m_folderSearch->setDisabledFilter(busy || !onFolders);
        // Only the focused pane's field shows; both keep their text.
        m_folderSearch->setVisible(onFolders);
        m_fileSearch->setVisible(!onFolders);
    }
}

// Shows the path to the current parent and, after it, the name of the first selected folder if
// there is one to show.
void ZTFileSystemTitleBar::renderPath()
{
    std::optional<QString> selected;
    const QList<qint64> &folders = m_state.selectedFolderIds();
    // A selected folder that is itself the parent is already in the path. With parent 5, a
    // selection of 5 adds nothing, while 8 and 9 add the name of 8.
    if (!folders.isEmpty() && folders.first() != m_state.foldersParentId().value_or(0)) {
        const RecordPtr<CorvaneFolder> first =
            m_state.services().folders ? m_state.services().folders->findById(folders.first())
                                       : nullptr;
        // Without a store, or when the store does not find the folder, the path is shown without a
        // selected name.
        if (first)
            selected = first->name;
    }
    ZTFolderPathSettings settings{.folderId = m_state.foldersParentId().value_or(0),
                                  .selectedName = selected,
                                  .clickable = true};
    QPointer<ZTFileSystemState> guarded(&m_state);
    // The settings are built anew on each redraw, so the click handler has to be supplied again
    // each time.
    settings.onClick = [guarded](const CorvaneFolder &folder) {
        if (guarded)
            detach(guarded->ON_FolderPathClick(folder.id.value_or(0)), "breadcrumb");
    };
    m_folderPath->setSettings(std::move(settings));
}

} // namespace zt
