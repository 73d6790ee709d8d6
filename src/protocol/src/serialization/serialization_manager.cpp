/*
 * Turns JSON into typed values held in std::any and back, choosing the reader by a type name and
 * the writer by the C++ type. Decoding looks in the registered decoders first and then falls back
 * to the built-in plain types; encoding tries the plain types first, then the registered encoders,
 * then encodeFallback. addRecord fills the tables that both directions share, so records have to
 * be registered before they are used. Beside the JsonValue route there are direct record readers,
 * which answer nullopt when the caller has to take the JsonValue route instead. Values whose type
 * the receiver does not know travel as an object with className and data.
 */
#include "protocol/serialization/serialization_manager.h"

#include "protocol/client/server_client_exception.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/wire/wire_columns.h"

#include "pkg_server_utils/errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace zt {

// --- errors -----------------------------------------------------------------------------------

DecodeTypeError::DecodeTypeError(const QString &expected, const QString &typeName,
                                 const QString &found)
    : ProtocolError(QStringLiteral("Type error: ") + typeName + QStringLiteral(" needs ") +
                    expected + QStringLiteral(", got ") + found)
{}

TypeNotFoundError::TypeNotFoundError(const QString &typeName)
    : ProtocolError(QStringLiteral("No deserialization found for type ") + typeName)
{}

// Raised for a className found in the data, whereas TypeNotFoundError is about the type name a
// caller asked for.
UnknownClassNameError::UnknownClassNameError(const QString &className)
    : ProtocolError(QStringLiteral("No deserialization found for type named ") + className)
{}

ClassNameNotFoundError::ClassNameNotFoundError(const QString &typeName)
    : ProtocolError(QStringLiteral("Could not find class name for ") + typeName +
                    QStringLiteral(" in serialization."))
{}

// Carries an empty message, so a handler has to recognise it by its type.
EntityTypeNotImplemented::EntityTypeNotImplemented()
    : ProtocolError(QString())
{}

// --- type names -------------------------------------------------------------------------------

namespace {
// One table for the whole process, shared by all managers. As a function-local static it is built
// on first use, so a registration made during static initialisation finds it ready.
QHash<std::type_index, QString> &typeNames()
{
    static QHash<std::type_index, QString> names;
    return names;
}
} // namespace

void registerWireTypeName(std::type_index type, const QString &name)
{
    typeNames().insert(type, name);
}

// Gives an empty string for an unregistered type; wrapWithClassName tests for that.
QString registeredWireTypeName(std::type_index type)
{
    return typeNames().value(type);
}

namespace serialization_detail {

void failKind(const QString &expected, const QString &typeName, const JsonValue &found)
{
    throw DecodeTypeError(expected, typeName, found.typeName());
}

// Throws ArgumentException, not the DecodeTypeError that failKind uses: here the value had the
// right kind but its index was not acceptable.
void failEnumIndex(qint64 index, const QString &enumName)
{
    throw ArgumentException(wire_detail::enumIndexMessage(index, enumName));
}

QString kindName(SerializationManager::JsonKind kind)
{
    switch (kind) {
    case SerializationManager::JsonKind::Object:
        return QStringLiteral("an object");
    case SerializationManager::JsonKind::Integer:
        return QStringLiteral("an integer");
    case SerializationManager::JsonKind::Any:
        break;
    }
    return QStringLiteral("a value");
}

// Any accepts every kind except null, which is why kindName calls it "a value" in the error text.
bool hasKind(const JsonValue &value, SerializationManager::JsonKind kind)
{
    switch (kind) {
    case SerializationManager::JsonKind::Object:
        return value.isMap();
    case SerializationManager::JsonKind::Integer:
        return value.isInt();
    case SerializationManager::JsonKind::Any:
        break;
    }
    return !value.isNull();
}

} // namespace serialization_detail

// --- plain values -----------------------------------------------------------------------------

