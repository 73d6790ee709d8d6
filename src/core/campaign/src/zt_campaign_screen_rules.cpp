/*
 * Condenses the campaign model and its services into one set of plain facts, then derives from
 * those facts what the campaign screen shows. The rules are pure predicates over the facts, and
 * several build on one another, so a changed condition can reach buttons, drawer entries and
 * warnings alike. The drawer and the row of buttons ask the same rules but serve different
 * situations: the row stays empty while the user is impersonating. Captions, icons, filter
 * options, tints and form settings are worked out here as values, without touching any widget.
 * Facts are a snapshot, so they have to be gathered again after the model changes.
 */
#include "core/campaign/zt_campaign_screen_rules.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

// A missing type counts as neither kind, and the comparison is case-sensitive.
bool isLayoutOrBlocks(const std::optional<QString> &fileType)
{
    return fileType && (*fileType == u"penrova" || *fileType == u"blocks");
}

// Zero stands both for no folder and for a folder without an id, which lets the rules test a plain
// number.
qint64 idOrZero(const RecordPtr<CorvaneFolder> &folder)
{
    return folder ? folder->id.value_or(0) : 0;
}

bool hasDefinition(const MetadataDefinitionsStore *definitions, const QString &name)
{
    return definitions && !name.isEmpty() && definitions->findByName(name);
}

} // namespace

// User, files, folders, definitions and configuration may each be null; the facts that depend on a
// missing one keep their initial values. The model itself is read unconditionally.
ZTCampaignFacts ZTCampaignFacts::of(const ZTCampaignModel &model, const SharedText &texts)
{
    ZTCampaignFacts f;
    const ZTCampaignServices &s = model.services();
    const ZTUserInfoModel *user = s.userInfo;
    const FilesStore *files = s.files;
    const FoldersStore *folders = s.folders;
    const MetadataDefinitionsStore *definitions = s.definitions;
    const ZTCustomerConfiguration *configuration = s.configuration;

    if (user) {
        f.impersonating = !user->isNotImpersonating();
        f.manager = user->isManager();
        f.managerGroup = user->isValidForUserGroups({UserGroup::manager}, false);
        f.uploader = user->isUploader();
        f.uploaderGroup = user->isValidForUserGroups({UserGroup::uploader}, false);
        f.campaignGroup = user->isCampaign();
        f.managerActingForStores = user->isImpersonatingManagerForDnaFilialen();
        // The link sources are built from the files store, so without it the user's DNA validity
        // and closed date stay at their initial values.
        if (s.files) {
            const ZTDnaLinkSources sources = dnaLinkSourcesOf(*s.files, s.folders, &model);
            f.validDnaUser = user->isValidDnaUser(sources);
            f.closedDate = user->dnaClosedDate(sources);
        }
    }

    f.pushing = model.isPushing();
    f.busy = model.isBusy();
    f.published = model.isPublished();
    f.approved = model.isApproved();
    f.lockedByApproval = model.isLockedByApproval();
    f.orderFolderClosed = model.isOrderFolderClosed();
    f.filiaalOpen = model.filiaalOpen();
    f.filiaalCheckFailed = model.isFiliaalCheckFailed();
    f.storeUser = model.isUser();
    f.canUploadList = model.canUploadList();
    f.canUploadMedia = model.canUploadMedia();
    f.yearSelected = static_cast<bool>(model.yearFolder());
    f.weekId = idOrZero(model.weekFolder());
    f.weekActive = model.weekFolder() && model.weekFolder()->active;
    // Negative ids are raised to 0, so -3 reads as no order folder. That keeps the tests "> 0" and
    // "!= 0" on this fact equivalent in the rules below.
    f.orderFolderId = std::max<qint64>(0, idOrZero(model.userOrderFolder()));
    f.yearCount = int(model.yearFolders().size());
    f.metadataStatus = model.getCampaignManagerConnectedMetadataStatus(texts);

    if (configuration) {
        f.distributionField1 = configuration->metaCampaignDistributionFilterField1();
        f.distributionField2 = configuration->metaCampaignDistributionFilterField2();
        f.importVariable = configuration->importDefinitionCampaignVariable();
        f.importProduction = configuration->importDefinitionCampaignProduction();
        f.foldersVisibleForUsers = configuration->campaignFoldersVisibleForUsers();
        f.viewOrderedDefinition =
            hasDefinition(definitions, configuration->metaCampaignViewOrderedItemsFilterField());
        // These two lookups use the field names copied from the configuration above, so they must
        // stay after those assignments.
        f.distributionDefinition1 = hasDefinition(definitions, f.distributionField1);
        f.distributionDefinition2 = hasDefinition(definitions, f.distributionField2);
        if (folders) {
            const RecordPtr<CorvaneFolder> shop = folders->findByName(configuration->folderShop());
            f.shopFolderActive = shop && shop->active;
            f.helpFolderPresent =
                static_cast<bool>(folders->findByName(configuration->folderHelp()));
        }
        const QString abroad = configuration->metaCampaignWeekAbroadToggle();
        // The definition ends up null when the store is missing, the name is empty or nothing is
        // found. It is dereferenced below, so both it and the week folder are tested first.
        if (const auto definition =
                definitions && !abroad.isEmpty() ? definitions->findByName(abroad) : nullptr;
            definition && model.weekFolder())
            f.abroadToggleAttached = model.weekFolder()->hasMetadataDefinitionId(*definition);
    }
    // The model counts its filters from 0 while the facts and distributionFilterWidget count from
    // 1: index 0 fills distributionValues1, index 1 distributionValues2. A filter without keys
    // counts as having no values.
    for (int i = 0; i < 2; ++i) {
        const ZTCampaignDistributionFilterModel *filter = model.distributionFilterModel(i);
        (i == 0 ? f.distributionValues1 : f.distributionValues2) =
            filter && !filter->keys().isEmpty();
    }
    // Week id 0 means no week, so the store is not asked for children of a parent that does not
    // exist.
    if (files && f.weekId != 0)
        f.weekHasFiles = files->hasRecordsWithParent(f.weekId);
    if (folders) {
        const std::optional<qint64> yearId =
            model.yearFolder() ? model.yearFolder()->id : std::optional<qint64>{};
        // One inactive folder is enough for the archived toggle, so the search stops at the first.
        // Without a year folder the lookup receives an empty parent id.
        for (const RecordPtr<CorvaneFolder> &folder : folders->findByParentId(yearId)) {
            if (!folder->active) {
                f.inactiveFolderUnderYear = true;
                break;
            }
        }
    }
    return f;
}

