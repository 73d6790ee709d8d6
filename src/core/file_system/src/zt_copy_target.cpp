/*
 * Reads a copy or move slideout's payload and tracks the folder to copy into. Until a folder is
 * chosen the target follows the source; after that the source can no longer move it.
 */
#include "core/file_system/zt_copy_target.h"

#include "pkg_core/enum_names.h"

namespace zt {

ZTFileCopyToSlideoutParameters ZTFileCopyToSlideoutParameters::fromMap(const JsonMap &payload)
{
    ZTFileCopyToSlideoutParameters params;
    params.mode = enumFromName<CopyMoveMode>(payload.value(u"mode").toString())
                      .value_or(CopyMoveMode::unknown);
    if (const JsonList *ids = payload.value(u"recordIds").listIf()) {
        for (const JsonValue &id : *ids) {
            // Entries that are not integers are dropped, so [4, "5", 6] gives 4 and 6.
            if (id.isInt())
                params.recordIds.append(id.toInt());
        }
    }
    return params;
}

ZTFileCopyToSlideoutParameters ZTFileCopyToSlideoutParameters::fromPayload(const QString &payload)
{
    try {
        const JsonValue value = parseJson(QByteArrayView(payload.toUtf8()));
        // Valid JSON that is not a map falls through to default parameters, as text that fails to
        // parse does.
        if (const JsonMapPtr map = value.toMap())
            return fromMap(*map);
    } catch (const std::exception &) {
    }
    return {};
}

QList<qint64> ZTCopyTargetChoice::targetSelection() const
{
    return m_target > 0 ? QList<qint64>{m_target} : QList<qint64>{};
}

bool ZTCopyTargetChoice::setSource(qint64 folderId)
{
    if (m_chosen)
        return false;
    m_source = folderId;
    m_target = folderId;
    m_browse = folderId;
    return true;
}

void ZTCopyTargetChoice::choose(qint64 folderId)
{
    m_target = folderId;
    m_chosen = true;
}

} // namespace zt
