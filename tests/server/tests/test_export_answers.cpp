#include "demo_client_fixture.h"

#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zt {

namespace test_export_answers {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kAnna = 702;

class ExportAnswersTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(
            signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    }

    // The body a description's address serves.
    QByteArray fetched(const CorvaneStorageDescriptionResult &description)
    {
        const QUrl url(JsonBlob::fromString(description.uploadDescriptionData).getString(u"url"));
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    std::optional<CorvaneStorageDescriptionResult>
    historyTalkbacks(QList<CorvaneDnaGetHistoryChangesTalkback> &heard)
    {
        std::optional<CorvaneStorageDescriptionResult> result;
        const ZTStreamSubscription listening = m_client->corvaneDnaUtilities.notifications().listen(
            ZTStreamHandlers<std::any>{.onData = [&heard](const std::any &item) {
                if (const auto *t = std::any_cast<CorvaneDnaGetHistoryChangesTalkback>(&item))
                    heard.append(*t);
            }});
        EXPECT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
        const ZTDateTime day = ZTDateTime::now();
        runTask(m_client->corvaneDnaUtilities.getHistoryChanges(
            kPorvelt, kAnna, day, day, {QStringLiteral("name")}, {3001, 3002},
            QStringLiteral("Porvelt_DNA_x.tsv"), QStringLiteral("tsv"), QStringLiteral("en_US"),
            QStringLiteral("job-1")));
        waitUntil([&] { return heard.size() >= (m_served->exports.historyWithoutResult ? 3 : 4); });
        for (const auto &talkback : heard) {
            if (talkback.result)
                result = talkback.result;
        }
        return result;
    }
};

TEST_F(ExportAnswersTest, ExportDescribesAFileOfTheHeaderAndOneLinePerId)
{
    const JsonMap header{{QStringLiteral("kleur"), JsonValue(QStringLiteral("Kleur"))}};
    const auto description = runTask(m_client->corvaneFilePersister.export_(
        kPorvelt, {501, 502}, QStringLiteral("tsv"), {JsonBlob(header), JsonBlob(), JsonBlob()},
        {QStringLiteral("kleur")}, QStringLiteral("nl_NL")));
    ASSERT_TRUE(description.has_value());
    EXPECT_EQ(fetched(*description),
              QByteArray("id\tname\tkleur\nkleur=Kleur\n\n\n501\tfolder-voorjaar.pdf\n"
                         "502\tposter-a2.pdf\n"));
    const auto calls =
        m_server.calls(QStringLiteral("corvaneFilePersister"), QStringLiteral("export"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().argument(u"locale").toString(), QStringLiteral("nl_NL"));

    const auto html = runTask(m_client->corvaneUserPersister.export_(
        kPorvelt, {kAnna}, QStringLiteral("html"), {}, {}, QStringLiteral("en_US")));
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(fetched(*html).contains("<td>Anna Admin</td>"));
    const auto xlsx = runTask(m_client->corvaneUserPersister.export_(
        kPorvelt, {kAnna}, QStringLiteral("xlsx"), {}, {}, QStringLiteral("en_US")));
    ASSERT_TRUE(xlsx.has_value());
    EXPECT_TRUE(fetched(*xlsx).startsWith("PK"));

    m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"), QStringLiteral("export"),
                               {answers::nullResult()});
    EXPECT_FALSE(
        runTask(m_client->corvaneFilePersister.export_(kPorvelt, {501}, QStringLiteral("tsv"), {},
                                                       {}, QStringLiteral("en_US")))
            .has_value());
}

TEST_F(ExportAnswersTest, HistoryTalksBackToItsAddressThenCarriesTheFile)
{
    QList<CorvaneDnaGetHistoryChangesTalkback> heard;
    const auto result = historyTalkbacks(heard);
    ASSERT_EQ(heard.size(), 4);
    EXPECT_EQ(heard.first().talkbackAddress, m_served->exports.foreignAddress());
    for (qsizetype i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i].talkbackAddress, QStringLiteral("job-1"));
    EXPECT_EQ(heard[2].progressCurrent, 2);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->name, QStringLiteral("Porvelt_DNA_x.tsv"));
    EXPECT_EQ(fetched(*result), QByteArray("id\tchange\n3001\tchanged\n3002\tchanged\n"));

    heard.clear();
    m_served->exports.historyWithoutResult = true;
    EXPECT_FALSE(historyTalkbacks(heard).has_value());
    EXPECT_EQ(heard.size(), 3);
}

} // namespace test_export_answers

} // namespace zt
