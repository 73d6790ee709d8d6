/*
 * Answers the campaign list's display questions from values handed in: which icons, columns and
 * sizes apply, which items remain after filtering, and how weeks, labels and deadlines read.
 * Nothing is remembered between calls except constant field names. Several rules build on one
 * another: row height and thumbnail size follow the thumbnail rule, and the actions icon follows
 * the edit and delete rules, so a change to one moves the others. Deadlines travel as milliseconds
 * since the epoch, with 0 standing for none.
 */
#include "core/campaign/zt_campaign_list_rules.h"

#include "core/enums/zt_campaign_status.h"
#include "protocol/records/entity_records.h"

#include <QHash>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

// A boolean field, its default when absent, none or of another kind.
bool listBooleanOr(const IDatabaseObject &record, const QString &field, bool fallback)
{
    // The fallback passed on serves an absent field; the catch serves a value that can't be read
    // as a boolean, so one odd record doesn't break the whole list.
    try {
        return record.getBoolean(field, fallback);
    } catch (const std::exception &) {
        return fallback;
    }
}

bool everyItemCarries(const QList<RecordPtr<CorvaneFile>> &items,
                      const CorvaneMetadataDefinition &definition)
{
    // An empty list counts as "every item carries it", because all_of is true for no elements. A
    // null item makes the answer false.
    return std::all_of(items.cbegin(), items.cend(),
                       [&definition](const RecordPtr<CorvaneFile> &item) {
                           return item && item->hasMetadataDefinitionId(definition);
                       });
}

} // namespace

namespace ZTCampaignListRules {

bool recordList(const ZTCampaignFacts &f)
{
    return f.weekSelected();
}

bool itemThumbnails(const ZTCampaignFacts &f)
{
    return !f.lockedByApproval && !f.orderFolderClosed;
}

bool itemEditIcon(const ZTCampaignFacts &f)
{
    // A manager's icon depends on publication and ignores a closed order folder; for everyone else
    // it is the other way round. Approval blocks both.
    if (f.manager)
        return !f.published && !f.lockedByApproval;
    return !f.lockedByApproval && !f.orderFolderClosed;
}

bool itemDeleteIcon(const ZTCampaignFacts &f)
{
    return f.manager && !f.published && !f.lockedByApproval;
}

bool actionsIcon(const ZTCampaignFacts &f)
{
    // Impersonating is enough by itself; a manager needs at least one of the three item icons to
    // apply.
    return f.impersonating || (f.manager && (ZTCampaignRules::itemInfoIconForManager(f) ||
                                             itemEditIcon(f) || itemDeleteIcon(f)));
}

bool orderListWidgets(const ZTCampaignFacts &f)
{
    return ZTCampaignRules::editForManager(f) || ZTCampaignRules::orderListWidgetsForUser(f);
}

bool readOnly(const ZTCampaignFacts &f)
{
    return f.busy || f.orderFolderClosed || f.lockedByApproval;
}

double thumbnailSize(const ZTCampaignFacts &f)
{
    return itemThumbnails(f) ? 100 : 42;
}

double rowHeight(const ZTCampaignFacts &f)
{
    // Must switch on the same rule as thumbnailSize(): a 100 high thumbnail gets a 110 high row,
    // and without thumbnails both are 42.
    return itemThumbnails(f) ? 110 : 42;
}

int rowSpacing(const ZTCampaignFacts &f)
{
    // The condition covers both flags, since || binds tighter than ?:, so either one gives a
    // spacing of 10.
    return f.manager || f.foldersVisibleForUsers ? 10 : 0;
}

} // namespace ZTCampaignListRules

