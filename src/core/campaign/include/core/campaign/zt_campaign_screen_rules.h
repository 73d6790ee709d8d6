#pragma once

#include "core/penrova/zt_penrova_metadata_form_context.h"
#include "core/stores/i_record_provider.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the campaign screen offers, as pure functions of one snapshot: the drawer's entries, the
// button row, the toolbar, the warnings, the row tint, the list's edit and duplicate filters and
// the folder the list shows. The rules only shape what is offered; the server refuses what a
// role may not do.
namespace zt {

class ZTCampaignModel;
class ZTCustomerConfiguration;
class ZTUserInfoModel;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;

// One moment of the screen: what the user-info model, the campaign model, the configuration and
// the stores answered when it was filled. Nothing here reads a store or a model.
struct ZTCampaignFacts
{
    // ---- the user
    bool impersonating = false;          // a root user acting for a customer
    bool manager = false;                // isManager (root users always)
    bool managerGroup = false;           // in the user group "manager"
    bool uploader = false;               // isUploader
    bool uploaderGroup = false;          // in the user group "uploader"
    bool campaignGroup = false;          // isCampaign
    bool validDnaUser = false;           // linked to an open store record
    bool managerActingForStores = false; // isImpersonatingManagerForDnaFilialen
    QString closedDate;                  // the store's closing date, "--" without a link

    // ---- the campaign model
    bool busy = false; // the busy count, or pushing
    bool pushing = false;
    bool published = false;
    bool approved = false;
    bool lockedByApproval = false;
    bool orderFolderClosed = false;
    bool filiaalOpen = true;
    bool filiaalCheckFailed = false;
    bool storeUser = false; // the model's isUser
    bool canUploadList = false;
    bool canUploadMedia = false;
    bool yearSelected = false;
    qint64 weekId = 0; // 0: no week
    bool weekActive = false;
    qint64 orderFolderId = 0; // 0: no order folder (or one not saved yet)
    int yearCount = 0;
    QString metadataStatus; // getCampaignManagerConnectedMetadataStatus, "" when complete

    // ---- the configuration
    QString distributionField1;
    QString distributionField2;
    QString importVariable;   // importDefinitionCampaignVariable
    QString importProduction; // importDefinitionCampaignProduction
    bool foldersVisibleForUsers = false;

    // ---- the stores
    bool weekHasFiles = false;            // the files store holds a file in the week
    bool shopFolderActive = false;        // the "Shop" folder is found and active
    bool helpFolderPresent = false;       // the "Help" folder is found
    bool viewOrderedDefinition = false;   // metaCampaignViewOrderedItemsFilterField's definition
    bool distributionDefinition1 = false; // the definitions of the two distribution fields
    bool distributionDefinition2 = false;
    bool distributionValues1 = false; // the filter models hold values
    bool distributionValues2 = false;
    bool inactiveFolderUnderYear = false;
    bool abroadToggleAttached = false; // the abroad toggle's definition exists and the week has it

    bool weekSelected() const { return weekId != 0; }
    bool yearAndActiveWeek() const { return yearSelected && weekSelected() && weekActive; }

