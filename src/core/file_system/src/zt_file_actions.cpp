/*
 * Opens the slideouts and applications that work on a file system selection, and writes the JSON
 * payloads they start with. The ZTFileActions methods share one path: refuse an empty or locked
 * selection, take the lock, then run a continuation that opens the component with the locked ids
 * and hands the lock over to it. ZTFileSystemLaunch builds application infos and launches them,
 * while ZTSpreadsheetExportIds works out which files an export covers.
 */
#include "core/file_system/zt_file_actions.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_slideout_parameters.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

QString actionPayloadText(JsonMapPtr map)
{
    return QString::fromUtf8(writeJson(JsonValue(std::move(map))));
}

// Opens the component with the class and the locked ids, which it takes over.
ZTSelectionLock::Continuation openWithLockedIds(QString tag, QString className,
                                                ZTOpenComponent open)
{
    // Everything is captured by value, since the continuation runs only once the lock has been
    // obtained, when the caller's variables may be gone.
    return [tag = std::move(tag), className = std::move(className),
            open = std::move(open)](ZTSelectionLock &lock) -> QCoro::Task<> {
        if (open)
            open(tag, ZTFileActionPayloads::classAndIds(className, lock.ids()));
        lock.handOver();
        co_return;
    };
}

} // namespace

// Differs from own() in being modal and tied to a parent; own() leaves both fields at their
// defaults.
ZTApplicationInfo ZTFileSystemLaunch::child(QString componentId, QString tag, QString payload,
                                            QString parentId)
{
    ZTApplicationInfo info;
    info.componentId = std::move(componentId);
    info.componentTag = std::move(tag);
    info.parentId = std::move(parentId);
    info.payload = std::move(payload);
    info.modal = true;
    return info;
}

ZTApplicationInfo ZTFileSystemLaunch::own(QString componentId, QString tag, QString payload)
{
    ZTApplicationInfo info;
    info.componentId = std::move(componentId);
    info.componentTag = std::move(tag);
    info.payload = std::move(payload);
    return info;
}

void ZTFileSystemLaunch::launch(ZTApplicationInfo info, const QString &applicationId,
                                ZTEventBus &bus)
{
    // The launcher lives until its exchange ends, with the bus as its parent.
    auto *launcher = new ZTApplicationLauncherService(std::move(info), applicationId, bus);
    launcher->doLaunch();
}

// Users in a batch give "zt-batch-user-connector-slideout", and one record with user groups gives
// "zt-user-group-connector-slideout".
QString ZTFileActionPayloads::connectorTag(ZTConnectorKind kind, bool batch)
{
    QString what;
    switch (kind) {
    case ZTConnectorKind::metadata:
        what = QStringLiteral("metadata");
        break;
    case ZTConnectorKind::users:
        what = QStringLiteral("user");
        break;
    case ZTConnectorKind::userGroups:
        what = QStringLiteral("user-group");
        break;
    }
    return (batch ? QStringLiteral("zt-batch-") : QStringLiteral("zt-")) + what +
           QStringLiteral("-connector-slideout");
}

// Carries one record with its label, where classAndIds() carries a list of ids without labels;
// openConnector() picks between them by the size of the selection.
QString ZTFileActionPayloads::singleConnector(const QString &className, const QString &label,
                                              qint64 id)
{
    ZTRecordConnectorParameters parameters;
    parameters.setEntityClass(entityClassFromName(className));
    parameters.setLabel(label);
    parameters.setRecordId(id);
    return parameters.toJsonText();
}

QString ZTFileActionPayloads::classAndIds(const QString &className, const QList<qint64> &ids)
{
    ZTBatchIdsParameters parameters;
    parameters.setEntityClass(entityClassFromName(className));
    parameters.setIds(ids);
    return parameters.toJsonText();
}

QString ZTFileActionPayloads::batchRecordEditor(const QString &className, const QList<qint64> &ids,
                                                const QStringList &fields)
{
    ZTBatchRecordEditorParameters parameters;
    parameters.setEntityClass(entityClassFromName(className));
    parameters.setFields(fields);
    parameters.setRecordIds(ids);
    return parameters.toJsonText();
}

QString ZTFileActionPayloads::jsonImport(const QList<qint64> &selectedFolderIds)
{
    // The context key is written even when no folder is selected, with a null value. Of several
    // selected folders only the first is used.
    return actionPayloadText(JsonMap::create(
        {{QStringLiteral("context"),
          selectedFolderIds.isEmpty() ? JsonValue() : JsonValue(selectedFolderIds.first())}}));
}

QString ZTFileActionPayloads::spreadsheetImport(qint64 targetId, const QString &applicationId)
{
    ZTSpreadsheetImportSlideoutParameters parameters;
    parameters.setTargetId(targetId);
    parameters.setApplicationId(applicationId);
    return parameters.toJsonText();
}

ZTJsonExportKind ZTFileActionPayloads::jsonExportKind(FileSystemFocusMode focus)
{
    // Every focus other than folders exports files.
    return focus == FileSystemFocusMode::folders ? ZTJsonExportKind::folders
                                                 : ZTJsonExportKind::files;
}