QList<std::pair<QString, ZTCampaignColumnWidth>>
campaignColumnWidths(const QString &displayNameField)
{
    QList<std::pair<QString, ZTCampaignColumnWidth>> widths{{u"name"_s, {50, 200}}};
    for (const char16_t *icon : {u"resourceLockIcon", u"resetUserLoginAttemptsIcon",
                                 u"folderChildItemsIndicator", u"fileContentIcon", u"itemInfoIcon",
                                 u"itemEditIcon", u"itemDeleteIcon", u"itemDownloadIcon"})
        widths.append({QString::fromUtf16(icon), {34, 34}});
    // An empty display name field gets no entry, as there is no column to size.
    if (!displayNameField.isEmpty())
        widths.append({displayNameField, {50, 250}});
    for (const char16_t *amount :
         {u"campaignItemOrderAmountFixed", u"campaignItemOrderAmountOriginalViewer",
          u"campaignItemOrderAmount", u"campaignItemOrder"})
        widths.append({QString::fromUtf16(amount), {100, 100}});
    return widths;
}

QStringList campaignRecordListFields(const ZTCampaignFacts &f, const ZTCampaignColumnInputs &in)
{
    // Gives null for an empty name or when no lookup was supplied, so in that last case no
    // configured field survives the loop below.
    const auto definitionOf = [&in](const QString &name) -> RecordPtr<CorvaneMetadataDefinition> {
        return in.definition && !name.isEmpty() ? in.definition(name) : nullptr;
    };
    QStringList fields;
    // Keeps the configured order, and drops repeats and names without a definition.
    for (const QString &name : in.configured) {
        if (definitionOf(name) && !fields.contains(name))
            fields.append(name);
    }
    // A store's user reads the item by its description or display name when every item has it.
    const bool storeSide = !f.impersonating && !f.manager && !f.uploader;
    const auto dropNameWhenAllCarry = [&](const QString &field) {
        if (!storeSide || field.isEmpty() || !fields.contains(field))
            return;
        // The name column goes only if the replacing column is itself listed and no item lacks it;
        // a single item without the field keeps the name for all. With no items at all the name is
        // dropped too.
        if (const auto definition = definitionOf(field);
            definition && everyItemCarries(in.items, *definition))
            fields.removeAll(u"name"_s);
    };
    dropNameWhenAllCarry(u"campaignItemDescription"_s);
    dropNameWhenAllCarry(in.displayNameField);
    // An order folder id of 0 or less means there is no order to compare amounts with.
    if (f.orderFolderId <= 0)
        fields.removeAll(u"campaignItemOrderAmountOriginalViewer"_s);
    return fields;
}

bool campaignFilterForUnknown(const QString &value)
{
    // The comparison is exact and case-sensitive: "unknown" is treated as ordinary search text.
    return value == u"Onbekend" || value == u"Unknown";
}

QList<RecordPtr<CorvaneFile>>
campaignFilterPdf(const QList<RecordPtr<CorvaneFile>> &items,
                  const std::array<ZTCampaignDistributionFilter, 4> &filters)
{
    QList<RecordPtr<CorvaneFile>> kept;
    kept.reserve(items.size());
    for (const RecordPtr<CorvaneFile> &item : items) {
        // Null items are dropped here, which the filters below rely on when they dereference each
        // item.
        if (item && item->name.endsWith(QLatin1StringView(".pdf"), Qt::CaseInsensitive))
            kept.append(item);
    }
    // The filters narrow the same list one after another, so an item must pass all of them.
    // Running from last to first doesn't alter the result. A filter without a field or value is
    // skipped, so a default array leaves just the PDF test.
    for (auto filter = filters.crbegin(); filter != filters.crend(); ++filter) {
        if (filter->field.isEmpty() || (filter->value.isEmpty()))
            continue;
        // The unknown word reverses the test: it keeps items whose field is empty. Any other value
        // is a case-insensitive substring search, so "noord" keeps "Noord-Holland" and drops an
        // empty field.
        const bool unknown = campaignFilterForUnknown(filter->value);
        const QString wanted = filter->value.toLower();
        kept.removeIf([&](const RecordPtr<CorvaneFile> &item) {
            const QString value = item->getString(filter->field);
            return unknown ? !value.isEmpty() : !value.toLower().contains(wanted);
        });
    }
    return kept;
}

