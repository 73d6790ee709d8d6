// The manager's week operations over the demo's Rq tenant on the loopback server: the calls
// and their order, the preparation of every order after publishing, the deadline mail and the
// clean-ups, the fixed field names sent, a save the server does not take, a missing DNA
// folder, one operation at a time, the export, the archiving of weeks and the status of the
// mandatory item fields.
#include "campaign_world.h"

#include "core/campaign/zt_campaign_list_rules.h"
#include "test_server/answer_sequence.h"

namespace zt::campaign_test {
namespace {

// Works at both ends of the wire: the requests the loopback server recorded show what was called
// and in which order, and the server's own records show what was really saved. Tests with a table
// of rows sign in and select the week again for each row that changes it.
class CampaignWeekOperations : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        signInAs(kRik);
    }

    // The model on that week, as rik selects it.
    ZTCampaignModel &onWeek(qint64 week)
    {
        // The selection itself talks to the server, so it has to settle before the recordings are
        // emptied. Without that order, the counts and call lists in the tests would include
        // requests made by opening the model. The mails the server has noted are not emptied here.
        ZTCampaignModel &model = openModel();
        runTask(model.setWeekFolder(folder(week)));
        settle();
        m_server.clearRequests();
        m_fatal.events.clear();
        m_dashboard.events.clear();
        return model;
    }
    // The folder persister's methods asked about that folder, in order.
    QStringList folderCalls(qint64 id) const
    {
        QStringList out;
        for (const RecordedRequest &r : m_server.requests()) {
            // A request counts when it carries the id itself, as findById does, or a whole folder
            // record with that id, as a save does. The record is reached through r.arguments, so
            // that pointer is checked first, and toMap() is tested before it is dereferenced.
            if (r.endpoint == u"corvaneFolderPersister" &&
                (r.argument(u"id").toInt() == id ||
                 (r.arguments && r.argument(u"folder").toMap() &&
                  r.argument(u"folder").toMap()->value(u"id").toInt() == id)))
                out.append(r.method);
        }
        return out;
    }
    // Reads the server's record instead of the model or the folder store, so a flag set merely on
    // the client does not pass. The record must exist on the server.
    bool flagOnServer(qint64 folderId, const QString &field) const
    {
        const JsonMapPtr stored = m_served->records.record(u"CorvaneFolder"_qs, folderId);
        return CorvaneFolder::fromJson(JsonValue(stored)).getBoolean(field);
    }
    // Mails gather over the whole test, since onWeek() does not empty them; a size compared with
    // this list counts from the start of the test.
    QStringList mailMethods() const
    {
        QStringList out;
        for (const CampaignAnswers::Mail &mail : m_served->campaign.mails())
            out.append(mail.method);
        return out;
    }
};