namespace ZTCampaignRules {

// Besides producing a warning line, this withholds createPackage, so a changed condition here also
// changes who can create packages.
bool invalidManagerWarning(const ZTCampaignFacts &f)
{
    return !f.busy && f.managerGroup && f.validDnaUser && !f.impersonating &&
           !f.managerActingForStores;
}

bool createPackage(const ZTCampaignFacts &f)
{
    return f.manager && !invalidManagerWarning(f);
}

// Needs an unpublished week where unpublish needs a published one, so the two cannot show
// together. A week without files cannot be published.
bool publish(const ZTCampaignFacts &f)
{
    return f.manager && !f.published && f.yearAndActiveWeek() && f.weekHasFiles;
}

bool unpublish(const ZTCampaignFacts &f)
{
    // Rests on impersonation and not on the manager role, unlike publish, approve and disapprove.
    // An approved week has to lose its approval before this shows.
    return f.impersonating && f.published && !f.approved && f.yearAndActiveWeek();
}

// Asks for a selected week but, unlike publish, sets no condition of its own on the week being
// active.
bool approve(const ZTCampaignFacts &f)
{
    return f.manager && !f.approved && !f.lockedByApproval && f.published && f.yearSelected &&
           f.weekSelected();
}

// Three export and package rules hang on this one: productionPackage equals it and exportToShop
// narrows it, so tightening it hides those exports as well.
bool disapprove(const ZTCampaignFacts &f)
{
    return f.impersonating && f.manager && f.lockedByApproval && f.yearAndActiveWeek();
}

bool productionPackage(const ZTCampaignFacts &f)
{
    return disapprove(f);
}

bool exportToShop(const ZTCampaignFacts &f)
{
    return disapprove(f) && f.shopFolderActive;
}

// Works without impersonation, which makes it the one export that can also appear in
// campaignRowButtons.
bool exportManagerInfo(const ZTCampaignFacts &f)
{
    return f.manager && f.lockedByApproval;
}

bool uploadList(const ZTCampaignFacts &f)
{
    return f.manager && f.canUploadList;
}

// Narrows uploadList, so the variable list cannot be offered where the ordinary list is not.
bool uploadListVariable(const ZTCampaignFacts &f)
{
    return uploadList(f) && !f.importVariable.isEmpty();
}

bool uploadMedia(const ZTCampaignFacts &f)
{
    return (f.manager || f.uploader) && f.canUploadMedia;
}

bool uploadListProduction(const ZTCampaignFacts &f)
{
    return f.impersonating && f.yearAndActiveWeek() && !f.importProduction.isEmpty();
}

bool syncProductionFields(const ZTCampaignFacts &f)
{
    return f.impersonating && f.yearAndActiveWeek() && f.published;
}

// A group's condition is the "or" of its entries' conditions. Keep the two in step when adding an
// entry: campaignDrawerItems drops an entry whose group is hidden. Leaving out a default case lets
// compilers warn about an enumerator that is not handled.
bool shows(ZTCampaignAction action, const ZTCampaignFacts &f)
{
    using A = ZTCampaignAction;
    switch (action) {
    case A::createPackage:
        return createPackage(f);
    case A::package:
        return publish(f) || unpublish(f) || approve(f) || disapprove(f);
    case A::publish:
        return publish(f);
    case A::unpublish:
        return unpublish(f);
    case A::approve:
        return approve(f);
    case A::disapprove:
        return disapprove(f);
    case A::upload:
        return uploadList(f) || uploadListVariable(f) || uploadMedia(f);
    case A::uploadList:
        return uploadList(f);
    case A::uploadListVariable:
        return uploadListVariable(f);
    case A::uploadMedia:
        return uploadMedia(f);
    case A::synchronize:
        return uploadListProduction(f) || syncProductionFields(f);
    case A::uploadListProduction:
        return uploadListProduction(f);
    case A::syncProductionFields:
        return syncProductionFields(f);
    case A::exportGroup:
        return productionPackage(f) || exportToShop(f) || exportManagerInfo(f);
    case A::exportProductionPackage:
        return productionPackage(f);
    case A::exportToShop:
        return exportToShop(f);
    case A::exportManagerInfo:
        return exportManagerInfo(f);
    }
    return false;
}

bool fileDownloadIcon(const ZTCampaignFacts &f)
{
    return f.impersonating || f.manager;
}

// A manager who is also a valid DNA user gets the icon only while impersonating; without that
// validity, impersonation makes no difference.
bool itemInfoIconForManager(const ZTCampaignFacts &f)
{
    return f.manager && (!f.validDnaUser || f.impersonating);
}

// Also decides whether the metadata form is editable and feeds the edit and duplicate filters, so
// loosening it opens all of those at once.
bool editForManager(const ZTCampaignFacts &f)
{
    return f.manager && !f.published && !f.lockedByApproval && (!f.validDnaUser || f.impersonating);
}

bool orderListWidgetsForUser(const ZTCampaignFacts &f)
{
    return f.storeUser && f.published && !f.lockedByApproval && f.validDnaUser;
}

// Same condition as userOrderDisapproveButton: the order folder must be closed while the week
// itself is still neither approved nor locked.
bool copyToOtherOrderButton(const ZTCampaignFacts &f)
{
    return f.published && !f.approved && f.orderFolderClosed && !f.lockedByApproval &&
           f.filiaalOpen;
}

bool dnaLinkSelectorManager(const ZTCampaignFacts &f)
{
    return (f.impersonating || f.manager) && f.published;
}

// Managers and impersonating users need just a published week. Everyone else also needs the
// configured filter definition to exist and the store to be open.
bool viewOrderedItemsButton(const ZTCampaignFacts &f)
{
    return dnaLinkSelectorManager(f) || (f.viewOrderedDefinition && f.published && f.filiaalOpen);
}

bool orderedItemsDropdown(const ZTCampaignFacts &f)
{
    return viewOrderedItemsButton(f) && f.orderFolderId > 0;
}

// Filters are numbered 1 and 2; another number gives false. Both the definition and at least one
// value must exist, or there would be nothing to choose from.
bool distributionFilterWidget(const ZTCampaignFacts &f, int filter)
{
    return filter == 1 ? f.distributionDefinition1 && f.distributionValues1
                       : filter == 2 && f.distributionDefinition2 && f.distributionValues2;
}

// Layout and blocks files pass whatever editForManager says. Duplicating is stricter and requires
// both conditions, so a published week's layout passes the edit filter but not the duplicate
// filter.
bool itemEditFilter(const ZTCampaignFacts &f, const std::optional<QString> &fileType)
{
    return editForManager(f) || isLayoutOrBlocks(fileType);
}

bool itemDuplicateFilter(const ZTCampaignFacts &f, const std::optional<QString> &fileType)
{
    return editForManager(f) && isLayoutOrBlocks(fileType);
}

// With order folder 0 and week 12, a valid store user gets 0, while a manager acting for stores
// falls back to 12. The first test has to come first, because it keeps plain store users from
// falling back to the week's folder.
qint64 folderForList(const ZTCampaignFacts &f)
{
    if (!f.impersonating && !f.manager && f.validDnaUser)
        return f.orderFolderId;
    if (f.managerActingForStores)
        return f.orderFolderId != 0 ? f.orderFolderId : f.weekId;
    return f.weekId;
}

// Same audience as weekSelector, but hidden with a single year because there is nothing to switch
// to.
bool yearSelector(const ZTCampaignFacts &f)
{
    return (f.manager || f.uploader || f.foldersVisibleForUsers) && f.yearCount > 1;
}

bool weekSelector(const ZTCampaignFacts &f)
{
    return f.manager || f.uploader || f.foldersVisibleForUsers;
}

// Offered only when the year holds an inactive folder, since the toggle would otherwise change
// nothing in the list.
bool archivedWeeksToggle(const ZTCampaignFacts &f)
{
    return !f.busy && !f.pushing && f.managerGroup && f.inactiveFolderUnderYear;
}

bool abroadStoresToggle(const ZTCampaignFacts &f)
{
    return f.weekSelected() && f.abroadToggleAttached && f.weekActive && f.manager;
}

// The exact counterpart of userOrderDisapproveButton: an open order folder shows this one, a
// closed one shows the other, and the remaining conditions are identical. Change both together, or
// a store could see neither or both.
bool userOrderApproveButton(const ZTCampaignFacts &f)
{
    return f.published && !f.approved && !f.orderFolderClosed && !f.lockedByApproval &&
           f.filiaalOpen;
}

bool userOrderDisapproveButton(const ZTCampaignFacts &f)
{
    return f.published && !f.approved && f.orderFolderClosed && !f.lockedByApproval &&
           f.filiaalOpen;
}

bool listFilter(const ZTCampaignFacts &f)
{
    return f.weekSelected() && f.weekHasFiles;
}

bool dnaMissingWarning(const ZTCampaignFacts &f)
{
    return !f.busy && !f.manager && !f.uploader && f.campaignGroup && !f.validDnaUser;
}

bool renderingAnyWarnings(const ZTCampaignFacts &f)
{
    return dnaMissingWarning(f) || invalidManagerWarning(f);
}

} // namespace ZTCampaignRules

