#include "demo_client_fixture.h"

#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zt {
namespace test_edition_answers {

constexpr qint64 kTovani = 6;
constexpr qint64 kFandel = 7;
constexpr qint64 kTovaniRoot = 3735;
constexpr qint64 kDrukwerk = 3738;

class EditionAnswersTest : public DemoClientTest
{
protected:
    // "/_control/<command>": the status and the body.
    std::pair<int, QByteArray> control(const char *command, const QByteArray &body = "{}")
    {
        QNetworkRequest request(m_server.address().resolved(
            QUrl(QStringLiteral("_control/") + QString::fromLatin1(command))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = m_network.post(request, body);
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    QNetworkAccessManager m_network;
};

// The two edition customers sign in with their own folders; Tovani's paths start at its top
// folders, Porvelt's with its id.
TEST_F(EditionAnswersTest, TheEditionCustomersAndTheirPaths)
{
    ASSERT_TRUE(signIn(u"fleur@fandel-co.example"_qs, u"demo-fleur-122"_qs));
    QStringList names;
    for (const CorvaneFolder &folder :
         collect(m_client->corvaneFolderPersister.findByParentId(kFandel, std::nullopt)))
        names.append(folder.name);
    EXPECT_EQ(names, (QStringList{u"Shop"_qs, u"Beeldbank"_qs}));

    ASSERT_TRUE(signIn(u"tim@tovani.example"_qs, u"demo-tim-121"_qs));
    EXPECT_EQ(runTask(m_client->corvaneFolderPersister.getPathFragment(kTovani, kDrukwerk)),
              u"TOVANI/Orders/12345/Drukwerk"_qs);
    EXPECT_EQ(m_served->uploads.folderPath(2, 403).section(u'/', 0, 0), u"2"_qs);
}

// An insert without thumbnails and previews is an upload for filing by trim box: kept, listed
// and printed; any other insert is not.
TEST_F(EditionAnswersTest, TheTrimboxFlagOfAnUploadIsKept)
{
    ASSERT_TRUE(signIn(u"tim@tovani.example"_qs, u"demo-tim-121"_qs));
    CorvaneFile file = CorvaneFile::empty();
    file.customerId = kTovani;
    file.parentId = kDrukwerk;
    file.name = u"folder.pdf"_qs;
    const qint64 filed = runTask(m_client->corvaneFilePersister.insert(file, false));
    file.name = u"foto.jpg"_qs;
    ASSERT_GT(runTask(m_client->corvaneFilePersister.insert(file, true)), 0);
    ASSERT_EQ(m_served->editions.trimboxUploads().size(), 1);
    EXPECT_EQ(m_served->editions.trimboxUploads().first().fileId, filed);
    const auto [status, body] = control("trimboxUploads");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, QByteArray(R"([{"fileId":)") + QByteArray::number(filed) +
                        R"(,"customerId":6,"path":"TOVANI/Orders/12345/Drukwerk/folder.pdf"}])");
}

// A rename as another client makes it: written anew and pushed; a request without its keys or
// for no record is refused.
TEST_F(EditionAnswersTest, ARenameIsPushed)
{
    ASSERT_TRUE(signIn(u"tim@tovani.example"_qs, u"demo-tim-121"_qs));
    QList<CorvaneEntityChanged> pushed;
    const ZTStreamSubscription listening = m_client->corvaneFolderPersister.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&pushed](const std::any &item) {
            if (const auto *c = std::any_cast<CorvaneEntityChanged>(&item))
                pushed.append(*c);
        }});
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    EXPECT_EQ(
        control("rename", R"({"className":"CorvaneFolder","id":3735,"name":"TOVANI BV"})").first,
        200);
    ASSERT_TRUE(waitUntil([&] { return pushed.size() == 1; }));
    EXPECT_EQ(pushed.first().id, kTovaniRoot);
    EXPECT_EQ(pushed.first().version, 2);
    EXPECT_EQ(m_served->records.record(u"CorvaneFolder"_qs, kTovaniRoot)->value(u"name").toString(),
              u"TOVANI BV"_qs);
    EXPECT_EQ(control("rename", R"({"id":3735})").first, 400);
    EXPECT_EQ(control("rename", R"({"className":"CorvaneFolder","id":1,"name":"x"})").first, 404);
}

} // namespace test_edition_answers
} // namespace zt
