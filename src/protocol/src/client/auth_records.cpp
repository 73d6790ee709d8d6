/*
 * Converts the sign-in answer and its nested account record between JSON and C++ structs. Reading
 * goes through Fields, which checks each key's kind and throws an error naming the record and key,
 * so a struct is returned only when its whole record was valid. Writing appends keys in a fixed
 * order and leaves out empty optionals, which the reading side takes back as empty.
 * AuthenticationResponse hands its userInfo part to AuthUserInfo in both directions.
 */
#include "protocol/client/auth_records.h"

#include "protocol/serialization/decode_errors.h"
#include "protocol/serialization/wire_encoding.h"

#include <stdexcept>

namespace zt {

namespace {

// Reads the keys of one record by the wire's rules and names the class and key on failure.
class Fields
{
public:
    // Keeps a pointer into json and no copy, so the JsonValue must outlive this object. Here both
    // are used within one fromJson call.
    Fields(const JsonValue &json, const char *className)
        : m_className(QString::fromLatin1(className))
    {
        // A null map means the value is not an object. Throwing here lets the other methods use
        // m_map without a check.
        m_map = json.mapIf();
        if (!m_map)
            throw DecodeTypeError(QStringLiteral("an object"), m_className, json.typeName());
    }

    // Throws both for a missing key and for a wrong kind. An explicit null also fails, because it
    // does not pass isKind. The returned reference points into the parsed document.
    const JsonValue &required(const char16_t *key, bool (JsonValue::*isKind)() const,
                              const char *kind) const
    {
        const JsonValue *value = m_map->find(QStringView(key));
        if (!value || !((*value).*isKind)())
            fail(key, kind, value);
        return *value;
    }

    // Absent and null both give nullptr, but a value of the wrong kind still throws: a number
    // under "email" is an error, not an empty email.
    const JsonValue *optional(const char16_t *key, bool (JsonValue::*isKind)() const,
                              const char *kind) const
    {
        const JsonValue *value = m_map->find(QStringView(key));
        if (!value || value->isNull())
            return nullptr;
        if (!((*value).*isKind)())
            fail(key, kind, value);
        return value;
    }

    QString text(const char16_t *key) const
    {
        return required(key, &JsonValue::isString, "String").toString();
    }
    std::optional<QString> optionalText(const char16_t *key) const
    {
        const JsonValue *value = optional(key, &JsonValue::isString, "String");
        return value ? std::optional<QString>(value->toString()) : std::nullopt;
    }
    std::optional<qint64> optionalInt(const char16_t *key) const
    {
        const JsonValue *value = optional(key, &JsonValue::isInt, "int");
        return value ? std::optional<qint64>(value->toInt()) : std::nullopt;
    }
    // Two different errors can leave here: DecodeTypeError when the key is missing or not a
    // string, MalformedDataError when the string does not parse as a date.
    ZTDateTime dateTime(const char16_t *key) const
    {
        const QString text = required(key, &JsonValue::isString, "DateTime").toString();
        const std::optional<ZTDateTime> parsed = ZTDateTime::parse(text);
        if (!parsed)
            throw MalformedDataError(m_className + QLatin1Char('.') + QString::fromUtf16(key) +
                                     QStringLiteral(": invalid date ") + text);
        return *parsed;
    }
    QStringList texts(const char16_t *key) const
    {
        QStringList result;
        // The dereference relies on required() having already checked isList.
        for (const JsonValue &item : *required(key, &JsonValue::isList, "List<String>").listIf()) {
            // One item that is not a string, null included, rejects the whole list; the error
            // names the list's key and the item's type.
            if (!item.isString())
                fail(key, "List<String>", &item);
            result.append(item.toString());
        }
        return result;
    }

