#pragma once

#include "protocol/chat/chat_records.h"
#include "protocol/enums/wire_enums.h"
#include "protocol/wire/wire_record.h"

#include <QList>

// The small records exchanged besides entities, results and talkbacks: addresses and places,
// brand lists, cached values, mails, scheduled jobs, stock changes and crash reports.
namespace zt {

#define ZT_CORVANE_ADDRESS_COLUMNS(C, X)                                                           \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(QString, key)                                                                                \
    C(CorvaneAddressEnum, addressType)                                                             \
    C(bool, active, initially(true))                                                               \
    ZT_AUDIT_COLUMNS(C)                                                                            \
    C(std::optional<QString>, sortKey)                                                             \
    /* The cells of the source row; a cell may be null. */                                         \
    C(std::optional<QList<std::optional<QString>>>, row)                                           \
    C(std::optional<JsonBlob>, mapping)                                                            \
    C(std::optional<QString>, name)                                                                \
    C(std::optional<QString>, street)                                                              \
    C(std::optional<QString>, street2)                                                             \
    C(std::optional<QString>, houseNumber)                                                         \
    C(std::optional<QString>, houseNumberSuffix)                                                   \
    C(std::optional<QString>, postalCode)                                                          \
    C(std::optional<QString>, city)                                                                \
    C(std::optional<QString>, county)                                                              \
    C(std::optional<QString>, state)                                                               \
    C(std::optional<QString>, country)                                                             \
    C(std::optional<QString>, tav)                                                                 \
    C(std::optional<QString>, email)                                                               \
    C(std::optional<QString>, phone)                                                               \
    C(std::optional<QString>, week)                                                                \
    C(std::optional<QString>, reference)                                                           \
    C(std::optional<QString>, weight)                                                              \
    C(std::optional<QString>, senderCompany)                                                       \
    C(std::optional<QString>, senderContact)                                                       \
    C(std::optional<QString>, senderStreet)                                                        \
    C(std::optional<QString>, senderHouseNumber)                                                   \
    C(std::optional<QString>, senderPostalcode)                                                    \
    C(std::optional<QString>, senderCity)                                                          \
    C(std::optional<QString>, senderCountry)

class CorvaneAddress final : public WireRecord<CorvaneAddress>
{
    ZT_WIRE_RECORD(CorvaneAddress, ZT_CORVANE_ADDRESS_COLUMNS)
};

#define ZT_CORVANE_ADDRESS_CUSTOMER_COLUMNS(C, X)                                                  \
    C(std::optional<qint64>, id)                                                                   \
    C(QString, name)                                                                               \
    C(bool, active, initially(true))                                                               \
    ZT_AUDIT_COLUMNS(C)                                                                            \
    C(std::optional<QString>, sortKey)

class CorvaneAddressCustomer final : public WireRecord<CorvaneAddressCustomer>
{
    ZT_WIRE_RECORD(CorvaneAddressCustomer, ZT_CORVANE_ADDRESS_CUSTOMER_COLUMNS)
};

#define ZT_NOMINATIM_PLACE_COLUMNS(C, X)                                                           \
    C(qint64, placeId)                                                                             \
    C(QString, osmType)                                                                            \
    C(qint64, osmId)                                                                               \
    /* As coordinate texts, in the geocoder's order. */                                            \
    C(QList<QString>, boundingBox)                                                                 \
    C(double, lat)                                                                                 \
    C(double, lon)                                                                                 \
    C(QString, displayName)                                                                        \
    C(qint64, placeRank)                                                                           \
    C(QString, category)                                                                           \
    C(QString, type)                                                                               \
    C(double, importance)                                                                          \
    C(std::optional<QString>, icon)                                                                \
    C(std::optional<JsonBlob>, address)                                                            \
    C(std::optional<JsonBlob>, extraTags)                                                          \
    C(std::optional<JsonBlob>, nameDetails)

// The fields of one geocoder search result, camel-cased.
struct NominatimPlaceFields
{
    ZT_RECORD_FIELDS(ZT_NOMINATIM_PLACE_COLUMNS)
};

class NominatimPlace final : public NominatimPlaceFields, public WireRecord<NominatimPlace>
{
    ZT_WIRE_RECORD(NominatimPlace)
};

#define ZT_CORVANE_ADDRESS_PLACE_COLUMNS(C, X)                                                     \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(QString, key)                                                                                \
    C(bool, active, initially(true))                                                               \
    ZT_AUDIT_COLUMNS(C)                                                                            \
    C(std::optional<QString>, sortKey)                                                             \
    X(placeId)                                                                                     \
    X(osmType)                                                                                     \
    X(osmId)                                                                                       \
    X(boundingBox)                                                                                 \
    X(lat)                                                                                         \
    X(lon)                                                                                         \
    X(displayName)                                                                                 \
    X(placeRank)                                                                                   \
    X(category)                                                                                    \
    X(type)                                                                                        \
    X(importance)                                                                                  \
    X(icon)                                                                                        \
    X(address)                                                                                     \
    X(extraTags)                                                                                   \
    X(nameDetails)

// A geocoded place kept by the server under a key: the record columns, then the place.
class CorvaneAddressPlace final : public NominatimPlaceFields,
                                  public WireRecord<CorvaneAddressPlace>
{
    ZT_WIRE_RECORD(CorvaneAddressPlace, ZT_CORVANE_ADDRESS_PLACE_COLUMNS)
};

#define ZT_NOMINATIM_VIEW_BOX_COLUMNS(C, X)                                                        \
    C(double, northLatitude)                                                                       \
    C(double, southLatitude)                                                                       \
    C(double, eastLongitude)                                                                       \
    C(double, westLongitude)

class NominatimViewBox final : public WireRecord<NominatimViewBox>
{
    ZT_WIRE_RECORD(NominatimViewBox, ZT_NOMINATIM_VIEW_BOX_COLUMNS)
};

#define ZT_BRAND_LIST_ITEM_COLUMNS(C, X)                                                           \
    C(QString, name)                                                                               \
    C(qint64, total)                                                                               \
    /* One value per column. */                                                                    \
    C(QList<qint64>, values)

class BrandListItem final : public WireRecord<BrandListItem>
{
    ZT_WIRE_RECORD(BrandListItem, ZT_BRAND_LIST_ITEM_COLUMNS)

