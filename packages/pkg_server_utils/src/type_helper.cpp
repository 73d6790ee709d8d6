/*
 * Converts field values, held in the FieldValue variant, to JSON, to text and to a type name, and
 * builds them again from a type name and a text. The outgoing methods first pass the value through
 * normalised(), so that a plain value wrapped in a JsonValue behaves like the bare one. Each name
 * that safeType() returns is one that unstringify() accepts. The text forms for ByteData and
 * Duration are shared between writer and reader, so both sides must change together.
 */
#include "pkg_server_utils/type_helper.h"

#include "pkg_server_utils/errors.h"

#include <QRegularExpression>

namespace zt {

namespace {

// Joins several lambdas into one type that has all their call operators, so std::visit picks the
// one for the held alternative by overload resolution.
template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Lets Overloaded{...} deduce its base types from the lambdas, whose types cannot be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A JsonValue alternative that holds a plain value is read as that value.
FieldValue normalised(const FieldValue &value)
{
    if (const auto *json = std::get_if<JsonValue>(&value)) {
        // Lists and maps stay wrapped, since they have no plain alternative to turn into.
        if (!json->isList() && !json->isMap())
            return fieldValueFromJson(*json);
    }
    return value;
}

QByteArray byteDataText(const ByteData &data)
{
    // The wrapper puts 8 characters before the base64 text and 12 after it. unstringify() strips
    // them by these counts, so a change here must be made there too.
    return QByteArrayLiteral("decode('") + data.bytes.toBase64() +
           QByteArrayLiteral("', 'base64')");
}

template <class T>
JsonValue listJson(const QList<T> &list)
{
    auto out = std::make_shared<JsonList>();
    out->reserve(static_cast<size_t>(list.size()));
    for (const T &element : list)
        out->emplace_back(element);
    return JsonValue(out);
}

JsonMapPtr copiedMap(const JsonObjectV2 &object)
{
    const JsonMapPtr map = object.toMap();
    if (!map)
        throw TypeException(QStringLiteral("A JsonObject holding a list has no map"));
    // safeTypes() overwrites entries in the map it is given, so it gets a copy and the caller's
    // object keeps its own values.
    return std::make_shared<JsonMap>(*map);
}

bool isIntegerText(const QString &text)
{
    // Tests the form alone: a sign and digits of any length. Whether the number fits is for
    // parseInt() to find out.
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    return re.match(text).hasMatch();
}

std::optional<qint64> parseInt(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool parseBool(const QString &text)
{
    static const QStringList truthy = {
        QStringLiteral("true"), QStringLiteral("1"),   QStringLiteral("x"), QStringLiteral("ja"),
        QStringLiteral("j"),    QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("waar")};
    // Case and outer spaces do not matter, so " Ja " is true. Text outside the list, empty text
    // included, is false and not an error.
    return truthy.contains(text.trimmed().toLower());
}

JsonValue decodeListText(const std::optional<QString> &text)
{
    // Absent text reads as an empty list, but text that is present and empty still goes to the
    // parser.
    const JsonValue decoded = parseJson(text.value_or(QStringLiteral("[]")));
    if (!decoded.isList())
        throw TypeException(QStringLiteral("Not a JSON list: ") + text.value_or(QString()));
    return decoded;
}

} // namespace

FieldValue fieldValueFromJson(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return {};
    case JsonValue::Type::Bool:
        return value.toBool();
    case JsonValue::Type::Int:
        return value.toInt();
    case JsonValue::Type::Double:
        return value.toDouble();
    case JsonValue::Type::String:
        return value.toString();
    case JsonValue::Type::Object:
        return value.toObject();
    case JsonValue::Type::DateTime:
        return *value.toDateTime();
    case JsonValue::Type::Map:
    case JsonValue::Type::List:
    case JsonValue::Type::Other:
        break;
    }
    // Maps, lists and other values travel on inside the JsonValue, which is itself an alternative
    // of FieldValue.
    return value;
}

QString fieldKindName(const FieldValue &value)
{
    // The order must follow the alternatives of FieldValue, because index() picks the name. The
    // assertion below checks the count but cannot notice two names that have changed places.
    static const char *const names[] = {
        "none",      "int",          "double",     "bool",         "String",     "DateTime",
        "BiggerInt", "JsonBlob",     "JsonObject", "UuidValue",    "Duration",   "ByteData",
        "List<int>", "List<double>", "List<bool>", "List<String>", "JSON value", "record"};
    static_assert(std::size(names) == std::variant_size_v<FieldValue>);
    return QLatin1StringView(names[value.index()]);
}

const ClientTypeHelper &ClientTypeHelper::instance()
{
    // Built on the first call and shared by all callers from then on; the language makes that
    // first construction thread-safe.
    static const ClientTypeHelper helper;
    return helper;
}

JsonValue TypeHelper::jsonify(const FieldValue &value) const
{
    // A null record pointer becomes JSON null. A Duration counts microseconds and is written in
    // whole milliseconds, so a count of 2500 gives 2. Dates, UUIDs and bytes become strings, for
    // which JSON has no type of its own.
    return std::visit(
        Overloaded{
            [](std::monostate) { return JsonValue(); },
            [](const ByteData &v) { return JsonValue(QString::fromLatin1(byteDataText(v))); },
            [](const std::shared_ptr<const ISerializable> &v) {
                return v ? parseJson(QByteArrayView(v->toJsonText())) : JsonValue();
            },
            [](const ZTDateTime &v) { return JsonValue(v.toIso8601String()); },
            [](const JsonBlob &v) { return v.value(); },
            [](const BiggerInt &v) { return JsonValue(v.value); },
            [](const Duration &v) { return JsonValue(static_cast<qint64>(v.count() / 1000)); },
            [](const UuidValue &v) { return JsonValue(v.text); },
            [this](const JsonObjectV2 &v) {
                // An object that holds a list has no map, and copiedMap() would throw on it, so
                // its data is passed on unchanged.
                if (!v.toMap())
                    return v.data();
                return JsonValue(safeTypes(copiedMap(v)));
            },
            [](qint64 v) { return JsonValue(v); }, [](double v) { return JsonValue(v); },
            [](bool v) { return JsonValue(v); }, [](const QString &v) { return JsonValue(v); },
            [](const QList<qint64> &v) { return listJson(v); },
            [](const QList<double> &v) { return listJson(v); },
            [](const QList<bool> &v) { return listJson(v); },
            [](const QStringList &v) { return listJson(v); }, [](const JsonValue &v) { return v; }},
        normalised(value));
}

// Changes the given map in place and hands back the same pointer; null comes back as null. An
// entry holding a JsonObjectV2 with a map is converted in turn through jsonify(), while a plain
// nested map or list is left as it is.
JsonMapPtr TypeHelper::safeTypes(JsonMapPtr map) const
{
    if (!map)
        return map;
    for (auto &entry : *map)
        entry.second = jsonify(fieldValueFromJson(entry.second));
    return map;
}

std::optional<QString> TypeHelper::stringify(const FieldValue &value) const
{
    const FieldValue v = normalised(value);
    // No value gives no text at all, which keeps it apart from an empty string and from the text
    // "null".
    if (isNone(v))
        return std::nullopt;
    if (const auto *dt = std::get_if<ZTDateTime>(&v))
        return dt->toIso8601String();
    if (const auto *record = std::get_if<std::shared_ptr<const ISerializable>>(&v))
        return *record ? std::optional<QString>(QString::fromUtf8((*record)->toJsonText()))
                       : std::nullopt;
    if (const auto *blob = std::get_if<JsonBlob>(&v))
        return blob->toString();
    if (const auto *object = std::get_if<JsonObjectV2>(&v))
        return QString::fromUtf8(writeJson(JsonValue(safeTypes(copiedMap(*object)))));
    if (const auto *big = std::get_if<BiggerInt>(&v))
        return QString::number(big->value);
    if (const auto *duration = std::get_if<Duration>(&v))
        return QString::number(duration->count() / 1000);
    if (const auto *uuid = std::get_if<UuidValue>(&v))
        return uuid->text;
    // Returned without quotes. The JSON route at the end would write a string with quotes and
    // escapes, which unstringify() would then keep as part of the text.
    if (const auto *text = std::get_if<QString>(&v))
        return *text;
    if (const auto *b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto *d = std::get_if<double>(&v))
        return QString::fromLatin1(formatJsonDouble(*d));
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto *bytes = std::get_if<ByteData>(&v))
        return QString::fromLatin1(byteDataText(*bytes));
    // Lists and maps.
    return QString::fromUtf8(writeJson(jsonify(v)));
}

