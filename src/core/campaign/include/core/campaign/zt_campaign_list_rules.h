#pragma once

#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/stores/i_record_provider.h"
#include "l10n/shared_text.h"
#include "protocol/records/entity_records_fwd.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The campaign item list, the year pill, the week strip and its tiles, and the week's deadline,
// as pure functions of what they are given: which icons and cells each role sees, the columns,
// the PDF, distribution and ordered-items filters, the tiles' buttons and order, and the
// deadline's moments. Nothing here reads a store or a model.
namespace zt {

namespace ZTCampaignListRules {
// A week is selected.
bool recordList(const ZTCampaignFacts &f);
// Large thumbnails and the editing cells: neither locked by approval nor closed.
bool itemThumbnails(const ZTCampaignFacts &f);
bool itemEditIcon(const ZTCampaignFacts &f);
bool itemDeleteIcon(const ZTCampaignFacts &f);
bool actionsIcon(const ZTCampaignFacts &f);
bool orderListWidgets(const ZTCampaignFacts &f);
// Busy, closed or locked by approval.
bool readOnly(const ZTCampaignFacts &f);
double thumbnailSize(const ZTCampaignFacts &f); // 100 or 42
double rowHeight(const ZTCampaignFacts &f);     // 110 or 42
// The body's row spacing: 10 for managers, or when the folders are shown to users.
int rowSpacing(const ZTCampaignFacts &f);
} // namespace ZTCampaignListRules

// A grid column's least width and width.
struct ZTCampaignColumnWidth
{
    double minimum = 0;
    double width = 0;
    bool operator==(const ZTCampaignColumnWidth &) const = default;
};
// The grid's width table; the display-name field's row only when one is configured.
QList<std::pair<QString, ZTCampaignColumnWidth>>
campaignColumnWidths(const QString &displayNameField);

// What the columns are worked out from.
struct ZTCampaignColumnInputs
{
    QStringList configured;   // metaCampaignListColumns
    QString displayNameField; // metaCampaignItemDisplayName
    // The definition of that name, or none.
    std::function<RecordPtr<CorvaneMetadataDefinition>(const QString &)> definition;
    // The items of the folder the list shows.
    QList<RecordPtr<CorvaneFile>> items;
};
// The configured columns in their order: those without a definition dropped; "name" dropped for
// a store's user when every item carries the description (or the display name); the original
// amount's viewer dropped without a saved order folder.
QStringList campaignRecordListFields(const ZTCampaignFacts &f, const ZTCampaignColumnInputs &in);

// ---- the list's filters

// One distribution filter: the item field it tests and the value chosen ("" keeps everything).
struct ZTCampaignDistributionFilter
{
    QString field;
    QString value;
};
// "Onbekend" and "Unknown" choose the items without a value.
bool campaignFilterForUnknown(const QString &value);
// The items whose name ends in ".pdf" in any case, then distribution filters 4 to 1 (index 3 to
// 0), each over what the one before kept; a filter without a field keeps everything.
QList<RecordPtr<CorvaneFile>>
campaignFilterPdf(const QList<RecordPtr<CorvaneFile>> &items,
                  const std::array<ZTCampaignDistributionFilter, 4> &filters);

// The ordered-items filter: every item, the ordered ones (no flag counts as ordered) or those
// not ordered (no flag counts as not ordered); the order kept.
QList<RecordPtr<CorvaneFile>>
campaignOrderedItemsFilter(const QList<RecordPtr<CorvaneFile>> &items,
                           ZTCampaignViewOrderedItemsDropdownFilter value);
QString campaignOrderedItemsLabel(ZTCampaignViewOrderedItemsDropdownFilter value,
                                  const SharedText &texts);
// The drop-down's face: the value in force (none: "all", not active), capitalised.
ZTCampaignFilterFace
campaignOrderedItemsFace(const std::optional<ZTCampaignViewOrderedItemsDropdownFilter> &inForce,
                         const SharedText &texts);

// The name cell's text: the display name for a store's user who orders when the item has one,
// else the file name without its last extension.
QString campaignItemNameText(const CorvaneFile &item, const QString &displayNameField,
                             bool orderListWidgetsForUser);

// The paging callback's trace line.
QString campaignPagingLine(qsizetype unfiltered, qsizetype filtered, qsizetype page);

// ---- the year pill, the week strip and its tiles

// The pill's face: the year's name, or "-- Select year --" without one.
QString campaignYearFace(const RecordPtr<CorvaneFolder> &year, const SharedText &texts);
// The strip's order: a stable sort by sort string, reversed (the latest week first; equal sort
// strings in the reverse of their listed order).
QList<RecordPtr<CorvaneFolder>> campaignWeekStrip(QList<RecordPtr<CorvaneFolder>> weeks);
// A manager's delete button: on an active week that is not published, or is approved.
bool campaignWeekDeleteButton(const CorvaneFolder &week, bool manager);
// A manager's deadline button: on an active, published, unapproved week that carries the active
// deadline definition.
bool campaignWeekDeadlineButton(const CorvaneFolder &week, bool manager,
                                const CorvaneMetadataDefinition *deadlineDefinition);
// The status word a tile shows while a customer is acted for; "archived" for an inactive week.
QString campaignTileStatusWord(const CorvaneFolder &week, const SharedText &texts);

// The keys the selectors and read-outs redraw by: the busy flag, the selection and the listed
// folders' ids and versions.
size_t campaignSelectorKey(bool busy, const RecordPtr<CorvaneFolder> &selected,
                           const QList<RecordPtr<CorvaneFolder>> &listed);

// ---- the week's deadline mail
namespace ZTCampaignDeadline {
inline constexpr QStringView field = u"campaignWeekDeadlineMailDateTime";
// The stored moment in milliseconds since the epoch; 0 when none.
qint64 stored(const CorvaneFolder &week);
// The moment the pickers start at: the stored one, else now.
QDateTime initial(qint64 stored, const QDateTime &now);
// "Deadline mail date/time", with ": yyyy-MM-dd - HH:mm:ss" in local time while one is stored.
QString tooltip(qint64 stored, const SharedText &texts);
// Red without a stored moment in the future.
bool red(qint64 stored, qint64 nowMs);
// What a pick sends: the picked day and minute (seconds 0), none for a moment before now; no
// change (nullopt outside) when that is the initial moment to the millisecond.
struct Change
{
    std::optional<qint64> moment;
    bool operator==(const Change &) const = default;
};
std::optional<Change> change(const QDateTime &initial, QDate date, QTime time,
                             const QDateTime &now);
} // namespace ZTCampaignDeadline

} // namespace zt
