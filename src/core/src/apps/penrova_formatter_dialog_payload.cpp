/*
 * Carries a dialog's caller id, record ids and close-button flag to and from JSON text. toJson()
 * parses the text that toString() wrote, so both forms hold the same keys, and fromJsonString()
 * reads them back.
 */
#include "core/apps/penrova_formatter_dialog_payload.h"

namespace zt {

using namespace Qt::StringLiterals;

QString PenrovaFormatterDialogPayload::toString() const
{
    JsonListPtr ids = std::make_shared<JsonList>();
    for (const qint64 id : records)
        ids->emplace_back(id);
    JsonMapPtr map = JsonMap::create();
    map->append(u"callerId"_s, callerId);
    map->append(u"records"_s, JsonValue(ids));
    map->append(u"withCloseButton"_s, withCloseButton);
    return QString::fromUtf8(writeJson(JsonValue(map)));
}

JsonObjectV2 PenrovaFormatterDialogPayload::toJson() const
{
    return JsonObjectV2::fromJsonString(toString());
}

PenrovaFormatterDialogPayload PenrovaFormatterDialogPayload::fromJsonString(const QString &text)
{
    const JsonValue parsed = parseJson(text);
    const JsonMap *map = parsed.mapIf();
    if (!map)
        throw JsonTypeError("the payload is no JSON object");
    PenrovaFormatterDialogPayload payload;
    // The caller id has no type check of its own here, whereas a wrong type for either of the
    // other two keys throws.
    payload.callerId = map->value(u"callerId").toString();
    const JsonList *records = map->value(u"records").listIf();
    if (!records)
        throw JsonTypeError("\"records\" is no JSON array");
    for (const JsonValue &record : *records) {
        // Entries that are no integers are skipped without an error: [1, "2", 3] gives the records
        // 1 and 3.
        if (record.isInt())
            payload.records.append(record.toInt());
    }
    const JsonValue close = map->value(u"withCloseButton");
    if (!close.isBool())
        throw JsonTypeError("\"withCloseButton\" is no boolean");
    payload.withCloseButton = close.toBool();
    return payload;
}

} // namespace zt