QList<RecordPtr<CorvaneFile>>
campaignOrderedItemsFilter(const QList<RecordPtr<CorvaneFile>> &items,
                           ZTCampaignViewOrderedItemsDropdownFilter value)
{
    using V = ZTCampaignViewOrderedItemsDropdownFilter;
    // The list is returned untouched here, null entries included; the other two choices drop
    // nulls.
    if (value == V::all)
        return items;
    static const QString field = ZTCampaignFields::itemOrder.toString();
    const bool ordered = value == V::ordered;
    QList<RecordPtr<CorvaneFile>> kept;
    for (const RecordPtr<CorvaneFile> &item : items) {
        // Without a flag an item passes both: the default is the value asked for.
        if (item && listBooleanOr(*item, field, ordered) == ordered)
            kept.append(item);
    }
    return kept;
}

QString campaignOrderedItemsLabel(ZTCampaignViewOrderedItemsDropdownFilter value,
                                  const SharedText &texts)
{
    using V = ZTCampaignViewOrderedItemsDropdownFilter;
    switch (value) {
    case V::all:
        return texts.campaignAllItems();
    case V::ordered:
        return texts.campaignOrderedItems();
    case V::notOrdered:
        return texts.campaignNotOrderedItems();
    }
    // Reached only by a value outside the enumerators, which gives an empty label.
    return {};
}

ZTCampaignFilterFace
campaignOrderedItemsFace(const std::optional<ZTCampaignViewOrderedItemsDropdownFilter> &inForce,
                         const SharedText &texts)
{
    // With no filter in force the face reads as "all" but is marked inactive, which tells it apart
    // from an explicit choice of "all". Only the first letter is raised: "all items" becomes "All
    // items".
    const QString label = campaignOrderedItemsLabel(
        inForce.value_or(ZTCampaignViewOrderedItemsDropdownFilter::all), texts);
    return {label.left(1).toUpper() + label.mid(1), inForce.has_value()};
}

QString campaignItemNameText(const CorvaneFile &item, const QString &displayNameField,
                             bool orderListWidgetsForUser)
{
    if (!displayNameField.isEmpty() && orderListWidgetsForUser) {
        const QString shown = item.getString(displayNameField);
        // A display name of nothing but spaces counts as missing, so the file name is used instead
        // of a blank row.
        if (!shown.trimmed().isEmpty())
            return shown;
    }
    // Only the last extension is cut: "poster.a4.pdf" gives "poster.a4", and a name without a dot
    // stays whole.
    const qsizetype dot = item.name.lastIndexOf(u'.');
    return dot < 0 ? item.name : item.name.left(dot);
}

QString campaignPagingLine(qsizetype unfiltered, qsizetype filtered, qsizetype page)
{
    return u"unfiltered: %1, filtered: %2, page: %3"_s.arg(unfiltered).arg(filtered).arg(page);
}

QString campaignYearFace(const RecordPtr<CorvaneFolder> &year, const SharedText &texts)
{
    return year ? year->name : u"-- %1 --"_s.arg(texts.campaignSelectYear());
}

QList<RecordPtr<CorvaneFolder>> campaignWeekStrip(QList<RecordPtr<CorvaneFolder>> weeks)
{
    // The list is a copy, so the caller's order stays. Sorting ascending and then reversing puts
    // the highest sort string first; weeks with equal strings end up in the reverse of their
    // incoming order. Null entries aren't allowed, as the comparison dereferences both sides.
    std::stable_sort(weeks.begin(), weeks.end(),
                     [](const RecordPtr<CorvaneFolder> &a, const RecordPtr<CorvaneFolder> &b) {
                         return a->sortString() < b->sortString();
                     });
    std::reverse(weeks.begin(), weeks.end());
    return weeks;
}

bool campaignWeekDeleteButton(const CorvaneFolder &week, bool manager)
{
    // A published week can't be deleted until it is approved. The deadline button asks for
    // published and not approved, so the two buttons never show together.
    return week.active && manager && (!isPublishedWeek(week) || isApprovedWeek(week));
}

