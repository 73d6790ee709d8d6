/*
 * Gives a record one way to reach a value by name, whether it sits in a column or in the record's
 * list of metadata entries. Reads and writes look the name up in the column table first and turn
 * to the metadata list when no column takes it. setField is the central writer: merge and attach
 * pass values through it, so its rule that a column displaces metadata of the same name holds for
 * them too. JSON reading and writing is handed to the record codec, driven by the same table.
 */
#pragma once

#include "pkg_server_utils/errors.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/generic/entity_record.h"
#include "protocol/generic/record_codec.h"

// The members of EntityRecord that read the record's column table. Included only by the
// sources that compile a record's field-access layer (ZT_ENTITY_RECORD_INSTANCE) and by code
// that decodes or writes records itself.
namespace zt {

namespace entity_detail {

void warnUnreadable(const QString &className, const IMetadataObject &metadata,
                    const std::exception &error);
[[noreturn]] void throwColumnType(const QString &className, const QString &name, ColumnKind kind,
                                  const FieldValue &value);
// The value of a metadata text as it goes into a flat JSON map.
JsonValue flatValue(const FieldValue &value);
bool isAttachedColumn(const QString &key);
// Empty when the value is not an object, which attach turns into a TypeException.
std::optional<JsonMapPtr> attachedMap(const JsonValue &values);

} // namespace entity_detail

template <class Self, class M>
QString EntityRecord<Self, M>::className() const
{
    return Self::columns().className();
}

template <class Self, class M>
QByteArray EntityRecord<Self, M>::toJsonText() const
{
    return recordJsonText(self());
}

template <class Self, class M>
JsonBlob *EntityRecord<Self, M>::blobColumn(const QString &name)
{
    const ColumnBase<Self> *column = Self::columns().find(name);
    // The pointer leads into this record, so it must not outlive it.
    return column != nullptr && column->isByName() ? column->blob(self()) : nullptr;
}

template <class Self, class M>
Self EntityRecord<Self, M>::fromJson(const JsonValue &map)
{
    return decodeRecordValue<Self>(map);
}

template <class Self, class M>
Self EntityRecord<Self, M>::fromJsonText(const QByteArray &text)
{
    return decodeRecordText<Self>(text);
}

template <class Self, class M>
std::vector<Self> EntityRecord<Self, M>::listFromJsonText(const QByteArray &text)
{
    return decodeRecordListText<Self>(text);
}

template <class Self, class M>
FieldValue EntityRecord<Self, M>::getField(const QString &name,
                                           const FieldValue &defaultValue) const
{
    // A column that is not reachable by name is passed over here, and the name is then looked up
    // in the metadata. An absent value in a reachable column gives the default at once, without
    // trying the metadata.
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

template <class Self, class M>
void EntityRecord<Self, M>::setField(const QString &name, const FieldValue &value,
                                     const std::optional<QString> &type)
{
    if (const ColumnBase<Self> *column = Self::columns().find(name)) {
        if (!column->isByName())
            return;
        if (!column->set(self(), Self::columnValue(name, value)))
            entity_detail::throwColumnType(className(), name, column->kind(), value);
        // toFlatJson writes metadata over columns, so an entry left under this name would hide the
        // new column value there.
        removeField(name);
        return;
    }
    const TypeHelper &helper = ClientTypeHelper::instance();
    // Both conversions come first, so that a value they refuse changes nothing.
    std::optional<QString> text = helper.stringify(value);
    // A given type replaces only the type name; the text still comes from the value itself.
    std::optional<QString> typeName = type ? type : helper.safeType(value);
    if (metadata) {
        for (M &m : *metadata) {
            // Only the first entry with the key is rewritten, the one getField reads; later
            // duplicates stay as they are.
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
    // A record not yet saved has no id, so its entries carry 0 here.
    added.belongsToId = id.value_or(0);
    added.key = name;
    added.value = std::move(text);
    added.type = std::move(typeName);
    metadata->append(std::move(added));
}

template <class Self, class M>
void EntityRecord<Self, M>::removeField(const QString &name)
{
    if (metadata)
        metadata->removeIf([&name](const M &m) { return m.key == name; });
}

template <class Self, class M>
QStringList EntityRecord<Self, M>::keys() const
{
    return Self::columns().sortedKeys();
}

template <class Self, class M>
void EntityRecord<Self, M>::merge(const IDatabaseObject &other)
{
    const Self *source = dynamic_cast<const Self *>(&other);
    if (source == nullptr)
        throw TypeException(QStringLiteral("Cannot merge a ") + other.className() +
                            QStringLiteral(" into a ") + className());
    // The target's own value is the fallback, so an absent source column erases nothing: with
    // sortKey "b" here and none in the source, "b" stays. The id is not among the keys, so the
    // target keeps its identity.
    for (const QString &name : keys())
        setField(name, source->getField(name, getField(name)));
    if (!source->metadata)
        return;
    // Walk a copy: merging a record into itself must not lose its place in the list.
    const QList<M> entries = *source->metadata;
    for (const M &m : entries)
        setField(m.key, m.realValue());
}

template <class Self, class M>
void EntityRecord<Self, M>::attach(const JsonValue &values)
{
    const auto map = entity_detail::attachedMap(values);
    if (!map)
        throw TypeException(QStringLiteral("attach needs a JSON object, not ") + values.typeName());
    const TypeHelper &helper = ClientTypeHelper::instance();
    // All entries are converted before the list is touched, so a value that fails to convert
    // leaves the record unchanged.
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
        // For {"name": "Box", "color": "red"}, both are first stored as metadata; setField then
        // moves "Box" to the name column and drops that entry, while "color" stays metadata.
        if (entity_detail::isAttachedColumn(m.key))
            setField(m.key, helper.unstringify(m.type, m.value), m.type);
    }
}

template <class Self, class M>
JsonMapPtr EntityRecord<Self, M>::toFlatJson() const
{
    JsonMapPtr map = toJson().toMap();
    if (metadata) {
        for (const M &m : *metadata) {
            // Caught per entry, so one unreadable text costs only its own key. A column of the
            // same name then keeps its value in the map.
            try {
                map->set(m.key, entity_detail::flatValue(m.realValue()));
            } catch (const std::exception &error) {
                entity_detail::warnUnreadable(className(), m, error);
            }
        }
    }
    // Removed last, so that an entry whose own key is "metadata" goes as well.
    map->remove(u"metadata");
    return map;
}

} // namespace zt
