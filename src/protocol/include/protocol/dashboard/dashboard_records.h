/*
 * Declares four wire records, each from one column list that supplies both the C++ members and the
 * wire keys, so reading, writing and field access by name need no hand-written code per record.
 * C(type, name) stands for a column with a member of its own, X(name) for a column whose member a
 * base class already holds. The manager and uploader records share eight such members through
 * CampaignWeekFields, while the other two records declare every column themselves. The order
 * within a list is the wire key order.
 */
#pragma once

#include "protocol/wire/wire_record.h"

// The campaign week state that the dashboard tiles and the campaign application show.
namespace zt {

// The two records derived from CampaignWeekFields repeat these names as X entries, so a column
// added, renamed or dropped here needs the same change in both of their lists. year and week are
// texts: "07" keeps its leading zero, and a JSON number 7 is refused with "is not a text".
#define ZT_CAMPAIGN_WEEK_COLUMNS(C, X)                                                             \
    C(qint64, campaignRoot)                                                                        \
    C(qint64, dnaFolderId)                                                                         \
    C(qint64, yearFolder)                                                                          \
    C(qint64, weekFolder)                                                                          \
    C(QString, year)                                                                               \
    C(QString, week)                                                                               \
    C(bool, weekPublished)                                                                         \
    C(bool, weekApproved)

// The campaign tree and state of one week, as the manager and uploader views begin.
struct CampaignWeekFields
{
    // Gives the struct its members only. It is no WireRecord, so it is not read or written by
    // itself; each derived record lists these members among its own columns.
    ZT_RECORD_FIELDS(ZT_CAMPAIGN_WEEK_COLUMNS)
};

// The shared week columns come first, then five counts and two blobs, 15 columns in all. None is a
// std::optional, so a ColumnTable marks bits 0 to 14 as required (0x7fff). A blob must be a JSON
// object: {} is accepted, a list is refused. A // comment inside the list would swallow the lines
// after it, because the trailing backslashes join them first.
#define ZT_CORVANE_CAMPAIGN_MANAGER_INFO_RESULT_COLUMNS(C, X)                                      \
    X(campaignRoot)                                                                                \
    X(dnaFolderId)                                                                                 \
    X(yearFolder)                                                                                  \
    X(weekFolder)                                                                                  \
    X(year)                                                                                        \
    X(week)                                                                                        \
    X(weekPublished)                                                                               \
    X(weekApproved)                                                                                \
    C(qint64, ordersApproved)                                                                      \
    C(qint64, ordersNotApproved)                                                                   \
    C(qint64, ordersOpen)                                                                          \
    C(qint64, ordersChanged)                                                                       \
    C(qint64, ordersUnchanged)                                                                     \
    C(JsonBlob, baseAmounts)                                                                       \
    C(JsonBlob, orderedAmounts)

// The X entries need CampaignWeekFields as a base: they declare nothing, and without it
// campaignRoot to weekApproved would name no member of this class.
class CorvaneCampaignManagerInfoResult final : public CampaignWeekFields,
                                               public WireRecord<CorvaneCampaignManagerInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignManagerInfoResult,
                   ZT_CORVANE_CAMPAIGN_MANAGER_INFO_RESULT_COLUMNS)
};

// Begins with the same eight columns as the manager's list, in the same order, then adds two
// counts: ten columns, all required (0x3ff). Both counts are read as 64-bit integers, so 3 is
// accepted and 3.5 is refused with "is not an integer".
#define ZT_CORVANE_CAMPAIGN_UPLOADER_INFO_RESULT_COLUMNS(C, X)                                     \
    X(campaignRoot)                                                                                \
    X(dnaFolderId)                                                                                 \
    X(yearFolder)                                                                                  \
    X(weekFolder)                                                                                  \
    X(year)                                                                                        \
    X(week)                                                                                        \
    X(weekPublished)                                                                               \
    X(weekApproved)                                                                                \
    C(qint64, filesAvailable)                                                                      \
    C(qint64, filesUnavailable)

class CorvaneCampaignUploaderInfoResult final : public CampaignWeekFields,
                                                public WireRecord<CorvaneCampaignUploaderInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignUploaderInfoResult,
                   ZT_CORVANE_CAMPAIGN_UPLOADER_INFO_RESULT_COLUMNS)
};

// Has no X entries, since the record does not derive from CampaignWeekFields: it lacks dnaFolderId
// and weekPublished, and its shared names stand in another order. orderFolder is the one optional
// column. The twelve before it are required (bits 0 to 11, 0xfff), while an empty orderFolder has
// no value to write and its key is left out. Callers must test it before use, as 0 and "no folder"
// are different values here.
#define ZT_CORVANE_CAMPAIGN_USER_ORDER_INFO_RESULT_COLUMNS(C, X)                                   \
    C(QString, name)                                                                               \
    C(QString, description)                                                                        \
    C(QString, year)                                                                               \
    C(QString, week)                                                                               \
    C(qint64, available)                                                                           \
    C(qint64, ordered)                                                                             \
    C(JsonBlob, distribution)                                                                      \
    C(bool, weekApproved)                                                                          \
    C(bool, orderClosed)                                                                           \
    C(qint64, campaignRoot)                                                                        \
    C(qint64, yearFolder)                                                                          \
    C(qint64, weekFolder)                                                                          \
    C(std::optional<qint64>, orderFolder)

class CorvaneCampaignUserOrderInfoResult final
    : public WireRecord<CorvaneCampaignUserOrderInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignUserOrderInfoResult,
                   ZT_CORVANE_CAMPAIGN_USER_ORDER_INFO_RESULT_COLUMNS)
};

// Six required columns (0x3f). filiaalNummer is a text, so leading zeros survive. orderAvailable
// and orderClosed are independent flags; the record itself does not rule out a combination of
// them.
#define ZT_CORVANE_CAMPAIGN_EMAIL_LIJST_DNA_ITEM_COLUMNS(C, X)                                     \
    C(qint64, dnaId)                                                                               \
    C(QString, filiaalNummer)                                                                      \
    C(QString, filiaalNaam)                                                                        \
    C(QString, email)                                                                              \
    C(bool, orderAvailable)                                                                        \
    C(bool, orderClosed)

class CorvaneCampaignEmailLijstDnaItem final : public WireRecord<CorvaneCampaignEmailLijstDnaItem>
{
    ZT_WIRE_RECORD(CorvaneCampaignEmailLijstDnaItem,
                   ZT_CORVANE_CAMPAIGN_EMAIL_LIJST_DNA_ITEM_COLUMNS)
};

} // namespace zt