    BrandListItem() = default;
    explicit BrandListItem(QList<qint64> rowValues, QString rowName = QString(),
                           qint64 rowTotal = 0)
        : name(std::move(rowName))
        , total(rowTotal)
        , values(std::move(rowValues))
    {}

    struct CopyArgs
    {
        std::optional<QString> name;
        std::optional<qint64> total;
        std::optional<QList<qint64>> values;
    };
    BrandListItem copyWith(const CopyArgs &args = {}) const;
};

#define ZT_BRAND_LIST_ITEMS_COLUMNS(C, X)                                                          \
    C(QList<BrandListItem>, items)                                                                 \
    C(QList<QString>, names)                                                                       \
    C(QList<bool>, actives)

// A brand list: rows under columns identified by index in names, actives and every row's
// values. The reader keeps the lists as they come.
class BrandListItems final : public WireRecord<BrandListItems>
{
    ZT_WIRE_RECORD(BrandListItems, ZT_BRAND_LIST_ITEMS_COLUMNS)

    struct CopyArgs
    {
        std::optional<QList<BrandListItem>> items;
        std::optional<QList<QString>> names;
        std::optional<QList<bool>> actives;
    };
    BrandListItems copyWith(const CopyArgs &args = {}) const;
};

#define ZT_CACHED_STRING_COLUMNS(C, X) C(std::optional<QString>, value)

class CachedString final : public WireRecord<CachedString>
{
    ZT_WIRE_RECORD(CachedString, ZT_CACHED_STRING_COLUMNS)
};

#define ZT_CACHED_INT_COLUMNS(C, X) C(std::optional<qint64>, value)

class CachedInt final : public WireRecord<CachedInt>
{
    ZT_WIRE_RECORD(CachedInt, ZT_CACHED_INT_COLUMNS)
};

#define ZT_CACHED_BOOL_COLUMNS(C, X) C(std::optional<bool>, value)

class CachedBool final : public WireRecord<CachedBool>
{
    ZT_WIRE_RECORD(CachedBool, ZT_CACHED_BOOL_COLUMNS)
};

#define ZT_CORVANE_EMAIL_ATTACHMENT_COLUMNS(C, X)                                                  \
    C(QString, content)                                                                            \
    C(QString, name)                                                                               \
    C(std::optional<QString>, url)

class CorvaneEmailAttachment final : public WireRecord<CorvaneEmailAttachment>
{
    ZT_WIRE_RECORD(CorvaneEmailAttachment, ZT_CORVANE_EMAIL_ATTACHMENT_COLUMNS)
};

#define ZT_CORVANE_EMAIL_INFO_COLUMNS(C, X)                                                        \
    C(std::optional<qint64>, dnaId)                                                                \
    C(QString, recipientAddress)                                                                   \
    C(QString, recipientName)                                                                      \
    C(QString, subject)                                                                            \
    C(QString, body)                                                                               \
    C(std::optional<QList<CorvaneEmailAttachment>>, attachment)

class CorvaneEmailInfo final : public WireRecord<CorvaneEmailInfo>
{
    ZT_WIRE_RECORD(CorvaneEmailInfo, ZT_CORVANE_EMAIL_INFO_COLUMNS)
};

#define ZT_FUTURE_CALL_INFO_COLUMNS(C, X)                                                          \
    C(std::optional<qint64>, id)                                                                   \
    C(QString, name)                                                                               \
    C(ZTDateTime, time)                                                                            \
    /* The JSON text of the job's payload. */                                                      \
    C(std::optional<QString>, data)                                                                \
    C(QString, serverId)                                                                           \
    C(std::optional<QString>, identifier)

class FutureCallInfo final : public WireRecord<FutureCallInfo>
{
    ZT_WIRE_RECORD(FutureCallInfo, ZT_FUTURE_CALL_INFO_COLUMNS)
};

#define ZT_CORVANE_STOCK_ITEM_HISTORY_COLUMNS(C, X)                                                \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(qint64, parentId)                                                                            \
    C(QString, parentClass)                                                                        \
    ZT_AUDIT_COLUMNS(C)                                                                            \
    C(qint64, value)

class CorvaneStockItemHistory final : public WireRecord<CorvaneStockItemHistory>
{
    ZT_WIRE_RECORD(CorvaneStockItemHistory, ZT_CORVANE_STOCK_ITEM_HISTORY_COLUMNS)
};

#define ZT_CORVANE_CRASH_REPORT_COLUMNS(C, X)                                                      \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(ZTDateTime, createdAt)                                                                       \
    C(std::optional<qint64>, createdBy)                                                            \
    C(QString, report)

class CorvaneCrashReport final : public WireRecord<CorvaneCrashReport>
{
    ZT_WIRE_RECORD(CorvaneCrashReport, ZT_CORVANE_CRASH_REPORT_COLUMNS)
};

} // namespace zt