TEST_F(CampaignWeekOperations, PublishingSavesTheWeekPlansTheDeadlineAndMailsShopsThenManagers)
{
    ZTCampaignModel &model = onWeek(kWeek08);
    const std::optional<QString> address = runTask(model.doPublishWeek());
    ASSERT_TRUE(address);
    // The expected address is built from the number of identifiers handed out so far, so it also
    // shows that the address was the latest one made: with a count of 3 it must be new-3.
    EXPECT_EQ(*address, u"new-%1"_qs.arg(m_uuids.count));
    // The mails may still be on their way when the task has returned its address, hence the wait
    // before the order of the calls is compared.
    ASSERT_TRUE(waitUntil([&] { return mailMethods().size() == 2; }));
    // The week is fetched from the server first and then saved. Just the first two calls are
    // compared, so later requests about the same folder do not break the test.
    EXPECT_EQ(folderCalls(kWeek08).mid(0, 2), (QStringList{u"findById"_qs, u"update"_qs}));
    EXPECT_EQ(campaignCalls(), (QStringList{u"updateWeekDeadlineEmailFutureCall"_qs,
                                            u"mailCampaignWeekPublishedToAllDnaShops"_qs,
                                            u"mailCampaignWeekPublishedToAllManagers"_qs}));
    EXPECT_TRUE(flagOnServer(kWeek08, u"campaignWeekPublished"_qs));
    EXPECT_EQ(m_served->campaign.futureCalls().size(), 2);
    // The open stores of week 8 (5108 closed) are mailed.
    EXPECT_EQ(m_served->campaign.mails().first().stores.size(), 7);
    // Each publication has an address of its own.
    const std::optional<QString> again = runTask(model.doPublishWeek());
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *address);
    // The second publication may still have work running after its task ended, and the busy count
    // is back at zero once that has finished.
    settle();
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignWeekOperations, WithPrepareAllOnPublishingFollowsTheOrderFoldersToReady)
{
    // Has to be in place before the publication starts, because it decides whether the order
    // folders are made or the mails are sent.
    m_configuration.campaignPrepareAllUserOrderFoldersAfterPublish = [] { return true; };
    ZTCampaignModel &model = onWeek(kWeek06);
    // Listening starts before the publication, so that no progress line can be missed.
    HeardOnBus<CorvaneCampaignCreateAllUserOrderFoldersTalkback> talkbacks(m_bus);
    const std::optional<QString> address = runTask(model.doPublishWeek());
    ASSERT_TRUE(address);
    // The last line heard must be an ended one; a bus that is still silent counts as not finished,
    // which also keeps last() from being called on an empty list.
    ASSERT_TRUE(waitUntil(
        [&] { return !talkbacks.events.isEmpty() && talkbacks.events.last().isEnded(); }));
    // The bus carries the lines of other jobs too, and the address returned by the publication
    // tells its own apart. Seven orders and one further line make 8 of ours, so 9 are heard in
    // total.
    QList<CorvaneCampaignCreateAllUserOrderFoldersTalkback> ours;
    for (const auto &t : talkbacks.events) {
        if (t.talkbackAddress == *address)
            ours.append(t);
    }
    EXPECT_EQ(ours.size(), talkbacks.events.size() - 1); // one line was another job's
    EXPECT_EQ(ours.size(), 7 + 1);
    // The order folders arrive in the store as the server makes them.
    EXPECT_TRUE(waitUntil([&] {
        const QList<RecordPtr<CorvaneFolder>> children = m_folders->findByParentId(kWeek06);
        return children.size() >= 1 + 7; // the data folder and seven orders
    }));
    // The client asks once for the whole set of order folders. In this mode it sends neither of
    // the two publication mails itself.
    EXPECT_EQ(calls("createAllUserOrderFolders"), 1);
    EXPECT_EQ(calls("mailCampaignWeekPublishedToAllDnaShops"), 0);
    EXPECT_EQ(calls("mailCampaignWeekPublishedToAllManagers"), 0);
}

TEST_F(CampaignWeekOperations, TheDistributionFieldSentIsFieldTwoElseFieldOneElseSortKey)
{
    // The two configured fields and the name expected in the request. With sortItem and
    // campaignItemKind both set, field two wins; with field two empty, sortItem is sent; with both
    // empty, sortKey is.
    struct Row
    {
        QString field1;
        QString field2;
        QString sent;
    } rows[] = {{{}, {}, u"sortKey"_qs},
                {u"sortItem"_qs, {}, u"sortItem"_qs},
                {u"sortItem"_qs, u"campaignItemKind"_qs, u"campaignItemKind"_qs}};
    ZTCampaignModel &model = onWeek(kWeek08);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sent.toStdString());
        // The lambdas keep a copy of the text, because the configuration belongs to the fixture
        // and outlives the rows of this test.
        m_configuration.metaCampaignDistributionFilterField1 = [f = row.field1] { return f; };
        m_configuration.metaCampaignDistributionFilterField2 = [f = row.field2] { return f; };
        // Emptied for each row, as the check below expects exactly one request.
        m_server.clearRequests();
        runTask(model.doUpdateWeekDeadlineEmailFutureCall(kWeek08));
        const QList<RecordedRequest> sent =
            m_server.calls(u"corvaneCampaign"_qs, u"updateWeekDeadlineEmailFutureCall"_qs);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().argument(u"metaMediaCategory").toString(), row.sent);
        // The server is sent the name of the metadata field that holds the moment, not the moment
        // itself.
        EXPECT_EQ(sent.first().argument(u"metaCampaignWeekDeadlineMailDateTime").toString(),
                  u"campaignWeekDeadlineMailDateTime"_qs);
        EXPECT_EQ(sent.first().argument(u"weekFolderId").toInt(), kWeek08);
    }
}

