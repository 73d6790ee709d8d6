#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/jobs/zt_talkback_job.h"
#include "protocol/results/results.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class FileIo;

// The Files drawer's Download: one file as a temporary copy, several files or a folder as an
// archive the server builds while it talks back "zip" lines to a fresh address. The answer is
// saved by FileIo into Downloads (its name made safe there); no answer is "Nothing to
// download". A failed request is reported as the server's error; FileIo reports its own.
class ZTFileTransfer final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    struct Download
    {
        ZTSelection selection;                 // the focused pane's ids
        std::optional<qint64> filesFolderId{}; // the folder the file pane lists
        QPointer<FileIo> files;
        // Several files: whether the archive takes the transfer tool; none asks the user.
        std::optional<bool> withTool{};
    };

    // Folder focus: the first selected folder; file focus: the selected files.
    static QCoro::Task<> download(ZTDrawerFlowContext context, Download download);
    static QCoro::Task<> downloadFiles(ZTDrawerFlowContext context, Download download);
    static QCoro::Task<> downloadFolder(ZTDrawerFlowContext context, Download download);

    // Hands the server's answer to FileIo: none is "Nothing to download".
    static QCoro::Task<> save(ZTDrawerFlowContext context, QPointer<FileIo> files,
                              CallResult<std::optional<CorvaneStorageDescriptionResult>> answer);
};

} // namespace zt
