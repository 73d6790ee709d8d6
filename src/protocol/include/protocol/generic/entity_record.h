#pragma once

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_server_utils/errors.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/generic/i_metadata_object.h"
#include "protocol/generic/record_errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zt {

template <class R>
class ColumnTable;

// The field-access layer of one entity class over its metadata record class M. Self is the
// record class; it declares `static const ColumnTable<Self> &columns()` and the constants
// kClassName and kClass (ZT_ENTITY_RECORD). Everything here is derived from that table. The
// members that read the table are defined in entity_record_impl.h and compiled once per record,
// in the record's source (ZT_ENTITY_RECORD_INSTANCE), so that code that only holds or shows a
// record does not parse the codec.
template <class Self, class M>
class EntityRecord : public IDatabaseObject
{
public:
    using Metadata = M;

    std::optional<QList<M>> metadata;

    EntityClass klass() const override { return Self::kClass; }
    QString className() const override;
    QByteArray toJsonText() const override;
    std::unique_ptr<IDatabaseObject> cloneObject() const override
    {
        return std::make_unique<Self>(self());
    }
    qsizetype metadataCount() const override { return metadata ? metadata->size() : 0; }
    JsonBlob *blobColumn(const QString &name) override;

    static Self fromJson(const JsonValue &map);
    static Self fromJsonText(const QByteArray &text);
    static std::vector<Self> listFromJsonText(const QByteArray &text);

    // A deep copy: new id lists, new metadata records, new blobs.
    Self clone() const { return self(); }

    // The first metadata record with that key, or null.
    const M *findMetadata(QStringView key) const
    {
        if (metadata) {
            for (const M &m : *metadata) {
                if (m.key == key)
                    return &m;
            }
        }
        return nullptr;
    }

    FieldValue getField(const QString &name, const FieldValue &defaultValue = {}) const override;
    void setField(const QString &name, const FieldValue &value,
                  const std::optional<QString> &type = std::nullopt) override;
    void removeField(const QString &name) override;
    QStringList keys() const override;
    void merge(const IDatabaseObject &other) override;
    void attach(const JsonValue &values) override;
    JsonMapPtr toFlatJson() const override;

    // Column values by name may need a conversion of their own (see CorvaneUserSetting).
    static FieldValue columnValue(const QString &, const FieldValue &value) { return value; }

protected:
    EntityRecord() = default;

    // The values every empty record shares: active, unsaved, created now.
    void initEmptyRecord()
    {
        initEmpty();
        metadata.emplace();
    }

private:
    const Self &self() const { return static_cast<const Self &>(*this); }
    Self &self() { return static_cast<Self &>(*this); }
};

// The constants and the members of an entity record class from its column list; the table is
// ZT_RECORD_TABLE(Name, COLUMNS) in the record's source file. Field access answers klass()
// as the class Klass.
#define ZT_ENTITY_RECORD_AS(Name, Klass, COLUMNS)                                                  \
public:                                                                                            \
    static constexpr const char *kClassName = #Name;                                               \
    static constexpr EntityClass kClass = EntityClass::Klass;                                      \
    static const ColumnTable<Name> &columns();                                                     \
    ZT_RECORD_FIELDS(COLUMNS)                                                                      \
    /* Copied and moved by one function each, in the record's source (ZT_ENTITY_RECORD_VALUE):     \
       inlined, every column's copy is written out again wherever a record is handed on. */        \
    Name() = default;                                                                              \
    Name(const Name &);                                                                            \
    Name(Name &&) noexcept;                                                                        \
    Name &operator=(const Name &);                                                                 \
    Name &operator=(Name &&) noexcept;

#define ZT_ENTITY_RECORD(Name, COLUMNS)                                                            \
    ZT_ENTITY_RECORD_AS(Name, Name, COLUMNS)                                                       \
    /* The empty record of the class: unsaved, active, empty name, created now. */                 \
    static Name empty();

// The field-access layer of record Name, compiled in one source only: `extern` in the record's
// header, empty in its source (after entity_record_impl.h).
#define ZT_ENTITY_RECORD_INSTANCE(PREFIX, Name)                                                    \
    PREFIX template class ::zt::EntityRecord<Name, Name::Metadata>;

// The copies and moves of record Name, in its source.
#define ZT_ENTITY_RECORD_VALUE(Name)                                                               \
    Name::Name(const Name &) = default;                                                            \
    Name::Name(Name &&) noexcept = default;                                                        \
    Name &Name::operator=(const Name &) = default;                                                 \
    Name &Name::operator=(Name &&) noexcept = default;

} // namespace zt
