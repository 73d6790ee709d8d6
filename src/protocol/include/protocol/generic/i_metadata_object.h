#pragma once

#include "pkg_core/json_value.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/generic/record_codec_fwd.h"
#include "protocol/generic/record_declaration.h"

#include <QByteArray>

#include <QString>

#include <optional>
#include <utility>

namespace zt {

// The seven columns of every metadata record, in wire order.
#define ZT_METADATA_COLUMNS(C, X)                                                                  \
    C(std::optional<qint64>, id)                                                                   \
    C(qint64, customerId)                                                                          \
    C(qint64, belongsToId)                                                                         \
    C(std::optional<qint64>, definitionId)                                                         \
    C(QString, key)                                                                                \
    C(std::optional<QString>, value)                                                               \
    C(std::optional<QString>, type)

// A metadata key/value record: the value of one user-defined field of a stored record, as a
// text with the name of its type.
class IMetadataObject
{
public:
    ZT_RECORD_FIELDS(ZT_METADATA_COLUMNS)

    // The value read back by its type name; throws where the text cannot be read.
    FieldValue realValue() const;
    std::pair<QString, FieldValue> toMapEntry() const { return {key, realValue()}; }
    // Code-unit order of the keys.
    int compareTo(const IMetadataObject &other) const { return key.compare(other.key); }

    friend bool operator==(const IMetadataObject &, const IMetadataObject &) = default;

protected:
    IMetadataObject() = default;
};

template <class R>
class ColumnTable;

// The metadata record class of one entity class; every one has the same seven columns, and
// its table (ZT_RECORD_TABLE with ZT_METADATA_COLUMNS), with the reader and writer, is in
// metadata_records.cpp.
template <class Self>
class MetadataRecord : public IMetadataObject
{
public:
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
        static const ColumnTable<Name> &columns();                                                 \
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
