// The copy of tess's order of Week 08 to her other stores over the loopback server: the targets
// with their flags and names, the choices restored only for open orders, two jobs counted to
// their end on the dialog's one address, a failing and a silent job, and no settings written
// before they were loaded.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_copy_to_other.h"
#include "pkg_core_ui/zt_interfaces.h"

namespace zt::campaign_test {
namespace test_campaign_copy_to_other {

using Copy = ZTCampaignCopyToOther;

// The stored settings, handed back once the gate opens, and what was written.
class CopyCookies final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString name) override
    {
        asked.append(name);
        co_await gate;
        co_return stored;
    }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        written.append({name, text});
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_names; }

    ZTCompletion gate = ZTCompletion::completed();
    QString stored;
    QStringList asked;
    QList<std::pair<QString, QString>> written;
    JsonMap m_labels;
    QStringList m_names;
};

class CampaignCopyToOther : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        m_served->campaignJobs.step = 2ms;
        signInAs(kTess);
        ZTCampaignModel &model = openModel();
        ASSERT_EQ(idOf(model.weekFolder()), kWeek08);
        m_server.clearRequests();
    }
    void TearDown() override
    {
        m_copy.reset();
        drainMicrotasks();
        CampaignWorldTest::TearDown();
    }
    QString settingName() const { return u"zt-campaign-copy-to-other-dialog-Rq-desktop"_qs; }

    // Opened over her selected items, all lookups answered.
    Copy &open(std::chrono::milliseconds silence = kTalkbackSilenceLimit)
    {
        m_copy =
            std::make_unique<Copy>(m_model.get(), &m_cookies, QList<qint64>{2896, 2897}, silence);
        runTask(m_copy->open());
        return *m_copy;
    }
    // Store 5108 gets an order in the week, so that two targets can be chosen.
    void makeOrderOf5108()
    {
        m_served->records.write(
            u"CorvaneFolder"_qs,
            JsonMap::create({{u"customerId"_qs, kRq},
                             {u"name"_qs, u"#dna:2847;"_qs},
                             {u"active"_qs, true},
                             {u"parentId"_qs, kWeek08},
                             {u"createdAt"_qs, u"2026-11-02T08:00:00.000Z"_qs},
                             {u"updatedAt"_qs, u"2026-11-02T08:00:00.000Z"_qs}}));
    }
    std::optional<QString> orderFlagOnServer(qint64 fileId) const
    {
        return CampaignAnswers::metaOf(*m_served->records.record(u"CorvaneFile"_qs, fileId),
                                       u"campaignItemOrder");
    }

    CopyCookies m_cookies;
    std::unique_ptr<Copy> m_copy;
};

TEST_F(CampaignCopyToOther, TheTargetsShowTheirOrdersAndKeepOnlyOpenChoices)
{
    // 9999 is none of her stores; 5103's order is closed and 5108 has none.
    m_cookies.stored = u"{\"selected.2841\":\"[2840,2842,2847,9999]\"}"_qs;
    Copy &copy = open();
    ASSERT_TRUE(waitUntil([&] { return copy.settingsLoaded(); }));
    EXPECT_EQ(m_cookies.asked, QStringList{settingName()});
    EXPECT_EQ(copy.source(), kStore5102);
    EXPECT_EQ(copy.sourceDescription(), u"Rq Haven"_qs);
    const QList<Copy::Target> shown = copy.shownTargets();
    ASSERT_EQ(shown.size(), 3);
    struct Row
    {
        qint64 id;
        const char *description;
        bool available;
        bool closed;
        bool selected;
    } rows[] = {{kStore5101, "Rq Centrum", true, false, true},
                {kStore5103, "Rq Markt", true, true, false},
                {kStore5108, "Rq Molen", false, false, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].description);
        EXPECT_EQ(shown[i].id, rows[i].id);
        EXPECT_EQ(shown[i].description, QString::fromUtf8(rows[i].description));
        EXPECT_EQ(shown[i].available, rows[i].available);
        EXPECT_EQ(shown[i].closed, rows[i].closed);
        EXPECT_EQ(shown[i].selected, rows[i].selected);
    }
    // A closed or missing order cannot be chosen.
    copy.setSelected(kStore5103, true);
    copy.setSelected(kStore5108, true);
    EXPECT_EQ(copy.chosen(), QList<qint64>{kStore5101});
    EXPECT_TRUE(copy.canApply());
    copy.setSelected(kStore5101, false);
    EXPECT_FALSE(copy.canApply());
}

