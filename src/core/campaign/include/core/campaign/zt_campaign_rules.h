#pragma once

#include "core/stores/i_record_provider.h"
#include "pkg_core/enum_names.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The campaign's rules that read nothing but the records they are given: which weeks a role is
// offered and which one it lands on, how an order item counts, and the items the order buttons
// work on.
namespace zt {

// The metadata fields the campaign reads and writes under fixed names.
namespace ZTCampaignFields {
inline constexpr QStringView weekPublished = u"campaignWeekPublished";
inline constexpr QStringView weekApproved = u"campaignWeekApproved";
inline constexpr QStringView orderClosed = u"campaignOrderClosed";
inline constexpr QStringView itemOrder = u"campaignItemOrder";
inline constexpr QStringView itemOrderAmount = u"campaignItemOrderAmount";
inline constexpr QStringView itemOrderAmountFixed = u"campaignItemOrderAmountFixed";
inline constexpr QStringView itemOrderAmountMinimum = u"campaignItemOrderAmountMinimum";
} // namespace ZTCampaignFields

// Whom the week list is for: a manager sees every week, an uploader who is no manager the weeks
// not published, anyone else (a store's user) the published ones.
enum class ZTCampaignRole { manager, uploader, store };

bool isPublishedWeek(const CorvaneFolder &week);
bool isApprovedWeek(const CorvaneFolder &week);

// The weeks offered: active ones (any while archived weeks are shown) that fit the role, in
// descending order of name.
QList<RecordPtr<CorvaneFolder>> listedWeeks(const QList<RecordPtr<CorvaneFolder>> &folders,
                                            ZTCampaignRole role, bool showArchived);

// The years offered: the root's active children but "*", in descending order of name.
QList<RecordPtr<CorvaneFolder>> listedYears(const QList<RecordPtr<CorvaneFolder>> &folders);

// What the week rules do with the selection once the list is made.
struct ZTCampaignWeekChoice
{
    enum class Kind { keep, clear, select };
    Kind kind = Kind::keep;
    RecordPtr<CorvaneFolder> week; // for select
};
// With nothing selected: a manager or uploader gets the first week, a store's user the first
// published week that is not approved, or none. A selection that left the list, or is listed
// but archived, is cleared; a store's user whose week lies outside the year gets his week.
ZTCampaignWeekChoice chooseWeek(const QList<RecordPtr<CorvaneFolder>> &listed,
                                const RecordPtr<CorvaneFolder> &selected, qint64 yearId,
                                ZTCampaignRole role);

// One hash over the ids and versions of the folders, in their order: a listed year or week list
// against the store's current children.
size_t versionsHash(const QList<RecordPtr<CorvaneFolder>> &folders);

// Whether the store orders the item: its "campaignItemOrder", else the definition's
// "defaultValue" setting, else true. The one reading of the grouping, the order status and
// the row's look.
bool isItemOrdered(const CorvaneFile &item, const CorvaneMetadataDefinition *orderDefinition);

// The items the order-all / do-not-order button works on, of the ids in their order: cached,
// carrying the order definition, no fixed amount, a minimum of "0" or none; grouped by
// isItemOrdered. Without the definition no item passes.
struct ZTCampaignOrderGroups
{
    QList<RecordPtr<CorvaneFile>> ordered;
    QList<RecordPtr<CorvaneFile>> notOrdered;
    bool isEmpty() const { return ordered.isEmpty() && notOrdered.isEmpty(); }
};
ZTCampaignOrderGroups groupByOrderStatus(const QList<qint64> &ids,
                                         const IRecordProvider<CorvaneFile> &files,
                                         const CorvaneMetadataDefinition *orderDefinition);

// A loading popup's percentage of a fetch's chunk: the chunk's share of the count, cut to a
// whole number within 0 to 100; 0 when the fetch reports no chunks.
qint64 loadingPercent(qint64 chunk, qint64 chunks);

// The store's record id in an order folder's name "#dna:<id>;"; 0 for any other name.
qint64 storeIdOfOrderFolder(const QString &name);
QString orderFolderName(qint64 storeId);

// The list's ordered-items filter; its text form is
// "ZTCampaignViewOrderedItemsDropdownFilter.<value>".
enum class ZTCampaignViewOrderedItemsDropdownFilter { all, ordered, notOrdered };

template <>
struct EnumNames<ZTCampaignViewOrderedItemsDropdownFilter>
{
    static constexpr const char *type = "ZTCampaignViewOrderedItemsDropdownFilter";
    static constexpr std::array<const char *, 3> members{"all", "ordered", "notOrdered"};
};

} // namespace zt
