#pragma once

#include "pkg_core/json_value.h"

#include <QString>

namespace zt {

// A free JSON object in a record column or a metadata value. Its map keeps insertion order.
// A copy of a blob is deep: records are values, and an edit to a copy never reaches the
// original. Only the constructor from a map shares the nested values of that map, and only
// sharing() shares the map itself.
class JsonBlob final
{
public:
    JsonBlob();
    // A new map holding the entries of the given one; nested maps and lists stay shared.
    explicit JsonBlob(const JsonMap &entries);
    JsonBlob(const JsonBlob &other);
    JsonBlob(JsonBlob &&other) noexcept = default;
    JsonBlob &operator=(const JsonBlob &other);
    JsonBlob &operator=(JsonBlob &&other) noexcept = default;
    ~JsonBlob() = default;

    // A blob holding a deep copy of a map; TypeException when the value is not a map.
    static JsonBlob fromMap(const JsonValue &map);
    // A blob of the decoded text; JsonParseError for text that is not JSON, TypeException
    // when it is not an object.
    static JsonBlob fromString(QByteArrayView utf8);
    static JsonBlob fromString(const QString &text);
    // A second handle on the same map: an edit through either is seen through both. A copy
    // of either is deep as always. Field access answers a record's own blob column this way.
    static JsonBlob sharing(const JsonBlob &blob) { return JsonBlob(blob.m_data); }

    const JsonMap &data() const { return *m_data; }
    JsonMap &data() { return *m_data; }
    // The map as a JSON value, shared with this blob.
    JsonValue value() const { return JsonValue(m_data); }

    JsonValue operator[](QStringView key) const { return m_data->value(key); }
    // The value under the key; the fallback when there is none or it is null.
    JsonValue getField(QStringView key, const JsonValue &fallback = {}) const;
    void setField(const QString &key, JsonValue value) { m_data->set(key, std::move(value)); }
    // The objects of a list under the key (decoded first when it is a text); empty when the
    // key has no value; TypeException when it is not a list of objects.
    JsonList getObjects(QStringView key) const;

    bool isEmpty() const { return m_data->isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    JsonBlob copyWith() const { return *this; }

    // TypeException when the value is not a boolean; false when there is none.
    bool getBoolean(QStringView key) const;
    // An integer unchanged, a real truncated toward zero; TypeException for anything else.
    qint64 getInteger(QStringView key, qint64 fallback = 0) const;
    // The value's display text, or the fallback when there is none.
    QString getString(QStringView key, const QString &fallback = {}) const;

    // The compact JSON text of the map.
    QString toString() const;
    QByteArray toUtf8() const;

    // Equal when both JSON texts are equal: the order of the entries counts.
    friend bool operator==(const JsonBlob &a, const JsonBlob &b);
    friend bool operator!=(const JsonBlob &a, const JsonBlob &b) { return !(a == b); }

private:
    explicit JsonBlob(JsonMapPtr data)
        : m_data(std::move(data))
    {}

    JsonMapPtr m_data;
};

size_t qHash(const JsonBlob &blob, size_t seed = 0);

// An integer that travels as the JSON object {"value": n}.
struct BiggerInt
{
    qint64 value = 0;

    // Reads "value": 0 when missing or null, TypeException when it is no integer.
    static BiggerInt fromJson(const JsonValue &map);
    JsonValue toJson() const;

    friend bool operator==(const BiggerInt &, const BiggerInt &) = default;
};

} // namespace zt
