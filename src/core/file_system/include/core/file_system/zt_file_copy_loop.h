#pragma once

#include "core/enums/zt_enums.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class Client;
class FilesStore;

// What to do with a file whose name the target folder holds already.
enum class ZTClashChoice { overwrite, rename, skip, cancel };

// The user's answer to one clash. With applyToAll the choice answers every later clash
// without asking; a rename then takes the rename rule's name, never a typed one.
struct ZTClashAnswer
{
    ZTClashChoice choice = ZTClashChoice::cancel;
    bool applyToAll = false;
    std::optional<QString> targetName{}; // the name typed for a rename
};

// The clash the user is asked about.
struct ZTClashQuestion
{
    CorvaneFile file; // the source file
    qint64 sourceFolderId = 0;
    qint64 targetFolderId = 0;
    int count = 0; // files of the whole operation
};

// Asks the user; none (the question closed without an answer) counts as cancel.
using ZTAskClash = std::function<QCoro::Task<std::optional<ZTClashAnswer>>(ZTClashQuestion)>;

struct ZTFileCopyJob
{
    QPointer<Client> client;
    QPointer<FilesStore> files; // the source files are read from here
    qint64 customerId = 0;      // the signed-in user's customer
    CopyMoveMode mode = CopyMoveMode::copy;
    QList<qint64> ids; // treated in this order
    qint64 sourceFolderId = 0;
    qint64 targetFolderId = 0;
    std::chrono::milliseconds gap{100};                               // the pause between two files
    SharedText::Language language = SharedText::current().language(); // of the reasons
};

struct ZTFileCopyHooks
{
    ZTAskClash ask;
    std::function<void(int index)> onFile{}; // before each file, its position from 0
    std::function<bool()> cancelRequested{}; // asked before each file
};

// One file that did not get where it was meant to, or whose source stayed.
struct ZTFileCopyProblem
{
    QString fileName;
    QString reason;
};

// What the loop did, counted per file.
struct ZTFileCopyOutcome
{
    CopyMoveMode mode = CopyMoveMode::copy;
    int copied = 0;      // copied (moved) under their own name into a free place
    int overwritten = 0; // replaced a file of that name
    int renamed = 0;     // copied under another name
    int skipped = 0;
    int failed = 0;
    int notRemoved = 0; // moved files whose source stayed
    bool cancelled = false;
    QList<ZTFileCopyProblem> problems; // failed files and sources that stayed, in order

    bool isOk() const { return problems.isEmpty(); }
    // "Copied <c>, overwritten <o>, renamed <r>, skipped <s>, failed <f>" ("Moved" in move
    // mode, then "not removed from the source: <n>" when some stayed), followed, when
    // something went wrong, by "Failed: <name> (<reason>), ...".
    QString message(const SharedText &texts) const;
};

// Copies or moves files into a folder, one at a time, through the server's file persister.
// A free name is copied at once; at a clash the user is asked (or the applied-to-all choice
// repeats): overwrite copies under a free temporary name with the same extension, checks the
// copy the server answered, removes the old target and renames the copy by a version-checked
// update, so that a failure keeps the old target or leaves the copy under a name the summary
// gives; rename copies under the typed or the rename rule's name; skip passes the file over;
// cancel stops. A move removes a source only after its copy is confirmed, and waits for it.
// Every failure belongs to its file: the loop goes on with the next one.
class ZTFileCopyLoop final
{
public:
    ZT_DECLARE_LOGGER("ZTFileCopyLoop")

    static QCoro::Task<ZTFileCopyOutcome> run(ZTFileCopyJob job, ZTFileCopyHooks hooks);
};

} // namespace zt
