#pragma once

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_server_utils/errors.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/generic/i_metadata_object.h"
#include "protocol/generic/record_codec.h"

namespace zt {

namespace entity_detail {

void warnUnreadable(const QString &className, const IMetadataObject &metadata,
                    const std::exception &error);
[[noreturn]] void throwColumnType(const QString &className, const QString &name, ColumnKind kind,
                                  const FieldValue &value);
// The value of a metadata text as it goes into a flat JSON map.
JsonValue flatValue(const FieldValue &value);
bool isAttachedColumn(const QString &key);
std::optional<JsonMapPtr> attachedMap(const JsonValue &values);

} // namespace entity_detail

// The field-access layer of one entity class over its metadata record class M. Self is the
// record class; it declares `static const ColumnTable<Self> &columns()` and the constants
// kClassName and kClass (ZT_ENTITY_RECORD). Everything here is derived from that table.
template <class Self, class M>
class EntityRecord : public IDatabaseObject
{
public:
    using Metadata = M;

    std::optional<QList<M>> metadata;

    EntityClass klass() const override { return Self::kClass; }
    QString className() const override { return Self::columns().className(); }
    QByteArray toJsonText() const override { return recordJsonText(self()); }
    std::unique_ptr<IDatabaseObject> cloneObject() const override
    {
        return std::make_unique<Self>(self());
    }
    qsizetype metadataCount() const override { return metadata ? metadata->size() : 0; }
    JsonBlob *blobColumn(const QString &name) override
    {
        const ColumnBase<Self> *column = Self::columns().find(name);
        return column != nullptr && column->isByName() ? column->blob(self()) : nullptr;
    }

    static Self fromJson(const JsonValue &map) { return decodeRecordValue<Self>(map); }
    static Self fromJsonText(const QByteArray &text) { return decodeRecordText<Self>(text); }
    static std::vector<Self> listFromJsonText(const QByteArray &text)
    {
        return decodeRecordListText<Self>(text);
    }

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

    FieldValue getField(const QString &name, const FieldValue &defaultValue = {}) const override
    {
        if (const ColumnBase<Self> *column = Self::columns().find(name);
            column != nullptr && column->isByName()) {
            FieldValue v = column->get(self());
            return isNone(v) ? defaultValue : v;
        }
        const M *m = findMetadata(name);
        if (m == nullptr)
            return defaultValue;
        try {
            FieldValue v = m->realValue();
            return isNone(v) ? defaultValue : v;
        } catch (const std::exception &error) {
            entity_detail::warnUnreadable(className(), *m, error);
            return defaultValue;
        }
    }

    void setField(const QString &name, const FieldValue &value,
                  const std::optional<QString> &type = std::nullopt) override
    {
        if (const ColumnBase<Self> *column = Self::columns().find(name)) {
            if (!column->isByName())
                return;
            if (!column->set(self(), Self::columnValue(name, value)))
                entity_detail::throwColumnType(className(), name, column->kind(), value);
            removeField(name);
            return;
        }
        const TypeHelper &helper = ClientTypeHelper::instance();
        // Both conversions come first, so that a value they refuse changes nothing.
        std::optional<QString> text = helper.stringify(value);
        std::optional<QString> typeName = type ? type : helper.safeType(value);
        if (metadata) {
            for (M &m : *metadata) {
                if (m.key == name) {
                    m.value = std::move(text);
                    m.type = std::move(typeName);
                    return;
                }
            }
        } else {
            metadata.emplace();
        }
        M added;
        added.customerId = customerId;
        added.belongsToId = id.value_or(0);
        added.key = name;
        added.value = std::move(text);
        added.type = std::move(typeName);
        metadata->append(std::move(added));
    }

    void removeField(const QString &name) override
    {
        if (metadata)
            metadata->removeIf([&name](const M &m) { return m.key == name; });
    }

    QStringList keys() const override { return Self::columns().sortedKeys(); }

    void merge(const IDatabaseObject &other) override
    {
        const Self *source = dynamic_cast<const Self *>(&other);
        if (source == nullptr)
            throw TypeException(QStringLiteral("Cannot merge a ") + other.className() +
                                QStringLiteral(" into a ") + className());
        for (const QString &name : keys())
            setField(name, source->getField(name, getField(name)));
        if (!source->metadata)
            return;
        // Walk a copy: merging a record into itself must not lose its place in the list.
        const QList<M> entries = *source->metadata;
        for (const M &m : entries)
            setField(m.key, m.realValue());
    }

    void attach(const JsonValue &values) override
    {
        const auto map = entity_detail::attachedMap(values);
        if (!map)
            throw TypeException(QStringLiteral("attach needs a JSON object, not ") +
                                values.typeName());
        const TypeHelper &helper = ClientTypeHelper::instance();
        QList<M> fresh;
        for (const auto &[key, jsonValue] : **map) {
            const FieldValue value = fieldValueFromJson(jsonValue);
            M m;
            m.key = key;
            m.value = helper.stringify(value);
            m.type = helper.safeType(value);
            fresh.append(std::move(m));
        }
        if (!metadata)
            metadata.emplace();
        for (M &m : fresh) {
            bool found = false;
            for (M &existing : *metadata) {
                if (existing.key == m.key) {
                    existing.value = m.value;
                    existing.type = m.type;
                    found = true;
                    break;
                }
            }
            if (!found)
                metadata->append(m);
            if (entity_detail::isAttachedColumn(m.key))
                setField(m.key, helper.unstringify(m.type, m.value), m.type);
        }
    }

    JsonMapPtr toFlatJson() const override
    {
        JsonMapPtr map = toJson().toMap();
        if (metadata) {
            for (const M &m : *metadata) {
                try {
                    map->set(m.key, entity_detail::flatValue(m.realValue()));
                } catch (const std::exception &error) {
                    entity_detail::warnUnreadable(className(), m, error);
                }
            }
        }
        map->remove(u"metadata");
        return map;
    }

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
    ZT_RECORD_FIELDS(COLUMNS)

#define ZT_ENTITY_RECORD(Name, COLUMNS)                                                            \
    ZT_ENTITY_RECORD_AS(Name, Name, COLUMNS)                                                       \
    /* The empty record of the class: unsaved, active, empty name, created now. */                 \
    static Name empty();

} // namespace zt