std::optional<QString> TypeHelper::safeType(const FieldValue &value) const
{
    const FieldValue v = normalised(value);
    switch (v.index()) {
    // Index 0 is the empty alternative, which has no type name.
    case 0:
        return std::nullopt;
    default:
        break;
    }
    if (std::holds_alternative<qint64>(v))
        return QStringLiteral("int");
    if (std::holds_alternative<QList<qint64>>(v))
        return QStringLiteral("List<int>");
    if (std::holds_alternative<double>(v))
        return QStringLiteral("double");
    if (std::holds_alternative<QList<double>>(v))
        return QStringLiteral("List<double>");
    if (std::holds_alternative<bool>(v))
        return QStringLiteral("bool");
    if (std::holds_alternative<QList<bool>>(v))
        return QStringLiteral("List<bool>");
    if (std::holds_alternative<QString>(v))
        return QStringLiteral("String");
    if (std::holds_alternative<QStringList>(v))
        return QStringLiteral("List<String>");
    if (std::holds_alternative<ZTDateTime>(v))
        return QStringLiteral("DateTime");
    if (std::holds_alternative<BiggerInt>(v))
        return QStringLiteral("BiggerInt");
    if (std::holds_alternative<JsonBlob>(v))
        return QStringLiteral("JsonBlob");
    if (std::holds_alternative<JsonObjectV2>(v))
        return QStringLiteral("JsonObject");
    if (std::holds_alternative<UuidValue>(v))
        return QStringLiteral("UuidValue");
    if (std::holds_alternative<Duration>(v))
        return QStringLiteral("Duration");
    if (std::holds_alternative<ByteData>(v))
        return QStringLiteral("ByteData");
    // Records and JSON lists and maps get this far and are judged by their written form, so a JSON
    // list is named "JsonObject" as well. A null record pointer writes null, which has no
    // brackets, and ends in the exception.
    const QString text = QString::fromUtf8(writeJson(jsonify(v)));
    const bool shaped = (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'))) ||
                        (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')));
    if (shaped) {
        try {
            // The result is thrown away; parsing just proves that the text between the brackets is
            // valid JSON. If it is not, control falls through to the exception below.
            parseJson(text);
            return QStringLiteral("JsonObject");
        } catch (const JsonParseError &) {
        }
    }
    throw NotImplementedException(QStringLiteral("TypeHelper.safeType(") + text + QLatin1Char(')'));
}

// Type names are matched exactly, with the few spellings listed. Unreadable text gives an empty
// value for the int, double and DateTime types, but throws for ByteData. An unknown type name
// throws NotImplementedException.
FieldValue TypeHelper::unstringify(const std::optional<QString> &type,
                                   const std::optional<QString> &text) const
{
    // Without a type name the text is kept as a string, and without a text there is no value.
    if (!type)
        return text ? FieldValue(*text) : FieldValue();
    const QString &t = *type;
    const QString v = text.value_or(QString());
    auto is = [&t](const char *name) { return t == QLatin1StringView(name); };

    // Absent text has become empty by now, so a boolean gives false here and not an empty value.
    if (is("Boolean") || is("boolean") || is("bool"))
        return parseBool(v);
    if (is("Integer") || is("integer") || is("int")) {
        if (const auto i = parseInt(v))
            return *i;
        return {};
    }
    if (is("Double") || is("double")) {
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        return ok ? FieldValue(d) : FieldValue();
    }
    if (is("String") || is("string"))
        return text ? FieldValue(*text) : FieldValue();
    if (is("DateTime") || is("datetime")) {
        if (const auto dt = ZTDateTime::parse(v))
            return *dt;
        return {};
    }
    if (is("JsonBlob"))
        return text ? FieldValue(JsonBlob::fromString(*text)) : FieldValue();
    if (is("JsonObject"))
        return text ? FieldValue(JsonObjectV2::fromJsonString(*text)) : FieldValue();
    if (is("BiggerInt")) {
        if (!text)
            return {};
        // Two forms are read: the bare digits that stringify() writes, such as "5", and the object
        // that BiggerInt::toJson() makes, such as {"value": 5}.
        if (isIntegerText(v))
            return BiggerInt{parseInt(v).value_or(0)};
        return BiggerInt::fromJson(parseJson(v));
    }
    if (is("ByteData")) {
        if (!text)
            return {};
        // 20 is the length of the wrapper from byteDataText(), 8 in front and 12 behind. A text of
        // exactly 20 characters holds no base64 and gives empty data.
        if (v.size() < 20)
            throw FormatException(QStringLiteral("Not a ByteData text: ") + v);
        // With this option a character outside the alphabet makes the decoding fail; by default Qt
        // skips it and returns bytes that differ from the ones meant.
        const auto decoded = QByteArray::fromBase64Encoding(
            v.mid(8, v.size() - 20).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw FormatException(QStringLiteral("Not base64: ") + v);
        return ByteData{*decoded};
    }
    if (is("Duration")) {
        if (!text)
            return {};
        // The text is in milliseconds, as stringify() writes it: "1500" becomes a count of 1500000
        // microseconds, and dividing by 1000 gives "1500" again.
        return Duration(std::chrono::milliseconds(parseInt(v).value_or(0)));
    }
    // Lower case gives two spellings of the same UUID the same text.
    if (is("UuidValue"))
        return text ? FieldValue(UuidValue{v.toLower()}) : FieldValue();
    if (is("List<JsonObject>")) {
        const JsonObjectV2 parsed =
            JsonObjectV2::fromJsonString(text.value_or(QStringLiteral("[]")));
        auto out = std::make_shared<JsonList>();
        // A JSON object in place of a list gives no list pointer and so an empty result. Within a
        // list, elements that are not objects are left out.
        if (const JsonListPtr list = parsed.toList()) {
            for (const JsonValue &element : *list) {
                if (element.isMapLike())
                    out->push_back(element);
            }
        }
        return JsonValue(out);
    }
    if (is("List<String>")) {
        QStringList out;
        for (const JsonValue &element : *decodeListText(text).toList()) {
            if (element.isString())
                out.append(element.toString());
        }
        return out;
    }
    if (is("List<int>")) {
        QList<qint64> out;
        for (const JsonValue &element : *decodeListText(text).toList()) {
            if (element.isInt())
                out.append(element.toInt());
        }
        return out;
    }
    // This must come after the branches for the list types with their own reading, because the
    // prefix matches those too. Other lists stay JSON: the text of a "List<double>" comes back as
    // a JsonValue and not as a QList<double>.
    if (t.startsWith(QLatin1StringView("List<")) || t.contains(QLatin1StringView("Map<"))) {
        // Absent text is an error for these types, whereas "List<JsonObject>" takes it as an empty
        // list.
        if (!text)
            throw TypeException(QStringLiteral("Null value for type ") + t);
        return fieldValueFromJson(parseJson(v));
    }
    throw NotImplementedException(t + QStringLiteral(", ") + text.value_or(QStringLiteral("null")));
}

} // namespace zt
