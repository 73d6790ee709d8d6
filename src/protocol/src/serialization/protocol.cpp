/*
 * Holds the client's serialization manager and the smaller one for the auth records. Protocol
 * decodes its own records and collections and hands other types on, first to the auth module, then
 * to the kalvara module, then to the plain values. In class names, a module's types carry that
 * module's prefix: classNameOf() puts it on and deserializeByClassName() takes it off, so both
 * must use the same one. Lists of ids have a faster path that reads the text directly.
 */
#include "protocol/serialization/protocol.h"

#include "protocol/client/auth_records.h"
#include "protocol/client/protocol_names.h"
#include "protocol/client/server_client_exception.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace zt {

namespace {

// Keeps "no name" as it is, so that an unknown value does not end up named by the bare prefix.
std::optional<QString> prefixed(const QString &prefix, std::optional<QString> name)
{
    if (!name)
        return std::nullopt;
    return prefix + *name;
}

// Reads a map whose keys need not be text and so cannot be the keys of a JSON object; it travels
// as an array of objects with "k" and "v". For example
// [{"k":1,"v":10},{"k":2,"v":20},{"k":1,"v":30}] gives 1 to 30, then 2 to 20.
template <typename K, typename V>
OrderedMap<K, V> readKeyValueArray(const SerializationManager &manager, const JsonValue &data,
                                   const QString &typeName)
{
    const JsonList *items = data.listIf();
    if (!items)
        serialization_detail::failKind(QStringLiteral("an array"), typeName, data);
    OrderedMap<K, V> result;
    for (const JsonValue &item : *items) {
        const JsonMap *entry = item.mapIf();
        if (!entry)
            serialization_detail::failKind(QStringLiteral("an object"), typeName, item);
        K key = manager.deserialize<K>(entry->value(u"k"));
        V value = manager.deserialize<V>(entry->value(u"v"));
        // A later entry with an equal key replaces the earlier one where it stands.
        auto found = std::find_if(result.begin(), result.end(),
                                  [&key](const auto &pair) { return pair.first == key; });
        if (found != result.end())
            found->second = std::move(value);
        else
            result.emplace_back(std::move(key), std::move(value));
    }
    return result;
}

// Reads a map with text keys from a JSON object, in the object's order. The keys are taken over
// unchanged and each value goes through the manager's reader for V.
template <typename V>
OrderedMap<QString, V> readObject(const SerializationManager &manager, const JsonValue &data,
                                  const QString &typeName)
{
    const JsonMap *map = data.mapIf();
    if (!map)
        serialization_detail::failKind(QStringLiteral("an object"), typeName, data);
    OrderedMap<QString, V> result;
    result.reserve(static_cast<size_t>(map->size()));
    for (const auto &[key, value] : *map)
        result.emplace_back(key, manager.deserialize<V>(value));
    return result;
}

// The ids a query answers, straight from the answer's text: a folder of 100,000 files would
// otherwise make a JSON value and look up the reader of "int" for each id. Only a list of whole
// numbers in JSON's own spelling is read here; anything else (a fraction, an exponent, minus
// zero, a number beyond 64 bits, a stray character) goes to the full reading, which names the
// fault.
QList<qint64> readIdList(const QByteArray &text)
{
    const char *at = text.constData();
    const char *const end = at + text.size();
    const auto fail = [] { throw std::runtime_error("not a list of whole numbers"); };
    const auto skipSpace = [&] {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    QList<qint64> ids;
    skipSpace();
    if (at == end || *at != '[')
        fail();
    ++at;
    skipSpace();
    if (at < end && *at == ']') {
        ++at;
    } else {
        // Reckons with about eight bytes per id, comma included: 800,000 bytes reserve 100,000
        // entries. Shorter ids just make the list grow further.
        ids.reserve(text.size() / 8);
        for (;;) {
            const bool negative = at < end && *at == '-';
            if (negative)
                ++at;
            // Refuses a missing digit, as in "-" or after the comma of "[1,]", and a leading zero,
            // as in "07". A single 0 passes.
            if (at == end || !isDigit(*at) || (*at == '0' && at + 1 < end && isDigit(at[1])))
                fail();
            quint64 value = 0;
            int digits = 0;
            for (; at < end && isDigit(*at); ++at) {
                // Nineteen digits are enough for the largest qint64, 9223372036854775807, and any
                // number of nineteen digits fits into quint64, so the sum below cannot overflow.
                if (++digits > 19)
                    fail();
                value = value * 10 + quint64(*at - '0');
            }
            if (at < end && (*at == '.' || *at == 'e' || *at == 'E'))
                fail();
            // The negative range reaches one further: 9223372036854775808 is allowed after a minus
            // sign and refused without one.
            const quint64 most = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
            if (value > most || (negative && value == 0))
                fail();
            // The negation is done unsigned, where it wraps: 5 becomes 2^64 - 5, which converts to
            // -5. Negating as qint64 would overflow for the smallest value, whose amount has no
            // positive qint64.
            ids.append(negative ? qint64(0 - value) : qint64(value));
            skipSpace();
            if (at == end)
                fail();
            if (*at == ']') {
                ++at;
                break;
            }
            if (*at != ',')
                fail();
            ++at;
            skipSpace();
        }
    }
    skipSpace();
    // Anything but white space after the closing bracket makes the whole text fail, even though
    // the ids were read.
    if (at != end)
        fail();
    return ids;
}

} // namespace

// --- module managers --------------------------------------------------------------------------

AuthModuleProtocol::AuthModuleProtocol()
{
    registerRecord<AuthUserInfo>(QStringLiteral("UserInfo"));
    registerRecord<AuthenticationResponse>(QStringLiteral("AuthenticationResponse"));
}

AuthModuleProtocol &AuthModuleProtocol::instance()
{
    static AuthModuleProtocol protocol;
    return protocol;
}

// Gives the name without the module's prefix; Protocol::classNameOf() adds it.
std::optional<QString> AuthModuleProtocol::classNameOf(const std::any &value) const
{
    return ownClassName(value);
}

// --- the client's manager ---------------------------------------------------------------------

Protocol::Protocol()
    : Protocol(Options{})
{}

// An empty prefix or null manager in the options means the default one. The managers are kept as
// plain pointers and not owned, so those passed in have to outlive this object.
Protocol::Protocol(Options options)
    : m_authPrefix(options.authModulePrefix.isEmpty() ? ProtocolNames::authModulePrefix()
                                                      : options.authModulePrefix)
    , m_kalvaraPrefix(options.kalvaraModulePrefix.isEmpty() ? ProtocolNames::kalvaraModulePrefix()
                                                            : options.kalvaraModulePrefix)
    , m_auth(options.auth ? options.auth : &AuthModuleProtocol::instance())
    , m_kalvara(options.kalvara ? options.kalvara : &KalvaraModuleProtocol::instance())
{
    // The collections of plain values; those of records come with the records' registration.
    registerList<QString>(QStringLiteral("String"));
    registerList<std::optional<QString>>(QStringLiteral("String?"));
    registerList<qint64>(QStringLiteral("int"));
    addTextDecoder(QStringLiteral("List<int>"),
                   [](const QByteArray &text) { return std::any(readIdList(text)); });
    // The nullable type needs its own decoder because the std::any has to hold a std::optional.
    // The text null has no opening bracket, so readIdList() refuses it and leaves it to the full
    // reading.
    addTextDecoder(QStringLiteral("List<int>?"), [](const QByteArray &text) {
        return std::any(std::optional<QList<qint64>>(readIdList(text)));
    });
    registerList<bool>(QStringLiteral("bool"));
    registerList<QList<QString>>(QStringLiteral("List<String>"));
    const QString intMap = QStringLiteral("Map<int,int>");
    // The name is captured by value because the decoder outlives this constructor's local
    // variables.
    addDecoder(intMap, [this, intMap](const JsonValue &data) {
        return std::any(readKeyValueArray<qint64, qint64>(*this, data, intMap));
    });
    const QString textMap = QStringLiteral("Map<String,String>");
    addDecoder(textMap, [this, textMap](const JsonValue &data) {
        return std::any(readObject<QString>(*this, data, textMap));
    });
    // Values of unknown type stay plain JSON values.
    const QString anyMap = QStringLiteral("Map<String,dynamic>");
    addDecoder(anyMap, [this, anyMap](const JsonValue &data) {
        return std::any(readObject<JsonValue>(*this, data, anyMap));
    });
    bindRecordTypes(*this);
}

// Asks the auth module, then the kalvara module. An EncodeException means that the next one is
// tried; any other exception ends the search. With no taker the result is empty.
std::optional<JsonValue> Protocol::encodeFallback(const std::any &value) const
{
    // Records of the modules are written by the module's own manager.
    const std::array<const SerializationManager *, 2> modules = {m_auth, m_kalvara};
    for (const SerializationManager *module : modules) {
        try {
            return module->encode(value);
        } catch (const EncodeException &) {
        }
    }
    return std::nullopt;
}

Protocol &Protocol::instance()
{
    static Protocol protocol;
    return protocol;
}

bool Protocol::serves(const QString &typeName) const
{
    // Covers this manager's own records, with and without a question mark, and its collections.
    // Types of the modules are not added here.
    static const QSet<QString> served = [] {
        QSet<QString> names;
        for (const QString &name : recordClassNames()) {
            names.insert(name);
            names.insert(name + QLatin1Char('?'));
        }
        for (const QString &name : collectionTypeNames())
            names.insert(name);
        return names;
    }();
    return served.contains(typeName);
}

// Only TypeNotFoundError leads on to the next manager. Data that a module's reader rejects with
// another error is reported at once, and a type name known to both modules is read by auth.
std::any Protocol::deserializeFallback(const JsonValue &data, const QString &typeName) const
{
    try {
        return m_auth->deserialize(data, typeName);
    } catch (const TypeNotFoundError &) {
    }
    try {
        return m_kalvara->deserialize(data, typeName);
    } catch (const TypeNotFoundError &) {
    }
    return deserializePlain(data, typeName);
}

std::any Protocol::deserializeByClassName(JsonMap &wrapped) const
{
    const JsonValue className = wrapped.value(u"className");
    const QString *name = className.stringIf();
    if (!name)
        return deserializeByPlainClassName(wrapped);
    // The manager's own names are tried before the prefixes, so one of them that happens to begin
    // with a module's prefix is still read here.
    if (*name == u"BiggerInt" || *name == u"JsonBlob" || recordClassNames().contains(*name))
        return deserialize(wrapped.value(u"data"), *name);
    // The module's own name goes back into the caller's object, as the module reads it.
    if (!m_authPrefix.isEmpty() && name->startsWith(m_authPrefix)) {
        // With a prefix "p." the name "p.UserInfo" becomes "UserInfo". The test for an empty
        // prefix above is needed because every text starts with the empty one, and the module
        // would then take all names.
        wrapped.set(QStringLiteral("className"), name->mid(m_authPrefix.size()));
        return m_auth->deserializeByClassName(wrapped);
    }
    if (!m_kalvaraPrefix.isEmpty() && name->startsWith(m_kalvaraPrefix)) {
        wrapped.set(QStringLiteral("className"), name->mid(m_kalvaraPrefix.size()));
        return m_kalvara->deserializeByClassName(wrapped);
    }
    return deserializeByPlainClassName(wrapped);
}

std::optional<std::any> Protocol::deserializeRecordObject(const QString &className,
                                                          simdjson::ondemand::object &data) const
{
    // Only the names that deserializeByClassName decodes with this manager's own readers.
    if (!recordClassNames().contains(className))
        return std::nullopt;
    return SerializationManager::deserializeRecordObject(className, data);
}

std::optional<std::any> Protocol::deserializeRecordText(const QByteArray &text,
                                                        const QString &typeName) const
{
    // The manager that deserialize() would hand the type to.
    if (decodesOwn(typeName))
        return SerializationManager::deserializeRecordText(text, typeName);
    if (m_auth->decodesOwn(typeName))
        return m_auth->deserializeRecordText(text, typeName);
    if (m_kalvara->decodesOwn(typeName))
        return m_kalvara->deserializeRecordText(text, typeName);
    // No manager decodes this type itself. The empty result says so without judging the text.
    return std::nullopt;
}

// Plain values and this manager's own records get bare names, the modules' records prefixed ones.
// The first manager that knows the value names it, auth before kalvara, as in reading.
std::optional<QString> Protocol::classNameOf(const std::any &value) const
{
    if (auto name = plainClassName(value))
        return name;
    if (auto name = ownClassName(value))
        return name;
    if (auto name = prefixed(m_authPrefix, m_auth->classNameOf(value)))
        return name;
    return prefixed(m_kalvaraPrefix, m_kalvara->classNameOf(value));
}

} // namespace zt
