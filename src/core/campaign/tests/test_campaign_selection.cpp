// The campaign model's selection over the demo's Rq tenant on the loopback server: where each
// role lands, the week's data folder, the store's order folder, the distribution filters, the
// loads that a newer selection overtakes, the store listeners and the pushed selections.
#include "campaign_world.h"

#include "protocol/dashboard/dashboard_records.h"
#include "test_server/answer_sequence.h"

#include <QSignalSpy>

namespace zt::campaign_test {
namespace {

class CampaignSelection : public CampaignWorldTest
{
protected:
    // The data folders' lookups answer "none", held until releaseHeld().
    void holdDataFolderLookups()
    {
        // The answer "null" means that there is no such folder. Because it is held, a test can act
        // while the lookup is still on its way and then decide when the answer arrives.
        m_server.setHandler(u"corvaneFolderPersister"_qs, u"findByName"_qs,
                            [this](const RecordedRequest &) {
                                HttpReply reply{200, QByteArrayLiteral("null")};
                                m_served->records.hold(reply);
                                return reply;
                            });
    }
    // The data folder the server holds below the week, or 0.
    qint64 serverDataFolderOf(qint64 weekId) const
    {
        // Reads the server's own records and not what the client has stored, so tests can compare
        // the model's folder with what really exists.
        for (const qint64 id : m_served->records.idsOf(u"CorvaneFolder"_qs, kRq, weekId)) {
            if (m_served->records.record(u"CorvaneFolder"_qs, id)->value(u"name").toString() ==
                u"data")
                return id;
        }
        return 0;
    }
};

// One table for the three roles, each opened on a fresh sign-in. The weeks are listed from new to
// old and the first of the list is the one selected, so the role's list decides where he lands.
TEST_F(CampaignSelection, EachRoleLandsOnItsWeekOfTheNewestYear)
{
    struct Row
    {
        Account account;
        QStringList weeks;
        QString week;
        QString order;
    } rows[] = {
        {kRik,
         {u"Week 08"_qs, u"Week 07"_qs, u"Week 06"_qs, u"Week 05"_qs},
         u"Week 08"_qs,
         u"<none>"_qs},
        {kUma, {u"Week 06"_qs, u"Week 05"_qs}, u"Week 06"_qs, u"<none>"_qs},
        {kSem, {u"Week 08"_qs, u"Week 07"_qs}, u"Week 08"_qs, u"#dna:2840;"_qs},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.account.email);
        signInAs(row.account);
        ZTCampaignModel &model = openModel();
        EXPECT_EQ(nameOf(model.campaignRoot()), u"Campagnes"_qs);
        EXPECT_EQ(namesOf(model.yearFolders()), (QStringList{u"2027"_qs, u"2026"_qs}));
        EXPECT_EQ(nameOf(model.yearFolder()), u"2027"_qs);
        EXPECT_EQ(namesOf(model.weekFolders()), row.weeks);
        EXPECT_EQ(nameOf(model.weekFolder()), row.week);
        EXPECT_EQ(nameOf(model.userOrderFolder()), row.order);
        EXPECT_EQ(nameOf(model.dataFolder()), u"data"_qs);
        // Each load raises the busy count and has to give it back; anything but 0 after opening
        // would leave the screen busy for good.
        EXPECT_EQ(m_busy.count(), 0);
    }
}

TEST_F(CampaignSelection, AStoresUserGetsHisOrderCheckedWithItsItemsAndTheStoreOpen)
{
    signInAs(kSem);
    ZTCampaignModel &model = openModel();
    ASSERT_EQ(idOf(model.userOrderFolder()), kOrder5101);
    // The order already exists, so it is checked once and not created. Creating it here would ask
    // the server for a second folder for the same store.
    EXPECT_EQ(calls("checkUserOrderFolder"), 1);
    EXPECT_EQ(calls("createUserOrderFolder"), 0);
    EXPECT_TRUE(model.filiaalOpen());
    EXPECT_FALSE(model.isFiliaalCheckFailed());
    EXPECT_TRUE(model.isUser());
    EXPECT_FALSE(model.isOrderFolderClosed());
    // The status counts items of the order folder, so its files must be loaded first: six files
    // here, five of them selected.
    EXPECT_EQ(m_files->findByParentId(kOrder5101).size(), 6);
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::en)),
              u"5 out of 6 items selected to order"_qs);
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::nl)),
              u"5 van de 6 kaarten geselecteerd om te bestellen"_qs);
    // The loading popups report within bounds and end closed.
    ASSERT_FALSE(m_popups.events.isEmpty());
    for (const PopupProgressEvent &e : m_popups.events) {
        EXPECT_EQ(e.address, model.genericTalkbackAddress());
        // Progress is optional in a popup event, so the bounds are checked where there is a value.
        if (e.progress)
            EXPECT_TRUE(*e.progress >= 0 && *e.progress <= 100);
    }
    // An event without text closes the popup. It has to be the last one, or the popup would stay
    // open after the load.
    EXPECT_FALSE(m_popups.events.last().text);
    EXPECT_EQ(model.toJson().toMap()->value(u"order").toString(), u"#dna:2840;"_qs);
}

