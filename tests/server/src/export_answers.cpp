/*
 * Answers the export calls for files and users and the history export, building small table files
 * from the record fixtures. An export request is turned into rows, then into bytes in the wanted
 * format, and handed to the temporary file copies, whose description is the reply. The history
 * call instead replies with null at once and delivers its progress and result later as timed
 * socket notifications. Both paths share exportBytes and the helpers that read lists out of
 * arguments.
 */
#include "test_server/export_answers.h"

#include "protocol/serialization/wire_encoding.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"

#include <QTimer>

namespace zt {

namespace export_answers {

// Used both to register the history handler and to push its talkbacks, so the two stay on the same
// endpoint.
const QString kDnaUtilities = QStringLiteral("corvaneDnaUtilities");

// A value that is not a list gives an empty result, so a missing argument simply adds no columns.
QStringList textsOf(const JsonValue &value)
{
    QStringList texts;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &entry : *list)
            texts << entry.toDisplayString();
    }
    return texts;
}

// As with textsOf, a value that is not a list counts as no ids.
QList<qint64> idsOf(const JsonValue &value)
{
    QList<qint64> ids;
    if (const JsonList *list = value.listIf()) {
        for (const JsonValue &entry : *list)
            ids << entry.toInt();
    }
    return ids;
}

// Keeps names with angle brackets or ampersands from being read as markup in the exported table.
QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace export_answers

ExportAnswers::ExportAnswers(LoopbackServer &server, RecordFixtures &records,
                             TempFileDownloads &copies)
    : m_server(server)
    , m_records(records)
    , m_copies(copies)
{}

// Both export methods share one handler body and differ in the record class and in the argument
// that carries the ids.
void ExportAnswers::serve()
{
    m_server.setHandler(QStringLiteral("corvaneFilePersister"), QStringLiteral("export"),
                        [this](const RecordedRequest &r) {
                            return answerExport(r, QStringLiteral("CorvaneFile"), u"fileIds");
                        });
    m_server.setHandler(QStringLiteral("corvaneUserPersister"), QStringLiteral("export"),
                        [this](const RecordedRequest &r) {
                            return answerExport(r, QStringLiteral("CorvaneUser"), u"userIds");
                        });
    m_server.setHandler(export_answers::kDnaUtilities, QStringLiteral("getHistoryChanges"),
                        [this](const RecordedRequest &r) { return answerHistory(r); });
}

// Chooses the format by extension: a table for html, a fixed archive for ods and xlsx, and
// tab-separated lines for anything else. The comparison is exact, so an extension in capitals ends
// up as tab-separated text. The rows have no effect on the archive formats.
QByteArray ExportAnswers::exportBytes(const QString &extension, const QList<QStringList> &rows)
{
    if (extension == u"html") {
        QString html = QStringLiteral("<html><body><table>\n");
        for (const QStringList &row : rows) {
            html += QStringLiteral("<tr>");
            for (const QString &cell : row)
                html += QStringLiteral("<td>") + export_answers::htmlEscaped(cell) +
                        QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
        return (html + QStringLiteral("</table></body></html>\n")).toUtf8();
    }
    if (extension == u"ods" || extension == u"xlsx") {
        // An empty zip archive (its end record alone): small, and a real archive.
        QByteArray bytes("PK\x05\x06", 4);
        // The 4 signature bytes and these 18 zeros make up the 22 bytes of a zip end record, with
        // its counts, sizes and comment length at zero.
        bytes.append(18, '\0');
        return bytes;
    }
    QByteArray tsv;
    for (const QStringList &row : rows)
        tsv += row.join(u'\t').toUtf8() + '\n';
    return tsv;
}

// Lays the rows out as titles, then the given headers, then one row per requested id. With the
// fields "a" and "b" the title row is id, name, a, b, while the record rows below fill only id and
// name.
HttpReply ExportAnswers::answerExport(const RecordedRequest &request, const QString &className,
                                      QStringView idsKey)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const QStringList fields = export_answers::textsOf(request.argument(u"withSelectedFields"));
    QList<QStringList> rows{QStringList{QStringLiteral("id"), QStringLiteral("name")} + fields};
    // Each header that is a map becomes one row of key=value cells in the order of the map. A
    // header of another kind still adds a row, but an empty one.
    if (const JsonList *headers = request.argument(u"headers").listIf()) {
        for (const JsonValue &header : *headers) {
            QStringList row;
            if (const JsonMapPtr map = header.toMap()) {
                for (auto it = map->begin(); it != map->end(); ++it)
                    row << it->first + QLatin1Char('=') + it->second.toDisplayString();
            }
            rows << row;
        }
    }
    for (const qint64 id : export_answers::idsOf(request.argument(idsKey))) {
        const JsonMapPtr record = m_records.record(className, id);
        // An id that is unknown or belongs to another customer keeps its row with an empty name.
        // The number of rows thus follows the request, and no foreign name gets into the file.
        const bool owned = record && record->value(u"customerId").toInt() == customerId;
        rows << QStringList{QString::number(id),
                            owned ? record->value(u"name").toDisplayString() : QString()};
    }
    // The same extension names the file and selects its format, so "html" gives export.html with a
    // table inside.
    const QString extension = request.argument(u"fileExtension").toDisplayString();
    return m_copies.describe(TempFileDownloads::Copy{customerId, 0, false}, 0,
                             QStringLiteral("export.") + extension, exportBytes(extension, rows));
}

