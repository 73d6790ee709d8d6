#include "dashboard_world.h"

#include "core/dashboard/zt_week_mail_model.h"
#include "core/edit/zt_record_edit_session.h"
#include "protocol/records/entity_records.h"
#include "protocol/vo/value_objects.h"
#include "test_server/campaign_answers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt::dashboard_test {
namespace {

using Outcome = ZTWeekMailModel::Outcome;

ZTShopOrderList::Row shopRow(qint64 id, const char *name, const char *email, bool available)
{
    ZTShopOrderList::Row row;
    row.dnaId = id;
    row.filiaalNummer = QString::number(id);
    row.filiaalNaam = QString::fromUtf8(name);
    row.email = QString::fromUtf8(email);
    row.orderAvailable = available;
    return row;
}

ZTWeekMailPayload week08()
{
    ZTWeekMailPayload payload;
    payload.setCampaignStatus(ZTCampaignStatus::published);
    payload.setWeekFolderId(kWeek08);
    payload.setYearFolderId(kYear2027);
    return payload;
}

const QString kBody = u"Beste winkel, de actie loopt."_s; // 29 characters

TEST(WeekMailRules, TheBodyNeedsTwentyFiveCharactersOnceBlanksCollapse)
{
    struct Case
    {
        const char *subject;
        const char *body;
        bool holds;
    };
    const QList<Case> cases = {
        {"Week 08", "123456789012345678901234", false},           // 24
        {"Week 08", "1234567890123456789012345", true},           // 25
        {"Week 08", "  12345 \n\n 67890  123456789012  ", false}, // 24 once collapsed
        {"Week 08", "12345 \n 67890   1234567890123", true},      // 25 once collapsed
        {"   ", "1234567890123456789012345", false},
    };
    for (const Case &c : cases) {
        const ZTWeekMail mail{QString::fromUtf8(c.subject), QString::fromUtf8(c.body), {}};
        EXPECT_EQ(ZTWeekMailModel::mailRuleHolds(mail), c.holds) << c.body;
    }
    EXPECT_FALSE(ZTWeekMailModel::mailRuleHolds(std::nullopt));
}

TEST(WeekMailRules, WritesBothBodyFormsEscapingEachLine)
{
    struct Case
    {
        const char *body;
        const char *paragraphs;
        const char *lineBreaks;
    };
    const QList<Case> cases = {
        {"a\nb", "<p>a</p>\n<p>b</p>", "a<br />b<br />"},
        {"a\n\nb", "<p>a</p>\n<br />\n<p>b</p>", "a<br /><br />b<br />"},
        {"Tom & \"Jerry\" <b>", "<p>Tom &amp; &quot;Jerry&quot; &lt;b&gt;</p>",
         "Tom &amp; &quot;Jerry&quot; &lt;b&gt;<br />"},
        {"Dag {filiaalnaam}", "<p>Dag {filiaalnaam}</p>", "Dag {filiaalnaam}<br />"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZTWeekMailModel::paragraphBody(QString::fromUtf8(c.body)),
                  QString::fromUtf8(c.paragraphs));
        EXPECT_EQ(ZTWeekMailModel::lineBreakBody(QString::fromUtf8(c.body)),
                  QString::fromUtf8(c.lineBreaks));
    }
}

TEST(WeekMailRules, ProposesTheSubject)
{
    EXPECT_EQ(ZTMailFormModel::proposedSubject(u"Rq"_s, u"2027"_s, u"Week 08"_s),
              u"Rq, 2027 - Week 08"_s);
}

TEST(WeekMailRules, TheFormsFieldsAndTheMailItsRecordHolds)
{
    struct Case
    {
        bool withTemplate;
        bool active;
        QStringList names;
    };
    for (const Case &c : {Case{true, true, {u"templateId"_s, u"subject"_s, u"body"_s}},
                          Case{false, true, {u"subject"_s, u"body"_s}},
                          Case{true, false, {u"templateId"_s, u"subject"_s, u"body"_s}}}) {
        const QList<CorvaneMetadataDefinition> fields =
            ZTMailFormModel::definitions(c.withTemplate, c.active);
        QStringList names;
        for (const CorvaneMetadataDefinition &field : fields) {
            names << field.name;
            EXPECT_EQ(field.active, c.active) << field.name.toStdString();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(fields.last().inputType, u"TextArea"_s);
        EXPECT_EQ(fields.last().settings.getField(u"maxLines"_s), JsonValue(qint64(50)));
    }

    // The template id set stays set, unset stays unset; the subject is proposed.
    const auto withTemplate = ZTMailFormModel::newSession(3401, u"Rq, 2027 - Week 08"_s);
    withTemplate->setValue(u"body"_s, u"Dag {naam}"_s);
    const ZTWeekMail mail = ZTMailFormModel::mailOf(withTemplate->edited());
    EXPECT_EQ(mail.subject, u"Rq, 2027 - Week 08"_s);
    EXPECT_EQ(mail.body, u"Dag {naam}"_s);
    EXPECT_EQ(mail.templateId, std::optional<qint64>(3401));
    const auto without = ZTMailFormModel::newSession(std::nullopt, QString());
    EXPECT_EQ(ZTMailFormModel::mailOf(without->edited()).templateId, std::nullopt);
}

TEST(WeekMailModel, MailsTheSelectedRowsInTheirOrderHiddenOnesIncluded)
{
    ZTWeekMailModel model({}, week08(), {}, {});
    model.shops().setRows({shopRow(11, "Centrum", "a@rq.example", true),
                           shopRow(12, "Haven", "", false),
                           shopRow(13, "Markt", "c@rq.example", true)});
    model.shops().setSelected(2, true);
    model.shops().setSelected(1, true);
    model.shops().setStatusFilter(ZTShopOrderList::Status::ordered); // hides every row
    model.setMail({u"Week 08"_s, u"Dag\nTot ziens"_s, {}});
    const QList<CorvaneEmailInfo> mails = model.shopMails();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].dnaId, 12);
    EXPECT_EQ(mails[0].recipientAddress, QString()); // an empty address still gets its entry
    EXPECT_EQ(mails[0].recipientName, u"Haven"_s);
    EXPECT_EQ(mails[1].dnaId, 13);
    EXPECT_EQ(mails[1].body, u"<p>Dag</p>\n<p>Tot ziens</p>"_s);
    EXPECT_EQ(mails[1].subject, u"Week 08"_s);
}

