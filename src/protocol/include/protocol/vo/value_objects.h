#pragma once

#include "protocol/chat/chat_records.h"
#include "protocol/enums/wire_enums.h"
#include "protocol/wire/wire_columns.h"

#include <QList>

// The small records exchanged besides entities, results and talkbacks: addresses and places,
// brand lists, cached values, mails, scheduled jobs, stock changes and crash reports.
namespace zt {

class CorvaneAddress final : public WireRecord<CorvaneAddress>
{
    ZT_WIRE_RECORD(CorvaneAddress)

    std::optional<qint64> id;
    qint64 customerId = 0;
    QString key;
    CorvaneAddressEnum addressType = CorvaneAddressEnum::original;
    bool active = true;
    qint64 version = 0;
    ZTDateTime createdAt;
    std::optional<qint64> createdBy;
    std::optional<ZTDateTime> updatedAt;
    std::optional<qint64> updatedBy;
    std::optional<QString> sortKey;
    // The cells of the source row; a cell may be null.
    std::optional<QList<std::optional<QString>>> row;
    std::optional<JsonBlob> mapping;
    std::optional<QString> name;
    std::optional<QString> street;
    std::optional<QString> street2;
    std::optional<QString> houseNumber;
    std::optional<QString> houseNumberSuffix;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<QString> county;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> tav;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> week;
    std::optional<QString> reference;
    std::optional<QString> weight;
    std::optional<QString> senderCompany;
    std::optional<QString> senderContact;
    std::optional<QString> senderStreet;
    std::optional<QString> senderHouseNumber;
    std::optional<QString> senderPostalcode;
    std::optional<QString> senderCity;
    std::optional<QString> senderCountry;
};

class CorvaneAddressCustomer final : public WireRecord<CorvaneAddressCustomer>
{
    ZT_WIRE_RECORD(CorvaneAddressCustomer)

    std::optional<qint64> id;
    QString name;
    bool active = true;
    qint64 version = 0;
    ZTDateTime createdAt;
    std::optional<qint64> createdBy;
    std::optional<ZTDateTime> updatedAt;
    std::optional<qint64> updatedBy;
    std::optional<QString> sortKey;
};

// The fields of one geocoder search result, camel-cased.
struct NominatimPlaceFields
{
    qint64 placeId = 0;
    QString osmType;
    qint64 osmId = 0;
    // As coordinate texts, in the geocoder's order.
    QList<QString> boundingBox;
    double lat = 0;
    double lon = 0;
    QString displayName;
    qint64 placeRank = 0;
    QString category;
    QString type;
    double importance = 0;
    std::optional<QString> icon;
    std::optional<JsonBlob> address;
    std::optional<JsonBlob> extraTags;
    std::optional<JsonBlob> nameDetails;
};

class NominatimPlace final : public NominatimPlaceFields, public WireRecord<NominatimPlace>
{
    ZT_WIRE_RECORD(NominatimPlace)
};

// A geocoded place kept by the server under a key: the record columns, then the place.
class CorvaneAddressPlace final : public NominatimPlaceFields,
                                  public WireRecord<CorvaneAddressPlace>
{
    ZT_WIRE_RECORD(CorvaneAddressPlace)

    std::optional<qint64> id;
    qint64 customerId = 0;
    QString key;
    bool active = true;
    qint64 version = 0;
    ZTDateTime createdAt;
    std::optional<qint64> createdBy;
    std::optional<ZTDateTime> updatedAt;
    std::optional<qint64> updatedBy;
    std::optional<QString> sortKey;
};

class NominatimViewBox final : public WireRecord<NominatimViewBox>
{
    ZT_WIRE_RECORD(NominatimViewBox)

    double northLatitude = 0;
    double southLatitude = 0;
    double eastLongitude = 0;
    double westLongitude = 0;
};

class BrandListItem final : public WireRecord<BrandListItem>
{
    ZT_WIRE_RECORD(BrandListItem)

    QString name;
    qint64 total = 0;
    // One value per column.
    QList<qint64> values;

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

// A brand list: rows under columns identified by index in names, actives and every row's
// values. The reader keeps the lists as they come.
class BrandListItems final : public WireRecord<BrandListItems>
{
    ZT_WIRE_RECORD(BrandListItems)

    QList<BrandListItem> items;
    QList<QString> names;
    QList<bool> actives;

    struct CopyArgs
    {
        std::optional<QList<BrandListItem>> items;
        std::optional<QList<QString>> names;
        std::optional<QList<bool>> actives;
    };
    BrandListItems copyWith(const CopyArgs &args = {}) const;
};

class CachedString final : public WireRecord<CachedString>
{
    ZT_WIRE_RECORD(CachedString)

    std::optional<QString> value;
};

class CachedInt final : public WireRecord<CachedInt>
{
    ZT_WIRE_RECORD(CachedInt)

    std::optional<qint64> value;
};

class CachedBool final : public WireRecord<CachedBool>
{
    ZT_WIRE_RECORD(CachedBool)

    std::optional<bool> value;
};

class CorvaneEmailAttachment final : public WireRecord<CorvaneEmailAttachment>
{
    ZT_WIRE_RECORD(CorvaneEmailAttachment)

    QString content;
    QString name;
    std::optional<QString> url;
};

class CorvaneEmailInfo final : public WireRecord<CorvaneEmailInfo>
{
    ZT_WIRE_RECORD(CorvaneEmailInfo)

    std::optional<qint64> dnaId;
    QString recipientAddress;
    QString recipientName;
    QString subject;
    QString body;
    std::optional<QList<CorvaneEmailAttachment>> attachment;
};

class FutureCallInfo final : public WireRecord<FutureCallInfo>
{
    ZT_WIRE_RECORD(FutureCallInfo)

    std::optional<qint64> id;
    QString name;
    ZTDateTime time;
    // The JSON text of the job's payload.
    std::optional<QString> data;
    QString serverId;
    std::optional<QString> identifier;
};

class CorvaneStockItemHistory final : public WireRecord<CorvaneStockItemHistory>
{
    ZT_WIRE_RECORD(CorvaneStockItemHistory)

    std::optional<qint64> id;
    qint64 customerId = 0;
    qint64 parentId = 0;
    QString parentClass;
    qint64 version = 0;
    ZTDateTime createdAt;
    std::optional<qint64> createdBy;
    std::optional<ZTDateTime> updatedAt;
    std::optional<qint64> updatedBy;
    qint64 value = 0;
};

class CorvaneCrashReport final : public WireRecord<CorvaneCrashReport>
{
    ZT_WIRE_RECORD(CorvaneCrashReport)

    std::optional<qint64> id;
    qint64 customerId = 0;
    ZTDateTime createdAt;
    std::optional<qint64> createdBy;
    QString report;
};

} // namespace zt
