/*
 * Wraps a JSON map held through a shared pointer; copying a blob copies the map deeply, so a
 * change in one blob does not reach the other. The factories refuse input that is not a JSON
 * object with a TypeException. The typed getters all read through getField() and differ in what
 * they convert and what they refuse. Text, equality and hash rest on the bytes from toUtf8().
 */
#include "pkg_server_utils/json_blob.h"

#include "pkg_server_utils/errors.h"

#include "pkg_core/json_object_v2.h"

namespace zt {

JsonBlob::JsonBlob()
    : m_data(JsonMap::create())
{}

JsonBlob::JsonBlob(const JsonMap &entries)
    : m_data(std::make_shared<JsonMap>(entries))
{}

JsonBlob::JsonBlob(const JsonBlob &other)
    : m_data(JsonValue(other.m_data).deepCopy().toMap())
{}

JsonBlob &JsonBlob::operator=(const JsonBlob &other)
{
    if (this != &other)
        m_data = JsonValue(other.m_data).deepCopy().toMap();
    return *this;
}

JsonBlob JsonBlob::fromMap(const JsonValue &map)
{
    if (map.isObject())
        return JsonBlob(JsonValue(map.toObject().toMap()).deepCopy().toMap());
    if (!map.isMap())
        throw TypeException(QLatin1StringView("A JsonBlob needs a JSON object, not ") +
                            map.typeName());
    // The deep copy cuts the tie to the caller's map, whose later changes must not show up in the
    // blob.
    return JsonBlob(map.deepCopy().toMap());
}

JsonBlob JsonBlob::fromString(QByteArrayView utf8)
{
    const JsonValue decoded = parseJson(utf8);
    if (!decoded.isMap())
        throw TypeException(QLatin1StringView("A JsonBlob needs a JSON object, not ") +
                            decoded.typeName());
    // No deep copy is needed here, because the tree has just been parsed and has no other holder.
    return JsonBlob(decoded.toMap());
}

JsonBlob JsonBlob::fromString(const QString &text)
{
    return fromString(QByteArrayView(text.toUtf8()));
}

JsonValue JsonBlob::getField(QStringView key, const JsonValue &fallback) const
{
    const JsonValue *found = m_data->find(key);
    // A stored null counts as a missing key, so both give the fallback.
    return found == nullptr || found->isNull() ? fallback : *found;
}

JsonList JsonBlob::getObjects(QStringView key) const
{
    JsonValue found = getField(key);
    if (found.isNull())
        return {};
    // The list may also be stored as JSON text: the string "[{}]" is parsed first and then gives
    // one object.
    if (const QString *text = found.stringIf())
        found = parseJson(*text);
    const JsonList *list = found.listIf();
    if (list == nullptr)
        throw TypeException(QLatin1StringView("Not a list of objects under ") + key.toString());
    JsonList objects;
    objects.reserve(list->size());
    for (const JsonValue &element : *list) {
        // One element of another kind fails the whole call; the caller gets no partial list.
        if (!element.isMapLike())
            throw TypeException(QLatin1StringView("Not a list of objects under ") + key.toString());
        objects.push_back(element);
    }
    return objects;
}

bool JsonBlob::getBoolean(QStringView key) const
{
    const JsonValue found = getField(key, JsonValue(false));
    // Nothing is converted: the number 1 or the text "true" throws, and just a missing or null
    // entry reads as false.
    if (!found.isBool())
        throw TypeException(QLatin1StringView("Not a boolean under ") + key.toString());
    return found.toBool();
}

qint64 JsonBlob::getInteger(QStringView key, qint64 fallback) const
{
    const JsonValue found = getField(key, JsonValue(fallback));
    if (found.isInt())
        return found.toInt();
    // The cast drops the fraction towards zero: 7.9 gives 7 and -7.9 gives -7.
    if (found.isDouble())
        return static_cast<qint64>(found.toDouble());
    throw TypeException(QLatin1StringView("Not a number under ") + key.toString());
}

QString JsonBlob::getString(QStringView key, const QString &fallback) const
{
    const JsonValue found = getField(key);
    if (found.isNull())
        return fallback;
    if (found.isDouble())
        return QString::fromLatin1(formatJsonDouble(found.toDouble()));
    return found.toDisplayString();
}

QString JsonBlob::toString() const
{
    return QString::fromUtf8(toUtf8());
}

QByteArray JsonBlob::toUtf8() const
{
    return writeJson(JsonValue(m_data));
}

bool operator==(const JsonBlob &a, const JsonBlob &b)
{
    // A shared map settles it without writing any text. Otherwise the written JSON decides, and
    // qHash() hashes those same bytes, so equal blobs have equal hashes.
    return a.m_data == b.m_data || a.toUtf8() == b.toUtf8();
}

size_t qHash(const JsonBlob &blob, size_t seed)
{
    return qHash(blob.toUtf8(), seed);
}

BiggerInt BiggerInt::fromJson(const JsonValue &map)
{
    const JsonMapPtr m = map.isObject() ? map.toObject().toMap() : map.toMap();
    if (!m)
        throw TypeException(QStringLiteral("BiggerInt needs a JSON object"));
    const JsonValue v = m->value(u"value");
    // A missing or null "value" gives a default BiggerInt, while a fraction such as 2.5 or a text
    // throws below.
    if (v.isNull())
        return {};
    if (!v.isInt())
        throw TypeException(QStringLiteral("BiggerInt \"value\" is not an integer"));
    return {v.toInt()};
}

JsonValue BiggerInt::toJson() const
{
    return JsonValue(JsonMap::create({{QStringLiteral("value"), JsonValue(value)}}));
}

} // namespace zt