TEST_F(CampaignWeekOperations, UnpublishApproveAndDisapproveCleanUpMailAndTellTheDashboards)
{
    // The two flags are the state expected on the server afterwards: an approval leaves the week
    // published, while a disapproval takes back the publication along with the approval.
    struct Row
    {
        const char *what;
        std::function<QCoro::Task<>(ZTCampaignModel &)> run;
        bool published;
        bool approved;
        const char *mailEvent;
    } rows[] = {
        {"unpublish", [](ZTCampaignModel &m) { return m.doUnpublishWeek(); }, false, false,
         "Unpublished"},
        {"approve", [](ZTCampaignModel &m) { return m.doApproveWeek(); }, true, true, "Approved"},
        {"disapprove", [](ZTCampaignModel &m) { return m.doDisapproveWeek(); }, false, false,
         "Disapproved"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(kRik);
        ZTCampaignModel &model = onWeek(kWeek08);
        runTask(row.run(model));
        settle();
        // Its own, and the listener's for a week of the year that changed.
        EXPECT_GE(m_dashboard.events.size(), 1);
        EXPECT_EQ(flagOnServer(kWeek08, u"campaignWeekPublished"_qs), row.published);
        EXPECT_EQ(flagOnServer(kWeek08, u"campaignWeekApproved"_qs), row.approved);
        const QString event = QString::fromLatin1(row.mailEvent);
        // The planned deadline mail is withdrawn first, then both archives are looked up, and the
        // shops are mailed before the managers. The mail methods differ by the event in the
        // middle: Approved gives mailCampaignWeekApprovedToAllDnaShops.
        EXPECT_EQ(
            campaignCalls(),
            (QStringList{u"removeWeekDeadlineEmailFutureCall"_qs, u"getProductionArchiveId"_qs,
                         u"getSheetsZipId"_qs, u"mailCampaignWeek"_qs + event + u"ToAllDnaShops"_qs,
                         u"mailCampaignWeek"_qs + event + u"ToAllManagers"_qs}));
        EXPECT_TRUE(fatalErrors().isEmpty());
        // The next row starts from the published week again.
        changeFolderOnServer(kWeek08, [](JsonMap &week) {
            // Unpublishing leaves the published flag off, while the approve row expects it on, so
            // the flags go back to published and not approved. They are stored as text, and an
            // entry that is absent from the list is not added.
            for (JsonValue &entry : *week.value(u"metadata").listIf()) {
                JsonMap *m = entry.mapIf();
                const QString key = m->value(u"key").toString();
                if (key == u"campaignWeekPublished" || key == u"campaignWeekApproved")
                    m->set(u"value"_qs, key == u"campaignWeekPublished" ? u"true"_qs : u"false"_qs);
            }
        });
    }
}

TEST_F(CampaignWeekOperations, AWeeksArchivesAreDeletedWithItsApprovalTakenBack)
{
    ZTCampaignModel &model = onWeek(kWeek07);
    // This week has a data folder, and the model must have it in hand before the disapproval
    // starts.
    ASSERT_EQ(idOf(model.dataFolder()), kWeek07Data);
    runTask(model.doDisapproveWeek());
    settle();
    EXPECT_FALSE(m_served->records.record(u"CorvaneFile"_qs, kProductionArchive));
    EXPECT_FALSE(m_served->records.record(u"CorvaneFile"_qs, kSheetsZip));
    // One deletion for the production archive and one for the zip of sheets; the records are gone
    // from the server, not merely set inactive.
    EXPECT_EQ(calls("corvaneFilePersister", "deleteById"), 2);
}

TEST_F(CampaignWeekOperations, ASaveTheServerDoesNotTakeStopsTheOperationAndSaysSo)
{
    struct Row
    {
        const char *what;
        // The rows share one signature without a result. Publishing yields an address, so its rows
        // wrap it in a small coroutine that drops the result. Those lambdas capture nothing, so
        // their coroutines depend on no lambda object, just on the model outliving them.
        std::function<QCoro::Task<>(ZTCampaignModel &)> run;
        QList<HttpReply> findAnswers;
        // A save can fail in two ways that must end alike: the server answers 200 with the body
        // false, or the request itself fails with a status such as 503.
        QList<HttpReply> updateAnswers;
        QString reported;
    } rows[] = {
        {"unpublish refused",
         [](ZTCampaignModel &m) { return m.doUnpublishWeek(); },
         {},
         {HttpReply{200, QByteArrayLiteral("false")}},
         u"Failed to update week folder for unpublishing"_qs},
        {"approve failed",
         [](ZTCampaignModel &m) { return m.doApproveWeek(); },
         {},
         {answers::status(503)},
         u"Failed to update week folder for approval"_qs},
        {"disapprove refused",
         [](ZTCampaignModel &m) { return m.doDisapproveWeek(); },
         {},
         {HttpReply{200, QByteArrayLiteral("false")}},
         u"Failed to update week folder for disapproval"_qs},
        {"publish of a week gone",
         [](ZTCampaignModel &m) -> QCoro::Task<> { co_await m.doPublishWeek(); },
         {answers::nullResult()},
         {},
         u"Week folder not found for publishing"_qs},
        {"publish refused",
         [](ZTCampaignModel &m) -> QCoro::Task<> { co_await m.doPublishWeek(); },
         {},
         {HttpReply{200, QByteArrayLiteral("false")}},
         u"Failed to update week folder for publishing"_qs},
    };
    const QString folders = u"corvaneFolderPersister"_qs;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(kRik);
        ZTCampaignModel &model = onWeek(kWeek08);
        // Prepared after the week was selected, so that the selection cannot use up an answer
        // meant for the operation. Both sequences are set on every row, also when the row has
        // none.
        m_server.setAnswerSequence(folders, u"findById"_qs, row.findAnswers);
        m_server.setAnswerSequence(folders, u"update"_qs, row.updateAnswers);
        runTask(row.run(model));
        settle();
        // Exactly one message, and nothing that follows a save: no planning, no mail, no word to
        // the dashboards. The busy count must still come back to zero on this early way out.
        EXPECT_EQ(fatalErrors(), QStringList{row.reported});
        EXPECT_TRUE(campaignCalls().isEmpty()) << campaignCalls().join(u' ').toStdString();
        EXPECT_TRUE(m_dashboard.events.isEmpty());
        EXPECT_EQ(m_busy.count(), 0);
    }
}

