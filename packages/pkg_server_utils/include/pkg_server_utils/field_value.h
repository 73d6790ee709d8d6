#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/json_blob.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <variant>

namespace zt {

// A UUID kept as its text, not validated.
struct UuidValue
{
    QString text;
    friend bool operator==(const UuidValue &, const UuidValue &) = default;
};

// Raw bytes, kept apart from texts so that the type helper can name them.
struct ByteData
{
    QByteArray bytes;
    friend bool operator==(const ByteData &, const ByteData &) = default;
};

using Duration = std::chrono::microseconds;

// A record that can stand as a value of a field: it writes itself as JSON.
class ISerializable
{
public:
    virtual ~ISerializable() = default;
    virtual QByteArray toJsonText() const = 0;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable &) = default;
    ISerializable &operator=(const ISerializable &) = default;
};

// A typed value of a field read or written by name. The lists declare their element kind;
// a JsonValue holds a list or map of undeclared kind (never a plain value: those take their
// own alternative, see fieldValueFromJson).
using FieldValue =
    std::variant<std::monostate, qint64, double, bool, QString, ZTDateTime, BiggerInt, JsonBlob,
                 JsonObjectV2, UuidValue, Duration, ByteData, QList<qint64>, QList<double>,
                 QList<bool>, QStringList, JsonValue, std::shared_ptr<const ISerializable>>;

inline bool isNone(const FieldValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The typed value of a JSON value: null gives none, plain values their own alternative, a
// JsonObjectV2 and a date-time theirs; lists and maps stay JSON values.
FieldValue fieldValueFromJson(const JsonValue &value);

// A short name of the value's kind, for error texts.
QString fieldKindName(const FieldValue &value);

} // namespace zt
