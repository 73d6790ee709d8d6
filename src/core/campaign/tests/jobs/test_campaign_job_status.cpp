// The export and order-preparation status models as rik on Week 07 over the loopback server:
// the export's call and its arguments, records of its own address only, a record twice, the
// archive's id, a warm-up after it, a failed call and a silent job; the preparation's records.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_job_status.h"
#include "test_server/answer_sequence.h"

#include <QSignalSpy>

namespace zt::campaign_test {
namespace test_campaign_job_status {

using Package = CorvaneCampaignCreateProductionPackageTalkback;

// Each test starts signed in as kRik with kWeek07 selected and an empty request log, so the calls
// it counts are its own. Records arrive either from the loopback server's job or by hand through
// fire().
class CampaignJobStatus : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        // The served job's records follow each other at this step, so a test that waits for a
        // whole export ends quickly.
        m_served->campaignJobs.step = 2ms;
        signInAs(kRik);
        ZTCampaignModel &model = openModel();
        runTask(model.setWeekFolder(folder(kWeek07)));
        settle();
        // Cleared after settle(), because opening the model and choosing the week send requests of
        // their own, which would otherwise be counted with the test's.
        m_server.clearRequests();
    }
    template <class E>
    void fire(const E &event)
    {
        // Draining right after the event lets the expectations on the next lines see the model as
        // the record left it, without a wait.
        m_bus.fire(event);
        drainMicrotasks();
    }
    // The default is the limit the export normally lives with. The silent job's test passes 40 ms
    // instead, so that it need not sit that limit out.
    std::unique_ptr<ZTCampaignWeekExportStatusModel>
    makeExport(std::chrono::milliseconds silence = kTalkbackSilenceLimit)
    {
        return std::make_unique<ZTCampaignWeekExportStatusModel>(&m_bus, &m_uuids, silence);
    }
    // The secondary progress repeats the first, both out of 3. The zip tells the three cases
    // apart: nullopt and 0 leave the export running, a real id such as 2903 ends it.
    static Package package(const QString &address, qint64 current, std::optional<qint64> zip)
    {
        Package p;
        p.talkbackAddress = address;
        p.message = u"Building"_qs;
        p.progressCurrent = current;
        p.progressMaximum = 3;
        p.progressSecondaryCurrent = current;
        p.progressSecondaryMaximum = 3;
        p.zipFileId = zip;
        return p;
    }
};

TEST_F(CampaignJobStatus, TheExportsSendTheirFieldsAndEndWithTheArchive)
{
    // Both fields are given per row because the category is chosen from them: the second field
    // when it is set, else the first, else "sortKey". So sortCampaign with sortItem gives
    // sortItem, and sortCampaign alone gives sortCampaign.
    struct Row
    {
        const char *what;
        ZTCampaignExportKind kind;
        const char *method;
        QString field1;
        QString field2;
        QString category;
        qsizetype arguments;
    } rows[] = {
        {"package, second field", ZTCampaignExportKind::productionPackage,
         "createProductionPackage", u"sortCampaign"_qs, u"sortItem"_qs, u"sortItem"_qs, 38},
        {"report, first field", ZTCampaignExportKind::managerReport,
         "createCampaignManagerProductionReport", u"sortCampaign"_qs, QString(), u"sortCampaign"_qs,
         32},
        {"report, none", ZTCampaignExportKind::managerReport,
         "createCampaignManagerProductionReport", QString(), QString(), u"sortKey"_qs, 32},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Both providers capture a copy of the row's text, since the configuration belongs to the
        // fixture and outlives the rows of this test.
        m_configuration.metaCampaignDistributionFilterField1 = [f = row.field1] { return f; };
        m_configuration.metaCampaignDistributionFilterField2 = [f = row.field2] { return f; };
        // A new model for each row, because a model accepts one export and refuses a second start.
        auto status = makeExport();
        // True says that the call was accepted, not that the archive is there. The end comes later
        // by the records, which is why isDone() is waited for below.
        const bool started = runTask(status->start(m_model.get(), row.kind));
        EXPECT_TRUE(started);
        const QList<RecordedRequest> sent =
            m_server.calls(u"corvaneCampaign"_qs, QString::fromLatin1(row.method));
        // Asserted rather than expected, because first() on an empty list below would be
        // undefined.
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().argument(u"metaMediaCategory").toString(), row.category);
        // The address sent must be the model's own, since that is how it recognises the records of
        // this job.
        EXPECT_EQ(sent.first().argument(u"talkbackAddress").toString(), status->address());
        // The ids and locale and the metadata fields: 30 of the package, 26 of the report.
        EXPECT_EQ(sent.first().arguments ? sent.first().arguments->size() : 0, row.arguments);
        ASSERT_TRUE(waitUntil([&] { return status->isDone(); }));
        EXPECT_FALSE(status->isBusy());
        EXPECT_EQ(status->error(), ZTCampaignJobError::none);
        EXPECT_EQ(status->current().progressSecondaryMaximum, 3);
        // The model's archive question answers the new zip.
        const qint64 zip = status->zipFileId();
        // Each kind has its own question for the finished file: the production archive for the
        // package, the sheets' zip for the report. Both must name the id that the last record
        // brought.
        const auto asked = row.kind == ZTCampaignExportKind::productionPackage
                               ? runTask(m_client->corvaneCampaign.getProductionArchiveId(
                                     kRq, kWeek07Data, kDna, kWeek07))
                               : runTask(m_client->corvaneCampaign.getSheetsZipId(kRq, kWeek07Data,
                                                                                  kDna, kWeek07));
        EXPECT_EQ(asked, zip);
        // The second and third row call the same method, so without this the third would find two
        // requests where one is expected.
        m_server.clearRequests();
    }
}

