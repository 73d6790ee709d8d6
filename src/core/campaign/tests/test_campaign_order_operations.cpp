// The store's order operations over the demo's Rq tenant on the loopback server: the items the
// order buttons work on, ordering many with a popup, one item's flag saved on a copy with its
// pending value, and approving and reopening an order.
#include "campaign_world.h"

#include "core/campaign/zt_campaign_rules.h"
#include "test_server/answer_sequence.h"

namespace zt::campaign_test {
namespace {

class CampaignOrderOperations : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        signInAs(kSem);
        openModel();
        ASSERT_EQ(idOf(m_model->userOrderFolder()), kOrder5101);
        m_server.clearRequests();
        m_dashboard.events.clear();
    }

    RecordPtr<CorvaneFile> item(qint64 id) const { return m_files->findById(id); }
    bool orderedOnServer(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)))
            .getBoolean(u"campaignItemOrder"_qs);
    }
    qint64 amountOnServer(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)))
            .getInteger(u"campaignItemOrderAmount"_qs);
    }
    static QList<qint64> idsOf(const QList<RecordPtr<CorvaneFile>> &files)
    {
        QList<qint64> ids;
        for (const auto &f : files)
            ids.append(f->id.value_or(0));
        return ids;
    }
    // The item saves answered as the records answer them.
    void answerItemSaves()
    {
        m_server.setHandler(
            u"corvaneFilePersister"_qs, u"update"_qs, [this](const RecordedRequest &r) {
                return m_served->records.answerUnary(u"CorvaneFile"_qs, u"update"_qs, r);
            });
    }
    // The item's file update answers are taken now and sent at releaseHeld().
    void holdItemSaves()
    {
        m_server.setHandler(
            u"corvaneFilePersister"_qs, u"update"_qs, [this](const RecordedRequest &r) {
                HttpReply reply = m_served->records.answerUnary(u"CorvaneFile"_qs, u"update"_qs, r);
                m_served->records.hold(reply);
                return reply;
            });
    }
};

TEST_F(CampaignOrderOperations, TheButtonsWorkOnPlainItemsGroupedByTheOneOrderReading)
{
    const ZTCampaignOrderGroups groups =
        m_model->groupedByOrderStatus({kFixed, kNotOrdered, 99999, kOrdered});
    EXPECT_EQ(idsOf(groups.ordered), QList<qint64>{kOrdered});
    EXPECT_EQ(idsOf(groups.notOrdered), QList<qint64>{kNotOrdered});
    // tess's order: an item without the field counts as the definition says (no default: yes).
    signInAs(kTess);
    ZTCampaignModel &model = openModel();
    const ZTCampaignOrderGroups hers = model.groupedByOrderStatus({2896, 2897, 2898});
    EXPECT_EQ(idsOf(hers.ordered), QList<qint64>{2896});
    EXPECT_EQ(idsOf(hers.notOrdered), QList<qint64>{2897});
    EXPECT_EQ(model.getUserOrderStatus(SharedText::of(ZTTextLanguage::en)),
              u"5 out of 6 items selected to order"_qs);
}

TEST_F(CampaignOrderOperations, OrderingAnItemOfAmountZeroMakesItOneAndUnorderingKeepsTheAmount)
{
    runTask(m_model->doUserOrderChangeItemOrder(kNotOrdered, u"campaignItemOrder"_qs, true));
    runTask(m_model->doUserOrderChangeItemOrder(kOrdered, u"campaignItemOrder"_qs, false));
    EXPECT_TRUE(orderedOnServer(kNotOrdered));
    EXPECT_EQ(amountOnServer(kNotOrdered), 1);
    EXPECT_FALSE(orderedOnServer(kOrdered));
    EXPECT_EQ(amountOnServer(kOrdered), 5);
    // The store holds what the server read back; nothing is pending.
    EXPECT_TRUE(item(kNotOrdered)->getBoolean(u"campaignItemOrder"_qs));
    EXPECT_FALSE(m_model->pendingItemValue(kNotOrdered, u"campaignItemOrder"_qs));
    EXPECT_EQ(calls("corvaneFilePersister", "update"), 2);
    // The fixed-amount flag knows no amount rule.
    runTask(m_model->doUserOrderChangeItemAmountFixed(kOrdered, u"campaignItemOrderAmountFixed"_qs,
                                                      true));
    EXPECT_TRUE(item(kOrdered)->getBoolean(u"campaignItemOrderAmountFixed"_qs));
    // An item the store does not hold: done at once, nothing asked.
    m_server.clearRequests();
    runTask(m_model->doUserOrderChangeItemOrder(99999, u"campaignItemOrder"_qs, true));
    EXPECT_EQ(calls("corvaneFilePersister", "update"), 0);
}