namespace {

using serialization_detail::failKind;

// Returns a reference obtained from data without copying the text, so it must not be used after
// data is gone.
const QString &textOf(const JsonValue &data, const QString &typeName)
{
    const QString *text = data.stringIf();
    if (!text)
        failKind(QStringLiteral("a text"), typeName, data);
    return *text;
}

// Expects a non-null value and a name without the trailing '?'; deserializePlain sees to both. The
// C++ type put into the std::any matters, because toOptional and the callers' any_cast need
// exactly that type.
std::any readPlain(const JsonValue &data, QStringView base)
{
    const QString name = base.toString();
    if (base == u"int") {
        if (!data.isInt())
            failKind(QStringLiteral("an integer"), name, data);
        return data.toInt();
    }
    if (base == u"double") {
        if (!data.isNumber())
            failKind(QStringLiteral("a number"), name, data);
        return data.toDouble();
    }
    if (base == u"String")
        return textOf(data, name);
    if (base == u"bool") {
        if (!data.isBool())
            failKind(QStringLiteral("a boolean"), name, data);
        return data.toBool();
    }
    if (base == u"DateTime") {
        // A value that already holds a date is taken as it is; otherwise it must be text that
        // ZTDateTime can parse.
        if (data.isDateTime())
            return *data.toDateTime();
        const QString &text = textOf(data, name);
        const std::optional<ZTDateTime> parsed = ZTDateTime::parse(text);
        if (!parsed)
            throw MalformedDataError(QStringLiteral("Invalid date format ") + text);
        return *parsed;
    }
    if (base == u"ByteData") {
        // "decode('" and "', 'base64')" around the base64 text.
        const QString &text = textOf(data, name);
        // The wrapper takes 8 characters before the base64 text and 12 after it, hence 20. For
        // "decode('AQI=', 'base64')", 24 characters long, mid(8, 4) gives "AQI=", which decodes to
        // the bytes 1 and 2. A shorter text gets a failed result by hand, so that mid never sees a
        // negative length, which would mean "to the end". Both kinds of failure meet in the check
        // below.
        const auto decoded =
            text.size() >= 20
                ? QByteArray::fromBase64Encoding(text.mid(8, text.size() - 20).toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors)
                : QByteArray::FromBase64Result{
                      {}, QByteArray::Base64DecodingStatus::IllegalInputLength};
        if (!decoded)
            throw MalformedDataError(QStringLiteral("Invalid byte data ") + text);
        return *decoded;
    }
    if (base == u"Duration") {
        if (!data.isInt())
            failKind(QStringLiteral("an integer"), name, data);
        // The integer is scaled by 1000 on the way in: 250 in the JSON becomes
        // WireDuration(250000).
        return WireDuration(data.toInt() * 1000);
    }
    if (base == u"UuidValue") {
        const QString &text = textOf(data, name);
        // The form is checked first because QUuid::fromString reports malformed text only by
        // returning a null UUID, and it also takes spellings with braces.
        static const QRegularExpression form(QStringLiteral(
            "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
        if (!form.match(text).hasMatch())
            throw MalformedDataError(QStringLiteral("Invalid UUID ") + text);
        return QUuid::fromString(text);
    }
    if (base == u"Uri") {
        const QString &text = textOf(data, name);
        // StrictMode keeps QUrl from repairing faulty input, which the default mode would do.
        // Empty text is refused as well, since isValid() is false for an empty QUrl.
        QUrl url(text, QUrl::StrictMode);
        if (!url.isValid())
            throw MalformedDataError(QStringLiteral("Invalid URI ") + text);
        return url;
    }
    if (base == u"BigInt") {
        const QString &text = textOf(data, name);
        // Asks only for an optional sign and at least one digit. There is no range check, so a
        // number too wide for qint64 passes and is handed on as text.
        static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
        if (!form.match(text).hasMatch())
            throw MalformedDataError(QStringLiteral("Invalid integer ") + text);
        return WireBigInt{text};
    }
    throw TypeNotFoundError(name);
}

// Wraps the plain value of a non-nullable type into the std::optional of its nullable form.
template <typename T>
std::any asOptional(const std::any &value)
{
    return std::optional<T>(std::any_cast<const T &>(value));
}

// The null of a nullable type is an empty std::optional of the right type, not an empty std::any.
// A caller can therefore any_cast to std::optional<T> whether the value was null or not.
std::any nullOf(QStringView base)
{
    if (base == u"int")
        return std::optional<qint64>();
    if (base == u"double")
        return std::optional<double>();
    if (base == u"String")
        return std::optional<QString>();
    if (base == u"bool")
        return std::optional<bool>();
    if (base == u"DateTime")
        return std::optional<ZTDateTime>();
    if (base == u"ByteData")
        return std::optional<QByteArray>();
    if (base == u"Duration")
        return std::optional<WireDuration>();
    if (base == u"UuidValue")
        return std::optional<QUuid>();
    if (base == u"Uri")
        return std::optional<QUrl>();
    if (base == u"BigInt")
        return std::optional<WireBigInt>();
    throw TypeNotFoundError(base.toString() + QLatin1Char('?'));
}

std::any toOptional(const std::any &value)
{
    const std::type_info &type = value.type();
    if (type == typeid(qint64))
        return asOptional<qint64>(value);
    if (type == typeid(double))
        return asOptional<double>(value);
    if (type == typeid(QString))
        return asOptional<QString>(value);
    if (type == typeid(bool))
        return asOptional<bool>(value);
    if (type == typeid(ZTDateTime))
        return asOptional<ZTDateTime>(value);
    if (type == typeid(QByteArray))
        return asOptional<QByteArray>(value);
    if (type == typeid(WireDuration))
        return asOptional<WireDuration>(value);
    if (type == typeid(QUuid))
        return asOptional<QUuid>(value);
    if (type == typeid(QUrl))
        return asOptional<QUrl>(value);
    // The last type is assumed, not tested. A plain type added to readPlain without a branch above
    // would end here in std::bad_any_cast.
    return asOptional<WireBigInt>(value);
}

// The plain names in the order in which a value is named.
struct PlainName
{
    const std::type_info &type;
    const char16_t *name;
};
// Serves both directions: isPlainName searches it by name and plainClassName by type. A new entry
// also needs its branch in readPlain, nullOf, toOptional and encode.
const PlainName kPlainNames[] = {
    {typeid(qint64), u"int"},
    {typeid(double), u"double"},
    {typeid(QString), u"String"},
    {typeid(bool), u"bool"},
    {typeid(ZTDateTime), u"DateTime"},
    {typeid(QByteArray), u"ByteData"},
    {typeid(WireDuration), u"Duration"},
    {typeid(QUuid), u"UuidValue"},
    {typeid(QUrl), u"Uri"},
    {typeid(WireBigInt), u"BigInt"},
};

// Compares the whole name, so "int" matches but "int?" does not; the caller strips the '?' first.
bool isPlainName(QStringView name)
{
    for (const PlainName &plain : kPlainNames) {
        if (name == plain.name)
            return true;
    }
    return false;
}

} // namespace

// --- the manager ------------------------------------------------------------------------------

SerializationManager::SerializationManager() = default;

// Registers four decodable names for one record: for X these are X, X?, List<X> and List<X>?. The
// ops functions are copied into the lambdas, so ops itself need not outlive the call.
void SerializationManager::addRecord(const QString &name, const RecordOps &ops)
{
    // The same entries as registerReader and registerList make for a record type.
    registerWireTypeName(ops.type, name);
    m_classNames.insert(name);
    // Entries are found by C++ type, and operator[] keeps one that is already there. Registering a
    // type again therefore leaves its raise function alone, and its old encoder too when ops.write
    // is null.
    Named &named = m_named[ops.type];
    named.className = name;
    if (ops.write)
        named.encoder = ops.write;
    auto read = [name, read = ops.read](const JsonValue &data) {
        if (!data.isMap())
            serialization_detail::failKind(QStringLiteral("an object"), name, data);
        return read(data);
    };
    addDecoder(name, read);
    // Null is tested before read is called, since read accepts only objects. The optional function
    // gets a null pointer for "no value" and otherwise a pointer to the value just read.
    addDecoder(name + QLatin1Char('?'), [read, optional = ops.optional](const JsonValue &data) {
        if (data.isNull())
            return optional(nullptr);
        const std::any value = read(data);
        return optional(&value);
    });

    const QString listName = QStringLiteral("List<") + name + QLatin1Char('>');
    registerWireTypeName(ops.listType, listName);
    // Keeps the this pointer, so the list decoders work only while this manager stays alive at the
    // same address. Each item is looked up by name when the list is decoded, so a decoder
    // registered later for the record is used for items too. A null item fails in the record's own
    // decoder, because the items are read under the name without '?'.
    auto items = [this, name, listName](const JsonValue &data) {
        const JsonList *list = data.listIf();
        if (!list)
            serialization_detail::failKind(QStringLiteral("an array"), listName, data);
        std::vector<std::any> result;
        result.reserve(list->size());
        for (const JsonValue &item : *list)
            result.push_back(deserialize(item, name));
        return result;
    };
    addDecoder(listName,
               [items, list = ops.list](const JsonValue &data) { return list(items(data)); });
    addDecoder(listName + QLatin1Char('?'),
               [items, optionalList = ops.optionalList](const JsonValue &data) {
                   if (data.isNull())
                       return optionalList(nullptr);
                   const std::vector<std::any> values = items(data);
                   return optionalList(&values);
               });

    // Must come before the early return below. Otherwise a record registered again without direct
    // readers would still be read by those of its earlier registration.
    forgetRecordReaders(name);
    if (!ops.readObject)
        return;
    // A non-null readObject stands for the whole set: the four text readers are stored without a
    // check of their own.
    m_objectDecoders.insert(name, ops.readObject);
    m_textDecoders.insert(name, ops.readText);
    m_textDecoders.insert(name + QLatin1Char('?'), ops.readOptionalText);
    m_textDecoders.insert(listName, ops.readListText);
    m_textDecoders.insert(listName + QLatin1Char('?'), ops.readOptionalListText);
}

// A second decoder for the same name replaces the first.
void SerializationManager::addDecoder(const QString &typeName, Decoder decoder)
{
    m_decoders.insert(typeName, std::move(decoder));
}

// Says yes to any name. The lookups ask it as well as their tables: on a no, deserialize would go
// on to deserializeFallback and the direct record readers would give nullopt.
bool SerializationManager::serves(const QString &) const
{
    return true;
}

bool SerializationManager::decodesOwn(const QString &typeName) const
{
    return m_decoders.contains(typeName) && serves(typeName);
}

// Registered decoders come before the built-in types, so one registered under a plain name such as
// "int" would take its place.
std::any SerializationManager::deserialize(const JsonValue &data, const QString &typeName) const
{
    const auto found = m_decoders.constFind(typeName);
    if (found != m_decoders.cend() && serves(typeName))
        return (*found)(data);
    return deserializeFallback(data, typeName);
}

std::any SerializationManager::deserializeFallback(const JsonValue &data,
                                                   const QString &typeName) const
{
    return deserializePlain(data, typeName);
}

// For "int?", null gives an empty std::optional<qint64> and 5 gives an optional holding 5; for
// "int", 5 gives a bare qint64 and null throws DecodeTypeError. "dynamic" hands the JsonValue
// through unchanged, null included. The name is checked before the value, so an unknown type is
// reported as such even when the data is null.
std::any SerializationManager::deserializePlain(const JsonValue &data,
                                                const QString &typeName) const
{
    if (typeName == u"dynamic")
        return data;
    const bool nullable = typeName.endsWith(QLatin1Char('?'));
    // Only a view into typeName, which has to stay alive while base is used.
    const QStringView base = nullable ? QStringView(typeName).chopped(1) : QStringView(typeName);
    if (!isPlainName(base))
        throw TypeNotFoundError(typeName);
    if (data.isNull()) {
        if (nullable)
            return nullOf(base);
        failKind(QStringLiteral("a value"), typeName, data);
    }
    const std::any value = readPlain(data, base);
    return nullable ? toOptional(value) : value;
}

// nullopt means that there is no direct reader for the class, not that the data was bad; errors of
// the reader itself pass through to the caller. The object is taken by non-const reference because
// simdjson's on-demand objects are read forward as they are used.
std::optional<std::any>
SerializationManager::deserializeRecordObject(const QString &className,
                                              simdjson::ondemand::object &data) const
{
    const auto found = m_objectDecoders.constFind(className);
    if (found == m_objectDecoders.cend() || !serves(className))
        return std::nullopt;
    return (*found)(data);
}

// Clears the direct readers of all four forms of the name. The entries in m_decoders stay, so the
// record can still be decoded through a JsonValue.
void SerializationManager::forgetRecordReaders(const QString &name)
{
    m_objectDecoders.remove(name);
    const QString list = QStringLiteral("List<") + name + QLatin1Char('>');
    for (const QString &form : std::initializer_list<QString>{name, name + QLatin1Char('?'), list,
                                                              list + QLatin1Char('?')})
        m_textDecoders.remove(form);
}

// Reads a record straight from the text, without building a JsonValue first. nullopt asks the
// caller to do the full reading; it comes back for a name without a reader, for null or blank text
// under a nullable name, and for a reader that threw.
std::optional<std::any> SerializationManager::deserializeRecordText(const QByteArray &text,
                                                                    const QString &typeName) const
{
    const auto found = m_textDecoders.constFind(typeName);
    if (found == m_textDecoders.cend() || !serves(typeName))
        return std::nullopt;
    if (typeName.endsWith(QLatin1Char('?'))) {
        // Skips the four whitespace characters JSON allows. A JSON value that starts with 'n' can
        // only be null, so " null" is left to the full reading while " {" goes on to the reader.
        const auto first = std::find_if(text.cbegin(), text.cend(), [](char c) {
            return c != ' ' && c != '\t' && c != '\n' && c != '\r';
        });
        if (first == text.cend() || *first == 'n')
            return std::nullopt;
    }
    try {
        return (*found)(text);
    } catch (const std::exception &) {
        return std::nullopt; // the full reading names the fault as it always did
    }
}

std::any SerializationManager::deserializeByClassName(JsonMap &wrapped) const
{
    // Kept in a local variable because name points into it. Registered names are tried before the
    // plain ones.
    const JsonValue className = wrapped.value(u"className");
    if (const QString *name = className.stringIf(); name && hasOwnClassName(*name))
        return deserialize(wrapped.value(u"data"), *name);
    return deserializeByPlainClassName(wrapped);
}

// Knows only "null" and the plain names. "null" gives an empty std::any whatever data holds, and a
// className that is not text is shown in the error in its display form.
std::any SerializationManager::deserializeByPlainClassName(const JsonMap &wrapped) const
{
    const JsonValue className = wrapped.value(u"className");
    const QString *name = className.stringIf();
    if (name) {
        if (*name == u"null")
            return std::any();
        if (isPlainName(*name))
            return deserializePlain(wrapped.value(u"data"), *name);
    }
    throw UnknownClassNameError(name ? *name : className.toDisplayString());
}

std::optional<QString> SerializationManager::plainClassName(const std::any &value) const
{
    if (!value.has_value() || value.type() == typeid(std::nullptr_t))
        return QStringLiteral("null");
    // The table knows only qint64, so a value stored as a plain int needs its own test to be named
    // "int".
    if (value.type() == typeid(int))
        return QStringLiteral("int");
    for (const PlainName &plain : kPlainNames) {
        if (value.type() == plain.type)
            return QString::fromUtf16(plain.name);
    }
    return std::nullopt;
}

std::optional<QString> SerializationManager::ownClassName(const std::any &value) const
{
    if (!value.has_value())
        return std::nullopt;
    const auto found = m_named.constFind(std::type_index(value.type()));
    if (found == m_named.cend())
        return std::nullopt;
    return found->className;
}

std::optional<QString> SerializationManager::classNameOf(const std::any &value) const
{
    if (auto name = plainClassName(value))
        return name;
    return ownClassName(value);
}

// nullopt covers both an unknown type and a known one without an encoder; encode then tries
// encodeFallback.
std::optional<JsonValue> SerializationManager::encodeOwn(const std::any &value) const
{
    const auto found = m_named.constFind(std::type_index(value.type()));
    if (found == m_named.cend() || !found->encoder)
        return std::nullopt;
    return found->encoder(value);
}

// The comparisons need the exact held type, as any_cast does. A std::optional matches none of the
// plain branches, so it depends on encodeOwn or encodeFallback, and EncodeException follows when
// both decline.
JsonValue SerializationManager::encode(const std::any &value) const
{
    if (!value.has_value() || value.type() == typeid(std::nullptr_t))
        return JsonValue();
    const std::type_info &type = value.type();
    if (type == typeid(int))
        return static_cast<qint64>(std::any_cast<int>(value));
    if (type == typeid(qint64))
        return std::any_cast<qint64>(value);
    if (type == typeid(double))
        return std::any_cast<double>(value);
    if (type == typeid(QString))
        return std::any_cast<QString>(value);
    if (type == typeid(bool))
        return std::any_cast<bool>(value);
    if (type == typeid(ZTDateTime))
        return wireDateTime(std::any_cast<ZTDateTime>(value));
    if (type == typeid(QByteArray))
        return wireByteData(std::any_cast<QByteArray>(value));
    if (type == typeid(WireDuration))
        return wireDuration(std::any_cast<WireDuration>(value));
    if (type == typeid(QUuid))
        return wireUuid(std::any_cast<QUuid>(value));
    if (type == typeid(QUrl))
        return wireUri(std::any_cast<QUrl>(value));
    if (type == typeid(WireBigInt))
        return wireBigInt(std::any_cast<WireBigInt>(value));
    if (type == typeid(JsonValue))
        return toWireValue(std::any_cast<JsonValue>(value));
    if (auto own = encodeOwn(value))
        return *own;
    if (auto other = encodeFallback(value))
        return *other;
    throw EncodeException(QString::fromLatin1(type.name()));
}

// The qint64 5 becomes an object with className "int" and data 5. The name is settled before the
// value is encoded, so a type without a class name throws ClassNameNotFoundError before encode is
// tried.
JsonValue SerializationManager::wrapWithClassName(const std::any &value) const
{
    const std::optional<QString> name = classNameOf(value);
    if (!name) {
        // A type can have a wire name but no class name: for a record X, addRecord gives List<X> a
        // wire name but makes an m_named entry only for X. The error shows that wire name if there
        // is one, else the typeid name.
        const QString typeName = registeredWireTypeName(value.type());
        throw ClassNameNotFoundError(typeName.isEmpty() ? QString::fromLatin1(value.type().name())
                                                        : typeName);
    }
    auto wrapped = JsonMap::create();
    wrapped->append(QStringLiteral("className"), *name);
    wrapped->append(QStringLiteral("data"), encode(value));
    return JsonValue(wrapped);
}

QByteArray SerializationManager::encodeWithType(const std::any &value) const
{
    return writeJson(wrapWithClassName(value));
}

// The counterpart of encodeWithType. A parser error is turned into MalformedDataError, and valid
// JSON that is not an object, such as [1], throws DecodeTypeError.
std::any SerializationManager::decodeWithType(QByteArrayView text) const
{
    JsonValue parsed;
    try {
        parsed = parseJson(text);
    } catch (const JsonParseError &error) {
        throw MalformedDataError(QString::fromUtf8(error.what()));
    }
    JsonMap *map = parsed.mapIf();
    if (!map)
        failKind(QStringLiteral("an object"), QStringLiteral("wrapped value"), parsed);
    return deserializeByClassName(*map);
}

// Calls the raise function stored for the value's exact type. Values without one, the empty
// std::any among them, simply return; addRecord sets none.
void SerializationManager::rethrowIfException(const std::any &value) const
{
    if (!value.has_value())
        return;
    const auto found = m_named.constFind(std::type_index(value.type()));
    if (found != m_named.cend() && found->raise)
        found->raise(value);
}

} // namespace zt