// The group entries have captions of their own. A value outside the enumeration gives an empty
// text, whereas campaignActionIcon falls back to the campaign icon.
QString campaignActionCaption(ZTCampaignAction action, const SharedText &texts)
{
    using A = ZTCampaignAction;
    switch (action) {
    case A::createPackage:
        return texts.campaignCreatePackage();
    case A::package:
        return texts.campaignPackageGroup();
    case A::publish:
        return texts.campaignPublishPackage();
    case A::unpublish:
        return texts.campaignUnpublish();
    case A::approve:
        return texts.campaignApprove();
    case A::disapprove:
        return texts.campaignDisapprovePackage();
    case A::upload:
        return texts.campaignUploadGroup();
    case A::uploadList:
        return texts.campaignUploadList();
    case A::uploadListVariable:
        return texts.campaignUploadListVariable();
    case A::uploadMedia:
        return texts.campaignUploadMedia();
    case A::synchronize:
        return texts.campaignSynchronize();
    case A::uploadListProduction:
        return texts.campaignUploadListProduction();
    case A::syncProductionFields:
        return texts.campaignSyncProductionFields();
    case A::exportGroup:
        return texts.campaignExportGroup();
    case A::exportProductionPackage:
        return texts.campaignExportProductionPackage();
    case A::exportToShop:
        return texts.campaignExportToShop();
    case A::exportManagerInfo:
        return texts.campaignExportManagerInfo();
    }
    return {};
}