TEST_F(CampaignOrderOperations, APendingValueShowsUntilTheSaveSettlesAndTheStoreIsNeverEdited)
{
    struct Row
    {
        const char *what;
        QList<HttpReply> answers;
        bool saved;
    } rows[] = {
        {"taken", {}, true},
        {"refused", {HttpReply{200, QByteArrayLiteral("false")}}, false},
        {"failed", {answers::status(503)}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const RecordPtr<CorvaneFile> before = item(kNotOrdered);
        const bool was = before->getBoolean(u"campaignItemOrder"_qs);
        if (row.answers.isEmpty())
            holdItemSaves();
        else
            m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"update"_qs, row.answers);
        auto save = m_model->doUserOrderChangeItemOrder(kNotOrdered, u"campaignItemOrder"_qs, !was);
        EXPECT_EQ(m_model->pendingItemValue(kNotOrdered, u"campaignItemOrder"_qs), !was);
        // The cached record is left as it was while the copy is saved.
        EXPECT_EQ(item(kNotOrdered), before);
        EXPECT_EQ(before->getBoolean(u"campaignItemOrder"_qs), was);
        m_served->records.releaseHeld();
        runTask(std::move(save));
        answerItemSaves();
        EXPECT_FALSE(m_model->pendingItemValue(kNotOrdered, u"campaignItemOrder"_qs));
        EXPECT_EQ(item(kNotOrdered)->getBoolean(u"campaignItemOrder"_qs), row.saved ? !was : was);
    }
}

TEST_F(CampaignOrderOperations, TwoSavesOfOneItemGoOneAfterTheOther)
{
    holdItemSaves();
    auto first = m_model->doUserOrderChangeItemOrder(kNotOrdered, u"campaignItemOrder"_qs, true);
    auto second = m_model->doUserOrderChangeItemAmountFixed(
        kNotOrdered, u"campaignItemOrderAmountFixed"_qs, true);
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFilePersister", "update") == 1; }));
    runEventsFor(30);
    EXPECT_EQ(calls("corvaneFilePersister", "update"), 1);
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFilePersister", "update") == 2; }));
    m_served->records.releaseHeld();
    runTask(std::move(first));
    runTask(std::move(second));
    // The second saved the record the first left: both changes stand.
    EXPECT_TRUE(orderedOnServer(kNotOrdered));
    EXPECT_TRUE(
        CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, kNotOrdered)))
            .getBoolean(u"campaignItemOrderAmountFixed"_qs));
}

TEST_F(CampaignOrderOperations, OrderingManyGoesItemByItemUnderAPopupAndRunsAlone)
{
    const QList<RecordPtr<CorvaneFile>> items = {item(kNotOrdered), item(kFixed), item(kOrdered)};
    m_popups.events.clear();
    holdItemSaves();
    auto run = m_model->doOrderFiles(SharedText::of(ZTTextLanguage::en), items, false);
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFilePersister", "update") == 1; }));
    EXPECT_TRUE(m_model->isBusy());
    // A second whole-order operation does not start meanwhile.
    runTask(m_model->doApproveUserOrder());
    EXPECT_EQ(calls("corvaneFolderPersister", "findById"), 0);
    for (int i = 1; i <= 3; ++i) {
        m_served->records.releaseHeld();
        if (i < 3)
            ASSERT_TRUE(
                waitUntil([&] { return calls("corvaneFilePersister", "update") == i + 1; }));
    }
    runTask(std::move(run));
    settle();
    for (const qint64 id : {kNotOrdered, kFixed, kOrdered})
        EXPECT_FALSE(orderedOnServer(id)) << id;
    // "Do not order" from 0, never 100 while running, then closed.
    QList<qint64> values;
    for (const PopupProgressEvent &e : m_popups.events) {
        if (e.text == u"Do not order")
            values.append(e.progress.value_or(-1));
    }
    EXPECT_EQ(values, (QList<qint64>{0, 0, 33, 66}));
    EXPECT_FALSE(m_popups.events.last().text);
    EXPECT_EQ(m_busy.count(), 0);
}

