/*
 * Supplies the starting state for each kind of cell, the text a state puts on a cell and the names
 * under which states are kept in the cache.
 */
#include "core/cells/zt_record_cell_state.h"

namespace zt {

size_t qHash(const ZTCellKey &key, size_t seed)
{
    return qHashMulti(seed, int(key.kind), key.className, key.id, key.field);
}

// The alternative chosen must fit the kind: ZTRecordCellStates::run() reads it with std::get,
// which throws on any other.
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
    case ZTCellKind::stockFigure:
        return {ZTStockFigureCellState{}};
    }
    return {ZTLockCellState{}};
}

// Only a link path with text or a stock figure with a value gives a face; an empty path or a
// missing figure gives none, as does a null state.
std::optional<ZTCellFaceAnswer> cellFaceAnswerOf(const ZTRecordCellState *state)
{
    if (!state)
        return std::nullopt;
    if (const auto *path = std::get_if<ZTLinkPathCellState>(&state->value);
        path && !path->text.isEmpty())
        return ZTCellFaceAnswer{.text = path->text, .tooltip = {}, .greyed = !path->active};
    if (const auto *figure = std::get_if<ZTStockFigureCellState>(&state->value);
        figure && figure->value)
        return ZTCellFaceAnswer{.text = QString::number(*figure->value), .tooltip = figure->label};
    return std::nullopt;
}

namespace ZTCellCacheKeys {

// For example "_ZTResourceLockIcon(CorvaneFile, 42, locked)". Reader and writer must build the
// same name, or a saved value is not found again.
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
