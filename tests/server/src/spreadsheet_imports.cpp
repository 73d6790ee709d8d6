/*
 * Plays a spreadsheet import whose result a test can replace through outcome. import() checks the
 * definition, computes the result, notes the file name and has talk() push progress lines to the
 * open notification streams before it returns the reply. The reply can be held back for
 * talkbackLead, which gives the lines time to arrive first.
 */
#include "test_server/spreadsheet_imports.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"

#include <QTimer>

namespace zt {

namespace spreadsheet_imports {

const QString kProcessor = QStringLiteral("corvaneSpreadsheetProcessor");

// The default outcome: two created rows, nothing updated or skipped, and a message naming the
// upload. A request without an upload gives an empty name, not a failure.
CorvaneSpreadsheetImportResult twoNewRows(const RecordedRequest &request)
{
    const JsonMapPtr upload = request.argument(u"uploadResult").toMap();
    const QString name = upload ? upload->value(u"name").toString() : QString();
    CorvaneSpreadsheetImportResult result;
    result.ids = QList<qint64>{};
    result.created = 2;
    result.skipped = 0;
    result.updated = 0;
    result.rows = 2;
    result.messages = QStringList{name + QStringLiteral(": 2 rows read")};
    result.errors = QStringList{};
    return result;
}

} // namespace spreadsheet_imports

SpreadsheetImports::SpreadsheetImports(LoopbackServer &server, RecordFixtures &records)
    : outcome(spreadsheet_imports::twoNewRows)
    , m_server(server)
    , m_records(records)
{}

void SpreadsheetImports::serve()
{
    m_server.setHandler(spreadsheet_imports::kProcessor, QStringLiteral("import"),
                        [this](const RecordedRequest &r) { return import(r); });
}

HttpReply SpreadsheetImports::import(const RecordedRequest &request)
{
    HttpReply refusal;
    if (!m_records.requestedRecord(request, QStringLiteral("CorvaneImportDefinition"),
                                   u"importDefinitionId", refusal)) {
        // A refusal that still has status 200 means that access was not denied but the definition
        // was not found, which is reported as an exception.
        if (refusal.status != 200)
            return refusal;
        return answers::serverException(
            CorvaneException(CorvaneExceptionEnum::unknown, QStringLiteral("No such import")));
    }
    const CorvaneSpreadsheetImportResult result = outcome(request);
    // A dry run leaves no name in m_imported, yet it sends the same lines and reply.
    if (!request.argument(u"dryRun").toBool()) {
        const JsonMapPtr upload = request.argument(u"uploadResult").toMap();
        m_imported.append(upload ? upload->value(u"name").toString() : QString());
    }
    talk(request.argument(u"talkbackAddress").toString(), result);
    HttpReply reply{200, writeJson(JsonValue())};
    const std::chrono::milliseconds lead = talkbackLead;
    // Without a lead, hold stays unset and the reply is not delayed. The lead is captured by
    // value, so a later change does not affect this reply.
    if (lead.count() > 0)
        reply.hold = [lead](std::function<void()> send) {
            QTimer::singleShot(lead, std::move(send));
        };
    return reply;
}

void SpreadsheetImports::talk(const QString &address,
                              const CorvaneSpreadsheetImportResult &result) const
{
    const auto send = [this](CorvaneSpreadsheetImportTalkback line) {
        m_server.sockets().pushNotification(
            spreadsheet_imports::kProcessor,
            m_records.wrapped(QStringLiteral("CorvaneSpreadsheetImportTalkback"),
                              toWireValue(JsonValue(line.toJson())).toMap()));
    };
    // One object is reused for three lines. The first has a foreign address and counts of 9, so a
    // client that ignores addresses shows wrong numbers.
    CorvaneSpreadsheetImportTalkback counts;
    counts.talkbackAddress = foreignAddress();
    counts.invalid = 0;
    counts.created = 9;
    counts.saved = 9;
    counts.failed = 9;
    counts.unhandled = 9;
    counts.message = QStringLiteral("another import");
    send(counts);
    counts.talkbackAddress = address;
    // The result's names map to other ones here: updated becomes saved, the number of errors
    // becomes failed, skipped becomes unhandled. The default outcome gives 2, 0, 0 and 0.
    counts.created = result.created.value_or(0);
    counts.saved = result.updated.value_or(0);
    counts.failed = qint64(result.errors.value_or(QStringList{}).size());
    counts.unhandled = result.skipped.value_or(0);
    counts.message = QString();
    send(counts);
    // The last line repeats the counts and adds the result, so the counts are seen once without
    // it.
    counts.result = result;
    send(counts);
}

} // namespace zt
