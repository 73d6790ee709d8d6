/*
 * Turns JSON text into a payload, giving a default one for empty text or text that fails to parse,
 * and stores a folder id under "context".
 */
#include "core/admin/zt_json_import_payload.h"

namespace zt {

ZTJsonImportAppPayload ZTJsonImportAppPayload::fromJsonString(const QString &text)
{
    try {
        ZTJsonImportAppPayload payload;
        if (!text.isEmpty())
            payload.copyFrom(JsonValue(JsonObjectV2::fromJsonString(text)));
        return payload;
    } catch (const std::exception &) {
        return ZTJsonImportAppPayload(); // a broken payload names no folder
    }
}

void ZTJsonImportAppPayload::setContext(qint64 folderId)
{
    set(QStringLiteral("context"), JsonValue(folderId));
}

} // namespace zt