TEST_F(CampaignWeekOperations, TheDeadlineIsSavedOnACopyAndPlannedOnlyOnceTheServerTookIt)
{
    // The date and time are taken in the local time zone, so the number of milliseconds differs
    // per machine; the test compares it with what was stored and never with a fixed number.
    const qint64 moment = QDateTime(QDate(2035, 2, 23), QTime(9, 0)).toMSecsSinceEpoch();
    const auto storedOnServer = [&] {
        const JsonMapPtr stored = m_served->records.record(u"CorvaneFolder"_qs, kWeek08);
        return ZTCampaignDeadline::stored(CorvaneFolder::fromJson(JsonValue(stored)));
    };
    struct Row
    {
        const char *what;
        QList<HttpReply> updateAnswers;
        bool saved;
    } rows[] = {
        {"taken", {}, true},
        {"answered false", {HttpReply{200, QByteArrayLiteral("false")}}, false},
        {"failed", {answers::status(503)}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(kRik);
        ZTCampaignModel &model = onWeek(kWeek08);
        m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"update"_qs, row.updateAnswers);
        // This pointer is kept through the whole row, to show that the deadline is written to a
        // copy and not to the record other holders share.
        const RecordPtr<CorvaneFolder> held = m_folders->findById(kWeek08);
        ASSERT_TRUE(held);
        const qint64 before = ZTCampaignDeadline::stored(*held);
        bool busyMeanwhile = false;
        // A QCoro task starts running when it is called and goes on to its first suspension. The
        // model can therefore be asked between the call and runTask() whether it is already busy,
        // without any event loop in between.
        auto task = model.doSetWeekDeadline(held, moment);
        busyMeanwhile = model.isBusy();
        const bool saved = runTask(std::move(task));
        EXPECT_TRUE(busyMeanwhile);
        EXPECT_EQ(saved, row.saved);
        // The record the store handed out never changes; the store's follows the server.
        EXPECT_EQ(ZTCampaignDeadline::stored(*held), before);
        if (row.saved) {
            EXPECT_EQ(storedOnServer(), moment);
            EXPECT_EQ(campaignCalls(), QStringList{u"updateWeekDeadlineEmailFutureCall"_qs});
            EXPECT_TRUE(fatalErrors().isEmpty());
            // The task reports the server's answer, and the store may take the change over a
            // little later, so this waits instead of comparing at once.
            EXPECT_TRUE(waitUntil([&] {
                return ZTCampaignDeadline::stored(*m_folders->findById(kWeek08)) == moment;
            }));
        } else {
            EXPECT_NE(storedOnServer(), moment);
            EXPECT_TRUE(campaignCalls().isEmpty());
            EXPECT_EQ(fatalErrors(),
                      QStringList{u"Failed to update week folder for the deadline mail"_qs});
        }
        settle();
        EXPECT_EQ(m_busy.count(), 0);
        if (row.saved) {
            // Clearing it saves none and plans again.
            m_server.clearRequests();
            // The record is fetched from the store again, since the held one still carries the old
            // deadline. No moment is passed, and the server's record then reads back as 0. The
            // plan call is still made, so that the server learns of the change.
            EXPECT_TRUE(
                runTask(model.doSetWeekDeadline(m_folders->findById(kWeek08), std::nullopt)));
            EXPECT_EQ(storedOnServer(), 0);
            EXPECT_EQ(campaignCalls(), QStringList{u"updateWeekDeadlineEmailFutureCall"_qs});
        }
    }
}