TEST_F(CampaignOrderOperations, ApprovingClosesTheOrderThenMailsAndAFailedSaveMailsNothing)
{
    runTask(m_model->doApproveUserOrder());
    settle();
    EXPECT_TRUE(CorvaneFolder::fromJson(
                    JsonValue(m_served->records.record(u"CorvaneFolder"_qs, kOrder5101)))
                    .getBoolean(u"campaignOrderClosed"_qs));
    ASSERT_EQ(m_served->campaign.mails().size(), 1);
    EXPECT_EQ(m_served->campaign.mails().first().method, u"mailCampaignUserOrderApproved"_qs);
    EXPECT_EQ(m_served->campaign.mails().first().name, u"#dna:2840;"_qs);
    EXPECT_EQ(m_served->campaign.mails().first().weekFolderId, kWeek08);
    EXPECT_EQ(m_dashboard.events.size(), 1);
    EXPECT_TRUE(waitUntil([&] { return m_model->isOrderFolderClosed(); }));

    // tess: her order's save is refused.
    signInAs(kTess);
    ZTCampaignModel &model = openModel();
    m_served->campaign.clear();
    m_dashboard.events.clear();
    m_fatal.events.clear();
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"update"_qs,
                               {HttpReply{200, QByteArrayLiteral("false")}});
    runTask(model.doApproveUserOrder());
    settle();
    EXPECT_EQ(fatalErrors(), QStringList{u"Failed to update user order folder for approval"_qs});
    EXPECT_TRUE(m_served->campaign.mails().isEmpty());
    EXPECT_TRUE(m_dashboard.events.isEmpty());
}

