// The production-field sync as rik on Week 08 over the loopback server: the field's
// description, a dry run's report that writes nothing, a run that writes, a missing stores'
// folder, a failed call and a silent job.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_production_sync.h"
#include "core/configuration/zt_customer_configuration.h"
#include "test_server/campaign_answers.h"

namespace zt::campaign_test {
namespace test_campaign_production_sync {

using Sync = ZTCampaignProductionSync;

TEST(CampaignProductionSyncText, TheFieldIsDescribedByItsSources)
{
    // Three stages of knowledge: no definition gives "--", a definition without settings gives its
    // name with null, and one with settings lists its fields in their order.
    EXPECT_EQ(Sync::descriptionOf(nullptr), u"--"_qs);
    CorvaneMetadataDefinition definition;
    definition.name = u"campaignItemProductionType"_qs;
    EXPECT_EQ(Sync::descriptionOf(&definition), u"campaignItemProductionType -> null"_qs);
    definition.settings = JsonBlob::fromString(u"{\"fields\": [\"size\", \"material\"]}"_qs);
    EXPECT_EQ(Sync::descriptionOf(&definition),
              u"campaignItemProductionType -> [size, material]"_qs);
    // Empty lines are kept, also the one after a final newline, so "a", an empty line and "b" with
    // its newline make four lines.
    EXPECT_EQ(Sync::linesOf(u"a\n\nb\n"_qs), (QStringList{u"a"_qs, QString(), u"b"_qs, QString()}));
}

// Runs the sync as kRik on kWeek08 with the field under the name that this edition uses. That name
// must be configured before the model opens and a Sync is made.
class CampaignProductionSync : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        m_served->campaignJobs.step = 2ms;
        // Rq's edition names the field so.
        m_configuration.metaCampaignItemProductionType = [] {
            return u"campaignProductionType"_qs;
        };
        signInAs(kRik);
        ZTCampaignModel &model = openModel();
        runTask(model.setWeekFolder(folder(kWeek08)));
        settle();
        m_server.clearRequests();
    }
    // Reads the record the server holds, not what the client remembers, so it shows what was
    // really written. Nullopt means that the file has no such field. The file must exist, as the
    // record is dereferenced unchecked.
    std::optional<QString> productionTypeOnServer(qint64 fileId) const
    {
        return CampaignAnswers::metaOf(*m_served->records.record(u"CorvaneFile"_qs, fileId),
                                       u"campaignProductionType");
    }
    qsizetype syncCalls() const { return calls("syncProductionTypeFromWeekFilesToUserOrderFiles"); }
};

TEST_F(CampaignProductionSync, ADryRunReportsAndWritesNothingThenARunWrites)
{
    // One object does both runs. It starts as a dry run, so writing takes a deliberate toggle.
    Sync sync(m_model.get());
    EXPECT_EQ(sync.description(), u"campaignProductionType -> [sortCampaign, sortItem]"_qs);
    EXPECT_TRUE(sync.fieldsPresent());
    EXPECT_TRUE(sync.dryRun());
    // run() returns at once with the busy state already set, and the job's end has to be waited
    // for.
    sync.run();
    EXPECT_TRUE(sync.isBusy());
    EXPECT_FALSE(sync.canRun());
    sync.toggleDryRun(); // not while busy
    EXPECT_TRUE(sync.dryRun());
    ASSERT_TRUE(waitUntil([&] { return !sync.isBusy(); }));
    EXPECT_EQ(sync.error(), ZTCampaignJobError::none);
    EXPECT_EQ(sync.percent(), 100);
    const QStringList lines = sync.reportLines();
    // One summary line and one line for each of the 12 files. Each file's line gives its path with
    // the old and the new value in quotes.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.first(), u"Dry run: 12 of 12 files would change"_qs);
    EXPECT_TRUE(lines.contains(u"#dna:2840;/affiche-a1.pdf: '' -> '1 1'"_qs));
    ASSERT_EQ(syncCalls(), 1);
    const RecordedRequest sent =
        m_server.calls(u"corvaneCampaign"_qs, u"syncProductionTypeFromWeekFilesToUserOrderFiles"_qs)
            .first();
    EXPECT_TRUE(sent.argument(u"dryRun").toBool());
    EXPECT_EQ(sent.argument(u"genericTalkbackAddress").toString(), sync.address());
    EXPECT_EQ(sent.argument(u"metaCampaignItemProductionType").toString(),
              u"campaignProductionType"_qs);
    // After the dry run the file still has no value on the server, although the report promised '1
    // 1'.
    EXPECT_FALSE(productionTypeOnServer(kOrdered));

    // Now that the job has ended the toggle works, and the same object can run again.
    sync.toggleDryRun();
    sync.run();
    ASSERT_TRUE(waitUntil([&] { return !sync.isBusy(); }));
    EXPECT_EQ(sync.reportLines().first(), u"12 of 12 files changed"_qs);
    EXPECT_EQ(productionTypeOnServer(kOrdered), u"1 1"_qs);
    // The log holds both calls by now, so the last one is compared: the model must listen to the
    // address of its latest run.
    EXPECT_EQ(
        sync.address(),
        m_server.calls(u"corvaneCampaign"_qs, u"syncProductionTypeFromWeekFilesToUserOrderFiles"_qs)
            .last()
            .argument(u"genericTalkbackAddress")
            .toString());
}

TEST_F(CampaignProductionSync, EveryWayItEndsBadlyIsSaidAndLeavesBusy)
{
    // No stores' folder: said, nothing sent.
    m_configuration.folderDna = [] { return u"Nergens"_qs; };
    Sync without(m_model.get());
    // The missing folder is found before anything is sent, so the error stands directly after
    // run() and needs no wait.
    without.run();
    EXPECT_EQ(without.error(), ZTCampaignJobError::noDnaFolder);
    EXPECT_FALSE(without.isBusy());
    EXPECT_EQ(syncCalls(), 0);
    // Put back before the next object is made, since that one has to reach the server.
    m_configuration.folderDna = [] { return u"DNA"_qs; };

    // This object runs twice in a row, first into a failed call and then into silence, which shows
    // that an error does not block the next run. The 50 ms keep the silent one short.
    Sync sync(m_model.get(), 50ms);
    m_served->campaignJobs.failing = {u"syncProductionTypeFromWeekFilesToUserOrderFiles"_qs};
    sync.run();
    ASSERT_TRUE(waitUntil([&] { return !sync.isBusy(); }));
    EXPECT_EQ(sync.error(), ZTCampaignJobError::failed);
    // Without this the second run would fail at the call again and never reach the silence limit.
    m_served->campaignJobs.failing.clear();
    m_served->campaignJobs.silent = {u"syncProductionTypeFromWeekFilesToUserOrderFiles"_qs};
    sync.run();
    ASSERT_TRUE(waitUntil([&] { return !sync.isBusy(); }));
    // The newer error replaces the earlier one. No report is left to show, and the sync can be run
    // once more.
    EXPECT_EQ(sync.error(), ZTCampaignJobError::silent);
    EXPECT_TRUE(sync.report().isEmpty());
    EXPECT_TRUE(sync.canRun());
}

} // namespace test_campaign_production_sync
} // namespace zt::campaign_test