TEST_F(CampaignWeekOperations, WithoutADnaFolderNothingIsPublishedAndAnApprovalMailsNobody)
{
    // Names a DNA folder that the lookup does not find, which sets up both failures below.
    m_configuration.folderDna = [] { return u"Winkels"_qs; };
    ZTCampaignModel &model = onWeek(kWeek08);
    EXPECT_FALSE(runTask(model.doPublishWeek()));
    EXPECT_EQ(fatalErrors(), QStringList{u"No DNA folder present"_qs});
    // Publishing looks for the DNA folder before it saves, so the week stays as it was on the
    // server.
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 0);
    // Emptied so that the next comparison sees the approval's message alone.
    m_fatal.events.clear();
    runTask(model.doApproveWeek());
    settle();
    EXPECT_EQ(fatalErrors(), QStringList{u"DNA folder not found for mailing week approval"_qs});
    // An approval saves first and looks for the DNA folder afterwards, so the flag stands although
    // the mailing failed.
    EXPECT_TRUE(flagOnServer(kWeek08, u"campaignWeekApproved"_qs));
    // Without the DNA folder the deadline and the archives are left alone, and nobody is mailed.
    EXPECT_TRUE(campaignCalls().isEmpty()) << campaignCalls().join(u' ').toStdString();
}

