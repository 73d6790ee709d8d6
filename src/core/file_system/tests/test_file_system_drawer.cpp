/*
 * Checks which entries the file system drawer offers for a given selection, focus, set of roles
 * and locks, and how those entries become a menu with groups and captions. Rule tests describe the
 * situation in a snapshot, ask every rule in the drawer's table through holding() and compare the
 * names as one string. A rules object remembers role decisions, so cases that should not affect
 * each other need a new one, while the tests about that memory keep one on purpose. The menu tests
 * go through the drawer's build, where an entry also needs a handler to appear.
 */
#include "core/file_system/zt_file_system_drawer.h"
#include "l10n/corvane_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using E = FileSystemDrawerEntry;
using Snapshot = FileSystemDrawerSnapshot;

// The admin and the manager share adminDevManager; the other two flags are what separates them. In
// the table below that difference is worth the copy, move, JSON and delete entries.
constexpr FileSystemRoles kAdmin{
    .impersonating = false, .adminDevManager = true, .adminDev = true, .admin = true};
constexpr FileSystemRoles kManager{
    .impersonating = false, .adminDevManager = true, .adminDev = false, .admin = false};
constexpr FileSystemRoles kNoGroups{};
// Sets one flag and leaves the groups at their defaults, so what these cases are offered does not
// come from a group named here.
constexpr FileSystemRoles kImpersonating{.impersonating = true};

// Signed in from the start, because the drawer builds no menu otherwise. Whatever is not set here
// keeps the snapshot's default, so a test states only what it varies.
Snapshot drawerSnapshot(FileSystemRoles roles, FileSystemFocusMode focus)
{
    Snapshot s;
    s.signedIn = true;
    s.roles = roles;
    s.focus = focus;
    return s;
}

// Files focus in "Voorjaar 2027" (402) below "Campagnes", the folder itself selected too.
Snapshot filesIn402(FileSystemRoles roles, QList<qint64> files)
{
    Snapshot s = drawerSnapshot(roles, FileSystemFocusMode::files);
    s.selectedFolderIds = {402};
    s.selectedFileIds = std::move(files);
    s.foldersParentId = 401;
    s.filesFolderId = 402;
    s.rootFolder = QStringLiteral("Campagnes");
    return s;
}

// The entries whose rules hold, in table order, for rules asked for the first time.
QList<E> holding(const Snapshot &s)
{
    // New for each call: with a shared object the roles of the first case would be kept and would
    // decide the later ones.
    FileSystemDrawerRules rules;
    QList<E> held;
    // Each row holds a pointer to a member function of the rules. Groups and their children are
    // asked separately and handlers play no part, so a child can be listed here while its group is
    // not.
    for (const FileSystemDrawerRow &row : ZTFileSystemDrawer::entries()) {
        if ((rules.*row.rule)(s))
            held.append(row.id);
    }
    return held;
}

// The entries' names, space-separated, in table order.
std::string drawerEntryNames(const QList<E> &entries)
{
    // Indexed by the numeric value of the entry, so the order must be that of the enum. The
    // assertion below compares only the number of names; two names in the wrong order would still
    // compile and give misleading results.
    static const char *const names[] = {"edit",
                                        "add",
                                        "duplicate",
                                        "moveCopy",
                                        "copyTo",
                                        "moveTo",
                                        "transfer",
                                        "upload",
                                        "download",
                                        "importExport",
                                        "dnaHistoryExport",
                                        "spreadsheetImport",
                                        "spreadsheetExport",
                                        "jsonImport",
                                        "jsonExport",
                                        "delete",
                                        "deleteFolder",
                                        "deleteFolderRecursive",
                                        "deleteFile",
                                        "deleteFiles",
                                        "management",
                                        "metadata",
                                        "users",
                                        "userGroups",
                                        "formulasTouchUp",
                                        "shopDuplicatesReport",
                                        "pdfTemplates",
                                        "formatPdfTemplates",
                                        "replaceTemplate"};
    static_assert(std::size(names) == kFileSystemDrawerEntryCount);
    std::string out;
    // A space goes before each name but the first, so edit and add give "edit add" and an empty
    // list gives an empty string, which is how a case says that nothing is offered.
    for (const E entry : entries)
        out += (out.empty() ? "" : " ") + std::string(names[static_cast<int>(entry)]);
    return out;
}