TEST_F(CampaignOrderOperations, AReopenedOrderIsActiveWhileItsStoreIsOpenInTheWeek)
{
    // tess's second store 5108, closed from February, has a closed order in Week 08.
    signInAs(kTess);
    ZTCampaignModel &model = openModel();
    auto closed = JsonMap::create({{u"customerId"_qs, kRq},
                                   {u"belongsToId"_qs, qint64(0)},
                                   {u"definitionId"_qs, qint64(2816)},
                                   {u"key"_qs, u"campaignOrderClosed"_qs},
                                   {u"value"_qs, u"true"_qs},
                                   {u"type"_qs, u"bool"_qs}});
    auto metadata = std::make_shared<JsonList>();
    metadata->push_back(JsonValue(closed));
    auto definitions = std::make_shared<JsonList>();
    definitions->push_back(qint64(2816));
    const qint64 order = m_served->records.write(
        u"CorvaneFolder"_qs, JsonMap::create({{u"customerId"_qs, kRq},
                                              {u"name"_qs, u"#dna:2847;"_qs},
                                              {u"active"_qs, true},
                                              {u"parentId"_qs, kWeek08},
                                              {u"createdAt"_qs, u"2026-11-02T08:00:00.000Z"_qs},
                                              {u"updatedAt"_qs, u"2026-11-02T08:00:00.000Z"_qs},
                                              {u"metadataDefinitionIds"_qs, JsonValue(definitions)},
                                              {u"metadata"_qs, JsonValue(metadata)}}));
    runTask(model.setUserOrderFolder(std::optional<qint64>(order)));
    settle();
    EXPECT_FALSE(model.filiaalOpen());
    EXPECT_FALSE(model.isFiliaalCheckFailed());
    m_served->campaign.clear();
    runTask(model.doDisapproveUserOrder());
    settle();
    const CorvaneFolder reopened =
        CorvaneFolder::fromJson(JsonValue(m_served->records.record(u"CorvaneFolder"_qs, order)));
    EXPECT_FALSE(reopened.getBoolean(u"campaignOrderClosed"_qs));
    EXPECT_FALSE(reopened.active);
    ASSERT_EQ(m_served->campaign.mails().size(), 1);
    EXPECT_EQ(m_served->campaign.mails().first().method, u"mailCampaignUserOrderDisapproved"_qs);
    // sem's own store is open: his reopened order stays active.
    signInAs(kSem);
    ZTCampaignModel &his = openModel();
    runTask(his.doApproveUserOrder());
    settle();
    runTask(his.doDisapproveUserOrder());
    settle();
    const CorvaneFolder open = CorvaneFolder::fromJson(
        JsonValue(m_served->records.record(u"CorvaneFolder"_qs, kOrder5101)));
    EXPECT_FALSE(open.getBoolean(u"campaignOrderClosed"_qs));
    EXPECT_TRUE(open.active);
    // Without an answer whether the store is open, nothing is reopened.
    runTask(his.doApproveUserOrder());
    settle();
    m_fatal.events.clear();
    // Every check fails: the disapproval's fresh copy of the order also starts the selection's
    // own check, and either of the two may reach the server first.
    m_server.setReply(u"corvaneCampaign"_qs, u"isDnaRecordValidForCampaignWeek"_qs,
                      answers::status(503));
    runTask(his.doDisapproveUserOrder());
    settle();
    m_server.clearScripts();
    EXPECT_EQ(
        fatalErrors(),
        QStringList{u"Failed to determine if filiaal is open for disapproval of user order"_qs});
    EXPECT_TRUE(CorvaneFolder::fromJson(
                    JsonValue(m_served->records.record(u"CorvaneFolder"_qs, kOrder5101)))
                    .getBoolean(u"campaignOrderClosed"_qs));
}

// ---- amounts, saved on a copy and read back

class CampaignOrderAmounts : public CampaignOrderOperations
{
protected:
    qint64 fieldOnServer(qint64 id, const QString &field) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)))
            .getInteger(field);
    }
    // The item changed on the server as another client would change it.
    void writeAsAnotherClient(qint64 id, const QString &field, qint64 value)
    {
        JsonMapPtr copy = JsonMap::create();
        for (const auto &[key, v] : *m_served->records.record(u"CorvaneFile"_qs, id))
            copy->append(key, v.deepCopy());
        CorvaneFile file = CorvaneFile::fromJson(JsonValue(copy));
        file.setField(field, value);
        m_served->records.write(u"CorvaneFile"_qs, file.toJson().toMap());
    }
};

