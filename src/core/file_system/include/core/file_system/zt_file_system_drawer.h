#pragma once

#include "core/enums/zt_enums.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zt {

class ZTUserInfoModel;

// The role answers the drawer's rules read, as the user-info model gave them when the
// snapshot was filled.
struct FileSystemRoles
{
    bool impersonating = false;
    bool adminDevManager = false; // valid for the groups "admin", "dev", "manager"
    bool adminDev = false;        // valid for "admin", "dev"
    bool admin = false;           // valid for "admin"

    static FileSystemRoles of(const ZTUserInfoModel &userInfo);
};

// What the Files application shows at one build, as far as its drawer cares. The screen fills
// one at every build and asks the drawer; nothing here reads a store or a model.
struct FileSystemDrawerSnapshot
{
    bool signedIn = false;
    bool busy = false;
    bool readOnly = false;
    FileSystemFocusMode focus = FileSystemFocusMode::folders;
    QList<qint64> selectedFolderIds;
    QList<qint64> selectedFileIds;
    std::optional<qint64> foldersParentId;       // none: the top level
    std::optional<qint64> filesFolderId;         // none: no folder's files are listed
    QString rootFolder;                          // name of the top folder above filesFolderId
    QString shopFolder = QStringLiteral("Shop"); // the configuration's folderShop
    bool isDnaRootFolder = false;
    bool talkingBack = false; // a recursive delete or an archive download holds its address
    // The folders store's approval locks: foldersParentId or filesFolderId lies in a locked
    // tree, and the first selected folder is itself the root of such a lock.
    bool lockedByApproval = false;
    bool firstSelectedFolderIsApprovalRoot = false;
    FileSystemRoles roles;

    // The selection of the focused pane.
    const QList<qint64> &selection() const
    {
        return focus == FileSystemFocusMode::folders ? selectedFolderIds : selectedFileIds;
    }
};

// Every entry of the drawer, in menu order; a group's entries follow it.
enum class FileSystemDrawerEntry {
    edit,
    add,
    duplicate,
    moveCopy,
    copyTo,
    moveTo,
    transfer,
    upload,
    download,
    importExport,
    dnaHistoryExport,
    spreadsheetImport,
    spreadsheetExport,
    jsonImport,
    jsonExport,
    delete_,
    deleteFolder,
    deleteFolderRecursive,
    deleteFile,
    deleteFiles,
    management,
    metadata,
    users,
    userGroups,
    formulasTouchUp,
    shopDuplicatesReport,
    pdfTemplates,
    formatPdfTemplates,
    replaceTemplate,
};
inline constexpr int kFileSystemDrawerEntryCount = 29;

// The availability rules of the drawer's entries. Each rule that depends on the user's role
// decides that role once, the first time the rule is asked, and keeps the answer for the life
// of this object (the Files application's state): a later change of groups or impersonation
// changes no entry. The selection, focus, root folder, approval-lock and job conditions are read
// from each snapshot afresh.
class FileSystemDrawerRules final
{
public:
    using Rule = bool (FileSystemDrawerRules::*)(const FileSystemDrawerSnapshot &);