bool campaignWeekDeadlineButton(const CorvaneFolder &week, bool manager,
                                const CorvaneMetadataDefinition *deadlineDefinition)
{
    return week.active && manager && deadlineDefinition && deadlineDefinition->active &&
           week.hasMetadataDefinitionId(*deadlineDefinition) && isPublishedWeek(week) &&
           !isApprovedWeek(week);
}

QString campaignTileStatusWord(const CorvaneFolder &week, const SharedText &texts)
{
    // Inactive is tested before the status, so an archived week reads as archived even when it was
    // published or approved.
    if (!week.active)
        return texts.campaignTileArchived();
    switch (fromFolder(week)) {
    case ZTCampaignStatus::edit:
        return texts.campaignTileEdit();
    case ZTCampaignStatus::published:
        return texts.campaignTilePublished();
    case ZTCampaignStatus::approved:
        return texts.campaignTileApproved();
    }
    return {};
}

size_t campaignSelectorKey(bool busy, const RecordPtr<CorvaneFolder> &selected,
                           const QList<RecordPtr<CorvaneFolder>> &listed)
{
    // Each folder's id and version is mixed into the running seed, so the key reacts to a changed
    // version, an added or removed folder and a different order, as well as to busy and the
    // selection.
    size_t seed = qHashMulti(0, busy, selected ? selected->uniqueHash() : size_t(0));
    for (const RecordPtr<CorvaneFolder> &folder : listed)
        seed = qHashMulti(seed, folder->id.value_or(0), folder->version);
    return seed;
}

namespace ZTCampaignDeadline {

qint64 stored(const CorvaneFolder &week)
{
    static const QString name = field.toString();
    // Milliseconds since the epoch; a week saved with a date-time value reads as its instant.
    const FieldValue value = week.getField(name);
    // A negative moment is raised to 0, and a value of any other kind also ends as 0, so callers
    // need to handle just one form of "no deadline".
    if (const auto *ms = std::get_if<qint64>(&value))
        return std::max<qint64>(0, *ms);
    if (const auto *at = std::get_if<ZTDateTime>(&value))
        return std::max<qint64>(0, at->millisecondsSinceEpoch());
    return 0;
}

QDateTime initial(qint64 stored, const QDateTime &now)
{
    // Without a stored deadline the picker starts at the current moment.
    return stored > 0 ? QDateTime::fromMSecsSinceEpoch(stored).toLocalTime() : now.toLocalTime();
}

QString tooltip(qint64 stored, const SharedText &texts)
{
    if (stored <= 0)
        return texts.campaignDeadlineMail();
    return texts.campaignDeadlineMailAt(
        QDateTime::fromMSecsSinceEpoch(stored).toLocalTime().toString(u"yyyy-MM-dd - HH:mm:ss"_s));
}

bool red(qint64 stored, qint64 nowMs)
{
    // A missing deadline is red, and so is one falling exactly now: with nowMs 1000, a stored 1000
    // is red and 1001 isn't.
    return stored <= 0 || stored <= nowMs;
}

std::optional<Change> change(const QDateTime &initial, QDate date, QTime time, const QDateTime &now)
{
    // Seconds are cut off, so a pick is the start of its minute. At 10:15:30 a pick of 10:15 is
    // already past.
    const QDateTime picked(date, QTime(time.hour(), time.minute()), Qt::LocalTime);
    std::optional<qint64> moment;
    // A past or invalid pick leaves the moment empty, which the result passes on as a change
    // without a moment rather than as "no change".
    if (picked.isValid() && picked >= now)
        moment = picked.toMSecsSinceEpoch();
    // Only an exact match in milliseconds means no change. An initial time of 10:15:30 with 10:15
    // picked differs by 30 seconds, so it still counts as a change.
    if (moment == initial.toMSecsSinceEpoch())
        return std::nullopt;
    return Change{moment};
}

} // namespace ZTCampaignDeadline

} // namespace zt