TEST_F(CampaignSelection, AClosedOrderSaysSoAndAStoreTheServerCannotVouchForCountsAsClosed)
{
    signInAs(kNoor);
    ZTCampaignModel &model = openModel();
    ASSERT_EQ(idOf(model.userOrderFolder()), kOrder5103);
    EXPECT_TRUE(model.isOrderFolderClosed());
    // A closed order gives the text that it was already placed instead of a count of selected
    // items.
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::en)),
              SharedText::of(ZTTextLanguage::en).campaignOrderAlreadyPlaced());
    // The open question fails: the store counts as closed, and the failure is told apart.
    m_server.setAnswerSequence(u"corvaneCampaign"_qs, u"isDnaRecordValidForCampaignWeek"_qs,
                               {answers::status(503)});
    // The order is dropped and then chosen again, so that the store is asked about once more while
    // the failing answer is waiting.
    runTask(model.setUserOrderFolder(std::optional<qint64>()));
    runTask(model.setUserOrderFolder(std::optional<qint64>(kOrder5103)));
    settle();
    EXPECT_FALSE(model.filiaalOpen());
    EXPECT_TRUE(model.isFiliaalCheckFailed());
    // With the check failed there is no status text at all, not even the one for the closed order
    // that was shown before.
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::en)), QString());
}

TEST_F(CampaignSelection, TheOrderFolderIsMadeOnceCheckedWhenThereAndNeverInAnApprovedWeek)
{
    signInAs(kSem);
    ZTCampaignModel &model = openModel();
    // Week 06 published: sem has no order there yet, the server makes it with its items.
    changeFolderOnServer(kWeek06, [](JsonMap &week) {
        for (JsonValue &entry : *week.value(u"metadata").listIf()) {
            JsonMap *m = entry.mapIf();
            if (m->value(u"key").toString() == u"campaignWeekPublished")
                m->set(u"value"_qs, u"true"_qs);
        }
    });
    // Lets the loads caused by the push finish before the requests are cleared, so that the counts
    // below belong to the choice of Week 06.
    settle();
    m_server.clearRequests();
    runTask(model.setWeekFolder(folder(kWeek06)));
    settle();
    EXPECT_EQ(calls("createUserOrderFolder"), 1);
    ASSERT_TRUE(model.userOrderFolder());
    EXPECT_EQ(model.userOrderFolder()->name, u"#dna:2840;"_qs);
    // All seventeen files of the week are there, though the status below counts sixteen.
    EXPECT_EQ(m_files->findByParentId(idOf(model.userOrderFolder())).size(), 17);
    // The status counts what the store orders: the sixteen PDFs, not the week's spreadsheet.
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::en)),
              u"14 out of 16 items selected to order"_qs);
    // Approved: no order folder is asked for.
    m_server.clearRequests();
    // Week 07 is approved. The order of Week 06 must not remain selected with it, so the order
    // folder is empty afterwards.
    runTask(model.setWeekFolder(folder(kWeek07)));
    settle();
    EXPECT_EQ(calls("createUserOrderFolder"), 0);
    EXPECT_FALSE(model.userOrderFolder());
}