TEST_F(CampaignWeekOperations, AWeekOperationRunsAloneAndCountsAsBusy)
{
    ZTCampaignModel &model = onWeek(kWeek08);
    // The real answer is prepared but held back, which keeps the first operation suspended in the
    // middle of its work for as long as the test needs.
    m_server.setHandler(
        u"corvaneFolderPersister"_qs, u"findById"_qs, [this](const RecordedRequest &r) {
            HttpReply reply = m_served->records.answerUnary(u"CorvaneFolder"_qs, u"findById"_qs, r);
            m_served->records.hold(reply);
            return reply;
        });
    auto first = model.doUnpublishWeek();
    // The first request must have reached the server before the others are tried, or the counts
    // below would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return calls("corvaneFolderPersister", "findById") == 1; }));
    EXPECT_TRUE(model.isBusy());
    // Both return at once without a request while the first is running: the number of findById
    // calls stays at 1, and no folder is looked up by name.
    runTask(model.doApproveWeek());
    runTask(model.doExportToShop());
    EXPECT_EQ(calls("corvaneFolderPersister", "findById"), 1);
    EXPECT_EQ(calls("corvaneFolderPersister", "findByName"), 0);
    m_served->records.releaseHeld();
    runTask(std::move(first));
    settle();
    EXPECT_FALSE(flagOnServer(kWeek08, u"campaignWeekPublished"_qs));
    // Still not approved after the first operation has ended, so the second one was dropped and
    // not queued for later.
    EXPECT_FALSE(flagOnServer(kWeek08, u"campaignWeekApproved"_qs));
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignWeekOperations, TheExportCopiesTheWeekIntoTheShop)
{
    ZTCampaignModel &model = onWeek(kWeek08);
    runTask(model.doExportToShop());
    settle();
    const QList<RecordedRequest> exports =
        m_server.calls(u"corvaneCampaign"_qs, u"exportCampaignToShop"_qs);
    ASSERT_EQ(exports.size(), 1);
    // The shop and the year go along as folder ids, whereas the file link goes as the name of its
    // metadata field.
    EXPECT_EQ(exports.first().argument(u"shopFolderId").toInt(), kShop);
    EXPECT_EQ(exports.first().argument(u"yearFolderId").toInt(), kYear2027);
    EXPECT_EQ(exports.first().argument(u"metaCampaignItemFileLink").toString(),
              u"campaignItemFileLink"_qs);
}

TEST_F(CampaignWeekOperations, DeletingTheLastActiveWeekArchivesItsYear)
{
    ZTCampaignModel &model = openModel();
    runTask(model.setYearFolder(folder(kYear2026)));
    settle();
    // The deletion below takes whatever week the model has selected, so the test stops here if
    // choosing the year did not land on week 51.
    ASSERT_EQ(nameOf(model.weekFolder()), u"Week 51"_qs);
    runTask(model.doDeleteWeek(model.weekFolder()));
    settle();
    // Deleting a week clears its active flag and keeps the record. As no active week is left in
    // 2026, the year gets the same treatment.
    EXPECT_FALSE(m_served->records.record(u"CorvaneFolder"_qs, kWeek51)->value(u"active").toBool());
    EXPECT_FALSE(
        m_served->records.record(u"CorvaneFolder"_qs, kYear2026)->value(u"active").toBool());
    // The year left the selection; the root's rules may land on the next year.
    EXPECT_TRUE(waitUntil([&] { return namesOf(model.yearFolders()) == QStringList{u"2027"_qs}; }));
    EXPECT_NE(idOf(model.yearFolder()), kYear2026);
    // A week beside others still active: only the week goes.
    runTask(model.doDeleteWeek(folder(kWeek05)));
    settle();
    EXPECT_FALSE(m_served->records.record(u"CorvaneFolder"_qs, kWeek05)->value(u"active").toBool());
    EXPECT_TRUE(
        m_served->records.record(u"CorvaneFolder"_qs, kYear2027)->value(u"active").toBool());
    EXPECT_TRUE(fatalErrors().isEmpty());
}

