#pragma once

#include "core/file_system/zt_file_selection.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

class CorvaneFile;
class FormulaProvider;
class IDatabaseObject;

// The cached file of an id, or null.
using ZTCachedFile = std::function<std::shared_ptr<const CorvaneFile>(qint64 id)>;

// The formulas touch-up: which selected files the formula provider's recalculation changes,
// and the tab-separated report of it.
struct ZTTouchUpReport
{
    QString text;
    QList<qint64> changedIds; // in selection order
    qsizetype total = 0;      // the selected files

    qsizetype changed() const { return changedIds.size(); }
};

// What a touch-up stored and left: the files it stored, those skipped because another user
// holds them (or they left the cache) and those whose update failed or came too late.
struct ZTTouchUpResult
{
    bool asked = false; // the question was put
    bool confirmed = false;
    qsizetype stored = 0;
    QStringList skipped;
    QStringList failed;
};

struct ZTTouchUpJob
{
    QList<qint64> selectedFileIds; // the file pane's, in order
    ZTCachedFile cached;
    const FormulaProvider *provider = nullptr;
    QString rootFolder;
    // Puts the question (the report as the text it can save) and answers true on "yes".
    std::function<QCoro::Task<bool>(const ZTTouchUpReport &report)> ask = {};
};

class ZTFormulaTouchUp final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    // The report over the selected files that are cached: the header line
    // "Name\tVersion\tField\tValue"; per file one line "<name>\t<version>\t<field>\t<old> =>
    // <new>" per field the recalculation changes, then "...\thas changes\t" or "...\tno
    // changes\t"; then ".", "total:\t<selected>", "changed:\t<n>", "unchanged:\t<rest>".
    static ZTTouchUpReport report(const QList<qint64> &selectedFileIds, const ZTCachedFile &cached,
                                  const FormulaProvider &provider, const QString &rootFolder);
    // The recalculated copy of the record when the formulas change one of their fields, else
    // null; the record itself is never changed.
    static std::unique_ptr<IDatabaseObject> touchedUp(const IDatabaseObject &record,
                                                      const FormulaProvider &provider,
                                                      const QString &rootFolder);

    // "This will change <changed> records (out of <total>).\nUpdate".
    static QString questionText(const ZTTouchUpReport &report, const SharedText &texts);

    // The touch-up of the selected files: the report; nothing changes: "All calculated fields
    // are up-to-date"; else the question, and on "yes" each changed file, one after the
    // other: locked, recalculated again from the cache, stored with its version, released. A
    // refused lock skips the file. Ends with "Formulas touched-up on <n> records" counting
    // the stored files and one error naming the skipped and failed ones.
    static QCoro::Task<ZTTouchUpResult> run(ZTLockContext context, ZTTouchUpJob job);
};

// What a Format of the selection sends: the cached selected files of type "blocks" and of
// type "penrova" (layouts), each in selection order.
struct ZTPdfFormatPlan
{
    QList<qint64> blocks;
    QList<qint64> layouts;

    bool isEmpty() const { return blocks.isEmpty() && layouts.isEmpty(); }

    static ZTPdfFormatPlan of(const QList<qint64> &selectedFileIds, const ZTCachedFile &cached);
    // The layouts are rebuilt on the server only when the configuration says its generator
    // runs and the generator's queue has a consumer.
    static bool layoutsOnServer(bool generatorFlag, qint64 consumerCount)
    {
        return generatorFlag && consumerCount != 0;
    }
};

// The files a Format left out, by name: locked by another user, failed to store, and layouts
// that no generator or formatter rebuilt. One message, a line per kind; empty when none.
struct ZTPdfFormatOutcome
{
    QStringList locked;
    QStringList failed;
    QStringList unformatted;

    bool isClean() const { return locked.isEmpty() && failed.isEmpty() && unformatted.isEmpty(); }
    QString message(const SharedText &texts) const;
};

struct ZTPdfFormatJob
{
    QList<qint64> selectedFileIds; // whatever the focus
    ZTCachedFile cached;
    bool generatorFlag = false; // the configuration's: the generator queue has consumers
    // Opens the formatter dialog for those layouts and waits until it closes; none when the
    // program has no formatter.
    std::function<QCoro::Task<>(QList<qint64> layoutIds)> formatter = {};
    // Shows the snackbar with that text.
    std::function<void(const QString &text)> snackbar = {};
};

// Format: the blocks templates first, then the layouts (on the server when its generator
// runs, else in the formatter). Each file sent is locked first and left out when another user
// holds it; every update is awaited; exactly the ids taken are released after. The snackbar
// shows once a list had an update answered; the files left out are named in one error.
class ZTPdfFormat final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    static QCoro::Task<ZTPdfFormatOutcome> run(ZTLockContext context, ZTPdfFormatJob job);
};

} // namespace zt