// Admin with an approval-locked tree under folder focus.
Snapshot approvalTree(QList<qint64> folders, bool lockRootSelected)
{
    Snapshot s = drawerSnapshot(kAdmin, FileSystemFocusMode::folders);
    s.selectedFolderIds = std::move(folders);
    s.foldersParentId = 401;
    s.lockedByApproval = true;
    // Passed in by the caller, not worked out from the ids, so the same folder can be tried both
    // as the lock's root and as an ordinary one.
    s.firstSelectedFolderIsApprovalRoot = lockRootSelected;
    return s;
}

// One situation and the complete list it should give. The whole string is compared, so an entry
// too many fails just like a missing one.
struct DrawerRuleCase
{
    const char *what;
    Snapshot snapshot;
    const char *shown;
};

TEST(FileSystemDrawerRules, EntriesOfferedBySelectionFocusRoleAndLocks)
{
    Snapshot readOnlyFile = filesIn402(kAdmin, {501});
    readOnlyFile.readOnly = true;
    Snapshot readOnlyNothing = drawerSnapshot(kAdmin, FileSystemFocusMode::folders);
    readOnlyNothing.readOnly = true;
    Snapshot readOnlyImpersonating = drawerSnapshot(kImpersonating, FileSystemFocusMode::folders);
    readOnlyImpersonating.readOnly = true;
    // Read together with the talkingBack snapshot: a running job takes Download away from the
    // admin, but not from someone impersonating.
    Snapshot impersonatingJob = drawerSnapshot(kImpersonating, FileSystemFocusMode::folders);
    impersonatingJob.talkingBack = true;
    Snapshot shopRoot = drawerSnapshot(kAdmin, FileSystemFocusMode::folders);
    shopRoot.rootFolder = QStringLiteral("Shop");
    Snapshot dnaList = filesIn402(kAdmin, {501});
    dnaList.isDnaRootFolder = true;
    Snapshot foldersOnly = drawerSnapshot(kAdmin, FileSystemFocusMode::folders);
    foldersOnly.selectedFolderIds = {401};
    // Differs from foldersOnly in the job alone, so comparing their two rows shows exactly what a
    // job takes away: Download and the delete entries with their group.
    Snapshot talkingBack = foldersOnly;
    talkingBack.talkingBack = true;
    Snapshot nothingListed = drawerSnapshot(kNoGroups, FileSystemFocusMode::files);
    // Zero stands for no folder whose files are listed. Under file focus this takes away Add,
    // which a user without groups has in folder 402.
    nothingListed.filesFolderId = 0;

    // The fullest list for a single file, and the one to compare other rows with. With two files,
    // for example, duplicate goes and deleteFile becomes deleteFiles.
    const char *const adminOneFile =
        "edit add duplicate moveCopy copyTo moveTo transfer upload download importExport "
        "spreadsheetExport jsonImport jsonExport delete deleteFile management metadata users "
        "userGroups formulasTouchUp pdfTemplates formatPdfTemplates replaceTemplate";
    // Names must follow the order of the drawer's table, since holding() collects them that way.
    // Some rows list a child without its group: the shop DNA list has formatPdfTemplates and
    // replaceTemplate but no pdfTemplates, because the group's own rule says no.
    const DrawerRuleCase cases[] = {
        {"read-only with a file selected: Transfer with Download only", readOnlyFile,
         "transfer download"},
        {"read-only with nothing selected: nothing", readOnlyNothing, ""},
        {"read-only while impersonating: Download with nothing selected", readOnlyImpersonating,
         "transfer download"},
        {"impersonating, nothing selected, a job talking back", impersonatingJob,
         "add transfer download"},
        {"admin, nothing selected under Shop: the folders' export and the shop report", shopRoot,
         "add importExport jsonExport management shopDuplicatesReport"},
        {"admin, one file", filesIn402(kAdmin, {501}), adminOneFile},
        {"admin, two files: Delete files, no Duplicate", filesIn402(kAdmin, {501, 502}),
         "edit add moveCopy copyTo moveTo transfer upload download importExport "
         "spreadsheetExport jsonImport jsonExport delete deleteFiles management metadata users "
         "userGroups formulasTouchUp pdfTemplates formatPdfTemplates replaceTemplate"},
        {"a manager: no move, copy, JSON or delete", filesIn402(kManager, {501}),
         "edit add duplicate transfer upload download importExport spreadsheetExport management "
         "metadata users userGroups formulasTouchUp pdfTemplates formatPdfTemplates "
         "replaceTemplate"},
        {"no groups: the plain entries only", filesIn402(kNoGroups, {501}),
         "edit add duplicate transfer upload download"},
        {"the shop DNA list: DNA history export hides PDF templates", dnaList,
         "edit add duplicate moveCopy copyTo moveTo transfer upload download importExport "
         "dnaHistoryExport spreadsheetExport jsonImport jsonExport delete deleteFile management "
         "metadata users userGroups formulasTouchUp formatPdfTemplates replaceTemplate"},
        {"folders without files: Replace template alone keeps PDF templates hidden", foldersOnly,
         "edit add duplicate transfer upload download importExport spreadsheetImport "
         "spreadsheetExport jsonImport jsonExport delete deleteFolder deleteFolderRecursive "
         "management metadata users userGroups replaceTemplate"},
        {"an approval-locked tree, one folder that is not the lock's root",
         approvalTree({403}, false),
         "importExport spreadsheetExport jsonExport delete deleteFolder deleteFolderRecursive"},
        {"the same with the lock's root selected: Edit", approvalTree({403}, true),
         "edit importExport spreadsheetExport jsonExport delete deleteFolder "
         "deleteFolderRecursive"},
        {"the same with two folders selected: Edit", approvalTree({403, 404}, false),
         "edit importExport spreadsheetExport jsonExport delete deleteFolder "
         "deleteFolderRecursive"},
        {"a job talking back: no delete entries, no Download", talkingBack,
         "edit add duplicate transfer upload importExport spreadsheetImport spreadsheetExport "
         "jsonImport jsonExport management metadata users userGroups replaceTemplate"},
        {"no folder's files listed: no Add under file focus", nothingListed, ""},
    };
    for (const DrawerRuleCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawerEntryNames(holding(c.snapshot)), std::string(c.shown));
    }
}