    bool shouldRenderEdit(const FileSystemDrawerSnapshot &s);
    bool shouldRenderAdd(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDuplicate(const FileSystemDrawerSnapshot &s);
    bool shouldRenderMoveCopy(const FileSystemDrawerSnapshot &s);
    bool shouldRenderCopyTo(const FileSystemDrawerSnapshot &s);
    bool shouldRenderMoveTo(const FileSystemDrawerSnapshot &s);
    bool shouldRenderUploadDownload(const FileSystemDrawerSnapshot &s);
    bool shouldRenderUpload(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDownload(const FileSystemDrawerSnapshot &s);
    bool shouldRenderImportExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDnaHistoryExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderSpreadsheetImport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderSpreadsheetExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderJsonImport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderJsonFilesExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderJsonFoldersExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderJsonExport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDelete(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDeleteFolder(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDeleteFolderRecursive(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDeleteFile(const FileSystemDrawerSnapshot &s);
    bool shouldRenderDeleteFiles(const FileSystemDrawerSnapshot &s);
    bool shouldRenderManagement(const FileSystemDrawerSnapshot &s);
    bool shouldRenderMetadata(const FileSystemDrawerSnapshot &s);
    bool shouldRenderUsers(const FileSystemDrawerSnapshot &s);
    bool shouldRenderUserGroups(const FileSystemDrawerSnapshot &s);
    bool shouldRenderFormulasTouchUp(const FileSystemDrawerSnapshot &s);
    bool shouldRenderShopDuplicatesReport(const FileSystemDrawerSnapshot &s);
    bool shouldRenderPdfTemplates(const FileSystemDrawerSnapshot &s);
    bool shouldRenderFormatPdfTemplates(const FileSystemDrawerSnapshot &s);
    bool shouldRenderReplaceTemplate(const FileSystemDrawerSnapshot &s);
    // The scaffold's menu icon: the developer role (a cache of its own) or one of the groups
    // Delete, Import/Export, Management, PDF templates, or Copy to / Move to.
    bool shouldRenderMenuIconEnabled(const FileSystemDrawerSnapshot &s);

    // The approval-lock rules: the shown folders lie in a tree locked by approval, and, under
    // folder focus, the one selected folder is not that lock's own root.
    static bool isLockedByApproval(const FileSystemDrawerSnapshot &s) { return s.lockedByApproval; }
    static bool isLockedByApprovalAndNotTheOriginator(const FileSystemDrawerSnapshot &s);

private:
    enum class Role { manager, developer, fileDelete, treeDelete };
    // One cache per rule that asks a role.
    enum class Cache {
        copyTo,
        moveTo,
        dnaHistoryExport,
        spreadsheetImport,
        spreadsheetExport,
        jsonImport,
        jsonFilesExport,
        jsonFoldersExport,
        jsonExport,
        deleteFolder,
        deleteFolderRecursive,
        deleteFile,
        deleteFiles,
        metadata,
        users,
        userGroups,
        formulasTouchUp,
        shopDuplicatesReport,
        formatPdfTemplates,
        replaceTemplate,
        menuIcon,
        count
    };
    bool role(Cache cache, Role role, const FileSystemDrawerSnapshot &s);
    static bool decide(Role role, const FileSystemDrawerSnapshot &s);

    std::array<std::optional<bool>, static_cast<size_t>(Cache::count)> m_roles{};
};

// One row of the drawer's entry table: its place, icon, caption and rule.
struct FileSystemDrawerRow
{
    FileSystemDrawerEntry id;
    std::optional<FileSystemDrawerEntry> group; // none: a top-level entry
    ZTIcons icon;
    QString (*caption)(const SharedText &, const FileSystemDrawerSnapshot &);
    FileSystemDrawerRules::Rule rule;
};

// One shown entry; a group holds its shown entries and no handler.
struct FileSystemDrawerItem
{
    using Handler = std::function<void(const SharedText &)>;

    FileSystemDrawerEntry id;
    ZTIcons icon;
    QString caption;
    Handler handler;
    std::vector<FileSystemDrawerItem> children;
};

// What the drawer shows: "not open" while signed out, the header alone while busy, else the
// entries whose rules hold.
struct FileSystemDrawerContent
{
    enum class State { notOpen, headerOnly, menu };
    State state = State::notOpen;
    std::vector<FileSystemDrawerItem> items;
};

// The Files application's drawer: the one entry table, the handlers registered so far and the
// rules with their role caches (one instance per application state). An entry without a
// handler stays out of the menu, its rule still asked in turn, so an action whose handler
// comes later appears once it is registered; a group none of whose entries is shown is left
// out too.
class ZTFileSystemDrawer final
{
public:
    using Handler = FileSystemDrawerItem::Handler;

    static std::span<const FileSystemDrawerRow> entries();

    // Registers the entry's handler (a group takes none: that is ignored).
    void setHandler(FileSystemDrawerEntry entry, Handler handler);
    bool hasHandler(FileSystemDrawerEntry entry) const;

    // The entries in table order, each group followed by its shown entries, captions in the
    // given language.
    FileSystemDrawerContent build(const FileSystemDrawerSnapshot &s, const SharedText &texts);
    bool shouldRenderMenuIconEnabled(const FileSystemDrawerSnapshot &s)
    {
        return m_rules.shouldRenderMenuIconEnabled(s);
    }
    FileSystemDrawerRules &rules() { return m_rules; }

private:
    FileSystemDrawerRules m_rules;
    std::array<Handler, kFileSystemDrawerEntryCount> m_handlers{};
};

} // namespace zt
