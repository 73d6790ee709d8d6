#pragma once

#include "core/jobs/zt_talkback_job.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

// The cached records a deletion names; the screen hands in its stores' look-ups.
struct ZTDeletionRecords
{
    std::function<std::shared_ptr<const CorvaneFile>(qint64)> file{};
    std::function<std::shared_ptr<const CorvaneFolder>(qint64)> folder{};
};

// The four deletions of the Files drawer. Each checks the selection, asks whether its first
// record is locked, locks it (ZTSelectionLock) and asks before it deletes; "no", a refusal or
// a failure releases the locks, a successful delete keeps them (the records are gone). A
// failure is reported as what failed (the server's error), never as a locking failure.
class ZTFileDeletion final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    // Opens the deleting dialog for the ids (shops: the store records' titles) and ends when it
    // has closed.
    using OpenDeletingFiles = std::function<QCoro::Task<>(QList<qint64> ids, bool shops)>;

    // "Delete <n> files" (shops: "shops"); one file is deleted here, two or more by the dialog,
    // after which the locks go back.
    static QCoro::Task<> deleteFiles(ZTDrawerFlowContext context, ZTSelection selection, bool shops,
                                     OpenDeletingFiles openDialog);
    // "Delete file '<name>'" of the cached first file; `delete` with that record.
    static QCoro::Task<> deleteFile(ZTDrawerFlowContext context, ZTSelection selection, bool shops,
                                    ZTDeletionRecords records);
    // "Delete folder '<name>'"; on "yes" the server is asked for the folder's files and
    // sub-folders: any is "Folder is not empty", else deleteById.
    static QCoro::Task<> deleteFolder(ZTDrawerFlowContext context, ZTSelection selection,
                                      ZTDeletionRecords records);
    // The report (busy while it is asked), "Delete folder '<name>' recursive (<counts>)", then
    // the "delete-folder" job with a fresh talkback address.
    static QCoro::Task<> deleteFolderRecursive(ZTDrawerFlowContext context, ZTSelection selection,
                                               ZTDeletionRecords records);

    // A folder's name, or for a store-data link ("#dna:<id>;") the server's description of that
    // store record when it is not empty; the link itself when it is, or when the question fails.
    static QCoro::Task<QString> displayName(ZTLockContext context, CorvaneFolder folder);
    // "(<n> Folders, <n> Files, <size>)" of a report.
    static QString reportText(const SharedText &texts, const CorvaneDeleteRecursiveResult &report);
};

} // namespace zt