ZTIcons campaignActionIcon(ZTCampaignAction action)
{
    using A = ZTCampaignAction;
    switch (action) {
    case A::createPackage:
        return ZTControlIcons::plus;
    case A::package:
        return ZTAppIcons::campaign;
    case A::publish:
    case A::unpublish:
        return ZTAppIcons::lockClose;
    case A::approve:
        return ZTControlIcons::ok;
    case A::disapprove:
        return ZTControlIcons::notOk;
    case A::upload:
    case A::uploadList:
    case A::uploadListVariable:
    case A::uploadMedia:
        return ZTFileIcons::fileUpload;
    case A::synchronize:
    case A::uploadListProduction:
    case A::syncProductionFields:
        return ZTAppIcons::metadata;
    case A::exportGroup:
    case A::exportProductionPackage:
    case A::exportToShop:
    case A::exportManagerInfo:
        return ZTFileIcons::export_;
    }
    return ZTAppIcons::campaign;
}

// Walks the fixed table once, opening a top-level item for each visible group and hanging the
// visible entries that follow under it. With only uploadList allowed, the result is the upload
// group with that single child.
std::vector<ZTCampaignDrawerItem> campaignDrawerItems(const ZTCampaignFacts &f,
                                                      const SharedText &texts)
{
    using A = ZTCampaignAction;
    // The drawer's order: the create entry alone, then each group and its entries.
    static constexpr struct
    {
        A action;
        bool group;
    } rows[] = {
        {A::createPackage, false},
        {A::package, true},
        {A::publish, false},
        {A::unpublish, false},
        {A::approve, false},
        {A::disapprove, false},
        {A::upload, true},
        {A::uploadList, false},
        {A::uploadListVariable, false},
        {A::uploadMedia, false},
        {A::synchronize, true},
        {A::uploadListProduction, false},
        {A::syncProductionFields, false},
        {A::exportGroup, true},
        {A::exportProductionPackage, false},
        {A::exportToShop, false},
        {A::exportManagerInfo, false},
    };
    std::vector<ZTCampaignDrawerItem> items;
    bool inGroup = false;
    // Position in the table links an entry to its group, so inGroup remembers whether the latest
    // group was shown. createPackage stands at the top level without being a group and leaves the
    // flag false.
    for (const auto &row : rows) {
        const bool shown = ZTCampaignRules::shows(row.action, f);
        ZTCampaignDrawerItem item{row.action,
                                  campaignActionIcon(row.action),
                                  campaignActionCaption(row.action, texts),
                                  {}};
        if (row.group || row.action == A::createPackage) {
            // A hidden group's entries are all hidden too.
            inGroup = row.group && shown;
            if (shown)
                items.push_back(std::move(item));
        } else if (shown && inGroup) {
            // back() is valid here because inGroup is set only when a group was shown, and that
            // group has just been pushed.
            items.back().children.push_back(std::move(item));
        }
    }
    return items;
}

