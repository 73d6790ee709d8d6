/*
 * Plays the import of an uploaded JSON array into the record fixtures. import() checks access,
 * target and upload, answers the call at once with a null result and leaves the work to a timer.
 * Each tick handles one element and pushes the running counts as a talkback; a final tick pushes
 * them with the result. The state between ticks sits in a shared Progress, while the control
 * handler sets the silent, fail and step values that later imports read.
 */
#include "test_server/json_imports.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"

#include <QTimer>

#include <memory>

namespace zt {

namespace json_imports {

const QString kImporter = QStringLiteral("corvaneJsonImporter");
const QString kFolderClass = QStringLiteral("CorvaneFolder");
const QString kFileClass = QStringLiteral("CorvaneFile");
// A fixed time, so the stamps of imported records are the same in each run.
const QString kStamp = QStringLiteral("2026-01-02T03:04:05.000Z");

// Classes that live in a folder: they need a target and get its id as parentId.
bool inTarget(const QString &className)
{
    return className == kFileClass || className == kFolderClass;
}

// Classes that belong to the customer directly and import without a target folder. A class in
// neither group is counted as unhandled.
bool inCustomer(const QString &className)
{
    return className == u"CorvaneUser" || className == u"CorvaneUserGroup";
}

HttpReply typedError(CorvaneExceptionEnum kind, const QString &message)
{
    return answers::serverException(CorvaneException(kind, message));
}

// The counts and ids of one import as it goes.
struct Progress
{
    QString address;
    QString name;
    qint64 customerId = 0;
    // Empty when the call names no positive target id. Files and folders then count as failed,
    // while users and groups still import.
    std::optional<qint64> targetId;
    JsonListPtr elements;
    qsizetype next = 0;
    CorvaneJsonImporterTalkback counts;
    // Ids of created and updated records alike, in the order of the elements.
    QList<qint64> ids;
};

} // namespace json_imports

JsonImports::JsonImports(LoopbackServer &server, RecordFixtures &records, UploadStorage &uploads)
    : m_server(server)
    , m_records(records)
    , m_uploads(uploads)
{}

// The step keeps the value last set, and imports already under way are not stopped.
void JsonImports::clear()
{
    m_imported.clear();
    silent = false;
    fail = false;
}

void JsonImports::serve()
{
    m_server.setHandler(json_imports::kImporter, QStringLiteral("import"),
                        [this](const RecordedRequest &r) { return import(r); });
    m_server.setControlHandler(QStringLiteral("jsonImporter"), [this](
                                                                   const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        if (!body)
            return HttpReply{400, QByteArrayLiteral("{\"silent\", \"fail\", \"stepMs\"} expected"),
                             QByteArrayLiteral("text/plain")};
        // Just the keys that are present change anything, so {"fail": true} leaves silent as it
        // was.
        if (body->contains(u"silent"))
            silent = body->value(u"silent").toBool();
        if (body->contains(u"fail"))
            fail = body->value(u"fail").toBool();
        // Zero is allowed and makes the timer fire on each pass of the event loop. Negative values
        // and non-integers are ignored.
        if (body->value(u"stepMs").isInt() && body->value(u"stepMs").toInt() >= 0)
            step = std::chrono::milliseconds(body->value(u"stepMs").toInt());
        return HttpReply{200,
                         QByteArrayLiteral("{\"silent\": ") + (silent ? "true" : "false") +
                             QByteArrayLiteral(", \"fail\": ") + (fail ? "true" : "false") +
                             QByteArrayLiteral("}"),
                         QByteArrayLiteral("application/json")};
    });
}

HttpReply JsonImports::import(const RecordedRequest &request)
{
    namespace J = json_imports;
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    // Tested after access, so a caller without rights still gets 403. A failed call does not enter
    // m_imported.
    if (fail)
        return J::typedError(CorvaneExceptionEnum::unknown, QStringLiteral("import failed"));
    // Shared because the timer's lambda goes on using it after import() has returned.
    auto progress = std::make_shared<J::Progress>();
    const qint64 targetId = request.argument(u"targetId").toInt();
    if (targetId > 0) {
        const JsonMapPtr folder = m_records.record(J::kFolderClass, targetId);
        // A folder of another customer gives the same error as one that does not exist.
        if (!folder || folder->value(u"customerId").toInt() != customerId)
            return J::typedError(CorvaneExceptionEnum::folderNotFound,
                                 QStringLiteral("Target folder %1 not found").arg(targetId));
        progress->targetId = targetId;
    }
    const JsonMapPtr description = request.argument(u"storageDescription").toMap();
    const QString path = description ? description->value(u"pathFragment").toString() : QString();
    const std::optional<QByteArray> bytes = m_uploads.object(path);
    // Without stored bytes the value stays null, so a missing upload and JSON that is no array end
    // in the same error.
    const JsonValue parsed = bytes ? parseJson(QString::fromUtf8(*bytes)) : JsonValue();
    if (!parsed.isList())
        return J::typedError(CorvaneExceptionEnum::unknown,
                             QStringLiteral("No JSON array at %1").arg(path));
    progress->address = request.argument(u"talkbackAddress").toString();
    progress->name = description->value(u"name").toString();
    progress->customerId = customerId;
    progress->elements = parsed.toList();
    progress->counts.talkbackAddress = progress->address;
    progress->counts.invalid = 0;
    progress->counts.created = 0;
    progress->counts.saved = 0;
    progress->counts.failed = 0;
    progress->counts.unhandled = 0;
    m_imported.append(progress->name);
    // The name is already in m_imported by now, but nothing is written and no talkback follows.
    if (silent)
        return answers::nullResult();

    const auto send = [this](const CorvaneJsonImporterTalkback &line) {
        m_server.sockets().pushNotification(
            J::kImporter, m_records.wrapped(QStringLiteral("CorvaneJsonImporterTalkback"),
                                            toWireValue(JsonValue(line.toJson())).toMap()));
    };
    // A talkback for a foreign address goes first. A listener that does not compare addresses
    // would take its 9 created records for its own.
    CorvaneJsonImporterTalkback other = progress->counts;
    other.talkbackAddress = foreignAddress();
    other.created = 9;
    send(other);

    // One element per step, so the counts can be seen to move.
    auto *timer = new QTimer(&m_server);
    // The server owns the timer and the connection hangs on the timer, so an import ends with
    // whichever of them goes first.
    timer->setInterval(step);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, progress, send] {
        J::Progress &p = *progress;
        // Tested before an element is taken, so two elements need three ticks: two with counts and
        // one with the result. An empty array gets its result on the first tick.
        if (p.next >= qsizetype(p.elements->size())) {
            // The timer is emitting the signal that runs this lambda, so deleting it directly
            // would pull both away in the middle of the call.
            timer->deleteLater();
            CorvaneJsonImporterResult result;
            result.count = qint64(p.elements->size());
            result.customerId = p.customerId;
            result.ids = p.ids;
            result.message = QStringLiteral("%1: %2 created, %3 updated, %4 failed, %5 invalid, "
                                            "%6 unhandled\n")
                                 .arg(p.name)
                                 .arg(p.counts.created)
                                 .arg(p.counts.saved)
                                 .arg(p.counts.failed)
                                 .arg(p.counts.invalid)
                                 .arg(p.counts.unhandled);
            result.rows = qint64(p.elements->size());
            CorvaneJsonImporterTalkback last = p.counts;
            last.result = result;
            send(last);
            return;
        }
        // The index moves on before the element is judged, so a bad one is passed over and not
        // tried again. An element that is no object, such as 5, has no class and counts as
        // invalid.
        const JsonMapPtr element = p.elements->at(size_t(p.next++)).toMap();
        const QString className = element ? element->value(u"@class").toString() : QString();
        if (className.isEmpty()) {
            ++p.counts.invalid;
        } else if (!J::inTarget(className) && !J::inCustomer(className)) {
            ++p.counts.unhandled;
        } else if (J::inTarget(className) && !p.targetId) {
            ++p.counts.failed;
        } else {
            // Works on a new map. The class goes to write() separately, so it is taken out of the
            // record.
            JsonMapPtr record = makeJsonMap(*element);
            record->remove(u"@class");
            // Names of definitions and groups are not resolved: the record lists none.
            record->set(QStringLiteral("customerId"), p.customerId);
            record->set(QStringLiteral("metadataDefinitionIds"), makeJsonList());
            record->set(QStringLiteral("metadata"), makeJsonList());
            record->set(QStringLiteral("userGroupIds"), makeJsonList());
            if (J::inTarget(className))
                record->set(QStringLiteral("parentId"), *p.targetId);
            // A default fills in just what is missing: an element with "active": false stays
            // inactive.
            if (!record->contains(u"active"))
                record->set(QStringLiteral("active"), true);
            if (!record->contains(u"sortKey"))
                record->set(QStringLiteral("sortKey"), record->value(u"name"));
            record->set(QStringLiteral("updatedAt"), J::kStamp);
            // Saved over the record of the same name in the same place, else created.
            JsonMapPtr same;
            // Users and groups match on customer and name, files and folders on the parent as
            // well. The same file name in another folder therefore gives a new record. The first
            // match wins.
            for (const JsonMapPtr &stored : m_records.recordsOf(className)) {
                if (stored->value(u"customerId").toInt() == p.customerId &&
                    stored->value(u"name") == record->value(u"name") &&
                    (!J::inTarget(className) ||
                     stored->value(u"parentId").toInt() == *p.targetId)) {
                    same = stored;
                    break;
                }
            }
            // Taking over the id makes the write land on the stored record. Beyond these three
            // fields nothing is carried over from it.
            if (same) {
                record->set(QStringLiteral("id"), same->value(u"id"));
                record->set(QStringLiteral("version"), same->value(u"version"));
                record->set(QStringLiteral("createdAt"), same->value(u"createdAt"));
                ++p.counts.saved;
            } else {
                record->set(QStringLiteral("createdAt"), J::kStamp);
                ++p.counts.created;
            }
            p.ids.append(m_records.write(className, record));
        }
        send(p.counts);
    });
    timer->start();
    // The timer cannot fire before control is back in the event loop, so no element is handled
    // before this returns.
    return answers::nullResult();
}

} // namespace zt
