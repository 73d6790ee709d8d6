#pragma once

#include "protocol/results/results.h"
#include "test_server/record_fixtures.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class CampaignAnswers;
class SpreadsheetImports;

// The campaign screen's long jobs, for sessions that may read the customer (403 otherwise):
// - createProductionPackage and createCampaignManagerProductionReport (managers and root):
//   answered at once, then `step` apart a record to a foreign address, the file cache's warm-up
//   (the first of maximum 0), package records with secondary progress and the last with the id
//   of a zip written into the week's "data" folder, which getProductionArchiveId or
//   getSheetsZipId answer from then on.
// - The import of a campaign list (an import definition of the customer named "Campagne",
//   "Campagne met variabele data" or "Production") writes into the week two "blocks" items, a
//   "penrova" layout and a plain PDF (made once, updated by a later import) and updates the
//   week's first item; a second import reports those ids again.
// - corvaneImportDefinitionPersister.findByName: the customer's definition of that name, or
//   null.
// - /_control/campaignJobs {"silent": [methods], "fail": [methods], "stepMs": n,
//   "lateWarmup": bool}: a silent job answers and reports nothing, a failing one answers 500
//   (createAllUserOrderFolders among them); a late warm-up follows the zip's record.
class CampaignJobs final
{
public:
    CampaignJobs(LoopbackServer &server, RecordFixtures &records, CampaignAnswers &campaign,
                 SpreadsheetImports &imports);

    void serve();
    // The switches back to none.
    void clear();

    std::chrono::milliseconds step{20};
    QSet<QString> silent;
    QSet<QString> failing;
    bool lateWarmup = false;

    // The week's archive this server made, by "productionArchiveId" or "sheetsZipId".
    std::optional<qint64> madeExport(qint64 weekId, QStringView key) const;

private:
    // The reply of a switched method, none to answer as usual.
    std::optional<HttpReply> switched(const QString &method) const;
    HttpReply exportJob(const RecordedRequest &request, bool package);
    bool isListImport(const RecordedRequest &request) const;
    qint64 writeItem(qint64 customerId, qint64 weekId, const QString &name,
                     const QString &fileType);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    CampaignAnswers &m_campaign;
    SpreadsheetImports &m_imports;
    QHash<QString, qint64> m_exports; // "<week>/<key>" to the zip's id
    std::function<CorvaneSpreadsheetImportResult(const RecordedRequest &)> m_otherImports;
    QObject m_context; // the pending talkbacks go with this object
};

} // namespace zt
