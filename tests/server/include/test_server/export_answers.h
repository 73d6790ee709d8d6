#pragma once

#include "test_server/record_fixtures.h"
#include "test_server/temp_file_downloads.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace zt {

// The spreadsheet exports of the file and user persisters and the shop DNA's history export.
// - corvaneFilePersister.export, corvaneUserPersister.export: a TempFileDownloads description
//   of the file built from the call (the call itself is among the server's recorded requests):
//   "tsv" is the header line ("id", "name" and the selected fields), the three header rows and
//   one line per id (id, then the record's name when the customer has it); "html" the same as
//   a table; "ods" and "xlsx" a small empty archive. Failures, null answers and stalls per call
//   come from the server's scripts and sequences (answers::serverException, nullResult, stall).
// - corvaneDnaUtilities.getHistoryChanges: a talkback to a foreign address, two progress
//   talkbacks to the call's address, then one that carries the description of a tsv (one line
//   per id) named after the call's fileName and fileExtension, pushed after historyLead; the
//   call itself answers null. historyWithoutResult leaves the last talkback out; a failing call
//   comes from the scripts, as above.
class ExportAnswers final
{
public:
    ExportAnswers(LoopbackServer &server, RecordFixtures &records, TempFileDownloads &copies);

    // Installs the three answers; again after clearScripts.
    void serve();

    bool historyWithoutResult = false;
    std::chrono::milliseconds historyLead{50};

    static QString foreignAddress() { return QStringLiteral("another-history-export"); }
    // The bytes of an export of these rows as a file of that extension.
    static QByteArray exportBytes(const QString &extension, const QList<QStringList> &rows);

private:
    HttpReply answerExport(const RecordedRequest &request, const QString &className,
                           QStringView idsKey);
    HttpReply answerHistory(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    TempFileDownloads &m_copies;
};

} // namespace zt