class WeekMailTest : public DashboardWorldTest
{
protected:
    // The port's answers: the next question gets `answer`; the questions are kept.
    ZTWeekMailPort port()
    {
        return {.ask = [this](ZTFlowQuestion question) -> QCoro::Task<bool> {
            m_questions.append(question.question);
            return answerLater(m_answer);
        }};
    }
    static QCoro::Task<bool> answerLater(bool answer) { co_return answer; }

    std::unique_ptr<ZTWeekMailModel> openModel(ZTWeekMailModel::Options options = {
                                                   .sendWait = 1ms, .testMailFallbackAddress = {}})
    {
        auto model = std::make_unique<ZTWeekMailModel>(services(), week08(), options, port());
        bool loaded = false;
        QObject::connect(model.get(), &ZTWeekMailModel::loaded, [&] { loaded = true; });
        model->load();
        EXPECT_TRUE(waitUntil([&] { return loaded && model->templateId().has_value(); }));
        return model;
    }

    QList<RecordedRequest> mailCalls()
    {
        return m_server.calls(u"corvaneCampaign"_s, u"mailCampaignAdHoc"_s);
    }

    bool m_answer = true;
    QStringList m_questions;
};

TEST_F(WeekMailTest, LoadsTheShopsTemplateAndFoldersOfTheWeek)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    const auto model = openModel();
    EXPECT_EQ(model->shops().rows().size(), 8);
    EXPECT_EQ(model->templateId(), kTemplate);
    EXPECT_EQ(model->heading(), u"2027 - Week 08"_s);
    const ZTShopOrderList::Counters counters = model->shops().counters();
    EXPECT_EQ(counters.approved, 1); // 5103's order is closed
    EXPECT_EQ(counters.open, 2);
    EXPECT_EQ(counters.notOrdered, 5);
    EXPECT_EQ(model->shops().rows().first().email, u"5101@rq.example"_s);
}

TEST_F(WeekMailTest, SendsToTheShopsOnlyAfterYesAndTheWait)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    const auto model = openModel();
    model->shops().setSearch(u"5102"_s);
    model->shops().setSelected(model->shops().filtered().first(), true);
    model->shops().setSearch({});
    model->shops().setSelected(0, true);
    model->setMail({u"Rq, 2027 - Week 08"_s, kBody, {}});
    ASSERT_TRUE(model->canSend());

    m_answer = false;
    EXPECT_EQ(runTask(model->sendToShops()), Outcome::declined);
    EXPECT_TRUE(mailCalls().isEmpty());
    EXPECT_EQ(model->busy().count(), 0);

    m_answer = true;
    EXPECT_EQ(runTask(model->sendToShops()), Outcome::sent);
    EXPECT_EQ(m_questions, (QStringList{u"Send 2 E-Mails"_s, u"Send 2 E-Mails"_s}));
    ASSERT_EQ(mailCalls().size(), 1);
    const RecordedRequest call = mailCalls().first();
    EXPECT_EQ(call.argument(u"mailTemplateId").toInt(), 0); // no template in the mail
    EXPECT_EQ(call.argument(u"weekFolderId").toInt(), kWeek08);
    const JsonList *emails = call.argument(u"emails").listIf();
    ASSERT_TRUE(emails);
    ASSERT_EQ(emails->size(), 2);
    // The rows' order, not the order of ticking.
    EXPECT_EQ(emails->at(0).toMap()->value(u"recipientAddress").toString(), u"5101@rq.example"_s);
    EXPECT_EQ(emails->at(1).toMap()->value(u"recipientAddress").toString(), u"5102@rq.example"_s);
    EXPECT_EQ(model->busy().count(), 0);
    ASSERT_FALSE(m_served->campaign.mails().isEmpty());
    EXPECT_EQ(m_served->campaign.mails().last().stores.size(), 2);
}

