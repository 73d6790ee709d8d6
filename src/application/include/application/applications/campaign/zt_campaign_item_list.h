#pragma once

#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "pkg_core/shared_enums.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zt {

class ZTCampaignItemActions;
class ZTCampaignItemCells;
class ZTCampaignModel;
class ZTCampaignScreenState;
class ZTCustomerConfiguration;
class FilesStore;
class MetadataDefinitionsStore;
struct ZTRecordListParams;

// What the campaign's item list is configured from besides the facts of the moment.
struct ZTCampaignListSources
{
    QPointer<ZTCampaignModel> model;
    const ZTCustomerConfiguration *configuration = nullptr;
    const MetadataDefinitionsStore *definitions = nullptr;
    const FilesStore *files = nullptr;
    // The item list's actions and order cells; none leaves the list's own.
    QPointer<ZTCampaignItemActions> actions = {};
    QPointer<ZTCampaignItemCells> cells = {};
    // Opens and closes an item's large preview while thumbnails are shown.
    std::function<void(qint64 id, std::optional<QRect> thumbnail)> thumbnailHover = {};
};

// The values the list is configured by at one moment: a new set of parameters is handed to the
// list only when these changed.
struct ZTCampaignListShape
{
    std::optional<qint64> parentId;
    ViewType viewType = ViewType::table;
    bool ready = false;
    QStringList fields;
    QString displayNameField;
    bool readOnly = false;
    bool thumbnails = false;
    bool lock = false, download = false, info = false, edit = false, remove = false;
    bool menu = false;
    bool orderWidgets = false, orderWidgetsForUser = false, editForManager = false;
    qint64 orderFolderId = 0;
    const void *orderDefinition = nullptr;
    bool operator==(const ZTCampaignListShape &) const = default;
};

ZTCampaignListShape campaignListShape(const ZTCampaignFacts &f, const ZTCampaignListSources &s,
                                      ViewType viewType, bool ready);

// The list's parameters for a shape, over the ones shown (the component id and toolbar stay):
// the parent, count text, read-only, columns and widths, the canvas header, thumbnails and rows,
// paging, sorting, inactive items, no selection, the show flags, the edit and duplicate
// filters, the tint and the cell hook.
void applyCampaignListShape(ZTRecordListParams &params, const ZTCampaignListShape &shape,
                            const ZTCampaignFacts &f, const ZTCampaignListSources &s);

} // namespace zt
