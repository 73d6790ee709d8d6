#pragma once

#include "pkg_server_utils/field_value.h"
#include "protocol/generic/record_codec.h"

#include <QString>

#include <optional>
#include <utility>

namespace zt {

// A metadata key/value record: the value of one user-defined field of a stored record, as a
// text with the name of its type.
class IMetadataObject
{
public:
    std::optional<qint64> id;
    qint64 customerId = 0;
    qint64 belongsToId = 0;
    std::optional<qint64> definitionId;
    QString key;
    std::optional<QString> value;
    std::optional<QString> type;

    // The value read back by its type name; throws where the text cannot be read.
    FieldValue realValue() const;
    std::pair<QString, FieldValue> toMapEntry() const { return {key, realValue()}; }
    // Code-unit order of the keys.
    int compareTo(const IMetadataObject &other) const { return key.compare(other.key); }

    friend bool operator==(const IMetadataObject &, const IMetadataObject &) = default;

protected:
    IMetadataObject() = default;
};

// The metadata record class of one entity class; every one has the same seven columns.
template <class Self>
class MetadataRecord : public IMetadataObject
{
public:
    static const ColumnTable<Self> &columns()
    {
        static const ColumnTable<Self> table =
            ColumnTableBuilder<Self>(Self::kClassName)
                .add("id", &IMetadataObject::id)
                .add("customerId", &IMetadataObject::customerId)
                .add("belongsToId", &IMetadataObject::belongsToId)
                .add("definitionId", &IMetadataObject::definitionId)
                .add("key", &IMetadataObject::key)
                .add("value", &IMetadataObject::value)
                .add("type", &IMetadataObject::type)
                .build();
        return table;
    }

    static Self fromJson(const JsonValue &map) { return decodeRecordValue<Self>(map); }
    static Self fromJsonText(const QByteArray &text) { return decodeRecordText<Self>(text); }
    QByteArray toJsonText() const { return recordJsonText(static_cast<const Self &>(*this)); }
    QString toString() const { return QString::fromUtf8(toJsonText()); }
    JsonValue toJson() const { return parseJson(QByteArrayView(toJsonText())); }
    Self copyWith() const { return static_cast<const Self &>(*this); }
    Self clone() const { return copyWith(); }
};

#define ZT_METADATA_RECORD(Name)                                                                   \
    class Name final : public MetadataRecord<Name>                                                 \
    {                                                                                              \
    public:                                                                                        \
        static constexpr const char *kClassName = #Name;                                           \
    };

ZT_METADATA_RECORD(CorvaneCardMetadata)
ZT_METADATA_RECORD(CorvaneCustomerMetadata)
ZT_METADATA_RECORD(CorvaneDummyRecordMetadata)
ZT_METADATA_RECORD(CorvaneFileMetadata)
ZT_METADATA_RECORD(CorvaneFolderMetadata)
ZT_METADATA_RECORD(CorvaneHistoryMetadata)
ZT_METADATA_RECORD(CorvaneImportDefinitionMetadata)
ZT_METADATA_RECORD(CorvaneMetadataDefinitionMetadata)
ZT_METADATA_RECORD(CorvanePenrovaDefinitionMetadata)
ZT_METADATA_RECORD(CorvaneShopCartMetadata)
ZT_METADATA_RECORD(CorvaneShopCartItemMetadata)
ZT_METADATA_RECORD(CorvaneUserMetadata)
ZT_METADATA_RECORD(CorvaneUserGroupMetadata)
ZT_METADATA_RECORD(CorvaneUserSettingMetadata)

#undef ZT_METADATA_RECORD

} // namespace zt