TEST_F(CampaignCopyToOther, TwoJobsEndBusyOnlyWhenBothReportedAndTheOrdersChange)
{
    makeOrderOf5108();
    // Her affiche is not ordered; 5101's is.
    JsonMapPtr mine = JsonMap::create();
    for (const auto &[key, value] : *m_served->records.record(u"CorvaneFile"_qs, 2896))
        mine->append(key, value.deepCopy());
    auto flag = JsonMap::create({{u"customerId"_qs, kRq},
                                 {u"belongsToId"_qs, qint64(2896)},
                                 {u"definitionId"_qs, qint64(2817)},
                                 {u"key"_qs, u"campaignItemOrder"_qs},
                                 {u"value"_qs, u"false"_qs},
                                 {u"type"_qs, u"bool"_qs}});
    auto metadata = std::make_shared<JsonList>();
    metadata->push_back(JsonValue(flag));
    mine->set(u"metadata"_qs, JsonValue(metadata));
    m_served->records.write(u"CorvaneFile"_qs, mine);
    ASSERT_EQ(orderFlagOnServer(kOrdered), u"true"_qs);

    m_cookies.stored = u"{\"selected.2840\":\"[2841]\"}"_qs;
    Copy &copy = open();
    ASSERT_TRUE(waitUntil([&] { return copy.settingsLoaded(); }));
    copy.setSelected(kStore5101, true);
    copy.setSelected(kStore5108, true);
    copy.apply();
    EXPECT_TRUE(copy.isBusy());
    EXPECT_EQ(copy.startedJobs(), 2);
    copy.apply(); // a second press while busy starts nothing
    ASSERT_TRUE(waitUntil([&] { return !copy.isBusy(); }));
    EXPECT_EQ(copy.endedJobs(), 2);
    EXPECT_EQ(copy.error(), ZTCampaignJobError::none);
    EXPECT_EQ(copy.finishedMessages().size(), 2);
    EXPECT_EQ(copy.percent(), 100);
    const QList<RecordedRequest> jobs =
        m_server.calls(u"corvaneCampaign"_qs, u"syncItemsToUserOrderFolder"_qs);
    ASSERT_EQ(jobs.size(), 2);
    for (const RecordedRequest &job : jobs) {
        EXPECT_EQ(job.argument(u"genericTalkbackAddress").toString(), copy.address());
        EXPECT_EQ(job.argument(u"weekFolderId").toInt(), kWeek08);
        EXPECT_EQ(job.argument(u"sourceFileIds").listIf()->size(), 2u);
    }
    EXPECT_EQ(orderFlagOnServer(kOrdered), u"false"_qs);
    // The other store's choices stay beside hers.
    ASSERT_EQ(m_cookies.written.size(), 1u);
    const JsonObjectV2 written = JsonObjectV2::fromJsonString(m_cookies.written.first().second);
    // In the order of her links.
    EXPECT_EQ(written.getString(u"selected.2841"), u"[2847,2840]"_qs);
    EXPECT_EQ(written.getString(u"selected.2840"), u"[2841]"_qs);
    const qsizetype before = m_dashboard.events.size();
    copy.close();
    EXPECT_TRUE(waitUntil([&] { return m_dashboard.events.size() == before + 1; }));
}

TEST_F(CampaignCopyToOther, AFailingCallEndsItsJobAndASilentRunEndsBusy)
{
    makeOrderOf5108();
    Copy &copy = open(50ms);
    ASSERT_TRUE(waitUntil([&] { return copy.settingsLoaded(); }));
    copy.setSelected(kStore5101, true);
    copy.setSelected(kStore5108, true);
    // One of the two calls fails: the other's report ends the run, which says so.
    m_server.setAnswerSequence(u"corvaneCampaign"_qs, u"syncItemsToUserOrderFolder"_qs,
                               {HttpReply{500, {}, {}}});
    copy.apply();
    ASSERT_TRUE(waitUntil([&] { return !copy.isBusy(); }));
    EXPECT_EQ(copy.endedJobs(), 2);
    EXPECT_EQ(copy.finishedMessages().size(), 1);
    EXPECT_EQ(copy.error(), ZTCampaignJobError::failed);
    // A job that answers and never reports: the silence ends busy; Apply works again.
    m_served->campaignJobs.silent = {u"syncItemsToUserOrderFolder"_qs};
    copy.apply();
    EXPECT_TRUE(copy.isBusy());
    ASSERT_TRUE(waitUntil([&] { return !copy.isBusy(); }));
    EXPECT_EQ(copy.error(), ZTCampaignJobError::silent);
    EXPECT_TRUE(copy.canApply());
}

TEST_F(CampaignCopyToOther, TheServerRefusesAStoreOutsideHerLinks)
{
    const qint64 before =
        m_served->records.record(u"CorvaneFile"_qs, 2896)->value(u"version").toInt();
    EXPECT_ANY_THROW(runTask(m_client->corvaneCampaign.syncItemsToUserOrderFolder(
        kRq, kWeek08, {2896}, kStore5104, u"en_US"_qs, u"address"_qs)));
    EXPECT_EQ(m_served->records.record(u"CorvaneFile"_qs, 2896)->value(u"version").toInt(), before);
}

TEST_F(CampaignCopyToOther, NoSettingsAreWrittenBeforeTheyWereLoaded)
{
    m_cookies.gate = ZTCompletion();
    Copy &copy = open();
    EXPECT_FALSE(copy.settingsLoaded());
    copy.setSelected(kStore5101, true);
    copy.apply();
    ASSERT_TRUE(waitUntil([&] { return !copy.isBusy(); }));
    EXPECT_EQ(copy.endedJobs(), 1);
    EXPECT_TRUE(m_cookies.written.isEmpty());
    m_cookies.gate.complete();
    ASSERT_TRUE(waitUntil([&] { return copy.settingsLoaded(); }));
    EXPECT_TRUE(m_cookies.written.isEmpty());
}

} // namespace test_campaign_copy_to_other
} // namespace zt::campaign_test
