/*
 * Checks the server's side of campaigns: making order folders for stores in a week, deciding
 * whether a store is open then, guarding the flags of weeks and orders, and running the job that
 * prepares all orders. Calls go through the signed-in client, while the results are read straight
 * from the served records, past the rules for the user. Long work reports back on the campaign's
 * notification stream, so those tests subscribe and wait for the stream to open before they start
 * it. Much depends on who is signed in: a store's user is limited to his own store, and the
 * manager is not.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"

namespace zt {
namespace test_campaign_answers {

// The demo's Rq tenant (records/campaign.json).
constexpr qint64 kRq = 5;
// Ids of records in the demo data; they have to change together with it.
constexpr qint64 kDna = 2861;
constexpr qint64 kYear2027 = 2864;
constexpr qint64 kShop = 2862;
constexpr qint64 kWeek08 = 2866;
constexpr qint64 kWeek07 = 2867;
constexpr qint64 kWeek06 = 2868;
constexpr qint64 kWeek05 = 2869;
constexpr qint64 kWeek03 = 2870;
// The order folders that exist from the start. The first is the one in week 8 for store 5101.
constexpr qint64 kOrder5101 = 2874;
constexpr qint64 kOrder5102 = 2875;
// A store's record id, not its number, goes into folder names: the literal "#dna:2840;" below
// means store 5101.
constexpr qint64 kStore5101 = 2840;
constexpr qint64 kStore5102 = 2841;
constexpr qint64 kStore5108 = 2847;

class CampaignAnswersTest : public DemoClientTest
{
protected:
    // Returns nothing, as ASSERT_TRUE demands. A second call within a test changes the user
    // without signing out first.
    void signInAs(const char *email, const char *password)
    {
        ASSERT_TRUE(signIn(QString::fromLatin1(email), QString::fromLatin1(password)));
    }
    QList<qint64> childrenOf(const QString &className, qint64 parent) const
    {
        return m_served->records.idsOf(className, kRq, parent);
    }
    JsonMapPtr record(const QString &className, qint64 id) const
    {
        return m_served->records.record(className, id);
    }
    // Finds a store's folder in a week by its exact name, so store 2840 is looked up as
    // "#dna:2840;". Gives 0 when there is none, the same value the server answers for "no folder".
    qint64 orderFolderIn(qint64 week, qint64 store) const
    {
        for (const qint64 id : childrenOf(u"CorvaneFolder"_qs, week)) {
            if (record(u"CorvaneFolder"_qs, id)->value(u"name").toString() ==
                u"#dna:%1;"_qs.arg(store))
                return id;
        }
        return 0;
    }
    // A folder as the server holds it now, ready to be changed and sent back as an update.
    CorvaneFolder folder(qint64 id) const
    {
        return CorvaneFolder::fromJson(JsonValue(record(u"CorvaneFolder"_qs, id)));
    }
};

// Goes through the life of one order folder: refused for another's store, made with copies, found
// again on a second request, and withheld in an approved week.
TEST_F(CampaignAnswersTest, AStoresUserMakesHisOwnOrderFolderOnceWithCopiesOfTheItems)
{
    signInAs("sem@rq.example", "demo-sem-113");
    QList<CorvaneGenericProgressTalkback> progress;
    QList<CorvaneWarmupFileCacheTalkback> warmUps;
    // Kept in a variable for the whole test, as the handler fills the two lists declared before
    // it.
    const ZTStreamSubscription listening = m_client->corvaneCampaign.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&](const std::any &item) {
            // The pointer form of any_cast gives null for another type, so the two kinds of
            // message can share one stream and the rest is skipped.
            if (const auto *t = std::any_cast<CorvaneGenericProgressTalkback>(&item))
                progress.append(*t);
            if (const auto *t = std::any_cast<CorvaneWarmupFileCacheTalkback>(&item))
                warmUps.append(*t);
        }});
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    const auto create = [this](qint64 week, qint64 store) {
        return runTask(m_client->corvaneCampaign.createUserOrderFolder(
            kRq, week, u"#dna:%1;"_qs.arg(store), u"nl_NL"_qs, u"job-1"_qs));
    };
    EXPECT_THROW(create(kWeek06, kStore5102), CorvaneException); // not his store
    const qint64 made = create(kWeek06, kStore5101);
    ASSERT_GT(made, 0);
    EXPECT_EQ(orderFolderIn(kWeek06, kStore5101), made);
    // The week's own files. The copies have the new folder as their parent and so don't raise this
    // count.
    const QList<qint64> items = childrenOf(u"CorvaneFile"_qs, kWeek06);
    const QList<qint64> copies = childrenOf(u"CorvaneFile"_qs, made);
    ASSERT_EQ(copies.size(), items.size());
    // The copy points back to its source, and the first copy belongs to the first item.
    EXPECT_EQ(record(u"CorvaneFile"_qs, copies.first())->value(u"copyOfId").toInt(), items.first());
    // The messages come over the web socket, apart from the call's answer, and may arrive after
    // it.
    ASSERT_TRUE(waitUntil([&] { return !progress.isEmpty() && !warmUps.isEmpty(); }));
    EXPECT_EQ(progress.first().talkbackAddress, u"job-1"_qs);
    EXPECT_EQ(warmUps.first().progressMaximum, items.size());
    // Again: the same folder; an approved week gets none.
    EXPECT_EQ(create(kWeek06, kStore5101), made);
    EXPECT_EQ(childrenOf(u"CorvaneFile"_qs, made).size(), items.size());
    // The answer 0 is not enough by itself; the next line makes sure that no folder was made on
    // the side.
    EXPECT_EQ(create(kWeek07, kStore5101), 0);
    EXPECT_EQ(orderFolderIn(kWeek07, kStore5101), 0);
    // The check finds the existing folder and nothing where there is none.
    EXPECT_EQ(runTask(m_client->corvaneCampaign.checkUserOrderFolder(kRq, kWeek08, u"#dna:2840;"_qs,
                                                                     u"nl_NL"_qs, u"job-1"_qs)),
              kOrder5101);
    EXPECT_EQ(runTask(m_client->corvaneCampaign.checkUserOrderFolder(kRq, kWeek05, u"#dna:2840;"_qs,
                                                                     u"nl_NL"_qs, u"job-1"_qs)),
              0);
}

// A store that closes on a week's first day is already closed for that week. Week 5 of 2027 runs
// from 1 to 7 February, so store 5108 is out; week 3 ends on 24 January, so it is still open then.
TEST_F(CampaignAnswersTest, AStoreIsOpenInAWeekByItsDatesAgainstTheWeeksIsoDays)
{
    signInAs("rik@rq.example", "demo-rik-111");
    const auto open = [this](qint64 week, qint64 store) {
        return runTask(m_client->corvaneCampaign.isDnaRecordValidForCampaignWeek(kRq, week, store));
    };
    // Store 5108 closes on Monday 1 February 2027, the first day of week 5.
    EXPECT_FALSE(open(kWeek08, kStore5108));
    EXPECT_FALSE(open(kWeek05, kStore5108));
    EXPECT_TRUE(open(kWeek03, kStore5108));
    EXPECT_TRUE(open(kWeek08, kStore5101));
    // ISO week 1 of 2027 starts on Monday 4 January; seven weeks later, week 8 starts on 22
    // February.
    const auto days = m_served->campaign.daysOf(*record(u"CorvaneFolder"_qs, kWeek08));
    EXPECT_EQ(days.first, QDate(2027, 2, 22));
    EXPECT_EQ(days.second, QDate(2027, 2, 28));
    // A period's name: the year.
    JsonMap period = *record(u"CorvaneFolder"_qs, kWeek08);
    // Nothing but the name differs from week 8, so it is the name that widens the days from one
    // week to the whole year.
    period.set(u"name"_qs, u"Voorjaar"_qs);
    EXPECT_EQ(m_served->campaign.daysOf(period).first, QDate(2027, 1, 1));
    EXPECT_EQ(m_served->campaign.daysOf(period).second, QDate(2027, 12, 31));
}

// Sends the same updates as a store's user and then as the manager, so the different outcomes come
// from the user.
TEST_F(CampaignAnswersTest, WeekFlagsAreTheManagersAndAnOrdersClosedFlagAlsoItsStoresUsers)
{
    signInAs("sem@rq.example", "demo-sem-113");
    // Changes one field of the folder as stored, so a refusal can be put down to that field.
    const auto setFlag = [this](qint64 id, const QString &field, bool value) {
        CorvaneFolder changed = folder(id);
        changed.setField(field, value);
        return runTask(m_client->corvaneFolderPersister.update(changed));
    };
    EXPECT_THROW(setFlag(kWeek08, u"campaignWeekPublished"_qs, false), CorvaneException);
    // Shows that the refused update changed nothing, and that the manager's update below really
    // switches the flag off.
    EXPECT_TRUE(folder(kWeek08).getBoolean(u"campaignWeekPublished"_qs));
    EXPECT_TRUE(setFlag(kOrder5101, u"campaignOrderClosed"_qs, true));
    EXPECT_THROW(setFlag(kOrder5102, u"campaignOrderClosed"_qs, true), CorvaneException);
    // A change of anything else is anybody's who reads the customer.
    CorvaneFolder renamed = folder(kWeek05);
    renamed.sortKey = u"5"_qs;
    EXPECT_TRUE(runTask(m_client->corvaneFolderPersister.update(renamed)));

    signInAs("rik@rq.example", "demo-rik-111");
    EXPECT_TRUE(setFlag(kWeek08, u"campaignWeekPublished"_qs, false));
    EXPECT_TRUE(setFlag(kOrder5102, u"campaignOrderClosed"_qs, true));
}

// Follows the job that makes the order folders of a whole week, from its messages to the folders
// and mails it leaves.
TEST_F(CampaignAnswersTest, PreparingAllOrdersTalksBackAStoreAtATimeAndMailsOnceReady)
{
    signInAs("rik@rq.example", "demo-rik-111");
    // Shortens the job's steps to keep the test quick; set before the job is started.
    m_served->campaign.jobStep = std::chrono::milliseconds(2);
    QList<CorvaneCampaignCreateAllUserOrderFoldersTalkback> heard;
    const ZTStreamSubscription listening = m_client->corvaneCampaign.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&](const std::any &item) {
            if (const auto *t =
                    std::any_cast<CorvaneCampaignCreateAllUserOrderFoldersTalkback>(&item))
                heard.append(*t);
        }});
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    runTask(m_client->corvaneCampaign.createAllUserOrderFolders(kRq, kDna, kWeek06, u"nl_NL"_qs,
                                                                u"job-7"_qs));
    // The call returns before the job is done, so the end is taken from the last message. The
    // check for an empty list has to come first, since last() needs an entry.
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty() && heard.last().isEnded(); }));
    // A line of another job, one per store open in week 6 (5108 is closed by then), ready.
    ASSERT_EQ(heard.size(), 1 + 7 + 1);
    EXPECT_EQ(heard.first().talkbackAddress, CampaignAnswers::foreignAddress());
    // Starts at 1 to pass over the other job's line at index 0. Indexes 1 to 7 are the stores and
    // 8 is the closing message.
    for (qsizetype i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard.at(i).talkbackAddress, u"job-7"_qs);
    EXPECT_EQ(heard.at(1).path, u"#dna:2840;"_qs);
    EXPECT_EQ(heard.at(7).progressCurrent, 7);
    EXPECT_EQ(heard.at(7).progressMaximum, 7);
    EXPECT_GT(orderFolderIn(kWeek06, kStore5101), 0);
    // Week 6 starts on 8 February, a week after store 5108 closed.
    EXPECT_EQ(orderFolderIn(kWeek06, kStore5108), 0);
    const QList<CampaignAnswers::Mail> &mails = m_served->campaign.mails();
    // One mail to the seven stores that are open, then one to the managers.
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails.at(0).method, u"mailCampaignWeekPublishedToAllDnaShops"_qs);
    EXPECT_EQ(mails.at(0).stores.size(), 7);
    EXPECT_EQ(mails.at(1).method, u"mailCampaignWeekPublishedToAllManagers"_qs);
    // A store's user may not prepare them.
    signInAs("sem@rq.example", "demo-sem-113");
    EXPECT_THROW(runTask(m_client->corvaneCampaign.createAllUserOrderFolders(
                     kRq, kDna, kWeek06, u"nl_NL"_qs, u"job-8"_qs)),
                 CorvaneException);
}

// Plans and removes a week's deadline mails and compares the server's list of future calls after
// each step, then reads the archives' ids.
TEST_F(CampaignAnswersTest, TheDeadlineIsTwoFutureCallsAndTheArchivesComeFromTheServerState)
{
    signInAs("rik@rq.example", "demo-rik-111");
    const auto identifiers = [this] {
        QStringList out;
        for (const JsonValue &call : m_served->campaign.futureCalls())
            out.append(call.toMap()->value(u"identifier").toString());
        return out;
    };
    // The identifiers end in the week's record id, here 2866 for week 8, which keeps the calls of
    // different weeks apart.
    const QStringList week08 = {u"campaign-deadline-shops-2866"_qs,
                                u"campaign-deadline-managers-2866"_qs};
    EXPECT_TRUE(identifiers().isEmpty());
    EXPECT_TRUE(runTask(m_client->corvaneCampaign.updateWeekDeadlineEmailFutureCall(
        kRq, kDna, kWeek08, u"nl_NL"_qs)));
    EXPECT_EQ(identifiers(), week08);
    // Week 6 is not published: nothing is planned.
    EXPECT_TRUE(runTask(m_client->corvaneCampaign.updateWeekDeadlineEmailFutureCall(
        kRq, kDna, kWeek06, u"nl_NL"_qs)));
    // The call for week 6 still answers true, and week 8's two calls stay as they were.
    EXPECT_EQ(identifiers(), week08);
    // One removal by week takes away both the stores' and the managers' call.
    runTask(m_client->corvaneCampaign.removeWeekDeadlineEmailFutureCall(kRq, kWeek08));
    EXPECT_TRUE(identifiers().isEmpty());

    EXPECT_EQ(runTask(m_client->corvaneCampaign.getProductionArchiveId(kRq, 2873, kDna, kWeek07)),
              std::optional<qint64>(2903));
    EXPECT_EQ(runTask(m_client->corvaneCampaign.getSheetsZipId(kRq, 2873, kDna, kWeek07)),
              std::optional<qint64>(2904));
    // Where there is no zip the answer is empty and not an error.
    EXPECT_EQ(runTask(m_client->corvaneCampaign.getSheetsZipId(kRq, 0, kDna, kWeek08)),
              std::nullopt);
    EXPECT_EQ(
        runTask(m_client->corvaneCampaign.exportCampaignToShop(kRq, kYear2027, kWeek07, kShop)), 1);
}

} // namespace test_campaign_answers
} // namespace zt