TEST_F(CampaignSelection, TwoUserInfoEventsDuringTheCreationStartOneCreation)
{
    signInAs(kTess);
    ZTCampaignModel &model = openModel();
    ASSERT_EQ(idOf(model.userOrderFolder()), kOrder5102);
    // Her order folder goes on the server; the model asks for it anew.
    removeFolderOnServer(kOrder5102);
    settle();
    m_server.clearRequests();
    m_served->records.switches.holdFindById = false;
    // Holding the answer keeps the creation under way while the second event comes in. The answer
    // 0 stands for no folder made, which is why none is selected at the end.
    m_server.setHandler(u"corvaneCampaign"_qs, u"createUserOrderFolder"_qs,
                        [this](const RecordedRequest &) {
                            HttpReply reply{200, QByteArrayLiteral("0")};
                            m_served->records.hold(reply);
                            return reply;
                        });
    model.EB_UserInfoModel(UserInfoModelEvent{m_user.get()});
    ASSERT_TRUE(waitUntil([this] { return calls("createUserOrderFolder") == 1; }));
    // This flag is what keeps the second event from starting another creation while the first is
    // unanswered.
    EXPECT_TRUE(model.isCreatingUserOrderFolder());
    model.EB_UserInfoModel(UserInfoModelEvent{m_user.get()});
    // Gives a second creation time to reach the server before the answers are released; checking
    // at once would prove nothing.
    runEventsFor(50);
    m_served->records.releaseHeld();
    settle();
    EXPECT_EQ(calls("createUserOrderFolder"), 1);
    // The flag must also be lowered when the server made no folder, otherwise no later event could
    // try again.
    EXPECT_FALSE(model.isCreatingUserOrderFolder());
    EXPECT_FALSE(model.userOrderFolder());
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignSelection, WithoutAStoreOrAWeekTheUserInfoEventChangesNothing)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    // Counts from here on, after the opening has had its own notifications.
    QSignalSpy notified(&model, &ZTChangeNotifier::changed);
    m_server.clearRequests();
    model.EB_UserInfoModel(UserInfoModelEvent{m_user.get()});
    // Nothing is expected to happen, so there is no condition to wait for and the test simply lets
    // events run for a while.
    runEventsFor(40);
    EXPECT_EQ(calls("corvaneFolderPersister", "findIdsByParentId"), 0);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(m_busy.count(), 0);
    // A store's user without a selected week: nothing either.
    signInAs(kSem);
    // makeModel() leaves the model without a selection, unlike openModel(), which is what this
    // half of the test needs.
    ZTCampaignModel &fresh = makeModel();
    m_server.clearRequests();
    fresh.EB_UserInfoModel(UserInfoModelEvent{m_user.get()});
    runEventsFor(40);
    // (The sign-in's own loads may still be answered meanwhile.)
    EXPECT_EQ(calls("corvaneFolderPersister", "findIdsByParentId"), 0);
    EXPECT_EQ(calls("createUserOrderFolder"), 0);
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignSelection, TheDataFolderIsCachedFoundInsertedOrFoundAfterAFailedInsert)
{
    const QString folders = u"corvaneFolderPersister"_qs;
    // Builds a fresh list of eight failures per call, more than the listings under way use up;
    // what is left over is removed at the end of the row.
    const auto failingListings = [] { return QList<HttpReply>(8, answers::status(503)); };
    struct Row
    {
        const char *what;
        qint64 week;
        std::function<void()> arrange;
        // The expected calls by name and the expected inserts together tell which way the folder
        // was found: 0 and 0 from the cache, 1 and 0 on the server, 1 and 1 by making it, 2 and 1
        // after a failed insert.
        qsizetype lookups;
        qsizetype inserts;
    } rows[] = {
        {"cached with the week's children", kWeek07, {}, 0, 0},
        {"found on the server when the listing failed", kWeek07,
         [&] {
             // The listings fail, the sign-in's own still on its way too: a single failing
             // answer may go to either.
             m_server.setAnswerSequence(folders, u"findIdsByParentId"_qs, failingListings());
         },
         1, 0},
        {"inserted where there is none", kWeek05, {}, 1, 1},
        {"found after the insert failed", kWeek06,
         [&] {
             // Another client makes it in the meantime; the first lookup still said none.
             m_served->records.switches.dropPushes = 1;
             // Written straight into the server's records. As its push is dropped, the model can
             // learn of this folder just by asking.
             JsonMapPtr data = JsonMap::create({{u"customerId"_qs, kRq},
                                                {u"name"_qs, u"data"_qs},
                                                {u"createdAt"_qs, u"2026-11-02T08:00:00.000Z"_qs},
                                                {u"updatedAt"_qs, u"2026-11-02T08:00:00.000Z"_qs},
                                                {u"active"_qs, true},
                                                {u"parentId"_qs, kWeek06}});
             m_served->records.write(u"CorvaneFolder"_qs, data);
             m_server.setAnswerSequence(folders, u"findIdsByParentId"_qs, failingListings());
             // The first lookup says none, so the model inserts, and that fails. The second lookup
             // is past the prepared answer and finds the folder written above, which avoids a week
             // without data folder.
             m_server.setAnswerSequence(folders, u"findByName"_qs, {answers::nullResult()});
             m_server.setAnswerSequence(folders, u"insert"_qs, {answers::status(503)});
         },
         2, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(kRik);
        ZTCampaignModel &model = makeModel();
        // A row without preparation has an empty function, and calling that would throw.
        if (row.arrange)
            row.arrange();
        // Cleared after the preparation and the sign-in, so the counts start with the choice of
        // the week.
        m_server.clearRequests();
        runTask(model.setWeekFolder(folder(row.week)));
        settle();
        EXPECT_EQ(calls("corvaneFolderPersister", "findByName"), row.lookups);
        EXPECT_EQ(calls("corvaneFolderPersister", "insert"), row.inserts);
        ASSERT_TRUE(model.dataFolder());
        // Compared by id with the server's folder, so a folder that exists just on the client
        // would not pass.
        EXPECT_EQ(idOf(model.dataFolder()), serverDataFolderOf(row.week));
        EXPECT_EQ(m_busy.count(), 0);
        // Takes away the failures that were not used up, which would otherwise be answered to the
        // next row's sign-in.
        m_server.setAnswerSequence(folders, u"findIdsByParentId"_qs, {});
    }
}

// A failed lookup is not the same as "none". If it were taken for that, the model would insert a
// folder beside one that may already exist.
TEST_F(CampaignSelection, AFailedLookupMakesNoSecondDataFolder)
{
    signInAs(kRik);
    ZTCampaignModel &model = makeModel();
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"findByName"_qs,
                               {answers::status(503)});
    runTask(model.setWeekFolder(folder(kWeek05)));
    settle();
    EXPECT_EQ(calls("corvaneFolderPersister", "insert"), 0);
    EXPECT_FALSE(model.dataFolder());
    // The week stays selected although its data folder is unknown; the failure costs the folder
    // and not the selection.
    EXPECT_EQ(nameOf(model.weekFolder()), u"Week 05"_qs);
}

