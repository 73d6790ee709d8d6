/*
 * Decides which year and week folders a role gets to see, which week becomes selected, and how a
 * week's items split into ordered and not ordered. The week choice works on a list already
 * filtered and sorted by the listing functions, so it relies on their order and on the absence of
 * null entries. Yes/no fields are read leniently, so a malformed value does not abort a listing.
 * The remaining helpers fingerprint a folder list, compute a progress percentage and convert
 * between store ids and order folder names.
 */
#include "core/campaign/zt_campaign_rules.h"

#include "protocol/records/entity_records.h"

#include <QRegularExpression>

#include <algorithm>

namespace zt {

namespace {

// Published and unpublished weeks split cleanly between store and uploader, so a week is listed
// for one of the two, while a manager gets both kinds.
bool fitsRole(const CorvaneFolder &week, ZTCampaignRole role)
{
    switch (role) {
    case ZTCampaignRole::manager:
        return true;
    case ZTCampaignRole::uploader:
        return !isPublishedWeek(week);
    case ZTCampaignRole::store:
        return isPublishedWeek(week);
    }
    return false;
}

// Names compare as text, so "9" comes before "10" here. The comparison dereferences both records,
// so null entries must be filtered out first; equal names keep their incoming order.
void sortByNameDescending(QList<RecordPtr<CorvaneFolder>> &folders)
{
    std::stable_sort(folders.begin(), folders.end(),
                     [](const RecordPtr<CorvaneFolder> &a, const RecordPtr<CorvaneFolder> &b) {
                         return a->name > b->name;
                     });
}

// The field names as texts, made once: the grouping reads them for every item.
const QString &fieldText(QStringView field)
{
    static const QString published = ZTCampaignFields::weekPublished.toString();
    static const QString approved = ZTCampaignFields::weekApproved.toString();
    static const QString order = ZTCampaignFields::itemOrder.toString();
    static const QString fixed = ZTCampaignFields::itemOrderAmountFixed.toString();
    static const QString minimum = ZTCampaignFields::itemOrderAmountMinimum.toString();
    if (field == published)
        return published;
    if (field == approved)
        return approved;
    if (field == order)
        return order;
    if (field == fixed)
        return fixed;
    // Whatever matched none of the tests above gets the minimum's text, so a further field needs
    // its own static and its own test.
    return minimum;
}

bool readsTrue(const IDatabaseObject &record, QStringView field)
{
    try {
        return record.getBoolean(fieldText(field), false);
    } catch (const std::exception &) {
        return false; // a value that is no boolean counts as unset
    }
}

// What an item without the order field counts as: the definition's "defaultValue", else yes.
bool orderedByDefault(const CorvaneMetadataDefinition *orderDefinition)
{
    if (orderDefinition) {
        const JsonValue fallback = orderDefinition->settings.getField(u"defaultValue");
        if (fallback.isBool())
            return fallback.toBool();
    }
    return true;
}

bool orderedOr(const CorvaneFile &item, bool fallback)
{
    // Only a value stored as a real bool counts; a text such as "true" yields the fallback.
    const FieldValue value = item.getField(fieldText(ZTCampaignFields::itemOrder));
    if (const bool *flag = std::get_if<bool>(&value))
        return *flag;
    return fallback;
}

} // namespace

bool isPublishedWeek(const CorvaneFolder &week)
{
    return readsTrue(week, ZTCampaignFields::weekPublished);
}

bool isApprovedWeek(const CorvaneFolder &week)
{
    return readsTrue(week, ZTCampaignFields::weekApproved);
}

QList<RecordPtr<CorvaneFolder>> listedWeeks(const QList<RecordPtr<CorvaneFolder>> &folders,
                                            ZTCampaignRole role, bool showArchived)
{
    QList<RecordPtr<CorvaneFolder>> listed;
    for (const RecordPtr<CorvaneFolder> &folder : folders) {
        // The null test must come first, since the other two dereference the folder. Showing
        // archived weeks lifts the active test but not the role filter.
        if (folder && (folder->active || showArchived) && fitsRole(*folder, role))
            listed.append(folder);
    }
    sortByNameDescending(listed);
    return listed;
}

QList<RecordPtr<CorvaneFolder>> listedYears(const QList<RecordPtr<CorvaneFolder>> &folders)
{
    QList<RecordPtr<CorvaneFolder>> listed;
    for (const RecordPtr<CorvaneFolder> &folder : folders) {
        if (folder && folder->active && folder->name != u"*")
            listed.append(folder);
    }
    sortByNameDescending(listed);
    return listed;
}

ZTCampaignWeekChoice chooseWeek(const QList<RecordPtr<CorvaneFolder>> &listed,
                                const RecordPtr<CorvaneFolder> &selected, qint64 yearId,
                                ZTCampaignRole role)
{
    using Kind = ZTCampaignWeekChoice::Kind;
    // Takes the first published, unapproved week in list order, which is the highest name when the
    // list comes from listedWeeks.
    const auto storeWeek = [&listed]() -> RecordPtr<CorvaneFolder> {
        for (const RecordPtr<CorvaneFolder> &week : listed) {
            if (isPublishedWeek(*week) && !isApprovedWeek(*week))
                return week;
        }
        return {};
    };
    if (!selected) {
        if (listed.isEmpty())
            return {};
        if (role != ZTCampaignRole::store)
            return {Kind::select, listed.first()};
        if (RecordPtr<CorvaneFolder> week = storeWeek())
            return {Kind::select, std::move(week)};
        return {};
    }
    // Matching by id lets a reloaded record still count as the selected one. The active flag is
    // then read from the listed record, so a selected week that is listed but archived is cleared
    // too.
    const auto found = std::find_if(
        listed.cbegin(), listed.cend(),
        [&selected](const RecordPtr<CorvaneFolder> &week) { return week->id == selected->id; });
    if (found == listed.cend() || !(*found)->active)
        return {Kind::clear, {}};
    // After a change of year a store moves to an open week of the new list; if there is none, the
    // selection is left alone.
    if (role == ZTCampaignRole::store && selected->parentId.value_or(0) != yearId) {
        if (RecordPtr<CorvaneFolder> week = storeWeek())
            return {Kind::select, std::move(week)};
    }
    return {};
}

// Depends on the order as well as on ids and versions, so a mere reordering normally changes the
// result too. Entries must not be null.
size_t versionsHash(const QList<RecordPtr<CorvaneFolder>> &folders)
{
    size_t seed = size_t(folders.size());
    for (const RecordPtr<CorvaneFolder> &folder : folders)
        seed = qHashMulti(seed, folder->id.value_or(0), folder->version);
    return seed;
}

bool isItemOrdered(const CorvaneFile &item, const CorvaneMetadataDefinition *orderDefinition)
{
    return orderedOr(item, orderedByDefault(orderDefinition));
}

ZTCampaignOrderGroups groupByOrderStatus(const QList<qint64> &ids,
                                         const IRecordProvider<CorvaneFile> &files,
                                         const CorvaneMetadataDefinition *orderDefinition)
{
    ZTCampaignOrderGroups groups;
    if (!orderDefinition)
        return groups;
    const bool fallback = orderedByDefault(orderDefinition);
    const QString &minimumField = fieldText(ZTCampaignFields::itemOrderAmountMinimum);
    // Each group keeps the order of the ids. Unknown ids and items without the order definition
    // are left out of both groups.
    for (const qint64 id : ids) {
        RecordPtr<CorvaneFile> item = files.findById(id);
        if (!item || !item->hasMetadataDefinitionId(*orderDefinition))
            continue;
        if (readsTrue(*item, ZTCampaignFields::itemOrderAmountFixed))
            continue;
        // A blank minimum or exactly "0" keeps the item in; " 0 " passes after trimming, while "5"
        // or "00" leaves it out.
        const QString minimum = item->getString(minimumField).trimmed();
        if (!minimum.isEmpty() && minimum != u"0")
            continue;
        (orderedOr(*item, fallback) ? groups.ordered : groups.notOrdered).append(std::move(item));
    }
    return groups;
}

qint64 loadingPercent(qint64 chunk, qint64 chunks)
{
    if (chunks <= 0)
        return 0;
    // Integer division rounds down: 3 of 8 gives 37. A chunk past the end, such as 9 of 8, gives
    // 112 and is clamped to 100.
    return std::clamp<qint64>(chunk * 100 / chunks, 0, 100);
}

qint64 storeIdOfOrderFolder(const QString &name)
{
    // The whole name must fit: "#dna:42;" gives 42, while "#dna:42" gives 0. Digits too large for
    // qint64 also end up as 0, so 0 means no store.
    static const QRegularExpression link(QStringLiteral("^#dna:(\\d+);$"));
    const QRegularExpressionMatch match = link.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QString orderFolderName(qint64 storeId)
{
    return QStringLiteral("#dna:%1;").arg(storeId);
}

} // namespace zt