TEST_F(CampaignJobStatus, OnlyItsOwnRecordsCountAndTheArchiveEndsIt)
{
    auto status = makeExport();
    QSignalSpy progress(status.get(), &ZTCampaignWeekExportStatusModel::progressChanged);
    QSignalSpy due(status.get(), &ZTCampaignWeekExportStatusModel::progressDue);
    // The server takes the call but sends no records, which leaves this test in charge of which
    // records come and in what order.
    m_served->campaignJobs.silent = {u"createProductionPackage"_qs};
    ASSERT_TRUE(runTask(status->start(m_model.get(), ZTCampaignExportKind::productionPackage)));
    EXPECT_TRUE(status->isBusy());
    const QString own = status->address();

    CorvaneWarmupFileCacheTalkback warmup;
    // The warm-up comes to the export's own address although its type differs, so the model has to
    // follow both types.
    warmup.talkbackAddress = own;
    warmup.progressCurrent = 0;
    warmup.progressMaximum = 0;
    fire(warmup);
    EXPECT_EQ(status->current().progressMaximum, 0);
    // The foreign record carries an archive id, 99. Were the address not compared, the export
    // would end here with another job's zip.
    fire(package(CampaignAnswers::foreignAddress(), 1, 99));
    fire(package(own, 1, std::nullopt));
    fire(package(own, 1, std::nullopt)); // the same record again
    // A zip id of 0 is no archive: the progress moves to 2 of 3, but the model stays busy.
    fire(package(own, 2, 0));
    // Five records make three changes: the warm-up, the package at 1 and the package at 2. The
    // foreign record and the repeated one change nothing.
    EXPECT_EQ(progress.count(), 3);
    // A view that has not drawn yet is told once, however many records came.
    EXPECT_EQ(due.count(), 1);
    // This tells the model that the view has drawn, and so allows progressDue for the next change.
    status->progressShown();
    fire(package(own, 2, 0)); // nothing new: not due
    EXPECT_EQ(due.count(), 1);
    EXPECT_TRUE(status->isBusy());
    EXPECT_FALSE(status->isDone());
    warmup.progressCurrent = 2;
    warmup.progressMaximum = 4;
    // The current value stays 2 but the maximum goes from 3 to 4, so this counts as a change
    // although the number done is the same.
    fire(warmup);
    EXPECT_EQ(status->current().progressCurrent, 2);
    EXPECT_EQ(status->current().progressSecondaryCurrent, 2); // the package's kept
    EXPECT_EQ(due.count(), 2);                                // the first change since it was drawn

    fire(package(own, 3, 2903));
    EXPECT_TRUE(status->isDone());
    EXPECT_FALSE(status->isBusy());
    // A warm-up after the archive would lose it.
    fire(warmup);
    EXPECT_TRUE(status->isDone());
    EXPECT_EQ(status->zipFileId(), 2903);
    // One export a dialog.
    EXPECT_FALSE(runTask(status->start(m_model.get(), ZTCampaignExportKind::productionPackage)));
}