// A role is decided the first time its rule is asked and kept: groups taken away later change
// nothing of it; the selection still counts afresh.
TEST(FileSystemDrawerRules, RolesAreDecidedAtTheFirstAskAndKept)
{
    // Shared by all the steps below, since the test is about what it remembers.
    FileSystemDrawerRules rules;
    Snapshot admin = filesIn402(kAdmin, {501});
    EXPECT_TRUE(rules.shouldRenderCopyTo(admin));
    EXPECT_TRUE(rules.shouldRenderDeleteFile(admin));

    // A new rules object would refuse both entries for these roles, as the "no groups" row above
    // shows, so the two true results can only come from the earlier admin answers. The memory is
    // kept for each rule separately: Metadata, not asked before, is refused by the same object.
    Snapshot demoted = filesIn402(kNoGroups, {501});
    EXPECT_TRUE(rules.shouldRenderCopyTo(demoted));
    EXPECT_TRUE(rules.shouldRenderDeleteFile(demoted));
    // A rule asked first now decides with the groups of now.
    EXPECT_FALSE(rules.shouldRenderMetadata(demoted));
    // Folder 402 is still selected and the role is still remembered, so it is the missing file
    // alone that ends Copy to.
    demoted.selectedFileIds.clear();
    EXPECT_FALSE(rules.shouldRenderCopyTo(demoted));
}

