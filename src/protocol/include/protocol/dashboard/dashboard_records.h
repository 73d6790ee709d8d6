#pragma once

#include "protocol/wire/wire_columns.h"

// The campaign week state that the dashboard tiles and the campaign application show.
namespace zt {

// The campaign tree and state of one week, as the manager and uploader views begin.
struct CampaignWeekFields
{
    qint64 campaignRoot = 0;
    qint64 dnaFolderId = 0;
    qint64 yearFolder = 0;
    qint64 weekFolder = 0;
    QString year;
    QString week;
    bool weekPublished = false;
    bool weekApproved = false;
};

class CorvaneCampaignManagerInfoResult final : public CampaignWeekFields,
                                               public WireRecord<CorvaneCampaignManagerInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignManagerInfoResult)

    qint64 ordersApproved = 0;
    qint64 ordersNotApproved = 0;
    qint64 ordersOpen = 0;
    qint64 ordersChanged = 0;
    qint64 ordersUnchanged = 0;
    JsonBlob baseAmounts;
    JsonBlob orderedAmounts;
};

class CorvaneCampaignUploaderInfoResult final : public CampaignWeekFields,
                                                public WireRecord<CorvaneCampaignUploaderInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignUploaderInfoResult)

    qint64 filesAvailable = 0;
    qint64 filesUnavailable = 0;
};

class CorvaneCampaignUserOrderInfoResult final
    : public WireRecord<CorvaneCampaignUserOrderInfoResult>
{
    ZT_WIRE_RECORD(CorvaneCampaignUserOrderInfoResult)

    QString name;
    QString description;
    QString year;
    QString week;
    qint64 available = 0;
    qint64 ordered = 0;
    JsonBlob distribution;
    bool weekApproved = false;
    bool orderClosed = false;
    qint64 campaignRoot = 0;
    qint64 yearFolder = 0;
    qint64 weekFolder = 0;
    std::optional<qint64> orderFolder;
};

class CorvaneCampaignEmailLijstDnaItem final : public WireRecord<CorvaneCampaignEmailLijstDnaItem>
{
    ZT_WIRE_RECORD(CorvaneCampaignEmailLijstDnaItem)

    qint64 dnaId = 0;
    QString filiaalNummer;
    QString filiaalNaam;
    QString email;
    bool orderAvailable = false;
    bool orderClosed = false;
};

} // namespace zt