TEST_F(CampaignJobStatus, AFailedCallASilentJobAndNoStoresFolderEndTheBusyState)
{
    {
        SCOPED_TRACE("failed");
        m_served->campaignJobs.failing = {u"createProductionPackage"_qs};
        auto status = makeExport();
        // start() itself answers false, and the busy state has already ended by then. A failed
        // call is not left to the silence limit.
        EXPECT_FALSE(
            runTask(status->start(m_model.get(), ZTCampaignExportKind::productionPackage)));
        EXPECT_FALSE(status->isBusy());
        EXPECT_EQ(status->error(), ZTCampaignJobError::failed);
        // The switch belongs to the fixture's server and would otherwise outlast this block.
        m_served->campaignJobs.failing.clear();
    }
    {
        SCOPED_TRACE("silent");
        m_served->campaignJobs.silent = {u"createCampaignManagerProductionReport"_qs};
        // The call succeeds here, so start() answers true and the model is busy. Nothing but the
        // 40 ms without a record ends it, with its own error and not with failed.
        auto status = makeExport(40ms);
        EXPECT_TRUE(runTask(status->start(m_model.get(), ZTCampaignExportKind::managerReport)));
        EXPECT_TRUE(status->isBusy());
        ASSERT_TRUE(waitUntil([&] { return !status->isBusy(); }));
        EXPECT_EQ(status->error(), ZTCampaignJobError::silent);
    }
    {
        SCOPED_TRACE("no stores' folder");
        // A folder name that is not found stops the export before it is sent, as the count of 0
        // calls below shows.
        m_configuration.folderDna = [] { return u"Geen"_qs; };
        m_server.clearRequests();
        auto status = makeExport();
        EXPECT_FALSE(
            runTask(status->start(m_model.get(), ZTCampaignExportKind::productionPackage)));
        EXPECT_EQ(status->error(), ZTCampaignJobError::noDnaFolder);
        EXPECT_FALSE(status->isBusy());
        EXPECT_EQ(calls("createProductionPackage"), 0);
    }
}

// This model has no start(): it listens to a given address from its construction on, and the
// records alone move it.
TEST_F(CampaignJobStatus, ThePreparationFollowsItsAddressToReadyOrSilence)
{
    using Line = CorvaneCampaignCreateAllUserOrderFoldersTalkback;
    // Ready is a field of its own, separate from the progress, so a record can be at 1 of 2 and
    // ready, as the foreign one below is.
    const auto line = [](const QString &address, qint64 current, bool ready) {
        Line l;
        l.talkbackAddress = address;
        l.message = u"Order folder ready"_qs;
        l.path = u"#dna:2840;"_qs;
        l.progressCurrent = current;
        l.progressMaximum = 2;
        l.ready = ready;
        return l;
    };
    const QString address = m_uuids.newUuid();
    ZTCampaignCreateAllUserOrderFoldersStatusModel status(&m_bus, address);
    QSignalSpy changed(&status, &ZTCampaignCreateAllUserOrderFoldersStatusModel::changed);
    EXPECT_FALSE(status.isProcessing());
    EXPECT_EQ(status.current().progressMaximum, 0);
    fire(line(CampaignAnswers::foreignAddress(), 1, true));
    fire(line(address, 1, false));
    fire(line(address, 1, false));
    // One change from three records: the foreign one is ignored, although it says ready, and the
    // repeat brings nothing new.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(status.isProcessing());
    fire(line(address, 2, true));
    EXPECT_TRUE(status.isReady());
    EXPECT_TRUE(status.isEnded());
    EXPECT_EQ(status.current().message, u"Order folder ready"_qs);

    // No record is sent to this one. It ends after 30 ms without ever being ready, so isEnded()
    // covers both outcomes and isReady() tells them apart.
    ZTCampaignCreateAllUserOrderFoldersStatusModel silent(&m_bus, m_uuids.newUuid(), 30ms);
    ASSERT_TRUE(waitUntil([&] { return silent.isEnded(); }));
    EXPECT_EQ(silent.error(), ZTCampaignJobError::silent);
    EXPECT_FALSE(silent.isReady());
}

} // namespace test_campaign_job_status
} // namespace zt::campaign_test
