/*
 * Checks that each link method of the download service becomes one call to the server's storage
 * service with the right arguments, and that its answer or its error comes back to the caller.
 * Each test signs in first, runs the method through runTask and then reads the recorded calls. In
 * the tables the recorded calls are cleared before each row, so that exactly one is left to
 * compare.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/services/file_download_service.h"
#include "protocol/client/server_client_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

using FileDownloadServiceTest = DemoClientTest;

// The demo customer Porvelt (2) has file 507, its logo, and no file 999.
TEST_F(FileDownloadServiceTest, AsksThePersistentStorageWithTheClientsOwnAddressAsHost)
{
    ASSERT_TRUE(signIn(demo_accounts::kAnna));
    struct Case
    {
        qint64 customerId;
        qint64 fileId;
        qint64 version;
        bool linked;
    };
    // A file that does not exist is no error: the call is still sent, with version 0, and the
    // answer is an empty optional.
    for (const Case &c : {Case{2, 507, 1, true}, Case{2, 999, 0, false}}) {
        SCOPED_TRACE(c.fileId);
        m_server.clearRequests();
        const std::optional<QString> link =
            runTask(FileDownloadService(*m_client).fileLink(c.customerId, c.fileId, c.version));
        EXPECT_EQ(link.has_value(), c.linked);
        const QList<RecordedRequest> calls =
            m_server.calls(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"));
        // The ASSERT stops the test before first() would be used on an empty list.
        ASSERT_EQ(calls.size(), 1);
        const RecordedRequest &call = calls.first();
        // Compares the order of the names too, not only which ones are sent.
        EXPECT_EQ(call.argumentNames(), (QStringList{u"host"_qs, u"storageId"_qs, u"customerId"_qs,
                                                     u"fileId"_qs, u"version"_qs}));
        // The host argument is the address the client itself uses, not a fixed name.
        EXPECT_EQ(call.argument(u"host").toString(), m_server.address().toString());
        EXPECT_EQ(call.argument(u"storageId").toInt(), 0); // persistent
        EXPECT_EQ(call.argument(u"customerId").toInt(), c.customerId);
        EXPECT_EQ(call.argument(u"fileId").toInt(), c.fileId);
        EXPECT_EQ(call.argument(u"version").toInt(), c.version);
    }
}

TEST_F(FileDownloadServiceTest, AFailedCallFailsWithTheClientsError)
{
    ASSERT_TRUE(signIn(demo_accounts::kAnna));
    // The sequence holds a single 500, which the first call uses up. The second call gets the
    // server's ordinary answer, which for customer 3 is a refusal, so the order of the two checks
    // matters.
    m_server.setAnswerSequence(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                               {answers::status(500)});
    EXPECT_THROW(runTask(FileDownloadService(*m_client).fileLink(2, 507, 1)),
                 ServerClientInternalServerError);
    // Another customer's storage is closed to a Porvelt session.
    EXPECT_THROW(runTask(FileDownloadService(*m_client).fileLink(3, 507, 1)),
                 ServerClientForbidden);
}

// The four other link services name their method and its fixed values; each answers the link.
TEST_F(FileDownloadServiceTest, TheOtherLinkServicesAskTheirMethodWithItsValues)
{
    ASSERT_TRUE(signIn(demo_accounts::kAnna));
    // Pages are counted from 0 in the calls, so the fifth page is index 4 in the pageLink row.
    m_served->images.setPreviewPages(501, 5); // so that its fifth page has a link
    using Request = std::function<QCoro::Task<std::optional<QString>>(Client &)>;
    struct Case
    {
        const char *method;
        Request request;
        // The fixed values show here: previewLink asks for index 0, volatile_ is sent as storage 1
        // while the other rows send 0, and fontLink, which takes no version, sends 0.
        qint64 storageId, version, index; // -1: not sent
    };
    const Case cases[] = {
        {"getPreviewLink", [](Client &c) { return FileDownloadService(c).previewLink(2, 501, 3); },
         0, 3, 0},
        {"getPreviewLink",
         [](Client &c) {
             return FileDownloadService(c).pageLink(2, 501, 4, CorvaneFileStorageEnum::volatile_,
                                                    3);
         },
         1, 3, 4},
        {"getThumbnailLink",
         [](Client &c) { return FileDownloadService(c).thumbnailLink(2, 501, 3); }, 0, 3, -1},
        {"getFontLink", [](Client &c) { return FileDownloadService(c).fontLink(2, 501); }, 0, 0,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Two rows use getPreviewLink, so without this the second would find two calls.
        m_server.clearRequests();
        EXPECT_TRUE(runTask(c.request(*m_client)).has_value());
        const QList<RecordedRequest> calls =
            m_server.calls(QStringLiteral("corvaneStorage"), QString::fromLatin1(c.method));
        ASSERT_EQ(calls.size(), 1);
        const RecordedRequest &call = calls.first();
        EXPECT_EQ(call.argument(u"host").toString(), m_server.address().toString());
        EXPECT_EQ(call.argument(u"storageId").toInt(), c.storageId);
        EXPECT_EQ(call.argument(u"customerId").toInt(), 2);
        EXPECT_EQ(call.argument(u"fileId").toInt(), 501);
        EXPECT_EQ(call.argument(u"version").toInt(), c.version);
        // toInt(-1) gives -1 when the argument is missing, which matches the table's mark for an
        // index that is not sent. A plain toInt() would give 0 and hide the difference from the
        // first page.
        EXPECT_EQ(call.argument(u"index").toInt(-1), c.index);
    }
}

} // namespace
} // namespace zt
