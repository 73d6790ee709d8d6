/*
 * Defines the record tables of the value objects from their column lists, and builds changed
 * copies of brand items and their list. A copy takes the arguments that are set and fills the rest
 * from the current object, which stays unchanged.
 */
#include "protocol/vo/value_objects.h"

#include "protocol/wire/wire_columns.h"

namespace zt {

ZT_RECORD_TABLE(CorvaneAddress, ZT_CORVANE_ADDRESS_COLUMNS)

ZT_RECORD_TABLE(CorvaneAddressCustomer, ZT_CORVANE_ADDRESS_CUSTOMER_COLUMNS)

ZT_RECORD_TABLE(NominatimViewBox, ZT_NOMINATIM_VIEW_BOX_COLUMNS)

ZT_RECORD_TABLE(BrandListItem, ZT_BRAND_LIST_ITEM_COLUMNS)

ZT_RECORD_TABLE(BrandListItems, ZT_BRAND_LIST_ITEMS_COLUMNS)

ZT_RECORD_TABLE(CachedString, ZT_CACHED_STRING_COLUMNS)

ZT_RECORD_TABLE(CachedInt, ZT_CACHED_INT_COLUMNS)

ZT_RECORD_TABLE(CachedBool, ZT_CACHED_BOOL_COLUMNS)

ZT_RECORD_TABLE(CorvaneEmailAttachment, ZT_CORVANE_EMAIL_ATTACHMENT_COLUMNS)

ZT_RECORD_TABLE(CorvaneEmailInfo, ZT_CORVANE_EMAIL_INFO_COLUMNS)

ZT_RECORD_TABLE(FutureCallInfo, ZT_FUTURE_CALL_INFO_COLUMNS)

ZT_RECORD_TABLE(CorvaneStockItemHistory, ZT_CORVANE_STOCK_ITEM_HISTORY_COLUMNS)

ZT_RECORD_TABLE(CorvaneCrashReport, ZT_CORVANE_CRASH_REPORT_COLUMNS)

ZT_RECORD_TABLE(NominatimPlace, ZT_NOMINATIM_PLACE_COLUMNS)

ZT_RECORD_TABLE(CorvaneAddressPlace, ZT_CORVANE_ADDRESS_PLACE_COLUMNS)

BrandListItem BrandListItem::copyWith(const CopyArgs &args) const
{
    BrandListItem copy = *this;
    if (args.name)
        copy.name = *args.name;
    // The test asks whether a total was given, not what it is, so a given 0 still replaces the old
    // total.
    if (args.total)
        copy.total = *args.total;
    if (args.values)
        copy.values = *args.values;
    return copy;
}

BrandListItems BrandListItems::copyWith(const CopyArgs &args) const
{
    // Starts from a default object, not from *this: a field that is not assigned below would lose
    // its value in the copy.
    BrandListItems copy;
    if (args.items) {
        copy.items = *args.items;
    } else {
        // Without new items the current ones are copied one by one, in order, through their own
        // copyWith with nothing set.
        for (const BrandListItem &item : items)
            copy.items.append(item.copyWith());
    }
    copy.names = args.names ? *args.names : names;
    copy.actives = args.actives ? *args.actives : actives;
    return copy;
}

} // namespace zt