TEST_F(CampaignWeekOperations, ADeletionWhoseListingFailedLeavesTheYearAlone)
{
    ZTCampaignModel &model = openModel();
    // Makes the streamed listing fail from the start, and -1 turns that off again below. The same
    // deletion archives 2026 when the listing works; without a listing it is unknown whether other
    // weeks are still active, so the year must stay.
    m_served->records.switches.streamErrorAfter = 0;
    runTask(model.doDeleteWeek(folder(kWeek51)));
    settle();
    m_served->records.switches.streamErrorAfter = -1;
    EXPECT_FALSE(m_served->records.record(u"CorvaneFolder"_qs, kWeek51)->value(u"active").toBool());
    EXPECT_TRUE(
        m_served->records.record(u"CorvaneFolder"_qs, kYear2026)->value(u"active").toBool());
}

TEST_F(CampaignWeekOperations, TheMandatoryFieldStatusNamesWhatTheWeeksItemsLack)
{
    ZTCampaignModel &model = onWeek(kWeek06);
    const SharedText &en = SharedText::of(ZTTextLanguage::en);
    // One line for each mandatory field that some item lacks, with the number lacking it out of
    // the 17 items of the week: 1 for each of the amounts, 2 for campaignItemOrder.
    EXPECT_EQ(
        model.getCampaignManagerConnectedMetadataStatus(en),
        u"No metadata-definition 'campaignItemOrderAmountFixed' attached on 1 out of 17 records.\n"
        u"No metadata-definition 'campaignItemOrderAmount' attached on 1 out of 17 records.\n"
        u"No metadata-definition 'campaignItemOrderAmountMaximum' attached on 1 out of 17 "
        u"records.\n"
        u"No metadata-definition 'campaignItemOrderAmountMinimum' attached on 1 out of 17 "
        u"records.\n"
        u"No metadata-definition 'campaignItemOrder' attached on 2 out of 17 records.\n"_qs);
    // The colour field takes the other wording, which says that the definition is not there at all
    // and gives no count, while campaignItemOrder keeps its 2 out of 17. The status follows the
    // new configuration without the week being selected again.
    m_configuration.metaCampaignItemMandatoryFields = [] {
        return QStringList{u"campaignItemColour"_qs, u"campaignItemOrder"_qs};
    };
    EXPECT_EQ(model.getCampaignManagerConnectedMetadataStatus(SharedText::of(ZTTextLanguage::nl)),
              u"Geen metadata-definitie 'campaignItemColour' aanwezig.\n"
              u"Metadata-definitie 'campaignItemOrder' niet gekoppeld aan 2 van 17 records.\n"_qs);
    // Back to the default list, taken from a fresh configuration, so that week 8 is judged by the
    // same fields as week 6 was at first.
    m_configuration.metaCampaignItemMandatoryFields =
        ZTCustomerConfiguration().metaCampaignItemMandatoryFields;
    runTask(model.setWeekFolder(folder(kWeek08)));
    settle();
    // An empty text means nothing is lacking. Having no week selected gives the same empty text,
    // so a caller cannot tell the two apart by it.
    EXPECT_EQ(model.getCampaignManagerConnectedMetadataStatus(en), QString());
    runTask(model.setWeekFolder(nullptr));
    EXPECT_EQ(model.getCampaignManagerConnectedMetadataStatus(en), QString());
}

} // namespace
} // namespace zt::campaign_test
