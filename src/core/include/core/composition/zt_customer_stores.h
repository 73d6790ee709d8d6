#pragma once

#include "core/composition/zt_component_context.h"

#include <memory>

namespace zt {

// The folders and files stores of one customer other than the user's own (a customer record's
// file link browses that customer's files), for as long as whoever asked holds them.
class ZTCustomerStores final
{
public:
    ZTCustomerStores(std::unique_ptr<FoldersStore> folders, std::unique_ptr<FilesStore> files);
    ~ZTCustomerStores();

    FoldersStore &folders() const { return *m_folders; }
    FilesStore &files() const { return *m_files; }

private:
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
};

} // namespace zt