TEST_F(CampaignSelection, AnOlderWeeksLateAnswerLandsOnNoNewerWeek)
{
    signInAs(kRik);
    ZTCampaignModel &model = makeModel();
    // Week 05's data folder lookup waits; meanwhile Week 07 is chosen.
    holdDataFolderLookups();
    // Not awaited, so that this load stays open at its lookup while the next one runs.
    auto older = model.setWeekFolder(folder(kWeek05));
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFolderPersister", "findByName") == 1; }));
    // Week 07 finds its data folder among its cached children and needs no lookup, so it can
    // finish while the other answer is still held.
    runTask(model.setWeekFolder(folder(kWeek07)));
    m_served->records.releaseHeld();
    // The older load now goes on with "none" in hand. It has to notice that another week was
    // chosen: otherwise it would insert a folder for Week 05 or replace the data folder of Week
    // 07.
    runTask(std::move(older));
    settle();
    EXPECT_EQ(nameOf(model.weekFolder()), u"Week 07"_qs);
    EXPECT_EQ(idOf(model.dataFolder()), kWeek07Data);
    EXPECT_EQ(calls("corvaneFolderPersister", "insert"), 0);
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignSelection, TheSameVersionIsANoOpAndANewVersionOnTheServerReloads)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    m_server.clearRequests();
    // Choosing the very record that is selected must not cause a single request, as store events
    // may bring the same version repeatedly.
    runTask(model.setWeekFolder(model.weekFolder()));
    EXPECT_TRUE(m_server.requests().isEmpty());
    // Another client saves Week 08: its push brings the new version and the week reloads.
    changeFolderOnServer(kWeek08, [](JsonMap &) {});
    ASSERT_TRUE(waitUntil([&] { return model.weekFolder()->version == 2; }));
    settle();
    // At least one listing, since the reload may ask more than once and the test does not fix how
    // often.
    EXPECT_GE(calls("corvaneFilePersister", "findIdsByParentId"), 1);
    EXPECT_EQ(nameOf(model.dataFolder()), u"data"_qs);
}

