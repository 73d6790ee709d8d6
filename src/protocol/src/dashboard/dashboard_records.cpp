#include "protocol/dashboard/dashboard_records.h"

namespace zt {

namespace {

// The campaign tree columns that the manager and uploader views begin with.
template <class R>
WireTableBuilder<R> &addWeekColumns(WireTableBuilder<R> &b)
{
    return b.add("campaignRoot", &CampaignWeekFields::campaignRoot)
        .add("dnaFolderId", &CampaignWeekFields::dnaFolderId)
        .add("yearFolder", &CampaignWeekFields::yearFolder)
        .add("weekFolder", &CampaignWeekFields::weekFolder)
        .add("year", &CampaignWeekFields::year)
        .add("week", &CampaignWeekFields::week)
        .add("weekPublished", &CampaignWeekFields::weekPublished)
        .add("weekApproved", &CampaignWeekFields::weekApproved);
}

} // namespace

const ColumnTable<CorvaneCampaignManagerInfoResult> &CorvaneCampaignManagerInfoResult::columns()
{
    using R = CorvaneCampaignManagerInfoResult;
    static const ColumnTable<R> table = [] {
        WireTableBuilder<R> b(kClassName);
        addWeekColumns(b)
            .add("ordersApproved", &R::ordersApproved)
            .add("ordersNotApproved", &R::ordersNotApproved)
            .add("ordersOpen", &R::ordersOpen)
            .add("ordersChanged", &R::ordersChanged)
            .add("ordersUnchanged", &R::ordersUnchanged)
            .add("baseAmounts", &R::baseAmounts)
            .add("orderedAmounts", &R::orderedAmounts);
        return b.build();
    }();
    return table;
}

const ColumnTable<CorvaneCampaignUploaderInfoResult> &CorvaneCampaignUploaderInfoResult::columns()
{
    using R = CorvaneCampaignUploaderInfoResult;
    static const ColumnTable<R> table = [] {
        WireTableBuilder<R> b(kClassName);
        addWeekColumns(b)
            .add("filesAvailable", &R::filesAvailable)
            .add("filesUnavailable", &R::filesUnavailable);
        return b.build();
    }();
    return table;
}

const ColumnTable<CorvaneCampaignUserOrderInfoResult> &CorvaneCampaignUserOrderInfoResult::columns()
{
    using R = CorvaneCampaignUserOrderInfoResult;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("name", &R::name)
                                            .add("description", &R::description)
                                            .add("year", &R::year)
                                            .add("week", &R::week)
                                            .add("available", &R::available)
                                            .add("ordered", &R::ordered)
                                            .add("distribution", &R::distribution)
                                            .add("weekApproved", &R::weekApproved)
                                            .add("orderClosed", &R::orderClosed)
                                            .add("campaignRoot", &R::campaignRoot)
                                            .add("yearFolder", &R::yearFolder)
                                            .add("weekFolder", &R::weekFolder)
                                            .add("orderFolder", &R::orderFolder)
                                            .build();
    return table;
}

const ColumnTable<CorvaneCampaignEmailLijstDnaItem> &CorvaneCampaignEmailLijstDnaItem::columns()
{
    using R = CorvaneCampaignEmailLijstDnaItem;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("dnaId", &R::dnaId)
                                            .add("filiaalNummer", &R::filiaalNummer)
                                            .add("filiaalNaam", &R::filiaalNaam)
                                            .add("email", &R::email)
                                            .add("orderAvailable", &R::orderAvailable)
                                            .add("orderClosed", &R::orderClosed)
                                            .build();
    return table;
}

} // namespace zt
