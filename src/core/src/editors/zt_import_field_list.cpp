#include "core/editors/zt_import_field_list.h"

#include "core/editors/zt_transformation.h"
#include "pkg_core/i_uuid_factory.h"
#include "protocol/generic/i_database_object.h"

#include <QSet>

#include <cmath>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_import_field_list {

// The item as a field object that stays the list's own: a plain map is wrapped once, so that
// every later look at it answers the same handle.
JsonValue asFieldItem(const JsonValue &item)
{
    if (item.isMap())
        return JsonValue(JsonObjectV2::fromMap(item, true));
    return item;
}

} // namespace zt_import_field_list

ZTImportFieldList ZTImportFieldList::fromBlob(const JsonBlob &fields)
{
    ZTImportFieldList list;
    list.m_stored = fields;
    const JsonValue value = fields.getField(u"value");
    if (value.isNull())
        return list;
    JsonValue array;
    if (const QString *text = value.stringIf()) {
        try {
            array = parseJson(*text, JsonParseOptions{.wrapMaps = true});
        } catch (const JsonError &error) {
            logger().log(
                Level::WARNING,
                u"the field list is no JSON (%1); it is kept as stored"_s.arg(error.message()));
        }
    } else {
        array = value.deepCopy();
    }
    const JsonList *items = array.listIf();
    if (!items) {
        if (!array.isNull())
            logger().log(Level::WARNING, u"the field list is no array; it is kept as stored"_s);
        list.m_unread = value;
        return list;
    }
    list.m_items.reserve(qsizetype(items->size()));
    for (const JsonValue &item : *items) {
        if (!item.isMapLike())
            logger().log(Level::WARNING,
                         u"a field list item is no object; it is kept in its place: %1"_s.arg(
                             valueText(item)));
        list.m_items.append(zt_import_field_list::asFieldItem(item));
    }
    return list;
}

ZTImportFieldList ZTImportFieldList::read(const IDatabaseObject &record)
{
    const FieldValue value = record.getField(u"fields"_s);
    if (const auto *blob = std::get_if<JsonBlob>(&value))
        return fromBlob(*blob);
    if (const auto *json = std::get_if<JsonValue>(&value); json && json->isMap())
        return fromBlob(JsonBlob::fromMap(*json));
    if (const auto *object = std::get_if<JsonObjectV2>(&value))
        return fromBlob(JsonBlob::fromMap(JsonValue(object->toMap())));
    if (const auto *text = std::get_if<QString>(&value)) {
        try {
            return fromBlob(JsonBlob::fromString(*text));
        } catch (const std::exception &) {
            // Logged below: read as no fields.
        }
    }
    if (!isNone(value))
        logger().log(Level::WARNING,
                     u"\"fields\" holds a %1; read as no fields"_s.arg(fieldKindName(value)));
    return {};
}

ZTImportFieldList ZTImportFieldList::open(const IDatabaseObject &record, IUuidFactory &uuids,
                                          std::optional<qint64> customerId)
{
    ZTImportFieldList list = read(record);
    list.repairTypes();
    list.addMissingIdentity(uuids, customerId);
    return list;
}

std::optional<JsonObjectV2> ZTImportFieldList::fieldAt(qsizetype index) const
{
    if (index < 0 || index >= m_items.size() || !m_items.at(index).isObject())
        return std::nullopt;
    return m_items.at(index).toObject();
}

QList<JsonObjectV2> ZTImportFieldList::fields() const
{
    QList<JsonObjectV2> out;
    for (const JsonValue &item : m_items) {
        if (item.isObject())
            out.append(item.toObject());
    }
    return out;
}

qsizetype ZTImportFieldList::indexOf(const JsonObjectV2 &field) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).isObject() && m_items.at(i).toObject().isSameObject(field))
            return i;
    }
    return -1;
}

void ZTImportFieldList::repairTypes()
{
    for (JsonObjectV2 &field : fields())
        repairType(field);
}

void ZTImportFieldList::addMissingIdentity(IUuidFactory &uuids, std::optional<qint64> customerId)
{
    QSet<QString> seen;
    for (JsonObjectV2 &field : fields()) {
        ZTTransformation::addMissingIdentity(field, seen, uuids, customerId);
        for (JsonObjectV2 &entry : ZTTransformation::entriesOf(field))
            ZTTransformation::addMissingParamIdentity(entry, uuids, customerId);
    }
}

JsonObjectV2 ZTImportFieldList::addField(IUuidFactory &uuids, std::optional<qint64> customerId,
                                         const ZTDateTime &now)
{
    JsonObjectV2 field;
    field.set(u"id"_s, JsonValue(qint64{0}));
    field.set(u"uuid"_s, JsonValue(uuids.newUuid()));
    field.set(u"customerId"_s, ZTTransformation::customerIdValue(customerId));
    field.set(u"createdAt"_s, JsonValue(now.toLocal().toIso8601String()));
    field.set(u"name"_s, JsonValue(QString()));
    field.set(u"active"_s, JsonValue(true));
    field.set(u"version"_s, JsonValue(qint64{0}));
    m_items.append(JsonValue(field));
    m_changed = true;
    return field;
}