TEST_F(CampaignSelection, AStoreChangeOfTheListedWeeksRunsTheRulesAgain)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    // Week 08 archived on the server: it leaves the list and the selection.
    changeFolderOnServer(kWeek08, [](JsonMap &week) { week.set(u"active"_qs, false); });
    // The selection becomes empty and does not move on to Week 07, although that week is still
    // listed.
    ASSERT_TRUE(waitUntil([&] { return nameOf(model.weekFolder()) == u"<none>"; }));
    settle();
    EXPECT_EQ(namesOf(model.weekFolders()),
              (QStringList{u"Week 07"_qs, u"Week 06"_qs, u"Week 05"_qs}));
    EXPECT_GE(m_dashboard.events.size(), 1);
}

TEST_F(CampaignSelection, ArchivedWeeksShowWithAYearAndOnlyTheFlagIsKeptWithout)
{
    signInAs(kRik);
    // A model without a selected year has no weeks to list, so it keeps the flag and the list
    // stays empty.
    ZTCampaignModel &idle = makeModel();
    runTask(idle.setShowArchivedWeekFolders(true));
    EXPECT_TRUE(idle.showArchivedWeekFolders());
    EXPECT_TRUE(idle.weekFolders().isEmpty());
    ZTCampaignModel &model = openModel();
    // Showing the archive adds Week 03 at the end of the list and leaves the selected week alone.
    runTask(model.setShowArchivedWeekFolders(true));
    settle();
    EXPECT_EQ(
        namesOf(model.weekFolders()),
        (QStringList{u"Week 08"_qs, u"Week 07"_qs, u"Week 06"_qs, u"Week 05"_qs, u"Week 03"_qs}));
    EXPECT_EQ(nameOf(model.weekFolder()), u"Week 08"_qs);
}

TEST_F(CampaignSelection, TheAbroadFlagIsTheConfiguredFieldOfTheWeekSavedOnACopy)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    // Keeps hold of the record from before the change, to see that saving did not write into it.
    const RecordPtr<CorvaneFolder> before = model.weekFolder();
    // No field configured: no flag, and nothing is saved.
    EXPECT_FALSE(model.abroadStoresCanOrder());
    runTask(model.setAbroadStoresCanOrder(true));
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 0);
    // Set after the model was opened and still effective, as the model asks the configuration when
    // the flag is used.
    m_configuration.metaCampaignWeekAbroadToggle = [] { return u"campaignWeekAbroadToggle"_qs; };
    runTask(model.setAbroadStoresCanOrder(true));
    // The week the store holds is left as it was; the server's answer brings the new one.
    EXPECT_FALSE(before->getBoolean(u"campaignWeekAbroadToggle"_qs));
    // The flag reads the stored week, so it turns true when the server's new version arrives and
    // not when the call returns.
    ASSERT_TRUE(waitUntil([&] { return model.abroadStoresCanOrder(); }));
    settle();
    EXPECT_TRUE(fatalErrors().isEmpty());
}

TEST_F(CampaignSelection, AChosenDistributionValueTheServerNoLongerOffersIsDropped)
{
    signInAs(kRik);
    m_configuration.metaCampaignDistributionFilterField1 = [] { return u"sortItem"_qs; };
    // Both values are set before the model loads its filters. "9" is not among the offered 1 to 6
    // and is dropped; "Unknown" belongs to a filter without a field, which offers nothing to
    // match.
    m_filterValues[0].setValue(u"9"_qs);
    m_filterValues[1].setValue(u"Unknown"_qs);
    ZTCampaignModel &model = openModel();
    EXPECT_EQ(m_filterModels[0]->keys(),
              (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}));
    EXPECT_EQ(m_filterValues[0].value(), QString());
    // Filters without a field (and always 3 and 4) ask with an empty name and offer nothing.
    EXPECT_TRUE(m_filterModels[1]->keys().isEmpty());
    EXPECT_EQ(m_filterValues[1].value(), QString());
    // Every distribution request has to ask for the selected week, also those of filters without a
    // field.
    for (const RecordedRequest &r :
         m_server.calls(u"corvaneCampaign"_qs, u"getMediaDistribution"_qs))
        EXPECT_EQ(r.argument(u"folderId").toInt(), kWeek08);
    // An offered value has to survive the same update that dropped the two before.
    m_filterValues[0].setValue(u"2"_qs);
    runTask(model.doUpdateDistributionModel());
    EXPECT_EQ(m_filterValues[0].value(), u"2"_qs);
}

