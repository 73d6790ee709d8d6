#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/edit/zt_record_persister.h"
#include "l10n/shared_text.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;
class FilesStore;
class ZTEventBus;

// How a layout file the file editor inserted got its PDF.
enum class ZTLayoutRebuildWay {
    none,      // not a layout file, or neither the generator nor a formatter was there
    server,    // sent to the server's generator
    formatter, // formatted in the formatter dialog
};

// What the rebuild of an inserted layout file needs; the callbacks are the screen's.
struct ZTLayoutRebuildJob
{
    QPointer<Client> client{};
    QPointer<ZTEventBus> bus{};
    QPointer<FilesStore> files{};
    CorvaneFile inserted{};     // as sent, with the id the insert answered
    bool generatorFlag = false; // the configuration's: the generator runs
    // Opens the formatter dialog for those layouts and waits until it closes; none when the
    // program has no formatter.
    std::function<QCoro::Task<>(QList<qint64> layoutIds)> formatter = {};
    // Shows the snackbar with that text.
    std::function<void(const QString &text)> snackbar = {};
    SharedText::Language language = SharedText::current().language();
};

namespace ZTFileEditorSave {

// Only a layout ("penrova") file has its PDF rebuilt after an insert.
bool rebuildsAfterInsert(const CorvaneFile &file);

// The PDF of a newly inserted layout file: on the server while its generator runs (the
// stored file is sent without waiting, a failure reported on the bus, and the snackbar
// says so), else in the formatter when the program has one (awaited until it closes), else
// an error names the file as not formatted. The stored file is fetched when the store does
// not hold it yet; one the server no longer has is sent as inserted.
QCoro::Task<ZTLayoutRebuildWay> rebuildInsertedLayout(ZTLayoutRebuildJob job);

// What Cancel writes back: after the form was rendered on the server, a "blocks" file that has
// an id and whose stored version moved since it was opened (the server may have stored the
// rendered form) gets its fields as the editor opened them, under the version the store holds
// now, so that a newer stored version refuses the update instead of being overwritten. A new
// file is never inserted. None when nothing is to be written (also when the store does not
// hold the file, or holds the version opened).
std::optional<CorvaneFile> cancelWriteBack(const CorvaneFile &original, const CorvaneFile *stored,
                                           bool rendered);
// Sends Cancel's write-back by the persister's update: a refusal (a newer stored version) says
// that the original fields were not written back, a failed call is reported.
QCoro::Task<> writeBack(ZTRecordPersister persister, QPointer<ZTEventBus> bus, CorvaneFile sent);

// The launched file the store does not hold, fetched into it; none when the server has none.
QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetchLaunched(QPointer<FilesStore> files,
                                                                  qint64 id);

} // namespace ZTFileEditorSave

} // namespace zt