// Builds the buttons for users who are not impersonating, so actions that require impersonation,
// such as unpublish and disapprove, cannot appear here. The second value of each entry marks the
// button as held.
QList<ZTCampaignRowButton> campaignRowButtons(const ZTCampaignFacts &f)
{
    using A = ZTCampaignAction;
    namespace R = ZTCampaignRules;
    QList<ZTCampaignRowButton> buttons;
    if (f.impersonating)
        return buttons; // the week actions are the drawer's then
    // Applies to publish, approve and the manager export. The create and upload buttons are added
    // with false, so they are not held while the model is busy or no week is selected.
    const bool held = f.busy || f.pushing || !f.weekSelected();
    if (R::createPackage(f))
        buttons.append({A::createPackage, false});
    if (R::uploadList(f))
        buttons.append({A::uploadList, false});
    if (R::uploadListVariable(f))
        buttons.append({A::uploadListVariable, false});
    if (R::uploadMedia(f))
        buttons.append({A::uploadMedia, false});
    if (R::publish(f))
        buttons.append({A::publish, held || f.lockedByApproval});
    if (R::approve(f))
        buttons.append({A::approve, held || !f.published});
    if (R::exportManagerInfo(f))
        buttons.append({A::exportManagerInfo, held || !f.published});
    return buttons;
}