    // Fills the snapshot from what the screen holds; a missing service leaves its facts false.
    static ZTCampaignFacts of(const ZTCampaignModel &model, const SharedText &texts);
};

// ---- the drawer and the week actions

// Every action of the drawer and the button row, in the drawer's order; a group's entries
// follow it.
enum class ZTCampaignAction {
    createPackage,
    package,
    publish,
    unpublish,
    approve,
    disapprove,
    upload,
    uploadList,
    uploadListVariable,
    uploadMedia,
    synchronize,
    uploadListProduction,
    syncProductionFields,
    exportGroup,
    exportProductionPackage,
    exportToShop,
    exportManagerInfo,
};

namespace ZTCampaignRules {
bool invalidManagerWarning(const ZTCampaignFacts &f);
bool createPackage(const ZTCampaignFacts &f);
bool publish(const ZTCampaignFacts &f);
bool unpublish(const ZTCampaignFacts &f);
bool approve(const ZTCampaignFacts &f);
bool disapprove(const ZTCampaignFacts &f);
bool productionPackage(const ZTCampaignFacts &f);
bool exportToShop(const ZTCampaignFacts &f);
bool exportManagerInfo(const ZTCampaignFacts &f);
bool uploadList(const ZTCampaignFacts &f);
bool uploadListVariable(const ZTCampaignFacts &f);
bool uploadMedia(const ZTCampaignFacts &f);
bool uploadListProduction(const ZTCampaignFacts &f);
bool syncProductionFields(const ZTCampaignFacts &f);
// Whether the action's entry is shown; a group is shown when one of its entries is.
bool shows(ZTCampaignAction action, const ZTCampaignFacts &f);

// ---- the toolbar and the list
bool fileDownloadIcon(const ZTCampaignFacts &f);
bool itemInfoIconForManager(const ZTCampaignFacts &f);
bool editForManager(const ZTCampaignFacts &f);
bool orderListWidgetsForUser(const ZTCampaignFacts &f);
bool copyToOtherOrderButton(const ZTCampaignFacts &f);
bool dnaLinkSelectorManager(const ZTCampaignFacts &f);
bool viewOrderedItemsButton(const ZTCampaignFacts &f);
// The toolbar's ordered-items drop-down: its rule, over a store's saved order.
bool orderedItemsDropdown(const ZTCampaignFacts &f);
bool distributionFilterWidget(const ZTCampaignFacts &f, int filter); // filter 1 or 2
// Edit and duplicate offered on a row of that file type.
bool itemEditFilter(const ZTCampaignFacts &f, const std::optional<QString> &fileType);
bool itemDuplicateFilter(const ZTCampaignFacts &f, const std::optional<QString> &fileType);
// The folder the list shows: the store's order for a store's user, the order or else the week
// for a manager acting for the stores, the week for anyone else; 0 for none.
qint64 folderForList(const ZTCampaignFacts &f);

// ---- the screen's header, button row and store row
bool yearSelector(const ZTCampaignFacts &f);
bool weekSelector(const ZTCampaignFacts &f);
bool archivedWeeksToggle(const ZTCampaignFacts &f);
bool abroadStoresToggle(const ZTCampaignFacts &f);
bool userOrderApproveButton(const ZTCampaignFacts &f);
bool userOrderDisapproveButton(const ZTCampaignFacts &f);
bool listFilter(const ZTCampaignFacts &f);
bool dnaMissingWarning(const ZTCampaignFacts &f);
bool renderingAnyWarnings(const ZTCampaignFacts &f);
} // namespace ZTCampaignRules

// An action's caption and icon, as the drawer and the button row show it.
QString campaignActionCaption(ZTCampaignAction action, const SharedText &texts);
ZTIcons campaignActionIcon(ZTCampaignAction action);

// One shown entry of the drawer; a group holds its shown entries.
struct ZTCampaignDrawerItem
{
    ZTCampaignAction action;
    ZTIcons icon;
    QString caption;
    std::vector<ZTCampaignDrawerItem> children;
    bool operator==(const ZTCampaignDrawerItem &) const = default;
};
// The drawer's shown entries in the language of the texts; groups without an entry left out.
std::vector<ZTCampaignDrawerItem> campaignDrawerItems(const ZTCampaignFacts &f,
                                                      const SharedText &texts);
// The button row's campaign actions (the year selector and toggles are the screen's), in order.
struct ZTCampaignRowButton
{
    ZTCampaignAction action;
    bool disabled = false;
    bool operator==(const ZTCampaignRowButton &) const = default;
};
QList<ZTCampaignRowButton> campaignRowButtons(const ZTCampaignFacts &f);

// The screen's caption: "Packages" for the manager group, else "Package".
QString campaignCaption(bool managerGroup, const SharedText &texts);

// The red warning lines, sorted by code unit with doubles shown once; empty: no warning.
QStringList campaignWarnings(const ZTCampaignFacts &f, const SharedText &texts);

// A row's faint tint (ARGB) while a store's order is shown: green for an ordered item, red for
// the others; none without an order folder.
std::optional<quint32> campaignRowTint(bool hasOrderFolder, bool ordered);

// ---- the distribution filters' drop-down
struct ZTCampaignFilterOption
{
    QString value; // "" is everything
    QString label;
    bool selected = false;
    bool operator==(const ZTCampaignFilterOption &) const = default;
};
// "everything" first, then the keys by code unit.
QList<ZTCampaignFilterOption> campaignFilterOptions(QStringList keys, const QString &current,
                                                    const SharedText &texts);
struct ZTCampaignFilterFace
{
    QString label;
    bool active = false; // the active filter icon
    bool operator==(const ZTCampaignFilterFace &) const = default;
};
ZTCampaignFilterFace campaignFilterFace(const QString &current, const SharedText &texts);

// The face of the five upload and synchronisation buttons: the three uploads as the style's own
// button with the plus icon, the production list and the production-field sync as red filled
// buttons with the not-ok icon; none for the other actions.
struct ZTCampaignUploadFace
{
    QString label;
    ZTIcons icon;
    bool filled = false;
    bool operator==(const ZTCampaignUploadFace &) const = default;
};
std::optional<ZTCampaignUploadFace> campaignUploadFace(ZTCampaignAction action,
                                                       const SharedText &texts);

// The toolbar's package kind: "Filiaal specifiek" while a saved store order is shown, else
// "Algemeen pakket" (the same words in every language); empty where the toolbar shows none.
QString campaignPackageKind(const ZTCampaignFacts &f);

// How a layout record's metadata form opened from the campaign list shows: editable only where a
// manager may edit the week's items; read-only, it leaves out the item's fixed fields.
ZTPenrovaMetadataFormContext campaignMetadataFormContext(const ZTCampaignFacts &f);

// The names the field selection may not offer: "name", the view type's excluded fields, then the
// active order definitions' names that are no file links, by sort key (name when none).
QStringList
campaignExcludedFieldNames(const QStringList &viewTypeExcluded,
                           const QList<RecordPtr<CorvaneMetadataDefinition>> &orderDefs);

} // namespace zt