// recordIds holds the selection, or the filtered files when nothing is selected; allIds holds the
// files before filtering. With no selection, filtered 3 and 4 and unfiltered 3, 4 and 5, recordIds
// is 3, 4 and allIds is 3, 4, 5. If a fixed region then keeps only 3 and 5, allIds becomes 3, 5
// while recordIds stays as it was.
ZTSpreadsheetExportIds ZTSpreadsheetExportIds::of(const QList<qint64> &selectedFileIds,
                                                  const QList<qint64> &filteredFileIds,
                                                  const QList<qint64> &unfilteredFileIds,
                                                  bool fixedRegion,
                                                  const RegionFilter &regionFilter,
                                                  const ZTCachedFile &cached)
{
    ZTSpreadsheetExportIds ids;
    ids.recordIds = selectedFileIds.isEmpty() ? filteredFileIds : selectedFileIds;
    ids.allIds = unfilteredFileIds;
    if (!fixedRegion || !regionFilter)
        return ids;
    QList<std::shared_ptr<const CorvaneFile>> files;
    for (const qint64 id : unfilteredFileIds) {
        // The region filter needs whole records, so ids that the cache does not hold drop out of
        // allIds here.
        if (auto file = cached ? cached(id) : nullptr)
            files.append(std::move(file));
    }
    // Already filled above for the early return, so it must be emptied before the filtered ids go
    // in.
    ids.allIds.clear();
    for (const auto &file : regionFilter(files)) {
        if (file && file->id)
            ids.allIds.append(*file->id);
    }
    return ids;
}

// Two or more records are locked together and open the batch slideout; a single one opens the
// slideout that also shows its name. The parameters are taken by value because the coroutine still
// needs them after its first await.
QCoro::Task<> ZTFileActions::openConnector(ZTLockContext context, ZTSelection selection,
                                           ZTConnectorKind kind,
                                           std::function<std::optional<QString>(qint64)> nameOf,
                                           const IWidgetFactory *factory, ZTOpenComponent open)
{
    if (!ZTSelectionLock::checkSelectionNotEmpty(context, selection) ||
        !co_await ZTSelectionLock::checkSelectionNotLocked(context, selection))
        co_return;
    // The class name, the batch flag and the tag are worked out before the selection is moved into
    // the lock call below; read afterwards, the selection could be empty.
    const QString className = selection.className;
    const bool batch = selection.ids.size() >= 2;
    const QString tag = ZTFileActionPayloads::connectorTag(kind, batch);
    const ZTSelectionLock::Options options{tag, factory};
    if (batch) {
        co_await ZTSelectionLock::doLockAllEntities(std::move(context), std::move(selection),
                                                    openWithLockedIds(tag, className, open),
                                                    options);
        co_return;
    }
    co_await ZTSelectionLock::doLockEntity(
        std::move(context), std::move(selection),
        [tag, className, nameOf, open](ZTSelectionLock &lock) -> QCoro::Task<> {
            const qint64 id = lock.ids().value(0);
            // The name is looked up after locking, so it is as recent as possible. Without a
            // nameOf function the record is treated as gone.
            const std::optional<QString> name = nameOf ? nameOf(id) : std::nullopt;
            if (!name) {
                // Gone while it was being locked: nothing opens and the lock goes back.
                logger().log(Level::INFO, QStringLiteral("%1 %2 is gone").arg(className).arg(id));
                co_return;
            }
            if (open)
                open(tag, ZTFileActionPayloads::singleConnector(className, *name, id));
            // Reached only when a name was found, so the early return above keeps the lock from
            // being handed over.
            lock.handOver();
        },
        options);
}

// Locks through doLockAllEntities() even for a single record, because the payload is a list of ids
// in either case.
QCoro::Task<> ZTFileActions::openTemplateReplace(ZTLockContext context, ZTSelection selection,
                                                 const IWidgetFactory *factory,
                                                 ZTOpenComponent open)
{
    if (!ZTSelectionLock::checkSelectionNotEmpty(context, selection) ||
        !co_await ZTSelectionLock::checkSelectionNotLocked(context, selection))
        co_return;
    const QString className = selection.className;
    const QString tag = ZTComponentTags::penrovaDefinitionReplaceSlideout;
    co_await ZTSelectionLock::doLockAllEntities(std::move(context), std::move(selection),
                                                openWithLockedIds(tag, className, open),
                                                ZTSelectionLock::Options{tag, factory});
}

// The folders are wrapped in a selection with folder focus, so that the same checks and locks
// apply as for the other actions.
QCoro::Task<> ZTFileActions::openSpreadsheetImport(ZTLockContext context, QList<qint64> folders,
                                                   QString applicationId,
                                                   const IWidgetFactory *factory,
                                                   ZTOpenComponent open)
{
    const ZTSelection selection =
        fileSystemSelection(FileSystemFocusMode::folders, std::move(folders));
    if (!ZTSelectionLock::checkSelectionNotEmpty(context, selection) ||
        !co_await ZTSelectionLock::checkSelectionNotLocked(context, selection))
        co_return;
    const QString tag = ZTComponentTags::spreadsheetImportSlideout;
    // An import has one target, so a single entity is locked and the first locked id becomes the
    // target id in the payload.
    co_await ZTSelectionLock::doLockEntity(
        std::move(context), selection,
        [tag, applicationId, open](ZTSelectionLock &lock) -> QCoro::Task<> {
            if (open)
                open(tag,
                     ZTFileActionPayloads::spreadsheetImport(lock.ids().value(0), applicationId));
            lock.handOver();
            co_return;
        },
        ZTSelectionLock::Options{tag, factory});
}

} // namespace zt
