#include "core/cells/zt_record_cell_state.h"

namespace zt {

size_t qHash(const ZTCellKey &key, size_t seed)
{
    return qHashMulti(seed, int(key.kind), key.className, key.id, key.field);
}

ZTRecordCellState ZTRecordCellState::initial(ZTCellKind kind)
{
    switch (kind) {
    case ZTCellKind::lock:
        return {ZTLockCellState{}};
    case ZTCellKind::thumbnail:
    case ZTCellKind::preview:
        return {ZTImageCellState{}};
    case ZTCellKind::content:
    case ZTCellKind::download:
        return {ZTFileIconCellState{}};
    case ZTCellKind::childItems:
        return {ZTChildItemsCellState{}};
    case ZTCellKind::signInBlock:
        return {ZTSignInBlockCellState{}};
    case ZTCellKind::linkPath:
        return {ZTLinkPathCellState{}};
    }
    return {ZTLockCellState{}};
}

namespace ZTCellCacheKeys {

QString lock(const QString &className, qint64 id, QStringView field)
{
    return QStringLiteral("_ZTResourceLockIcon(%1, %2, %3)").arg(className).arg(id).arg(field);
}

QString fileIcon(ZTCellKind kind, qint64 id, QStringView field)
{
    return (kind == ZTCellKind::download ? QStringLiteral("_ZTFileDownloadIcon(%1, %2)")
                                         : QStringLiteral("_ZTFileContentIcon(%1, %2)"))
        .arg(id)
        .arg(field);
}

QString childItems(qint64 folderId, QStringView field)
{
    return QStringLiteral("_ZTFolderChildItemsIndicator(%1, %2)").arg(folderId).arg(field);
}

} // namespace ZTCellCacheKeys

} // namespace zt
