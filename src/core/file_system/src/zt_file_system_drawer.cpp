/*
 * Decides which entries the file system drawer offers for a given snapshot of focus, selection,
 * roles and locks, and builds the menu from them. Each entry has a row in one table with its
 * group, icon, caption and rule; build walks the rows in order, asks each rule and nests the
 * entries under their group. An entry appears only if its rule holds and a handler was set for it.
 * The rules read the snapshot afresh, except for the role part, which is decided once per cache
 * slot and then kept.
 */
#include "core/file_system/zt_file_system_drawer.h"

#include "core/models/zt_user_info_model.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

namespace zt {

FileSystemRoles FileSystemRoles::of(const ZTUserInfoModel &userInfo)
{
    const QString admin = QStringLiteral("admin");
    const QString dev = QStringLiteral("dev");
    const QString manager = QStringLiteral("manager");
    return FileSystemRoles{
        .impersonating = !userInfo.isNotImpersonating(),
        .adminDevManager = userInfo.isValidForUserGroups({admin, dev, manager}),
        .adminDev = userInfo.isValidForUserGroups({admin, dev}),
        .admin = userInfo.isValidForUserGroups({admin}),
    };
}

// --- rules ----------------------------------------------------------------------------------

bool FileSystemDrawerRules::decide(Role role, const FileSystemDrawerSnapshot &s)
{
    // Read only refuses every role before it is looked at, and through the cache in role that
    // refusal is kept as well.
    if (s.readOnly)
        return false;
    const FileSystemRoles &r = s.roles;
    switch (role) {
    case Role::manager:
        return r.adminDevManager;
    case Role::developer:
        return r.adminDev;
    case Role::fileDelete:
        return r.impersonating || r.admin;
    case Role::treeDelete:
        return r.impersonating || r.adminDev;
    }
    return false;
}

bool FileSystemDrawerRules::role(Cache cache, Role role, const FileSystemDrawerSnapshot &s)
{
    // The first snapshot that asks for a slot settles it: later calls return the kept value even
    // if the roles or readOnly have changed since. Rules that must follow readOnly at once test it
    // themselves.
    std::optional<bool> &kept = m_roles[static_cast<size_t>(cache)];
    if (!kept)
        kept = decide(role, s);
    return *kept;
}

bool FileSystemDrawerRules::isLockedByApprovalAndNotTheOriginator(const FileSystemDrawerSnapshot &s)
{
    // On files the lock alone decides. On folders it counts only for a single selected folder that
    // is not the approval root: with the lock set, two selected folders give false, and so does
    // the approval root on its own.
    if (s.focus == FileSystemFocusMode::files)
        return s.lockedByApproval;
    return s.lockedByApproval && s.selectedFolderIds.size() == 1 &&
           !s.firstSelectedFolderIsApprovalRoot;
}

namespace {

bool drawerOnFiles(const FileSystemDrawerSnapshot &s)
{
    return s.focus == FileSystemFocusMode::files;
}

bool drawerOnFolders(const FileSystemDrawerSnapshot &s)
{
    return s.focus == FileSystemFocusMode::folders;
}

} // namespace

bool FileSystemDrawerRules::shouldRenderEdit(const FileSystemDrawerSnapshot &s)
{
    // This uses the milder lock test, so the approval root can still be edited while the entries
    // that ask isLockedByApproval are refused.
    return !s.readOnly && !isLockedByApprovalAndNotTheOriginator(s) && !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderAdd(const FileSystemDrawerSnapshot &s)
{
    // A folder can be added without a selection, but a file needs a folder to go into, so
    // filesFolderId must be above 0; an absent one counts as 0.
    return !s.readOnly && !isLockedByApproval(s) &&
           (drawerOnFolders(s) || s.filesFolderId.value_or(0) > 0);
}

bool FileSystemDrawerRules::shouldRenderDuplicate(const FileSystemDrawerSnapshot &s)
{
    return !s.readOnly && s.selection().size() == 1 && !isLockedByApproval(s);
}

bool FileSystemDrawerRules::shouldRenderCopyTo(const FileSystemDrawerSnapshot &s)
{
    // Copy to and Move to ask for the same conditions but keep their role answers in separate
    // slots.
    return role(Cache::copyTo, Role::developer, s) && !isLockedByApproval(s) && drawerOnFiles(s) &&
           !s.selectedFileIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderMoveTo(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::moveTo, Role::developer, s) && !isLockedByApproval(s) && drawerOnFiles(s) &&
           !s.selectedFileIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderMoveCopy(const FileSystemDrawerSnapshot &s)
{
    return shouldRenderCopyTo(s) || shouldRenderMoveTo(s);
}

bool FileSystemDrawerRules::shouldRenderUpload(const FileSystemDrawerSnapshot &s)
{
    // The target is a selected folder, so the focus does not matter, and no role is asked.
    return !s.readOnly && !isLockedByApproval(s) && !s.selectedFolderIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderDownload(const FileSystemDrawerSnapshot &s)
{
    // Impersonating comes first and skips the other tests, so the entry then holds even with a
    // lock or without a selection.
    if (s.roles.impersonating)
        return true;
    return !s.talkingBack && !isLockedByApproval(s) && !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderUploadDownload(const FileSystemDrawerSnapshot &s)
{
    return shouldRenderUpload(s) || shouldRenderDownload(s);
}

bool FileSystemDrawerRules::shouldRenderDnaHistoryExport(const FileSystemDrawerSnapshot &s)
{
    // Needs both a folder and a file selected, whichever of the two has the focus.
    return role(Cache::dnaHistoryExport, Role::manager, s) && !s.selectedFolderIds.isEmpty() &&
           !s.selectedFileIds.isEmpty() && s.isDnaRootFolder;
}

bool FileSystemDrawerRules::shouldRenderSpreadsheetImport(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::spreadsheetImport, Role::manager, s) && !isLockedByApproval(s) &&
           drawerOnFolders(s) && !s.selectedFolderIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderSpreadsheetExport(const FileSystemDrawerSnapshot &s)
{
    // Unlike the import, the export changes no folder, so neither the lock nor the focus is asked.
    return role(Cache::spreadsheetExport, Role::manager, s) && !s.selectedFolderIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderJsonImport(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::jsonImport, Role::developer, s) && !isLockedByApproval(s) &&
           !s.selectedFolderIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderJsonFilesExport(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::jsonFilesExport, Role::developer, s) &&
           (!s.selectedFileIds.isEmpty() || !s.selectedFolderIds.isEmpty());
}

bool FileSystemDrawerRules::shouldRenderJsonFoldersExport(const FileSystemDrawerSnapshot &s)
{
    // Only the role counts here, so shouldRenderJsonExport can hold for a developer with nothing
    // selected.
    return role(Cache::jsonFoldersExport, Role::developer, s);
}

bool FileSystemDrawerRules::shouldRenderJsonExport(const FileSystemDrawerSnapshot &s)
{
    // The table has no rows for the two separate exports: they share the one JSON export entry,
    // whose caption names folders or files by the focus.
    return role(Cache::jsonExport, Role::developer, s) &&
           (shouldRenderJsonFilesExport(s) || shouldRenderJsonFoldersExport(s));
}

bool FileSystemDrawerRules::shouldRenderImportExport(const FileSystemDrawerSnapshot &s)
{
    // The chain stops at the first rule that holds, so the later ones may not be asked here; their
    // own rows in the table ask them.
    return shouldRenderDnaHistoryExport(s) || shouldRenderSpreadsheetImport(s) ||
           shouldRenderSpreadsheetExport(s) || shouldRenderJsonImport(s) ||
           shouldRenderJsonExport(s);
}

bool FileSystemDrawerRules::shouldRenderDeleteFolderRecursive(const FileSystemDrawerSnapshot &s)
{
    // The approval lock is not asked here, and the first selected id must be above 0.
    return role(Cache::deleteFolderRecursive, Role::treeDelete, s) && !s.talkingBack &&
           drawerOnFolders(s) && !s.selectedFolderIds.isEmpty() && s.selectedFolderIds.first() > 0;
}

bool FileSystemDrawerRules::shouldRenderDeleteFolder(const FileSystemDrawerSnapshot &s)
{
    // The recursive rule is a second way in. A developer who is neither admin nor impersonating
    // fails fileDelete but passes treeDelete, so this entry shows together with the recursive one,
    // even under an approval lock.
    return (role(Cache::deleteFolder, Role::fileDelete, s) && !s.talkingBack &&
            !isLockedByApproval(s) && drawerOnFolders(s) && !s.selectedFolderIds.isEmpty()) ||
           shouldRenderDeleteFolderRecursive(s);
}

bool FileSystemDrawerRules::shouldRenderDeleteFile(const FileSystemDrawerSnapshot &s)
{
    // Exactly one file here and more than one in shouldRenderDeleteFiles, so the two entries never
    // show together.
    return role(Cache::deleteFile, Role::fileDelete, s) && !s.talkingBack &&
           !isLockedByApproval(s) && drawerOnFiles(s) && s.selectedFileIds.size() == 1;
}

bool FileSystemDrawerRules::shouldRenderDeleteFiles(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::deleteFiles, Role::fileDelete, s) && !s.talkingBack &&
           !isLockedByApproval(s) && drawerOnFiles(s) && s.selectedFileIds.size() > 1;
}

bool FileSystemDrawerRules::shouldRenderDelete(const FileSystemDrawerSnapshot &s)
{
    return shouldRenderDeleteFolder(s) || shouldRenderDeleteFolderRecursive(s) ||
           shouldRenderDeleteFile(s) || shouldRenderDeleteFiles(s);
}

bool FileSystemDrawerRules::shouldRenderMetadata(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::metadata, Role::manager, s) && !isLockedByApproval(s) &&
           !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderUsers(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::users, Role::manager, s) && !isLockedByApproval(s) &&
           !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderUserGroups(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::userGroups, Role::manager, s) && !isLockedByApproval(s) &&
           !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderFormulasTouchUp(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::formulasTouchUp, Role::manager, s) && !isLockedByApproval(s) &&
           drawerOnFiles(s) && !s.selectedFileIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderShopDuplicatesReport(const FileSystemDrawerSnapshot &s)
{
    // The role is kept like the others; the root folder is the one shown now, so that entering
    // the shop tree later offers the report.
    return role(Cache::shopDuplicatesReport, Role::manager, s) && s.rootFolder == s.shopFolder;
}

bool FileSystemDrawerRules::shouldRenderManagement(const FileSystemDrawerSnapshot &s)
{
    // Users holds exactly when User groups holds, so it is not asked.
    return shouldRenderMetadata(s) || shouldRenderUserGroups(s) || shouldRenderFormulasTouchUp(s) ||
           shouldRenderShopDuplicatesReport(s);
}

bool FileSystemDrawerRules::shouldRenderFormatPdfTemplates(const FileSystemDrawerSnapshot &s)
{
    // The focus is not asked: selected files are enough even while the folders have it.
    return role(Cache::formatPdfTemplates, Role::manager, s) && !isLockedByApproval(s) &&
           !s.selectedFileIds.isEmpty();
}

bool FileSystemDrawerRules::shouldRenderReplaceTemplate(const FileSystemDrawerSnapshot &s)
{
    return role(Cache::replaceTemplate, Role::manager, s) && !isLockedByApproval(s) &&
           !s.selection().isEmpty();
}

bool FileSystemDrawerRules::shouldRenderPdfTemplates(const FileSystemDrawerSnapshot &s)
{
    // This group needs both of its entries, where the other groups are content with one. It also
    // gives way to the DNA history export: if that holds, build hides both entries although their
    // own rules may hold.
    return !s.readOnly && !shouldRenderDnaHistoryExport(s) && shouldRenderFormatPdfTemplates(s) &&
           shouldRenderReplaceTemplate(s);
}

bool FileSystemDrawerRules::shouldRenderMenuIconEnabled(const FileSystemDrawerSnapshot &s)
{
    // A developer gets the icon by role alone; others need at least one of the listed entries.
    // Edit, Add, Duplicate and the transfer entries do not count towards it.
    return role(Cache::menuIcon, Role::developer, s) || shouldRenderDelete(s) ||
           shouldRenderImportExport(s) || shouldRenderManagement(s) || shouldRenderCopyTo(s) ||
           shouldRenderMoveTo(s) || shouldRenderPdfTemplates(s);
}

// --- the entry table ------------------------------------------------------------------------

namespace {

using E = FileSystemDrawerEntry;
using R = FileSystemDrawerRules;
using S = FileSystemDrawerSnapshot;
using T = SharedText;

// A caption that is one text of the table.
template <QString (SharedText::*member)() const>
QString drawerText(const T &t, const S &)
{
    // The text is chosen by a template argument, so each use is a plain function with the same
    // parameters as the captions that do read the snapshot.
    return (t.*member)();
}

QString addCaption(const T &t, const S &s)
{
    if (drawerOnFolders(s))
        return t.drawerAddFolder();
    // Below the DNA root folder a new file stands for a shop, hence the other wording.
    return s.isDnaRootFolder ? t.drawerCreateShop() : t.drawerAddFile();
}

QString jsonExportCaption(const T &t, const S &s)
{
    return t.drawerJsonExport(drawerOnFolders(s) ? t.folder(2) : t.file(2));
}

QString deleteFileCaption(const T &t, const S &s)
{
    return s.isDnaRootFolder ? t.deleteShop(1) : t.deleteFile(1);
}

QString deleteFilesCaption(const T &t, const S &s)
{
    // The 2 selects the wording for several and is not the real number: five selected files pass 2
    // as well.
    return s.isDnaRootFolder ? t.deleteShop(2) : t.deleteFile(2);
}

// clang-format off
const FileSystemDrawerRow kDrawerRows[] = {
    {E::edit, {}, ZTControlIcons::edit, drawerText<&T::drawerEdit>, &R::shouldRenderEdit},
    {E::add, {}, ZTControlIcons::add, addCaption, &R::shouldRenderAdd},
    {E::duplicate, {}, ZTFileIcons::copy, drawerText<&T::drawerDuplicate>, &R::shouldRenderDuplicate},
    {E::moveCopy, {}, ZTFileIcons::moveCopy, drawerText<&T::drawerMoveCopy>, &R::shouldRenderMoveCopy},
    {E::copyTo, E::moveCopy, ZTFileIcons::moveCopy, drawerText<&T::drawerCopyTo>, &R::shouldRenderCopyTo},
    {E::moveTo, E::moveCopy, ZTFileIcons::moveCopy, drawerText<&T::drawerMoveTo>, &R::shouldRenderMoveTo},
    {E::transfer, {}, ZTFileIcons::fileUpload, drawerText<&T::drawerTransfer>, &R::shouldRenderUploadDownload},
    {E::upload, E::transfer, ZTFileIcons::fileUpload, drawerText<&T::drawerUpload>, &R::shouldRenderUpload},
    {E::download, E::transfer, ZTFileIcons::fileDownload, drawerText<&T::downloadLabel>, &R::shouldRenderDownload},
    {E::importExport, {}, ZTFileIcons::importExport, drawerText<&T::drawerImportExport>, &R::shouldRenderImportExport},
    {E::dnaHistoryExport, E::importExport, ZTAppIcons::history, drawerText<&T::drawerDnaHistoryExport>, &R::shouldRenderDnaHistoryExport},
    {E::spreadsheetImport, E::importExport, ZTFileIcons::fileDownload, drawerText<&T::drawerSpreadsheetImport>, &R::shouldRenderSpreadsheetImport},
    {E::spreadsheetExport, E::importExport, ZTFileIcons::fileUpload, drawerText<&T::drawerSpreadsheetExport>, &R::shouldRenderSpreadsheetExport},
    {E::jsonImport, E::importExport, ZTFileIcons::fileDownload, drawerText<&T::drawerJsonImport>, &R::shouldRenderJsonImport},
    {E::jsonExport, E::importExport, ZTFileIcons::fileUpload, jsonExportCaption, &R::shouldRenderJsonExport},
    {E::delete_, {}, ZTFileIcons::trash, drawerText<&T::drawerDelete>, &R::shouldRenderDelete},
    {E::deleteFolder, E::delete_, ZTFileIcons::trash, drawerText<&T::drawerDeleteFolder>, &R::shouldRenderDeleteFolder},
    {E::deleteFolderRecursive, E::delete_, ZTFileIcons::trash, drawerText<&T::drawerDeleteFolderRecursive>, &R::shouldRenderDeleteFolderRecursive},
    {E::deleteFile, E::delete_, ZTFileIcons::trash, deleteFileCaption, &R::shouldRenderDeleteFile},
    {E::deleteFiles, E::delete_, ZTFileIcons::trash, deleteFilesCaption, &R::shouldRenderDeleteFiles},
    {E::management, {}, ZTAppIcons::settings, drawerText<&T::drawerManagement>, &R::shouldRenderManagement},
    {E::metadata, E::management, ZTAppIcons::metadata, [](const T &t, const S &) { return t.metadata(1); }, &R::shouldRenderMetadata},
    {E::users, E::management, ZTAppIcons::users, [](const T &t, const S &) { return t.user(2); }, &R::shouldRenderUsers},
    {E::userGroups, E::management, ZTAppIcons::userGroup, [](const T &t, const S &) { return t.userGroup(2); }, &R::shouldRenderUserGroups},
    {E::formulasTouchUp, E::management, ZTLayoutIcons::touchUp, drawerText<&T::drawerFormulasTouchUp>, &R::shouldRenderFormulasTouchUp},
    {E::shopDuplicatesReport, E::management, ZTFileIcons::duplicate, drawerText<&T::drawerShopDuplicatesReport>, &R::shouldRenderShopDuplicatesReport},
    {E::pdfTemplates, {}, ZTControlIcons::refresh, drawerText<&T::drawerPdfTemplates>, &R::shouldRenderPdfTemplates},
    {E::formatPdfTemplates, E::pdfTemplates, ZTControlIcons::refresh, drawerText<&T::drawerFormatPdfTemplates>, &R::shouldRenderFormatPdfTemplates},
    {E::replaceTemplate, E::pdfTemplates, ZTFileIcons::moveCopy, drawerText<&T::drawerReplaceTemplate>, &R::shouldRenderReplaceTemplate},
};
// clang-format on

static_assert(std::size(kDrawerRows) == kFileSystemDrawerEntryCount);

bool isDrawerGroup(FileSystemDrawerEntry entry)
{
    // An entry is a group if some row names it as its group, so a new group needs no second list.
    // A row without a group has an empty optional here, which equals no entry.
    for (const FileSystemDrawerRow &row : kDrawerRows) {
        if (row.group == entry)
            return true;
    }
    return false;
}

} // namespace

std::span<const FileSystemDrawerRow> ZTFileSystemDrawer::entries()
{
    return kDrawerRows;
}

void ZTFileSystemDrawer::setHandler(FileSystemDrawerEntry entry, Handler handler)
{
    // A group only opens its children, so a handler given for one is dropped without notice.
    if (isDrawerGroup(entry))
        return;
    // A later handler replaces the earlier one, and an empty one takes the entry out of the menu
    // again.
    m_handlers[static_cast<size_t>(entry)] = std::move(handler);
}

bool ZTFileSystemDrawer::hasHandler(FileSystemDrawerEntry entry) const
{
    return bool(m_handlers[static_cast<size_t>(entry)]);
}

FileSystemDrawerContent ZTFileSystemDrawer::build(const FileSystemDrawerSnapshot &s,
                                                  const SharedText &texts)
{
    FileSystemDrawerContent content;
    // The early returns come before the rules, so a build while signed out or busy does not settle
    // the role slots with a snapshot that is not ready.
    if (!s.signedIn)
        return content;
    content.state = FileSystemDrawerContent::State::headerOnly;
    if (s.busy)
        return content;
    content.state = FileSystemDrawerContent::State::menu;

    // Every rule is asked once per build, in table order (a group before its entries), so the
    // role caches are filled at the first build whatever is shown.
    bool groupHidden = false;
    for (const FileSystemDrawerRow &row : kDrawerRows) {
        // The rule must be asked before the continue below; otherwise the entries of a hidden
        // group would fill their role slots at some later build.
        const bool holds = (m_rules.*row.rule)(s);
        // groupHidden speaks for the latest group row, so the entries of a group must follow it
        // directly in the table. Rows without a group ignore it.
        if (row.group && groupHidden)
            continue;
        if (isDrawerGroup(row.id)) {
            groupHidden = !holds;
            // The group is added before it is known whether a child will follow, and the clean-up
            // after the loop removes it if none did.
            if (holds)
                content.items.push_back({row.id, row.icon, row.caption(texts, s), {}, {}});
            continue;
        }
        const Handler &handler = m_handlers[static_cast<size_t>(row.id)];
        // An example with an admin, files in focus, one file selected, no locks and a handler for
        // deleteFile only: Edit holds but has no handler and is skipped, Delete is added and takes
        // deleteFile as its child, and Management is added but stays empty and is removed at the
        // end.
        if (!holds || !handler)
            continue;
        FileSystemDrawerItem item{row.id, row.icon, row.caption(texts, s), handler, {}};
        // A group's row comes before its entries, so the last item is the group.
        if (row.group)
            content.items.back().children.push_back(std::move(item));
        else
            content.items.push_back(std::move(item));
    }
    // A group none of whose entries is shown (their handlers come later) is left out.
    std::erase_if(content.items, [](const FileSystemDrawerItem &item) {
        // Plain entries have no children either, so the group test is what keeps them in the menu.
        return isDrawerGroup(item.id) && item.children.empty();
    });
    return content;
}

} // namespace zt
