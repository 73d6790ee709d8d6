#include "protocol/vo/value_objects.h"

namespace zt {

namespace {

template <class R>
WireTableBuilder<R> &addPlaceColumns(WireTableBuilder<R> &b)
{
    return b.add("placeId", &NominatimPlaceFields::placeId)
        .add("osmType", &NominatimPlaceFields::osmType)
        .add("osmId", &NominatimPlaceFields::osmId)
        .add("boundingBox", &NominatimPlaceFields::boundingBox)
        .add("lat", &NominatimPlaceFields::lat)
        .add("lon", &NominatimPlaceFields::lon)
        .add("displayName", &NominatimPlaceFields::displayName)
        .add("placeRank", &NominatimPlaceFields::placeRank)
        .add("category", &NominatimPlaceFields::category)
        .add("type", &NominatimPlaceFields::type)
        .add("importance", &NominatimPlaceFields::importance)
        .add("icon", &NominatimPlaceFields::icon)
        .add("address", &NominatimPlaceFields::address)
        .add("extraTags", &NominatimPlaceFields::extraTags)
        .add("nameDetails", &NominatimPlaceFields::nameDetails);
}

} // namespace

const ColumnTable<CorvaneAddress> &CorvaneAddress::columns()
{
    using R = CorvaneAddress;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("key", &R::key)
                                            .add("addressType", &R::addressType)
                                            .add("active", &R::active)
                                            .add("version", &R::version)
                                            .add("createdAt", &R::createdAt)
                                            .add("createdBy", &R::createdBy)
                                            .add("updatedAt", &R::updatedAt)
                                            .add("updatedBy", &R::updatedBy)
                                            .add("sortKey", &R::sortKey)
                                            .add("row", &R::row)
                                            .add("mapping", &R::mapping)
                                            .add("name", &R::name)
                                            .add("street", &R::street)
                                            .add("street2", &R::street2)
                                            .add("houseNumber", &R::houseNumber)
                                            .add("houseNumberSuffix", &R::houseNumberSuffix)
                                            .add("postalCode", &R::postalCode)
                                            .add("city", &R::city)
                                            .add("county", &R::county)
                                            .add("state", &R::state)
                                            .add("country", &R::country)
                                            .add("tav", &R::tav)
                                            .add("email", &R::email)
                                            .add("phone", &R::phone)
                                            .add("week", &R::week)
                                            .add("reference", &R::reference)
                                            .add("weight", &R::weight)
                                            .add("senderCompany", &R::senderCompany)
                                            .add("senderContact", &R::senderContact)
                                            .add("senderStreet", &R::senderStreet)
                                            .add("senderHouseNumber", &R::senderHouseNumber)
                                            .add("senderPostalcode", &R::senderPostalcode)
                                            .add("senderCity", &R::senderCity)
                                            .add("senderCountry", &R::senderCountry)
                                            .build();
    return table;
}

const ColumnTable<CorvaneAddressCustomer> &CorvaneAddressCustomer::columns()
{
    using R = CorvaneAddressCustomer;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("name", &R::name)
                                            .add("active", &R::active)
                                            .add("version", &R::version)
                                            .add("createdAt", &R::createdAt)
                                            .add("createdBy", &R::createdBy)
                                            .add("updatedAt", &R::updatedAt)
                                            .add("updatedBy", &R::updatedBy)
                                            .add("sortKey", &R::sortKey)
                                            .build();
    return table;
}

const ColumnTable<NominatimViewBox> &NominatimViewBox::columns()
{
    using R = NominatimViewBox;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("northLatitude", &R::northLatitude)
                                            .add("southLatitude", &R::southLatitude)
                                            .add("eastLongitude", &R::eastLongitude)
                                            .add("westLongitude", &R::westLongitude)
                                            .build();
    return table;
}

const ColumnTable<BrandListItem> &BrandListItem::columns()
{
    using R = BrandListItem;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("name", &R::name)
                                            .add("total", &R::total)
                                            .add("values", &R::values)
                                            .build();
    return table;
}

const ColumnTable<BrandListItems> &BrandListItems::columns()
{
    using R = BrandListItems;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("items", &R::items)
                                            .add("names", &R::names)
                                            .add("actives", &R::actives)
                                            .build();
    return table;
}

const ColumnTable<CachedString> &CachedString::columns()
{
    using R = CachedString;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName).add("value", &R::value).build();
    return table;
}