TEST_F(WeekMailTest, CloseInTheWaitCancelsTheSend)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    const auto model =
        openModel({.sendWait = std::chrono::hours(1), .testMailFallbackAddress = {}});
    model->shops().setSelected(0, true);
    model->setMail({u"Week 08"_s, kBody, {}});
    std::optional<Outcome> outcome;
    detach(
        [](ZTWeekMailModel *m, std::optional<Outcome> *out) -> QCoro::Task<> {
            *out = co_await m->sendToShops();
        }(model.get(), &outcome),
        "sending");
    ASSERT_TRUE(waitUntil([&] { return !m_questions.isEmpty(); }));
    EXPECT_EQ(model->busy().count(), 1);
    EXPECT_FALSE(model->canSend());
    model->cancelWait();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, Outcome::cancelled);
    EXPECT_TRUE(mailCalls().isEmpty());
    EXPECT_EQ(model->busy().count(), 0);
}

TEST_F(WeekMailTest, TestMailGoesToTheRecordsAddressElseTheSettingElseNowhere)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    {
        const auto model = openModel({.sendWait = 1ms, .testMailFallbackAddress = {}});
        model->setMail({u"Week 08"_s, u"a\nb56789012345678901234567"_s, {}});
        EXPECT_TRUE(model->testRecipient().isEmpty());
        EXPECT_FALSE(model->canTest());
        EXPECT_EQ(model->testBlocker(), u"No address for a test mail"_s);
        EXPECT_EQ(runTask(model->sendTest()), Outcome::notAsked);
    }
    {
        const auto model =
            openModel({.sendWait = 1ms, .testMailFallbackAddress = u"desk@rq.example"_s});
        model->setMail({u"Week 08"_s, u"a\nb56789012345678901234567"_s, {}});
        ASSERT_TRUE(model->canTest());
        EXPECT_EQ(runTask(model->sendTest()), Outcome::sent);
        EXPECT_EQ(m_questions.last(), u"Send 1 E-Mail to desk@rq.example"_s);
        const JsonMapPtr mail = mailCalls().last().argument(u"emails").listIf()->at(0).toMap();
        EXPECT_EQ(mail->value(u"recipientAddress").toString(), u"desk@rq.example"_s);
        EXPECT_EQ(mail->value(u"recipientName").toString(), u"Rq"_s);
        EXPECT_EQ(mail->value(u"body").toString(), u"a<br />b56789012345678901234567<br />"_s);
        EXPECT_TRUE(mail->value(u"dnaId").isNull()); // nothing selected
    }
    CorvaneUser withAddress = *m_user->user();
    withAddress.setField(u"email"_s, u"rik@rq.example"_s);
    runTask(m_user->set(std::make_shared<const CorvaneUser>(withAddress)));
    const auto model =
        openModel({.sendWait = 1ms, .testMailFallbackAddress = u"desk@rq.example"_s});
    EXPECT_EQ(model->testRecipient(), u"rik@rq.example"_s);
}

TEST_F(WeekMailTest, VariablesFollowTheFirstSelectedShop)
{
    ASSERT_NO_FATAL_FAILURE(signInAs(kRik));
    const auto model = openModel();
    bool arrived = false;
    QObject::connect(model.get(), &ZTWeekMailModel::variablesChanged, [&] { arrived = true; });
    drainMicrotasks();
    // More rows than a page holds: the page shown stays while the variables arrive.
    QList<ZTShopOrderList::Row> rows = model->shops().rows();
    ASSERT_FALSE(rows.isEmpty());
    while (rows.size() < 15)
        rows.append(rows.last());
    model->shops().setRows(rows);
    model->shops().paging().gotoPage(1);
    model->shops().setSelected(1, true);
    ASSERT_TRUE(waitUntil([&] { return arrived; }));
    EXPECT_EQ(model->shops().paging().currentPage(), 1);
    EXPECT_TRUE(model->variables().contains(u"filiaalnaam"_s));
    EXPECT_TRUE(model->variables().contains(u"week"_s));
    const QList<RecordedRequest> asked =
        m_server.calls(u"corvaneCampaign"_s, u"getMailVariables"_s);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().argument(u"dnaId").toInt(), model->shops().rows().at(1).dnaId);
    EXPECT_EQ(asked.last().argument(u"mailTemplateId").toInt(), 0);
    EXPECT_TRUE(model->showsForm());

    arrived = false;
    model->shops().setSelected(1, false);
    ASSERT_TRUE(waitUntil([&] { return arrived; }));
    EXPECT_EQ(m_server.calls(u"corvaneCampaign"_s, u"getMailVariables"_s)
                  .last()
                  .argument(u"dnaId")
                  .toInt(),
              0);
    EXPECT_FALSE(model->showsForm());
    EXPECT_EQ(model->variables(), (QStringList{u"week"_s, u"year"_s}));
}

} // namespace
} // namespace zt::dashboard_test