std::optional<JsonObjectV2> ZTImportFieldList::duplicateAt(qsizetype index, IUuidFactory &uuids)
{
    const std::optional<JsonObjectV2> original = fieldAt(index);
    if (!original)
        return std::nullopt;
    JsonObjectV2 copy = original->clone();
    copy.set(u"uuid"_s, JsonValue(uuids.newUuid()));
    m_items.insert(index, JsonValue(copy));
    m_changed = true;
    return copy;
}

void ZTImportFieldList::remove(qsizetype index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    m_changed = true;
}

QString ZTImportFieldList::arrayText() const
{
    auto list = makeJsonList();
    list->reserve(size_t(m_items.size()));
    for (const JsonValue &item : m_items)
        list->push_back(item);
    return QString::fromUtf8(writeJson(JsonValue(list)));
}

JsonBlob ZTImportFieldList::toBlob() const
{
    JsonBlob out = m_stored;
    if (m_unread && !m_changed)
        return out;
    out.setField(u"value"_s, JsonValue(arrayText()));
    return out;
}

void ZTImportFieldList::writeInto(IDatabaseObject &record) const
{
    record.setField(u"fields"_s, toBlob());
}

void ZTImportFieldList::repairType(JsonObjectV2 &field)
{
    field.remove(u"fieldtype"_s);
    QString type = textOf(field, u"type");
    if (type.isEmpty()) {
        type = u"string"_s;
        field.set(u"type"_s, JsonValue(type));
    }
    const JsonValue value = field.getField(u"value");
    if (const QString *text = value.stringIf()) {
        if (type == u"boolean") {
            field.set(u"value"_s, JsonValue(text->toLower() == u"true"));
        } else if (type == u"integer") {
            bool ok = false;
            const qint64 number = text->trimmed().toLongLong(&ok);
            field.set(u"value"_s, JsonValue(ok ? number : qint64{0}));
        } else if (type == u"float") {
            bool ok = false;
            const double number = text->trimmed().toDouble(&ok);
            field.set(u"value"_s, JsonValue(ok && std::isfinite(number) ? number : 0.0));
        }
    } else if (type == u"string" && field.containsKey(u"value")) {
        field.set(u"value"_s, JsonValue(valueText(value)));
    }
}

const QStringList &ZTImportFieldList::fieldTypes()
{
    static const QStringList types{u"string"_s, u"boolean"_s, u"float"_s, u"integer"_s, u"date"_s};
    return types;
}

QString ZTImportFieldList::transformFieldType(const QString &type)
{
    const QString lower = type.toLower();
    if (lower == u"bool")
        return u"boolean"_s;
    if (lower == u"int")
        return u"integer"_s;
    return fieldTypes().contains(lower) ? lower : u"string"_s;
}

void ZTImportFieldList::prepareForCard(JsonObjectV2 &field)
{
    field.set(u"active"_s, JsonValue(true));
    field.set(u"type"_s, JsonValue(transformFieldType(textOf(field, u"type"))));
    for (const QString &key : {u"use"_s, u"mandatory"_s}) {
        const JsonValue stored = field.getField(key);
        field.set(key, JsonValue(stored.isBool() ? stored.toBool() : true));
    }
    field.set(u"value"_s, JsonValue(valueText(field.getField(u"value"))));
}

QString ZTImportFieldList::valueText(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return {};
    case JsonValue::Type::String:
        return *value.stringIf();
    case JsonValue::Type::Double:
        // Only a finite real is ever read or made here.
        return std::isfinite(value.toDouble())
                   ? QString::fromLatin1(formatJsonDouble(value.toDouble()))
                   : u"0.0"_s;
    case JsonValue::Type::Map:
    case JsonValue::Type::List:
    case JsonValue::Type::Object:
        try {
            return QString::fromUtf8(writeJson(value));
        } catch (const JsonError &) {
            return value.toDisplayString();
        }
    default:
        return value.toDisplayString();
    }
}

QStringList ZTImportFieldList::fieldNameSuggestions(const QStringList &names, const QString &text)
{
    QStringList out;
    for (const QString &name : names) {
        if (name.contains(text))
            out.append(name);
    }
    if (out.size() == 1 && out.first() == text)
        out.clear();
    return out;
}

QString ZTImportFieldList::textOf(const JsonObjectV2 &object, QStringView key,
                                  const QString &fallback)
{
    if (!object.data().isMap())
        return fallback;
    const JsonValue value = object.getField(key);
    const QString *text = value.stringIf();
    return text ? *text : fallback;
}

} // namespace zt
