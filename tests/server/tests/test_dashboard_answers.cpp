#include "demo_client_fixture.h"

#include "protocol/chat/chat_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/vo/value_objects.h"

namespace zt {
namespace test_dashboard_answers {

// The demo's Rq tenant (records/campaign.json) and Porvelt.
constexpr qint64 kRq = 5;
constexpr qint64 kPorvelt = 2;
constexpr qint64 kDna = 2861;
constexpr qint64 kYear2027 = 2864;
constexpr qint64 kWeek08 = 2866;

class DashboardAnswersTest : public DemoClientTest
{
protected:
    void signInAs(const DemoAccount &account)
    {
        ASSERT_TRUE(
            signIn(QString::fromLatin1(account.email), QString::fromLatin1(account.password)));
    }
    static CorvaneEmailInfo mailTo(const char *address, const char *name)
    {
        CorvaneEmailInfo mail;
        mail.recipientAddress = QString::fromLatin1(address);
        mail.recipientName = QString::fromLatin1(name);
        mail.subject = u"Rq, 2027 - Week 08"_qs;
        mail.body = u"<p>Dag</p>"_qs;
        return mail;
    }
};

TEST_F(DashboardAnswersTest, CountsTheCustomersUsersAndItsChatRoomOnlyForItsSessions)
{
    signInAs(demo_accounts::kRik);
    EXPECT_EQ(runTask(m_client->corvaneUserPersister.countByCustomerId(kRq)), 5);
    m_served->side.enter(kRq, 2852); // no name given: the record names him
    EXPECT_EQ(runTask(m_client->corvaneChat.getUserCount(kRq)), 1);
    const std::optional<CorvaneChatUsers> present = runTask(m_client->corvaneChat.getUsers(kRq));
    ASSERT_TRUE(present);
    ASSERT_EQ(present->users.size(), 1);
    EXPECT_EQ(present->users.first().userName, u"Sem Centrum"_qs); // his user record's name

    for (const auto &call : std::initializer_list<std::function<QCoro::Task<qint64>()>>{
             [this] { return m_client->corvaneUserPersister.countByCustomerId(kPorvelt); },
             [this] { return m_client->corvaneChat.getUserCount(kPorvelt); }}) {
        EXPECT_ANY_THROW(runTask(call()));
    }
    EXPECT_EQ(m_server.calls(u"corvaneChat"_qs, u"getUserCount"_qs).size(), 2);
}

TEST_F(DashboardAnswersTest, ListsTheWeeksShopsWithTheirOrders)
{
    signInAs(demo_accounts::kRik);
    QList<CorvaneCampaignEmailLijstDnaItem> rows;
    bool ended = false;
    const auto subscription =
        m_client->corvaneCampaign.getDashboardManagerEmailLijstDNA(kRq, kDna, kWeek08)
            .listen(ZTStreamHandlers<CorvaneCampaignEmailLijstDnaItem>{
                .onData = [&](const CorvaneCampaignEmailLijstDnaItem &row) { rows.append(row); },
                .onError = [&](std::exception_ptr) { ended = true; },
                .onDone = [&] { ended = true; }});
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].filiaalNummer, u"5101"_qs);
    EXPECT_EQ(rows[0].filiaalNaam, u"Rq Centrum"_qs);
    EXPECT_EQ(rows[0].email, u"5101@rq.example"_qs);
    EXPECT_TRUE(rows[0].orderAvailable);
    EXPECT_FALSE(rows[0].orderClosed);
    EXPECT_TRUE(rows[2].orderClosed); // 5103
    EXPECT_FALSE(rows[3].orderAvailable);
    EXPECT_EQ(
        runTask(m_client->corvaneFilePersister.findByPathFragment(kRq, u"Email/campaign_adhoc"_qs)),
        3401);
}

TEST_F(DashboardAnswersTest, MailsOnlyForAManagerAndPrintsEachMail)
{
    QStringList printed;
    m_served->campaignMails.printed = [&](const QString &line) { printed.append(line); };
    const QList<CorvaneEmailInfo> mails = {mailTo("5101@rq.example", "Rq Centrum"),
                                           mailTo("", "Rq Haven")};
    signInAs(demo_accounts::kSem);
    EXPECT_ANY_THROW(
        runTask(m_client->corvaneCampaign.mailCampaignAdHoc(kRq, 0, kYear2027, kWeek08, mails)));
    EXPECT_TRUE(printed.isEmpty());

    signInAs(demo_accounts::kRik);
    runTask(m_client->corvaneCampaign.mailCampaignAdHoc(kRq, 0, kYear2027, kWeek08, mails));
    EXPECT_EQ(printed,
              (QStringList{u"Campaign mail to 5101@rq.example (Rq Centrum): Rq, 2027 - Week 08"_qs,
                           u"Campaign mail to  (Rq Haven): Rq, 2027 - Week 08"_qs}));
    ASSERT_FALSE(m_served->campaign.mails().isEmpty());
    EXPECT_EQ(m_served->campaign.mails().last().method, u"mailCampaignAdHoc"_qs);
}

} // namespace test_dashboard_answers
} // namespace zt
