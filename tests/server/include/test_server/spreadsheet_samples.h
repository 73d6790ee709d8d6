#pragma once

#include "test_server/record_fixtures.h"
#include "test_server/temp_file_downloads.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>
#include <variant>

namespace zt {

// A table of generated texts, the same for the same seed: row 0 names the columns, every
// other cell holds 3 to 40 characters of words, about one in forty of two lines. Row r does
// not depend on how many rows are made, so a cut of a larger table is a smaller one.
QList<QStringList> sampleTable(int rows, int columns, quint32 seed = 2027);

// corvaneSpreadsheetProcessor.getRowSamples(customerId, uploadResult, rows) over the temporary
// copies of TempFileDownloads: the first `rows` rows of the file whose copy the description
// names ([] for a file without rows). A description that was never handed out, or that names
// another customer, gets the server's typed error; a session that may not read the customer
// gets 403. Failures and stalls come from the server's scripts (LoopbackServer::setReply).
// corvaneSpreadsheetProcessor.getColumns(customerId, uploadResult, row) answers that row's
// cells (row 0: the header's names; [] past the end), under the same checks.
//
// The rows of a file: setRows / setGenerated, or a fixtures folder's spreadsheets/<file id>.json,
// {"file": "<name, for the reader>", "rows": [[text, ...], ...]} or {"file": ..., "generate":
// {"rows": n, "columns": m}} (sampleTable, made when asked for, nothing large on disk).
class SpreadsheetSamples final
{
public:
    SpreadsheetSamples(LoopbackServer &server, RecordFixtures &records, TempFileDownloads &copies);

    void serve();
    void clear();
    // Reads every spreadsheets/<file id>.json of the folder; false when one cannot be read.
    bool load(const QString &fixturesFolder);

    void setRows(qint64 fileId, QList<QStringList> rows);
    void setGenerated(qint64 fileId, int rows, int columns);

private:
    struct Source
    {
        QList<QStringList> rows;
        std::optional<std::pair<int, int>> generated; // rows, columns
    };

    std::variant<HttpReply, QList<QStringList>> rowsOf(const RecordedRequest &request,
                                                       qint64 wanted) const;
    HttpReply answer(const RecordedRequest &request) const;
    HttpReply columns(const RecordedRequest &request) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    TempFileDownloads &m_copies;
    QHash<qint64, Source> m_sources; // by file id
};

} // namespace zt