// The shop report follows the root folder of each build (the application starts with none and
// enters the shop tree later), while its role is kept from the first asking like the others.
TEST(FileSystemDrawerRules, ShopReportFollowsTheRootFolderAndKeepsItsRole)
{
    // One build of the drawer: the roles and root folder at that moment, and what the two rules
    // should answer then.
    struct Step
    {
        FileSystemRoles roles;
        const char *root;
        bool report;
        bool management;
    };
    struct Case
    {
        const char *what;
        std::vector<Step> steps;
    };
    // The last two cases fix the order inside the rule: the role has to be decided even when the
    // root folder does not match. If the root were tested first and ended the rule there, the role
    // would stay open until the second step, so the demoted manager would lose the report and the
    // promoted user would gain it.
    const Case cases[] = {
        {"no root at the start, then the shop tree, then another tree",
         {{kAdmin, "", false, false},
          {kAdmin, "Shop", true, true},
          {kAdmin, "Campagnes", false, false},
          {kAdmin, "Shop", true, true}}},
        {"the shop's name is compared case-sensitively",
         {{kManager, "shop", false, false}, {kManager, "Shop", true, true}}},
        {"a manager demoted later keeps the report",
         {{kManager, "", false, false}, {kNoGroups, "Shop", true, true}}},
        {"a user without groups promoted later still has none",
         {{kNoGroups, "Campagnes", false, false}, {kAdmin, "Shop", false, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Created once for each case and kept through its steps, as the drawer keeps its rules
        // from one build to the next.
        FileSystemDrawerRules rules;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step &step = c.steps[i];
            Snapshot s = drawerSnapshot(step.roles, FileSystemFocusMode::folders);
            s.rootFolder = QString::fromUtf8(step.root);
            EXPECT_EQ(rules.shouldRenderShopDuplicatesReport(s), step.report);
            // Nothing is selected in any step, so no other entry under Management holds and the
            // group comes and goes with the report.
            EXPECT_EQ(rules.shouldRenderManagement(s), step.management);
        }
    }
}

// The drawer built again after the shop tree was entered lists the report under Management, and
// a manager's menu icon, which nothing else enables here, turns on with it.
TEST(ZTFileSystemDrawer, ShopReportAppearsOnceTheShopTreeIsEntered)
{
    ZTFileSystemDrawer drawer;
    // The only handler registered, because build leaves out entries without one. The handler
    // itself is never run here.
    drawer.setHandler(E::shopDuplicatesReport, [](const SharedText &) {});
    const SharedText &texts = CorvaneText::of(ZTTextLanguage::en);
    // Checks the parent as well as the child, so a report placed under another group would not
    // count.
    const auto reportIn = [](const FileSystemDrawerContent &content) {
        for (const FileSystemDrawerItem &item : content.items) {
            for (const FileSystemDrawerItem &child : item.children) {
                if (item.id == E::management && child.id == E::shopDuplicatesReport)
                    return true;
            }
        }
        return false;
    };
    Snapshot s = drawerSnapshot(kManager, FileSystemFocusMode::folders);
    // This first build already settles the manager's role, although the root folder does not match
    // yet. Only the root folder changes before the second build, so it alone explains the new
    // result.
    EXPECT_FALSE(reportIn(drawer.build(s, texts)));
    EXPECT_FALSE(drawer.shouldRenderMenuIconEnabled(s));
    s.rootFolder = QStringLiteral("Shop");
    EXPECT_TRUE(reportIn(drawer.build(s, texts)));
    EXPECT_TRUE(drawer.shouldRenderMenuIconEnabled(s));
}

TEST(FileSystemDrawerRules, MenuIconNeedsMoreThanEditAddDuplicateOrTransfer)
{
    struct Case
    {
        const char *what;
        Snapshot snapshot;
        bool enabled;
    };
    Snapshot impersonatingFile = filesIn402(kImpersonating, {501});
    // The first row is the limit: in the table above the same snapshot also gives Upload and
    // Download, so the children of Transfer do not turn the icon on either. Each of the other rows
    // has at least one entry beyond those.
    const Case cases[] = {
        {"no groups, one file: Edit, Add, Duplicate, Transfer", filesIn402(kNoGroups, {501}),
         false},
        {"a developer with nothing selected", drawerSnapshot(kAdmin, FileSystemFocusMode::files),
         true},
        {"a manager with a file: Management", filesIn402(kManager, {501}), true},
        {"impersonating with a file: Delete file", impersonatingFile, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One object for the whole loop would keep the first row's missing groups and turn off the
        // rows that follow.
        FileSystemDrawerRules rules;
        EXPECT_EQ(rules.shouldRenderMenuIconEnabled(c.snapshot), c.enabled);
    }
}

// One menu line in a form that can be compared: depth 0 is the top level, 1 an entry inside a
// group. The defaulted comparison lets a whole list be checked at once, captions included.
struct DrawerLine
{
    E id;
    QString caption;
    int depth;
    bool operator==(const DrawerLine &) const = default;
};

// Puts each group directly before its children, so Transfer at depth 0 is followed by Download at
// depth 1. Deeper levels would not be seen.
QList<DrawerLine> drawerLines(const FileSystemDrawerContent &content)
{
    QList<DrawerLine> lines;
    for (const FileSystemDrawerItem &item : content.items) {
        lines.append({item.id, item.caption, 0});
        for (const FileSystemDrawerItem &child : item.children)
            lines.append({child.id, child.caption, 1});
    }
    return lines;
}

// Each handler notes its own id in the list, which must therefore live as long as the handlers can
// be called. The id is copied into the lambda because the row is only a loop variable. Groups are
// passed in as well, but the drawer does not keep a handler for them.
void registerAllDrawerHandlers(ZTFileSystemDrawer &drawer, QList<E> *called)
{
    for (const FileSystemDrawerRow &row : ZTFileSystemDrawer::entries())
        drawer.setHandler(row.id,
                          [called, id = row.id](const SharedText &) { called->append(id); });
}

TEST(FileSystemDrawer, BuildsTheShownEntriesUnderTheirGroupsWithCaptions)
{
    QList<E> called;
    ZTFileSystemDrawer drawer;
    registerAllDrawerHandlers(drawer, &called);
    EXPECT_FALSE(drawer.hasHandler(E::delete_)); // a group takes no handler

    Snapshot shops = filesIn402(kAdmin, {501, 502});
    shops.isDnaRootFolder = true;
    // Without a selected folder the menu is shorter than the table's two-file row: Upload, the
    // spreadsheet export and the JSON import are missing. The DNA history export is absent too,
    // although this is the shop DNA list, and PDF templates is shown.
    shops.selectedFolderIds.clear();
    const FileSystemDrawerContent nl = drawer.build(shops, CorvaneText::of(ZTTextLanguage::nl));
    EXPECT_EQ(nl.state, FileSystemDrawerContent::State::menu);
    // Captions depend on the snapshot as well as the language: the shop DNA list speaks of shops
    // in Add and Delete files, and the JSON export names files here but folders in the second
    // build below.
    const QList<DrawerLine> expected = {
        {E::edit, u"Bewerken"_qs, 0},
        {E::add, u"Maak winkel"_qs, 0},
        {E::moveCopy, u"Verplaatsen/Kopiëren"_qs, 0},
        {E::copyTo, u"Kopiëren naar ..."_qs, 1},
        {E::moveTo, u"Verplaatsen naar ..."_qs, 1},
        {E::transfer, u"Overdracht"_qs, 0},
        {E::download, u"Download"_qs, 1},
        {E::importExport, u"Importeren/Exporteren"_qs, 0},
        {E::jsonExport, u"JSON exporteren (Bestanden)"_qs, 1},
        {E::delete_, u"Verwijderen"_qs, 0},
        {E::deleteFiles, u"Verwijder winkels"_qs, 1},
        {E::management, u"Beheer"_qs, 0},
        {E::metadata, u"Metadata"_qs, 1},
        {E::users, u"Gebruikers"_qs, 1},
        {E::userGroups, u"Gebruikersgroepen"_qs, 1},
        {E::formulasTouchUp, u"Update formules"_qs, 1},
        {E::pdfTemplates, u"PDF templates"_qs, 0},
        {E::formatPdfTemplates, u"Format"_qs, 1},
        {E::replaceTemplate, u"Template vervangen"_qs, 1},
    };
    EXPECT_EQ(drawerLines(nl), expected);

    Snapshot folders = drawerSnapshot(kAdmin, FileSystemFocusMode::folders);
    // The same drawer is built again in another language: texts are given to each build and not
    // kept from the one before. The roles are unchanged, so the remembered decisions do not affect
    // the result.
    const FileSystemDrawerContent en = drawer.build(folders, CorvaneText::of(ZTTextLanguage::en));
    const QList<DrawerLine> folderLines = {{E::add, u"Add folder"_qs, 0},
                                           {E::importExport, u"Import/Export"_qs, 0},
                                           {E::jsonExport, u"JSON export (Folders)"_qs, 1}};
    EXPECT_EQ(drawerLines(en), folderLines);
    // Item 1 is Import/Export and its first child the JSON export. Finding just that id in the
    // list afterwards proves two things: the item carries the handler registered for it, and
    // neither build ran a handler.
    en.items.at(1).children.at(0).handler(CorvaneText::of(ZTTextLanguage::en));
    EXPECT_EQ(called, QList<E>{E::jsonExport});
}

TEST(FileSystemDrawer, EntriesWithoutHandlersStayOutAndSoDoEmptyGroups)
{
    ZTFileSystemDrawer drawer;
    // Does nothing, since only the presence of a handler matters to this test.
    const auto noop = [](const SharedText &) {};
    drawer.setHandler(E::edit, noop);
    drawer.setHandler(E::download, noop);
    drawer.setHandler(E::deleteFile, noop);
    const CorvaneText &en = CorvaneText::of(ZTTextLanguage::en);
    // For this snapshot the rules also allow Add, Copy to, Metadata and more, but none of these
    // has a handler. Import/Export and Management therefore have no child left and go too, while
    // Transfer and Delete each stay for the one child that can be used.
    const QList<DrawerLine> lines = {{E::edit, u"Edit"_qs, 0},
                                     {E::transfer, u"Transfer"_qs, 0},
                                     {E::download, u"Download"_qs, 1},
                                     {E::delete_, u"Delete"_qs, 0},
                                     {E::deleteFile, u"Delete file"_qs, 1}};
    EXPECT_EQ(drawerLines(drawer.build(filesIn402(kAdmin, {501}), en)), lines);

    Snapshot signedOut = filesIn402(kAdmin, {501});
    // The roles, the selection and the handlers are those of the menu just built, so being signed
    // out is enough to keep the drawer from opening.
    signedOut.signedIn = false;
    EXPECT_EQ(drawer.build(signedOut, en).state, FileSystemDrawerContent::State::notOpen);
    Snapshot busy = filesIn402(kAdmin, {501});
    busy.busy = true;
    // Being busy is different from being signed out: the drawer still has its header, but no entry
    // can be chosen until a later build.
    const FileSystemDrawerContent header = drawer.build(busy, en);
    EXPECT_EQ(header.state, FileSystemDrawerContent::State::headerOnly);
    EXPECT_TRUE(header.items.empty());
}

} // namespace
} // namespace zt
