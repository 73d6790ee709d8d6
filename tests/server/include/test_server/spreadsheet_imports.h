#pragma once

#include "protocol/results/results.h"
#include "test_server/record_fixtures.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace zt {

// corvaneSpreadsheetProcessor.import(customerId, parentId, dryRun, importDefinitionId,
// uploadResult, withThumbnailsAndPreviews, locale, talkbackAddress) for sessions that may read
// the customer (403 otherwise; an unknown import definition is the server's typed error): one
// line to a foreign address first, then on the given address one line of counts and one with
// the result, and the answer after `talkbackLead`. A real run is kept in imported(); a dry run
// writes nothing. A held or failing answer, or a silent job, comes from the server's scripts.
class SpreadsheetImports final
{
public:
    SpreadsheetImports(LoopbackServer &server, RecordFixtures &records);

    void serve();
    // Forgets the imports; keeps the switches.
    void clear() { m_imported.clear(); }

    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-0000000000ff");
    }

    // The upload names of the real runs, in the order they came.
    const QStringList &imported() const { return m_imported; }

    // What a run of one upload finds; by default two new rows and a line naming the upload.
    std::function<CorvaneSpreadsheetImportResult(const RecordedRequest &)> outcome;
    std::chrono::milliseconds talkbackLead{50};

private:
    HttpReply import(const RecordedRequest &request);
    void talk(const QString &address, const CorvaneSpreadsheetImportResult &result) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QStringList m_imported;
};

} // namespace zt
