#include "protocol/serialization/wire_encoding.h"

#include "protocol/client/server_client_exception.h"

namespace zt {

JsonValue wireDateTime(const ZTDateTime &value)
{
    return value.toUtc().toIso8601String();
}

JsonValue wireDuration(WireDuration value)
{
    return static_cast<qint64>(value.count() / 1000);
}

JsonValue wireByteData(const QByteArray &value)
{
    return QString(QStringLiteral("decode('") + QString::fromLatin1(value.toBase64()) +
                   QStringLiteral("', 'base64')"));
}

JsonValue wireUuid(const QUuid &value)
{
    return value.toString(QUuid::WithoutBraces);
}

JsonValue wireUri(const QUrl &value)
{
    return value.toString(QUrl::FullyEncoded);
}

JsonValue wireBigInt(const WireBigInt &value)
{
    return value.decimal;
}

JsonValue toWireValue(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::DateTime:
        return wireDateTime(*value.toDateTime());
    case JsonValue::Type::List: {
        auto list = std::make_shared<JsonList>();
        list->reserve(value.listIf()->size());
        for (const JsonValue &item : *value.listIf())
            list->push_back(toWireValue(item));
        return JsonValue(list);
    }
    case JsonValue::Type::Map: {
        auto map = JsonMap::create();
        map->reserve(value.mapIf()->size());
        for (const auto &[key, item] : *value.mapIf())
            map->append(key, toWireValue(item));
        return JsonValue(map);
    }
    default:
        return value;
    }
}

QByteArray encodeCallBody(const JsonMap &parameters, const QString &method)
{
    auto body = JsonMap::create();
    body->reserve(parameters.size() + 1);
    for (const auto &[key, value] : parameters)
        body->append(key, toWireValue(value));
    body->set(QStringLiteral("method"), method);
    try {
        return writeJson(JsonValue(body));
    } catch (const JsonWriteError &error) {
        throw EncodeException(QString::fromUtf8(error.what()));
    }
}

} // namespace zt