const ColumnTable<CachedInt> &CachedInt::columns()
{
    using R = CachedInt;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName).add("value", &R::value).build();
    return table;
}

const ColumnTable<CachedBool> &CachedBool::columns()
{
    using R = CachedBool;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName).add("value", &R::value).build();
    return table;
}

const ColumnTable<CorvaneEmailAttachment> &CorvaneEmailAttachment::columns()
{
    using R = CorvaneEmailAttachment;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("content", &R::content)
                                            .add("name", &R::name)
                                            .add("url", &R::url)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEmailInfo> &CorvaneEmailInfo::columns()
{
    using R = CorvaneEmailInfo;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("dnaId", &R::dnaId)
                                            .add("recipientAddress", &R::recipientAddress)
                                            .add("recipientName", &R::recipientName)
                                            .add("subject", &R::subject)
                                            .add("body", &R::body)
                                            .add("attachment", &R::attachment)
                                            .build();
    return table;
}

const ColumnTable<FutureCallInfo> &FutureCallInfo::columns()
{
    using R = FutureCallInfo;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("name", &R::name)
                                            .add("time", &R::time)
                                            .add("data", &R::data)
                                            .add("serverId", &R::serverId)
                                            .add("identifier", &R::identifier)
                                            .build();
    return table;
}

const ColumnTable<CorvaneStockItemHistory> &CorvaneStockItemHistory::columns()
{
    using R = CorvaneStockItemHistory;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("parentId", &R::parentId)
                                            .add("parentClass", &R::parentClass)
                                            .add("version", &R::version)
                                            .add("createdAt", &R::createdAt)
                                            .add("createdBy", &R::createdBy)
                                            .add("updatedAt", &R::updatedAt)
                                            .add("updatedBy", &R::updatedBy)
                                            .add("value", &R::value)
                                            .build();
    return table;
}

const ColumnTable<CorvaneCrashReport> &CorvaneCrashReport::columns()
{
    using R = CorvaneCrashReport;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("createdAt", &R::createdAt)
                                            .add("createdBy", &R::createdBy)
                                            .add("report", &R::report)
                                            .build();
    return table;
}

const ColumnTable<NominatimPlace> &NominatimPlace::columns()
{
    static const ColumnTable<NominatimPlace> table = [] {
        WireTableBuilder<NominatimPlace> b(kClassName);
        addPlaceColumns(b);
        return b.build();
    }();
    return table;
}

const ColumnTable<CorvaneAddressPlace> &CorvaneAddressPlace::columns()
{
    using R = CorvaneAddressPlace;
    static const ColumnTable<R> table = [] {
        WireTableBuilder<R> b(kClassName);
        b.add("id", &R::id)
            .add("customerId", &R::customerId)
            .add("key", &R::key)
            .add("active", &R::active)
            .add("version", &R::version)
            .add("createdAt", &R::createdAt)
            .add("createdBy", &R::createdBy)
            .add("updatedAt", &R::updatedAt)
            .add("updatedBy", &R::updatedBy)
            .add("sortKey", &R::sortKey);
        addPlaceColumns(b);
        return b.build();
    }();
    return table;
}

BrandListItem BrandListItem::copyWith(const CopyArgs &args) const
{
    BrandListItem copy = *this;
    if (args.name)
        copy.name = *args.name;
    if (args.total)
        copy.total = *args.total;
    if (args.values)
        copy.values = *args.values;
    return copy;
}

BrandListItems BrandListItems::copyWith(const CopyArgs &args) const
{
    BrandListItems copy;
    if (args.items) {
        copy.items = *args.items;
    } else {
        for (const BrandListItem &item : items)
            copy.items.append(item.copyWith());
    }
    copy.names = args.names ? *args.names : names;
    copy.actives = args.actives ? *args.actives : actives;
    return copy;
}

} // namespace zt