TEST_F(CampaignSelection, PushedSelectionsSelectWhatTheDashboardSentWhateverTheRules)
{
    signInAs(kUma);
    ZTCampaignModel &model = makeModel();
    CorvaneCampaignUploaderInfoResult pushed;
    pushed.campaignRoot = kCampagnes;
    pushed.yearFolder = kYear2027;
    pushed.weekFolder = kWeek08; // published: the uploader's rules would not offer it
    runTask(model.doPushUploaderOrder(pushed));
    settle();
    EXPECT_FALSE(model.isPushing());
    EXPECT_EQ(nameOf(model.weekFolder()), u"Week 08"_qs);
    // The pushed selection lists all four weeks, where the uploader's own rules give him two.
    EXPECT_EQ(model.weekFolders().size(), 4);
    // A change of the store after the push (the week's own loads come in late on a busy
    // machine) keeps what was pushed; the user's own choice of a year lists by the rules again.
    m_folders->notifyListeners();
    settle();
    EXPECT_EQ(nameOf(model.weekFolder()), u"Week 08"_qs);
    EXPECT_EQ(model.weekFolders().size(), 4);
    // Clearing the year first makes the next line a real change. From then on the user's own
    // choice counts, and Week 08 is no longer offered to him.
    runTask(model.setYearFolder(nullptr));
    runTask(model.setYearFolder(folder(kYear2027)));
    settle();
    EXPECT_NE(nameOf(model.weekFolder()), u"Week 08"_qs);

    signInAs(kSem);
    ZTCampaignModel &store = makeModel();
    CorvaneCampaignUserOrderInfoResult order;
    order.campaignRoot = kCampagnes;
    order.yearFolder = kYear2027;
    order.weekFolder = kWeek08;
    order.orderFolder = kOrder5101;
    // The store's push names all four levels, down to the order folder, and that order must be the
    // one selected.
    runTask(store.doPushUserOrder(order));
    settle();
    EXPECT_EQ(idOf(store.userOrderFolder()), kOrder5101);
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignSelection, AfterDisposeNothingIsHeardAndThePopupCloses)
{
    signInAs(kSem);
    ZTCampaignModel &model = openModel();
    QSignalSpy notified(&model, &ZTChangeNotifier::changed);
    m_popups.events.clear();
    model.dispose();
    drainMicrotasks();
    // Disposing sends exactly one popup event, without text, so a popup still open is closed.
    ASSERT_EQ(m_popups.events.size(), 1);
    EXPECT_FALSE(m_popups.events.first().text);
    // Two ways to reach the model after dispose: a direct notification and a push from the server.
    // Neither may reach its listeners or raise the busy count.
    model.notifyListeners();
    changeFolderOnServer(kWeek08, [](JsonMap &) {});
    runEventsFor(60);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignSelection, AModelGoneMidLoadGivesTheBusyCountBack)
{
    signInAs(kSem);
    ZTCampaignModel &model = makeModel();
    holdDataFolderLookups();
    // The load stops at the held lookup with the busy count at 1, and the task is kept so that it
    // can be finished at the end.
    auto load = model.setWeekFolder(folder(kWeek05));
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFolderPersister", "findByName") == 1; }));
    EXPECT_EQ(m_busy.count(), 1);
    // The model goes while its load is waiting. The count must come back to 0 before the answer is
    // released, as that answer may take long or not come at all.
    m_model.reset();
    EXPECT_TRUE(waitUntil([this] { return m_busy.count() == 0; }));
    // Released last, so the remaining task can end without its model before the test does.
    m_served->records.releaseHeld();
    runTask(std::move(load));
}

// With forSingleCampaign the choice of a week still finds its data folder, but the year lists, the
// files and the distribution values are left unloaded.
TEST_F(CampaignSelection, ASingleCampaignModelSelectsButLoadsNothing)
{
    signInAs(kRik);
    ZTCampaignModel &model =
        makeModel({.forSingleCampaign = true, .notifyDelay = 5ms, .debounceDelay = 2ms});
    // Run as in normal use, to show that finding the campaign root neither lists years nor selects
    // one in this mode.
    runTask(model.doInitCampaignRoot());
    settle();
    EXPECT_TRUE(model.yearFolders().isEmpty());
    EXPECT_FALSE(model.yearFolder());
    m_server.clearRequests();
    runTask(model.setWeekFolder(folder(kWeek07)));
    EXPECT_EQ(idOf(model.dataFolder()), kWeek07Data);
    EXPECT_EQ(calls("corvaneFilePersister", "findIdsByParentId"), 0);
    EXPECT_EQ(calls("getMediaDistribution"), 0);
}

} // namespace
} // namespace zt::campaign_test