TEST_F(CampaignOrderAmounts, AnAmountOrdersOrUnordersTheItemAndTheStoreTakesTheReadBack)
{
    struct Row
    {
        const char *what;
        qint64 id;
        bool maximum;
        QString text;
        bool ordered;
        qint64 value;
    } rows[] = {
        {"0 un-orders", kOrdered, false, u"0"_qs, false, 0},
        {"a positive amount orders", kNotOrdered, false, u"3"_qs, true, 3},
        {"a decimal is cut", kFixed, false, u"4.7"_qs, true, 4},
        {"a maximum leaves the order", kNotOrdered, true, u"7"_qs, true, 7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString field =
            row.maximum ? u"campaignItemOrderAmountMaximum"_qs : u"campaignItemOrderAmount"_qs;
        const qsizetype reads = calls("corvaneFilePersister", "findById");
        runTask(row.maximum ? m_model->doUserOrderChangeItemAmountMaximum(row.id, field, row.text)
                            : m_model->doUserOrderChangeItemAmount(row.id, field, row.text));
        EXPECT_EQ(fieldOnServer(row.id, field), row.value);
        EXPECT_EQ(orderedOnServer(row.id), row.ordered);
        // Read back from the server (the push asks again too); nothing is left pending.
        EXPECT_GT(calls("corvaneFilePersister", "findById"), reads);
        EXPECT_EQ(item(row.id)->getInteger(field), row.value);
        EXPECT_TRUE(m_model->pendingItemValues(row.id).isEmpty());
    }
    EXPECT_TRUE(fatalErrors().isEmpty());
    // An item the store does not hold: done at once, nothing asked.
    m_server.clearRequests();
    runTask(m_model->doUserOrderChangeItemAmount(99999, u"campaignItemOrderAmount"_qs, u"2"_qs));
    EXPECT_EQ(calls("corvaneFilePersister", "update"), 0);
}

TEST_F(CampaignOrderAmounts, AStaleSaveIsReportedAndTheOtherClientsValueReadBack)
{
    // Between the copy and its save another client writes the item: the save of the older
    // version is refused.
    m_server.setHandler(u"corvaneFilePersister"_qs, u"update"_qs, [this](const RecordedRequest &r) {
        writeAsAnotherClient(kOrdered, u"campaignItemOrderAmount"_qs, 9);
        return m_served->records.answerUnary(u"CorvaneFile"_qs, u"update"_qs, r);
    });
    runTask(m_model->doUserOrderChangeItemAmount(kOrdered, u"campaignItemOrderAmount"_qs, u"2"_qs));
    EXPECT_EQ(fieldOnServer(kOrdered, u"campaignItemOrderAmount"_qs), 9);
    EXPECT_EQ(item(kOrdered)->getInteger(u"campaignItemOrderAmount"_qs), 9);
    EXPECT_TRUE(m_model->pendingItemValues(kOrdered).isEmpty());
    EXPECT_EQ(fatalErrors(), QStringList{u"Failed to update campaign item order amount"_qs});
}

TEST_F(CampaignOrderAmounts, TwoItemsSaveApartEachShowingItsOwnPendingValue)
{
    holdItemSaves();
    // The server writes at once and pushes the change: its read-back waits too, so that what
    // the cache holds meanwhile is the model's doing alone.
    m_served->records.switches.holdFindById = true;
    auto first =
        m_model->doUserOrderChangeItemAmount(kOrdered, u"campaignItemOrderAmount"_qs, u"2"_qs);
    auto second =
        m_model->doUserOrderChangeItemAmount(kNotOrdered, u"campaignItemOrderAmount"_qs, u"6"_qs);
    // Both saves are asked at once: the items do not wait for each other.
    ASSERT_TRUE(waitUntil([this] { return calls("corvaneFilePersister", "update") == 2; }));
    const QHash<QString, FieldValue> mine = m_model->pendingItemValues(kOrdered);
    EXPECT_EQ(mine.value(u"campaignItemOrderAmount"_qs), FieldValue(qint64(2)));
    EXPECT_EQ(mine.value(u"campaignItemOrder"_qs), FieldValue(true));
    EXPECT_EQ(m_model->pendingItemValues(kNotOrdered).value(u"campaignItemOrderAmount"_qs),
              FieldValue(qint64(6)));
    // The cached records are left as they were.
    EXPECT_EQ(item(kOrdered)->getInteger(u"campaignItemOrderAmount"_qs), 5);
    m_served->records.switches.holdFindById = false;
    m_served->records.releaseHeld();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(item(kOrdered)->getInteger(u"campaignItemOrderAmount"_qs), 2);
    EXPECT_EQ(item(kNotOrdered)->getInteger(u"campaignItemOrderAmount"_qs), 6);
    EXPECT_TRUE(item(kNotOrdered)->getBoolean(u"campaignItemOrder"_qs));
    EXPECT_TRUE(m_model->pendingItemValues(kOrdered).isEmpty());
    EXPECT_TRUE(m_model->pendingItemValues(kNotOrdered).isEmpty());
}

} // namespace
} // namespace zt::campaign_test
