/*
 * Gives records their common behaviour on top of getField(): typed reads, sort and identity keys,
 * and the list of attached metadata definition ids. The typed getters fetch a FieldValue and then
 * either insist on its kind or convert it, throwing TypeException when it does not fit. Sorting
 * goes through sortString(), which compareTo() builds for both sides. The helpers in entity_detail
 * turn field values into JSON and report metadata or column values of the wrong type.
 */
#include "protocol/generic/entity_record_impl.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/generic/i_metadata_object.h"
#include "protocol/records/entity_records.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

FieldValue IMetadataObject::realValue() const
{
    return ClientTypeHelper::instance().unstringify(type, value);
}

namespace entity_detail {

// Logs the problem and returns, so one unreadable metadata entry does not by itself stop the
// caller. A missing type is printed as "null".
void warnUnreadable(const QString &className, const IMetadataObject &metadata,
                    const std::exception &error)
{
    ZTTracerMixin::warning(
        IDatabaseObject::logger(),
        className + QStringLiteral(": metadata \"") + metadata.key + QStringLiteral("\" of type ") +
            metadata.type.value_or(QStringLiteral("null")) + QStringLiteral(" cannot be read: ") +
            QString::fromUtf8(error.what()));
}

void throwColumnType(const QString &className, const QString &name, ColumnKind kind,
                     const FieldValue &value)
{
    throw TypeException(className + QLatin1Char('.') + name + QStringLiteral(" takes a ") +
                        columnKindName(kind) + QStringLiteral(", not a ") + fieldKindName(value));
}

// Dates become ISO 8601 text, while blobs and JSON objects pass on their content; the remaining
// kinds go through jsonify().
JsonValue flatValue(const FieldValue &value)
{
    if (const auto *dt = std::get_if<ZTDateTime>(&value))
        return JsonValue(dt->toIso8601String());
    if (const auto *blob = std::get_if<JsonBlob>(&value))
        return blob->value();
    if (const auto *object = std::get_if<JsonObjectV2>(&value))
        return JsonValue(*object);
    return ClientTypeHelper::instance().jsonify(value);
}

bool isAttachedColumn(const QString &key)
{
    return key == QLatin1StringView("active") || key == QLatin1StringView("name") ||
           key == QLatin1StringView("sortKey");
}

// Accepts a plain JSON map or an object wrapping one. An object whose toMap() yields null falls
// through to nullopt, as does any other value.
std::optional<JsonMapPtr> attachedMap(const JsonValue &values)
{
    if (values.isMap())
        return values.toMap();
    if (values.isObject()) {
        if (JsonMapPtr map = values.toObject().toMap())
            return map;
    }
    return std::nullopt;
}

} // namespace entity_detail

namespace {

// The text "--" counts as empty too, so such a sort key is ignored and such a field sorts like a
// missing one.
bool isEmptyText(const std::optional<QString> &text)
{
    return !text || text->isEmpty() || *text == QLatin1StringView("--");
}

} // namespace

// Goes through the written text and parses it back, so the result matches toJsonText() at the cost
// of a full write and parse.
JsonValue IDatabaseObject::toJson() const
{
    return parseJson(QByteArrayView(toJsonText()));
}