QString campaignCaption(bool managerGroup, const SharedText &texts)
{
    return managerGroup ? texts.campaignPackages() : texts.campaignPackageGroup();
}

// Collects every line that applies, then drops blanks, sorts and removes duplicates. The order of
// the tests therefore has no effect on the order of the result.
QStringList campaignWarnings(const ZTCampaignFacts &f, const SharedText &texts)
{
    namespace R = ZTCampaignRules;
    const bool quiet = !f.busy && !f.pushing;
    // Store users are those in the campaign group who are neither manager nor uploader; this is
    // the same audience as in dnaMissingWarning.
    const bool storeSide = !f.manager && !f.uploader && f.campaignGroup;
    QStringList lines;
    if (quiet && storeSide && !f.filiaalOpen) {
        // A failed check names no date: the store may well be open.
        lines.append(f.filiaalCheckFailed ? texts.campaignShopCheckFailed()
                                          : texts.campaignShopClosed(f.closedDate));
    }
    if (quiet && storeSide && !f.validDnaUser)
        lines.append(texts.campaignDnaMissing());
    if (quiet && R::invalidManagerWarning(f))
        lines.append(texts.campaignInvalidManager());
    if (quiet && f.uploaderGroup && f.validDnaUser && !f.impersonating)
        lines.append(texts.campaignInvalidUploader());
    // Not tied to quiet, so this line stays while the model is busy or pushing.
    if (storeSide && f.yearSelected && !f.weekSelected())
        lines.append(texts.campaignNoActivePackage());
    // The status can hold several lines. Splitting them lets each one be sorted and matched
    // against duplicates by itself; an empty status splits into one empty line, which the next
    // step removes.
    if (quiet && f.managerGroup)
        lines.append(f.metadataStatus.split(u'\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) { return line.trimmed().isEmpty(); }),
                lines.end());
    std::sort(lines.begin(), lines.end()); // code-unit order
    // unique only removes equal neighbours, so it depends on the sort before it.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// Returns the colour as 0xAARRGGBB, or nothing without an order folder, so such rows stay
// untinted.
std::optional<quint32> campaignRowTint(bool hasOrderFolder, bool ordered)
{
    if (!hasOrderFolder)
        return std::nullopt;
    const quint32 rgb = ordered ? 0x198754u : 0xDC3545u;
    // 5 % of full opacity, rounded as a colour's alpha channel is.
    const quint32 alpha = quint32(255 * 0.05 + 0.5);
    return (alpha << 24) | rgb;
}

// Takes the keys by value, so sorting and removing duplicates leaves the caller's list alone. If
// current is not among the keys, no option is marked as chosen.
QList<ZTCampaignFilterOption> campaignFilterOptions(QStringList keys, const QString &current,
                                                    const SharedText &texts)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QList<ZTCampaignFilterOption> options{
        {QString(), texts.campaignFilterEverything(), current.isEmpty()}};
    for (const QString &key : std::as_const(keys)) {
        // The empty key already stands for the "everything" option at the front, so an empty value
        // among the keys must not add a second one.
        if (!key.isEmpty())
            options.append({key, key, key == current});
    }
    return options;
}

// The flag tells whether a filter is set. A current value of "north" gives "North" with true; only
// the first character is changed.
ZTCampaignFilterFace campaignFilterFace(const QString &current, const SharedText &texts)
{
    if (current.isEmpty())
        return {texts.campaignFilterEverything(), false};
    return {current.left(1).toUpper() + current.mid(1), true};
}

// Keeps "name" first, then the view type's own exclusions in their given order, then the order
// definitions by sort key. Names that occur in more than one source are not merged.
QStringList campaignExcludedFieldNames(const QStringList &viewTypeExcluded,
                                       const QList<RecordPtr<CorvaneMetadataDefinition>> &orderDefs)
{
    QStringList names{u"name"_s};
    names.append(viewTypeExcluded);
    QList<RecordPtr<CorvaneMetadataDefinition>> shown;
    for (const RecordPtr<CorvaneMetadataDefinition> &d : orderDefs) {
        // Null and inactive definitions and those of input type FileLink are not added to the
        // exclusions here.
        if (d && d->active && d->inputType != u"FileLink")
            shown.append(d);
    }
    const auto sortKey = [](const RecordPtr<CorvaneMetadataDefinition> &d) {
        // A definition without a sort key is placed by its name, so names and sort keys are
        // compared in one text order.
        return d->sortKey.value_or(d->name);
    };
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const auto &a, const auto &b) { return sortKey(a) < sortKey(b); });
    for (const RecordPtr<CorvaneMetadataDefinition> &d : std::as_const(shown))
        names.append(d->name);
    return names;
}