// Prepares the file and its talkbacks up front, then schedules the pushes. The client matches them
// to its request by the talkback address it sent.
HttpReply ExportAnswers::answerHistory(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const qint64 userId = request.argument(u"userId").toInt();
    const QString address = request.argument(u"talkbackAddress").toString();
    const QList<qint64> ids = export_answers::idsOf(request.argument(u"ids"));
    JsonValue result;
    // With historyWithoutResult set, result stays null. The progress messages are still pushed but
    // the final one is left out, as for an export that does not finish.
    if (!historyWithoutResult) {
        QList<QStringList> rows{{QStringLiteral("id"), QStringLiteral("change")}};
        for (const qint64 id : ids)
            rows << QStringList{QString::number(id), QStringLiteral("changed")};
        const QString extension = request.argument(u"fileExtension").toDisplayString();
        const HttpReply described = m_copies.describe(
            TempFileDownloads::Copy{customerId, 0, false}, 0,
            request.argument(u"fileName").toDisplayString(), exportBytes(extension, rows));
        // The description is parsed back from the reply body so that it can travel as a value
        // inside the last talkback.
        result = parseJson(QByteArrayView(described.body));
    }
    const auto talkback = [&](const QString &to, const QString &message, qint64 current,
                              const JsonValue &carried) {
        CorvaneDnaGetHistoryChangesTalkback record;
        record.talkbackAddress = to;
        record.message = message;
        record.progressCurrent = current;
        record.progressMaximum = 2;
        record.customerId = customerId;
        record.userId = userId;
        JsonMapPtr wire = toWireValue(JsonValue(record.toJson())).toMap();
        // The result is added to the wire map after the conversion, and only when there is one, so
        // progress messages carry no result set here.
        if (!carried.isNull())
            wire->set(QStringLiteral("result"), carried);
        return m_records.wrapped(QStringLiteral("CorvaneDnaGetHistoryChangesTalkback"), wire);
    };
    // The first push bears a foreign address, so a client that does not compare addresses would
    // show the progress of another export as its own.
    QList<JsonValue> pushes{talkback(foreignAddress(), QStringLiteral("another export"), 1, {}),
                            talkback(address, QStringLiteral("Collecting changes"), 1, {}),
                            talkback(address, QStringLiteral("Writing the file"), 2, {})};
    if (!result.isNull())
        pushes << talkback(address, QStringLiteral("Done"), 2, result);
    // One after the other, so that the client sees the progress before the end.
    SocketServer *sockets = &m_server.sockets();
    const std::chrono::milliseconds lead = historyLead;
    // Delays grow by one lead per push: with four pushes they fire after 1, 2, 3 and 4 leads.
    // Giving them the same delay would no longer space the messages out.
    for (qsizetype i = 0; i < pushes.size(); ++i) {
        // The socket server is the timer's context, so a pending push is dropped if that server is
        // destroyed first. The lambda holds its own copy of the message and does not use this
        // object.
        QTimer::singleShot(lead * (i + 1), sockets, [sockets, push = pushes[i]] {
            sockets->pushNotification(export_answers::kDnaUtilities, push);
        });
    }
    return answers::nullResult();
}

} // namespace zt