// The key is the sort key, a dot and the name, in lower case: "B2" and "Foo" give "b2.foo", and
// without a sort key ".foo", which puts such records ahead of keys starting with a digit or
// letter.
QString IDatabaseObject::sortString() const
{
    // Written and lowered in one pass: every stored record gets its key, and the general
    // lowering walked the case tables for each unit. A text with a unit beyond ASCII is
    // lowered again the general way, which leaves the ASCII units lowered here as they are.
    const QStringView key = isEmptyText(sortKey) ? QStringView() : QStringView(*sortKey);
    // The buffer starts uninitialized, so its length must equal what is written below: both parts
    // unit for unit plus the dot.
    QString text(key.size() + 1 + name.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t beyondAscii = 0;
    const auto lowered = [&out, &beyondAscii](QStringView part) {
        for (const QChar c : part) {
            const char16_t unit = c.unicode();
            // Any bit in the mask means a unit of 0x80 or more. The subtraction on the next line
            // wraps for units below 'A': 'C' gives 2 and becomes 'c', while '@' gives 0xffff and
            // stays.
            beyondAscii |= unit & 0xff80;
            *out++ = char16_t(unit - u'A') < 26 ? char16_t(unit + 32) : unit;
        }
    };
    lowered(key);
    *out++ = u'.';
    lowered(name);
    if (beyondAscii != 0)
        return std::move(text).toLower();
    return text;
}

// Builds both keys on every call, so sorting a long list is cheaper with the keys computed once
// beforehand.
int IDatabaseObject::compareTo(const IDatabaseObject &other) const
{
    return sortString().compare(other.sortString());
}

QString IDatabaseObject::getSortCompareValue(const QString &fieldName) const
{
    const auto text = ClientTypeHelper::instance().stringify(getField(fieldName));
    // In code unit order "@" comes after the digits and just before 'A', which is where empty
    // values land.
    return isEmptyText(text) ? QStringLiteral("@") : *text;
}

// A record without id yields "null" in the key: type "T", version 3 and active give
// "T_null_3_true". getRecordKey() writes "T_0_3_true" for the same record, so the two are not
// interchangeable.
QString IDatabaseObject::getKey(const QString &type) const
{
    return type + QLatin1Char('_') + (id ? QString::number(*id) : QStringLiteral("null")) +
           QLatin1Char('_') + QString::number(version) + QLatin1Char('_') +
           (active ? QStringLiteral("true") : QStringLiteral("false"));
}

QString IDatabaseObject::getRecordKey(const QString &type) const
{
    return type + QLatin1Char('_') + QString::number(id.value_or(0)) + QLatin1Char('_') +
           QString::number(version) + QLatin1Char('_') +
           (active ? QStringLiteral("true") : QStringLiteral("false"));
}

// Covers id and version but not active; a missing id hashes like id 0.
size_t IDatabaseObject::uniqueHash() const
{
    return qHashMulti(0, id.value_or(0), version);
}

qint64 IDatabaseObject::getInteger(const QString &fieldName, qint64 defaultValue) const
{
    const FieldValue v = getField(fieldName, defaultValue);
    // No conversion takes place: a number held as text or as a double throws.
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    throw TypeException(fieldName + QStringLiteral(" is not an integer but a ") + fieldKindName(v));
}

QList<qint64> IDatabaseObject::getIntegers(const QString &fieldName) const
{
    const FieldValue v = getField(fieldName, QList<qint64>());
    if (const auto *list = std::get_if<QList<qint64>>(&v))
        return *list;
    // The list may also arrive as raw JSON. One element that is not an integer rejects the whole
    // list, unlike getStrings(), which skips elements of the wrong type.
    if (const auto *json = std::get_if<JsonValue>(&v); json && json->isList()) {
        QList<qint64> out;
        for (const JsonValue &element : *json->toList()) {
            if (!element.isInt())
                throw TypeException(fieldName + QStringLiteral(" holds a non-integer"));
            out.append(element.toInt());
        }
        return out;
    }
    throw TypeException(fieldName + QStringLiteral(" is not a list of integers"));
}

QString IDatabaseObject::getString(const QString &fieldName, const QString &defaultValue) const
{
    // Values of other kinds are stringified rather than refused; the default also stands in when
    // stringify() yields nothing.
    return ClientTypeHelper::instance()
        .stringify(getField(fieldName, defaultValue))
        .value_or(defaultValue);
}

bool IDatabaseObject::getBoolean(const QString &fieldName, bool defaultValue) const
{
    const FieldValue v = getField(fieldName, defaultValue);
    if (const auto *b = std::get_if<bool>(&v))
        return *b;
    throw TypeException(fieldName + QStringLiteral(" is not a boolean but a ") + fieldKindName(v));
}

QStringList IDatabaseObject::getStrings(const QString &fieldName) const
{
    const FieldValue v = getField(fieldName, QStringList());
    if (const auto *list = std::get_if<QStringList>(&v))
        return *list;
    JsonListPtr elements;
    if (const auto *object = std::get_if<JsonObjectV2>(&v))
        elements = object->toList();
    else if (const auto *json = std::get_if<JsonValue>(&v))
        elements = json->toList();
    // A null pointer here means that the value was neither kind of JSON or held no list; an empty
    // list passes and gives an empty result.
    if (!elements)
        throw TypeException(fieldName + QStringLiteral(" is not a list"));
    QStringList out;
    for (const JsonValue &element : *elements) {
        if (element.isString())
            out.append(element.toString());
    }
    return out;
}

JsonBlob IDatabaseObject::getJsonBlob(const QString &fieldName,
                                      const std::optional<JsonBlob> &defaultValue)
{
    // A blob column of the record takes precedence, and the default is then never looked at.
    if (JsonBlob *own = blobColumn(fieldName))
        return JsonBlob::sharing(*own);
    const FieldValue v = getField(fieldName, defaultValue.value_or(JsonBlob()));
    if (const auto *object = std::get_if<JsonObjectV2>(&v))
        return JsonBlob::fromMap(object->data());
    if (const auto *blob = std::get_if<JsonBlob>(&v))
        return *blob;
    throw TypeException(fieldName + QStringLiteral(" is not a JsonBlob but a ") + fieldKindName(v));
}

bool IDatabaseObject::hasMetadataDefinitionId(const CorvaneMetadataDefinition &definition) const
{
    return metadataDefinitionIds && metadataDefinitionIds->contains(definition.id.value_or(0));
}

void IDatabaseObject::addMetadataDefinitionId(const CorvaneMetadataDefinition &definition)
{
    // Creates the list first, so that the append below has one to write to. Ids already present
    // are not added twice.
    if (!metadataDefinitionIds)
        metadataDefinitionIds.emplace();
    if (hasMetadataDefinitionId(definition))
        return;
    if (!definition.id)
        throw TypeException(QStringLiteral("A metadata definition without id cannot be attached"));
    metadataDefinitionIds->append(*definition.id);
}

void IDatabaseObject::removeMetadataDefinitionId(const CorvaneMetadataDefinition &definition)
{
    // Removing from an absent list leaves an empty list behind, not an absent one.
    if (!metadataDefinitionIds)
        metadataDefinitionIds.emplace();
    metadataDefinitionIds->removeOne(definition.id.value_or(0));
}

// Sets the id to 0 rather than leaving it absent, so getKey() and getRecordKey() agree for a fresh
// record.
void IDatabaseObject::initEmpty()
{
    id = 0;
    customerId = 0;
    name.clear();
    active = true;
    version = 0;
    createdAt = ZTDateTime::now();
    metadataDefinitionIds.emplace();
}

void IDatabaseObject::throwWrongClass(const QString &className)
{
    throw TypeException(QStringLiteral("The empty record is a ") + className);
}

} // namespace zt