// An empty result means the action has no upload face. The two production actions differ from the
// ordinary uploads in both icon and flag.
std::optional<ZTCampaignUploadFace> campaignUploadFace(ZTCampaignAction action,
                                                       const SharedText &texts)
{
    switch (action) {
    case ZTCampaignAction::uploadList:
    case ZTCampaignAction::uploadListVariable:
    case ZTCampaignAction::uploadMedia:
        return ZTCampaignUploadFace{campaignActionCaption(action, texts), ZTControlIcons::plus,
                                    false};
    case ZTCampaignAction::uploadListProduction:
    case ZTCampaignAction::syncProductionFields:
        return ZTCampaignUploadFace{campaignActionCaption(action, texts), ZTControlIcons::notOk,
                                    true};
    default:
        return std::nullopt;
    }
}

// Gives an empty text to users without the download icon. Otherwise any order folder id other than
// 0 selects the store-specific label, and 0 the general one.
QString campaignPackageKind(const ZTCampaignFacts &f)
{
    if (!ZTCampaignRules::fileDownloadIcon(f))
        return {};
    return f.orderFolderId != 0 ? u"Filiaal specifiek"_s : u"Algemeen pakket"_s;
}

// The exclusions are set only when editing is off; an editable form keeps the context's initial
// excludedFields.
ZTPenrovaMetadataFormContext campaignMetadataFormContext(const ZTCampaignFacts &f)
{
    ZTPenrovaMetadataFormContext c;
    c.editable = ZTCampaignRules::editForManager(f);
    if (!c.editable)
        c.excludedFields = {u"name"_s, u"active"_s, u"sortKey"_s, u"fileType"_s,
                            u"campaignItemFileLink"_s};
    return c;
}

} // namespace zt
