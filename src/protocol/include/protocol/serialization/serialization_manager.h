#pragma once

#include "pkg_core/json_object_v2.h"
#include "protocol/generic/record_codec.h"
#include "protocol/serialization/decode_errors.h"
#include "protocol/serialization/wire_types.h"

#include <QHash>
#include <QSet>

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace zt {

// Turns parsed JSON into typed values by requested type name, and wrapped values
// {"className", "data"} by their wire class name. A decoded value is a std::any that holds
// exactly the C++ type of the requested type (see wire_types.h).
//
// This base answers the plain values ("int", "String", "DateTime", ... and their nullable
// forms). Managers of modules and the client's Protocol add their records by registration,
// one line per type:
//   registerRecord<CorvaneFile>(u"CorvaneFile"_s);   // static fromJson(JsonValue|JsonMap)
// Registration binds the reader, the writer (when the type has toJson), the nullable form and
// the list forms; which of those a manager serves is its own affair (Protocol serves only
// its fixed tables).
class SerializationManager
{
public:
    using Decoder = std::function<std::any(const JsonValue &data)>;
    using Encoder = std::function<JsonValue(const std::any &value)>;

    SerializationManager();
    virtual ~SerializationManager() = default;
    SerializationManager(const SerializationManager &) = delete;
    SerializationManager &operator=(const SerializationManager &) = delete;

    // Decoding by type. Throws DecodeTypeError, TypeNotFoundError, MalformedDataError or the
    // error of a record reader.
    std::any deserialize(const JsonValue &data, const QString &typeName) const;
    template <typename T>
    T deserialize(const JsonValue &data) const
    {
        return std::any_cast<T>(deserialize(data, wireTypeName<T>()));
    }

    // The value of that class name read straight from the parser's object, for the records
    // of column tables: the path of items that arrive by the thousand, which skips building
    // a JSON tree. None when this manager would not decode the class itself that way; then
    // the wrapped value goes through deserializeByClassName. Throws the reader's error.
    virtual std::optional<std::any> deserializeRecordObject(const QString &className,
                                                            simdjson::ondemand::object &data) const;

    // The value of the requested type read straight from the text of an answer, for the
    // records of column tables, their nullable forms and their lists: one pass over the text,
    // no JSON tree and no text written back. None when this manager has no such reader for the
    // type, and when the reader refuses the text: the full reading (parse, then deserialize)
    // then answers, with the errors it always gave.
    virtual std::optional<std::any> deserializeRecordText(const QByteArray &text,
                                                          const QString &typeName) const;

    // Decoding a wrapped value by its class name; may replace the "className" entry (a module
    // prefix is taken off). Null for the class name "null". Throws UnknownClassNameError.
    virtual std::any deserializeByClassName(JsonMap &wrapped) const;
    // The wire class name of a value, or none (lists, maps, unknown types).
    virtual std::optional<QString> classNameOf(const std::any &value) const;
    // {"className": name, "data": JSON form}; throws ClassNameNotFoundError without a name.
    JsonValue wrapWithClassName(const std::any &value) const;
    QByteArray encodeWithType(const std::any &value) const;
    // Parses the text (MalformedDataError), requires an object (DecodeTypeError) and decodes
    // it by class name.
    std::any decodeWithType(QByteArrayView text) const;
    // The JSON form of a value: plain values as the call layer writes them, records through
    // their writers. Throws EncodeException for a type without one.
    JsonValue encode(const std::any &value) const;

    // Registration: a reader of JSON objects (records), of JSON integers (enumerations) or of
    // any JSON value (value wrappers). The C++ type gets the name as its wire type name.
    enum class JsonKind { Object, Integer, Any };
    template <typename T>
    void registerReader(const QString &name, JsonKind kind,
                        std::function<T(const JsonValue &)> reader,
                        std::function<JsonValue(const T &)> writer = {});
    template <typename T>
    void registerRecord(const QString &name);
    // An enumeration read from its index; an index outside [0, valueCount) fails with the
    // ArgumentException of the record readers.
    template <typename E>
    void registerEnum(const QString &name, int valueCount);
    // A record that is also an error: callers can raise it (the server's typed exception).
    template <typename T>
    void registerException(const QString &name);

    // Raises the value when it holds a registered error type; returns otherwise.
    void rethrowIfException(const std::any &value) const;

    // Whether this manager itself (without fallbacks) decodes the requested type.
    bool decodesOwn(const QString &typeName) const;

protected:
    // Whether a registered decoder may answer this requested type; all of them by default.
    virtual bool serves(const QString &typeName) const;
    // What comes after this manager's own decoders: the plain values.
    virtual std::any deserializeFallback(const JsonValue &data, const QString &typeName) const;
    std::any deserializePlain(const JsonValue &data, const QString &typeName) const;
    // The plain names ("null", "int", ...) or the format error.
    std::any deserializeByPlainClassName(const JsonMap &wrapped) const;
    std::optional<QString> plainClassName(const std::any &value) const;
    std::optional<QString> ownClassName(const std::any &value) const;
    // Names this manager registered itself, for decoding by class name.
    bool hasOwnClassName(const QString &name) const { return m_classNames.contains(name); }
    std::optional<JsonValue> encodeOwn(const std::any &value) const;
    // Encoding of values this manager has no writer for; the client's manager asks its modules.
    virtual std::optional<JsonValue> encodeFallback(const std::any &) const { return std::nullopt; }

    template <typename T>
    void registerList(const QString &elementName);
    void addDecoder(const QString &typeName, Decoder decoder);

    // What registerRecord needs of a record type, as plain functions, so that the registration
    // itself is compiled once rather than once per record.
    struct RecordOps
    {
        std::type_index type;
        std::type_index listType;
        std::any (*read)(const JsonValue &data);     // data is an object
        std::any (*optional)(const std::any *value); // std::optional<T>: of the value, or empty
        std::any (*list)(const std::vector<std::any> &items);         // QList<T>
        std::any (*optionalList)(const std::vector<std::any> *items); // std::optional<QList<T>>
        JsonValue (*write)(const std::any &value);                    // null: no writer
        std::any (*readObject)(simdjson::ondemand::object &data);     // null: only from JSON values
        // Straight from answer text: T, std::optional<T>, QList<T>, std::optional<QList<T>>.
        std::any (*readText)(const QByteArray &text) = nullptr;
        std::any (*readOptionalText)(const QByteArray &text) = nullptr;
        std::any (*readListText)(const QByteArray &text) = nullptr;
        std::any (*readOptionalListText)(const QByteArray &text) = nullptr;
    };
    void addRecord(const QString &name, const RecordOps &ops);
    // A reader straight from answer text for a type that has a decoder; a reader that throws
    // leaves the answer to that decoder.
    using TextDecoder = std::any (*)(const QByteArray &text);
    void addTextDecoder(const QString &typeName, TextDecoder decoder)
    {
        m_textDecoders.insert(typeName, decoder);
    }

private:
    struct Named
    {
        QString className;
        Encoder encoder;
        std::function<void(const std::any &)> raise;
    };

    using ObjectDecoder = std::function<std::any(simdjson::ondemand::object &)>;
    void forgetRecordReaders(const QString &name);

    QHash<QString, Decoder> m_decoders;
    QHash<QString, ObjectDecoder> m_objectDecoders;
    QHash<QString, TextDecoder> m_textDecoders;
    QHash<std::type_index, Named> m_named;
    QSet<QString> m_classNames;
};

// --- templates --------------------------------------------------------------------------------

namespace serialization_detail {
[[noreturn]] void failKind(const QString &expected, const QString &typeName,
                           const JsonValue &found);
// The argument error of an enumeration index without a value, as the record readers raise it:
// Value "<n>" cannot be converted to "<Enum>".
[[noreturn]] void failEnumIndex(qint64 index, const QString &enumName);
QString kindName(SerializationManager::JsonKind kind);
bool hasKind(const JsonValue &value, SerializationManager::JsonKind kind);

template <typename T>
auto readRecord(const JsonValue &value)
{
    if constexpr (requires { T::fromJson(value); })
        return T::fromJson(value);
    else if constexpr (requires { T::fromJson(*value.mapIf()); })
        return T::fromJson(*value.mapIf());
    else
        return T::fromJson(JsonObjectV2(value));
}
} // namespace serialization_detail

template <typename T>
void SerializationManager::registerList(const QString &elementName)
{
    const QString listName = QStringLiteral("List<") + elementName + QLatin1Char('>');
    registerWireTypeName(typeid(QList<T>), listName);
    auto decodeList = [this, elementName, listName](const JsonValue &data) {
        const JsonList *items = data.listIf();
        if (!items)
            serialization_detail::failKind(QStringLiteral("an array"), listName, data);
        QList<T> result;
        result.reserve(static_cast<qsizetype>(items->size()));
        for (const JsonValue &item : *items)
            result.append(std::any_cast<T>(deserialize(item, elementName)));
        return result;
    };
    addDecoder(listName,
               [decodeList](const JsonValue &data) { return std::any(decodeList(data)); });
    addDecoder(listName + QLatin1Char('?'), [decodeList](const JsonValue &data) {
        if (data.isNull())
            return std::any(std::optional<QList<T>>());
        return std::any(std::optional<QList<T>>(decodeList(data)));
    });
}

template <typename T>
void SerializationManager::registerReader(const QString &name, JsonKind kind,
                                          std::function<T(const JsonValue &)> reader,
                                          std::function<JsonValue(const T &)> writer)
{
    registerWireTypeName(typeid(T), name);
    m_classNames.insert(name);
    forgetRecordReaders(name); // a record type registers its own after this
    Named &named = m_named[typeid(T)];
    named.className = name;
    if (writer)
        named.encoder = [writer](const std::any &value) {
            return writer(std::any_cast<const T &>(value));
        };
    auto read = [name, kind, reader](const JsonValue &data) {
        if (!serialization_detail::hasKind(data, kind))
            serialization_detail::failKind(serialization_detail::kindName(kind), name, data);
        return reader(data);
    };
    addDecoder(name, [read](const JsonValue &data) { return std::any(read(data)); });
    addDecoder(name + QLatin1Char('?'), [read](const JsonValue &data) {
        if (data.isNull())
            return std::any(std::optional<T>());
        return std::any(std::optional<T>(read(data)));
    });
    registerList<T>(name);
}

namespace serialization_detail {
template <typename T>
std::any readRecordAny(const JsonValue &data)
{
    return T(readRecord<T>(data));
}
template <typename T>
std::any optionalAny(const std::any *value)
{
    return value ? std::optional<T>(std::any_cast<const T &>(*value)) : std::optional<T>();
}
template <typename T>
QList<T> listOf(const std::vector<std::any> &items)
{
    QList<T> result;
    result.reserve(static_cast<qsizetype>(items.size()));
    for (const std::any &item : items)
        result.append(std::any_cast<const T &>(item));
    return result;
}
template <typename T>
std::any listAny(const std::vector<std::any> &items)
{
    return listOf<T>(items);
}
template <typename T>
std::any optionalListAny(const std::vector<std::any> *items)
{
    return items ? std::optional<QList<T>>(listOf<T>(*items)) : std::optional<QList<T>>();
}
template <typename T>
JsonValue writeRecordAny(const std::any &value)
{
    return JsonValue(std::any_cast<const T &>(value).toJson());
}
template <typename T>
std::any readRecordObjectAny(simdjson::ondemand::object &data)
{
    return decodeRecordObject<T>(data);
}
// A nullable form reads only what is not null; "null" itself goes the full way.
template <typename T>
std::any readRecordTextAny(const QByteArray &text)
{
    return decodeRecordText<T>(text);
}
template <typename T>
std::any readOptionalRecordTextAny(const QByteArray &text)
{
    return std::optional<T>(decodeRecordText<T>(text));
}
template <typename T>
std::any readRecordListTextAny(const QByteArray &text)
{
    return decodeRecordListText<T, QList<T>>(text);
}
template <typename T>
std::any readOptionalRecordListTextAny(const QByteArray &text)
{
    return std::optional<QList<T>>(decodeRecordListText<T, QList<T>>(text));
}
} // namespace serialization_detail

template <typename T>
void SerializationManager::registerRecord(const QString &name)
{
    using namespace serialization_detail;
    RecordOps ops{typeid(T),   typeid(QList<T>),    &readRecordAny<T>, &optionalAny<T>,
                  &listAny<T>, &optionalListAny<T>, nullptr,           nullptr};
    if constexpr (requires(const T &t) { JsonValue(t.toJson()); })
        ops.write = &writeRecordAny<T>;
    if constexpr (requires(simdjson::ondemand::object & data) {
                      T::columns();
                      {
                          decodeRecordObject<T>(data)
                          } -> std::same_as<T>;
                  }) {
        ops.readObject = &readRecordObjectAny<T>;
        ops.readText = &readRecordTextAny<T>;
        ops.readOptionalText = &readOptionalRecordTextAny<T>;
        ops.readListText = &readRecordListTextAny<T>;
        ops.readOptionalListText = &readOptionalRecordListTextAny<T>;
    }
    addRecord(name, ops);
}

template <typename E>
void SerializationManager::registerEnum(const QString &name, int valueCount)
{
    registerReader<E>(
        name, JsonKind::Integer,
        [name, valueCount](const JsonValue &data) {
            const qint64 index = data.toInt();
            if (index < 0 || index >= valueCount)
                serialization_detail::failEnumIndex(index, name);
            return static_cast<E>(index);
        },
        [](const E &value) { return JsonValue(static_cast<qint64>(value)); });
}

template <typename T>
void SerializationManager::registerException(const QString &name)
{
    registerRecord<T>(name);
    m_named[typeid(T)].raise = [](const std::any &value) { throw std::any_cast<const T &>(value); };
}

} // namespace zt