    // Builds the place as class and key, such as "UserInfo.created". A null found means the key
    // was absent and is reported as "nothing".
    [[noreturn]] void fail(const char16_t *key, const char *kind, const JsonValue *found) const
    {
        throw DecodeTypeError(QString::fromLatin1(kind),
                              m_className + QLatin1Char('.') + QString::fromUtf16(key),
                              found ? found->typeName() : QStringLiteral("nothing"));
    }

private:
    QString m_className;
    const JsonMap *m_map = nullptr;
};

// An empty value leaves the key out instead of writing null.
void putOptional(JsonMap &map, const char16_t *key, const std::optional<QString> &value)
{
    if (value)
        map.append(QString::fromUtf16(key), *value);
}

// The test is on the optional, not on the number, so an id of 0 is still written.
void putOptional(JsonMap &map, const char16_t *key, const std::optional<qint64> &value)
{
    if (value)
        map.append(QString::fromUtf16(key), *value);
}

// Upper bound, exclusive, for failReason on the wire: 0 to 4 are accepted. It must grow together
// with AuthFailReason, or a newly added reason is refused when read.
constexpr int kFailReasonCount = 5;

} // namespace

// Only userIdentifier, created, scopeNames and blocked must be present. The first invalid key ends
// the read with an exception, so no half-filled record is returned.
AuthUserInfo AuthUserInfo::fromJson(const JsonValue &json)
{
    const Fields fields(json, "UserInfo");
    AuthUserInfo info;
    info.id = fields.optionalInt(u"id");
    info.userIdentifier = fields.text(u"userIdentifier");
    info.userName = fields.optionalText(u"userName");
    info.fullName = fields.optionalText(u"fullName");
    info.email = fields.optionalText(u"email");
    info.created = fields.dateTime(u"created");
    info.imageUrl = fields.optionalText(u"imageUrl");
    info.scopeNames = fields.texts(u"scopeNames");
    info.blocked = fields.required(u"blocked", &JsonValue::isBool, "bool").toBool();
    return info;
}

JsonMapPtr AuthUserInfo::toJson() const
{
    auto map = JsonMap::create();
    putOptional(*map, u"id", id);
    map->append(QStringLiteral("userIdentifier"), userIdentifier);
    putOptional(*map, u"userName", userName);
    putOptional(*map, u"fullName", fullName);
    putOptional(*map, u"email", email);
    map->append(QStringLiteral("created"), wireDateTime(created));
    putOptional(*map, u"imageUrl", imageUrl);
    auto scopes = std::make_shared<JsonList>();
    for (const QString &scope : scopeNames)
        scopes->push_back(scope);
    map->append(QStringLiteral("scopeNames"), JsonValue(scopes));
    map->append(QStringLiteral("blocked"), blocked);
    return map;
}

// Checks the shape only: success may be true without key, keyId or userInfo.
// AuthModuleCaller::signInWithEmail tests for those itself.
AuthenticationResponse AuthenticationResponse::fromJson(const JsonValue &json)
{
    const Fields fields(json, "AuthenticationResponse");
    AuthenticationResponse response;
    response.success = fields.required(u"success", &JsonValue::isBool, "bool").toBool();
    response.key = fields.optionalText(u"key");
    response.keyId = fields.optionalInt(u"keyId");
    // Errors inside the nested record are named "UserInfo.…", not "AuthenticationResponse.…",
    // because AuthUserInfo makes its own Fields.
    if (const JsonValue *info = fields.optional(u"userInfo", &JsonValue::isMap, "UserInfo"))
        response.userInfo = AuthUserInfo::fromJson(*info);
    if (const std::optional<qint64> reason = fields.optionalInt(u"failReason")) {
        // The cast below would accept any number, so the range is tested first: 4 passes, while -1
        // and 5 throw.
        if (*reason < 0 || *reason >= kFailReasonCount)
            throw std::invalid_argument("Invalid value for AuthenticationFailReason: " +
                                        std::to_string(*reason));
        response.failReason = static_cast<AuthFailReason>(*reason);
    }
    return response;
}

// The key is written in plain text when it is set, so the result should be handled like the key
// itself.
JsonMapPtr AuthenticationResponse::toJson() const
{
    auto map = JsonMap::create();
    map->append(QStringLiteral("success"), success);
    putOptional(*map, u"key", key);
    putOptional(*map, u"keyId", keyId);
    if (userInfo)
        map->append(QStringLiteral("userInfo"), JsonValue(userInfo->toJson()));
    // The reason travels as its number, which ties the order of AuthFailReason's values to the
    // wire.
    if (failReason)
        map->append(QStringLiteral("failReason"), static_cast<qint64>(*failReason));
    return map;
}

} // namespace zt
