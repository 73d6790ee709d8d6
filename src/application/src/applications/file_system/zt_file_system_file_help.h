#pragma once

// The file toolbar's help: when it is offered and what its drop-down is given.
#include "core/file_system/zt_file_system_state.h"
#include "core/help/zt_help_documents.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/folders_store.h"
#include "widgets/pickers/zt_help_dropdown.h"

#include <functional>

namespace zt::file_system_panes {

// While the folders store holds a "Help" top folder.
inline bool helpOffered(const ZTFileSystemState &state)
{
    const FoldersStore *folders = state.services().folders;
    return folders && folders->findByName(ZTHelpRules::kHelpFolderName);
}

// Calls `changed` whenever the folders store starts or stops holding the help folder, which
// may come after the first toolbar (context: whose life the following is bound to).
inline void followHelpOffered(const ZTFileSystemState &state, QObject *context,
                              std::function<void()> changed)
{
    if (FoldersStore *folders = state.services().folders) {
        QObject::connect(folders, &ZTChangeNotifier::changed, context,
                         [&state, offered = helpOffered(state), changed]() mutable {
                             if (helpOffered(state) == offered)
                                 return;
                             offered = !offered;
                             changed();
                         });
    }
}

// The help is for the files: inert while busy or while the folders have the focus.
inline ZTHelpDropdownParams helpParams(const ZTFileSystemState &state)
{
    return {.disabled = state.busy() || state.focus() == FileSystemFocusMode::folders,
            .rootFolder = state.rootFolder(),
            .tagPrefix = ZTContentViewerRules::kViewerTagPrefix};
}

} // namespace zt::file_system_panes
